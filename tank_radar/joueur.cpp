#include "joueur.h"

#include "globales.h"

extern const int LARGEUR_VUE = 310;
extern const int HAUTEUR_VUE = 375;

// The image's top-left corner lies this far left of and above the tank's centre.
const int DECALAGE_CHAR = 15;

// Direction of the view origin's move for each heading, on each axis: diagonals move by the full
// speed on both.
const int PAS_X[NB_DIRECTIONS] = {0, 1, 1, 1, 0, -1, -1, -1};
const int PAS_Y[NB_DIRECTIONS] = {-1, -1, 0, 1, 1, 1, 0, -1};

void bougeJoueur()
{
    int direction = joueur->direction;
    int v = joueur->vitesse;
    if (direction >= 0 && direction < NB_DIRECTIONS) {
        decorx += PAS_X[direction] * v;
        decory += PAS_Y[direction] * v;
    }

    if (decorx < 0)
        decorx = 0;
    if (decorx > decor->w - LARGEUR_VUE)
        decorx = decor->w - LARGEUR_VUE;
    if (decory < 0)
        decory = 0;
    if (decory > decor->h - HAUTEUR_VUE)
        decory = decor->h - HAUTEUR_VUE;
}

void dessineJoueur()
{
    draw_sprite(buffer, ANIM[joueur->direction], joueur->x - DECALAGE_CHAR, joueur->y - DECALAGE_CHAR);
}
