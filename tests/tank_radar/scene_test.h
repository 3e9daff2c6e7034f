// Test pictures for the tank program's logic tests.
#ifndef SCENE_TEST_H
#define SCENE_TEST_H

#include <allegro.h>

// A 32x32 tank facing up on magenta, not symmetric on either axis, every drawn pixel of its own
// colour (never magenta); `teinte` (0 to 7) changes the colours so that images can be told apart.
BITMAP *char_test(int teinte);

// Points the globals at a memory scene: a numbered 992x1056 decor, a 640x480 back buffer of
// colour `fond` (the last scene released), eight told-apart tank images, the tank record at (320, 280), speed 0, heading 3,
// and the view origin (100, 100). The screen must be 640x480.
void scene_memoire(int fond);

#endif
