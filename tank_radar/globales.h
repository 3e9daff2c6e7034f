// What the tank program's modules share: the tank record and the scene, each defined once.
#ifndef GLOBALES_H
#define GLOBALES_H

#include <allegro.h>
#include <cstdint>

// The tank: its centre on the screen, its speed (decor pixels per pass, -5 to 5) and its heading
// (0 up, then clockwise by 45 degrees up to 7).
struct EtatJoueur {
    int32_t x;
    int32_t y;
    int32_t vitesse;
    int32_t direction;
};

const int NB_COLONNES_DECOR = 31;
const int NB_LIGNES_DECOR = 33;
const int NB_DIRECTIONS = 8;

// The part of the decor shown on the screen, and its top row there.
extern const int LARGEUR_VUE;
extern const int HAUTEUR_VUE;
const int HAUT_VUE = 93;

extern int32_t MAP[NB_LIGNES_DECOR * NB_COLONNES_DECOR];  // in maps; the others in initialisation
extern EtatJoueur j;
extern EtatJoueur *joueur;
extern BITMAP *decor;
extern BITMAP *buffer;
extern int32_t decorx, decory;  // the view origin in the decor
extern BITMAP *ANIM[NB_DIRECTIONS];

#endif
