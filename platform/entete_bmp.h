// The BMP headers that the library's loader can be trusted with.
#ifndef ENTETE_BMP_H
#define ENTETE_BMP_H

// True when load_bitmap may be handed the BMP file at `chemin`: false for a file that is missing,
// not a regular file, or whose header would make the library crash, hang or read nonsense.
bool entete_bmp_sure(const char *chemin);

#endif
