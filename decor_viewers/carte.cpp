// carte: builds an 800x800 decor from the tile matrix below and scrolls it with the arrow keys,
// printing the view's position on every pass; Esc quits.
#include <allegro.h>
#include <cstdint>

#include "charger_image.h"
#include "defiler_vue.h"
#include "demarrage.h"
#include "erreur_fatale.h"
#include "remplir_decor.h"

static const char *const MODULE = "carte";
static const char *const CHEMIN_FEUILLE = ".\\kit_de_tiles.bmp";
static const int TAILLE_DECOR = 800;

// Sheet cell of each 32x32 decor cell, 25 rows of 25: 0 rings the edges, 2 is the ground,
// 3 a stepped block, 1 a winding band, 8 and 9 lie in rows 18 and 20.
int32_t map[25 * 25] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0,
    0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0,
    0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0,
    0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0,
    0, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0,
    0, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0,
    0, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0,
    0, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0,
    0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0,
    0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0,
    0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 0,
    0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 0,
    0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 0,
    0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 1, 2, 2, 2, 2, 2, 2, 0,
    0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 2, 2, 1, 1, 1, 2, 2, 2, 2, 2, 0,
    0, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 0,
    0, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 2, 2, 1, 2, 1, 2, 1, 2, 2, 2, 2, 2, 0,
    0, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 2, 2, 2, 8, 9, 1, 1, 1, 1, 1, 1, 1, 2, 0,
    0, 2, 2, 2, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 0,
    0, 2, 2, 1, 1, 1, 1, 1, 8, 8, 8, 8, 2, 8, 8, 8, 8, 8, 8, 8, 9, 2, 2, 2, 0,
    0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0,
    0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0,
    0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// The view's position, redrawn over each new copy of the decor.
void afficher_position(int decorx, int decory)
{
    textprintf_ex(screen, font, 15, 15, makecol(255, 255, 255), -1, "position : x = %3d, y= %3d", decorx, decory);
}

// The tests take in the matrix and the position text without the program.
#ifndef SANS_MAIN
static int tuile_de_map(int i)
{
    return map[i];
}

int main()
{
    // 1. The library, the keyboard, the timer, and the mouse (installed, never read).
    const char *echec = demarrer_allegro();
    if (echec) erreur_fatale(__LINE__, MODULE, echec);
    install_mouse();

    // 2. 640x480 in 16-bit colour.
    set_color_depth(16);
    if (set_gfx_mode(GFX_AUTODETECT, 640, 480, 0, 0) != 0) erreur_fatale(__LINE__, MODULE, allegro_error);

    // 3. The sheet and the decor, tested together.
    BITMAP *feuille = charger_image(CHEMIN_FEUILLE);
    BITMAP *decor = create_bitmap(TAILLE_DECOR, TAILLE_DECOR);
    if (!feuille || !decor) erreur_fatale(__LINE__, MODULE, "load image");

    // 4. The decor from map; the sheet is no longer needed.
    if (!remplir_decor(decor, feuille, tuile_de_map)) erreur_fatale(__LINE__, MODULE, "recuperation carreaux");
    destroy_bitmap(feuille);

    // 5. Scroll it until Esc, with the position text.
    defiler_vue(decor, afficher_position);

    // 6. Clean up.
    destroy_bitmap(decor);
    return 0;
}
END_OF_MAIN()
#endif
