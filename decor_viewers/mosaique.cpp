// mosaique: builds a 2000x2000 decor of random tiles from a tile sheet and scrolls it with the
// arrow keys; Esc quits. The decor changes with the second the program starts in.
#include <allegro.h>
#include <cstdlib>
#include <ctime>

#include "charger_image.h"
#include "defiler_vue.h"
#include "demarrage.h"
#include "erreur_fatale.h"
#include "remplir_decor.h"

static const char *const MODULE = "mosaique";
static const char *const CHEMIN_FEUILLE = ".\\kit_de_tiles.bmp";
static const int TAILLE_DECOR = 2000;
static const int NB_TUILES = 39;  // sheet cells 0 to 38

static int tuile_au_hasard(int)
{
    return rand() % NB_TUILES;
}

int main()
{
    // 1. The library, the keyboard, the timer, and the mouse (installed, never read).
    const char *echec = demarrer_allegro();
    if (echec) erreur_fatale(__LINE__, MODULE, echec);
    install_mouse();

    // 2. A new decor each second.
    srand(time(NULL));

    // 3. 640x480 in 16-bit colour.
    set_color_depth(16);
    if (set_gfx_mode(GFX_AUTODETECT, 640, 480, 0, 0) != 0) erreur_fatale(__LINE__, MODULE, allegro_error);

    // 4. The sheet and the decor, tested together.
    BITMAP *feuille = charger_image(CHEMIN_FEUILLE);
    BITMAP *decor = create_bitmap(TAILLE_DECOR, TAILLE_DECOR);
    if (!feuille || !decor) erreur_fatale(__LINE__, MODULE, "load image");

    // 5. Random tiles over the whole decor; the sheet is no longer needed.
    if (!remplir_decor(decor, feuille, tuile_au_hasard)) erreur_fatale(__LINE__, MODULE, "recuperation tile");
    destroy_bitmap(feuille);

    // 6. Scroll it until Esc.
    defiler_vue(decor, NULL);

    // 7. Clean up.
    destroy_bitmap(decor);
    return 0;
}
END_OF_MAIN()
