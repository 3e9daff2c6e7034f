// The tile-sheet cell extractor.
#ifndef RECUP_ELEMENT_H
#define RECUP_ELEMENT_H

#include <allegro.h>

// Cuts cell `indice` (row order, `par_ligne` cells per row, `largeur` x `hauteur` each, cell 0's
// top-left corner at (origine_x, origine_y)) out of `feuille` into a new bitmap owned by the
// caller. Pixels the sheet does not cover stay magenta, the "missing tile" colour.
// Returns NULL when the bitmap cannot be created.
BITMAP *recup_element(BITMAP *feuille, int largeur, int hauteur, int origine_x, int origine_y,
                      int par_ligne, int indice);

// The same with the origin at (0, 0).
BITMAP *recup_element(BITMAP *feuille, int largeur, int hauteur, int par_ligne, int indice);

#endif
