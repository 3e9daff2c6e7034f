// End-to-end test harness: an X server of the test's own (Xvfb), the real programs run in it, keys
// sent through XTest, the screen read back in the programs' 16-bit 5-6-5 colour space, and the
// expected pictures computed from the same image files with Allegro (no display needed).
// Every wait is bounded; processes are stopped by their PID only.
#ifndef ECRAN_X_H
#define ECRAN_X_H

#include "dossier_temporaire.h"

#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

struct _XDisplay;
struct BITMAP;

// --- Pictures in 5-6-5 space --------------------------------------------------------------------

// A picture of l x h pixels, each the 16-bit value (R>>3)<<11 | (G>>2)<<5 | (B>>3).
struct Image565 {
    int l = 0, h = 0;
    std::vector<uint16_t> px;
    uint16_t operator()(int x, int y) const { return px[(size_t)y * l + x]; }
    uint16_t &operator()(int x, int y) { return px[(size_t)y * l + x]; }
};

uint16_t couleur_565(int r, int g, int b);
Image565 image_vide(int l, int h);
// The l x h rectangle of `source` at (x, y); the rectangle must lie inside it.
Image565 sous_image(const Image565 &source, int x, int y, int l, int h);
bool images_egales(const Image565 &a, const Image565 &b);
// Not all one colour: a program has drawn its first picture there.
bool image_dessinee(const Image565 &image);
// "" when equal, else the size mismatch or the number of differing pixels and the first of them.
std::string difference(const Image565 &obtenue, const Image565 &attendue);

// --- Expected pictures, through Allegro without a display ----------------------------------------

// install_allegro(SYSTEM_NONE) once, images loaded at 24 bits. Aborts if the library cannot start.
void installer_allegro_sans_ecran();
// The image file in 5-6-5 space (l = 0 when it cannot be loaded).
Image565 charger_image_565(const std::string &fichier);
// Expected 5-6-5 value of pixel (x, y) of an image file (files are loaded once and kept).
uint16_t pixel_fichier_565(const std::string &fichier, int x, int y);
// Any Allegro bitmap in 5-6-5 space, and back into a new 24-bit memory bitmap (for drawing with the
// library, e.g. text, over an expected picture).
Image565 image_565(BITMAP *b);
BITMAP *bitmap_de_image(const Image565 &image);
// Writes the picture as a 24-bit BMP, to look at after a failure. False when it cannot.
bool enregistrer_image(const Image565 &image, const std::string &fichier);

// --- Files and child processes -------------------------------------------------------------------

std::string lire_fichier(const std::string &fichier);

// Runs `binaire` with `arguments` in `dossier` and waits at most `delai_ms`; the exit code, or -1
// when it did not exit normally in time (then it was killed). Output goes to `journal`.
int executer(const std::string &binaire, const std::vector<std::string> &arguments,
             const std::string &dossier, int delai_ms, std::string *journal);

// A fresh temporary directory filled by the image generator (`generateur DIR`); "" on failure,
// with the reason in *erreur.
std::string preparer_dossier_images(const std::string &generateur, std::string *erreur);

// --- The X server ----------------------------------------------------------------------------

struct ServeurX {
    pid_t pid = -1;
    std::string nom;              // ":N"
    _XDisplay *affichage = nullptr;
    std::string erreur;           // why it did not start
};

// Xvfb -displayfd, 1024x768x24, no TCP, no key auto-repeat; the display number is read within 10 s,
// then the display is opened. False (and `erreur` set) on any failure; nothing is left running.
bool demarrer_serveur_x(ServeurX *serveur);
// Closes the display and stops the server by its PID (SIGTERM, then SIGKILL after 5 s).
void arreter_serveur_x(ServeurX *serveur);
const int LARGEUR_RACINE = 1024;
const int HAUTEUR_RACINE = 768;

// --- Programs under test ---------------------------------------------------------------------

struct ProgrammeLance {
    pid_t pid = -1;
    std::string fichier_sortie;   // its stdout
    std::string fichier_erreurs;  // its stderr
};

struct FinProgramme {
    bool finie = false;          // false: still running at the deadline, then killed
    bool trop_de_memoire = false; // killed before the deadline, as its memory passed the limit
    bool par_signal = false;
    int code = -1;               // exit code when it exited
    int signal = 0;              // signal number when killed by one
    long pic_memoire_ko = 0;     // its peak resident memory (see attendre_fin)
    std::string sortie, erreurs;
};

// Starts `binaire` (with `arguments`) in `dossier` with DISPLAY set to the server's (or unset when
// `serveur` is null) and PATH led by a stub xmessage that exits 1, so allegro_message writes to
// stdout. pid -1 when the fork fails.
ProgrammeLance lancer_programme(const std::string &binaire, const std::string &dossier,
                                const ServeurX *serveur, const std::vector<std::string> &arguments = {});
// Waits for the end at most `delai_ms`; a program still running then is killed by its PID, as is
// one whose peak memory passes `limite_memoire_ko` (when not 0) before it ends. Its peak memory is
// read from /proc while it runs and from the kernel's account at its end, which also counts this
// test process's pages the child held before its exec: keep the test process small where it
// matters.
FinProgramme attendre_fin(ProgrammeLance *programme, int delai_ms, long limite_memoire_ko = 0);
// The peak resident memory (VmHWM) of a running process in kB; -1 when it has ended.
long pic_memoire_ko(pid_t pid);
// Kills it by its PID if it still runs (for clean-up after a failed check).
void tuer_programme(ProgrammeLance *programme);
// "exit code N", "signal N", "still running" or "over the memory limit", for messages.
std::string decrire_fin(const FinProgramme &fin);

// --- The program's drawing surface and the screen --------------------------------------------

struct Surface {
    bool trouvee = false;
    unsigned long fenetre = 0;
    int x = 0, y = 0;            // top-left corner on the root
    int l = 0, h = 0;
};

// Polls (at most `delai_ms`) for a mapped window of exactly l x h anywhere under the root.
// Its place may still change while the program switches modes (the library reparents its window
// into a root-sized one in full screen): captures take the window's place anew each time, and
// actualiser_surface reads it again (false when the window is gone or unmapped).
Surface trouver_surface(const ServeurX &serveur, int l, int h, int delai_ms);
bool actualiser_surface(const ServeurX &serveur, Surface *surface);
// Polls until the surface lies at (x, y) on the root; false when it is not there within `delai_ms`
// (its last place is then in *surface). The library may draw the first frame before it moves its
// window to the centre of the root-sized one: check the place with this, not with one reading.
bool attendre_place(const ServeurX &serveur, Surface *surface, int x, int y, int delai_ms);
// Polls until no mapped window of l x h is left (the previous program's); false on timeout.
bool attendre_sans_surface(const ServeurX &serveur, int l, int h, int delai_ms);

// The root's rectangle at (x, y), l x h, in 5-6-5 space.
Image565 capturer(const ServeurX &serveur, int x, int y, int l, int h);
// The surface where it lies now (an empty picture when it is gone).
Image565 capturer(const ServeurX &serveur, const Surface &surface);

// Captures the surface again and again until `condition` holds or `delai_ms` has passed; true when
// it held. The last capture is left in *derniere when given.
bool attendre_image(const ServeurX &serveur, const Surface &surface,
                    const std::function<bool(const Image565 &)> &condition, int delai_ms,
                    Image565 *derniere = nullptr);
// The same for one exact picture.
bool attendre_image_egale(const ServeurX &serveur, const Surface &surface, const Image565 &attendue,
                          int delai_ms, Image565 *derniere = nullptr);

// --- Keys, by KeySym (XK_Escape, XK_Left, ...) through XTest ---------------------------------

void appuyer(const ServeurX &serveur, unsigned long keysym);
void relacher(const ServeurX &serveur, unsigned long keysym);
// Press and release at once: only for programs that read the key buffer.
void taper(const ServeurX &serveur, unsigned long keysym);
// Releases the arrows, Esc and space (clean-up after a failed check).
void relacher_touches(const ServeurX &serveur);

// Milliseconds from a monotonic clock, and a plain pause.
long maintenant_ms();
void pause_ms(int ms);

#endif
