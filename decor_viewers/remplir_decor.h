// The tile fill: covers a decor with 32x32 tiles cut from a sheet of 33x33 cells, 10 per row.
#ifndef REMPLIR_DECOR_H
#define REMPLIR_DECOR_H

#include <allegro.h>

#include "recup_element.h"

// Gives the sheet cell number of the i-th decor cell (row order, from 0).
typedef int (*SourceTuiles)(int i);

// Cuts one cell: the origin form of recup_element, or the tank program's recup_sprites.
typedef BITMAP *(*Decoupe)(BITMAP *feuille, int largeur, int hauteur, int origine_x, int origine_y,
                           int par_ligne, int indice);

// Pastes, row by row from the top, each row from left to right, the top-left 32x32 pixels of the
// cell that `source` names. Returns false, at once, when a cut cannot be made; the caller reports.
bool remplir_decor(BITMAP *decor, BITMAP *feuille, SourceTuiles source, Decoupe decoupe = recup_element);

#endif
