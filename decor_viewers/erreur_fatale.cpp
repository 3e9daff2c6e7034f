#include "erreur_fatale.h"

#include <allegro.h>
#include <cstdio>
#include <cstdlib>

[[noreturn]] static void terminer(const char *message)
{
    // Before the library is up (no display) there is no mode to leave, and switching would crash.
    if (system_driver)
        set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    allegro_message("%s", message);
    allegro_exit();
    exit(1);
}

void erreur_fatale(int ligne, const char *module, const char *texte)
{
    char message[1024];
    snprintf(message, sizeof message, "erreur ligne %d, fichier %s: %s\n", ligne, module, texte);
    terminer(message);
}

void erreur_fatale(const char *texte)
{
    // Ended by a line end like the other form: when the text goes straight to the terminal (no
    // display, no message box), the shell's prompt then starts on a line of its own.
    char message[1024];
    snprintf(message, sizeof message, "%s\n", texte);
    terminer(message);
}
