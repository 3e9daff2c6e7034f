// Expected pictures of balade and foule, from the generated image files: the gridded decor and the
// characters drawn over it with the hero images, the magenta pixels left out.
#ifndef ATTENDU_SCENE_H
#define ATTENDU_SCENE_H

#include <string>

#include "ecran_x.h"

// The decor that construct_decor builds from the sheet in `dossier`.
Image565 decor_attendu(const std::string &dossier);

// Draws hero image i of family f ('d', 'u', 'l' or 'r') at (x, y), masked, as stretch_sprite does
// for a 32x32 image into a 32x32 box.
void poser_heros(Image565 *image, const std::string &dossier, char famille, int i, int x, int y);

// The rows of sprites_heros in each program: the family in slots 0-3, 4-7, 8-11, 12-15.
const char *const FAMILLES_BALADE = "dulr";
const char *const FAMILLES_FOULE = "urdl";

#endif
