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
// False when the file cannot be written whole.
bool ecrire_octets(const std::string &chemin, const Octets &o);

#endif
