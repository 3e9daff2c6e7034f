// The tile-sheet cell extractor under the tank program's name.
#ifndef TOOLS_H
#define TOOLS_H

#include <allegro.h>

// recup_element's form with an origin: cell `indice` of `feuille` in a new bitmap owned by the
// caller, or NULL when the bitmap cannot be created.
BITMAP *recup_sprites(BITMAP *feuille, int largeur, int hauteur, int origine_x, int origine_y,
                      int par_ligne, int indice);

#endif
