// The tank program's set-up: the screen, the decor and the back buffer, then the tank.
#ifndef INITIALISATION_H
#define INITIALISATION_H

// 16-bit full-screen 640x480, the decor built from MAP and the tile sheet, the back buffer, the
// view origin at (100, 100). Ends the program on any failure.
void init_ecran();
// The tank record's first values and its eight images, one per heading. After init_ecran: it reads
// SCREEN_W and makes its bitmaps in the mode's depth. Ends the program on any failure.
void init_joueur();

#endif
