// The one-screen scene of balade and foule: 15 rows of 20 cells of 32x32 pixels filling 640x480,
// its tile matrix, its gridded decor and the test of where a character's box may stand.
#ifndef SCENE_H
#define SCENE_H

#include <allegro.h>
#include <cstdint>

// A namespace of its own: the tank program has a MAP of another shape.
namespace scene {

const int COLONNES = 20;
const int LIGNES = 15;
const int TAILLE_CASE = 32;
const int LARGEUR_SCENE = COLONNES * TAILLE_CASE;  // 640
const int HAUTEUR_SCENE = LIGNES * TAILLE_CASE;    // 480

// The only tile a character may walk on.
const int16_t CASE_LIBRE = 3;

// Sheet cell of each scene cell, row by row; MAP[ligne * COLONNES + colonne]. Every walkable cell
// has a walkable neighbour, which the choice of a new direction relies on.
extern const int16_t MAP[LIGNES * COLONNES];

// True when the cell of `matrice` (a LIGNES x COLONNES matrix such as MAP) is walkable.
bool case_libre(const int16_t *matrice, int colonne, int ligne);

// The 640x480 decor: each cell the sheet cell that MAP names, with a grey line along its top and
// left edges. Failures end the program through erreur_fatale naming `module` and the caller's
// `ligne`, the line of `module` that calls. The caller owns it.
BITMAP *construct_decor(const char *module, int ligne);

// True when the box of largeur x hauteur at (nx, ny) lies inside the scene and its four corners on
// walkable cells of `matrice`. Any integers give an answer; the matrix is read inside the grid only.
bool position_libre(int nx, int ny, int largeur, int hauteur, const int16_t *matrice = MAP);

}  // namespace scene

#endif
