/*
 * Walks the decor in steps of 32 pixels and, for each number the source gives, cuts a tile, pastes
 * it and frees it.
 */
#include "remplir_decor.h"

bool remplir_decor(BITMAP *decor, BITMAP *feuille, SourceTuiles source, Decoupe decoupe)
{
    int i = 0;
    // At a size of 2000 the last step is 1984, and blit clips that tile to 16 pixels.
    for (int y = 0; y < decor->h; y += 32) {
        for (int x = 0; x < decor->w; x += 32) {
            int n = source(i);
            i++;
            BITMAP *carreau = decoupe(feuille, 33, 33, 0, 0, 10, n);
            if (!carreau)
                return false;
            blit(carreau, decor, 0, 0, x, y, 32, 32);
            destroy_bitmap(carreau);
        }
    }
    return true;
}
