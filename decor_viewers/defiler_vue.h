// The scrolling view: a screen-sized window into a larger bitmap, moved by the arrow keys.
#ifndef DEFILER_VUE_H
#define DEFILER_VUE_H

#include <allegro.h>

const int PAS_DEFILEMENT = 8;

// Optional extra drawing on screen after each copy, given the view origin.
typedef void (*DessinEnPlus)(int decorx, int decory);

// Moves the origin by the held arrow keys, clamped to the bitmap of size w x h (LEFT, RIGHT, UP,
// DOWN in that order; no lower clamp after RIGHT or DOWN).
void deplacer_vue(int *decorx, int *decory, int w, int h);

// One pass without its pause: false when Esc is down (nothing else is done), else moves, copies the
// window to screen and runs the extra drawing.
bool passe_vue(BITMAP *image, int *decorx, int *decory, DessinEnPlus dessin_en_plus);

// Runs the view from origin (0, 0) until Esc, with a 20 ms pause per pass.
void defiler_vue(BITMAP *image, DessinEnPlus dessin_en_plus);

#endif
