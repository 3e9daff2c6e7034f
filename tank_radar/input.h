// The tank's controls: speed with the up and down arrows, heading with the left and right ones.
#ifndef INPUT_H
#define INPUT_H

// Applies the arrows held in key[] (up, right, down, left, each on its own), then waits 20 ms.
void getInput();
void avance();
void recule();
void aGauche();
void aDroite();

#endif
