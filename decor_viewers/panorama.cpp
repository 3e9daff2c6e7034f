// panorama: scrolls a picture larger than the screen with the arrow keys; Esc quits.
#include <allegro.h>

#include "charger_image.h"
#include "defiler_vue.h"
#include "demarrage.h"
#include "erreur_fatale.h"

static const char *const MODULE = "panorama";
static const char *const CHEMIN_IMAGE = ".\\grand_ecran.bmp";

int main()
{
    // 1. The library, the keyboard (and the timer that makes rest() wait).
    const char *echec = demarrer_allegro();
    if (echec) erreur_fatale(__LINE__, MODULE, echec);

    // 2. A 640x480 window in 16-bit colour.
    set_color_depth(16);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0) != 0) erreur_fatale(__LINE__, MODULE, allegro_error);

    // 3. The picture.
    BITMAP *grande_image = charger_image(CHEMIN_IMAGE);
    if (!grande_image) erreur_fatale(__LINE__, MODULE, "load image");

    // 4. Scroll it until Esc.
    defiler_vue(grande_image, NULL);

    // 5. Clean up.
    destroy_bitmap(grande_image);
    return 0;
}
END_OF_MAIN()
