// balade: a hero on a one-screen gridded decor, walked one 8-pixel step per arrow key over the
// walkable tiles only; Esc quits. The hero starts on the same cell in every run.
#include <allegro.h>
#include <cstdlib>

#include "balade.h"
#include "demarrage.h"
#include "erreur_fatale.h"
#include "personnage.h"
#include "scene.h"

using namespace balade;

static const char *const MODULE = "balade";
static const int IMAGE_DE_DEPART = 1;  // the second down image, whatever the hero's direction

static void clean_sortie(BITMAP *decor, BITMAP *buffer, BITMAP *sprites_heros[NB_SPRITES], Personnage *heros)
{
    detruire_bitmaps(decor, buffer, sprites_heros);
    free(heros);
}

int main()
{
    // 1. The library, the keyboard and the timer. rand is never seeded: the same hero every run.
    const char *echec = demarrer_allegro();
    if (echec) erreur_fatale(__LINE__, MODULE, echec);

    // 2. Full screen 640x480 in 16-bit colour.
    set_color_depth(16);
    if (set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, 640, 480, 0, 0) != 0) erreur_fatale(__LINE__, MODULE, allegro_error);

    // 3. The back buffer, then the decor, shown once.
    BITMAP *buffer = create_bitmap(SCREEN_W, SCREEN_H);
    if (!buffer) erreur_fatale(__LINE__, MODULE, "create double buffer");
    BITMAP *decor = construct_decor(MODULE, __LINE__);
    blit(decor, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);

    // 4. The hero, placed before its images are loaded.
    Personnage *heros = (Personnage *)malloc(sizeof(Personnage));
    if (!heros) erreur_fatale(__LINE__, MODULE, ECHEC_ALLOCATION);
    init_bonhom(heros);
    BITMAP *sprites_heros[NB_SPRITES];
    recup_sprite(sprites_heros, VARIANTE, __LINE__);

    // 5. Its first picture, straight on the screen.
    stretch_sprite(screen, sprites_heros[IMAGE_DE_DEPART], heros->x, heros->y, heros->largeur, heros->hauteur);

    // 6. One new frame per waiting key until Esc; nothing is drawn while no key waits.
    while (!key[KEY_ESC]) {
        if (!keypressed())
            continue;
        blit(decor, buffer, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
        move_player(buffer, sprites_heros, heros, VARIANTE);
        blit(buffer, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    }

    // 7. Clean up.
    clean_sortie(decor, buffer, sprites_heros, heros);
    return 0;
}
END_OF_MAIN()
