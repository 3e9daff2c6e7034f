// What the two programs' characters share, run with each program's own record and numbering:
// placement, the hero's step by one key, the hero images and their slots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
#include <vector>

#include "allegro_memoire.h"
#include "balade.h"
#include "fichiers_scene.h"
#include "foule.h"
#include "personnage.h"

using namespace scene;

// The seed whose first draws give column c, row r, then the parities `pas` (1 odd, 0 even).
static unsigned graine_pour(int c, int r, const std::vector<int> &pas)
{
    for (unsigned graine = 1; graine < 50000000; graine++) {
        srand(graine);
        if (rand() % 20 != c || rand() % 15 != r)
            continue;
        bool bon = true;
        for (int p : pas)
            bon = bon && rand() % 2 == p;
        if (bon)
            return graine;
    }
    return 0;
}

template <typename P>
class ParProgramme : public ::testing::Test {};
typedef ::testing::Types<balade::Personnage, foule::Personnage> LesDeuxRecords;
TYPED_TEST_SUITE(ParProgramme, LesDeuxRecords);

TYPED_TEST(ParProgramme, InitBonhomWalksToTheFirstWalkableCellWithItsDraws)
{
    struct Cas {
        int c, r;              // the first drawn cell
        std::vector<int> pas;  // parities of the walk's draws: 1 right, 0 down
        int x, y;              // where the walk ends, in pixels
    };
    const Cas cas[] = {
        {5, 2, {}, 160, 64},           // walkable at once: three draws in all
        {19, 0, {1}, 0, 0},            // 101; right from column 19 goes on at column 0
        {0, 14, {0}, 0, 0},            // 81; down from row 14 goes on at row 0
        {17, 1, {1, 1, 1}, 0, 32},     // 101, 101, 101, then (0, 1)
        {18, 2, {0, 1}, 608, 96},      // 101 down to 101 (18, 3), right to (19, 3)
    };
    for (const Cas &c : cas) {
        unsigned graine = graine_pour(c.c, c.r, c.pas);
        ASSERT_NE(graine, 0u);
        srand(graine);
        std::vector<int> tirages;
        for (size_t k = 0; k < 4 + c.pas.size(); k++)
            tirages.push_back(rand());

        TypeParam p;
        p.image_courante = 7;
        srand(graine);
        init_bonhom(&p);
        EXPECT_EQ(p.x, c.x) << c.c << "," << c.r;
        EXPECT_EQ(p.y, c.y) << c.c << "," << c.r;
        EXPECT_EQ(p.largeur, 32);
        EXPECT_EQ(p.hauteur, 32);
        EXPECT_EQ(p.nb_images, 4);
        EXPECT_EQ(p.image_courante, 0);
        // The direction is the draw after the walk's, and nothing more is drawn.
        EXPECT_EQ(p.direction, tirages[2 + c.pas.size()] % 4);
        EXPECT_EQ(rand(), tirages[3 + c.pas.size()]);
    }
}

TYPED_TEST(ParProgramme, InitBonhomAlwaysEndsOnAWalkableCell)
{
    for (unsigned graine = 1; graine <= 2000; graine++) {
        srand(graine);
        TypeParam p;
        init_bonhom(&p);
        ASSERT_EQ(p.x % 32, 0);
        ASSERT_EQ(p.y % 32, 0);
        ASSERT_TRUE(position_libre(p.x, p.y, 32, 32)) << graine;
        ASSERT_GE(p.direction, 0);
        ASSERT_LE(p.direction, 3);
    }
}

// The hero images of the tests' own files, loaded by recup_sprite in the program's slot order.
class Heros : public ::testing::Test {
protected:
    void SetUp() override
    {
        installer_allegro_memoire();
        ASSERT_TRUE(getcwd(ici, sizeof ici));
        dossier = dossier_temporaire();
        ecrire_heros(dossier);
        ASSERT_EQ(chdir(dossier.c_str()), 0);
        buffer = create_bitmap(640, 480);
    }
    void TearDown() override
    {
        destroy_bitmap(buffer);
        ASSERT_EQ(chdir(ici), 0);
        effacer_dossier_scene(dossier);
    }
    char ici[4096];
    std::string dossier;
    BITMAP *buffer;
};

static char famille_de(const Variante &v, int direction)
{
    if (direction == v.bas)
        return 'd';
    if (direction == v.haut)
        return 'u';
    if (direction == v.gauche)
        return 'l';
    return 'r';
}

TEST_F(Heros, RecupSpriteFillsEachProgramsSlots)
{
    struct Cas {
        const Variante *v;
        const char *familles_par_rangee;  // the family in slots 0-3, 4-7, 8-11, 12-15
    };
    for (Cas c : {Cas{&balade::VARIANTE, "dulr"}, Cas{&foule::VARIANTE, "urdl"}}) {
        BITMAP *sprites[16] = {};
        recup_sprite(sprites, *c.v, __LINE__);
        for (int slot = 0; slot < 16; slot++) {
            ASSERT_NE(sprites[slot], nullptr);
            EXPECT_EQ(pixel_565(sprites[slot], 5, 5), couleur_heros(c.familles_par_rangee[slot / 4], slot % 4))
                << c.v->module << " slot " << slot;
            // The row of a slot is the direction that shows it.
            EXPECT_EQ(famille_de(*c.v, slot / 4), c.familles_par_rangee[slot / 4]);
        }
        for (BITMAP *b : sprites)
            destroy_bitmap(b);
    }
}

struct Pas {
    int x, y;        // the hero's place before the key
    int touche;      // scan code
    int nx, ny;      // its place after
    char famille;    // the family it faces after ('-': as before)
};

static const Pas PAS_HEROS[] = {
    {0, 0, KEY_RIGHT, 8, 0, 'r'},
    {0, 0, KEY_DOWN, 0, 8, 'd'},
    {8, 0, KEY_LEFT, 0, 0, 'l'},
    {0, 32, KEY_UP, 0, 24, 'u'},
    // Off the scene: refused, but the hero turns.
    {0, 0, KEY_LEFT, 0, 0, 'l'},
    {0, 0, KEY_UP, 0, 0, 'u'},
    {608, 64, KEY_RIGHT, 608, 64, 'r'},
    {128, 448, KEY_DOWN, 128, 448, 'd'},
    // A corner on a blocked cell.
    {64, 0, KEY_RIGHT, 64, 0, 'r'},     // (3, 0) holds 7
    {32, 96, KEY_DOWN, 32, 96, 'd'},    // (1, 4) holds 1
    {608, 64, KEY_LEFT, 608, 64, 'l'},  // (18, 2) holds 101
    {96, 32, KEY_UP, 96, 32, 'u'},      // (3, 0) holds 7
    // Any other key: no move, no turn.
    {0, 0, KEY_A, 0, 0, '-'},
    {608, 64, KEY_SPACE, 608, 64, '-'},
};

template <typename P>
static void jouer_les_pas(BITMAP *buffer, BITMAP *sprites[16], const Variante &v)
{
    for (const Pas &c : PAS_HEROS) {
        for (int avant = 0; avant < 4; avant++) {
            P heros;
            heros.x = c.x;
            heros.y = c.y;
            heros.largeur = heros.hauteur = 32;
            heros.nb_images = 4;
            heros.image_courante = 1;
            heros.direction = avant;
            clear_to_color(buffer, 0);
            simulate_keypress(c.touche << 8);
            move_player(buffer, sprites, &heros, v);
            std::string quoi = std::string(v.module) + " key " + std::to_string(c.touche) + " at " +
                               std::to_string(c.x) + "," + std::to_string(c.y);
            EXPECT_EQ(heros.x, c.nx) << quoi;
            EXPECT_EQ(heros.y, c.ny) << quoi;
            EXPECT_EQ(heros.image_courante, 2) << quoi;
            EXPECT_EQ(heros.largeur, 32);
            EXPECT_EQ(heros.nb_images, 4);
            char famille = c.famille == '-' ? famille_de(v, avant) : c.famille;
            EXPECT_EQ(famille_de(v, heros.direction), famille) << quoi;
            if (v.move_player_dessine) {
                // Drawn where it now stands, with the image after the advance, masked.
                EXPECT_EQ(pixel_565(buffer, c.nx + 31, c.ny + 31), couleur_heros(famille, 2)) << quoi;
                EXPECT_EQ(pixel_565(buffer, c.nx + 1, c.ny), couleur_heros(famille, 2)) << quoi;
                EXPECT_EQ(pixel_565(buffer, c.nx, c.ny), 0) << quoi;
                // Not where it stood before.
                if (c.nx != c.x) {
                    EXPECT_EQ(pixel_565(buffer, c.x + (c.nx < c.x ? 31 : 0), c.y + 5), 0) << quoi;
                }
                if (c.ny != c.y) {
                    EXPECT_EQ(pixel_565(buffer, c.x + 5, c.y + (c.ny < c.y ? 31 : 0)), 0) << quoi;
                }
            } else {
                for (int y = 0; y < 480; y += 4)
                    for (int x = 0; x < 640; x += 4)
                        ASSERT_EQ(pixel_565(buffer, x, y), 0) << quoi;
            }
            EXPECT_FALSE(keypressed());
        }
    }
}

TEST_F(Heros, MovePlayerStepsTurnsAndAnimatesByOneKey)
{
    struct Cas {
        const Variante *v;
        void (*jouer)(BITMAP *, BITMAP *[16], const Variante &);
    };
    for (Cas c : {Cas{&balade::VARIANTE, jouer_les_pas<balade::Personnage>},
                  Cas{&foule::VARIANTE, jouer_les_pas<foule::Personnage>}}) {
        BITMAP *sprites[16];
        recup_sprite(sprites, *c.v, __LINE__);
        c.jouer(buffer, sprites, *c.v);
        for (BITMAP *b : sprites)
            destroy_bitmap(b);
    }
}

TEST_F(Heros, OneKeyPerCallAndFourStepsMakeOneCell)
{
    BITMAP *sprites[16];
    recup_sprite(sprites, balade::VARIANTE, __LINE__);
    balade::Personnage heros = {0, 0, 32, 32, 4, 3, balade::HAUT};
    for (int k = 0; k < 4; k++)
        simulate_keypress(KEY_RIGHT << 8);
    simulate_keypress(KEY_DOWN << 8);
    for (int k = 0; k < 4; k++) {
        move_player(buffer, sprites, &heros, balade::VARIANTE);
        EXPECT_EQ(heros.x, 8 * (k + 1));
        EXPECT_TRUE(keypressed());
    }
    EXPECT_EQ(heros.y, 0);
    EXPECT_EQ(heros.image_courante, 3);  // four advances bring it back
    move_player(buffer, sprites, &heros, balade::VARIANTE);
    EXPECT_EQ(heros.x, 32);
    EXPECT_EQ(heros.y, 8);
    EXPECT_EQ(heros.direction, balade::BAS);
    EXPECT_EQ(heros.image_courante, 0);
    EXPECT_FALSE(keypressed());
    for (BITMAP *b : sprites)
        destroy_bitmap(b);
}

TEST_F(Heros, NonArrowKeysCycleTheImageInPlace)
{
    BITMAP *sprites[16];
    recup_sprite(sprites, foule::VARIANTE, __LINE__);
    foule::Personnage heros = {320, 224, 32, 32, foule::GAUCHE, 4, 0};
    for (int k = 1; k <= 8; k++) {
        simulate_keypress(KEY_ENTER << 8);
        move_player(buffer, sprites, &heros, foule::VARIANTE);
        EXPECT_EQ(heros.image_courante, k % 4);
        EXPECT_EQ(heros.x, 320);
        EXPECT_EQ(heros.y, 224);
        EXPECT_EQ(heros.direction, foule::GAUCHE);
    }
    for (BITMAP *b : sprites)
        destroy_bitmap(b);
}
