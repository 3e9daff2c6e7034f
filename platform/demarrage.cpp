#include "demarrage.h"

#include <allegro.h>

static const char *raison(const char *appel)
{
    // An empty allegro_error begins with a zero byte.
    return allegro_error[0] ? allegro_error : appel;
}

// allegro_init fails without a word when there is no X display to open.
static const char *const SANS_AFFICHAGE = "allegro_init: no graphics display (is DISPLAY set?)";

const char *demarrer_allegro()
{
    if (allegro_init() != 0)
        return raison(SANS_AFFICHAGE);
    if (install_keyboard() != 0)
        return raison("install_keyboard");
    if (install_timer() != 0)
        return raison("install_timer");
    return NULL;
}
