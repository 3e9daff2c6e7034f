#include "input.h"

#include "globales.h"

const int VITESSE_MAX = 5;
const int ATTENTE_CLAVIER_MS = 20;

void avance()
{
    joueur->vitesse++;
    if (joueur->vitesse > VITESSE_MAX)
        joueur->vitesse = VITESSE_MAX;
}

void recule()
{
    joueur->vitesse--;
    if (joueur->vitesse < -VITESSE_MAX)
        joueur->vitesse = -VITESSE_MAX;
}

void aGauche()
{
    joueur->direction--;
    if (joueur->direction < 0)
        joueur->direction = NB_DIRECTIONS - 1;
}

void aDroite()
{
    joueur->direction++;
    if (joueur->direction > NB_DIRECTIONS - 1)
        joueur->direction = 0;
}

void getInput()
{
    // Up before down and right before left: two opposite keys held together rest on this order.
    if (key[KEY_UP])
        avance();
    if (key[KEY_RIGHT])
        aDroite();
    if (key[KEY_DOWN])
        recule();
    if (key[KEY_LEFT])
        aGauche();
    rest(ATTENTE_CLAVIER_MS);
}
