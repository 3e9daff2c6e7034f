// Every program end to end with one of its image files replaced by a BMP whose header promises
// 40000 x 40000 pixels (which the library's loader would die on): the program ends with its own
// message for that file and exit code 1, never by a signal. Where the message gives a line, it is
// checked in the program's own source.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>

#include "essai_ecran.h"

struct Programme {
    const char *nom;
    const char *binaire;
    const char *image;   // relative to its working directory
    const char *texte;   // the text of its report
    const char *source;  // null for the tank program, whose report is the text alone
    const char *appel;   // what the reported line of the source holds
};

static void PrintTo(const Programme &p, std::ostream *os) { *os << p.nom; }

static const Programme PROGRAMMES[] = {
    {"panorama", BINAIRE_PANORAMA, "grand_ecran.bmp", "load image", SOURCE_PANORAMA, "\"load image\""},
    {"mosaique", BINAIRE_MOSAIQUE, "kit_de_tiles.bmp", "load image", SOURCE_MOSAIQUE, "\"load image\""},
    {"carte", BINAIRE_CARTE, "kit_de_tiles.bmp", "load image", SOURCE_CARTE, "\"load image\""},
    {"grille", BINAIRE_GRILLE, "decor_mappy/maptiles.BMP", "creation bitmap decor ou load tiles", SOURCE_GRILLE,
     "construire_decor_grille("},
    {"balade", BINAIRE_BALADE, "images/player/hero_l2.bmp", "LEFT", SOURCE_BALADE, "recup_sprite("},
    {"foule", BINAIRE_FOULE, "images/decor_mappy/maptiles.BMP", "creation bitmap decor ou load tiles", SOURCE_FOULE,
     "construct_decor("},
    {"patrouille", BINAIRE_PATROUILLE, "images/tank.bmp", "load ANIM", nullptr, nullptr},
    {"patrouille_mono", BINAIRE_PATROUILLE_MONO, "images/tiles.bmp", "decor ou tile.bmp", nullptr, nullptr},
};

// A 54-byte header of a 24-bit 40000 x 40000 picture, then a few bytes of pixels.
static void ecrire_entete_geante(const std::string &fichier)
{
    unsigned char o[54 + 16] = {'B', 'M'};
    auto ecrire32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; i++)
            o[at + i] = (v >> (8 * i)) & 255;
    };
    ecrire32(2, sizeof o);
    ecrire32(10, 54);
    ecrire32(14, 40);
    ecrire32(18, 40000);
    ecrire32(22, 40000);
    o[26] = 1;
    o[28] = 24;
    std::ofstream(fichier, std::ios::binary).write(reinterpret_cast<char *>(o), sizeof o);
}

class ImageMalformee : public EssaiEcran, public ::testing::WithParamInterface<Programme> {};

TEST_P(ImageMalformee, HugeHeaderGivesTheProgramsOwnMessage)
{
    const Programme &p = GetParam();
    std::string dossier = dossier_images_sans(p.image);
    ASSERT_NE(dossier, "");
    ecrire_entete_geante(dossier + "/" + p.image);
    programme = lancer_programme(p.binaire, dossier, &serveur_x());
    FinProgramme fin = attendre_fin(&programme, DELAI_FIN_MS);
    supprimer_dossier(dossier);
    EXPECT_TRUE(fin.finie && !fin.par_signal && fin.code == 1) << decrire_fin(fin);
    // The tank program prints its text alone; the others in the form "erreur ligne N, fichier ...".
    if (p.source) {
        EXPECT_TRUE(message_fatal(fin.sortie, p.nom, p.texte, p.source, p.appel));
    } else {
        EXPECT_EQ(fin.sortie, std::string(p.texte) + "\n");
    }
}

INSTANTIATE_TEST_SUITE_P(HuitProgrammes, ImageMalformee, ::testing::ValuesIn(PROGRAMMES),
                         [](const ::testing::TestParamInfo<Programme> &info) { return std::string(info.param.nom); });
