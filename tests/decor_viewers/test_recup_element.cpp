// Cutting cells out of a tile sheet.
#include <gtest/gtest.h>

#include "allegro_memoire.h"
#include "recup_element.h"

// A 32-bit sheet, cuts included, so that every pixel of the sheet has a colour of its own: a cut
// taken from a wrong place cannot match by chance.
static BITMAP *feuille_unique(int w, int h)
{
    // create_bitmap and makecol both follow the current colour depth, so the caller must have set
    // 32 bits first.
    BITMAP *b = create_bitmap(w, h);
    // Red and green hold the low bytes of x and y, and blue packs the rest: at (300, 260) the
    // colour is (44, 4, 17), where 17 is 1 for x plus 1 << 4 for y.
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            putpixel(b, x, y, makecol(x & 255, y & 255, (x >> 8) | (y >> 8) << 4));
    return b;
}

class RecupElement : public ::testing::Test {
protected:
    void SetUp() override
    {
        installer_allegro_memoire();
        set_color_depth(32);
        feuille = feuille_unique(660, 264);
    }
    void TearDown() override
    {
        destroy_bitmap(feuille);
        // The colour depth is global to the library and outlives the fixture, so it is left at 16
        // for whatever runs next.
        set_color_depth(16);
    }

    // The cut holds the sheet's square of its size from (sx, sy), wherever the sheet has pixels.
    void attendre_copie(BITMAP *carreau, int sx, int sy)
    {
        // A failed ASSERT leaves only this helper, so the calling test goes on and still frees its
        // cut. getpixel returns -1 outside a bitmap, so callers pass only cells that lie wholly
        // inside the sheet.
        for (int y = 0; y < carreau->h; y++)
            for (int x = 0; x < carreau->w; x++)
                ASSERT_EQ(getpixel(carreau, x, y), getpixel(feuille, sx + x, sy + y)) << x << "," << y;
    }
    BITMAP *feuille;
};

TEST_F(RecupElement, CellPositionsInBothSheetLayouts)
{
    struct Cas {
        int taille, par_ligne, indice, x, y;
    };
    // Index 37 at 20 per row is column 17 of row 1, hence (544, 32) with 32-pixel cells; index 38
    // at 10 per row is column 8 of row 3, hence (264, 99) with 33-pixel cells.
    const Cas cas[] = {
        {32, 20, 0, 0, 0},      {32, 20, 20, 0, 32},    {32, 20, 37, 544, 32},  {32, 20, 81, 32, 128},
        {32, 20, 102, 64, 160}, {32, 20, 129, 288, 192}, {33, 10, 0, 0, 0},     {33, 10, 10, 0, 33},
        {33, 10, 38, 264, 99},  {33, 10, 39, 297, 99},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.indice);
        BITMAP *carreau = recup_element(feuille, c.taille, c.taille, c.par_ligne, c.indice);
        ASSERT_NE(carreau, nullptr);
        EXPECT_EQ(carreau->w, c.taille);
        EXPECT_EQ(carreau->h, c.taille);
        attendre_copie(carreau, c.x, c.y);
        destroy_bitmap(carreau);
    }
}

TEST_F(RecupElement, PlainFormIsOriginFormAtZeroAndOriginShiftsTheCell)
{
    // Index 45 is column 5 of row 2: both unshifted forms must cut at (160, 64), the shifted one
    // at (165, 73).
    for (int indice : {0, 7, 21, 45}) {
        BITMAP *plain = recup_element(feuille, 32, 32, 20, indice);
        BITMAP *origine = recup_element(feuille, 32, 32, 0, 0, 20, indice);
        BITMAP *decale = recup_element(feuille, 32, 32, 5, 9, 20, indice);
        attendre_copie(plain, (indice % 20) * 32, (indice / 20) * 32);
        attendre_copie(origine, (indice % 20) * 32, (indice / 20) * 32);
        attendre_copie(decale, (indice % 20) * 32 + 5, (indice / 20) * 32 + 9);
        destroy_bitmap(plain);
        destroy_bitmap(origine);
        destroy_bitmap(decale);
    }
}

TEST_F(RecupElement, CellCrossingTheSheetEdgeKeepsMagentaOutside)
{
    BITMAP *petite = feuille_unique(50, 40);
    BITMAP *carreau = recup_element(petite, 32, 32, 20, 1);  // x 32..63, y 0..31: 18 columns inside
    ASSERT_NE(carreau, nullptr);
    // The other 14 columns must be magenta, Allegro's transparent colour at this depth.
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++)
            ASSERT_EQ(getpixel(carreau, x, y), x < 18 ? getpixel(petite, 32 + x, y) : makecol(255, 0, 255)) << x << "," << y;
    destroy_bitmap(carreau);

    carreau = recup_element(petite, 32, 32, 20, 20);  // y 32..63: 8 rows inside
    for (int y = 0; y < 32; y++)
        ASSERT_EQ(getpixel(carreau, 3, y), y < 8 ? getpixel(petite, 3, 32 + y) : makecol(255, 0, 255)) << y;
    destroy_bitmap(carreau);
    destroy_bitmap(petite);
}

TEST_F(RecupElement, CellsWhollyOutsideTheSheetAreAllMagenta)
{
    // C++ division truncates towards zero, so -1 means column -1 of row 0 (x -32..-1) and -20
    // means row -1 (y -32..-1). Index 180 starts at y 288, below the sheet's 264 rows.
    for (int indice : {-1, -20, 20 * 9}) {
        BITMAP *carreau = recup_element(feuille, 32, 32, 20, indice);
        ASSERT_NE(carreau, nullptr) << indice;
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++)
                ASSERT_EQ(getpixel(carreau, x, y), makecol(255, 0, 255)) << indice;
        destroy_bitmap(carreau);
    }
}

TEST_F(RecupElement, NoBitmapGivesNullAndLeavesTheSheet)
{
    // The reference copy is made before the depth changes, so it stays 32-bit like the sheet and
    // raw pixel values can be compared.
    BITMAP *copie = create_bitmap(feuille->w, feuille->h);
    blit(feuille, copie, 0, 0, 0, 0, feuille->w, feuille->h);
    // 40000 x 40000 at 16 bits cannot be allocated (the library's size in an int comes out negative).
    set_color_depth(16);
    EXPECT_EQ(recup_element(feuille, 40000, 40000, 20, 3), nullptr);
    EXPECT_EQ(recup_element(feuille, 40000, 40000, 0, 0, 20, 3), nullptr);
    // Ordinary cuts follow the two refused ones, so the final comparison covers both the failure
    // path and the normal path.
    for (int i = 0; i < 40; i++) {
        BITMAP *carreau = recup_element(feuille, 33, 33, 10, i);
        destroy_bitmap(carreau);
    }
    for (int y = 0; y < feuille->h; y++)
        for (int x = 0; x < feuille->w; x++)
            ASSERT_EQ(getpixel(feuille, x, y), getpixel(copie, x, y));
    destroy_bitmap(copie);
}
