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
#include "fichier_bmp.h"

namespace {

// Ten bytes of data are fewer than even a 4x3 picture at 24 bits needs (3 rows of 12 bytes), so
// such a file is truncated as well. The cases built on it that expect a bitmap therefore also show
// that missing pixels alone are no reason to refuse.
Bmp en_tete_seul(int32_t largeur, int32_t hauteur, int bits)
{
    Bmp b;
    b.largeur = largeur;
    b.hauteur = hauteur;
    b.bits = bits;
    b.donnees = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    return b;
}

// Works on its own copy, so a case can change a few fields inside an initializer. Callers must
// write modifie<Bmp>: a lambda converts to a function pointer only once T is known, and it must
// capture nothing.
template <typename T>
T modifie(T valeur, void (*changer)(T &))
{
    changer(valeur);
    return valeur;
}

// The child of each case loads this file and says what it got, so that a crash or a hang shows as
// that case's failure.
std::string chemin_en_cours;

// Takes no argument because executer_dans_enfant accepts a plain function; the path comes through
// chemin_en_cours. The bitmap is left to the end of the child process.
void charger_et_dire()
{
    BITMAP *b = charger_image(chemin_en_cours.c_str());
    if (b)
        printf("%dx%d", b->w, b->h);
    else
        printf("refus");
}

// What charger_image gave in the child ("refus", the bitmap's WxH or "fin anormale"), and the
// child's peak memory.
struct Resultat {
    std::string dit;
    long pic_memoire_ko;
};

Resultat resultat_dans_enfant(const std::string &chemin)
{
    chemin_en_cours = chemin;
    FinEnfant fin = executer_dans_enfant(charger_et_dire);
    return {fin.code == 0 ? fin.sortie : "fin anormale", fin.pic_memoire_ko};
}

// No file, whatever its header says, may make a load take more than this.
const long PIC_MEMOIRE_MAX_KO = 400 * 1024;

// 4x3 RLE8 stream in a 256-grey palette: bottom row a run of index 10, then a literal 40 80 120 160,
// then runs of 200 and 100 in the top row.
Octets rle8_bon() { return {4, 10, 0, 0, 0, 4, 40, 80, 120, 160, 0, 0, 2, 200, 2, 100, 0, 1}; }

// Compression 1 is RLE8 and 2 is RLE4. The palette is always full, 256 or 16 entries, so every
// index in the stream has a colour.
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
    std::string nom;
    Octets octets;
    std::string attendu;  // what charger_image gives: "refus" or the bitmap's WxH
};

// The largest shapes the bound takes at each depth and compression, for a picture one pixel wide,
// one pixel high and square: w x h x (bytes a pixel at the file's depth + 2 for the 16-bit copy)
// + h x 16 for the two row tables is at most 256 MiB; one more row or column passes it.
struct Borne {
    const char *genre;
    int bits;
    uint32_t compression;
    int32_t hauteur_etroite, largeur_basse, cote_carre;
};

const Borne BORNES[] = {
    {"1-bit", 1, 0, 14128181, 89478480, 9456},
    {"8-bits", 8, 0, 14128181, 89478480, 9456},
    {"24-bits", 24, 0, 12782640, 53687088, 7325},
    {"32-bits", 32, 0, 12201611, 44739240, 6687},
    {"rle8", 8, 1, 14128181, 89478480, 9456},
    {"rle4", 4, 2, 14128181, 89478480, 9456},
};

// A header of w x h at the depth, and a few bytes of pixels; a compressed one holds only its end
// marker, which the library reads as a picture of colour 0.
Bmp a_la_borne(const Borne &b, int32_t largeur, int32_t hauteur)
{
    Bmp bmp = b.compression == 0 ? en_tete_seul(largeur, hauteur, b.bits) : rle(b.bits, b.compression, {0, 1});
    bmp.largeur = largeur;
    bmp.hauteur = hauteur;
    return bmp;
}

std::string forme(int32_t largeur, int32_t hauteur) { return std::to_string(largeur) + "x" + std::to_string(hauteur); }

// For every depth: each shape at the bound loads; one more row, column, or both for the square, is
// refused.
void ajouter_bornes(std::vector<Fichier> &cas)
{
    for (const Borne &b : BORNES) {
        const int32_t formes[3][2] = {{1, b.hauteur_etroite}, {b.largeur_basse, 1}, {b.cote_carre, b.cote_carre}};
        for (const auto &f : formes) {
            int32_t l = f[0] + (f[0] > 1), h = f[1] + (f[1] > 1);
            cas.push_back({"borne-" + std::string(b.genre) + "-" + forme(f[0], f[1]) + ".bmp", octets_bmp(a_la_borne(b, f[0], f[1])), forme(f[0], f[1])});
            cas.push_back({"au-dela-" + std::string(b.genre) + "-" + forme(l, h) + ".bmp", octets_bmp(a_la_borne(b, l, h)), "refus"});
        }
    }
}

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
        // The bound: 256 MiB for the picture and its 16-bit copy, whatever the shape; no bound on a
        // side alone (the shapes at the bound follow the table).
        {"16385x1.bmp", octets_bmp(en_tete_seul(16385, 1, 24)), "16385x1"},
        {"1x16385.bmp", octets_bmp(en_tete_seul(1, 16385, 24)), "1x16385"},
        {"16384x1.bmp", octets_bmp(en_tete_seul(16384, 1, 24)), "16384x1"},
        {"1x16384.bmp", octets_bmp(en_tete_seul(1, 16384, 24)), "1x16384"},
        {"20000x1200.bmp", octets_bmp(en_tete_seul(20000, 1200, 24)), "20000x1200"},
        {"65535x8.bmp", octets_bmp(en_tete_seul(65535, 8, 24)), "65535x8"},
        {"1000000x1.bmp", octets_bmp(en_tete_seul(1000000, 1, 24)), "1000000x1"},
        {"4x1000000.bmp", octets_bmp(en_tete_seul(4, 1000000, 24)), "4x1000000"},
        {"8192x8193x32.bmp", octets_bmp(en_tete_seul(8192, 8193, 32)), "refus"},
        {"8192x8192x32.bmp", octets_bmp(en_tete_seul(8192, 8192, 32)), "refus"},
        {"89478486x1x24.bmp", octets_bmp(en_tete_seul(89478486, 1, 24)), "refus"},
        {"1x268435457x8.bmp", octets_bmp(en_tete_seul(1, 268435457, 8)), "refus"},
        // A few bytes claiming gigabytes: missing pixels are read as 0xFF, and a compressed stream
        // may be its end marker alone.
        {"62-octets-1x268435456x1.bmp", octets_bmp(modifie<Bmp>(en_tete_seul(1, 268435456, 1), [](Bmp &b) { b.entrees_palette = 2; b.donnees.clear(); })), "refus"},
        {"1x268435456x8.bmp", octets_bmp(modifie<Bmp>(en_tete_seul(1, 268435456, 8), [](Bmp &b) { b.entrees_palette = 256; })), "refus"},
        {"rle8-1x268435456.bmp", octets_bmp(modifie<Bmp>(rle(8, 1, {0, 1}), [](Bmp &b) { b.largeur = 1; b.hauteur = 268435456; })), "refus"},
        {"rle4-2x134217728.bmp", octets_bmp(modifie<Bmp>(rle(4, 2, {0, 1}), [](Bmp &b) { b.largeur = 2; b.hauteur = 134217728; })), "refus"},
        {"4x67108864x8.bmp", octets_bmp(modifie<Bmp>(en_tete_seul(4, 67108864, 8), [](Bmp &b) { b.entrees_palette = 256; })), "refus"},
        {"16384x16384x8.bmp", octets_bmp(modifie<Bmp>(en_tete_seul(16384, 16384, 8), [](Bmp &b) { b.entrees_palette = 256; })), "refus"},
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
    ajouter_bornes(cas);
    for (const Fichier &f : cas) {
        std::string chemin = dossier + "/" + f.nom;
        ASSERT_TRUE(ecrire_octets(chemin, f.octets)) << chemin;
        Resultat r = resultat_dans_enfant(chemin);
        EXPECT_EQ(r.dit, f.attendu) << f.nom;
        EXPECT_LT(r.pic_memoire_ko, PIC_MEMOIRE_MAX_KO) << f.nom;
        unlink(chemin.c_str());
    }

    std::string repertoire = dossier + "/x.bmp";
    ASSERT_EQ(mkdir(repertoire.c_str(), 0700), 0);
    EXPECT_EQ(resultat_dans_enfant(repertoire).dit, "refus");
    rmdir(repertoire.c_str());
    EXPECT_EQ(resultat_dans_enfant(dossier + "/absent.bmp").dit, "refus");
    rmdir(dossier.c_str());
}

TEST(ChargerImage, DecodesTheFilesItLetsThroughAsTheLibraryDoes)
{
    installer_allegro_memoire();
    std::string dossier = dossier_temporaire();
    std::string chemin = dossier + "/x.bmp";

    ASSERT_TRUE(ecrire_octets(chemin, octets_bmp(rle(8, 1, rle8_bon()))));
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
    ASSERT_TRUE(ecrire_octets(chemin, octets_bmp(tronque)));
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

namespace {

// Leaves the bytes of a mid grey (42 in the library's 6-bit palette terms) in the stack that the
// next call reuses, where an unfilled palette would lie: a colour read from there shows.
__attribute__((noinline)) void salir_la_pile()
{
    volatile unsigned char zone[1 << 16];
    for (unsigned i = 0; i < sizeof zone; i++)
        zone[i] = 42;
}

struct CasPalette {
    const char *nom;
    Bmp bmp;
    bool tout_noir;  // no entry is read: every pixel is black
};

}  // namespace

// A file lists fewer colours than its pixels may name: the ones it leaves out are black, on every
// run, whatever lay in memory before. A data offset inside the headers lists no colour at all.
TEST(ChargerImage, ColoursTheFileDoesNotListAreBlack)
{
    installer_allegro_memoire();
    std::string dossier = dossier_temporaire();
    std::string chemin = dossier + "/palette.bmp";
    auto jusqu_a_64 = [](int x, int y) { return (x + 7 * y) % 64; };
    auto jusqu_a_16 = [](int x, int y) { return (x + 3 * y) % 16; };
    auto damier = [](int x, int y) { return (x + y) % 2; };
    Bmp dans_les_entetes = bmp_indexe(8, 16, 64, 48, jusqu_a_64);
    dans_les_entetes.debut_pixels = 10;
    const CasPalette cas[] = {
        {"8 bits, 16 colours listed, indexes up to 63", bmp_indexe(8, 16, 64, 48, jusqu_a_64), false},
        {"4 bits, 16 colours", bmp_indexe(4, 16, 64, 48, jusqu_a_16), false},
        {"1 bit, 2 colours", bmp_indexe(1, 2, 64, 48, damier), false},
        {"data offset inside the headers", dans_les_entetes, true},
    };
    for (const CasPalette &c : cas) {
        ASSERT_TRUE(ecrire_octets(chemin, octets_bmp(c.bmp))) << chemin;
        for (int essai = 0; essai < 2; essai++) {
            salir_la_pile();
            BITMAP *lue = charger_image(chemin.c_str());
            ASSERT_NE(lue, nullptr) << c.nom;
            ASSERT_EQ(lue->w, 64);
            ASSERT_EQ(lue->h, 48);
            int ecarts = 0;
            std::string premier;
            for (int y = 0; y < 48; y++)
                for (int x = 0; x < 64; x++) {
                    int g = c.tout_noir ? 0 : gris_pixel(c.bmp, x, y);
                    if (pixel_565(lue, x, y) != couleur_565(g, g, g) && ecarts++ == 0)
                        premier = std::to_string(x) + "," + std::to_string(y) + " index " +
                                  std::to_string(index_pixel(c.bmp, x, y));
                }
            EXPECT_EQ(ecarts, 0) << c.nom << ": first at " << premier;
            destroy_bitmap(lue);
        }
    }
    unlink(chemin.c_str());
    rmdir(dossier.c_str());
}
