// The largest picture the loader takes, end to end: a 9456 x 9456 1-bit BMP, whose 8-bit bitmap,
// 16-bit copy and row tables come to just under 256 MiB. panorama shows it and scrolls it; every
// program runs with one of its images replaced by it. Each stays below 400 MB of memory and ends
// with Esc.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "essai_ecran.h"
#include "fichier_bmp.h"
#include "programmes_images.h"

static const int L = 640, H = 480;
static const int COTE = 9456;
static const int PAS = 8;
// Reading and converting some 90 million pixels takes a while on a loaded machine.
static const int DELAI_CHARGEMENT_MS = 20000;
static const int TENUE_MS = 200;

// Noise, so that no two windows of the picture look alike: a pixel is white or black.
static bool blanc(int x, int y)
{
    uint32_t h = uint32_t(x) * 0x9E3779B1u ^ uint32_t(y) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h >> 31;
}

static int entree(int x, int y) { return blanc(x, y); }  // in a palette of black and white
static uint16_t pixel(int x, int y) { return blanc(x, y) ? 0xffff : 0; }

// The 1-bit file, made once for all the tests of this binary.
static const Octets &fichier_carre()
{
    static const Octets octets = octets_bmp(bmp_indexe(1, 2, COTE, COTE, entree));
    return octets;
}

static Image565 fenetre(int ox, int oy)
{
    Image565 i = image_vide(L, H);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < L; x++)
            i(x, y) = pixel(ox + x, oy + y);
    return i;
}

// Whether the capture is the picture's window at (ox, oy); on noise a wrong origin fails at once.
static bool montre(const Image565 &capture, int ox, int oy)
{
    for (int y = 0; y < H; y++)
        for (int x = 0; x < L; x++)
            if (capture(x, y) != pixel(ox + x, oy + y))
                return false;
    return true;
}

class ImageALaBorne : public EssaiEcran {
protected:
    void TearDown() override
    {
        EssaiEcran::TearDown();
        supprimer_dossier(dossier);
    }

    std::string dossier;
};

TEST_F(ImageALaBorne, TheLargestPictureTakenIsShownWithinTheMemoryLimit)
{
    dossier = dossier_temporaire();
    ASSERT_TRUE(ecrire_octets(dossier + "/grand_ecran.bmp", fichier_carre()));

    // The test process stays small: the kernel's account of the program's peak counts the pages it
    // shared with this process until its exec.
    Surface surface = lancer(BINAIRE_PANORAMA, L, H, dossier);
    ASSERT_TRUE(surface.trouvee) << "no 640x480 window";
    Image565 capture;
    ASSERT_TRUE(attendre_image_egale(serveur_x(), surface, fenetre(0, 0), DELAI_CHARGEMENT_MS, &capture))
        << "first frame: " << difference(capture, fenetre(0, 0));
    long pic = pic_memoire_ko(programme.pid);
    EXPECT_GT(pic, 0);
    EXPECT_LT(pic, PIC_MEMOIRE_MAX_KO);

    // A few steps right: the window shows the picture at the new origin.
    appuyer(serveur_x(), XK_Right);
    pause_ms(TENUE_MS);
    relacher(serveur_x(), XK_Right);
    int origine = -1;
    EXPECT_TRUE(attendre_image(serveur_x(), surface, [&](const Image565 &c) {
        for (int ox = PAS; ox <= COTE - L; ox += PAS)
            if (c.l == L && montre(c, ox, 0)) {
                origine = ox;
                return true;
            }
        return false;
    }, DELAI_IMAGE_MS)) << "no frame showing the picture at an origin to the right";
    EXPECT_GT(origine, 0);

    FinProgramme fin = terminer_par_echap();
    EXPECT_TRUE(fin.finie && !fin.par_signal && fin.code == 0) << decrire_fin(fin) << "; stdout: " << fin.sortie;
    EXPECT_LT(fin.pic_memoire_ko, PIC_MEMOIRE_MAX_KO);
}

class GrandeImagePourChaque : public ImageALaBorne, public ::testing::WithParamInterface<Programme> {};

TEST_P(GrandeImagePourChaque, RunsWithinTheMemoryLimitAndEndsWithEsc)
{
    const Programme &p = GetParam();
    dossier = dossier_images_sans(p.image);
    ASSERT_NE(dossier, "");
    ASSERT_TRUE(ecrire_octets(dossier + "/" + p.image, fichier_carre()));

    Surface surface = lancer(p.binaire, p.l, p.h, dossier);
    ASSERT_TRUE(surface.trouvee) << "no " << p.l << "x" << p.h << " surface";
    ASSERT_TRUE(attendre_image(serveur_x(), surface, image_dessinee, DELAI_CHARGEMENT_MS)) << "no first picture";
    long pic = pic_memoire_ko(programme.pid);
    EXPECT_GT(pic, 0) << "it ended";
    EXPECT_LT(pic, PIC_MEMOIRE_MAX_KO);

    FinProgramme fin = terminer_par_echap();
    EXPECT_TRUE(fin.finie && !fin.par_signal && fin.code == 0) << decrire_fin(fin) << "; stdout: " << fin.sortie;
    EXPECT_LT(fin.pic_memoire_ko, PIC_MEMOIRE_MAX_KO);
}

INSTANTIATE_TEST_SUITE_P(HuitProgrammes, GrandeImagePourChaque, ::testing::ValuesIn(PROGRAMMES),
                         [](const ::testing::TestParamInfo<Programme> &info) { return std::string(info.param.nom); });
