/*
 * Forwards its arguments unchanged to recup_element, in a form init_ecran can pass to
 * remplir_decor.
 */
#include "tools.h"

#include "recup_element.h"

BITMAP *recup_sprites(BITMAP *feuille, int largeur, int hauteur, int origine_x, int origine_y,
                      int par_ligne, int indice)
{
    return recup_element(feuille, largeur, hauteur, origine_x, origine_y, par_ligne, indice);
}
