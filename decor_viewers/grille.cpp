// grille: shows, full screen at 1024x768, a decor built from a tile-map editor's matrix with a
// grey grid along every cell's top and left edges; Esc quits.
#include <allegro.h>
#include <cstdint>

#include "decor_grille.h"
#include "demarrage.h"
#include "erreur_fatale.h"

// Passed to erreur_fatale with __LINE__, so a failure reads "erreur ligne ..., fichier grille:
// ..." and points into this source.
static const char *const MODULE = "grille";

// Sheet cell of each 32x32 decor cell, 24 rows of 32; 3 is the most common ground.
extern const int16_t MAP[24 * 32];
// Read as MAP[row * 32 + column]. A cell number n is cut from the sheet at x = (n % 20) * 32, y =
// (n / 20) * 32. For example, the first row holds 129 in column 8: it is cut at (288, 192) and
// pasted at (256, 0) in the decor. The highest number used is 129, in the seventh row of the
// sheet, so a sheet with fewer than seven rows would show magenta there.
const int16_t MAP[24 * 32] = {
      3,   3,   3,   3,   3,   3,   3,   1, 129,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,
      3,   3,   3,   3,   3,   1,  37,   1, 129,   3,   3,   3,   3,   3,   3,   3,   3,   4, 129,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,
      3,   3,   3,   3,   1,   1,   2,   1, 129,   3,   3,   3,   3,   3,   3,   3,   3,   4, 129,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,
      3,   3,  81,   1,   1,   2,   2,   1, 129,   3,   3, 129, 129,   4,   3,   3,   3,   4, 129, 129,   3,   3,   3,  81,   3,   3,   3,   3,   3,   3,   3,  81,
      3,   3,  81,  81,  81,   1,   1,   1, 129,   3,   3, 129,   4,   4,   3,   3,   3,   3, 129, 129,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,
      3,   3,   3,   3,  81,   1,   1, 129, 129,   3,   3,   3, 129, 129,   3,   3,   3,   3,   4, 129,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,
      3,   3,   3,   3,  81,   3,   3,   3,   3,   3,   3,   3, 129,   4,   3,   3,   3,   4, 129, 129,   3,   3,   3,   3,   3,   3,   3,   3,  81,   3,   3,   3,
      3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   4,   3,   3,   3,   4,   3,   3,   3,   3,   2,   2,   2,   3,   3,   3,   3,   3,   3,   3,
      3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   4, 129,   3,   3,   3,   4,   4,   2,   3,   3,   3,   3,   3,   3,   3,
      3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   4,   4,   2,   2,   3,   3,   3,   3,   3,   3,
      3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   4,   4,   4,   2,   3,   3,   3,   3,   3,   3,
      3,   3,   3,   3,   3,   3,   3,   3,   3,   4,   4,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   4,   4,   4,   4, 102,   3,   3,   3,   3,   3,   3,
      3,   3,   3,   3,   3,   3,   3,   2,   3,   2,   4,   3,   3,   3,   3,   3, 102,   3,   3,   2,   2,   2,   2,   2, 102, 102,   3,   3,   3,   3,   3,   3,
      3,   3,   3,   3,   3,   3,   2,   3,   3,   2,   4,   3,   3,   3,   3,   3,  81,   3,   3,   2,   2,   2,   2,   2, 102,   3,   3,   3,   3,   3,   3,   3,
      3,   3,   2,   3,   3,   2,   3,   3,   2, 102,   4,   4,   3,   3,  81,  81,  81,   3,   3,   3,   3,   3,   3,   2,   2,   3,   3,   3,   3,   3,   3,   3,
      2,   2,   2,   3,   3,   2,   2,   3,   3, 102, 102,   4,   3,   3,   3,   3,  81,  81,   3,   3,   3,   3,   3,   2,   2,   3,   3,   3,  81,   3,   3,   3,
      2,   2,   2,   2,   3,   4,   4,   2,   2,   2, 102,   4,   3,   3,   3,   3,  81,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   1,   3,   3,   3,
      4,   4,   1,   1,   3,   3,   3,   3,   2,   2,   4,   4,   3,   3,   3,   3,  81,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   1,   3,   3,   4,
    102,   4,   1,   2,   2, 102,   3,   3,   4,   4,   4,   4,   3,   3,   3,   3,  81,  81,  81,   3,   3,   3,   3,   3,   3,   3,   3,   1,   1,   3,   4,   4,
    102,   4,   4,   1,   3, 102,   2,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,  81,  81,   3,   3,   3,   3,   3,   3,   3,   3,   1,   1,   4,   4,
    102,   3,   4,   1,   1,   3,   2,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   1,   1,   4,   4,   4,
    102,   3,   4,   1,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3, 102,   3,   3,   3,   3,   3,   3,   3,   3,   1,   4,   4,   4,   4,
    102,   3,   4,   4,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,  81,   3,   3,   3,   3,   3,   3,   4,   4,   4,   4,   4,   4,   4,
    102,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   4,   4,   4,   4,   4,   4,   4,   4,
};

// A const at file level is private to its source file by default; declaring it extern first gives
// it external linkage, so that the tests can link to it.
extern const PlanDecor PLAN;
// The values follow PlanDecor's field order: width, height, rows, columns, matrix, sheet path. The
// sizes must agree, 32 columns * 32 = 1024 and 24 rows * 32 = 768, because the tile loops go by
// rows and columns alone and nothing checks them against the bitmap or the matrix length. The
// sheet path is relative, so it depends on the directory the program is started from.
const PlanDecor PLAN = {1024, 768, 24, 32, MAP, ".\\decor_mappy\\maptiles.BMP"};

// The tests take in the matrix and the plan without the program.
#ifndef SANS_MAIN
int main()
{
    // 1. The library, the keyboard and the timer.
    const char *echec = demarrer_allegro();
    // A null result means success; otherwise the result is itself the text to report.
    if (echec) erreur_fatale(__LINE__, MODULE, echec);

    // 2. Full screen 1024x768 in 16-bit colour.
    set_color_depth(16);
    // The mode must be set after the colour depth, which it uses, and before the decor is built:
    // makecol packs the grid's grey in the pixel format that the mode settles.
    if (set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, 1024, 768, 0, 0) != 0) erreur_fatale(__LINE__, MODULE, allegro_error);

    // 3. The gridded decor.
    BITMAP *feuille;
    // No test follows because construire_decor_grille returns only on success: a missing bitmap or
    // a failed cut ends the program inside it. It also fills feuille, which is why that pointer
    // can start without a value. __LINE__ is taken here so that the report names this call and not
    // a line in decor_grille.cpp.
    BITMAP *decor = construire_decor_grille(&PLAN, MODULE, __LINE__, &feuille);

    // 4. Show it once; the sheet is no longer needed.
    blit(decor, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    // The tiles were copied into the decor pixel by pixel, so the decor does not depend on the
    // sheet any more. Releasing it falls to this function, since the build hands it over.
    destroy_bitmap(feuille);

    // 5. Wait for Esc.
    while (!key[KEY_ESC]) {
    }

    // 6. Clean up.
    destroy_bitmap(decor);
    // Reached only through Esc; the failures above leave through erreur_fatale with exit code 1.
    return 0;
}
// Allegro's macro has to follow the closing brace of main, for the platforms where the library
// supplies the real entry point. It stays inside the SANS_MAIN guard because it refers to main.
END_OF_MAIN()
#endif
