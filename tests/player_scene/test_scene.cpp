// The scene's tile matrix, its walkability test and its gridded decor.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <unistd.h>
#include <utility>
#include <vector>

#include "allegro_memoire.h"
#include "fichiers_scene.h"
#include "scene.h"

using namespace scene;

typedef std::pair<int, int> Case;  // column, row

static std::vector<Case> voisins_libres(int c, int r)
{
    std::vector<Case> v;
    const int dc[4] = {0, 1, 0, -1};
    const int dr[4] = {-1, 0, 1, 0};
    for (int k = 0; k < 4; k++) {
        int cc = c + dc[k], rr = r + dr[k];
        if (cc >= 0 && cc < 20 && rr >= 0 && rr < 15 && MAP[rr * 20 + cc] == 3)
            v.push_back(Case(cc, rr));
    }
    return v;
}

TEST(SceneMap, HoldsItsTileValuesInTheirCounts)
{
    std::map<int, int> compte;
    for (int v : MAP)
        compte[v]++;
    EXPECT_EQ(compte, (std::map<int, int>{{1, 24}, {2, 22}, {3, 193}, {4, 28}, {6, 2}, {7, 4}, {8, 3}, {55, 2}, {81, 15}, {101, 7}}));
    EXPECT_EQ(CASE_LIBRE, 3);
    // A few cells by place, so that a shifted or transposed copy shows.
    EXPECT_EQ(MAP[0 * 20 + 6], 55);
    EXPECT_EQ(MAP[0 * 20 + 19], 101);
    EXPECT_EQ(MAP[5 * 20 + 16], 7);
    EXPECT_EQ(MAP[9 * 20 + 11], 6);
    EXPECT_EQ(MAP[14 * 20 + 19], 81);
    EXPECT_EQ(MAP[13 * 20 + 17], 2);
}

TEST(SceneMap, EveryWalkableCellHasAWalkableNeighbourAndAllFormOneRegion)
{
    std::set<Case> seuls;
    Case depart(-1, -1);
    for (int r = 0; r < 15; r++)
        for (int c = 0; c < 20; c++)
            if (MAP[r * 20 + c] == 3) {
                size_t n = voisins_libres(c, r).size();
                EXPECT_GE(n, 1u) << c << "," << r;
                if (n == 1)
                    seuls.insert(Case(c, r));
                depart = Case(c, r);
            }
    EXPECT_EQ(seuls, (std::set<Case>{{18, 0}, {17, 2}, {19, 2}, {12, 4}, {17, 4}, {2, 11}}));

    std::set<Case> atteintes{depart};
    std::vector<Case> a_voir{depart};
    while (!a_voir.empty()) {
        Case ici = a_voir.back();
        a_voir.pop_back();
        for (Case v : voisins_libres(ici.first, ici.second))
            if (atteintes.insert(v).second)
                a_voir.push_back(v);
    }
    EXPECT_EQ(atteintes.size(), 193u);
}

TEST(PositionLibre, BoundsThenTheFourCornerCells)
{
    struct Cas {
        int x, y;
        bool libre;
    };
    const Cas cas[] = {
        {608, 64, true},    // column 19 of row 2: 608 + 31 = 639
        {128, 448, true},   // column 4 of the bottom row: 448 + 31 = 479
        {616, 64, false},   // right edge at 647
        {616, 0, false},
        {128, 456, false},  // bottom edge at 487
        {-8, 0, false},
        {0, -8, false},
        {-1, 32, false},
        {8, 0, true},       // columns 0 and 1 of row 0
        {72, 0, false},     // columns 2 (3) and 3 (7)
        {0, 40, true},      // rows 1 and 2 of column 0
        {608, 448, false},  // bottom-right cell holds 81
        {608, 0, false},    // top-right cell holds 101
        {0, 0, true},
        {40, 64, true},     // columns 1 and 2 of row 2
        {608, 72, true},    // rows 2 and 3 of column 19
        // Boxes over four cells of which exactly one, under the named corner, blocks.
        {296, 8, false},    // top-left (9, 0) = 2
        {72, 8, false},     // top-right (3, 0) = 7
        {392, 40, false},   // bottom-left (12, 2) = 2
        {520, 8, false},    // bottom-right (17, 1) = 101
    };
    for (const Cas &c : cas)
        EXPECT_EQ(position_libre(c.x, c.y, 32, 32), c.libre) << c.x << "," << c.y;

    // The matrix is only read inside the grid: far-off places are refused without reading it.
    EXPECT_FALSE(position_libre(-100000, 0, 32, 32));
    EXPECT_FALSE(position_libre(0, 100000, 32, 32));
    EXPECT_FALSE(position_libre(5000, 5000, 32, 32, nullptr));
    EXPECT_FALSE(position_libre(-8, -8, 32, 32, nullptr));

    // Any integers: edges that an int sum would carry past INT_MAX or INT_MIN, and boxes of
    // negative size whose far corner falls off the grid. A box refused by the bounds is refused
    // without reading the matrix, so it is tried once more with none.
    enum Verdict { LIBRE, CASE_PRISE, HORS_GRILLE };
    struct Extreme {
        int x, y, largeur, hauteur;
        Verdict verdict;
    };
    const Extreme extremes[] = {
        {INT_MAX - 8, 0, 32, 32, HORS_GRILLE},
        {0, INT_MAX - 8, 32, 32, HORS_GRILLE},
        {INT_MAX - 31, 0, 32, 32, HORS_GRILLE},  // right edge exactly INT_MAX
        {INT_MAX - 30, 0, 32, 32, HORS_GRILLE},  // one past it
        {0, INT_MAX - 31, 32, 32, HORS_GRILLE},
        {0, INT_MAX - 30, 32, 32, HORS_GRILLE},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, HORS_GRILLE},
        {0, 0, INT_MAX, 32, HORS_GRILLE},
        {0, 0, 32, INT_MAX, HORS_GRILLE},
        {INT_MIN, 0, 32, 32, HORS_GRILLE},
        {0, INT_MIN, 32, 32, HORS_GRILLE},
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN, HORS_GRILLE},
        {INT_MIN + 1, 0, 32, 32, HORS_GRILLE},
        {608, 64, INT_MIN, 32, HORS_GRILLE},     // right edge far left of the grid
        {128, 448, 32, INT_MIN, HORS_GRILLE},    // bottom edge far above it
        {INT_MAX, 0, INT_MIN, 32, HORS_GRILLE},  // right edge at -2, left corner far right of the grid
        {0, INT_MAX, 32, INT_MIN, HORS_GRILLE},
        {INT_MAX, INT_MAX, INT_MIN, INT_MIN, HORS_GRILLE},
        {0, 0, -31, 32, HORS_GRILLE},            // right edge at -32: column -1
        {64, 0, -100, 32, HORS_GRILLE},
        {640, 64, 0, 32, HORS_GRILLE},           // no width, its left edge past the scene
        {608, 64, 1, 1, LIBRE},                  // the smallest box, on a walkable cell
        {639, 479, 1, 1, CASE_PRISE},            // the scene's last pixel, on cell 81
    };
    for (const Extreme &e : extremes) {
        EXPECT_EQ(position_libre(e.x, e.y, e.largeur, e.hauteur), e.verdict == LIBRE)
            << e.x << "," << e.y << " " << e.largeur << "x" << e.hauteur;
        if (e.verdict == HORS_GRILLE) {
            EXPECT_FALSE(position_libre(e.x, e.y, e.largeur, e.hauteur, nullptr))
                << e.x << "," << e.y << " " << e.largeur << "x" << e.hauteur;
        }
    }
}

class Decor : public ::testing::Test {
protected:
    void SetUp() override
    {
        installer_allegro_memoire();
        ASSERT_TRUE(getcwd(ici, sizeof ici));
        dossier = dossier_temporaire();
    }
    void TearDown() override
    {
        ASSERT_EQ(chdir(ici), 0);
        effacer_dossier_scene(dossier);
    }
    char ici[4096];
    std::string dossier;
};

TEST_F(Decor, GreyOnEveryMultipleOf32AndTheNamedCellElsewhere)
{
    BITMAP *feuille = bitmap_numerote(640, 224);
    ecrire_feuille(dossier, feuille);
    ASSERT_EQ(chdir(dossier.c_str()), 0);
    BITMAP *decor = construct_decor("balade", __LINE__);
    ASSERT_NE(decor, nullptr);
    ASSERT_EQ(decor->w, 640);
    ASSERT_EQ(decor->h, 480);
    const int gris = couleur_565(128, 128, 128);
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            int n = MAP[(y / 32) * 20 + x / 32];
            int attendu = (x % 32 == 0 || y % 32 == 0) ? gris : pixel_565(feuille, 32 * (n % 20) + x % 32, 32 * (n / 20) + y % 32);
            ASSERT_EQ(pixel_565(decor, x, y), attendu) << x << "," << y;
        }
    EXPECT_EQ(pixel_565(decor, 0, 0), gris);
    EXPECT_EQ(pixel_565(decor, 639, 0), gris);
    EXPECT_EQ(pixel_565(decor, 0, 479), gris);
    EXPECT_EQ(pixel_565(decor, 639, 479), pixel_565(feuille, 32 + 31, 128 + 31));  // cell 81's last pixel
    EXPECT_EQ(pixel_565(decor, 6 * 32 + 5, 7), pixel_565(feuille, 480 + 5, 64 + 7));  // cell 55
    EXPECT_EQ(pixel_565(decor, 19 * 32 + 1, 1), pixel_565(feuille, 32 + 1, 160 + 1));  // cell 101
    destroy_bitmap(decor);
    destroy_bitmap(feuille);
}

static void construire_foule() { construct_decor("foule", 41); }
static void construire_balade() { construct_decor("balade", 1234); }

TEST_F(Decor, MissingSheetEndsWithTheCallersModuleAndLine)
{
    ASSERT_EQ(chdir(dossier.c_str()), 0);
    struct Cas {
        void (*corps)();
        const char *message;
    };
    for (Cas c : {Cas{construire_foule, "erreur ligne 41, fichier foule: creation bitmap decor ou load tiles\n"},
                  Cas{construire_balade, "erreur ligne 1234, fichier balade: creation bitmap decor ou load tiles\n"}}) {
        FinEnfant fin = executer_dans_enfant(c.corps);
        EXPECT_EQ(fin.code, 1);
        EXPECT_EQ(fin.sortie, c.message);
    }
}

TEST_F(Decor, SheetTooSmallToCutStillBuildsWhatTheCutsGive)
{
    // A sheet holding only the first row of cells: cells 55, 81 and 101 lie outside it and come
    // out as the extractor leaves uncovered pixels; the build does not fail.
    BITMAP *feuille = bitmap_numerote(640, 32);
    ecrire_feuille(dossier, feuille);
    ASSERT_EQ(chdir(dossier.c_str()), 0);
    BITMAP *decor = construct_decor("foule", __LINE__);
    ASSERT_NE(decor, nullptr);
    EXPECT_EQ(pixel_565(decor, 1, 1), pixel_565(feuille, 3 * 32 + 1, 1));
    EXPECT_EQ(pixel_565(decor, 639, 479), couleur_565(255, 0, 255));
    destroy_bitmap(decor);
    destroy_bitmap(feuille);
}
