// The tank program: one frame (steps up to the copy to the screen, no waits) with the screen a
// memory bitmap, against the plain copies a frame cannot do without: the view out of the decor and
// the whole 640x480 buffer to the screen.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include "boucle.h"
#include "globales.h"

// SCREEN_W and SCREEN_H read the graphics driver: this one only gives the memory screen's size.
static GFX_DRIVER ecran_memoire;

static void installer_scene_patrouille()
{
    ecran_memoire.w = 640;
    ecran_memoire.h = 480;
    gfx_driver = &ecran_memoire;
    screen = create_bitmap(640, 480);
    decor = create_bitmap(NB_COLONNES_DECOR * 32, NB_LIGNES_DECOR * 32);
    for (int y = 0; y < decor->h; y++)
        for (int x = 0; x < decor->w; x++)
            putpixel(decor, x, y, makecol(x & 255, y & 255, (x ^ y) & 255));
    buffer = create_bitmap(640, 480);
    clear_to_color(buffer, 0);
    for (BITMAP *&image : ANIM) {
        image = create_bitmap(32, 32);
        clear_to_color(image, makecol(255, 0, 255));
        rectfill(image, 6, 4, 25, 29, makecol(90, 110, 60));
    }
    joueur = &j;
    j.x = 320;
    j.y = 280;
    j.direction = 3;
    j.vitesse = 0;
    decorx = 100;
    decory = 100;
}

static void liberer_scene_patrouille()
{
    destroy_bitmap(screen);
    destroy_bitmap(decor);
    destroy_bitmap(buffer);
    for (BITMAP *&image : ANIM)
        destroy_bitmap(image);
    screen = NULL;
    gfx_driver = NULL;
}

static void passe_patrouille(benchmark::State &etat)
{
    installer_scene_patrouille();
    for (auto _ : etat)
        passe_image();
    liberer_scene_patrouille();
}
BENCHMARK(passe_patrouille)->Unit(benchmark::kMicrosecond);

static void passe_patrouille_reference(benchmark::State &etat)
{
    installer_scene_patrouille();
    for (auto _ : etat) {
        blit(decor, buffer, decorx, decory, 165, 93, 310, 375);
        blit(buffer, screen, 0, 0, 0, 0, 640, 480);
    }
    liberer_scene_patrouille();
}
BENCHMARK(passe_patrouille_reference)->Unit(benchmark::kMicrosecond);
