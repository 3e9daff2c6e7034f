// The tank's controls (speed and heading from the arrows held in key[]) and its movement over the
// decor (the view origin along the heading, kept inside the decor), and its drawing.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "allegro_memoire.h"
#include "globales.h"
#include "input.h"
#include "joueur.h"
#include "scene_test.h"

class Patrouille : public ::testing::Test {
protected:
    void SetUp() override
    {
        installer_allegro_memoire();
        scene_memoire(makecol(10, 20, 30));
    }
    void TearDown() override { relacher_touches(); }
};

TEST_F(Patrouille, HeldArrowsStepSpeedAndHeadingOncePerCall)
{
    struct Cas {
        const char *nom;
        int vitesse, direction;
        std::vector<int> touches;
        std::vector<std::pair<int, int>> apres;  // (speed, heading) after each call
    };
    std::vector<Cas> cas = {
        {"up from 0 saturates at 5", 0, 3, {KEY_UP}, {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {5, 3}, {5, 3}}},
        {"down from 0 saturates at -5", 0, 3, {KEY_DOWN}, {{-1, 3}, {-2, 3}, {-3, 3}, {-4, 3}, {-5, 3}, {-5, 3}}},
        {"right from 3 makes a full turn", 2, 3, {KEY_RIGHT},
         {{2, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 0}, {2, 1}, {2, 2}, {2, 3}}},
        {"left at 0 wraps to 7", -1, 0, {KEY_LEFT}, {{-1, 7}, {-1, 6}}},
        {"up and down at 0 cancel", 0, 3, {KEY_UP, KEY_DOWN}, {{0, 3}, {0, 3}}},
        {"up and down at 5 leave 4", 5, 3, {KEY_UP, KEY_DOWN}, {{4, 3}, {4, 3}, {4, 3}}},
        {"up and down at -5 leave -5", -5, 3, {KEY_UP, KEY_DOWN}, {{-5, 3}, {-5, 3}}},
        {"right and left across the wrap", 0, 7, {KEY_RIGHT, KEY_LEFT}, {{0, 7}, {0, 7}}},
        {"right and left at 0", 0, 0, {KEY_LEFT, KEY_RIGHT}, {{0, 0}}},
        {"all four at 5", 5, 7, {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT}, {{4, 7}, {4, 7}}},
        {"none: the tank keeps its speed", 3, 5, {}, {{3, 5}, {3, 5}}},
        {"Esc and space change nothing", -2, 1, {KEY_ESC, KEY_SPACE}, {{-2, 1}}},
    };
    for (const Cas &c : cas) {
        relacher_touches();
        joueur->vitesse = c.vitesse;
        joueur->direction = c.direction;
        for (int touche : c.touches)
            key[touche] = 1;
        for (size_t i = 0; i < c.apres.size(); i++) {
            getInput();
            EXPECT_EQ(std::make_pair((int)joueur->vitesse, (int)joueur->direction), c.apres[i])
                << c.nom << ", call " << i + 1;
        }
        // The position on the screen is not the controls' business.
        EXPECT_EQ(joueur->x, 320) << c.nom;
        EXPECT_EQ(joueur->y, 280) << c.nom;
    }
}

TEST_F(Patrouille, KeysOnlyInTheBufferDoNothing)
{
    // A press and release between two calls leaves the key buffer full but key[] up.
    simulate_keypress(KEY_UP << 8);
    simulate_keypress(KEY_RIGHT << 8);
    getInput();
    EXPECT_EQ(joueur->vitesse, 0);
    EXPECT_EQ(joueur->direction, 3);
}

TEST_F(Patrouille, TheViewOriginMovesAlongTheHeadingAndStaysInTheDecor)
{
    struct Cas {
        int direction, vitesse, x, y;
        std::vector<std::pair<int, int>> apres;  // (decorx, decory) after each call
    };
    std::vector<Cas> cas = {
        // Every heading, forwards and backwards, from the start position.
        {0, 5, 100, 100, {{100, 95}, {100, 90}}},
        {1, 5, 100, 100, {{105, 95}}},
        {2, 5, 100, 100, {{105, 100}}},
        {3, 5, 100, 100, {{105, 105}, {110, 110}}},
        {4, 5, 100, 100, {{100, 105}}},
        {5, 5, 100, 100, {{95, 105}}},
        {6, 5, 100, 100, {{95, 100}}},
        {7, 5, 100, 100, {{95, 95}}},
        {0, -5, 100, 100, {{100, 105}, {100, 110}}},
        {1, -3, 100, 100, {{97, 103}}},
        {2, -1, 100, 100, {{99, 100}}},
        {3, -5, 100, 100, {{95, 95}}},
        {4, -2, 100, 100, {{100, 98}}},
        {5, -5, 100, 100, {{105, 95}}},
        {6, -4, 100, 100, {{104, 100}}},
        {7, -5, 100, 100, {{105, 105}}},
        {3, 0, 100, 100, {{100, 100}, {100, 100}}},
        // The clamps: right and bottom at 682 and 681, left and top at 0.
        {2, 5, 680, 100, {{682, 100}, {682, 100}}},
        {4, 5, 300, 679, {{300, 681}, {300, 681}}},
        {0, 5, 300, 2, {{300, 0}}},
        {6, 5, 3, 300, {{0, 300}}},
        {7, 5, 0, 0, {{0, 0}, {0, 0}}},
        {3, -5, 0, 0, {{0, 0}}},
        {3, 5, 680, 679, {{682, 681}, {682, 681}}},
        // A diagonal against one edge slides along it.
        {1, 5, 0, 0, {{5, 0}, {10, 0}}},
        {3, 5, 100, 681, {{105, 681}, {110, 681}}},
        {1, 5, 682, 100, {{682, 95}, {682, 90}}},
        {5, -5, 0, 300, {{5, 295}}},
        // A heading the controls never give moves nothing.
        {8, 5, 100, 100, {{100, 100}}},
        {-1, 5, 100, 100, {{100, 100}}},
    };
    for (const Cas &c : cas) {
        joueur->direction = c.direction;
        joueur->vitesse = c.vitesse;
        decorx = c.x;
        decory = c.y;
        for (size_t i = 0; i < c.apres.size(); i++) {
            bougeJoueur();
            EXPECT_EQ(std::make_pair((int)decorx, (int)decory), c.apres[i])
                << "heading " << c.direction << ", speed " << c.vitesse << " from (" << c.x << ", " << c.y
                << "), call " << i + 1;
        }
        // Only the origin is held at the edges: the tank keeps its speed and heading.
        EXPECT_EQ(joueur->vitesse, c.vitesse);
        EXPECT_EQ(joueur->direction, c.direction);
    }
}

TEST_F(Patrouille, TheClampsFollowTheDecorsSize)
{
    destroy_bitmap(decor);
    decor = create_bitmap(400, 500);
    joueur->direction = 3;
    joueur->vitesse = 5;
    decorx = 88;
    decory = 123;
    bougeJoueur();
    EXPECT_EQ(decorx, 90);   // 400 - 310
    EXPECT_EQ(decory, 125);  // 500 - 375
}

TEST_F(Patrouille, TheTankIsDrawnMaskedAtTheSamePlaceWhateverItsHeading)
{
    const int fond = makecol(10, 20, 30);
    for (int direction = 0; direction < 8; direction++) {
        clear_to_color(buffer, fond);
        joueur->direction = direction;
        joueur->vitesse = 5;
        dessineJoueur();
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) {
                bool dans_image = x >= 305 && x <= 336 && y >= 265 && y <= 296;
                int attendu = fond;
                if (dans_image && getpixel(ANIM[direction], x - 305, y - 265) != makecol(255, 0, 255))
                    attendu = getpixel(ANIM[direction], x - 305, y - 265);
                ASSERT_EQ(getpixel(buffer, x, y), attendu) << "heading " << direction << " at " << x << "," << y;
            }
    }
}
