// What balade's hero and foule's characters share: the sixteen hero images, the placement on a
// random walkable cell, the hero's step by one key, the drawing. Each program has its own record
// `Personnage` (its own field order) and its own numbers for the four directions; the operations
// below are written once, over any record with the fields x, y, largeur, hauteur, direction,
// nb_images and image_courante, and take the program's numbering as data.
#ifndef PERSONNAGE_H
#define PERSONNAGE_H

#include <allegro.h>
#include <cstdint>
#include <cstdlib>

#include "scene.h"

namespace scene {

const int NB_SPRITES = 16;
const int IMAGES_PAR_DIRECTION = 4;  // one row of slots per direction in sprites_heros
const int PAS = 8;                   // pixels per step

// A program's own side of the shared operations.
struct Variante {
    const char *module;               // named by the error messages
    int haut, droite, bas, gauche;    // the numbers of HAUT, DROITE, BAS, GAUCHE
    bool move_player_dessine;         // move_player draws the hero into the buffer
};

// Loads the sixteen hero images, down, up, left then right, 0 to 3 each; the images of a
// direction go to the slots direction * 4 + i. The first load that fails ends the program, its
// report naming the caller's `ligne` in the program's module.
void recup_sprite(BITMAP *sprites_heros[NB_SPRITES], const Variante &v, int ligne);

// The tried place one step from (*nx, *ny) in `direction`; any other value leaves it as it is.
void pas_dans_direction(const Variante &v, int direction, int *nx, int *ny);

// The direction an arrow key's scan code asks for, -1 for any other key.
int direction_de_touche(const Variante &v, int scancode);

// Destroys the decor, the back buffer and the sixteen images in slot order.
void detruire_bitmaps(BITMAP *decor, BITMAP *buffer, BITMAP *sprites_heros[NB_SPRITES]);

// The report when memory for a character record cannot be had.
const char *const ECHEC_ALLOCATION = "allocation personnage impossible";

// Draws the character with the image of its direction and animation step, scaled to its box and
// masked.
template <typename P>
void dessine_personnage(BITMAP *dest, BITMAP *sprites_heros[NB_SPRITES], const P *p)
{
    stretch_sprite(dest, sprites_heros[p->direction * IMAGES_PAR_DIRECTION + p->image_courante], p->x, p->y,
                   p->largeur, p->hauteur);
}

// Puts the character on a random walkable cell of `matrice` and gives it a random direction. The
// draws of rand come in a fixed order: column, row, one per step of the walk to a walkable cell,
// then the direction.
template <typename P>
void init_bonhom(P *p, const int16_t *matrice = MAP)
{
    p->largeur = TAILLE_CASE;
    p->hauteur = TAILLE_CASE;
    p->x = rand() % COLONNES;
    p->y = rand() % LIGNES;
    while (!case_libre(matrice, p->x, p->y)) {
        if (rand() % 2 == 1)
            p->x = (p->x + 1) % COLONNES;
        else
            p->y = (p->y + 1) % LIGNES;
    }
    p->x *= TAILLE_CASE;
    p->y *= TAILLE_CASE;
    p->nb_images = IMAGES_PAR_DIRECTION;
    p->image_courante = 0;
    p->direction = rand() % 4;
}

// Takes one key: an arrow turns the hero and steps it when the place is free; every key advances
// its image. Draws it into `buffer` when the program's variant says so.
template <typename P>
void move_player(BITMAP *buffer, BITMAP *sprites_heros[NB_SPRITES], P *heros, const Variante &v)
{
    int nx = heros->x;
    int ny = heros->y;
    int direction = direction_de_touche(v, readkey() >> 8);
    if (direction != -1) {
        heros->direction = direction;
        pas_dans_direction(v, direction, &nx, &ny);
    }
    // A refused step still turns the hero toward where it tried to go.
    if (position_libre(nx, ny, heros->largeur, heros->hauteur)) {
        heros->x = nx;
        heros->y = ny;
    }
    heros->image_courante = (heros->image_courante + 1) % heros->nb_images;
    if (v.move_player_dessine)
        dessine_personnage(buffer, sprites_heros, heros);
}

}  // namespace scene

#endif
