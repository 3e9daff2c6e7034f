// BMP files made byte by byte, for pictures and headers that the library would not write itself
// (1-bit rows, lying sizes, cut-short files).
#ifndef FICHIER_BMP_H
#define FICHIER_BMP_H

#include <cstdint>
#include <string>
#include <vector>

typedef std::vector<unsigned char> Octets;

// What a BMP file's headers say; the file's bytes are these headers, the palette, then `donnees`.
struct Bmp {
    int32_t largeur = 4, hauteur = 3;
    int bits = 24;
    uint32_t compression = 0;
    uint32_t taille_info = 40;
    uint32_t couleurs = 0;
    int entrees_palette = 0;  // written after the headers, grey levels from black to white
    long debut_pixels = -1;   // -1: right after the palette
    Octets donnees;
};

Octets octets_bmp(const Bmp &b);
// The grey level (0-255) that octets_bmp writes for entry `i` of a palette of `n` entries.
int gris_entree(int i, int n);

// A w x h picture at 1, 4 or 8 bits whose pixel (x, y) is palette entry index(x, y), and whose
// palette lists `listees` grey levels (the pixels may name entries past them).
Bmp bmp_indexe(int bits, int listees, int largeur, int hauteur, int (*index)(int x, int y));
// The entry named by pixel (x, y) of such a picture, read back from its rows.
int index_pixel(const Bmp &b, int x, int y);
// The grey level that pixel shows: its entry's, or black for an entry the palette does not list.
int gris_pixel(const Bmp &b, int x, int y);
// False when the file cannot be written whole.
bool ecrire_octets(const std::string &chemin, const Octets &o);

#endif
