/*
 * Runs the start-up calls in order, stopping at the first failure so the caller gets that call's
 * reason.
 */
#include "demarrage.h"

#include <allegro.h>

static const char *raison(const char *appel)
{
    // An empty allegro_error begins with a zero byte.
    return allegro_error[0] ? allegro_error : appel;
}

const char *demarrer_allegro()
{
    if (allegro_init() != 0)
        return raison("allegro_init");
    if (install_keyboard() != 0)
        return raison("install_keyboard");
    if (install_timer() != 0)
        return raison("install_timer");
    return NULL;
}
