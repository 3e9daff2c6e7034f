// Image files of the scene written by the tests themselves: the sheet and the sixteen hero images,
// each hero image one flat colour of its own with a magenta (see-through) top-left pixel.
#ifndef FICHIERS_SCENE_H
#define FICHIERS_SCENE_H

#include <allegro.h>
#include <string>

// The hero image families in load order, as the file names write them.
const char FAMILLES[4] = {'d', 'u', 'l', 'r'};

// The colour (5-6-5) of image i of family f.
int couleur_heros(char famille, int i);

// Writes images/player/hero_<f><i>.bmp for all sixteen into `dossier`.
void ecrire_heros(const std::string &dossier);

// Writes `feuille` as images/decor_mappy/maptiles.BMP into `dossier`.
void ecrire_feuille(const std::string &dossier, BITMAP *feuille);

// Removes what the two functions above wrote, and the directory.
void effacer_dossier_scene(const std::string &dossier);

#endif
