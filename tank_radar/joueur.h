// The tank's movement over the decor and its drawing at the middle of the view.
#ifndef JOUEUR_H
#define JOUEUR_H

// Moves the view origin by the speed along the heading, then keeps the view inside the decor.
void bougeJoueur();
// Draws the image of the current heading into the back buffer, centred on the tank.
void dessineJoueur();

#endif
