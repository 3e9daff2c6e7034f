// foule: the hero among fifty characters that wander on their own over a one-screen gridded decor,
// a step every tenth of a second at most, turning to a random free direction when blocked. The
// scene waits for a first key; the arrows step the hero; Esc quits.
#include <allegro.h>
#include <cstdlib>
#include <ctime>

#include "demarrage.h"
#include "erreur_fatale.h"
#include "foule.h"
#include "horloge.h"
#include "personnage.h"
#include "scene.h"

using namespace foule;

static const char *const MODULE = "foule";

static void clean_sortie(BITMAP *decor, BITMAP *buffer, BITMAP *sprites_heros[NB_SPRITES],
                         Personnage *personnages[NB_PERSONNAGES])
{
    detruire_bitmaps(decor, buffer, sprites_heros);
    for (int i = 0; i < NB_PERSONNAGES; i++)
        free(personnages[i]);
}

int main()
{
    // 1. The library, the keyboard and the timer; placements and wandering differ each second.
    const char *echec = demarrer_allegro();
    if (echec) erreur_fatale(__LINE__, MODULE, echec);
    srand(time(NULL));

    // 2. Full screen 640x480 in 16-bit colour.
    set_color_depth(16);
    if (set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, 640, 480, 0, 0) != 0) erreur_fatale(__LINE__, MODULE, allegro_error);

    // 3. The back buffer, then the decor, shown once.
    BITMAP *buffer = create_bitmap(SCREEN_W, SCREEN_H);
    if (!buffer) erreur_fatale(__LINE__, MODULE, "create double buffer");
    BITMAP *decor = construct_decor(MODULE, __LINE__);
    blit(decor, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);

    // 4. The images, then the 51 characters, drawn straight on the screen.
    BITMAP *sprites_heros[NB_SPRITES];
    recup_sprite(sprites_heros, VARIANTE, __LINE__);
    Personnage *personnages[NB_PERSONNAGES];
    init_all_bonhom(personnages, __LINE__);
    affiche_bonhom(screen, sprites_heros, personnages);

    // 5. The scene stands still until a key; that key only starts the wanderers' clock.
    readkey();
    int32_t dernier_top = horloge_ms();

    // 6. A whole new frame every pass, with no pause, until Esc.
    while (!key[KEY_ESC]) {
        blit(decor, buffer, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
        if (top(&dernier_top, PERIODE_ERRANTS) == 1)
            move_all_bonhom(personnages);
        if (keypressed())
            move_player(buffer, sprites_heros, personnages[HEROS], VARIANTE);
        affiche_bonhom(buffer, sprites_heros, personnages);
        blit(buffer, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    }

    // 7. Clean up.
    clean_sortie(decor, buffer, sprites_heros, personnages);
    return 0;
}
END_OF_MAIN()
