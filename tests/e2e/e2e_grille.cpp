// grille end to end: full screen 1024x768, drawn once: the decor that MAP names from the 32x32
// sheet, grey on every pixel whose x or y is a multiple of 32; only Esc does anything.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "essai_ecran.h"

// Row-major, 24 rows of 32 cells, which at 32 pixels each fill 1024x768 exactly. A const at
// namespace scope is local to its file in C++, so extern is needed to reach the shared table.
extern const int16_t MAP[24 * 32];

static const int L = 1024, H = 768;
// PAR_LIGNE counts cells across the sheet and COLONNES cells across MAP; they are not
// interchangeable.
static const int TUILE = 32, PAR_LIGNE = 20, COLONNES = 32;
static const int DUREE_SANS_CHANGEMENT_MS = 300;

class Grille : public EssaiEcran {
protected:
    void SetUp() override
    {
        EssaiEcran::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // tested here.
        if (HasFatalFailure())
            return;
        Image565 feuille = charger_image_565(dossier_images() + "/decor_mappy/maptiles.BMP");
        ASSERT_GE(feuille.l, 576);
        ASSERT_GE(feuille.h, 224);
        const uint16_t gris = couleur_565(128, 128, 128);
        decor = image_vide(L, H);
        for (int y = 0; y < H; y++)
            for (int x = 0; x < L; x++) {
                // Pixel (70, 40) lies in MAP cell 1 * 32 + 2 = 34, at (6, 8) within its tile; if
                // that cell held 21, the sheet pixel would be (38, 40).
                int n = MAP[(y / TUILE) * COLONNES + x / TUILE];
                decor(x, y) = (x % TUILE == 0 || y % TUILE == 0)
                                  ? gris
                                  : feuille(TUILE * (n % PAR_LIGNE) + x % TUILE, TUILE * (n / PAR_LIGNE) + y % TUILE);
            }
    }

    Image565 decor;
};

TEST_F(Grille, ShowsTheGriddedDecorOnceAndOnlyEscEndsIt)
{
    Surface surface = lancer(BINAIRE_GRILLE, L, H);
    ASSERT_TRUE(surface.trouvee) << "no 1024x768 surface";
    Image565 capture;
    ASSERT_TRUE(attendre_image_egale(serveur_x(), surface, decor, DELAI_IMAGE_MS, &capture))
        << difference(capture, decor);
    EXPECT_TRUE(attendre_place(serveur_x(), &surface, 0, 0, DELAI_SURFACE_MS))
        << "the whole root; at (" << surface.x << ", " << surface.y << ")";

    for (unsigned long touche : {XK_Left, XK_Right, XK_Up, XK_Down, XK_space}) {
        appuyer(serveur_x(), touche);
        pause_ms(50);
        relacher(serveur_x(), touche);
        // The wait is for a picture that differs, so running out the 300 ms is the expected
        // result.
        bool changee = attendre_image(
            serveur_x(), surface, [&](const Image565 &e) { return !images_egales(e, decor); },
            DUREE_SANS_CHANGEMENT_MS, &capture);
        EXPECT_FALSE(changee) << "after key 0x" << std::hex << touche << ": " << difference(capture, decor);
        // An unchanged picture is not enough: the surface must still exist, which shows that the
        // key did not end the program.
        ASSERT_TRUE(actualiser_surface(serveur_x(), &surface)) << "the surface went away after key 0x" << std::hex
                                                               << touche;
    }

    FinProgramme fin = terminer_par_echap();
    EXPECT_TRUE(fin.finie && !fin.par_signal && fin.code == 0) << decrire_fin(fin) << "; stdout: " << fin.sortie;
}
