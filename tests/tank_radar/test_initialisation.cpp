// The set-up: the matrix, the decor built from it, the tank's first values and its eight turned
// images, and each failure's text alone with exit code 1. The mode switch goes to a memory
// graphics driver; create_bitmap and load_bitmap are wrapped at link time so that a chosen
// creation can fail and every load is seen.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "allegro_memoire.h"
#include "globales.h"
#include "initialisation.h"
#include "scene_test.h"
#include "tools.h"

extern "C" BITMAP *__real_create_bitmap(int w, int h);
extern "C" BITMAP *__real_load_bitmap(const char *fichier, RGB *palette);

// The size of the creation to refuse (0 x 0: none), and whether loads and mode exits are reported
// on stdout.
static int refus_l = 0, refus_h = 0;
static bool noter = false;
// What a new bitmap holds here, where the library would leave whatever its memory held.
static const int COULEUR_NON_ECRITE = 0x5a5a;

extern "C" BITMAP *__wrap_create_bitmap(int w, int h)
{
    if (w == refus_l && h == refus_h)
        return NULL;
    BITMAP *b = __real_create_bitmap(w, h);
    if (b)
        clear_to_color(b, COULEUR_NON_ECRITE);
    return b;
}

extern "C" BITMAP *__wrap_load_bitmap(const char *fichier, RGB *palette)
{
    if (noter)
        printf("load_bitmap %s\n", fichier);
    return __real_load_bitmap(fichier, palette);
}

// A graphics driver whose screen is a memory bitmap; it says when the mode is left.
static GFX_DRIVER pilote_memoire;

static BITMAP *ouvrir_ecran(int w, int h, int, int, int profondeur)
{
    pilote_memoire.w = w;
    pilote_memoire.h = h;
    return create_bitmap_ex(profondeur, w, h);
}
static void fermer_ecran(BITMAP *)
{
    if (noter)
        printf("mode left\n");
}
static _DRIVER_INFO liste_pilotes[] = {{AL_ID('M', 'E', 'M', 'O'), &pilote_memoire, TRUE}, {0, NULL, 0}};
static _DRIVER_INFO *pilotes_memoire() { return liste_pilotes; }
static _DRIVER_INFO *aucun_pilote() { return liste_pilotes + 1; }

static std::string dossier;  // the working directory, with images/tiles.bmp and images/tank.bmp
static BITMAP *feuille;      // the sheet written there: 330x132, no two pixels alike
static BITMAP *tank;         // the tank written there

static BITMAP *feuille_unique()
{
    BITMAP *b = create_bitmap(330, 132);
    for (int y = 0; y < 132; y++)
        for (int x = 0; x < 330; x++)
            putpixel(b, x, y, y * 330 + x);  // below 43560, so never the mask colour either
    return b;
}
static void ecrire(const std::string &fichier, BITMAP *image)
{
    ASSERT_EQ(save_bitmap(fichier.c_str(), image, NULL), 0) << fichier;
}

class Initialisation : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        installer_allegro_memoire();
        pilote_memoire.id = AL_ID('M', 'E', 'M', 'O');
        pilote_memoire.name = pilote_memoire.desc = pilote_memoire.ascii_name = "memoire";
        pilote_memoire.init = ouvrir_ecran;
        pilote_memoire.exit = fermer_ecran;
        system_driver->gfx_drivers = pilotes_memoire;
        dossier = dossier_temporaire();
        mkdir((dossier + "/images").c_str(), 0700);
        feuille = feuille_unique();
        tank = char_test(0);
        ecrire(dossier + "/images/tiles.bmp", feuille);
        ecrire(dossier + "/images/tank.bmp", tank);
        chdir(dossier.c_str());
        init_ecran();
        init_joueur();
    }
};

TEST(Maps, HoldsTheBandTheRingAndTheInside)
{
    std::map<int, int> compte;
    for (int v : MAP)
        compte[v]++;
    EXPECT_EQ(compte, (std::map<int, int>{{39, 398}, {0, 96}, {2, 529}}));
    for (int ligne = 0; ligne < 33; ligne++)
        for (int colonne = 0; colonne < 31; colonne++) {
            int attendu = 2;
            if (ligne < 4 || ligne > 28 || colonne < 3 || colonne > 27)
                attendu = 39;
            else if (ligne == 4 || ligne == 28 || colonne == 3 || colonne == 27)
                attendu = 0;
            ASSERT_EQ(MAP[ligne * 31 + colonne], attendu) << ligne << "," << colonne;
        }
}

TEST_F(Initialisation, ModeBuffersOriginAndTank)
{
    EXPECT_EQ(SCREEN_W, 640);
    EXPECT_EQ(SCREEN_H, 480);
    EXPECT_EQ(bitmap_color_depth(screen), 16);
    ASSERT_NE(decor, nullptr);
    EXPECT_EQ(decor->w, 992);
    EXPECT_EQ(decor->h, 1056);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->w, 640);
    EXPECT_EQ(buffer->h, 480);
    for (int y = 0; y < buffer->h; y++)
        for (int x = 0; x < buffer->w; x++)
            ASSERT_EQ(getpixel(buffer, x, y), makecol(0, 0, 0)) << "buffer pixel (" << x << "," << y << ")";
    EXPECT_EQ(decorx, 100);
    EXPECT_EQ(decory, 100);
    EXPECT_EQ(joueur, &j);
    EXPECT_EQ(j.x, 320);
    EXPECT_EQ(j.y, 280);
    EXPECT_EQ(j.vitesse, 0);
    EXPECT_EQ(j.direction, 3);
}

TEST_F(Initialisation, DecorShowsTheTopLeft32x32OfEachCellThatMapNames)
{
    // Decor pixel (x, y) comes from the cell of its place, at the same place within the cell.
    for (int y = 0; y < 1056; y++)
        for (int x = 0; x < 992; x++) {
            int n = MAP[(y / 32) * 31 + x / 32];
            ASSERT_EQ(pixel_565(decor, x, y), pixel_565(feuille, 33 * (n % 10) + x % 32, 33 * (n / 10) + y % 32))
                << x << "," << y;
        }
    struct Point {
        int dx, dy, fx, fy;
    };
    for (Point p : {Point{0, 0, 297, 99}, Point{96, 128, 0, 0}, Point{128, 160, 66, 0}, Point{991, 1055, 328, 130},
                    Point{895, 927, 31, 31}, Point{863, 895, 97, 31}})
        EXPECT_EQ(pixel_565(decor, p.dx, p.dy), pixel_565(feuille, p.fx, p.fy)) << p.dx << "," << p.dy;

    // The 33rd column and row of the cells never show: sheet column 329 and row 131 are absent.
    std::set<int> couleurs;
    for (int y = 0; y < 1056; y++)
        for (int x = 0; x < 992; x++)
            couleurs.insert(getpixel(decor, x, y));
    for (int y = 0; y < 132; y++) {
        EXPECT_EQ(couleurs.count(getpixel(feuille, 329, y)), 0u) << "sheet pixel 329," << y;
    }
    for (int x = 0; x < 330; x++) {
        EXPECT_EQ(couleurs.count(getpixel(feuille, x, 131)), 0u) << "sheet pixel " << x << ",131";
    }
}

TEST_F(Initialisation, TurnedImagesFaceTheirHeadingsOnMagenta)
{
    const int magenta = makecol(255, 0, 255);
    ASSERT_NE(ANIM[0], nullptr);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++)
            ASSERT_EQ(pixel_565(ANIM[0], x, y), pixel_565(tank, x, y));
    for (int i = 1; i < 8; i++) {
        ASSERT_NE(ANIM[i], nullptr) << i;
        EXPECT_EQ(ANIM[i]->w, 32);
        EXPECT_EQ(ANIM[i]->h, 32);
        EXPECT_EQ(bitmap_color_depth(ANIM[i]), 16);
    }
    // A quarter, a half and three quarters of a turn clockwise are exact: the gun, on top, goes to
    // the right, the bottom and the left.
    struct Tour {
        int indice;
        int (*sx)(int x, int y);
        int (*sy)(int x, int y);
    };
    const Tour tours[] = {
        {2, [](int, int y) { return y; }, [](int x, int) { return 31 - x; }},
        {4, [](int x, int) { return 31 - x; }, [](int, int y) { return 31 - y; }},
        {6, [](int, int y) { return 31 - y; }, [](int x, int) { return x; }},
    };
    for (const Tour &t : tours)
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++)
                ASSERT_EQ(getpixel(ANIM[t.indice], x, y), getpixel(ANIM[0], t.sx(x, y), t.sy(x, y)))
                    << "ANIM[" << t.indice << "] at " << x << "," << y;
    // The diagonals: the corners, which the turned tank does not reach, stay magenta, and the gun
    // points to the heading's corner.
    struct Diagonale {
        int indice, canon_x, canon_y;
    };
    for (Diagonale d : {Diagonale{1, 26, 5}, Diagonale{3, 26, 26}, Diagonale{5, 5, 26}, Diagonale{7, 5, 5}}) {
        for (int coin : {0, 31})
            for (int autre : {0, 31})
                EXPECT_EQ(getpixel(ANIM[d.indice], coin, autre), magenta) << d.indice;
        int canon = 0;
        for (int y = d.canon_y - 3; y <= d.canon_y + 3; y++)
            for (int x = d.canon_x - 3; x <= d.canon_x + 3; x++)
                canon += getg(getpixel(ANIM[d.indice], x, y)) >= 200;
        EXPECT_GT(canon, 3) << "gun of ANIM[" << d.indice << "]";
    }
    // Masked drawing leaves out what the turned tank does not cover.
    BITMAP *fond = create_bitmap(32, 32);
    for (int i = 1; i < 8; i++) {
        clear_to_color(fond, makecol(0, 128, 0));
        draw_sprite(fond, ANIM[i], 0, 0);
        EXPECT_EQ(getpixel(fond, 0, 0), makecol(0, 128, 0)) << i;
        EXPECT_NE(getpixel(fond, 16, 16), makecol(0, 128, 0)) << i;
    }
    destroy_bitmap(fond);
}

TEST_F(Initialisation, RecupSpritesCutsAsTheCellExtractorDoes)
{
    for (int n : {0, 2, 39, 11}) {
        BITMAP *carreau = recup_sprites(feuille, 33, 33, 0, 0, 10, n);
        ASSERT_NE(carreau, nullptr);
        EXPECT_EQ(carreau->w, 33);
        for (int y = 0; y < 33; y++)
            for (int x = 0; x < 33; x++)
                ASSERT_EQ(getpixel(carreau, x, y), getpixel(feuille, 33 * (n % 10) + x, 33 * (n / 10) + y));
        destroy_bitmap(carreau);
    }
    BITMAP *decale = recup_sprites(feuille, 32, 32, 5, 7, 10, 1);
    ASSERT_NE(decale, nullptr);
    EXPECT_EQ(getpixel(decale, 0, 0), getpixel(feuille, 37, 7));
    destroy_bitmap(decale);
}

// Failures, each in a child process started in a working directory of its own.
struct CasEchec {
    const char *nom;
    bool avec_pilote;
    bool avec_tiles, avec_tank;
    int refus_l, refus_h;
    const char *sortie;  // all the child writes, the loads of files that exist included
};
static const CasEchec *cas_courant;

static void demarrer_echec()
{
    const CasEchec &c = *cas_courant;
    system_driver->gfx_drivers = c.avec_pilote ? pilotes_memoire : aucun_pilote;
    refus_l = c.refus_l;
    refus_h = c.refus_h;
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);  // the parent's mode, left unseen
    noter = true;
    init_ecran();
    init_joueur();
    printf("set-up done\n");
}

TEST_F(Initialisation, EachFailureShowsItsTextAloneAfterLeavingTheModeAndExitsWithOne)
{
    const CasEchec cas[] = {
        {"no mode", false, true, true, 0, 0, "set_gfx_mode\n"},
        {"no sheet", true, false, true, 0, 0, "mode left\ndecor ou tile.bmp\n"},
        // The sheet is still loaded before the one test.
        {"no decor", true, true, true, 992, 1056, "load_bitmap .//images//tiles.bmp\nmode left\ndecor ou tile.bmp\n"},
        {"no cut", true, true, true, 33, 33, "load_bitmap .//images//tiles.bmp\nmode left\nrecuperation tile\n"},
        {"no buffer", true, true, true, 640, 480, "load_bitmap .//images//tiles.bmp\nmode left\ncreate buffer\n"},
        {"no tank image", true, true, false, 0, 0,
         "load_bitmap .//images//tiles.bmp\nmode left\nload ANIM\n"},
        {"no turned image", true, true, true, 32, 32,
         "load_bitmap .//images//tiles.bmp\nload_bitmap .//images//tank.bmp\nmode left\ncreate ANIM\n"},
        {"everything there", true, true, true, 0, 0,
         "load_bitmap .//images//tiles.bmp\nload_bitmap .//images//tank.bmp\nset-up done\n"},
    };
    for (const CasEchec &c : cas) {
        std::string ici = dossier_temporaire();
        mkdir((ici + "/images").c_str(), 0700);
        if (c.avec_tiles)
            ecrire(ici + "/images/tiles.bmp", feuille);
        if (c.avec_tank)
            ecrire(ici + "/images/tank.bmp", tank);
        ASSERT_EQ(chdir(ici.c_str()), 0);
        cas_courant = &c;
        FinEnfant fin = executer_dans_enfant(demarrer_echec);
        EXPECT_EQ(fin.code, std::string(c.nom) == "everything there" ? 0 : 1) << c.nom;
        EXPECT_EQ(fin.sortie, c.sortie) << c.nom;
        unlink((ici + "/images/tiles.bmp").c_str());
        unlink((ici + "/images/tank.bmp").c_str());
        rmdir((ici + "/images").c_str());
        rmdir(ici.c_str());
    }
    ASSERT_EQ(chdir(dossier.c_str()), 0);
}
