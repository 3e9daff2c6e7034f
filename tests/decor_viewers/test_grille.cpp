// The gridded decor build, with grille's matrix and plan.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <unistd.h>

#include "allegro_memoire.h"
#include "decor_grille.h"

// Row by row, 24 rows of 32 cells: at 32 pixels a cell this covers the 1024x768 decor exactly.
extern const int16_t MAP[24 * 32];
extern const PlanDecor PLAN;

static const int GRIS = couleur_565(128, 128, 128);

class Grille : public ::testing::Test {
protected:
    void SetUp() override { installer_allegro_memoire(1024, 768); }
};

// Reads only the array, so it needs no fixture.
TEST(GrilleMap, HoldsItsEightTileValuesInTheirCounts)
{
    std::map<int, int> compte;
    for (int v : MAP)
        compte[v]++;
    // The counts add up to 768, the whole matrix, and comparing entire maps also fails on a ninth
    // value.
    EXPECT_EQ(compte, (std::map<int, int>{{1, 30}, {2, 49}, {3, 548}, {4, 75}, {37, 1}, {81, 24}, {102, 18}, {129, 23}}));
    EXPECT_EQ(MAP[1 * 32 + 6], 37);
    EXPECT_EQ(MAP[0 * 32 + 8], 129);
}

TEST_F(Grille, GreyOnEveryMultipleOf32AndTheCutElsewhere)
{
    // 20 cells across and 7 down, so the highest tile, 129, still fits at column 9 of row 6.
    BITMAP *feuille = bitmap_numerote(640, 224);
    BITMAP *decor = create_bitmap(1024, 768);
    ASSERT_TRUE(poser_tuiles_grille(decor, feuille, &PLAN));
    for (int y = 0; y < 768; y++)
        for (int x = 0; x < 1024; x++) {
            int n = MAP[(y / 32) * 32 + x / 32];
            // The grid wins over the tile. For n = 37 the source cell is column 17, row 1, so its
            // pixels start at (544, 32).
            int attendu = (x % 32 == 0 || y % 32 == 0) ? GRIS : pixel_565(feuille, 32 * (n % 20) + x % 32, 32 * (n / 20) + y % 32);
            ASSERT_EQ(pixel_565(decor, x, y), attendu) << x << "," << y;
        }
    // The named corner cases: grid at the edges, tiles in the last column and row.
    EXPECT_EQ(pixel_565(decor, 1023, 0), GRIS);
    EXPECT_EQ(pixel_565(decor, 1023, 736), GRIS);
    EXPECT_NE(pixel_565(decor, 1023, 767), GRIS);
    EXPECT_EQ(pixel_565(decor, 1, 1), pixel_565(feuille, 97, 1));
    destroy_bitmap(decor);
    destroy_bitmap(feuille);
}

// The body run in the child takes no arguments, so the test passes it the folder through this
// variable.
static std::string dossier_sans_feuille;

static void construire_sans_feuille()
{
    if (chdir(dossier_sans_feuille.c_str()) != 0)
        return;
    BITMAP *feuille;
    construire_decor_grille(&PLAN, "grille", 57, &feuille);
}

// The report names the caller's line, not one of the build's own file.
TEST_F(Grille, MissingSheetEndsWithItsMessageAtTheCallersLine)
{
    dossier_sans_feuille = dossier_temporaire();
    FinEnfant fin = executer_dans_enfant(construire_sans_feuille);
    EXPECT_EQ(fin.code, 1);
    // rfind with position 0 is a prefix test: the report must open the output, and text after it
    // is accepted.
    EXPECT_EQ(fin.sortie.rfind("erreur ligne 57, fichier grille: creation bitmap decor ou load tiles\n", 0), 0u) << fin.sortie;
    rmdir(dossier_sans_feuille.c_str());
}
