// mosaique end to end: full screen 640x480, a 2000x2000 decor of random tiles, each the top-left
// 32x32 of one of the sheet's cells 0 to 38, drawn with rand() % 39 cell by cell in row order from
// the seed time(NULL); held Right and Down scroll it to its bottom-right corner, where the last
// column and row of cells show only their left and top halves.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "essai_ecran.h"

static const int L = 640, H = 480;
static const int DECOR = 2000;
static const int TUILE = 32, CASE = 33, PAR_LIGNE = 10;
static const int NB_TUILES = 39;                          // cells 0 to 38 are drawn; cell 39 never
static const int CELLULES = (DECOR + TUILE - 1) / TUILE;  // 63 across and down, the last ones cut
static const int PAS = 8;
static const int PAUSE_MS = 20;
static const int DECALAGE_MAX = 160;  // the most the view may move between two captures
static const int DUREE_STABLE_MS = 400;

class Mosaique : public EssaiEcran {
protected:
    void SetUp() override
    {
        EssaiEcran::SetUp();
        if (HasFatalFailure())
            return;
        feuille = charger_image_565(dossier_images() + "/kit_de_tiles.bmp");
        ASSERT_GE(feuille.l, CASE * PAR_LIGNE);
        ASSERT_GE(feuille.h, CASE * 4);
    }

    // The sheet cell of every decor cell for one seed: one draw per cell, row by row.
    static std::vector<int> tirages(unsigned graine)
    {
        srand(graine);
        std::vector<int> tuiles(CELLULES * CELLULES);
        for (int &n : tuiles)
            n = rand() % NB_TUILES;
        return tuiles;
    }

    // The decor's l x h window at (ox, oy): decor pixel (x, y) is pixel (x mod 32, y mod 32) of
    // the sheet cell drawn for its cell; the window must lie inside the decor.
    Image565 fenetre(const std::vector<int> &tuiles, int ox, int oy, int l, int h) const
    {
        Image565 image = image_vide(l, h);
        for (int j = 0; j < h; j++)
            for (int i = 0; i < l; i++) {
                int x = ox + i, y = oy + j;
                int n = tuiles[(y / TUILE) * CELLULES + x / TUILE];
                image(i, j) = feuille(CASE * (n % PAR_LIGNE) + x % TUILE, CASE * (n / PAR_LIGNE) + y % TUILE);
            }
        return image;
    }

    Image565 feuille;
};

// The move (dx, dy), each from 0 to DECALAGE_MAX, that takes `avant` to `apres`: apres(x, y) =
// avant(x + dx, y + dy) wherever both lie on screen. False for a frame caught while being copied.
static bool decalage(const Image565 &avant, const Image565 &apres, int *dx, int *dy)
{
    for (int y = 0; y <= DECALAGE_MAX; y++)
        for (int x = 0; x <= DECALAGE_MAX; x++) {
            bool egale = true;
            for (int i = 0; i < 15 && egale; i++)
                egale = apres(i * 31, i * 21) == avant(x + i * 31, y + i * 21);
            for (int j = 0; j < H - y && egale; j++)
                for (int i = 0; i < L - x && egale; i++)
                    egale = apres(i, j) == avant(x + i, y + j);
            if (egale) {
                *dx = x;
                *dy = y;
                return true;
            }
        }
    return false;
}

TEST_F(Mosaique, ShowsTheDecorOfItsStartSecondAndScrollsToTheHalfTilesOfItsCorner)
{
    time_t debut = time(NULL);
    Surface surface = lancer(BINAIRE_MOSAIQUE, L, H);
    ASSERT_TRUE(surface.trouvee) << "no 640x480 surface";
    time_t fin_lancement = time(NULL);

    // The seed is one of the seconds the start-up spanned: the first frame, at origin (0, 0), is
    // exactly that second's decor window.
    std::vector<std::vector<int>> candidats;
    std::vector<Image565> premieres;
    for (time_t t = debut; t <= fin_lancement; t++) {
        candidats.push_back(tirages((unsigned)t));
        premieres.push_back(fenetre(candidats.back(), 0, 0, L, H));
    }
    const std::vector<int> *tuiles = nullptr;
    Image565 avant;
    bool dessinee = attendre_image(serveur_x(), surface, [&](const Image565 &e) {
        for (size_t k = 0; k < candidats.size(); k++)
            if (images_egales(e, premieres[k])) {
                tuiles = &candidats[k];
                return true;
            }
        return false;
    }, DELAI_IMAGE_MS, &avant);
    ASSERT_TRUE(dessinee) << "no seed from " << debut << " to " << fin_lancement
                          << " gives the first frame: " << difference(avant, premieres[0]);
    EXPECT_TRUE(attendre_place(serveur_x(), &surface, (LARGEUR_RACINE - L) / 2, (HAUTEUR_RACINE - H) / 2,
                               DELAI_SURFACE_MS))
        << "full screen: centred on the root; at (" << surface.x << ", " << surface.y << ")";

    // Held Right and Down: follow the view from frame to frame until it has stayed at the decor's
    // corner for a while (or gone past it); each frame on the way is that origin's decor window.
    appuyer(serveur_x(), XK_Right);
    appuyer(serveur_x(), XK_Down);
    int ox = 0, oy = 0;
    std::string faute;
    long derniere_image = maintenant_ms(), dernier_mouvement = maintenant_ms();
    long echeance = maintenant_ms() + (DECOR - H) / PAS * PAUSE_MS * 3 + DELAI_IMAGE_MS;
    auto au_coin = [&] { return ox == DECOR - L && oy == DECOR - H; };
    auto au_dela = [&] { return ox > DECOR - L || oy > DECOR - H; };
    while (!(au_coin() && maintenant_ms() - dernier_mouvement >= DUREE_STABLE_MS) && !au_dela() &&
           maintenant_ms() < echeance) {
        Image565 apres = capturer(serveur_x(), surface);
        ASSERT_EQ(apres.l, L) << "the surface went away";
        int dx, dy;
        if (!decalage(avant, apres, &dx, &dy)) {
            ASSERT_LT(maintenant_ms() - derniere_image, 1000) << "lost the view near origin (" << ox << "," << oy << ")";
            continue;
        }
        derniere_image = maintenant_ms();
        if (dx == 0 && dy == 0)
            continue;
        ASSERT_EQ(dx % PAS, 0) << "moved by " << dx << " across from " << ox;
        ASSERT_EQ(dy % PAS, 0) << "moved by " << dy << " down from " << oy;
        ox += dx;
        oy += dy;
        dernier_mouvement = maintenant_ms();
        if (faute.empty() && !au_dela()) {
            std::string d = difference(apres, fenetre(*tuiles, ox, oy, L, H));
            if (!d.empty())
                faute = "at origin (" + std::to_string(ox) + "," + std::to_string(oy) + "): " + d;
        }
        avant = std::move(apres);
    }
    relacher(serveur_x(), XK_Right);
    relacher(serveur_x(), XK_Down);
    EXPECT_EQ(faute, "");
    ASSERT_EQ(ox, DECOR - L);
    ASSERT_EQ(oy, DECOR - H);

    // At (1360, 1520) the screen is the decor's last window: its right-most 16 columns the left
    // halves of the last column's tiles, its bottom 16 rows the top halves of the last row's, and
    // in the corner the top-left quarter of the 3969th draw's tile.
    Image565 coin = capturer(serveur_x(), surface);
    EXPECT_EQ(difference(coin, fenetre(*tuiles, DECOR - L, DECOR - H, L, H)), "");

    FinProgramme fin = terminer_par_echap();
    EXPECT_TRUE(fin.finie && !fin.par_signal && fin.code == 0) << decrire_fin(fin) << "; stdout: " << fin.sortie;
}
