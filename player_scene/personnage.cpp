/*
 * Turns each program's own direction numbers into image slots, pixel moves and key meanings.
 * recup_sprite fills the array that the drawing template indexes and detruire_bitmaps empties;
 * move_player chains direction_de_touche into pas_dans_direction.
 */
#include "personnage.h"

#include <cstdio>

#include "charger_image.h"
#include "erreur_fatale.h"

namespace scene {

void recup_sprite(BITMAP *sprites_heros[NB_SPRITES], const Variante &v, int ligne)
{
    struct Famille {
        const char *format;
        const char *texte_echec;
        int direction;
    };
    // Row order sets only the loading order; the slots come from the direction numbers.
    const Famille familles[4] = {
        {".\\images\\player\\hero_d%d.bmp", "load DOWN", v.bas},
        {".\\images\\player\\hero_u%d.bmp", "load UP", v.haut},
        {".\\images\\player\\hero_l%d.bmp", "LEFT", v.gauche},
        {".\\images\\player\\hero_r%d.bmp", "load RIGHT", v.droite},
    };
    for (const Famille &famille : familles) {
        for (int i = 0; i < IMAGES_PAR_DIRECTION; i++) {
            char nom[64];
            snprintf(nom, sizeof nom, famille.format, i);
            BITMAP *image = charger_image(nom);
            // A failure does not return here, so later drawing finds all sixteen slots filled.
            if (!image) erreur_fatale(ligne, v.module, famille.texte_echec);
            // Left image 1 lands in slot 9 for balade (2 * 4 + 1) but 13 for foule (3 * 4 + 1).
            sprites_heros[famille.direction * IMAGES_PAR_DIRECTION + i] = image;
        }
    }
}

void pas_dans_direction(const Variante &v, int direction, int *nx, int *ny)
{
    // Compared with ifs because the numbers are run-time data, which case labels cannot take.
    // Screen y grows downward, so up subtracts.
    if (direction == v.haut)
        *ny -= PAS;
    else if (direction == v.droite)
        *nx += PAS;
    else if (direction == v.bas)
        *ny += PAS;
    else if (direction == v.gauche)
        *nx -= PAS;
}

int direction_de_touche(const Variante &v, int scancode)
{
    switch (scancode) {
    case KEY_RIGHT:
        return v.droite;
    case KEY_LEFT:
        return v.gauche;
    case KEY_UP:
        return v.haut;
    case KEY_DOWN:
        return v.bas;
    default:
        return -1;
    }
}

void detruire_bitmaps(BITMAP *decor, BITMAP *buffer, BITMAP *sprites_heros[NB_SPRITES])
{
    destroy_bitmap(decor);
    destroy_bitmap(buffer);
    for (int direction = 0; direction < 4; direction++)
        for (int i = 0; i < IMAGES_PAR_DIRECTION; i++)
            destroy_bitmap(sprites_heros[direction * IMAGES_PAR_DIRECTION + i]);
}

}  // namespace scene
