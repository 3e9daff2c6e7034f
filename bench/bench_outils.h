// What the benchmarks share.
#ifndef BENCH_OUTILS_H
#define BENCH_OUTILS_H

#include <allegro.h>

// A new bitmap of w x h in the current depth, filled with one colour.
inline BITMAP *bitmap_pleine(int w, int h)
{
    BITMAP *b = create_bitmap(w, h);
    clear_to_color(b, makecol(10, 200, 30));
    return b;
}

#endif
