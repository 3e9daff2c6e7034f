// The scrolling view: clamps, keys held together, the copy and the extra drawing.
#include <gtest/gtest.h>

#include <vector>

#include "allegro_memoire.h"
#include "defiler_vue.h"

// Each test starts on a newly installed 640x480 screen and ends with the keys released, so that a
// key held by one test, even one that stops at a failed ASSERT, does not move the view in the
// next.
class DefilerVue : public ::testing::Test {
protected:
    void SetUp() override { installer_allegro_memoire(640, 480); }
    void TearDown() override { relacher_touches(); }

    // The origins after each of `passes` passes with the given keys held, from (x, y).
    std::vector<int> suite_x(int w, int x, std::vector<int> touches, int passes)
    {
        for (int t : touches)
            key[t] = 1;
        std::vector<int> vus;
        int y = 0;
        for (int i = 0; i < passes; i++) {
            // The picture is as high as the screen, so the limit on y is 0 and only x has room to
            // move.
            deplacer_vue(&x, &y, w, 480);
            vus.push_back(x);
        }
        relacher_touches();
        return vus;
    }
};

TEST_F(DefilerVue, RightThenLeftOnA1001WidePicture)
{
    std::vector<int> attendu;
    // The limit is 1001 - 640 = 361. Forty-five steps of 8 reach 360, the 46th would give 368 and
    // is cut to 361, and the 47th shows that the view stays there.
    for (int x = 8; x <= 360; x += 8)
        attendu.push_back(x);
    attendu.push_back(361);
    attendu.push_back(361);
    EXPECT_EQ(suite_x(1001, 0, {KEY_RIGHT}, 47), attendu);

    attendu.clear();
    // The way back from 361 is offset by one: 45 steps end on 1, the next would give -7 and is
    // raised to 0.
    for (int x = 353; x >= 1; x -= 8)
        attendu.push_back(x);
    attendu.push_back(0);
    attendu.push_back(0);
    EXPECT_EQ(suite_x(1001, 361, {KEY_LEFT}, 47), attendu);
}

TEST_F(DefilerVue, ClampsByPictureSizeAndKeysHeldTogether)
{
    struct Cas {
        const char *quoi;
        int w, depart;
        std::vector<int> touches;
        std::vector<int> attendu;
    };
    // The expected values follow from left being applied and clamped at 0 before right is applied
    // and clamped at w - 640. From 3, left gives -5, raised to 0, then right gives 8; the other
    // order would end on 3. With 645 the same 8 is cut to 5. With 500 the limit is 500 - 640 =
    // -140, so right lands below 0.
    const Cas cas[] = {
        {"exact size: right never moves", 640, 0, {KEY_RIGHT}, {0, 0, 0}},
        {"left held at 0 stays", 1001, 0, {KEY_LEFT}, {0, 0}},
        {"500 wide: right goes below 0", 500, 0, {KEY_RIGHT}, {-140, -140}},
        {"500 wide: left from -140 back to 0", 500, -140, {KEY_LEFT}, {0, 0}},
        {"left+right at 8 or more stays", 1001, 40, {KEY_LEFT, KEY_RIGHT}, {40, 40}},
        {"left+right below 8 goes to 8", 1001, 3, {KEY_LEFT, KEY_RIGHT}, {8, 8}},
        {"left+right capped by a small limit", 645, 0, {KEY_LEFT, KEY_RIGHT}, {5, 5}},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(suite_x(c.w, c.depart, c.touches, (int)c.attendu.size()), c.attendu) << c.quoi;
}

TEST_F(DefilerVue, DownAndRightTogetherStopAtEachLimit)
{
    key[KEY_RIGHT] = key[KEY_DOWN] = 1;
    int x = 0, y = 0;
    // More passes than needed: x reaches 800 - 640 = 160 after 20 and y reaches 560 - 480 = 80
    // after 10, so each axis must hold its limit while the other goes on.
    for (int i = 0; i < 100; i++)
        deplacer_vue(&x, &y, 800, 560);
    EXPECT_EQ(x, 160);
    EXPECT_EQ(y, 80);
    key[KEY_RIGHT] = key[KEY_DOWN] = 0;
    key[KEY_UP] = 1;
    deplacer_vue(&x, &y, 800, 560);
    EXPECT_EQ(x, 160);
    EXPECT_EQ(y, 72);
}

// Kept outside the tests because noter_dessin receives nothing but the origin. A test that reads
// it must clear it first, as entries from an earlier test would remain.
static std::vector<std::pair<int, int>> dessins;
// Notes the origin and marks the screen's top-left pixel, which shows only if drawn after the copy.
static void noter_dessin(int x, int y)
{
    dessins.push_back({x, y});
    putpixel(screen, 0, 0, makecol(255, 255, 255));
}

TEST_F(DefilerVue, PassCopiesTheWindowThenRunsTheExtraDrawing)
{
    BITMAP *image = bitmap_numerote(1000, 700);
    int x = 0, y = 0;
    dessins.clear();
    key[KEY_RIGHT] = 1;
    key[KEY_DOWN] = 1;
    ASSERT_TRUE(passe_vue(image, &x, &y, noter_dessin));
    EXPECT_EQ(dessins, (std::vector<std::pair<int, int>>{{8, 8}}));
    EXPECT_EQ(getpixel(screen, 0, 0), makecol(255, 255, 255));
    // Starting at column 5 avoids the pixel that noter_dessin painted white at (0, 0). The steps
    // of 7 and 5 sample the window instead of reading every pixel.
    for (int sy = 0; sy < 480; sy += 7)
        for (int sx = 5; sx < 640; sx += 5)
            ASSERT_EQ(getpixel(screen, sx, sy), getpixel(image, sx + 8, sy + 8));
    destroy_bitmap(image);
}

TEST_F(DefilerVue, EscEndsThePassBeforeAnyKeyOrCopy)
{
    BITMAP *image = bitmap_numerote(1000, 700);
    int x = 16, y = 16;
    dessins.clear();
    key[KEY_ESC] = 1;
    // Held as well so that a pass which read the arrows before Esc would show: x would become 24.
    key[KEY_RIGHT] = 1;
    EXPECT_FALSE(passe_vue(image, &x, &y, noter_dessin));
    EXPECT_EQ(x, 16);
    EXPECT_TRUE(dessins.empty());
    EXPECT_EQ(getpixel(screen, 0, 0), 0);
    destroy_bitmap(image);
}

TEST_F(DefilerVue, NarrowPictureIsShownFlushRightAndTheLeftKeepsTheEarlierCopy)
{
    BITMAP *image = bitmap_numerote(500, 480);
    int x = 0, y = 0;
    ASSERT_TRUE(passe_vue(image, &x, &y, NULL));  // origin 0: columns 0..499
    int bord = getpixel(screen, 639, 10);
    EXPECT_EQ(bord, 0);  // never drawn
    key[KEY_RIGHT] = 1;
    ASSERT_TRUE(passe_vue(image, &x, &y, NULL));
    EXPECT_EQ(x, -140);
    for (int sx = 0; sx < 640; sx++) {
        // At origin -140 the picture's column 0 lands on screen column 140 and its column 499 on
        // 639. Columns 0 to 139 still hold what the first pass copied there at origin 0, since the
        // screen is not cleared between passes.
        int attendu = sx < 140 ? getpixel(image, sx, 10) : getpixel(image, sx - 140, 10);
        ASSERT_EQ(getpixel(screen, sx, 10), attendu) << sx;
    }
    destroy_bitmap(image);
}
