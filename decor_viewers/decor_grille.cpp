#include "decor_grille.h"

#include "charger_image.h"
#include "erreur_fatale.h"
#include "recup_element.h"

bool poser_tuiles_grille(BITMAP *decor, BITMAP *feuille, const PlanDecor *plan)
{
    for (int ligne = 0; ligne < plan->lignes; ligne++) {
        for (int colonne = 0; colonne < plan->colonnes; colonne++) {
            int x = 32 * colonne;
            int y = 32 * ligne;
            BITMAP *carreau = recup_element(feuille, 32, 32, 20, plan->matrice[ligne * plan->colonnes + colonne]);
            if (!carreau)
                return false;
            blit(carreau, decor, 0, 0, x, y, 32, 32);
            // Drawn right after its own cell's paste: the right and bottom lines are covered by the
            // next cells, so each cell keeps a grey line along its top and left edges only.
            rect(decor, x, y, x + 32, y + 32, makecol(128, 128, 128));
            destroy_bitmap(carreau);
        }
    }
    return true;
}

BITMAP *construire_decor_grille(const PlanDecor *plan, const char *module, int ligne, BITMAP **feuille)
{
    BITMAP *decor = create_bitmap(plan->largeur, plan->hauteur);
    *feuille = charger_image(plan->chemin_feuille);
    if (!decor || !*feuille) erreur_fatale(ligne, module, "creation bitmap decor ou load tiles");
    if (!poser_tuiles_grille(decor, *feuille, plan)) erreur_fatale(ligne, module, "recup tiles et construction decor");
    return decor;
}
