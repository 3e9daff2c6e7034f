// The viewers: mosaique's decor build against one plain copy of the finished decor, and one scroll
// pass against a memcpy of the same bytes.
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>

#include "defiler_vue.h"
#include "remplir_decor.h"
#include "bench_outils.h"

static int tuile_au_hasard(int) { return rand() % 39; }

static void construction_mosaique(benchmark::State &etat)
{
    BITMAP *feuille = bitmap_pleine(330, 132);
    BITMAP *decor = create_bitmap(2000, 2000);
    for (auto _ : etat)
        remplir_decor(decor, feuille, tuile_au_hasard);
    destroy_bitmap(decor);
    destroy_bitmap(feuille);
}
BENCHMARK(construction_mosaique)->Unit(benchmark::kMillisecond);

static void construction_mosaique_reference(benchmark::State &etat)
{
    copier_en_boucle(etat, 2000, 2000);
}
BENCHMARK(construction_mosaique_reference)->Unit(benchmark::kMillisecond);

// A pass of the view copies 640x480 of the decor to the screen; here the screen is a memory bitmap.
static void passe_defilement(benchmark::State &etat)
{
    BITMAP *decor = bitmap_pleine(2000, 2000);
    BITMAP *ecran = create_bitmap(640, 480);
    int x = 0;
    for (auto _ : etat) {
        blit(decor, ecran, x, 100, 0, 0, 640, 480);
        x = (x + PAS_DEFILEMENT) % 1360;
    }
    destroy_bitmap(ecran);
    destroy_bitmap(decor);
}
BENCHMARK(passe_defilement)->Unit(benchmark::kMicrosecond);

static void passe_defilement_reference(benchmark::State &etat)
{
    BITMAP *decor = create_bitmap(2000, 2000);
    BITMAP *ecran = create_bitmap(640, 480);
    char *source = (char *)decor->line[0];
    char *cible = (char *)ecran->line[0];
    for (auto _ : etat) {
        memcpy(cible, source, 640 * 480 * 2);
        benchmark::DoNotOptimize(cible);
    }
    destroy_bitmap(ecran);
    destroy_bitmap(decor);
}
BENCHMARK(passe_defilement_reference)->Unit(benchmark::kMicrosecond);
