// balade's side of the scene: its hero record and its direction numbers.
#ifndef BALADE_H
#define BALADE_H

#include <allegro.h>
#include <cstdint>

#include "personnage.h"

namespace balade {

using namespace scene;

struct Personnage {
    int32_t x, y;
    int32_t largeur, hauteur;
    int32_t nb_images;
    int32_t image_courante;
    int32_t direction;
};

// Also the rows of sprites_heros: slots 0-3 down, 4-7 up, 8-11 left, 12-15 right.
const int BAS = 0;
const int HAUT = 1;
const int GAUCHE = 2;
const int DROITE = 3;

const Variante VARIANTE = {"balade", HAUT, DROITE, BAS, GAUCHE, true};

}  // namespace balade

#endif
