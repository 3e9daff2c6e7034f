// What the benchmarks share.
#ifndef BENCH_OUTILS_H
#define BENCH_OUTILS_H

#include <allegro.h>
#include <benchmark/benchmark.h>

// A new bitmap of w x h in the current depth, filled with one colour.
inline BITMAP *bitmap_pleine(int w, int h)
{
    BITMAP *b = create_bitmap(w, h);
    clear_to_color(b, makecol(10, 200, 30));
    return b;
}

// One plain copy of a finished w x h bitmap per iteration: what a build is measured against.
inline void copier_en_boucle(benchmark::State &etat, int w, int h)
{
    BITMAP *source = bitmap_pleine(w, h);
    BITMAP *copie = create_bitmap(w, h);
    for (auto _ : etat)
        blit(source, copie, 0, 0, 0, 0, w, h);
    destroy_bitmap(copie);
    destroy_bitmap(source);
}

#endif
