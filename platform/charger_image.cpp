#include "charger_image.h"

#include <string>

#include "entete_bmp.h"

BITMAP *charger_image(const char *chemin)
{
    std::string copie(chemin);
    fix_filename_slashes(&copie[0]);
    // The library picks its loader by the extension, in any case.
    if (ustricmp(get_extension(copie.c_str()), "bmp") == 0 && !entete_bmp_sure(copie.c_str()))
        return NULL;
    // The library fills only the palette entries a file lists, and converts the pixels through all
    // 256: the others are black here, not whatever lay in memory.
    PALETTE palette;
    for (int i = 0; i < PAL_SIZE; i++)
        palette[i] = RGB{0, 0, 0, 0};
    return load_bitmap(copie.c_str(), palette);
}
