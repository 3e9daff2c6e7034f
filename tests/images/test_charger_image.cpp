// The image-loading helper refuses BMP files whose header the library cannot be trusted with, and
// hands every other file to the library unchanged.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "allegro_memoire.h"
#include "charger_image.h"

namespace {

typedef std::vector<unsigned char> Octets;

void ecrire16(Octets &o, uint32_t v)
{
    o.push_back(v & 255);
    o.push_back(v >> 8 & 255);
}

void ecrire32(Octets &o, uint32_t v)
{
    ecrire16(o, v & 0xffff);
    ecrire16(o, v >> 16);
}

// What a BMP file's headers say; the file's bytes are these headers followed by `donnees`.
struct Bmp {
    int32_t largeur = 4, hauteur = 3;
    int bits = 24;
    uint32_t compression = 0;
    uint32_t taille_info = 40;
    uint32_t couleurs = 0;
    int entrees_palette = 0;  // written after the headers, grey levels
    long debut_pixels = -1;   // -1: right after the palette
    Octets donnees;
};

Octets octets_bmp(const Bmp &b)
{
    Octets o = {'B', 'M'};
    ecrire32(o, 0);
    ecrire32(o, 0);
    int taille_entree = b.taille_info == 12 ? 3 : 4;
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
            o.push_back(k < 3 ? i * 255 / (b.entrees_palette > 1 ? b.entrees_palette - 1 : 1) : 0);
    o.insert(o.end(), b.donnees.begin(), b.donnees.end());
    uint32_t taille = o.size();
    for (int k = 0; k < 4; k++)
        o[2 + k] = taille >> (8 * k) & 255;
    return o;
}

Bmp en_tete_seul(int32_t largeur, int32_t hauteur, int bits)
{
    Bmp b;
    b.largeur = largeur;
    b.hauteur = hauteur;
    b.bits = bits;
    b.donnees = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    return b;
}

template <typename T>
T modifie(T valeur, void (*changer)(T &))
{
    changer(valeur);
    return valeur;
}

void ecrire_fichier(const std::string &chemin, const Octets &o)
{
    FILE *f = fopen(chemin.c_str(), "wb");
    ASSERT_TRUE(f);
    if (!o.empty()) {
        ASSERT_EQ(fwrite(o.data(), 1, o.size(), f), o.size());
    }
    fclose(f);
}

// The child of each case loads this file and says what it got, so that a crash or a hang shows as
// that case's failure.
std::string chemin_en_cours;

void charger_et_dire()
{
    BITMAP *b = charger_image(chemin_en_cours.c_str());
    if (b)
        printf("%dx%d", b->w, b->h);
    else
        printf("refus");
}

std::string resultat_dans_enfant(const std::string &chemin)
{
    chemin_en_cours = chemin;
    FinEnfant fin = executer_dans_enfant(charger_et_dire);
    if (fin.code != 0)
        return "fin anormale";
    return fin.sortie;
}

// 4x3 RLE8 stream in a 256-grey palette: bottom row a run of index 10, then a literal 40 80 120 160,
// then runs of 200 and 100 in the top row.
Octets rle8_bon() { return {4, 10, 0, 0, 0, 4, 40, 80, 120, 160, 0, 0, 2, 200, 2, 100, 0, 1}; }

Bmp rle(int bits, uint32_t compression, Octets flux)
{
    Bmp b;
    b.bits = bits;
    b.compression = compression;
    b.entrees_palette = 1 << bits;
    b.donnees = flux;
    return b;
}

struct Fichier {
    const char *nom;
    Octets octets;
    const char *attendu;  // what charger_image gives: "refus" or the bitmap's WxH
};

}  // namespace

TEST(ChargerImage, RefusesHeadersTheLibraryCannotSurviveAndLoadsTheRest)
{
    installer_allegro_memoire();
    std::string dossier = dossier_temporaire();
    Octets png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    Octets entete_coupe = octets_bmp(en_tete_seul(4, 3, 24));
    entete_coupe.resize(14 + 20);
    Octets plausible = octets_bmp(modifie<Bmp>(en_tete_seul(40, 30, 24), [](Bmp &b) { b.donnees.assign(1800, 0x80); }));

    std::vector<Fichier> cas = {
        {"vide.bmp", {}, "refus"},
        {"png.bmp", png, "refus"},
        {"40000x40000x24.bmp", octets_bmp(en_tete_seul(40000, 40000, 24)), "refus"},
        {"40000x40000x32.bmp", octets_bmp(en_tete_seul(40000, 40000, 32)), "refus"},
        {"60000x60000x24.bmp", octets_bmp(en_tete_seul(60000, 60000, 24)), "refus"},
        {"60000x60000x32.bmp", octets_bmp(en_tete_seul(60000, 60000, 32)), "refus"},
        {"2000000000x1.bmp", octets_bmp(en_tete_seul(2000000000, 1, 24)), "refus"},
        {"1x2000000000.bmp", octets_bmp(en_tete_seul(1, 2000000000, 24)), "refus"},
        {"os2-40000x40000.bmp", octets_bmp(modifie<Bmp>(en_tete_seul(40000, 40000, 24), [](Bmp &b) { b.taille_info = 12; })), "refus"},
        {"largeur-negative.bmp", octets_bmp(en_tete_seul(-4, 3, 24)), "refus"},
        {"largeur-nulle.bmp", octets_bmp(en_tete_seul(0, 3, 24)), "refus"},
        {"hauteur-nulle.bmp", octets_bmp(en_tete_seul(4, 0, 24)), "refus"},
        // The library gives no bitmap for any top-down file and crashes on some.
        {"haut-en-bas.bmp", octets_bmp(en_tete_seul(4, -3, 24)), "refus"},
        {"haut-en-bas-1000000000.bmp", octets_bmp(en_tete_seul(4, -1000000000, 24)), "refus"},
        // The bound: 256 MiB at the file's depth, whatever the shape; no bound on a side alone.
        {"16385x1.bmp", octets_bmp(en_tete_seul(16385, 1, 24)), "16385x1"},
        {"1x16385.bmp", octets_bmp(en_tete_seul(1, 16385, 24)), "1x16385"},
        {"16384x1.bmp", octets_bmp(en_tete_seul(16384, 1, 24)), "16384x1"},
        {"1x16384.bmp", octets_bmp(en_tete_seul(1, 16384, 24)), "1x16384"},
        {"20000x1200.bmp", octets_bmp(en_tete_seul(20000, 1200, 24)), "20000x1200"},
        {"65535x8.bmp", octets_bmp(en_tete_seul(65535, 8, 24)), "65535x8"},
        {"1000000x1.bmp", octets_bmp(en_tete_seul(1000000, 1, 24)), "1000000x1"},
        {"4x1000000.bmp", octets_bmp(en_tete_seul(4, 1000000, 24)), "4x1000000"},
        {"8192x8193x32.bmp", octets_bmp(en_tete_seul(8192, 8193, 32)), "refus"},
        {"8192x8192x32.bmp", octets_bmp(en_tete_seul(8192, 8192, 32)), "8192x8192"},
        {"89478486x1x24.bmp", octets_bmp(en_tete_seul(89478486, 1, 24)), "refus"},  // 3 bytes past it
        {"1x268435457x8.bmp", octets_bmp(en_tete_seul(1, 268435457, 8)), "refus"},
        // Sides whose product at the depth overflows 64 bits.
        {"2147483647x2147483647x32.bmp", octets_bmp(en_tete_seul(2147483647, 2147483647, 32)), "refus"},
        {"entete-coupe.bmp", entete_coupe, "refus"},
        {"entete-v4.bmp", octets_bmp(modifie<Bmp>(en_tete_seul(4, 3, 24), [](Bmp &b) { b.taille_info = 108; b.donnees.assign(200, 0); })), "refus"},
        {"2-bits.bmp", octets_bmp(modifie<Bmp>(en_tete_seul(4, 3, 2), [](Bmp &b) { b.entrees_palette = 4; })), "refus"},
        {"7-bits.bmp", octets_bmp(en_tete_seul(4, 3, 7)), "refus"},
        {"compression-jpeg.bmp", octets_bmp(modifie<Bmp>(en_tete_seul(4, 3, 24), [](Bmp &b) { b.compression = 4; })), "refus"},
        {"palette-annoncee-absente.bmp", octets_bmp(modifie<Bmp>(en_tete_seul(4, 3, 8), [](Bmp &b) { b.couleurs = 256; b.entrees_palette = 16; })), "4x3"},
        {"palette-trop-grande.bmp", octets_bmp(modifie<Bmp>(en_tete_seul(4, 3, 8), [](Bmp &b) { b.couleurs = 257; b.entrees_palette = 256; })), "4x3"},
        {"pixels-apres-la-fin.bmp", octets_bmp(modifie<Bmp>(en_tete_seul(4, 3, 24), [](Bmp &b) { b.debut_pixels = 2147483647; })), "refus"},
        {"masques-absents.bmp", octets_bmp(modifie<Bmp>(en_tete_seul(4, 3, 16), [](Bmp &b) { b.compression = 3; b.donnees = {0, 0xf8}; })), "refus"},
        {"tronque-plausible.bmp", plausible, "40x30"},
        {"tronque-juste-apres-les-entetes.bmp", octets_bmp(modifie<Bmp>(en_tete_seul(40, 30, 24), [](Bmp &b) { b.donnees.clear(); })), "40x30"},
        {"rle8.bmp", octets_bmp(rle(8, 1, rle8_bon())), "4x3"},
        {"rle4.bmp", octets_bmp(rle(4, 2, {4, 0x12, 0, 0, 0, 4, 0x34, 0x56, 0, 0, 4, 0xff, 0, 1})), "4x3"},
        {"rle8-plage-trop-longue.bmp", octets_bmp(rle(8, 1, {200, 10, 0, 1})), "refus"},
        {"rle8-litteral-trop-long.bmp", octets_bmp(rle(8, 1, {0, 6, 1, 2, 3, 4, 5, 6, 0, 1})), "refus"},
        {"rle8-sans-retour-de-ligne.bmp", octets_bmp(rle(8, 1, {4, 10, 4, 10, 0, 1})), "refus"},
        {"rle8-deplacement-hors-image.bmp", octets_bmp(rle(8, 1, {0, 2, 0, 3, 4, 10, 0, 1})), "refus"},
        {"rle8-tronque.bmp", octets_bmp(rle(8, 1, {4, 10, 0, 0, 2})), "refus"},
        {"rle8-sans-fin.bmp", octets_bmp(rle(8, 1, {4, 10, 0, 0})), "refus"},
        {"rle4-plage-trop-longue.bmp", octets_bmp(rle(4, 2, {40, 0x12, 0, 1})), "refus"},
        {"rle8-a-24-bits.bmp", octets_bmp(modifie<Bmp>(en_tete_seul(4, 3, 24), [](Bmp &b) { b.compression = 1; b.donnees = rle8_bon(); })), "refus"},
        {"majuscules.BMP", octets_bmp(en_tete_seul(40000, 40000, 24)), "refus"},
    };
    for (const Fichier &f : cas) {
        std::string chemin = dossier + "/" + f.nom;
        ecrire_fichier(chemin, f.octets);
        EXPECT_EQ(resultat_dans_enfant(chemin), f.attendu) << f.nom;
        unlink(chemin.c_str());
    }

    std::string repertoire = dossier + "/x.bmp";
    ASSERT_EQ(mkdir(repertoire.c_str(), 0700), 0);
    EXPECT_EQ(resultat_dans_enfant(repertoire), "refus");
    rmdir(repertoire.c_str());
    EXPECT_EQ(resultat_dans_enfant(dossier + "/absent.bmp"), "refus");
    rmdir(dossier.c_str());
}

TEST(ChargerImage, DecodesTheFilesItLetsThroughAsTheLibraryDoes)
{
    installer_allegro_memoire();
    std::string dossier = dossier_temporaire();
    std::string chemin = dossier + "/x.bmp";

    ecrire_fichier(chemin, octets_bmp(rle(8, 1, rle8_bon())));
    BITMAP *lue = charger_image(chemin.c_str());
    ASSERT_NE(lue, nullptr);
    int attendu[3][4] = {{200, 200, 100, 100}, {40, 80, 120, 160}, {10, 10, 10, 10}};
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 4; x++)
            EXPECT_EQ(pixel_565(lue, x, y), couleur_565(attendu[y][x], attendu[y][x], attendu[y][x])) << x << "," << y;
    destroy_bitmap(lue);

    // A truncated file: the rows the file holds are read, the missing ones come out white.
    Bmp tronque = en_tete_seul(4, 3, 24);
    tronque.donnees = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 255};
    ecrire_fichier(chemin, octets_bmp(tronque));
    lue = charger_image(chemin.c_str());
    ASSERT_NE(lue, nullptr);
    EXPECT_EQ(pixel_565(lue, 3, 2), couleur_565(255, 0, 0));
    EXPECT_EQ(pixel_565(lue, 0, 0), couleur_565(255, 255, 255));
    destroy_bitmap(lue);
    unlink(chemin.c_str());

    // Files the library writes itself, at every depth it writes, and a format other than BMP.
    BITMAP *source = bitmap_numerote(70, 50);
    PALETTE gris;
    for (int i = 0; i < 256; i++)
        gris[i].r = gris[i].g = gris[i].b = i / 4;
    for (int profondeur : {8, 16, 24, 32}) {
        for (const char *nom : {"/bon.bmp", "/bon.BMP", "/bon.pcx"}) {
            if (profondeur == 16 && std::string(nom) == "/bon.pcx")
                continue;  // the library writes no 16-bit PCX
            chemin = dossier + nom;
            BITMAP *a_la_profondeur = create_bitmap_ex(profondeur, source->w, source->h);
            ASSERT_NE(a_la_profondeur, nullptr);
            for (int y = 0; y < source->h; y++)
                for (int x = 0; x < source->w; x++)
                    putpixel(a_la_profondeur, x, y, profondeur == 8 ? (x + 3 * y) & 255 : makecol_depth(profondeur, getr(getpixel(source, x, y)), getg(getpixel(source, x, y)), getb(getpixel(source, x, y))));
            ASSERT_EQ(save_bitmap(chemin.c_str(), a_la_profondeur, gris), 0) << chemin;
            BITMAP *par_la_bibliotheque = load_bitmap(chemin.c_str(), NULL);
            lue = charger_image(chemin.c_str());
            ASSERT_NE(par_la_bibliotheque, nullptr) << chemin << " " << profondeur;
            ASSERT_NE(lue, nullptr) << chemin << " " << profondeur;
            ASSERT_EQ(lue->w, source->w);
            ASSERT_EQ(lue->h, source->h);
            int differences = 0;
            for (int y = 0; y < source->h; y++)
                for (int x = 0; x < source->w; x++)
                    differences += getpixel(lue, x, y) != getpixel(par_la_bibliotheque, x, y);
            EXPECT_EQ(differences, 0) << chemin << " " << profondeur;
            if (profondeur == 24) {
                EXPECT_EQ(pixel_565(lue, 69, 49), pixel_565(source, 69, 49)) << chemin;
            }
            destroy_bitmap(lue);
            destroy_bitmap(par_la_bibliotheque);
            destroy_bitmap(a_la_profondeur);
            unlink(chemin.c_str());
        }
    }
    destroy_bitmap(source);
    rmdir(dossier.c_str());
}
