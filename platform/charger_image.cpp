#include "charger_image.h"

#include <string>

BITMAP *charger_image(const char *chemin)
{
    std::string copie(chemin);
    fix_filename_slashes(&copie[0]);
    return load_bitmap(copie.c_str(), NULL);
}
