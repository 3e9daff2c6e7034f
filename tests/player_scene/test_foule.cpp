// foule's crowd: the clock test, the wanderers' steps and choices of direction, the drawing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <vector>

#include "allegro_memoire.h"
#include "foule.h"

using namespace scene;

using namespace foule;

// --- top, with a clock of the test's own ---------------------------------------------------------

static std::vector<int> lectures;  // what the clock reads, call after call
static size_t prochaine;
static int horloge_reglee()
{
    return lectures.at(prochaine++);
}

TEST(Top, DueOnlyStrictlyAfterThePeriodAndRenewedFromASecondReading)
{
    struct Cas {
        std::vector<int> lectures;
        int resultat;
        int32_t tampon_apres;
    };
    const Cas cas[] = {
        {{1100}, 0, 1000},        // exactly stamp + 100: not yet
        {{1050}, 0, 1000},
        {{900}, 0, 1000},
        {{1101, 1101}, 1, 1101},
        {{1101, 1108}, 1, 1108},  // the second reading, not the first
        {{5000, 5003}, 1, 5003},  // late: the lost time is not made up
    };
    for (const Cas &c : cas) {
        lectures = c.lectures;
        prochaine = 0;
        int32_t tampon = 1000;
        EXPECT_EQ(top(&tampon, 100, horloge_reglee), c.resultat) << c.lectures[0];
        EXPECT_EQ(tampon, c.tampon_apres) << c.lectures[0];
        EXPECT_EQ(prochaine, c.lectures.size()) << c.lectures[0];
    }
}

TEST(Top, TheDefaultClockIsMillisecondsOfElapsedTime)
{
    // A sleeping process's processor time does not advance; elapsed milliseconds do.
    int32_t tampon = horloge_ms();
    EXPECT_EQ(top(&tampon, 100), 0);
    usleep(150 * 1000);
    EXPECT_EQ(top(&tampon, 100), 1);
    EXPECT_EQ(top(&tampon, 100), 0);
}

// --- choisir_direction -----------------------------------------------------------------------

TEST(ChoisirDirection, SenseDrawnFirstThenTheStartThenOnePastIt)
{
    // Around (13, 1) all four neighbours are walkable: the first tried direction wins.
    for (unsigned graine = 1; graine <= 200; graine++) {
        srand(graine);
        int sens = 2 * (rand() % 2) - 1;
        int depart = rand() % 4;
        int suivant = rand();
        srand(graine);
        ASSERT_EQ(choisir_direction(13, 1), (depart + sens + 4) % 4) << graine;
        ASSERT_EQ(rand(), suivant) << "two draws per call";
    }
}

TEST(ChoisirDirection, OnlyWalkableNeighboursInsideTheGrid)
{
    struct Cas {
        int col, row;
        std::set<int> possibles;
    };
    const Cas cas[] = {
        {18, 0, {GAUCHE}},          // its only walkable neighbour
        {19, 2, {BAS}},             // right of it lies outside the grid
        {0, 0, {DROITE, BAS}},
        {19, 14, {}},               // blocked all round (and itself blocked)
        {2, 11, {DROITE}},
        {3, 0, {BAS, GAUCHE}},      // a blocked cell: its own value is not looked at
        {2, 3, {HAUT, DROITE, GAUCHE}},
    };
    for (const Cas &c : cas) {
        std::set<int> vus;
        for (unsigned graine = 1; graine <= 200; graine++) {
            srand(graine);
            int d = choisir_direction(c.col, c.row);
            if (c.possibles.empty()) {
                ASSERT_EQ(d, -1);
            } else {
                ASSERT_EQ(c.possibles.count(d), 1u) << c.col << "," << c.row << " gave " << d;
            }
            vus.insert(d);
        }
        EXPECT_EQ(vus, c.possibles.empty() ? std::set<int>{-1} : c.possibles) << c.col << "," << c.row;
    }
}

// A matrix without the invariant: one walkable cell, (5, 5), with no walkable neighbour.
static std::vector<int16_t> matrice_isolee()
{
    std::vector<int16_t> m(20 * 15, 81);
    m[5 * 20 + 5] = CASE_LIBRE;
    return m;
}

TEST(ChoisirDirection, NoneFoundGivesMinusOneAfterItsTwoDraws)
{
    std::vector<int16_t> m = matrice_isolee();
    srand(3);
    rand();
    rand();
    int suivant = rand();
    srand(3);
    EXPECT_EQ(choisir_direction(5, 5, m.data()), -1);
    EXPECT_EQ(rand(), suivant);
}

// --- move_bonhom -----------------------------------------------------------------------------

static Personnage errant(int x, int y, int direction, int image = 0)
{
    Personnage p = {x, y, 32, 32, direction, 4, image};
    return p;
}

TEST(MoveBonhom, AnAcceptedStepMovesEightAndDrawsNothing)
{
    struct Cas {
        int x, y, direction, nx, ny;
    };
    const Cas cas[] = {
        {0, 32, HAUT, 0, 24},
        {0, 0, DROITE, 8, 0},
        {0, 0, BAS, 0, 8},
        {8, 0, GAUCHE, 0, 0},
        {16, 0, DROITE, 24, 0},  // between two cells, on its way
    };
    for (const Cas &c : cas) {
        srand(11);
        int premier = rand();
        srand(11);
        Personnage p = errant(c.x, c.y, c.direction, 3);
        move_bonhom(&p);
        EXPECT_EQ(p.x, c.nx);
        EXPECT_EQ(p.y, c.ny);
        EXPECT_EQ(p.direction, c.direction);
        EXPECT_EQ(p.image_courante, 0);
        EXPECT_EQ(rand(), premier);
    }
}

TEST(MoveBonhom, ARefusedStepChoosesFromTheCellUnderTheRefusedCorner)
{
    struct Cas {
        int col, row, direction;
        std::set<int> possibles;  // what that cell's neighbours allow
    };
    const Cas cas[] = {
        {19, 2, DROITE, {BAS}},                 // off the right edge: its own cell
        {0, 0, HAUT, {DROITE, BAS}},            // row 0: its own cell
        {0, 0, GAUCHE, {DROITE, BAS}},          // column 0: its own cell
        {3, 1, HAUT, {BAS, GAUCHE}},            // the blocked (3, 0) above it
        {3, 3, GAUCHE, {HAUT, DROITE, GAUCHE}}, // the blocked (2, 3) left of it
        {1, 3, BAS, {HAUT, GAUCHE}},            // its own cell
        {1, 3, DROITE, {HAUT, GAUCHE}},         // its own cell
        {4, 14, BAS, {HAUT, DROITE}},           // off the bottom edge: its own cell
    };
    for (const Cas &c : cas) {
        std::set<int> vus;
        for (unsigned graine = 1; graine <= 200; graine++) {
            srand(graine);
            rand();
            rand();
            int suivant = rand();
            srand(graine);
            Personnage p = errant(32 * c.col, 32 * c.row, c.direction, graine % 4);
            move_bonhom(&p);
            ASSERT_EQ(p.x, 32 * c.col);
            ASSERT_EQ(p.y, 32 * c.row);
            ASSERT_EQ(p.image_courante, (int)(graine + 1) % 4);
            ASSERT_EQ(c.possibles.count(p.direction), 1u) << c.col << "," << c.row << " gave " << p.direction;
            ASSERT_EQ(rand(), suivant) << "two draws per refusal";
            vus.insert(p.direction);
        }
        EXPECT_EQ(vus, c.possibles) << c.col << "," << c.row;
    }
}

TEST(MoveBonhom, WithNoFreeDirectionItKeepsItsDirectionAndStaysPut)
{
    // Refused going up or left, it looks from the blocked cell beside it and turns back toward its
    // own; refused going right or down, it looks from its own cell, finds nothing, and keeps going
    // the way it faced.
    std::vector<int16_t> m = matrice_isolee();
    struct Cas {
        int direction, ensuite;
    };
    for (Cas c : {Cas{HAUT, BAS}, Cas{GAUCHE, DROITE}, Cas{DROITE, DROITE}, Cas{BAS, BAS}}) {
        Personnage p = errant(160, 160, c.direction);
        srand(5);
        for (int pas = 1; pas <= 8; pas++) {
            move_bonhom(&p, m.data());
            EXPECT_EQ(p.x, 160);
            EXPECT_EQ(p.y, 160);
            EXPECT_EQ(p.direction, c.ensuite) << c.direction;
            EXPECT_EQ(p.image_courante, pas % 4);
        }
    }
}

// --- the crowd -------------------------------------------------------------------------------

struct Foule {
    Personnage *p[NB_PERSONNAGES];
    Foule(unsigned graine)
    {
        srand(graine);
        init_all_bonhom(p, __LINE__);
    }
    ~Foule()
    {
        for (Personnage *q : p)
            free(q);
    }
};

static bool sur_une_case_ou_en_chemin(const Personnage *p)
{
    if (p->x % 8 != 0 || p->y % 8 != 0)
        return false;
    bool sur_colonne = p->x % 32 == 0, sur_ligne = p->y % 32 == 0;
    if (sur_colonne && sur_ligne)
        return true;
    // Between two cells only along the axis it walks.
    bool horizontale = p->direction == DROITE || p->direction == GAUCHE;
    return horizontale ? sur_ligne && !sur_colonne : sur_colonne && !sur_ligne;
}

TEST(Foule, WanderersStayOnWalkableCellsAndTheHeroIsNotMoved)
{
    installer_allegro_memoire();
    for (unsigned graine : {1u, 77u, 123456u}) {
        Foule f(graine);
        for (Personnage *q : f.p) {
            ASSERT_TRUE(position_libre(q->x, q->y, 32, 32));
            ASSERT_EQ(q->x % 32, 0);
            ASSERT_EQ(q->y % 32, 0);
            ASSERT_EQ(q->image_courante, 0);
            ASSERT_EQ(q->nb_images, 4);
        }
        Personnage heros = *f.p[HEROS];
        std::set<std::pair<int, int>> places;
        for (int pas = 0; pas < 2000; pas++) {
            move_all_bonhom(f.p);
            for (int i = 0; i < NB_ERRANTS; i++) {
                const Personnage *q = f.p[i];
                ASSERT_TRUE(position_libre(q->x, q->y, q->largeur, q->hauteur)) << i << " at step " << pas;
                ASSERT_TRUE(sur_une_case_ou_en_chemin(q)) << i << " at " << q->x << "," << q->y;
                ASSERT_GE(q->direction, 0);
                ASSERT_LE(q->direction, 3);
                ASSERT_EQ(q->image_courante, (pas + 1) % 4);
                places.insert({q->x, q->y});
            }
        }
        EXPECT_EQ(memcmp(&heros, f.p[HEROS], sizeof heros), 0);
        EXPECT_GT(places.size(), 300u);  // they do wander
    }
}

TEST(Foule, PathsDependOnTheSeedAloneNotOnKeysOrClock)
{
    installer_allegro_memoire();
    BITMAP *buffer = create_bitmap(640, 480);
    BITMAP *sprites[16];
    for (BITMAP *&b : sprites)
        b = create_bitmap(32, 32);
    const int PAS_VOULUS = 300;

    // Steps one after the other.
    Foule seule(2024);
    for (int pas = 0; pas < PAS_VOULUS; pas++)
        move_all_bonhom(seule.p);

    // The same seed in passes paced by an irregular clock, with keys for the hero in between.
    lectures.clear();
    prochaine = 0;
    std::mt19937 autre_hasard(99);  // never rand: that is the crowd's
    int temps = 0;
    for (int k = 0; k < 200000; k++) {
        temps += autre_hasard() % 40;
        lectures.push_back(temps);
    }
    Foule rythmee(2024);
    int32_t dernier_top = 0;
    const int touches[] = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_A};
    int pas = 0;
    while (pas < PAS_VOULUS) {
        ASSERT_LT(prochaine + 2, lectures.size());
        if (top(&dernier_top, 100, horloge_reglee) == 1) {
            move_all_bonhom(rythmee.p);
            pas++;
        }
        if (autre_hasard() % 3 == 0) {
            simulate_keypress(touches[autre_hasard() % 5] << 8);
            move_player(buffer, sprites, rythmee.p[HEROS], VARIANTE);
        }
    }
    for (int i = 0; i < NB_ERRANTS; i++) {
        EXPECT_EQ(rythmee.p[i]->x, seule.p[i]->x) << i;
        EXPECT_EQ(rythmee.p[i]->y, seule.p[i]->y) << i;
        EXPECT_EQ(rythmee.p[i]->direction, seule.p[i]->direction) << i;
    }
    for (BITMAP *b : sprites)
        destroy_bitmap(b);
    destroy_bitmap(buffer);
}

TEST(Foule, DrawnInIndexOrderWithTheHeroOnTop)
{
    installer_allegro_memoire();
    BITMAP *sprites[16];
    for (int slot = 0; slot < 16; slot++) {
        sprites[slot] = create_bitmap(16, 16);  // scaled to the 32x32 box
        clear_to_color(sprites[slot], makecol(10 * slot, 255 - 10 * slot, 100));
        putpixel(sprites[slot], 0, 0, makecol(255, 0, 255));
    }
    Foule f(8);
    for (int i = 0; i < NB_PERSONNAGES; i++)
        *f.p[i] = errant(32 * (i % 20), 32 * (i / 20), i % 4, (i / 4) % 4);
    // Wanderer 3 and the hero over wanderer 49's cell; wanderer 20 over wanderer 21's.
    *f.p[3] = errant(32 * 9, 64, BAS, 1);
    *f.p[HEROS] = errant(32 * 9 + 8, 64, GAUCHE, 2);
    f.p[20]->x = f.p[21]->x - 8;
    BITMAP *dest = create_bitmap(640, 480);
    clear_to_color(dest, 0);
    affiche_bonhom(dest, sprites, f.p);

    auto couleur_slot = [&](const Personnage *p) { return pixel_565(sprites[p->direction * 4 + p->image_courante], 5, 5); };
    for (int i = 0; i < NB_ERRANTS; i++) {
        if (i == 3 || i == 20 || i == 49)
            continue;
        EXPECT_EQ(pixel_565(dest, f.p[i]->x + 31, f.p[i]->y + 31), couleur_slot(f.p[i])) << i;
        EXPECT_EQ(pixel_565(dest, f.p[i]->x + 2, f.p[i]->y + 2), couleur_slot(f.p[i])) << i;
    }
    // The hero over 49 and 3 where they overlap, 49 over 3 on its left strip; 21 over 20.
    EXPECT_EQ(pixel_565(dest, 32 * 9 + 20, 70), couleur_slot(f.p[HEROS]));
    EXPECT_EQ(pixel_565(dest, 32 * 9 + 3, 70), couleur_slot(f.p[49]));
    EXPECT_EQ(pixel_565(dest, f.p[21]->x + 3, f.p[21]->y + 5), couleur_slot(f.p[21]));
    EXPECT_EQ(pixel_565(dest, f.p[20]->x + 3, f.p[20]->y + 5), couleur_slot(f.p[20]));
    // The see-through pixel, scaled to 2x2, shows what lies under it.
    EXPECT_EQ(pixel_565(dest, 32 * 9 + 8, 64), couleur_slot(f.p[49]));
    EXPECT_EQ(pixel_565(dest, 0, 0), 0);

    destroy_bitmap(dest);
    for (BITMAP *b : sprites)
        destroy_bitmap(b);
}
