// carte end to end: full screen 640x480, the 800x800 decor that `map` names, scrolled by held
// arrows between (0, 0) and (160, 320), with "position : x = ..., y= ..." in white at (15, 15).
#include <allegro.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "essai_ecran.h"

extern int32_t map[25 * 25];

static const int L = 640, H = 480;
static const int DECOR = 800;
static const int TUILE = 32, CASE = 33, PAR_LIGNE = 10, COLONNES = 25;
static const int PAS = 8;
static const int LIMITE_X = DECOR - L, LIMITE_Y = DECOR - H;

class Carte : public EssaiEcran {
protected:
    void SetUp() override
    {
        EssaiEcran::SetUp();
        if (HasFatalFailure())
            return;
        Image565 feuille = charger_image_565(dossier_images() + "/kit_de_tiles.bmp");
        ASSERT_GE(feuille.l, CASE * PAR_LIGNE);
        ASSERT_GE(feuille.h, CASE);
        // Decor pixel (x, y) is pixel (x mod 32, y mod 32) of the sheet cell that map names.
        decor = image_vide(DECOR, DECOR);
        for (int y = 0; y < DECOR; y++)
            for (int x = 0; x < DECOR; x++) {
                int n = map[(y / TUILE) * COLONNES + x / TUILE];
                decor(x, y) = feuille(CASE * (n % PAR_LIGNE) + x % TUILE, CASE * (n / PAR_LIGNE) + y % TUILE);
            }
    }

    // The frame of a pass at origin (ox, oy): the decor's window, then the position text drawn
    // over it by the library's own font, as the program does.
    Image565 attendue(int ox, int oy) const
    {
        BITMAP *b = bitmap_de_image(sous_image(decor, ox, oy, L, H));
        textprintf_ex(b, font, 15, 15, makecol_depth(bitmap_color_depth(b), 255, 255, 255), -1,
                      "position : x = %3d, y= %3d", ox, oy);
        Image565 image = image_565(b);
        destroy_bitmap(b);
        return image;
    }

    Image565 decor;
};

TEST_F(Carte, ShowsTheMatrixDecorWithItsPositionAndScrollsToItsLimits)
{
    ASSERT_FALSE(images_egales(attendue(0, 0), sous_image(decor, 0, 0, L, H))) << "the expected text draws nothing";
    Surface surface = lancer(BINAIRE_CARTE, L, H);
    ASSERT_TRUE(surface.trouvee) << "no 640x480 surface";
    Image565 capture;
    ASSERT_TRUE(attendre_image_egale(serveur_x(), surface, attendue(0, 0), DELAI_IMAGE_MS, &capture))
        << "first frame: " << difference(capture, attendue(0, 0));
    EXPECT_TRUE(attendre_place(serveur_x(), &surface, (LARGEUR_RACINE - L) / 2, (HAUTEUR_RACINE - H) / 2,
                               DELAI_SURFACE_MS))
        << "full screen: centred on the root; at (" << surface.x << ", " << surface.y << ")";

    // Right alone: frames on the way show the decor and the text of the same origin.
    std::vector<Image565> en_route;
    for (int x = PAS; x < LIMITE_X; x += PAS)
        en_route.push_back(attendue(x, 0));
    appuyer(serveur_x(), XK_Right);
    bool vue_en_route = attendre_image(
        serveur_x(), surface,
        [&](const Image565 &e) {
            for (const Image565 &a : en_route)
                if (images_egales(e, a))
                    return true;
            return false;
        },
        DELAI_IMAGE_MS);
    EXPECT_TRUE(vue_en_route) << "no frame of an origin between 8 and 152 with its position text";
    EXPECT_TRUE(attendre_image_egale(serveur_x(), surface, attendue(LIMITE_X, 0), DELAI_IMAGE_MS, &capture))
        << "at (160, 0): " << difference(capture, attendue(LIMITE_X, 0));

    // Then Down as well, to the bottom-right limit, where further passes change nothing.
    appuyer(serveur_x(), XK_Down);
    Image565 coin = attendue(LIMITE_X, LIMITE_Y);
    EXPECT_TRUE(attendre_image_egale(serveur_x(), surface, coin, DELAI_IMAGE_MS, &capture))
        << "at (160, 320): " << difference(capture, coin);
    // A capture may fall between a pass's copy and its text: each pixel is then the decor's or the
    // text's, never another origin's.
    Image565 coin_sans_texte = sous_image(decor, LIMITE_X, LIMITE_Y, L, H);
    for (long fin = maintenant_ms() + 200; maintenant_ms() < fin;) {
        capture = capturer(serveur_x(), surface);
        ASSERT_EQ(capture.l, L) << "the surface went away";
        for (size_t k = 0; k < capture.px.size(); k++)
            ASSERT_TRUE(capture.px[k] == coin.px[k] || capture.px[k] == coin_sans_texte.px[k])
                << "held past the limits: " << difference(capture, coin);
    }
    EXPECT_TRUE(attendre_image_egale(serveur_x(), surface, coin, DELAI_IMAGE_MS, &capture))
        << "held past the limits: " << difference(capture, coin);
    relacher(serveur_x(), XK_Right);
    relacher(serveur_x(), XK_Down);

    // Left and Up bring it back to the first frame.
    appuyer(serveur_x(), XK_Left);
    appuyer(serveur_x(), XK_Up);
    EXPECT_TRUE(attendre_image_egale(serveur_x(), surface, attendue(0, 0), DELAI_IMAGE_MS, &capture))
        << "back at (0, 0): " << difference(capture, attendue(0, 0));
    relacher(serveur_x(), XK_Left);
    relacher(serveur_x(), XK_Up);

    FinProgramme fin = terminer_par_echap();
    EXPECT_TRUE(fin.finie && !fin.par_signal && fin.code == 0) << decrire_fin(fin) << "; stdout: " << fin.sortie;
}
