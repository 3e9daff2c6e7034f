// Allegro 4.4's BMP loader trusts the header: a size it cannot allocate, a compressed stream that
// runs off its rows or a data offset gigabytes away crash or stall it. What it reads safely:
// - an OS/2 12-byte or a Windows 40-byte info header, nothing else;
// - 1, 4, 8, 16, 24 or 32 bits uncompressed, 16 or 32 bits with bit fields, RLE8 at 8 bits and
//   RLE4 at 4 bits;
// - bottom-up rows only: it gives no bitmap for a negative height, and crashes on some.
// Uncompressed pixels missing at the end of the file are read as 0xFF and the file still loads;
// a compressed stream must reach its end marker, since the loader writes past its rows without it.
// So a file of a few bytes can claim any size: the size is bounded by the memory it would take.
#include "entete_bmp.h"

#include <cstdint>
#include <fstream>
#include <sys/stat.h>

namespace {

const int64_t ENTETE_FICHIER = 14;
const int64_t ENTETE_OS2 = 12;
const int64_t ENTETE_WINDOWS = 40;
const int64_t MASQUES = 12;  // three 32-bit masks after a Windows header with bit fields
const int64_t ENTETES_MAX = ENTETE_FICHIER + ENTETE_WINDOWS + MASQUES;
// What the library holds at once for one picture: the bitmap at the file's depth (one byte a pixel
// up to 8 bits), then its copy at the screen's 16 bits, each with one row pointer per row. Within
// this it reads any shape, 1000000x1 as well as 4x1000000, in well under 400 MB of memory.
const int64_t OCTETS_MAX = int64_t(256) << 20;
const int64_t OCTETS_PIXEL_COPIE = 2;
const int64_t OCTETS_LIGNE = 2 * int64_t(sizeof(unsigned char *));

enum { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3 };

struct EnteteBmp {
    int64_t largeur, hauteur;
    int bits;
    uint32_t compression;
    int64_t fin_entetes;    // where the headers (and masks) end
    int64_t debut_pixels;
};

int64_t lire16(const unsigned char *p) { return p[0] | p[1] << 8; }
int64_t lire32(const unsigned char *p) { return uint32_t(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24); }
int64_t signe32(int64_t v) { return v >= (int64_t(1) << 31) ? v - (int64_t(1) << 32) : v; }

// Reads the headers of a file of `taille` bytes; false when they are not all there or not a BMP's.
bool lire_entetes(std::ifstream &f, int64_t taille, EnteteBmp &e)
{
    unsigned char o[ENTETES_MAX] = {};
    if (taille < ENTETE_FICHIER + 4 || !f.read(reinterpret_cast<char *>(o), ENTETE_FICHIER + 4))
        return false;
    if (o[0] != 'B' || o[1] != 'M')
        return false;
    int64_t taille_info = lire32(o + 14);
    if (taille_info != ENTETE_OS2 && taille_info != ENTETE_WINDOWS)
        return false;
    e.fin_entetes = ENTETE_FICHIER + taille_info;
    if (taille < e.fin_entetes || !f.read(reinterpret_cast<char *>(o) + 18, e.fin_entetes - 18))
        return false;
    e.debut_pixels = lire32(o + 10);
    const unsigned char *info = o + ENTETE_FICHIER;
    if (taille_info == ENTETE_OS2) {
        e.largeur = lire16(info + 4);
        e.hauteur = lire16(info + 6);
        e.bits = lire16(info + 10);
        e.compression = BI_RGB;
    } else {
        e.largeur = signe32(lire32(info + 4));
        e.hauteur = signe32(lire32(info + 8));
        e.bits = lire16(info + 14);
        e.compression = lire32(info + 16);
        if (e.compression == BI_BITFIELDS)
            e.fin_entetes += MASQUES;
    }
    return taille >= e.fin_entetes;
}

bool profondeur_lue(int bits, uint32_t compression)
{
    switch (compression) {
    case BI_RGB:
        return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case BI_RLE8:
        return bits == 8;
    case BI_RLE4:
        return bits == 4;
    case BI_BITFIELDS:
        return bits == 16 || bits == 32;
    }
    return false;
}

bool taille_supportee(const EnteteBmp &e)
{
    if (e.largeur < 1 || e.hauteur < 1 || e.hauteur > OCTETS_MAX / OCTETS_LIGNE)
        return false;
    int64_t octets_pixel = (e.bits <= 8 ? 1 : e.bits / 8) + OCTETS_PIXEL_COPIE;
    // The height is at most 2^24 here, so the row pointers and the bytes of one column fit; the width
    // is compared with what is left for each column instead of multiplied.
    int64_t reste = OCTETS_MAX - e.hauteur * OCTETS_LIGNE;
    return e.largeur <= reste / (e.hauteur * octets_pixel);
}

// The loader reads what lies between the headers and the pixel data as the palette, whatever
// count the header announces; it skips to the data offset byte by byte, for seconds when the
// offset lies gigabytes away.
bool donnees_dans_le_fichier(const EnteteBmp &e, int64_t taille)
{
    return e.debut_pixels <= taille;
}

// Walks an RLE8 or RLE4 stream: every pixel it draws must fall inside the bitmap, and it must
// reach its end-of-bitmap marker before the end of the file.
bool flux_rle_sur(std::ifstream &f, const EnteteBmp &e)
{
    f.seekg(e.debut_pixels > e.fin_entetes ? e.debut_pixels : e.fin_entetes);
    int64_t x = 0, y = 0;
    int a, b;
    while ((a = f.get()) != EOF && (b = f.get()) != EOF) {
        if (a > 0) {
            x += a;
            if (x > e.largeur || y >= e.hauteur)
                return false;
        } else if (b == 0) {
            x = 0;
            y++;
        } else if (b == 1) {
            return true;
        } else if (b == 2) {
            int dx = f.get(), dy = f.get();
            if (dy == EOF)
                return false;
            x += dx;
            y += dy;
            if (x > e.largeur || y >= e.hauteur)
                return false;
        } else {
            x += b;
            if (x > e.largeur || y >= e.hauteur)
                return false;
            int64_t octets = e.compression == BI_RLE8 ? b : (b + 1) / 2;
            f.seekg(octets + octets % 2, std::ios::cur);
        }
    }
    return false;
}

}  // namespace

bool entete_bmp_sure(const char *chemin)
{
    struct stat s;
    if (stat(chemin, &s) != 0 || !S_ISREG(s.st_mode))
        return false;
    std::ifstream f(chemin, std::ios::binary);
    EnteteBmp e;
    if (!f || !lire_entetes(f, s.st_size, e))
        return false;
    if (!profondeur_lue(e.bits, e.compression) || !taille_supportee(e) || !donnees_dans_le_fichier(e, s.st_size))
        return false;
    if (e.compression == BI_RLE8 || e.compression == BI_RLE4)
        return flux_rle_sur(f, e);
    return true;
}
