// One pass of the frame loop: the framed view, the radar with its view box and tank marker, and
// the tank, drawn into the back buffer in that order and copied whole to the screen.
#include <gtest/gtest.h>

#include "allegro_memoire.h"
#include "boucle.h"
#include "globales.h"
#include "scene_test.h"

// Where the radar puts the view box and the marker for one view origin, as the radar's scale
// gives them (decor x / 10 and y / 12 from the border's corner at (270, 1)).
struct CasRadar {
    int decorx, decory;        // the origin drawn (after the pass's move)
    int direction, vitesse;    // the tank
    int avant_x, avant_y;      // the origin before the pass
    int boite_x0, boite_y0, boite_x1, boite_y1;
    int marque_x, marque_y;
};

// The frame the pass must leave, drawn step by step at the places a 640x480 screen gives.
static BITMAP *image_attendue(const CasRadar &c, int fond)
{
    BITMAP *image = create_bitmap(640, 480);
    clear_to_color(image, fond);
    rect(image, 164, 92, 475, 468, makecol(255, 0, 0));
    blit(decor, image, c.decorx, c.decory, 165, 93, 310, 375);
    rectfill(image, 271, 2, 369, 89, makecol(0, 0, 32));
    rect(image, 270, 1, 370, 90, makecol(0, 0, 255));
    stretch_sprite(image, ANIM[c.direction], c.marque_x, c.marque_y, 8, 8);
    rect(image, c.boite_x0, c.boite_y0, c.boite_x1, c.boite_y1, makecol(0, 255, 0));
    draw_sprite(image, ANIM[c.direction], 305, 265);
    return image;
}

TEST(PasseImage, DrawsViewRadarAndTankAtTheirPlaces)
{
    installer_allegro_memoire();
    const int fond = makecol(40, 80, 120);
    const CasRadar cas[] = {
        // The first frame after the set-up.
        {100, 100, 3, 0, 100, 100, 280, 9, 311, 40, 291, 20},
        // Both ends of the origin's range: the box on the border's corner, and at its far end.
        {0, 0, 3, 0, 0, 0, 270, 1, 301, 32, 281, 12},
        {682, 681, 3, 0, 682, 681, 338, 57, 369, 88, 349, 68},
        // The pass moves before it draws, and draws what the clamps leave.
        {100, 100, 2, 5, 95, 100, 280, 9, 311, 40, 291, 20},
        {682, 0, 1, 5, 680, 3, 338, 1, 369, 32, 349, 12},
        // Each axis scaled on its own with integer division.
        {319, 599, 6, 0, 319, 599, 301, 50, 332, 81, 312, 61},
    };
    for (const CasRadar &c : cas) {
        scene_memoire(fond);
        clear_to_color(screen, makecol(1, 1, 1));
        decorx = c.avant_x;
        decory = c.avant_y;
        joueur->direction = c.direction;
        joueur->vitesse = c.vitesse;

        passe_image();

        ASSERT_EQ(decorx, c.decorx);
        ASSERT_EQ(decory, c.decory);
        BITMAP *attendue = image_attendue(c, fond);
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) {
                ASSERT_EQ(getpixel(buffer, x, y), getpixel(attendue, x, y))
                    << "origin (" << c.decorx << ", " << c.decory << ") at " << x << "," << y;
                ASSERT_EQ(getpixel(screen, x, y), getpixel(attendue, x, y)) << "screen at " << x << "," << y;
            }
        destroy_bitmap(attendue);
    }
}

TEST(PasseImage, SpotChecksOfTheFirstFrame)
{
    installer_allegro_memoire();
    const int fond = makecol(40, 80, 120);
    scene_memoire(fond);
    passe_image();
    const int rouge = makecol(255, 0, 0), vert = makecol(0, 255, 0), bleu = makecol(0, 0, 255);
    const int champ = makecol(0, 0, 32);
    // The red frame just outside the view, the view from (100, 100).
    EXPECT_EQ(getpixel(screen, 164, 92), rouge);
    EXPECT_EQ(getpixel(screen, 475, 468), rouge);
    EXPECT_EQ(getpixel(screen, 164, 300), rouge);
    EXPECT_EQ(getpixel(screen, 165, 93), getpixel(decor, 100, 100));
    EXPECT_EQ(getpixel(screen, 474, 467), getpixel(decor, 409, 474));
    // Radar: border, field, the green box's corners and the field just outside them.
    EXPECT_EQ(getpixel(screen, 270, 1), bleu);
    EXPECT_EQ(getpixel(screen, 370, 90), bleu);
    EXPECT_EQ(getpixel(screen, 271, 2), champ);
    EXPECT_EQ(getpixel(screen, 369, 89), champ);
    EXPECT_EQ(getpixel(screen, 280, 9), vert);
    EXPECT_EQ(getpixel(screen, 311, 40), vert);
    EXPECT_EQ(getpixel(screen, 279, 9), champ);
    EXPECT_EQ(getpixel(screen, 312, 40), champ);
    // The marker fills 8x8 from (291, 20), scaled from the heading's image; the tank stands at
    // (305, 265) over the view.
    int marque = 0;
    for (int y = 20; y < 28; y++)
        for (int x = 291; x < 299; x++)
            marque += getpixel(screen, x, y) != champ;
    EXPECT_GT(marque, 20);
    EXPECT_EQ(getpixel(screen, 290, 24), champ);
    EXPECT_EQ(getpixel(screen, 299, 24), champ);
    EXPECT_EQ(getpixel(screen, 305 + 10, 265 + 10), getpixel(ANIM[3], 10, 10));
    // Outside every drawn place the buffer keeps what it held.
    for (int x = 0; x < 640; x += 7) {
        EXPECT_EQ(getpixel(screen, x, 0), fond);
        EXPECT_EQ(getpixel(screen, x, 91), fond);
        EXPECT_EQ(getpixel(screen, x, 479), fond);
    }
    EXPECT_EQ(getpixel(screen, 163, 300), fond);
    EXPECT_EQ(getpixel(screen, 476, 300), fond);
    EXPECT_EQ(getpixel(screen, 269, 45), fond);
    EXPECT_EQ(getpixel(screen, 371, 45), fond);
}

TEST(PasseImage, EachPassCoversTheLastOnesRadar)
{
    installer_allegro_memoire();
    scene_memoire(makecol(40, 80, 120));
    joueur->direction = 4;
    joueur->vitesse = 5;
    for (int i = 0; i < 30; i++)
        passe_image();
    // The box is now 150 decor rows further down; its first place is plain field again.
    EXPECT_EQ(decory, 250);
    EXPECT_EQ(getpixel(screen, 280, 9), makecol(0, 0, 32));
    EXPECT_EQ(getpixel(screen, 280, 1 + 250 / 12), makecol(0, 255, 0));
    EXPECT_EQ(getpixel(screen, 295, 24), makecol(0, 0, 32));
}
