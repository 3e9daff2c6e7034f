// patrouille and patrouille_mono end to end, the same checks on both: full screen 640x480, the
// first frame (framed view of the decor from (100, 100), radar, box, marker and tank of heading
// 3, black elsewhere), at most 25 passes a second, driving with held arrows until the view stops
// at the decor's edges with the radar box following, Esc, and the start-up failures with their
// text alone and exit code 1.
#include <X11/keysym.h>
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

#include "essai_ecran.h"

static const int L = 640, H = 480;
static const int VUE_X = 165, VUE_Y = 93, VUE_L = 310, VUE_H = 375;
static const int CHAR_X = 305, CHAR_Y = 265, CHAR = 32;
static const int DECOR_L = 992, DECOR_H = 1056;
static const int XMAX = DECOR_L - VUE_L, YMAX = DECOR_H - VUE_H;  // 682, 681
static const int VITESSE_MAX = 5;
static const int DUREE_PASSE_MS = 40;  // its two pauses
static const int TENUE_MS = 1000;
static const uint16_t MAGENTA = 0xf81f;
static const int PAS_X[8] = {0, 1, 1, 1, 0, -1, -1, -1};
static const int PAS_Y[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

static uint16_t rouge() { return couleur_565(255, 0, 0); }
static uint16_t vert() { return couleur_565(0, 255, 0); }
static uint16_t bleu() { return couleur_565(0, 0, 255); }
static uint16_t champ() { return couleur_565(0, 0, 32); }

// The sheet cell of decor cell (colonne, ligne): a band of 39, a ring of 0, and 2 inside.
static int tuile(int colonne, int ligne)
{
    if (ligne < 4 || ligne > 28 || colonne < 3 || colonne > 27)
        return 39;
    if (ligne == 4 || ligne == 28 || colonne == 3 || colonne == 27)
        return 0;
    return 2;
}

struct Programme {
    const char *nom;
    const char *binaire;
};

class Patrouille : public EssaiEcran, public ::testing::WithParamInterface<Programme> {
protected:
    void SetUp() override
    {
        EssaiEcran::SetUp();
        if (HasFatalFailure())
            return;
        Image565 feuille = charger_image_565(dossier_images() + "/images/tiles.bmp");
        ASSERT_GE(feuille.l, 330);
        ASSERT_GE(feuille.h, 132);
        decor = image_vide(DECOR_L, DECOR_H);
        for (int y = 0; y < DECOR_H; y++)
            for (int x = 0; x < DECOR_L; x++) {
                int n = tuile(x / 32, y / 32);
                decor(x, y) = feuille(33 * (n % 10) + x % 32, 33 * (n / 10) + y % 32);
            }
        // The tank of each heading and its radar marker, turned and shrunk by the library.
        BITMAP *tank = load_bitmap((dossier_images() + "/images/tank.bmp").c_str(), NULL);
        ASSERT_NE(tank, nullptr);
        for (int d = 0; d < 8; d++) {
            BITMAP *tourne = create_bitmap_ex(24, CHAR, CHAR);
            clear_to_color(tourne, makecol24(255, 0, 255));
            rotate_sprite(tourne, tank, 0, 0, itofix(d * 32));
            chars[d] = image_565(d == 0 ? tank : tourne);
            BITMAP *marque = create_bitmap_ex(24, 8, 8);
            clear_to_color(marque, makecol24(0, 0, 32));
            stretch_sprite(marque, d == 0 ? tank : tourne, 0, 0, 8, 8);
            marques[d] = image_565(marque);
            destroy_bitmap(tourne);
            destroy_bitmap(marque);
        }
        destroy_bitmap(tank);
    }

    // "" when the view shows the decor from (ox, oy), the tank's square left out.
    std::string vue_depuis(const Image565 &e, int ox, int oy) const
    {
        for (int j = 0; j < VUE_H; j++)
            for (int i = 0; i < VUE_L; i++) {
                int x = VUE_X + i, y = VUE_Y + j;
                if (x >= CHAR_X && x < CHAR_X + CHAR && y >= CHAR_Y && y < CHAR_Y + CHAR)
                    continue;
                if (e(x, y) != decor(ox + i, oy + j))
                    return "view pixel (" + std::to_string(x) + "," + std::to_string(y) + ") is not decor (" +
                           std::to_string(ox + i) + "," + std::to_string(oy + j) + ")";
            }
        return "";
    }

    // "" when the tank of heading d stands over the view from (ox, oy).
    std::string char_dessine(const Image565 &e, int d, int ox, int oy) const
    {
        for (int j = 0; j < CHAR; j++)
            for (int i = 0; i < CHAR; i++) {
                uint16_t c = chars[d](i, j);
                if (c == MAGENTA)
                    c = decor(ox + CHAR_X - VUE_X + i, oy + CHAR_Y - VUE_Y + j);
                if (e(CHAR_X + i, CHAR_Y + j) != c)
                    return "tank pixel (" + std::to_string(i) + "," + std::to_string(j) + ") of heading " +
                           std::to_string(d);
            }
        return "";
    }

    // "" when the radar shows the field, its border, the view box of origin (ox, oy) and the
    // marker of heading d.
    std::string radar(const Image565 &e, int d, int ox, int oy) const
    {
        int bx = 270 + ox / 10, by = 1 + oy / 12;
        int mx = bx + 11, my = by + 11;
        for (int y = 1; y <= 90; y++)
            for (int x = 270; x <= 370; x++) {
                bool boite = (x == bx || x == bx + 31) && y >= by && y <= by + 31;
                boite = boite || ((y == by || y == by + 31) && x >= bx && x <= bx + 31);
                bool bord = x == 270 || x == 370 || y == 1 || y == 90;
                bool marque = x >= mx && x < mx + 8 && y >= my && y < my + 8;
                uint16_t attendu = boite ? vert() : bord ? bleu() : marque ? marques[d](x - mx, y - my) : champ();
                if (e(x, y) != attendu)
                    return "radar pixel (" + std::to_string(x) + "," + std::to_string(y) + ") for origin (" +
                           std::to_string(ox) + "," + std::to_string(oy) + "), heading " + std::to_string(d);
            }
        return "";
    }

    // "" when the red frame lies just outside the view.
    std::string cadre(const Image565 &e) const
    {
        for (int x = 164; x <= 475; x++)
            if (e(x, 92) != rouge() || e(x, 468) != rouge())
                return "frame at column " + std::to_string(x);
        for (int y = 92; y <= 468; y++)
            if (e(164, y) != rouge() || e(475, y) != rouge())
                return "frame at row " + std::to_string(y);
        return "";
    }

    // "" when every pixel outside the radar, the red frame and the view is black: no pass draws
    // there, so the buffer's first content shows.
    std::string hors_dessin(const Image565 &e) const
    {
        for (int y = 0; y < H; y++)
            for (int x = 0; x < L; x++) {
                bool dans_radar = x >= 270 && x <= 370 && y >= 1 && y <= 90;
                bool dans_cadre = x >= 164 && x <= 475 && y >= 92 && y <= 468;
                if (!dans_radar && !dans_cadre && e(x, y) != 0)
                    return "pixel (" + std::to_string(x) + "," + std::to_string(y) + ") is not black";
            }
        return "";
    }

    // The view origin and heading a frame shows: the radar box gives the origin to within 10 x 12
    // pixels, the view gives it exactly, the tank gives the heading. False for no whole frame.
    bool lire_etat(const Image565 &e, int *ox, int *oy, int *d) const
    {
        for (int by = 1; by <= 1 + YMAX / 12; by++)
            for (int bx = 270; bx <= 270 + XMAX / 10; bx++) {
                bool ligne = true;
                for (int i = 0; i < 32 && ligne; i++)
                    ligne = e(bx + i, by) == vert() && e(bx, by + i) == vert();
                if (!ligne)
                    continue;
                for (int y = 12 * (by - 1); y < 12 * by && y <= YMAX; y++)
                    for (int x = 10 * (bx - 270); x < 10 * (bx - 269) && x <= XMAX; x++)
                        if (vue_depuis(e, x, y).empty())
                            for (int h = 0; h < 8; h++)
                                if (char_dessine(e, h, x, y).empty() && radar(e, h, x, y).empty()) {
                                    *ox = x;
                                    *oy = y;
                                    *d = h;
                                    return true;
                                }
                return false;
            }
        return false;
    }

    // Starts the program and waits for its first frame, the view from (100, 100), left in *e.
    void lancer_jusqu_a_la_premiere_image(Surface *surface, Image565 *e)
    {
        *surface = lancer(GetParam().binaire, L, H);
        ASSERT_TRUE(surface->trouvee) << "no 640x480 surface";
        bool vue = attendre_image(
            serveur_x(), *surface, [&](const Image565 &i) { return vue_depuis(i, 100, 100).empty(); }, DELAI_IMAGE_MS,
            e);
        ASSERT_TRUE(vue) << vue_depuis(*e, 100, 100);
    }

    Image565 decor;
    Image565 chars[8], marques[8];
};

TEST_P(Patrouille, FirstFrameShowsTheViewFrom100x100TheRadarAndTheTank)
{
    Surface surface;
    Image565 e;
    ASSERT_NO_FATAL_FAILURE(lancer_jusqu_a_la_premiere_image(&surface, &e));
    ASSERT_TRUE(actualiser_surface(serveur_x(), &surface));
    EXPECT_EQ(surface.x, (LARGEUR_RACINE - L) / 2) << "full screen: centred on the root";
    EXPECT_EQ(surface.y, (HAUTEUR_RACINE - H) / 2);
    EXPECT_EQ(cadre(e), "");
    EXPECT_EQ(hors_dessin(e), "");
    EXPECT_EQ(char_dessine(e, 3, 100, 100), "");
    EXPECT_EQ(radar(e, 3, 100, 100), "");
    // The box and the marker where the radar's scale puts them.
    EXPECT_EQ(e(280, 9), vert());
    EXPECT_EQ(e(311, 40), vert());
    EXPECT_EQ(e(279, 9), champ());
    EXPECT_EQ(sous_image(e, 291, 20, 8, 8).px, marques[3].px);

    // Speed 0: the same frame, pass after pass.
    pause_ms(300);
    EXPECT_EQ(difference(capturer(serveur_x(), surface), e), "");

    FinProgramme fin = terminer_par_echap();
    EXPECT_TRUE(fin.finie && !fin.par_signal && fin.code == 0) << decrire_fin(fin) << "; stdout: " << fin.sortie;
}

TEST_P(Patrouille, HeldArrowsDriveTheViewAlongTheHeadingToTheDecorsEdges)
{
    Surface surface;
    Image565 e;
    ASSERT_NO_FATAL_FAILURE(lancer_jusqu_a_la_premiere_image(&surface, &e));

    int ox = 100, oy = 100, d = 3;
    // Follows the frames until the view has stood still for 500 ms (at most `delai_ms`), checking
    // that every move goes along heading `cap` in steps of the top speed, unless an edge holds an
    // axis. The end origin is left in ox, oy.
    auto suivre = [&](int cap, int delai_ms) {
        long echeance = maintenant_ms() + delai_ms, immobile = maintenant_ms();
        while (maintenant_ms() - immobile < 500) {
            ASSERT_LT(maintenant_ms(), echeance) << "still moving at (" << ox << "," << oy << ")";
            int x, y, h;
            if (!lire_etat(capturer(serveur_x(), surface), &x, &y, &h))
                continue;  // caught while being copied
            ASSERT_EQ(h, cap) << "heading changed with no key held";
            if (x == ox && y == oy)
                continue;
            int dx = x - ox, dy = y - oy;
            EXPECT_TRUE(dx == 0 || (dx > 0) == (PAS_X[cap] > 0)) << "moved " << dx << " across on heading " << cap;
            EXPECT_TRUE(dy == 0 || (dy > 0) == (PAS_Y[cap] > 0)) << "moved " << dy << " down on heading " << cap;
            EXPECT_TRUE(dx % VITESSE_MAX == 0 || x == 0 || x == XMAX) << "step " << dx << " at x " << x;
            EXPECT_TRUE(dy % VITESSE_MAX == 0 || y == 0 || y == YMAX) << "step " << dy << " at y " << y;
            if (PAS_X[cap] != 0 && PAS_Y[cap] != 0 && x != 0 && x != XMAX && y != 0 && y != YMAX) {
                EXPECT_EQ(dx * PAS_X[cap], dy * PAS_Y[cap]) << "a diagonal moves both axes alike";
            }
            ox = x;
            oy = y;
            immobile = maintenant_ms();
        }
    };

    // Up held: the speed climbs from 0, and the view goes down-right (heading 3) from (100, 100).
    appuyer(serveur_x(), XK_Up);
    long echeance = maintenant_ms() + DELAI_IMAGE_MS;
    while (ox < 130 && maintenant_ms() < echeance) {
        int x, y, h;
        if (lire_etat(capturer(serveur_x(), surface), &x, &y, &h)) {
            EXPECT_EQ(x - 100, y - 100) << "heading 3 moves both axes alike";
            EXPECT_EQ(h, 3);
            ox = x;
            oy = y;
        }
    }
    pause_ms(300);  // a few more passes: the speed saturates at 5
    relacher(serveur_x(), XK_Up);
    ASSERT_GE(ox, 130) << "Up held and the view did not move";

    // The tank keeps its speed with no key held: the view drives on to the bottom-right corner,
    // held at (682, 681), where the box lies at (338, 57).
    suivre(3, 15000);
    EXPECT_EQ(ox, XMAX);
    EXPECT_EQ(oy, YMAX);
    Image565 coin = capturer(serveur_x(), surface);
    EXPECT_EQ(coin(338, 57), vert());
    EXPECT_EQ(coin(369, 88), vert());

    // Left held: the heading turns anticlockwise one step per pass; released once the tank shows
    // up-left, the view then drives along the heading reached until an edge stops it.
    appuyer(serveur_x(), XK_Left);
    echeance = maintenant_ms() + DELAI_IMAGE_MS;
    int x, y;
    while (maintenant_ms() < echeance)
        if (lire_etat(capturer(serveur_x(), surface), &x, &y, &d) && d == 7)
            break;
    relacher(serveur_x(), XK_Left);
    ASSERT_EQ(d, 7) << "the tank never showed heading 7";
    pause_ms(100);
    // Read the heading the last passes left, then follow it.
    echeance = maintenant_ms() + DELAI_IMAGE_MS;
    while (!lire_etat(capturer(serveur_x(), surface), &ox, &oy, &d))
        ASSERT_LT(maintenant_ms(), echeance);
    ASSERT_TRUE(d == 7 || d == 6 || d == 5) << "overturned to " << d;
    suivre(d, 20000);
    EXPECT_EQ(ox, 0);
    EXPECT_EQ(oy, d == 7 ? 0 : d == 5 ? YMAX : oy);

    FinProgramme fin = terminer_par_echap();
    EXPECT_TRUE(fin.finie && !fin.par_signal && fin.code == 0) << decrire_fin(fin) << "; stdout: " << fin.sortie;
}

TEST_P(Patrouille, PassesComeAtMost25ASecond)
{
    Surface surface;
    Image565 e;
    ASSERT_NO_FATAL_FAILURE(lancer_jusqu_a_la_premiere_image(&surface, &e));

    // Up held: each pass moves the view along heading 3 by the speed, at most the top speed, and
    // rests twice. By any time, no more passes than their length fits in the time since the key
    // went down, and one more for the pass under way then.
    long debut = maintenant_ms();
    appuyer(serveur_x(), XK_Up);
    int x_vu = 100;
    while (maintenant_ms() - debut < TENUE_MS) {
        Image565 c = capturer(serveur_x(), surface);
        long ecoule = maintenant_ms() - debut;
        int x, y, d;
        if (!lire_etat(c, &x, &y, &d))
            continue;  // caught while being copied
        ASSERT_LE(x - 100, VITESSE_MAX * (ecoule / DUREE_PASSE_MS + 2)) << "after " << ecoule << " ms";
        x_vu = x;
    }
    relacher(serveur_x(), XK_Up);
    EXPECT_GT(x_vu, 100) << "Up held for " << TENUE_MS << " ms and the view did not move";

    FinProgramme fin = terminer_par_echap();
    EXPECT_TRUE(fin.finie && !fin.par_signal && fin.code == 0) << decrire_fin(fin) << "; stdout: " << fin.sortie;
}

TEST_P(Patrouille, EachStartUpFailureShowsItsTextAloneAndExitsWithOne)
{
    struct Cas {
        const char *absent;  // "" for none
        bool affichage;
        const char *texte;
    };
    for (Cas c : {Cas{"images/tiles.bmp", true, "decor ou tile.bmp"}, Cas{"images/tank.bmp", true, "load ANIM"},
                  Cas{"", false, "allegro_init: no graphics display (is DISPLAY set?)"}}) {
        std::string dossier = *c.absent ? dossier_images_sans(c.absent) : dossier_images();
        ASSERT_NE(dossier, "");
        ProgrammeLance lance = lancer_programme(GetParam().binaire, dossier, c.affichage ? &serveur_x() : nullptr);
        ASSERT_GT(lance.pid, 0);
        FinProgramme fin = attendre_fin(&lance, DELAI_FIN_MS);
        EXPECT_TRUE(fin.finie && !fin.par_signal && fin.code == 1) << c.texte << ": " << decrire_fin(fin);
        // One line, through the message box's stand-in and straight to the terminal alike.
        EXPECT_EQ(fin.sortie, std::string(c.texte) + "\n") << "stderr: " << fin.erreurs;
        if (*c.absent)
            supprimer_dossier(dossier);
    }
}

INSTANTIATE_TEST_SUITE_P(DeuxBuilds, Patrouille,
                         ::testing::Values(Programme{"patrouille", BINAIRE_PATROUILLE},
                                           Programme{"patrouille_mono", BINAIRE_PATROUILLE_MONO}),
                         [](const ::testing::TestParamInfo<Programme> &info) { return std::string(info.param.nom); });
