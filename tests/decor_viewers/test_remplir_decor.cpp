// The tile fill: order, count, partial edge cells, and carte's matrix and position text.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "allegro_memoire.h"
#include "remplir_decor.h"

// Row-major: the cell at (colonne, ligne) is map[ligne * 25 + colonne]. The name can stand beside
// std::map only because std is never opened with a using directive here.
extern int32_t map[25 * 25];
void afficher_position(int decorx, int decory);

// The tile source receives nothing but a cell index, so its log has to live at file scope. It
// keeps growing across fills until it is cleared.
static std::vector<int> consultes;

// Cell i takes sheet cell i % 39, and every consultation is noted.
static int source_notee(int i)
{
    consultes.push_back(i);
    return i % 39;
}

static int source_map(int i) { return map[i]; }

class RemplirDecor : public ::testing::Test {
protected:
    void SetUp() override
    {
        installer_allegro_memoire();
        // Four rows of ten 33-pixel cells. Tiles use only the top-left 32x32 of a cell, so its
        // last column and row must never show up in a decor.
        feuille = bitmap_numerote(330, 132);
        consultes.clear();
    }
    void TearDown() override { destroy_bitmap(feuille); }

    // Decor pixel (x, y) comes from the top-left 32x32 of sheet cell n.
    int pixel_tuile(int n, int x, int y) { return getpixel(feuille, 33 * (n % 10) + x % 32, 33 * (n / 10) + y % 32); }

    BITMAP *feuille;
};

// 2000 / 32 is 62.5, so 63 cells start in each direction and 63 * 63 = 3969. The last pixel,
// (1999, 1999), belongs to cell 3968, which takes sheet cell 3968 % 39 = 29.
TEST_F(RemplirDecor, TwoThousandSquareTakes3969CellsInRowOrderWithPartialEdges)
{
    BITMAP *decor = create_bitmap(2000, 2000);
    // create_bitmap does not clear its memory, so a known colour is laid down first for any pixel
    // the fill might miss.
    clear_to_color(decor, makecol(1, 2, 3));
    ASSERT_TRUE(remplir_decor(decor, feuille, source_notee));
    // The size is asserted before the loop because the loop indexes the log up to 3968.
    ASSERT_EQ(consultes.size(), 3969u);
    for (int i = 0; i < 3969; i++)
        ASSERT_EQ(consultes[i], i);
    // Every pixel, the 16-pixel strips of the last column and row included, comes from its tile.
    for (int y = 0; y < 2000; y++)
        for (int x = 0; x < 2000; x++)
            ASSERT_EQ(getpixel(decor, x, y), pixel_tuile(((y / 32) * 63 + x / 32) % 39, x, y)) << x << "," << y;
    destroy_bitmap(decor);
}

TEST_F(RemplirDecor, SizesThatAreNotMultiplesOf32StillCostOneCutPerStartedCell)
{
    struct Cas {
        int w, h;
        size_t cellules;
    };
    // Sizes round up to whole cells: 992x1056 is 31 * 33 = 1023, and 33x31 is 2 * 1 = 2.
    for (Cas c : {Cas{800, 800, 625}, Cas{992, 1056, 1023}, Cas{33, 31, 2}, Cas{1, 1, 1}}) {
        // SetUp clears the log once per test, not once per size.
        consultes.clear();
        BITMAP *decor = create_bitmap(c.w, c.h);
        ASSERT_TRUE(remplir_decor(decor, feuille, source_notee));
        EXPECT_EQ(consultes.size(), c.cellules) << c.w << "x" << c.h;
        destroy_bitmap(decor);
    }
}

TEST(CarteMap, HoldsTheSixTileValuesInTheirCounts)
{
    std::map<int, int> compte;
    for (int v : map)
        compte[v]++;
    // The counts add up to 625, the whole matrix. The border has 4 * 25 - 4 = 96 cells, so with
    // the loop below, the 96 zeros are exactly the border and none lies inside.
    EXPECT_EQ(compte, (std::map<int, int>{{0, 96}, {1, 60}, {2, 400}, {3, 55}, {8, 12}, {9, 2}}));
    for (int i = 0; i < 25; i++) {
        EXPECT_EQ(map[i], 0);
        EXPECT_EQ(map[24 * 25 + i], 0);
        EXPECT_EQ(map[i * 25], 0);
        EXPECT_EQ(map[i * 25 + 24], 0);
    }
}

TEST(CarteMap, StepsTheBlockOf3AndKeeps8And9ToRows18And20)
{
    struct Bande {
        int premiere_ligne, derniere_ligne, premiere_colonne, derniere_colonne;
    };
    // Bounds are inclusive and the bands share no row: 16 + 8 + 24 + 7 = 55 cells, the count of 3s
    // in the matrix.
    const Bande bloc[] = {{5, 8, 9, 12}, {9, 10, 10, 13}, {11, 13, 10, 17}, {14, 14, 10, 16}};
    for (int ligne = 0; ligne < 25; ligne++)
        for (int colonne = 0; colonne < 25; colonne++) {
            bool dans_bloc = false;
            for (const Bande &b : bloc)
                dans_bloc |= ligne >= b.premiere_ligne && ligne <= b.derniere_ligne &&
                             colonne >= b.premiere_colonne && colonne <= b.derniere_colonne;
            int v = map[ligne * 25 + colonne];
            // Comparing the two booleans checks both ways: no 3 outside the bands, and no other
            // value inside them.
            EXPECT_EQ(v == 3, dans_bloc) << colonne << "," << ligne;
            if (v == 8 || v == 9) {
                EXPECT_TRUE(ligne == 18 || ligne == 20) << colonne << "," << ligne;
            }
            if (v == 1) {
                EXPECT_TRUE(ligne >= 14 && ligne <= 20) << colonne << "," << ligne;
            }
        }
}

TEST_F(RemplirDecor, CarteDecorFollowsMapInStorageOrder)
{
    BITMAP *decor = create_bitmap(800, 800);
    ASSERT_TRUE(remplir_decor(decor, feuille, source_map));
    for (int ligne = 0; ligne < 25; ligne++)
        for (int colonne = 0; colonne < 25; colonne++)
            for (int k = 0; k < 32; k += 3) {
                // Eleven samples run along the tile's anti-diagonal, from (0, 31) to (30, 1).
                // There x never equals y, so a tile drawn with its axes swapped would be read at
                // different pixels.
                int x = 32 * colonne + k, y = 32 * ligne + (31 - k);
                ASSERT_EQ(getpixel(decor, x, y), pixel_tuile(map[ligne * 25 + colonne], x, y));
            }
    destroy_bitmap(decor);
}

TEST_F(RemplirDecor, PositionTextIsPrintedWithFieldsOfThreeOverTheDecor)
{
    struct Cas {
        int x, y;
        const char *texte;
    };
    for (Cas c : {Cas{0, 0, "position : x =   0, y=   0"}, Cas{160, 320, "position : x = 160, y= 320"},
                  Cas{8, 96, "position : x =   8, y=  96"}}) {
        BITMAP *fond = bitmap_numerote(640, 480);
        // Repainting the whole screen wipes the previous case's text.
        blit(fond, screen, 0, 0, 0, 0, 640, 480);
        afficher_position(c.x, c.y);

        BITMAP *attendu = bitmap_numerote(640, 480);
        // Background -1 leaves the pixels between the strokes untouched, so the decor must show
        // through the text.
        textout_ex(attendu, font, c.texte, 15, 15, makecol(255, 255, 255), -1);
        int blancs = 0;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) {
                ASSERT_EQ(getpixel(screen, x, y), getpixel(attendu, x, y)) << c.texte << " at " << x << "," << y;
                blancs += getpixel(screen, x, y) == makecol(255, 255, 255);
            }
        // Two pictures without text would also match, so a minimum of white pixels is required.
        EXPECT_GT(blancs, 100);
        destroy_bitmap(fond);
        destroy_bitmap(attendu);
    }
}
