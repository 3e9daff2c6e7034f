#include "scene.h"

#include "decor_grille.h"

namespace scene {

static const char *const CHEMIN_FEUILLE = ".\\images\\decor_mappy\\maptiles.BMP";

const int16_t MAP[LIGNES * COLONNES] = {
      3,   3,   3,   7,   7,   7,  55,   8,   8,   2,   3,   3,   3,   3,   3,   3,   3,   3,   3, 101,
      3,   3,   3,   3,   3,   3,  55,   1,   1,   3,   3,   3,   3,   3,   3,   3,   3, 101, 101, 101,
      3,   3,   3,   3,   3,   3,   3,   2,   1,   3,   3,   3,   2,   3,   3,   3,   3,   3, 101,   3,
      3,   3,   1,   3,   3,   3,   3,   3,   3,   3,   3,   2,   2,   3,   3,   3,   2, 101, 101,   3,
      3,   1,   1,   3,   3,   3,   3,   3,   3,   3,   2,   2,   3,   3,   3,   3,   2,   3,   3,   3,
      3,   1,   1,   1,   3,   3,   3,   3,   3,   8,   2,   2,   2,   3,   3,   1,   7,   1,   3,   3,
      3,   3,   3,   1,   1,   3,   3,   3,   3,   3,   1,   3,   3,   3,   3,   3,   3,   3,   3,   3,
      3,   3,   3,   1,   3,   3,   3,   3,   1,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,
      3,   3,   3,   3,   3,   3,   3,   2,   1,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,
      4,   4,   3,   3,   3,   3,   3,   2,   1,   3,   3,   6,   6,   3,   3,   3,   3,   3,   4,   4,
      4,   4,   4,   3,   3,   3,   2,   2,   3,   3,   3,   4,   4,   3,   3,   3,   3,  81,  81,   2,
      4,   4,   3,   3,   3,   3,   2,   1,   3,   3,   3,   4,   1,   3,   3,   3,   4,   4,  81,  81,
      4,   4,   4,   3,   3,   3,   3,   1,   3,   3,   3,   3,   2,   3,   3,   4,   4,   4,  81,  81,
     81,  81,   4,   3,   3,   3,   3,   1,   1,   1,   3,   3,   3,   3,   4,   4,   4,   2,   4,  81,
     81,  81,  81,  81,   3,   3,   3,   3,   3,   3,   3,   3,   3,   4,   4,   4,   2,   2,  81,  81,
};

// Width comes before height in this list, but rows come before columns.
static const PlanDecor PLAN = {LARGEUR_SCENE, HAUTEUR_SCENE, LIGNES, COLONNES, MAP, CHEMIN_FEUILLE};

bool case_libre(const int16_t *matrice, int colonne, int ligne)
{
    // No bounds test here: colonne must be 0 to 19 and ligne 0 to 14. Column 20 of row 2 would
    // give index 60, which is column 0 of row 3.
    return matrice[ligne * COLONNES + colonne] == CASE_LIBRE;
}

BITMAP *construct_decor(const char *module, int ligne)
{
    BITMAP *feuille;
    BITMAP *decor = construire_decor_grille(&PLAN, module, ligne, &feuille);
    destroy_bitmap(feuille);
    return decor;
}

// A cell given by 64-bit indexes lies in the grid.
static bool dans_grille(int64_t colonne, int64_t ligne)
{
    return colonne >= 0 && colonne < COLONNES && ligne >= 0 && ligne < LIGNES;
}

bool position_libre(int nx, int ny, int largeur, int hauteur, const int16_t *matrice)
{
    // Summed in 64 bits, where no two ints overflow: the bounds hold for any integers.
    int64_t bord_droit = int64_t(nx) + largeur - 1;
    int64_t bord_bas = int64_t(ny) + hauteur - 1;
    // The bounds first, so that the matrix is only read inside the grid.
    if (nx < 0 || ny < 0 || bord_bas > HAUTEUR_SCENE - 1 || bord_droit > LARGEUR_SCENE - 1)
        return false;
    int64_t gauche = nx / TAILLE_CASE;
    int64_t droite = bord_droit / TAILLE_CASE;
    int64_t haut = ny / TAILLE_CASE;
    int64_t bas = bord_bas / TAILLE_CASE;
    // A box of no or negative size can pass the bounds with a corner off the grid: not free there.
    if (!dans_grille(gauche, haut) || !dans_grille(droite, bas))
        return false;
    // A 32x32 box touches at most two columns and two rows: its corners are all the cells under it.
    return case_libre(matrice, gauche, haut) && case_libre(matrice, droite, haut) &&
           case_libre(matrice, gauche, bas) && case_libre(matrice, droite, bas);
}

}  // namespace scene
