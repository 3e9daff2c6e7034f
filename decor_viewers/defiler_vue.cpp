/*
 * Shows a screen-sized window of a bitmap in a loop that tests Esc, moves the origin by the held
 * keys, copies the window, adds the optional drawing and rests.
 */
#include "defiler_vue.h"

void deplacer_vue(int *decorx, int *decory, int w, int h)
{
    if (key[KEY_LEFT]) {
        *decorx -= PAS_DEFILEMENT;
        if (*decorx < 0)
            *decorx = 0;
    }
    // Opposite keys don't cancel out at the edge: from 0, LEFT clamps back to 0 and RIGHT then
    // gives 8.
    if (key[KEY_RIGHT]) {
        *decorx += PAS_DEFILEMENT;
        // For an 800-pixel bitmap on a 640-pixel screen the origin stops at 160, where both right
        // edges meet.
        if (*decorx > w - SCREEN_W)
            *decorx = w - SCREEN_W;
    }
    if (key[KEY_UP]) {
        *decory -= PAS_DEFILEMENT;
        if (*decory < 0)
            *decory = 0;
    }
    if (key[KEY_DOWN]) {
        *decory += PAS_DEFILEMENT;
        if (*decory > h - SCREEN_H)
            *decory = h - SCREEN_H;
    }
}

bool passe_vue(BITMAP *image, int *decorx, int *decory, DessinEnPlus dessin_en_plus)
{
    if (key[KEY_ESC])
        return false;
    deplacer_vue(decorx, decory, image->w, image->h);
    blit(image, screen, *decorx, *decory, 0, 0, SCREEN_W, SCREEN_H);
    // Drawn after the copy, which would otherwise paint over it.
    if (dessin_en_plus)
        dessin_en_plus(*decorx, *decory);
    return true;
}

void defiler_vue(BITMAP *image, DessinEnPlus dessin_en_plus)
{
    int decorx = 0;
    int decory = 0;
    while (passe_vue(image, &decorx, &decory, dessin_en_plus))
        rest(20);
}
