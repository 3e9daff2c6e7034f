// Each program runs under valgrind in the X server on the generated images, is played a little,
// then ended with Esc: it must exit with 0, misuse no memory (inside the library too, where our
// pixels and calls reach it) and lose none for good. One program per run: the program's name is
// the test's argument, e.g. `e2e_valgrind --gtest_filter=*/balade`.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "essai_ecran.h"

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

class SousValgrind : public EssaiEcran, public ::testing::WithParamInterface<Programme> {};

TEST_P(SousValgrind, EndsOnEscWithNoErrorAndNothingLost)
{
    const Programme &prog = GetParam();
    std::string dossier = creer_dossier_temporaire();
    ASSERT_FALSE(dossier.empty());
    std::string rapport = dossier + "/valgrind.log";

    // Fair scheduling: the loops that never wait would otherwise starve the library's input thread.
    programme = lancer_programme(VALGRIND, dossier_images(), &serveur_x(),
                                 {"--fair-sched=yes", "--leak-check=full", "--log-file=" + rapport, prog.binaire});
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

    appuyer(serveur_x(), XK_Escape);
    FinProgramme fin = attendre_fin(&programme, DELAI_SOUS_VALGRIND_MS);
    relacher(serveur_x(), XK_Escape);
    EXPECT_TRUE(fin.finie && !fin.par_signal && fin.code == 0) << decrire_fin(fin) << "\n" << fin.erreurs;

    std::string texte = lire_fichier(rapport);
    ASSERT_NE(texte.find("HEAP SUMMARY"), std::string::npos) << "no complete report\n" << texte;
    EXPECT_TRUE(std::regex_search(texte, std::regex("ERROR SUMMARY: 0 errors from 0 contexts"))) << texte;
    bool rien_perdu = texte.find("All heap blocks were freed") != std::string::npos ||
                      std::regex_search(texte, std::regex("definitely lost: 0 bytes in 0 blocks"));
    EXPECT_TRUE(rien_perdu) << texte;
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
