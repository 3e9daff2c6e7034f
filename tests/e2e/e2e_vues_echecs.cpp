// The viewers' fatal errors end to end: with their image file missing, or with no display, each
// prints its one message on stdout and exits with code 1.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "essai_ecran.h"

struct Visionneuse {
    const char *module;
    const char *binaire;
    const char *image;       // the file it reads, relative to its working directory
    const char *sans_image;  // its text when that file is missing
};

static void PrintTo(const Visionneuse &v, std::ostream *os)
{
    *os << v.module;
}

static const Visionneuse VISIONNEUSES[] = {
    {"panorama", BINAIRE_PANORAMA, "grand_ecran.bmp", "load image"},
    {"mosaique", BINAIRE_MOSAIQUE, "kit_de_tiles.bmp", "load image"},
    {"carte", BINAIRE_CARTE, "kit_de_tiles.bmp", "load image"},
    {"grille", BINAIRE_GRILLE, "decor_mappy/maptiles.BMP", "creation bitmap decor ou load tiles"},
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
    EXPECT_TRUE(message_fatal(fin.sortie, v.module, v.sans_image));
}

TEST_P(EchecVisionneuse, NoDisplay)
{
    const Visionneuse &v = GetParam();
    programme = lancer_programme(v.binaire, dossier_images(), nullptr);
    FinProgramme fin = attendre_fin(&programme, DELAI_FIN_MS);
    EXPECT_TRUE(fin.finie && !fin.par_signal && fin.code == 1) << decrire_fin(fin);
    EXPECT_TRUE(message_fatal(fin.sortie, v.module, "allegro_init"));
}

INSTANTIATE_TEST_SUITE_P(Visionneuses, EchecVisionneuse, ::testing::ValuesIn(VISIONNEUSES),
                         [](const ::testing::TestParamInfo<Visionneuse> &info) { return std::string(info.param.module); });
