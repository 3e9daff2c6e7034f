// panorama end to end: the 640x480 window shows the picture at the view origin, which held arrows
// move by 8 per 20 ms pass up to the picture's edges, never faster; a 20000x1200 picture loads and
// scrolls too.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "essai_ecran.h"

static const int L = 640, H = 480;
static const int PAS = 8;
static const int PAUSE_MS = 20;
static const int LIMITE_X = 1600 - L, LIMITE_Y = 1200 - H;
static const int TENUE_MS = 1000;

class Panorama : public EssaiEcran {
protected:
    void SetUp() override
    {
        EssaiEcran::SetUp();
        if (HasFatalFailure())
            return;
        image = charger_image_565(dossier_images() + "/grand_ecran.bmp");
        ASSERT_EQ(image.l, 1600);
        ASSERT_EQ(image.h, 1200);
    }

    // The origin (x, y), within the given ranges, whose window of the picture the capture shows
    // exactly; false when there is none (a frame caught while being copied).
    bool origine(const Image565 &capture, int x_min, int x_max, int y_min, int y_max, int *ox, int *oy) const
    {
        for (int y = y_min; y <= y_max; y++)
            for (int x = x_min; x <= x_max; x++) {
                bool egale = true;
                for (int i = 0; i < 16 && egale; i++)
                    egale = capture(i * 37, i * 29) == image(x + i * 37, y + i * 29);
                if (!egale)
                    continue;
                for (int j = 0; j < H && egale; j++)
                    for (int i = 0; i < L && egale; i++)
                        egale = capture(i, j) == image(x + i, y + j);
                if (egale) {
                    *ox = x;
                    *oy = y;
                    return true;
                }
            }
        return false;
    }

    // Starts panorama and waits for its first frame, the picture from (0, 0).
    void lancer_jusqu_a_la_premiere_image(Surface *surface)
    {
        *surface = lancer(BINAIRE_PANORAMA, L, H);
        ASSERT_TRUE(surface->trouvee) << "no 640x480 window";
        Image565 capture;
        ASSERT_TRUE(attendre_image_egale(serveur_x(), *surface, sous_image(image, 0, 0, L, H), DELAI_IMAGE_MS, &capture))
            << "first frame: " << difference(capture, sous_image(image, 0, 0, L, H));
    }

    Image565 image;
};

TEST_F(Panorama, AHeldArrowMovesTheViewAtMostEightPixelsPer20Ms)
{
    Surface surface;
    ASSERT_NO_FATAL_FAILURE(lancer_jusqu_a_la_premiere_image(&surface));

    // A pass moves by one step and rests its pause: by any time, no more steps than pauses begun
    // since the key went down, and one more for the pass under way then.
    long debut = maintenant_ms();
    appuyer(serveur_x(), XK_Right);
    int x_vu = 0;
    while (maintenant_ms() - debut < TENUE_MS) {
        Image565 c = capturer(serveur_x(), surface);
        long ecoule = maintenant_ms() - debut;
        int ox, oy;
        if (!origine(c, 0, LIMITE_X, 0, 0, &ox, &oy))
            continue;  // caught while being copied
        ASSERT_LE(ox, PAS * (ecoule / PAUSE_MS + 2)) << "after " << ecoule << " ms";
        x_vu = ox;
    }
    relacher(serveur_x(), XK_Right);
    EXPECT_GT(x_vu, 0) << "held for " << TENUE_MS << " ms and the view did not move";

    FinProgramme fin = terminer_par_echap();
    EXPECT_TRUE(fin.finie && !fin.par_signal && fin.code == 0) << decrire_fin(fin) << "; stdout: " << fin.sortie;
}

// One held arrow: the origin runs along one axis from `depart` to `arrivee`.
struct Trajet {
    const char *nom;
    unsigned long touche;
    bool horizontal;
    int depart, arrivee;
    int autre;  // the other coordinate, which must not move
};

TEST_F(Panorama, HeldArrowsScrollByEightPerPassAndStopAtThePictureEdges)
{
    Surface surface;
    ASSERT_NO_FATAL_FAILURE(lancer_jusqu_a_la_premiere_image(&surface));
    EXPECT_TRUE(attendre_place(serveur_x(), &surface, 0, 0, DELAI_SURFACE_MS))
        << "a window at the root's top-left corner; at (" << surface.x << ", " << surface.y << ")";

    const Trajet trajets[] = {
        {"Right", XK_Right, true, 0, LIMITE_X, 0},
        {"Down", XK_Down, false, 0, LIMITE_Y, LIMITE_X},
        {"Left", XK_Left, true, LIMITE_X, 0, LIMITE_Y},
        {"Up", XK_Up, false, LIMITE_Y, 0, 0},
    };
    for (const Trajet &t : trajets) {
        SCOPED_TRACE(t.nom);
        int sens = t.arrivee > t.depart ? 1 : -1;
        int passes = (t.arrivee - t.depart) * sens / PAS;
        int x_min = t.horizontal ? 0 : t.autre, x_max = t.horizontal ? LIMITE_X : t.autre;
        int y_min = t.horizontal ? t.autre : 0, y_max = t.horizontal ? t.autre : LIMITE_Y;

        appuyer(serveur_x(), t.touche);
        std::vector<int> vues;  // the origins seen, in order
        long debut_mouvement = -1, arrivee = -1;
        long echeance = maintenant_ms() + passes * PAUSE_MS * 3 + DELAI_IMAGE_MS;
        while (arrivee < 0 && maintenant_ms() < echeance) {
            Image565 c = capturer(serveur_x(), surface);
            ASSERT_EQ(c.l, L) << "the window went away";
            int ox, oy;
            if (!origine(c, x_min, x_max, y_min, y_max, &ox, &oy))
                continue;
            int v = t.horizontal ? ox : oy;
            if (vues.empty() || vues.back() != v)
                vues.push_back(v);
            if (v != t.depart && debut_mouvement < 0)
                debut_mouvement = maintenant_ms();
            if (v == t.arrivee)
                arrivee = maintenant_ms();
        }
        ASSERT_GE(arrivee, 0) << "the origin never reached " << t.arrivee << "; last seen "
                              << (vues.empty() ? -1 : vues.back());

        // Every frame is the picture at an origin on the 8-pixel steps, moving one way only.
        for (size_t k = 0; k < vues.size(); k++) {
            EXPECT_EQ(vues[k] % PAS, 0) << "origin " << vues[k];
            if (k > 0) {
                EXPECT_GT((vues[k] - vues[k - 1]) * sens, 0) << vues[k - 1] << " then " << vues[k];
            }
        }
        EXPECT_GE(vues.size(), 5u) << "too few intermediate frames seen";
        // One step per pass, and a pass lasts at least its pause: the first step to the last.
        EXPECT_GE(arrivee - debut_mouvement, (passes - 1) * PAUSE_MS * 8 / 10);

        // Held further, the view stays at the edge.
        pause_ms(10 * PAUSE_MS);
        int ox = t.horizontal ? t.arrivee : t.autre, oy = t.horizontal ? t.autre : t.arrivee;
        Image565 bord = capturer(serveur_x(), surface);
        EXPECT_EQ(difference(bord, sous_image(image, ox, oy, L, H)), "");
        relacher(serveur_x(), t.touche);
        if (t.arrivee == LIMITE_X && t.horizontal) {
            for (int y = 0; y < H; y++)
                ASSERT_EQ(bord(L - 1, y), image(1599, oy + y)) << "the screen's last column at y " << y;
        }
        if (t.arrivee == LIMITE_Y && !t.horizontal) {
            for (int x = 0; x < L; x++)
                ASSERT_EQ(bord(x, H - 1), image(ox + x, 1199)) << "the screen's last row at x " << x;
        }
    }

    FinProgramme fin = terminer_par_echap();
    EXPECT_TRUE(fin.finie && !fin.par_signal && fin.code == 0) << decrire_fin(fin) << "; stdout: " << fin.sortie;
}

// A picture wider than any fixed cap on a side: 20000x1200 at 24 bits, written by the test. Every
// colour is exact in 5-6-5; a pixel of even x holds its x, one of odd x its y, so that the screen's
// first two pixels give the view's origin, which is on the 8-pixel steps, so even.
static const int LARGE_L = 20000, LARGE_H = 1200;

static uint16_t pixel_large(int x, int y)
{
    return x % 2 == 0 ? x : (x / 2 % 32) << 11 | y;
}

static Image565 fenetre_large(int ox, int oy)
{
    Image565 i = image_vide(L, H);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < L; x++)
            i(x, y) = pixel_large(ox + x, oy + y);
    return i;
}

class PanoramaLarge : public EssaiEcran {
protected:
    void TearDown() override
    {
        EssaiEcran::TearDown();
        supprimer_dossier(dossier);
    }

    // Holds `touche` until the view's origin on that axis reaches `arrivee` or more; the origins
    // seen on that axis, in order, from the frames that are wholly the picture at their origin (the
    // others were caught while being copied). The other coordinate must stay at `autre`.
    std::vector<int> suivre(const Surface &surface, unsigned long touche, bool horizontal, int arrivee, int autre)
    {
        std::vector<int> vues;
        appuyer(serveur_x(), touche);
        long echeance = maintenant_ms() + arrivee / PAS * PAUSE_MS * 3 + DELAI_IMAGE_MS;
        while ((vues.empty() || vues.back() < arrivee) && maintenant_ms() < echeance) {
            Image565 c = capturer(serveur_x(), surface);
            if (c.l != L) {
                ADD_FAILURE() << "the window went away";
                break;
            }
            int ox = c(0, 0), oy = c(1, 0) & 2047;
            if (ox % 2 != 0 || ox > LARGE_L - L || oy > LARGE_H - H || !images_egales(c, fenetre_large(ox, oy)))
                continue;
            EXPECT_EQ(horizontal ? oy : ox, autre);
            int v = horizontal ? ox : oy;
            if (vues.empty() || vues.back() != v)
                vues.push_back(v);
        }
        relacher(serveur_x(), touche);
        return vues;
    }

    std::string dossier;
};

TEST_F(PanoramaLarge, A20000x1200PictureLoadsAndScrolls)
{
    dossier = dossier_temporaire();
    Image565 large = image_vide(LARGE_L, LARGE_H);
    for (int y = 0; y < LARGE_H; y++)
        for (int x = 0; x < LARGE_L; x++)
            large(x, y) = pixel_large(x, y);
    ASSERT_TRUE(enregistrer_image(large, dossier + "/grand_ecran.bmp"));
    Surface surface = lancer(BINAIRE_PANORAMA, L, H, dossier);
    ASSERT_TRUE(surface.trouvee) << "no 640x480 window";
    Image565 capture;
    ASSERT_TRUE(attendre_image_egale(serveur_x(), surface, fenetre_large(0, 0), DELAI_IMAGE_MS, &capture))
        << "first frame: " << difference(capture, fenetre_large(0, 0));

    // Down to the bottom edge, then right some steps along it: one way, on the 8-pixel steps.
    const int BAS = LARGE_H - H;
    const std::vector<int> verticales = suivre(surface, XK_Down, false, BAS, 0);
    const std::vector<int> horizontales = suivre(surface, XK_Right, true, 20 * PAS, BAS);
    for (const std::vector<int> &vues : {verticales, horizontales}) {
        ASSERT_GE(vues.size(), 3u) << "too few frames seen";
        for (size_t k = 0; k < vues.size(); k++) {
            EXPECT_EQ(vues[k] % PAS, 0) << "origin " << vues[k];
            if (k > 0) {
                EXPECT_GT(vues[k], vues[k - 1]);
            }
        }
    }
    EXPECT_EQ(verticales.back(), BAS);
    EXPECT_GE(horizontales.back(), 20 * PAS);

    FinProgramme fin = terminer_par_echap();
    EXPECT_TRUE(fin.finie && !fin.par_signal && fin.code == 0) << decrire_fin(fin) << "; stdout: " << fin.sortie;
}
