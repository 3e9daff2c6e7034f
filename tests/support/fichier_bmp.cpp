/*
 * Builds BMP files in memory and writes them to disk, with grey palettes and bottom-up packed
 * rows. bmp_indexe packs a picture's pixels, octets_bmp serializes headers, palette and rows, and
 * ecrire_octets stores the result. The row stride is shared by the packing and reading code, so
 * both find a pixel at the same bit. Header fields are written as given, even when they contradict
 * the data.
 */
#include "fichier_bmp.h"

#include <cstdio>

static void ecrire16(Octets &o, uint32_t v)
{
    o.push_back(v & 255);
    o.push_back(v >> 8 & 255);
}

static void ecrire32(Octets &o, uint32_t v)
{
    ecrire16(o, v & 0xffff);
    ecrire16(o, v >> 16);
}

int gris_entree(int i, int n)
{
    // Four entries give 0, 85, 170 and 255; the test on n keeps a one-entry palette from dividing
    // by zero.
    return i * 255 / (n > 1 ? n - 1 : 1);
}

// Bottom row first, the leftmost pixel in a byte's top bits, rows padded to 4 bytes.
static size_t octets_ligne(const Bmp &b)
{
    return ((size_t)b.largeur * b.bits + 31) / 32 * 4;
}

Bmp bmp_indexe(int bits, int listees, int largeur, int hauteur, int (*index)(int x, int y))
{
    Bmp b;
    b.largeur = largeur;
    b.hauteur = hauteur;
    b.bits = bits;
    b.couleurs = listees;
    b.entrees_palette = listees;
    b.donnees.assign(octets_ligne(b) * hauteur, 0);
    for (int y = 0; y < hauteur; y++) {
        unsigned char *ligne = &b.donnees[(size_t)(hauteur - 1 - y) * octets_ligne(b)];
        for (int x = 0; x < largeur; x++) {
            size_t bit = (size_t)x * bits;
            // At 4 bits, x = 3 starts at bit 12: byte 1, shift 0, the low half. The index must fit
            // in `bits`, or the OR spills into neighbouring pixels.
            ligne[bit / 8] |= index(x, y) << (8 - bits - bit % 8);
        }
    }
    return b;
}

int index_pixel(const Bmp &b, int x, int y)
{
    size_t bit = (size_t)x * b.bits;
    int octet = b.donnees[(size_t)(b.hauteur - 1 - y) * octets_ligne(b) + bit / 8];
    return octet >> (8 - b.bits - bit % 8) & ((1 << b.bits) - 1);
}

int gris_pixel(const Bmp &b, int x, int y)
{
    int i = index_pixel(b, x, y);
    return i < b.entrees_palette ? gris_entree(i, b.entrees_palette) : 0;
}

Octets octets_bmp(const Bmp &b)
{
    Octets o = {'B', 'M'};
    ecrire32(o, 0);
    ecrire32(o, 0);
    int taille_entree = b.taille_info == 12 ? 3 : 4;
    // With a 40-byte header and two palette entries, the computed offset is 14 + 40 + 8 = 62.
    ecrire32(o, b.debut_pixels >= 0 ? b.debut_pixels : 14 + b.taille_info + taille_entree * b.entrees_palette);
    ecrire32(o, b.taille_info);
    if (b.taille_info == 12) {
        ecrire16(o, b.largeur);
        ecrire16(o, b.hauteur);
        ecrire16(o, 1);
        ecrire16(o, b.bits);
    } else {
        ecrire32(o, b.largeur);
        ecrire32(o, b.hauteur);
        ecrire16(o, 1);
        ecrire16(o, b.bits);
        ecrire32(o, b.compression);
        for (uint32_t champ : {0u, 2835u, 2835u, b.couleurs, 0u})
            ecrire32(o, champ);
    }
    for (int i = 0; i < b.entrees_palette; i++)
        for (int k = 0; k < taille_entree; k++)
            o.push_back(k < 3 ? gris_entree(i, b.entrees_palette) : 0);
    o.insert(o.end(), b.donnees.begin(), b.donnees.end());
    uint32_t taille = o.size();
    // The real length is known only now, so it replaces the first zero field, low byte first.
    for (int k = 0; k < 4; k++)
        o[2 + k] = taille >> (8 * k) & 255;
    return o;
}

bool ecrire_octets(const std::string &chemin, const Octets &o)
{
    FILE *f = fopen(chemin.c_str(), "wb");
    if (!f)
        return false;
    bool entier = o.empty() || fwrite(o.data(), 1, o.size(), f) == o.size();
    // fclose comes first so that the file is closed even after a short write, and a failed final
    // flush counts as failure.
    return fclose(f) == 0 && entier;
}
