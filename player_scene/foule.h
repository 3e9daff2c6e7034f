// foule's side of the scene: its character record, its direction numbers and the crowd of fifty
// wanderers around the hero.
#ifndef FOULE_H
#define FOULE_H

#include <allegro.h>
#include <cstdint>

#include "horloge.h"
#include "personnage.h"

namespace foule {

using namespace scene;

struct Personnage {
    int32_t x, y;
    int32_t largeur, hauteur;
    int32_t direction;
    int32_t nb_images;
    int32_t image_courante;
};

// Clockwise, which choisir_direction turns through; also the rows of sprites_heros: slots 0-3 up,
// 4-7 right, 8-11 down, 12-15 left.
const int HAUT = 0;
const int DROITE = 1;
const int BAS = 2;
const int GAUCHE = 3;

const Variante VARIANTE = {"foule", HAUT, DROITE, BAS, GAUCHE, false};

const int NB_PERSONNAGES = 51;
const int NB_ERRANTS = 50;  // entries 0 to 49; entry 50 is the hero
const int HEROS = 50;
const int PERIODE_ERRANTS = 100;  // ms: the wanderers step when more than this has passed

// Allocates and places the 51 records in index order, the hero last. A failed allocation ends the
// program, its report naming the caller's `ligne` in foule's module.
void init_all_bonhom(Personnage *personnages[NB_PERSONNAGES], int ligne);

// 1 when the clock reads more than *dernier_top + periode; *dernier_top then takes a second reading.
int top(int32_t *dernier_top, int periode, int (*horloge)() = horloge_ms);

// One step for each wanderer, 0 to 49 in order.
void move_all_bonhom(Personnage *personnages[NB_PERSONNAGES], const int16_t *matrice = MAP);

// One step along its direction when the place is free, else a new direction as seen from the cell
// under the refused place's top-left corner. Its image advances either way.
void move_bonhom(Personnage *p, const int16_t *matrice = MAP);

// A direction whose neighbour of the cell (col, row) is walkable, tried from a random start in a
// random sense; -1 when none is.
int choisir_direction(int col, int row, const int16_t *matrice = MAP);

// Draws the 51 characters in index order: the hero last, on top.
void affiche_bonhom(BITMAP *dest, BITMAP *sprites_heros[NB_SPRITES], Personnage *personnages[NB_PERSONNAGES]);

}  // namespace foule

#endif
