// Preloaded into a program under test: makes chosen library calls fail, so that the program's
// report for each of these failures can be seen.
// ECHEC_CREATE_BITMAP="WxH:N": the N-th call of create_bitmap for a W x H bitmap returns NULL.
// ECHEC_SET_GFX_MODE="text": every set_gfx_mode for a card other than GFX_TEXT switches nothing,
// puts the text in allegro_error and returns -1 (GFX_TEXT still goes to the library, for the
// program's way out).
// Every other call goes to the library.
#include <allegro.h>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

extern "C" BITMAP *create_bitmap(int largeur, int hauteur)
{
    typedef BITMAP *(*Creation)(int, int);
    static Creation vraie = (Creation)dlsym(RTLD_NEXT, "create_bitmap");
    static int appels = 0;
    int l, h, n;
    const char *reglage = getenv("ECHEC_CREATE_BITMAP");
    if (reglage && sscanf(reglage, "%dx%d:%d", &l, &h, &n) == 3 && largeur == l && hauteur == h && ++appels == n)
        return NULL;
    return vraie(largeur, hauteur);
}

extern "C" int set_gfx_mode(int carte, int largeur, int hauteur, int largeur_virtuelle, int hauteur_virtuelle)
{
    typedef int (*Changement)(int, int, int, int, int);
    static Changement vraie = (Changement)dlsym(RTLD_NEXT, "set_gfx_mode");
    const char *texte = getenv("ECHEC_SET_GFX_MODE");
    if (texte && carte != GFX_TEXT) {
        ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, texte);
        return -1;
    }
    return vraie(carte, largeur, hauteur, largeur_virtuelle, hauteur_virtuelle);
}
