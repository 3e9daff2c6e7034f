// Every program end to end with one of its image files replaced by a BMP whose header lies about its
// size: 40000 x 40000 pixels (which the library's loader would die on), or 1 x 268435456 in a file
// of 62 bytes (which it would read into gigabytes). The program ends with its own message for that
// file and exit code 1, never by a signal, and within 400 MB of memory. Where the message gives a
// line, it is checked in the program's own source.
#include <gtest/gtest.h>

#include <string>

#include "essai_ecran.h"
#include "fichier_bmp.h"
#include "programmes_images.h"

// A 24-bit 40000 x 40000 header, then a few bytes of pixels.
static Bmp entete_geante()
{
    Bmp b;
    b.largeur = b.hauteur = 40000;
    b.donnees.assign(16, 0);
    return b;
}

// The 62 bytes of a 1-bit 1 x 268435456 picture: headers and a two-colour palette, no pixels, which
// the loader would read as 0xFF.
static Bmp fichier_de_62_octets()
{
    Bmp b;
    b.largeur = 1;
    b.hauteur = 268435456;
    b.bits = 1;
    b.entrees_palette = 2;
    return b;
}

class ImageMalformee : public EssaiEcran, public ::testing::WithParamInterface<Programme> {
protected:
    // Runs the program with its image replaced by `fichier`; it must end with its message for it.
    void verifier_refus(const Octets &fichier)
    {
        const Programme &p = GetParam();
        std::string dossier = dossier_images_sans(p.image);
        ASSERT_NE(dossier, "");
        ASSERT_TRUE(ecrire_octets(dossier + "/" + p.image, fichier));
        programme = lancer_programme(p.binaire, dossier, &serveur_x());
        // Killed as soon as it passes the limit, before it can take the machine's memory.
        FinProgramme fin = attendre_fin(&programme, DELAI_FIN_MS, PIC_MEMOIRE_MAX_KO);
        supprimer_dossier(dossier);
        EXPECT_TRUE(fin.finie && !fin.par_signal && fin.code == 1) << decrire_fin(fin);
        EXPECT_LT(fin.pic_memoire_ko, PIC_MEMOIRE_MAX_KO);
        // The tank program prints its text alone; the others in the form "erreur ligne N, fichier ...".
        if (p.source) {
            EXPECT_TRUE(message_fatal(fin.sortie, p.nom, p.texte, p.source, p.appel));
        } else {
            EXPECT_EQ(fin.sortie, std::string(p.texte) + "\n");
        }
    }
};

TEST_P(ImageMalformee, HugeHeaderGivesTheProgramsOwnMessage)
{
    verifier_refus(octets_bmp(entete_geante()));
}

TEST_P(ImageMalformee, AFewBytesClaimingGigabytesGiveTheProgramsOwnMessageInLittleMemory)
{
    Octets octets = octets_bmp(fichier_de_62_octets());
    ASSERT_EQ(octets.size(), 62u);
    verifier_refus(octets);
}

INSTANTIATE_TEST_SUITE_P(HuitProgrammes, ImageMalformee, ::testing::ValuesIn(PROGRAMMES),
                         [](const ::testing::TestParamInfo<Programme> &info) { return std::string(info.param.nom); });
