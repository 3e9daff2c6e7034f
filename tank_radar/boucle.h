// One pass of the tank program's frame loop, short of its key reading and its waits.
#ifndef BOUCLE_H
#define BOUCLE_H

// Moves the view origin, draws the framed view, the radar and the tank into the back buffer, and
// copies the buffer to the screen.
void passe_image();

#endif
