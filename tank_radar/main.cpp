// patrouille: a tank stays in the middle of a 310x375 view while the decor scrolls under it; the
// up and down arrows set its speed, the left and right ones its heading, and a radar above the view
// shows where the tank and the view lie in the decor. Esc quits.
#include <allegro.h>
#include <cstdlib>

#include "boucle.h"
#include "demarrage.h"
#include "erreur_fatale.h"
#include "globales.h"
#include "initialisation.h"
#include "input.h"
#include "joueur.h"

// The radar's border; the field inside it stands for the decor scaled down ECHELLE_X times across
// and ECHELLE_Y times down, the decor's top-left corner on the border's.
const int RADAR_GAUCHE = 270;
const int RADAR_HAUT = 1;
const int RADAR_DROITE = 370;
const int RADAR_BAS = 90;
const int ECHELLE_X = 10;
const int ECHELLE_Y = 12;
const int TAILLE_MARQUE = 8;
const int ATTENTE_PASSE_MS = 20;

void passe_image()
{
    bougeJoueur();

    int vx = (SCREEN_W - LARGEUR_VUE) / 2;
    rect(buffer, vx - 1, HAUT_VUE - 1, vx + LARGEUR_VUE, HAUT_VUE + HAUTEUR_VUE, makecol(255, 0, 0));
    blit(decor, buffer, decorx, decory, vx, HAUT_VUE, LARGEUR_VUE, HAUTEUR_VUE);

    rectfill(buffer, RADAR_GAUCHE + 1, RADAR_HAUT + 1, RADAR_DROITE - 1, RADAR_BAS - 1, makecol(0, 0, 32));
    rect(buffer, RADAR_GAUCHE, RADAR_HAUT, RADAR_DROITE, RADAR_BAS, makecol(0, 0, 255));

    // The view box is the view scaled down; the marker sits around the tank's place, the middle of
    // the view, each scaled on its own as the radar's integer divisions give them.
    int boite_x = RADAR_GAUCHE + decorx / ECHELLE_X;
    int boite_y = RADAR_HAUT + decory / ECHELLE_Y;
    stretch_sprite(buffer, ANIM[joueur->direction],
                   boite_x + (LARGEUR_VUE / 2) / ECHELLE_X - TAILLE_MARQUE / 2,
                   boite_y + (HAUTEUR_VUE / 2) / ECHELLE_Y - TAILLE_MARQUE / 2, TAILLE_MARQUE, TAILLE_MARQUE);
    rect(buffer, boite_x, boite_y, boite_x + LARGEUR_VUE / ECHELLE_X, boite_y + HAUTEUR_VUE / ECHELLE_Y,
         makecol(0, 255, 0));

    dessineJoueur();
    blit(buffer, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
}

// The tests and the benchmark drive passe_image without the program.
#ifndef SANS_MAIN
int main()
{
    // 1. The library, the keyboard and the timer.
    const char *echec = demarrer_allegro();
    if (echec)
        erreur_fatale(echec);

    // 2. The screen, the decor and the back buffer, then the tank and its eight images.
    init_ecran();
    init_joueur();

    // 3. Move, draw and show a frame, then read the keys for the next one, until Esc.
    for (;;) {
        if (key[KEY_ESC])
            exit(0);
        passe_image();
        getInput();
        rest(ATTENTE_PASSE_MS);
    }
}
END_OF_MAIN()
#endif
