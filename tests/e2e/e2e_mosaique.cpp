// mosaique end to end: full screen 640x480, a 2000x2000 decor of random tiles, each the top-left
// 32x32 of one of the sheet's cells 0 to 38; held Right and Down scroll it to its bottom-right
// corner, where the last column and row of cells show only their left and top halves.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "essai_ecran.h"

static const int L = 640, H = 480;
static const int DECOR = 2000;
static const int TUILE = 32, CASE = 33, PAR_LIGNE = 10;
static const int NB_TUILES = 39;  // cells 0 to 38 are drawn; cell 39 never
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

    // The sheet cell (0 to 39) whose tile part (tx, ty, l, h) the screen shows at (sx, sy); -1 if none.
    int cellule(const Image565 &ecran, int sx, int sy, int l, int h, int tx, int ty) const
    {
        for (int c = 0; c < 40; c++) {
            int fx = CASE * (c % PAR_LIGNE) + tx, fy = CASE * (c / PAR_LIGNE) + ty;
            bool egale = true;
            for (int j = 0; j < h && egale; j++)
                for (int i = 0; i < l && egale; i++)
                    egale = ecran(sx + i, sy + j) == feuille(fx + i, fy + j);
            if (egale)
                return c;
        }
        return -1;
    }

    // Checks that the screen, showing the decor from origin (ox, oy), shows in every decor cell's
    // visible part that same part of one tile of cells 0 to 38. "" when it does, else the first fault.
    std::string decor_visible(const Image565 &ecran, int ox, int oy, std::set<int> *tuiles = nullptr) const
    {
        for (int cy = oy / TUILE; cy * TUILE < oy + H && cy * TUILE < DECOR; cy++)
            for (int cx = ox / TUILE; cx * TUILE < ox + L && cx * TUILE < DECOR; cx++) {
                int x0 = std::max(cx * TUILE, ox), x1 = std::min({cx * TUILE + TUILE, ox + L, DECOR});
                int y0 = std::max(cy * TUILE, oy), y1 = std::min({cy * TUILE + TUILE, oy + H, DECOR});
                int c = cellule(ecran, x0 - ox, y0 - oy, x1 - x0, y1 - y0, x0 - cx * TUILE, y0 - cy * TUILE);
                if (c < 0 || c >= NB_TUILES)
                    return "decor cell (" + std::to_string(cx) + "," + std::to_string(cy) + ") at origin (" +
                           std::to_string(ox) + "," + std::to_string(oy) + ") shows " +
                           (c < 0 ? std::string("no sheet cell") : "sheet cell " + std::to_string(c));
                if (tuiles)
                    tuiles->insert(c);
            }
        return "";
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

TEST_F(Mosaique, ShowsOnlyTilesZeroTo38AndScrollsToTheHalfTilesOfTheDecorCorner)
{
    Surface surface = lancer(BINAIRE_MOSAIQUE, L, H);
    ASSERT_TRUE(surface.trouvee) << "no 640x480 surface";

    // First frame: origin (0, 0), 20 x 15 whole tiles, of many kinds.
    Image565 avant;
    std::set<int> tuiles;
    bool dessinee = attendre_image(
        serveur_x(), surface, [&](const Image565 &e) { return decor_visible(e, 0, 0).empty(); }, DELAI_IMAGE_MS, &avant);
    ASSERT_TRUE(dessinee) << decor_visible(avant, 0, 0);
    EXPECT_TRUE(attendre_place(serveur_x(), &surface, (LARGEUR_RACINE - L) / 2, (HAUTEUR_RACINE - H) / 2,
                               DELAI_SURFACE_MS))
        << "full screen: centred on the root; at (" << surface.x << ", " << surface.y << ")";
    decor_visible(avant, 0, 0, &tuiles);
    EXPECT_GE(tuiles.size(), 20u) << "300 random tiles of 39 kinds";

    // Held Right and Down: follow the view from frame to frame until it has stayed at the decor's
    // corner for a while (or gone past it).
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
        if (faute.empty())
            faute = decor_visible(apres, ox, oy);
        avant = std::move(apres);
    }
    relacher(serveur_x(), XK_Right);
    relacher(serveur_x(), XK_Down);
    EXPECT_EQ(faute, "");
    ASSERT_EQ(ox, DECOR - L);
    ASSERT_EQ(oy, DECOR - H);

    // At (1360, 1520) the screen's right-most 16 columns are the left halves of the last column's
    // tiles and its bottom 16 rows the top halves of the last row's: decor_visible checks the part
    // of each cell that shows.
    Image565 coin = capturer(serveur_x(), surface);
    EXPECT_EQ(difference(coin, avant), "");
    EXPECT_EQ(decor_visible(coin, ox, oy), "");
    for (int y = TUILE / 2; y + TUILE <= H - TUILE / 2; y += TUILE) {
        int c = cellule(coin, L - 16, y, 16, TUILE, 0, 0);
        EXPECT_TRUE(c >= 0 && c < NB_TUILES) << "screen (624, " << y << ") shows no left half of a tile 0 to 38";
    }
    for (int x = TUILE / 2; x + TUILE <= L - TUILE / 2; x += TUILE) {
        int c = cellule(coin, x, H - 16, TUILE, 16, 0, 0);
        EXPECT_TRUE(c >= 0 && c < NB_TUILES) << "screen (" << x << ", 464) shows no top half of a tile 0 to 38";
    }

    FinProgramme fin = terminer_par_echap();
    EXPECT_TRUE(fin.finie && !fin.par_signal && fin.code == 0) << decrire_fin(fin) << "; stdout: " << fin.sortie;
}
