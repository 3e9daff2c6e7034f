/*
 * Sets up Allegro in memory for tests and runs code in a forked child. The first install call
 * registers a stub keyboard driver and fixes the 16-bit colour shifts; each call then rebuilds the
 * global screen and clears the keys. The child's output travels through a temporary file, read
 * back once it has ended.
 */
#include "allegro_memoire.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

static GFX_DRIVER ecran_factice;

static int clavier_init() { return 0; }
static void clavier_exit() {}

static KEYBOARD_DRIVER clavier_factice = {
    AL_ID('T', 'E', 'S', 'T'), "test", "test", "test", FALSE,
    clavier_init, clavier_exit, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
};

static _DRIVER_INFO liste_claviers[] = {
    {AL_ID('T', 'E', 'S', 'T'), &clavier_factice, TRUE},
    {0, NULL, 0},
};

static _DRIVER_INFO *claviers() { return liste_claviers; }

void changer_ecran(int w, int h)
{
    // The old bitmap is destroyed, so pointers to it kept from before the call dangle.
    if (screen)
        destroy_bitmap(screen);
    screen = create_bitmap(w, h);
    clear_to_color(screen, 0);
    ecran_factice.w = w;
    ecran_factice.h = h;
    gfx_driver = &ecran_factice;
}

void relacher_touches()
{
    for (int i = 0; i < KEY_MAX; i++)
        key[i] = 0;
    clear_keybuf();
}

void installer_allegro_memoire(int largeur_ecran, int hauteur_ecran)
{
    static bool installe = false;
    if (!installe) {
        if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
            abort();
        // Must come after install_allegro, which sets system_driver, and before install_keyboard,
        // which looks for its driver in this list.
        system_driver->keyboard_drivers = claviers;
        if (install_keyboard() != 0)
            abort();
        set_color_depth(16);
        // The layout of 16-bit colour under X, so that makecol gives the values the programs draw.
        _rgb_r_shift_16 = 11;
        _rgb_g_shift_16 = 5;
        _rgb_b_shift_16 = 0;
        installe = true;
    }
    changer_ecran(largeur_ecran, hauteur_ecran);
    relacher_touches();
}

int couleur_565(int r, int g, int b)
{
    // For example (255, 128, 8) gives 31 << 11 | 32 << 5 | 1 = 64513.
    return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
}

int pixel_565(BITMAP *b, int x, int y)
{
    int c = getpixel(b, x, y);
    int d = bitmap_color_depth(b);
    return couleur_565(getr_depth(d, c), getg_depth(d, c), getb_depth(d, c));
}

BITMAP *bitmap_numerote(int w, int h)
{
    BITMAP *b = create_bitmap(w, h);
    // Red repeats every 32 columns and green every 64 rows, so blue numbers the block: (33, 65)
    // gives 8, 4, 72.
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            putpixel(b, x, y, makecol((x * 8) & 255, (y * 4) & 255, ((x >> 5) * 8 + (y >> 6) * 64) & 255));
    return b;
}

FinEnfant executer_dans_enfant(void (*corps)())
{
    std::string dossier = dossier_temporaire();
    std::string fichier = dossier + "/sortie";
    // Text still buffered here would be copied into the child and end up in its file.
    fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(fichier.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 1);
        corps();
        // _exit skips the stdio flush and the atexit handlers inherited from the parent.
        fflush(stdout);
        _exit(0);
    }
    int etat = 0;
    struct rusage usage = {};
    // wait4 returns 0 while the child runs: 1000 sleeps of 10 ms.
    for (int attente = 0; wait4(pid, &etat, WNOHANG, &usage) == 0; attente++) {
        if (attente == 1000) {
            kill(pid, SIGKILL);
            wait4(pid, &etat, 0, &usage);
            break;
        }
        usleep(10000);
    }
    FinEnfant fin;
    fin.code = WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
    fin.pic_memoire_ko = usage.ru_maxrss;
    FILE *f = fopen(fichier.c_str(), "r");
    char morceau[4096];
    size_t n;
    while (f && (n = fread(morceau, 1, sizeof morceau, f)) > 0)
        fin.sortie.append(morceau, n);
    if (f)
        fclose(f);
    supprimer_dossier(dossier);
    return fin;
}
