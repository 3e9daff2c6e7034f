// The eight programs, each with one of the image files it reads and what it reports when that file
// cannot be read. The test's CMake target defines BINAIRE_<PROGRAM> for each.
#ifndef PROGRAMMES_IMAGES_H
#define PROGRAMMES_IMAGES_H

#include <ostream>

#include "essai_ecran.h"

struct Programme {
    const char *nom;
    const char *binaire;
    const char *image;   // relative to its working directory
    const char *texte;   // the text of its report
    const char *source;  // null for the tank program, whose report is the text alone
    const char *appel;   // what the reported line of the source holds
    int l, h;            // its drawing surface
};

// No picture file, whatever its header says, may take a program past this.
const long PIC_MEMOIRE_MAX_KO = 400 * 1024;

static inline void PrintTo(const Programme &p, std::ostream *os) { *os << p.nom; }

static const Programme PROGRAMMES[] = {
    {"panorama", BINAIRE_PANORAMA, "grand_ecran.bmp", "load image", SOURCE_PANORAMA, "\"load image\"", 640, 480},
    {"mosaique", BINAIRE_MOSAIQUE, "kit_de_tiles.bmp", "load image", SOURCE_MOSAIQUE, "\"load image\"", 640, 480},
    {"carte", BINAIRE_CARTE, "kit_de_tiles.bmp", "load image", SOURCE_CARTE, "\"load image\"", 640, 480},
    {"grille", BINAIRE_GRILLE, "decor_mappy/maptiles.BMP", "creation bitmap decor ou load tiles", SOURCE_GRILLE,
     "construire_decor_grille(", 1024, 768},
    {"balade", BINAIRE_BALADE, "images/player/hero_l2.bmp", "LEFT", SOURCE_BALADE, "recup_sprite(", 640, 480},
    {"foule", BINAIRE_FOULE, "images/decor_mappy/maptiles.BMP", "creation bitmap decor ou load tiles", SOURCE_FOULE,
     "construct_decor(", 640, 480},
    {"patrouille", BINAIRE_PATROUILLE, "images/tank.bmp", "load ANIM", nullptr, nullptr, 640, 480},
    {"patrouille_mono", BINAIRE_PATROUILLE_MONO, "images/tiles.bmp", "decor ou tile.bmp", nullptr, nullptr, 640, 480},
};

#endif
