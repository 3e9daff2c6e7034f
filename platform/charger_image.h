// Image loading shared by every program.
#ifndef CHARGER_IMAGE_H
#define CHARGER_IMAGE_H

#include <allegro.h>

// Loads the image at `chemin`, a path written with '\' or '//' between directory levels (each
// separates levels here). A colour a palette file does not list is black. Returns NULL where
// load_bitmap would, and also for a BMP file whose header the library could not read safely.
BITMAP *charger_image(const char *chemin);

#endif
