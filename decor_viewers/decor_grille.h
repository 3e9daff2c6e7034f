// The gridded decor build: tiles of a 32x32 sheet (20 cells per row) named by a tile matrix, each
// cell outlined in grey, so that every pixel whose x or y is a multiple of 32 is grey.
#ifndef DECOR_GRILLE_H
#define DECOR_GRILLE_H

#include <allegro.h>
#include <cstdint>

struct PlanDecor {
    int largeur, hauteur;     // W x H of the decor, in pixels
    int lignes, colonnes;     // R x N cells of 32x32
    const int16_t *matrice;   // R x N sheet cell numbers, row by row
    const char *chemin_feuille;
};

// Step 4 on its own: cut, paste and outline every cell, in row order. False when a cut cannot be
// made (the cells before it are done).
bool poser_tuiles_grille(BITMAP *decor, BITMAP *feuille, const PlanDecor *plan);

// The whole build: creates the decor, loads the sheet, tests both, lays the tiles. Every failure
// ends the program through erreur_fatale naming `module` and the caller's `ligne` (the line of
// `module` that runs the build, so that the report points into that file). The sheet is handed
// back through `feuille`: the caller releases it when it no longer needs it.
BITMAP *construire_decor_grille(const PlanDecor *plan, const char *module, int ligne, BITMAP **feuille);

#endif
