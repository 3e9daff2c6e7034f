// Preloaded into a program under test: makes one chosen call of create_bitmap fail, so that the
// program's report for a bitmap it cannot have can be seen. ECHEC_CREATE_BITMAP="WxH:N" makes the
// N-th call for a W x H bitmap return NULL; every other call goes to the library.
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
