// The viewers' fatal errors end to end: with their image file missing, with no display, with the
// mode switch refused or a bitmap that cannot be made (both through the preloaded echec_allegro),
// each prints its one message on stdout and exits with code 1. The message's line is checked in
// the program's own source: it must be the line of the check, or of the shared call that ran it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "essai_ecran.h"

struct Visionneuse {
    const char *module;
    const char *binaire;
    const char *source;
    const char *image;       // the file it reads, relative to its working directory
    const char *sans_image;  // its text when that file is missing
    const char *appel;       // what the reported line holds then
};

static void PrintTo(const Visionneuse &v, std::ostream *os)
{
    *os << v.module;
}

static const Visionneuse VISIONNEUSES[] = {
    {"panorama", BINAIRE_PANORAMA, SOURCE_PANORAMA, "grand_ecran.bmp", "load image", "\"load image\""},
    {"mosaique", BINAIRE_MOSAIQUE, SOURCE_MOSAIQUE, "kit_de_tiles.bmp", "load image", "\"load image\""},
    {"carte", BINAIRE_CARTE, SOURCE_CARTE, "kit_de_tiles.bmp", "load image", "\"load image\""},
    {"grille", BINAIRE_GRILLE, SOURCE_GRILLE, "decor_mappy/maptiles.BMP", "creation bitmap decor ou load tiles",
     "construire_decor_grille("},
};

class EchecVisionneuse : public EssaiEcran, public ::testing::WithParamInterface<Visionneuse> {};

// Every other image file is there, so the message is about this program's own file.
TEST_P(EchecVisionneuse, MissingImageFile)
{
    const Visionneuse &v = GetParam();
    std::string dossier = dossier_images_sans(v.image);
    ASSERT_NE(dossier, "") << "no directory without " << v.image;
    programme = lancer_programme(v.binaire, dossier, &serveur_x());
    FinProgramme fin = attendre_fin(&programme, DELAI_FIN_MS);
    supprimer_dossier(dossier);
    EXPECT_TRUE(fin.finie && !fin.par_signal && fin.code == 1) << decrire_fin(fin);
    EXPECT_TRUE(message_fatal(fin.sortie, v.module, v.sans_image, v.source, v.appel));
}

TEST_P(EchecVisionneuse, NoDisplay)
{
    const Visionneuse &v = GetParam();
    programme = lancer_programme(v.binaire, dossier_images(), nullptr);
    FinProgramme fin = attendre_fin(&programme, DELAI_FIN_MS);
    EXPECT_TRUE(fin.finie && !fin.par_signal && fin.code == 1) << decrire_fin(fin);
    EXPECT_TRUE(message_fatal(fin.sortie, v.module, "allegro_init: no graphics display (is DISPLAY set?)", v.source,
                              "if (echec)"));
}

INSTANTIATE_TEST_SUITE_P(Visionneuses, EchecVisionneuse, ::testing::ValuesIn(VISIONNEUSES),
                         [](const ::testing::TestParamInfo<Visionneuse> &info) { return std::string(info.param.module); });

// A library call made to fail by echec_allegro: the variable that tells it which, and its value.
struct AppelRefuse {
    const char *module;
    const char *binaire;
    const char *source;
    const char *variable;  // ECHEC_SET_GFX_MODE or ECHEC_CREATE_BITMAP
    const char *reglage;   // the text for allegro_error, or "WxH:N" for the N-th bitmap of that size
    const char *texte;
    const char *appel;     // what the reported line holds
};

static const char *const REFUS_MODE = "mode 16 bits refuse par echec_allegro";

static const AppelRefuse APPELS_REFUSES[] = {
    {"panorama", BINAIRE_PANORAMA, SOURCE_PANORAMA, "ECHEC_SET_GFX_MODE", REFUS_MODE, REFUS_MODE, "set_gfx_mode("},
    {"mosaique", BINAIRE_MOSAIQUE, SOURCE_MOSAIQUE, "ECHEC_SET_GFX_MODE", REFUS_MODE, REFUS_MODE, "set_gfx_mode("},
    {"carte", BINAIRE_CARTE, SOURCE_CARTE, "ECHEC_SET_GFX_MODE", REFUS_MODE, REFUS_MODE, "set_gfx_mode("},
    {"grille", BINAIRE_GRILLE, SOURCE_GRILLE, "ECHEC_SET_GFX_MODE", REFUS_MODE, REFUS_MODE, "set_gfx_mode("},
    // The first cut, and the last: every cut is tested, not only the first.
    {"mosaique", BINAIRE_MOSAIQUE, SOURCE_MOSAIQUE, "ECHEC_CREATE_BITMAP", "33x33:1", "recuperation tile", "remplir_decor("},
    {"mosaique", BINAIRE_MOSAIQUE, SOURCE_MOSAIQUE, "ECHEC_CREATE_BITMAP", "33x33:3969", "recuperation tile", "remplir_decor("},
    {"mosaique", BINAIRE_MOSAIQUE, SOURCE_MOSAIQUE, "ECHEC_CREATE_BITMAP", "2000x2000:1", "load image", "\"load image\""},
    {"carte", BINAIRE_CARTE, SOURCE_CARTE, "ECHEC_CREATE_BITMAP", "33x33:1", "recuperation carreaux", "remplir_decor("},
    {"carte", BINAIRE_CARTE, SOURCE_CARTE, "ECHEC_CREATE_BITMAP", "33x33:625", "recuperation carreaux", "remplir_decor("},
    {"carte", BINAIRE_CARTE, SOURCE_CARTE, "ECHEC_CREATE_BITMAP", "800x800:1", "load image", "\"load image\""},
    {"grille", BINAIRE_GRILLE, SOURCE_GRILLE, "ECHEC_CREATE_BITMAP", "32x32:1", "recup tiles et construction decor",
     "construire_decor_grille("},
    {"grille", BINAIRE_GRILLE, SOURCE_GRILLE, "ECHEC_CREATE_BITMAP", "32x32:768", "recup tiles et construction decor",
     "construire_decor_grille("},
    {"grille", BINAIRE_GRILLE, SOURCE_GRILLE, "ECHEC_CREATE_BITMAP", "1024x768:1", "creation bitmap decor ou load tiles",
     "construire_decor_grille("},
};

class AppelsRefuses : public EssaiEcran {};

TEST_F(AppelsRefuses, ModeSwitchOrBitmapRefusedEndsWithItsMessageAndExitCodeOne)
{
    for (const AppelRefuse &a : APPELS_REFUSES) {
        std::string cas = std::string(a.module) + " with " + a.variable + "=" + a.reglage;
        setenv("LD_PRELOAD", ECHEC_ALLEGRO, 1);
        setenv(a.variable, a.reglage, 1);
        programme = lancer_programme(a.binaire, dossier_images(), &serveur_x());
        unsetenv("LD_PRELOAD");
        unsetenv(a.variable);
        FinProgramme fin = attendre_fin(&programme, DELAI_FIN_MS);
        EXPECT_TRUE(fin.finie && !fin.par_signal && fin.code == 1) << cas << ": " << decrire_fin(fin) << fin.erreurs;
        EXPECT_TRUE(message_fatal(fin.sortie, a.module, a.texte, a.source, a.appel)) << cas;
    }
}
