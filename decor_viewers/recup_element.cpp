#include "recup_element.h"

BITMAP *recup_element(BITMAP *feuille, int largeur, int hauteur, int origine_x, int origine_y,
                      int par_ligne, int indice)
{
    BITMAP *carreau = create_bitmap(largeur, hauteur);
    if (!carreau)
        return NULL;

    int x = (indice % par_ligne) * largeur + origine_x;
    int y = (indice / par_ligne) * hauteur + origine_y;

    // The library leaves a new bitmap's memory as it was: what the sheet does not cover shows the
    // mask colour instead.
    if (x < 0 || y < 0 || x + largeur > feuille->w || y + hauteur > feuille->h)
        clear_to_color(carreau, makecol(255, 0, 255));
    blit(feuille, carreau, x, y, 0, 0, largeur, hauteur);
    return carreau;
}

BITMAP *recup_element(BITMAP *feuille, int largeur, int hauteur, int par_ligne, int indice)
{
    return recup_element(feuille, largeur, hauteur, 0, 0, par_ligne, indice);
}
