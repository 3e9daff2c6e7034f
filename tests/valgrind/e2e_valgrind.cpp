// Each program runs under valgrind in the X server on the generated images, is played a little,
// then ended with Esc: it must exit with 0, misuse no memory (inside the library too, where our
// pixels and calls reach it) and lose none for good. Then panorama shows palette pictures (1, 4
// and 8 bits, one listing fewer colours than its pixels name) exactly, with no read of memory
// nothing wrote. One case per run: its name is the test's argument, e.g.
// `e2e_valgrind --gtest_filter=*/balade` or `*/palette_bits_4`.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "essai_ecran.h"
#include "fichier_bmp.h"

// Valgrind starts slowly and runs the programs many times slower.
static const int DELAI_SOUS_VALGRIND_MS = 120000;
// How long each arrow is held while playing.
static const int TENUE_FLECHE_MS = 1000;

struct Programme {
    const char *nom;
    const char *binaire;
    int l, h;                      // its drawing surface
    bool attend_une_touche;        // foule: the scene waits for a first key
    std::vector<unsigned long> fleches;
};

// valgrind's arguments for a program whose report goes to `rapport`. Fair scheduling: the loops that
// never wait would otherwise starve the library's input thread.
static std::vector<std::string> sous_valgrind(const std::string &rapport, const std::string &binaire)
{
    return {"--fair-sched=yes", "--leak-check=full", "--log-file=" + rapport, binaire};
}

// Esc ends the program with 0, and its report is complete, with no error and no block lost for
// good.
static void terminer_sous_valgrind(ProgrammeLance *programme, const std::string &rapport)
{
    appuyer(serveur_x(), XK_Escape);
    FinProgramme fin = attendre_fin(programme, DELAI_SOUS_VALGRIND_MS);
    relacher(serveur_x(), XK_Escape);
    EXPECT_TRUE(fin.finie && !fin.par_signal && fin.code == 0)
        << decrire_fin(fin) << "\nstdout: " << fin.sortie << "\nstderr: " << fin.erreurs;

    std::string texte = lire_fichier(rapport);
    ASSERT_NE(texte.find("HEAP SUMMARY"), std::string::npos) << "no complete report\n" << texte;
    EXPECT_TRUE(std::regex_search(texte, std::regex("ERROR SUMMARY: 0 errors from 0 contexts"))) << texte;
    bool rien_perdu = texte.find("All heap blocks were freed") != std::string::npos ||
                      std::regex_search(texte, std::regex("definitely lost: 0 bytes in 0 blocks"));
    EXPECT_TRUE(rien_perdu) << texte;
}

class SousValgrind : public EssaiEcran, public ::testing::WithParamInterface<Programme> {};

TEST_P(SousValgrind, EndsOnEscWithNoErrorAndNothingLost)
{
    const Programme &prog = GetParam();
    std::string dossier = dossier_temporaire();
    std::string rapport = dossier + "/valgrind.log";

    programme = lancer_programme(VALGRIND, dossier_images(), &serveur_x(), sous_valgrind(rapport, prog.binaire));
    ASSERT_GT(programme.pid, 0);
    Surface surface = trouver_surface(serveur_x(), prog.l, prog.h, DELAI_SOUS_VALGRIND_MS);
    ASSERT_TRUE(surface.trouvee) << "no " << prog.l << "x" << prog.h << " surface\n" << lire_fichier(rapport);
    ASSERT_TRUE(attendre_image(serveur_x(), surface, image_dessinee, DELAI_SOUS_VALGRIND_MS)) << "no first picture";

    // Play: the starting key, then each arrow held so that key[] sees it and the key buffer gets it.
    if (prog.attend_une_touche)
        taper(serveur_x(), XK_space);
    for (unsigned long fleche : prog.fleches) {
        appuyer(serveur_x(), fleche);
        pause_ms(TENUE_FLECHE_MS);
        relacher(serveur_x(), fleche);
    }

    terminer_sous_valgrind(&programme, rapport);
    supprimer_dossier(dossier);
}

INSTANTIATE_TEST_SUITE_P(
    HuitProgrammes, SousValgrind,
    ::testing::Values(Programme{"panorama", BINAIRE_PANORAMA, 640, 480, false, {XK_Right, XK_Down}},
                      Programme{"mosaique", BINAIRE_MOSAIQUE, 640, 480, false, {XK_Right, XK_Down}},
                      Programme{"carte", BINAIRE_CARTE, 640, 480, false, {XK_Right, XK_Down}},
                      Programme{"grille", BINAIRE_GRILLE, 1024, 768, false, {XK_Right, XK_Down}},
                      Programme{"balade", BINAIRE_BALADE, 640, 480, false, {XK_Right, XK_Down, XK_Left, XK_Up}},
                      Programme{"foule", BINAIRE_FOULE, 640, 480, true, {XK_Right, XK_Down, XK_Left, XK_Up}},
                      Programme{"patrouille", BINAIRE_PATROUILLE, 640, 480, false, {XK_Up, XK_Right}},
                      Programme{"patrouille_mono", BINAIRE_PATROUILLE_MONO, 640, 480, false, {XK_Up, XK_Right}}),
    [](const ::testing::TestParamInfo<Programme> &info) { return std::string(info.param.nom); });

// panorama's picture replaced by one at 1, 4 or 8 bits: the first frame is the picture's top-left
// 640x480 exactly, black where a pixel names an entry its palette does not list.
struct ImagePalette {
    const char *nom;
    int bits, listees;
    int (*index)(int x, int y);
};

static const int L = 800, H = 600;

class PaletteSousValgrind : public EssaiEcran, public ::testing::WithParamInterface<ImagePalette> {};

TEST_P(PaletteSousValgrind, PanoramaShowsThePictureExactly)
{
    const ImagePalette &cas = GetParam();
    std::string dossier = dossier_temporaire();
    Bmp image = bmp_indexe(cas.bits, cas.listees, L, H, cas.index);
    ASSERT_TRUE(ecrire_octets(dossier + "/grand_ecran.bmp", octets_bmp(image)));
    Image565 attendue = image_vide(640, 480);
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            int g = gris_pixel(image, x, y);
            attendue(x, y) = couleur_565(g, g, g);
        }
    std::string rapport = dossier + "/valgrind.log";

    programme = lancer_programme(VALGRIND, dossier, &serveur_x(), sous_valgrind(rapport, BINAIRE_PANORAMA));
    ASSERT_GT(programme.pid, 0);
    Surface surface = trouver_surface(serveur_x(), 640, 480, DELAI_SOUS_VALGRIND_MS);
    ASSERT_TRUE(surface.trouvee) << "no 640x480 window\n" << lire_fichier(rapport);
    Image565 capture;
    EXPECT_TRUE(attendre_image_egale(serveur_x(), surface, attendue, DELAI_SOUS_VALGRIND_MS, &capture))
        << difference(capture, attendue);

    terminer_sous_valgrind(&programme, rapport);
    supprimer_dossier(dossier);
}

static int bandes_de_16(int x, int y) { return (x / 8 + y / 8) % 16; }
static int bandes_de_64(int x, int y) { return (x / 8 + 3 * (y / 8)) % 64; }
static int damier(int x, int y) { return (x / 4 + y / 4) % 2; }

INSTANTIATE_TEST_SUITE_P(
    Palettes, PaletteSousValgrind,
    ::testing::Values(ImagePalette{"palette_bits_4", 4, 16, bandes_de_16}, ImagePalette{"palette_bits_1", 1, 2, damier},
                      ImagePalette{"palette_bits_8_16_listees", 8, 16, bandes_de_64}),
    [](const ::testing::TestParamInfo<ImagePalette> &info) { return std::string(info.param.nom); });
