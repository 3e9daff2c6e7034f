// balade in an X server of its own, with the generated images: where the hero starts and what it
// shows first, its steps by the arrow keys, one frame per key, and Esc.
#include <X11/keysym.h>
#include <cstdlib>

#include "attendu_scene.h"
#include "balade.h"
#include "essai_ecran.h"

using namespace scene;

// The hero as the screen should show it.
struct Vu {
    int x, y;
    char famille;
    int image;
};

static Image565 scene_avec_heros(const Vu &h)
{
    Image565 image = decor_attendu(dossier_images());
    poser_heros(&image, dossier_images(), h.famille, h.image, h.x, h.y);
    return image;
}

// The hero's first place: rand unseeded, that is as srand(1) leaves it.
static balade::Personnage depart()
{
    srand(1);
    balade::Personnage heros;
    init_bonhom(&heros);
    return heros;
}

class Balade : public EssaiEcran {};

TEST_F(Balade, StartsOnTheSameCellInEveryRunShowingTheSecondDownImage)
{
    balade::Personnage heros = depart();
    ASSERT_TRUE(position_libre(heros.x, heros.y, 32, 32));
    // Slot 1 whatever the direction: hero_d1.
    Image565 attendue = scene_avec_heros({heros.x, heros.y, 'd', 1});
    for (int essai = 0; essai < 2; essai++) {
        Surface surface = lancer(BINAIRE_BALADE, 640, 480);
        ASSERT_TRUE(surface.trouvee);
        Image565 vue;
        EXPECT_TRUE(attendre_image_egale(serveur_x(), surface, attendue, DELAI_IMAGE_MS, &vue))
            << "run " << essai << ": " << difference(vue, attendue);
        // Full screen: centred on the 1024x768 root once the library has moved its window there.
        EXPECT_TRUE(attendre_place(serveur_x(), &surface, 192, 144, DELAI_SURFACE_MS))
            << "at " << surface.x << "," << surface.y;
        FinProgramme fin = terminer_par_echap();
        EXPECT_TRUE(fin.finie && !fin.par_signal && fin.code == 0) << decrire_fin(fin) << fin.sortie << fin.erreurs;
    }
}

TEST_F(Balade, ArrowsStepEightPixelsOverWalkableCellsOnlyOneFramePerKey)
{
    // Worked from the start cell (3, 1), facing up: (3, 0) above holds 7.
    balade::Personnage heros = depart();
    ASSERT_EQ(heros.x, 96);
    ASSERT_EQ(heros.y, 32);
    ASSERT_EQ(heros.direction, balade::HAUT);
    struct Pas {
        unsigned long touche;
        Vu apres;
    };
    const Pas pas[] = {
        {XK_Up, {96, 32, 'u', 1}},     // refused: turns up only
        {XK_Right, {104, 32, 'r', 2}},
        {XK_Up, {104, 32, 'u', 3}},    // refused: (3, 0) again
        {XK_Left, {96, 32, 'l', 0}},
        {XK_Left, {88, 32, 'l', 1}},
        {XK_space, {88, 32, 'l', 2}},  // no arrow: in place, next image
        {XK_Down, {88, 40, 'd', 3}},
    };
    Surface surface = lancer(BINAIRE_BALADE, 640, 480);
    ASSERT_TRUE(surface.trouvee);
    Image565 vue;
    ASSERT_TRUE(attendre_image_egale(serveur_x(), surface, scene_avec_heros({96, 32, 'd', 1}), DELAI_IMAGE_MS));
    for (const Pas &p : pas) {
        taper(serveur_x(), p.touche);
        Image565 attendue = scene_avec_heros(p.apres);
        ASSERT_TRUE(attendre_image_egale(serveur_x(), surface, attendue, DELAI_IMAGE_MS, &vue))
            << "after key 0x" << std::hex << p.touche << ": " << difference(vue, attendue);
    }
    // With no key the screen stays as it is.
    pause_ms(300);
    EXPECT_TRUE(images_egales(capturer(serveur_x(), surface), scene_avec_heros({88, 40, 'd', 3})));

    // Keys typed in a row are all taken, one step each.
    for (int k = 0; k < 3; k++)
        taper(serveur_x(), XK_Right);
    Image565 attendue = scene_avec_heros({112, 40, 'r', 2});
    EXPECT_TRUE(attendre_image_egale(serveur_x(), surface, attendue, DELAI_IMAGE_MS, &vue)) << difference(vue, attendue);
    pause_ms(200);
    EXPECT_TRUE(images_egales(capturer(serveur_x(), surface), attendue));

    FinProgramme fin = terminer_par_echap();
    EXPECT_TRUE(fin.finie && !fin.par_signal && fin.code == 0) << decrire_fin(fin) << fin.sortie << fin.erreurs;
}
