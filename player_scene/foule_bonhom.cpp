#include "foule.h"

#include <cstdlib>

#include "erreur_fatale.h"

namespace foule {

void init_all_bonhom(Personnage *personnages[NB_PERSONNAGES], int ligne)
{
    for (int i = 0; i < NB_PERSONNAGES; i++) {
        personnages[i] = (Personnage *)malloc(sizeof(Personnage));
        if (!personnages[i]) erreur_fatale(ligne, VARIANTE.module, ECHEC_ALLOCATION);
        init_bonhom(personnages[i]);
    }
}

int top(int32_t *dernier_top, int periode, int (*horloge)())
{
    int maintenant = horloge();
    if (maintenant > *dernier_top + periode) {
        // Counted from a new reading: time lost before the step was noticed is not made up.
        *dernier_top = horloge();
        return 1;
    }
    return 0;
}

void move_all_bonhom(Personnage *personnages[NB_PERSONNAGES], const int16_t *matrice)
{
    for (int i = 0; i < NB_ERRANTS; i++)
        move_bonhom(personnages[i], matrice);
}

void move_bonhom(Personnage *p, const int16_t *matrice)
{
    int nx = p->x;
    int ny = p->y;
    pas_dans_direction(VARIANTE, p->direction, &nx, &ny);
    // Truncated toward zero: a tried -8 gives the wanderer's own row or column 0.
    int col = nx / TAILLE_CASE;
    int row = ny / TAILLE_CASE;
    if (position_libre(nx, ny, p->largeur, p->hauteur, matrice)) {
        p->x = nx;
        p->y = ny;
    } else {
        int direction = choisir_direction(col, row, matrice);
        // Only a matrix with a walkable cell cut off from all others gives none: the wanderer then
        // keeps its direction (the images need one) and tries again at its next step.
        if (direction != -1)
            p->direction = direction;
    }
    p->image_courante = (p->image_courante + 1) % p->nb_images;
}

static bool voisin_libre(int direction, int col, int row, const int16_t *matrice)
{
    switch (direction) {
    case HAUT:
        return row - 1 >= 0 && case_libre(matrice, col, row - 1);
    case DROITE:
        return col + 1 <= COLONNES - 1 && case_libre(matrice, col + 1, row);
    case BAS:
        return row + 1 <= LIGNES - 1 && case_libre(matrice, col, row + 1);
    default:
        return col - 1 >= 0 && case_libre(matrice, col - 1, row);
    }
}

int choisir_direction(int col, int row, const int16_t *matrice)
{
    int sens = 2 * (rand() % 2) - 1;  // +1 clockwise, -1 the other way
    int d = rand() % 4;
    // Starts one past the drawn direction and ends on it.
    for (int essai = 0; essai < 4; essai++) {
        d = (d + sens + 4) % 4;
        if (voisin_libre(d, col, row, matrice))
            return d;
    }
    return -1;
}

void affiche_bonhom(BITMAP *dest, BITMAP *sprites_heros[NB_SPRITES], Personnage *personnages[NB_PERSONNAGES])
{
    for (int i = 0; i < NB_PERSONNAGES; i++)
        dessine_personnage(dest, sprites_heros, personnages[i]);
}

}  // namespace foule
