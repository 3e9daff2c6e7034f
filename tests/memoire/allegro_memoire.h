// Allegro without a display, for logic tests: memory bitmaps in 16-bit colour laid out 5-6-5 as
// under X, a memory `screen` whose size SCREEN_W and SCREEN_H report, and a keyboard whose key
// buffer takes simulate_keypress().
#ifndef ALLEGRO_MEMOIRE_H
#define ALLEGRO_MEMOIRE_H

#include "dossier_temporaire.h"

#include <allegro.h>
#include <string>

// Installs the library once (later calls only reset the screen and the keys).
void installer_allegro_memoire(int largeur_ecran = 640, int hauteur_ecran = 480);

// Replaces `screen` by a new cleared memory bitmap of w x h, which SCREEN_W and SCREEN_H report.
void changer_ecran(int w, int h);

// Releases every key of key[] and empties the key buffer.
void relacher_touches();

// A pixel in 5-6-5 terms, whatever the bitmap's depth: what the programs draw.
int pixel_565(BITMAP *b, int x, int y);
int couleur_565(int r, int g, int b);

// A bitmap of w x h whose every pixel differs from its neighbours' (its colour encodes x and y).
BITMAP *bitmap_numerote(int w, int h);

// Runs `corps` in a child process (for code that ends the program) and gives back how the child
// ended, what it wrote on its standard output and its peak memory. A child still running after
// 10 s is killed.
struct FinEnfant {
    int code;            // exit code, or -1 when it did not exit normally
    std::string sortie;  // its standard output
    long pic_memoire_ko; // its peak resident memory, the pages it shared with this process included
};
FinEnfant executer_dans_enfant(void (*corps)());

#endif
