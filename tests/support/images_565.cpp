// The Allegro side of the harness: expected pictures from the image files, with no display.
#include "ecran_x.h"

#include <allegro.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>

uint16_t couleur_565(int r, int g, int b)
{
    // Low bits are dropped, not rounded: (0, 0, 32) becomes 4, and (255, 0, 255) becomes 0xf81f.
    return (uint16_t)(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

Image565 image_vide(int l, int h)
{
    Image565 image;
    image.l = l;
    image.h = h;
    image.px.assign((size_t)l * h, 0);
    return image;
}

// Nothing is clipped here: the caller must give a rectangle that lies inside the source.
Image565 sous_image(const Image565 &source, int x, int y, int l, int h)
{
    Image565 image = image_vide(l, h);
    for (int j = 0; j < h; j++)
        for (int i = 0; i < l; i++)
            image(i, j) = source(x + i, y + j);
    return image;
}

bool images_egales(const Image565 &a, const Image565 &b)
{
    return a.l == b.l && a.h == b.h && a.px == b.px;
}

// True as soon as one pixel differs from the first, so a picture of one uniform colour, black or
// not, counts as not drawn, and so does an empty one.
bool image_dessinee(const Image565 &image)
{
    for (uint16_t p : image.px)
        if (p != image.px[0])
            return true;
    return false;
}

static std::string decrire_565(uint16_t c)
{
    char texte[32];
    snprintf(texte, sizeof texte, "(%d,%d,%d)", c >> 11, (c >> 5) & 63, c & 31);
    return texte;
}

std::string difference(const Image565 &obtenue, const Image565 &attendue)
{
    // Sizes must match before the loop below, which uses one index for both pixel arrays.
    if (obtenue.l != attendue.l || obtenue.h != attendue.h)
        return "size " + std::to_string(obtenue.l) + "x" + std::to_string(obtenue.h) + " instead of " +
               std::to_string(attendue.l) + "x" + std::to_string(attendue.h);
    long nombre = 0;
    int premier = -1;
    for (size_t k = 0; k < obtenue.px.size(); k++)
        if (obtenue.px[k] != attendue.px[k]) {
            if (premier < 0)
                premier = (int)k;
            nombre++;
        }
    if (nombre == 0)
        return "";
    // The index runs row by row: in a picture 640 wide, 645 is pixel (5, 1).
    int x = premier % obtenue.l, y = premier / obtenue.l;
    return std::to_string(nombre) + " pixels differ, the first at (" + std::to_string(x) + "," + std::to_string(y) +
           "): " + decrire_565(obtenue(x, y)) + " instead of " + decrire_565(attendue(x, y)) + " (5-6-5)";
}

// May be called any number of times; only the first call installs the library. Loading and bitmap
// creation here go through it first, and a failed installation stops the whole test binary.
void installer_allegro_sans_ecran()
{
    static bool installe = false;
    if (installe)
        return;
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        fprintf(stderr, "install_allegro(SYSTEM_NONE) failed\n");
        abort();
    }
    // Loaded at 24 bits, the files keep their own colours; 5-6-5 is then taken the programs' way.
    set_color_depth(24);
    installe = true;
}

Image565 image_565(BITMAP *b)
{
    Image565 image = image_vide(b->w, b->h);
    // The bitmap's own depth decodes its pixels, so the result does not depend on the current
    // colour depth.
    int d = bitmap_color_depth(b);
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++) {
            int c = getpixel(b, x, y);
            image(x, y) = couleur_565(getr_depth(d, c), getg_depth(d, c), getb_depth(d, c));
        }
    return image;
}

// The caller destroys the bitmap; null when it cannot be created.
BITMAP *bitmap_de_image(const Image565 &image)
{
    installer_allegro_sans_ecran();
    BITMAP *b = create_bitmap_ex(24, image.l, image.h);
    if (!b)
        return nullptr;
    for (int y = 0; y < image.h; y++)
        for (int x = 0; x < image.l; x++) {
            uint16_t c = image(x, y);
            // Each channel goes back to the top bits of its byte with zeros below, so image_565
            // recovers the same value: 0xffff becomes (248, 252, 248), then 0xffff again.
            putpixel(b, x, y, makecol24((c >> 11) << 3, ((c >> 5) & 63) << 2, (c & 31) << 3));
        }
    return b;
}

Image565 charger_image_565(const std::string &fichier)
{
    installer_allegro_sans_ecran();
    BITMAP *b = load_bitmap(fichier.c_str(), NULL);
    // A file that cannot be loaded gives a default-constructed image, with no message, so callers
    // have to check the size.
    if (!b)
        return Image565();
    Image565 image = image_565(b);
    destroy_bitmap(b);
    return image;
}

// Each file is loaded once per process and its result kept, even after a failed load; a file
// rewritten later under the same name is not read again. A pixel outside the picture aborts the
// run, since no returned colour could signal the error.
uint16_t pixel_fichier_565(const std::string &fichier, int x, int y)
{
    static std::map<std::string, Image565> chargees;
    auto trouvee = chargees.find(fichier);
    if (trouvee == chargees.end())
        trouvee = chargees.emplace(fichier, charger_image_565(fichier)).first;
    const Image565 &image = trouvee->second;
    if (x < 0 || y < 0 || x >= image.l || y >= image.h) {
        fprintf(stderr, "pixel (%d,%d) outside %s (%dx%d)\n", x, y, fichier.c_str(), image.l, image.h);
        abort();
    }
    return image(x, y);
}

bool enregistrer_image(const Image565 &image, const std::string &fichier)
{
    BITMAP *b = bitmap_de_image(image);
    if (!b)
        return false;
    // save_bitmap returns zero on success. The result is kept in a variable so that the bitmap is
    // freed on both outcomes.
    bool ok = save_bitmap(fichier.c_str(), b, NULL) == 0;
    destroy_bitmap(b);
    return ok;
}
