/*
 * Draws tank images in memory and resets the tank program's globals to a known scene, so that each
 * logic test can start from the same state.
 */
#include "scene_test.h"

#include "allegro_memoire.h"
#include "globales.h"

BITMAP *char_test(int teinte)
{
    BITMAP *image = create_bitmap(32, 32);
    clear_to_color(image, makecol(255, 0, 255));
    // A hull, and a gun towards the top that sits right of centre.
    for (int y = 6; y < 30; y++)
        for (int x = 5; x < 27; x++)
            putpixel(image, x, y, makecol(x * 8, 4 + y * 8, teinte * 32));
    // Red 255 sets the gun apart from the hull, whose red stops at 208.
    for (int y = 0; y < 6; y++)
        for (int x = 17; x < 20; x++)
            putpixel(image, x, y, makecol(255, 200 + y * 8, teinte * 32));
    return image;
}

void scene_memoire(int fond)
{
    // A non-null decor means an earlier call also filled buffer and ANIM.
    if (decor) {
        destroy_bitmap(decor);
        destroy_bitmap(buffer);
        for (BITMAP *image : ANIM)
            destroy_bitmap(image);
    }
    decor = bitmap_numerote(992, 1056);
    buffer = create_bitmap(640, 480);
    clear_to_color(buffer, fond);
    for (int i = 0; i < 8; i++)
        ANIM[i] = char_test(i);
    joueur = &j;
    j.x = 320;
    j.y = 280;
    j.vitesse = 0;
    j.direction = 3;
    decorx = 100;
    decory = 100;
}
