#include "attendu_scene.h"

#include "scene.h"

using namespace scene;

static const uint16_t MAGENTA_565 = 0xf81f;

// Works out expected screens pixel by pixel from the image files, without calling the programs'
// drawing code. decor_attendu gives the background, then poser_heros overwrites it in place, so a
// later character covers an earlier one.
Image565 decor_attendu(const std::string &dossier)
{
    const std::string feuille = dossier + "/images/decor_mappy/maptiles.BMP";
    const uint16_t gris = couleur_565(128, 128, 128);
    Image565 image = image_vide(640, 480);
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            // Cells are 32 pixels, 20 to a row: pixel (40, 70) lies in cell 2 * 20 + 1 = 41.
            int n = MAP[(y / 32) * 20 + x / 32];
            image(x, y) = (x % 32 == 0 || y % 32 == 0) ? gris
                                                       : pixel_fichier_565(feuille, 32 * (n % 20) + x % 32, 32 * (n / 20) + y % 32);
        }
    return image;
}

void poser_heros(Image565 *image, const std::string &dossier, char famille, int i, int x, int y)
{
    std::string fichier = dossier + "/images/player/hero_" + famille + std::to_string(i) + ".bmp";
    for (int j = 0; j < 32; j++)
        for (int k = 0; k < 32; k++) {
            uint16_t p = pixel_fichier_565(fichier, k, j);
            if (p != MAGENTA_565)
                (*image)(x + k, y + j) = p;
        }
}
