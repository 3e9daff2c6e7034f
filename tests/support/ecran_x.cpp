// The X side of the harness: Xvfb, child processes, windows, screen captures and XTest keys.
#include "ecran_x.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The timeout message in demarrer_serveur_x spells out "10 s" by hand: change both together.
static const int DELAI_NUMERO_AFFICHAGE_MS = 10000;
static const int DELAI_ARRET_SERVEUR_MS = 5000;
// Sleep between two looks in the polling waits below. A wait can pass its deadline by about this
// much plus the time of one look.
static const int PAUSE_SONDAGE_MS = 2;

long maintenant_ms()
{
    using namespace std::chrono;
    // Only the difference between two readings means anything: steady_clock counts from an
    // unspecified start, but does not jump when the system time is set.
    return (long)duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void pause_ms(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// --- Files -------------------------------------------------------------------------------------

std::string lire_fichier(const std::string &fichier)
{
    // A file that cannot be opened gives the same empty string as an empty file, so callers cannot
    // tell the two apart.
    std::string contenu;
    FILE *f = fopen(fichier.c_str(), "rb");
    if (!f)
        return contenu;
    char morceau[4096];
    size_t n;
    // Reads until nothing more comes instead of asking for the size first: files under /proc,
    // which pic_memoire_ko reads through here, report a size of 0.
    while ((n = fread(morceau, 1, sizeof morceau, f)) > 0)
        contenu.append(morceau, n);
    fclose(f);
    return contenu;
}

// --- Child processes -----------------------------------------------------------------------------

// In a child, before exec: the child dies with the test process, and inherits no other descriptor.
static void preparer_enfant(const std::string &sortie, const std::string &erreurs)
{
    // The setting survives execv. The kernel sends the signal when the thread that forked ends, so
    // programs must be launched from a thread that outlives them.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    int fd_sortie = open(sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // With the same name for both, one open file is shared, and so is its write position: stdout
    // and stderr then follow each other in the log. Two separate openings would overwrite each
    // other.
    int fd_erreurs = erreurs == sortie ? fd_sortie : open(erreurs.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int fd_entree = open("/dev/null", O_RDONLY);
    if (fd_sortie < 0 || fd_erreurs < 0 || fd_entree < 0)
        _exit(126);
    dup2(fd_entree, 0);
    dup2(fd_sortie, 1);
    dup2(fd_erreurs, 2);
    for (int fd = 3; fd < 1024; fd++)
        close(fd);
}

// In a child: becomes `binaire` with `arguments`, or ends with 127.
static void remplacer_par(const std::string &binaire, const std::vector<std::string> &arguments)
{
    // The pointers refer to strings owned by the caller, which stay alive until execv replaces the
    // process. The casts only satisfy its signature.
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(binaire.c_str()));
    for (const std::string &a : arguments)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    // Returns only on failure. There is no PATH search, and a relative path is resolved from the
    // directory the child has already changed to.
    execv(binaire.c_str(), argv.data());
    _exit(127);
}

long pic_memoire_ko(pid_t pid)
{
    std::string etat = lire_fichier("/proc/" + std::to_string(pid) + "/status");
    // The newline ties the match to the start of a line, and 7 is the length of "\nVmHWM:". From
    // "VmHWM:   5120 kB" atol skips the blanks and gives 5120. A process that has ended but is not
    // yet reaped has no such line, hence -1.
    size_t at = etat.find("\nVmHWM:");
    return at == std::string::npos ? -1 : atol(etat.c_str() + at + 7);
}

// Waits for `pid` until the deadline; on timeout, or as soon as its peak memory passes `limite_ko`
// (when not 0), kills it and reaps it. True when it ended by itself in time. *pic_ko, when given,
// is the largest peak seen: the VmHWM read while it ran, or the peak the kernel reports at its end.
// The latter also counts the pages of this process the child held between fork and exec, so it
// may only read high, never low.
static bool attendre_pid(pid_t pid, long echeance, int *etat, long limite_ko = 0, long *pic_ko = nullptr)
{
    long pic = 0;
    bool a_temps = true;
    struct rusage usage = {};
    for (;;) {
        // With WNOHANG, 0 means that the child is still running, and its PID that it has just been
        // reaped, with etat and usage filled in.
        pid_t r = wait4(pid, etat, WNOHANG, &usage);
        if (r == pid || (r < 0 && errno != EINTR))
            break;
        // /proc is read only when a limit or the peak is asked for. The -1 of a process that has
        // just ended loses against the 0 pic starts from.
        long lu = limite_ko || pic_ko ? pic_memoire_ko(pid) : 0;
        pic = std::max(pic, lu);
        // VmHWM is already a high-water mark, so the latest reading is enough even if the memory
        // has been given back since. With a limit of 50000, a reading of 50000 goes on and 50001
        // kills.
        if (maintenant_ms() >= echeance || (limite_ko && lu > limite_ko)) {
            kill(pid, SIGKILL);
            // This wait may block, as SIGKILL cannot be ignored. It leaves no zombie behind and
            // fills usage for the peak below.
            wait4(pid, etat, 0, &usage);
            a_temps = false;
            break;
        }
        pause_ms(PAUSE_SONDAGE_MS);
    }
    // Linux gives ru_maxrss in kilobytes, the unit of VmHWM, so the two compare directly.
    if (pic_ko)
        *pic_ko = std::max(pic, long(usage.ru_maxrss));
    return a_temps;
}

int executer(const std::string &binaire, const std::vector<std::string> &arguments,
             const std::string &dossier, int delai_ms, std::string *journal)
{
    // The PID of the test process keeps the logs of two processes working in the same directory
    // apart.
    std::string fichier_journal = dossier + "/.journal-" + std::to_string(getpid());
    // Empties the stdio buffers before the fork, so that the child gets no copy of output still
    // waiting to be written.
    fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        if (chdir(dossier.c_str()) != 0)
            _exit(126);
        preparer_enfant(fichier_journal, fichier_journal);
        remplacer_par(binaire, arguments);
    }
    int etat = 0;
    bool a_temps = attendre_pid(pid, maintenant_ms() + delai_ms, &etat);
    // Read before the deletion, and after a timeout too, so that the caller sees what was printed
    // up to the kill.
    if (journal)
        *journal = lire_fichier(fichier_journal);
    unlink(fichier_journal.c_str());
    // -1 stands alike for a failed fork, a timeout and a death by signal. A child that could not
    // change directory or open its files returns 126, and one that could not be executed 127.
    if (!a_temps || !WIFEXITED(etat))
        return -1;
    return WEXITSTATUS(etat);
}

std::string preparer_dossier_images(const std::string &generateur, std::string *erreur)
{
    std::string dossier = dossier_temporaire();
    std::string journal;
    // The directory is both the generator's argument and its working directory. executer deletes
    // its own log from it before returning, so the log does not stay among the pictures.
    int code = executer(generateur, {dossier}, dossier, 60000, &journal);
    if (code != 0) {
        *erreur = generateur + " " + dossier + " failed (" + std::to_string(code) + "): " + journal;
        supprimer_dossier(dossier);
        return "";
    }
    return dossier;
}

// A directory holding an `xmessage` that exits 1: allegro_message then writes its text to stdout
// instead of waiting for a click. Made once per test process, and removed at its end.
static const std::string &dossier_faux_xmessage()
{
    // The output files of the launched programs and the Xvfb log are written here too, so any left
    // over go away with the directory.
    static std::string dossier;
    if (dossier.empty()) {
        dossier = dossier_temporaire();
        std::string script = dossier + "/xmessage";
        FILE *f = fopen(script.c_str(), "w");
        if (f) {
            fputs("#!/bin/sh\nexit 1\n", f);
            fclose(f);
            // A PATH search passes over a file without execute permission, so without this a real
            // xmessage further along could be run instead.
            chmod(script.c_str(), 0755);
        }
    }
    return dossier;
}

ProgrammeLance lancer_programme(const std::string &binaire, const std::string &dossier,
                                const ServeurX *serveur, const std::vector<std::string> &arguments)
{
    ProgrammeLance programme;
    static int numero = 0;
    // The counter gives each launch its own pair of files, run-1.out and run-1.err, then run-2.out
    // and run-2.err, so two programs can run at once without mixing their output.
    std::string base = dossier_faux_xmessage() + "/run-" + std::to_string(++numero);
    programme.fichier_sortie = base + ".out";
    programme.fichier_erreurs = base + ".err";
    std::string chemin = dossier_faux_xmessage() + ":" + (getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin");
    fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0)
        return programme;
    if (pid == 0) {
        if (chdir(dossier.c_str()) != 0)
            _exit(126);
        preparer_enfant(programme.fichier_sortie, programme.fichier_erreurs);
        setenv("PATH", chemin.c_str(), 1);
        // DISPLAY is removed when there is no server: left inherited, it could let the program
        // open on the display of the person running the tests.
        if (serveur)
            setenv("DISPLAY", serveur->nom.c_str(), 1);
        else
            unsetenv("DISPLAY");
        remplacer_par(binaire, arguments);
    }
    // After a failed fork the PID stays -1, which attendre_fin and tuer_programme take as nothing
    // to do.
    programme.pid = pid;
    return programme;
}

FinProgramme attendre_fin(ProgrammeLance *programme, int delai_ms, long limite_memoire_ko)
{
    FinProgramme fin;
    if (programme->pid <= 0)
        return fin;
    int etat = 0;
    fin.finie = attendre_pid(programme->pid, maintenant_ms() + delai_ms, &etat, limite_memoire_ko, &fin.pic_memoire_ko);
    // attendre_pid returns false for both kinds of kill, and the peak tells them apart: with a
    // limit of 50000, a kill at 61000 counts as memory and one at 30000 as the deadline.
    fin.trop_de_memoire = !fin.finie && limite_memoire_ko && fin.pic_memoire_ko > limite_memoire_ko;
    // The child has been reaped and the system may give its number to another process, so a later
    // tuer_programme must not signal it.
    programme->pid = -1;
    // A SIGKILL sent by the wait itself is not reported as the program's own end: code and
    // par_signal then keep their defaults.
    if (fin.finie) {
        if (WIFEXITED(etat)) {
            fin.code = WEXITSTATUS(etat);
        } else if (WIFSIGNALED(etat)) {
            fin.par_signal = true;
            fin.signal = WTERMSIG(etat);
        }
    }
    // Read once the program has ended, so whatever it wrote is in the files by now.
    fin.sortie = lire_fichier(programme->fichier_sortie);
    fin.erreurs = lire_fichier(programme->fichier_erreurs);
    unlink(programme->fichier_sortie.c_str());
    unlink(programme->fichier_erreurs.c_str());
    return fin;
}

void tuer_programme(ProgrammeLance *programme)
{
    // attendre_fin sets the PID to -1 and deletes the files, so calling this after it changes
    // nothing.
    if (programme->pid > 0) {
        kill(programme->pid, SIGKILL);
        waitpid(programme->pid, nullptr, 0);
        programme->pid = -1;
        unlink(programme->fichier_sortie.c_str());
        unlink(programme->fichier_erreurs.c_str());
    }
}

std::string decrire_fin(const FinProgramme &fin)
{
    // Must come before the test of finie, which is false in this case too and would report a
    // missed deadline.
    if (fin.trop_de_memoire)
        return "killed as its peak memory passed the limit, at " + std::to_string(fin.pic_memoire_ko) + " kB";
    if (!fin.finie)
        return "still running at the deadline (killed)";
    if (fin.par_signal)
        return "signal " + std::to_string(fin.signal);
    return "exit code " + std::to_string(fin.code);
}

// --- The X server --------------------------------------------------------------------------------

// A window may go away between XQueryTree and the next request: ignore such errors instead of
// letting Xlib end the test process.
static int ignorer_erreur_x(Display *, XErrorEvent *)
{
    // Xlib ignores this value. The failed request still returns its own zero or null, which the
    // callers test.
    return 0;
}

bool demarrer_serveur_x(ServeurX *serveur)
{
    int tube[2];
    if (pipe2(tube, O_CLOEXEC) != 0) {
        serveur->erreur = "pipe: " + std::string(strerror(errno));
        return false;
    }
    std::string journal = dossier_faux_xmessage() + "/xvfb-" + std::to_string(getpid()) + ".log";
    fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        serveur->erreur = "fork: " + std::string(strerror(errno));
        close(tube[0]);
        close(tube[1]);
        return false;
    }
    if (pid == 0) {
        // SIGTERM, where the programs get SIGKILL, gives the server the chance to remove its lock
        // file and socket.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        int fd = open(journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int nul = open("/dev/null", O_RDWR);
        dup2(nul, 0);
        dup2(nul, 1);
        dup2(fd, 2);
        // Descriptor 3 carries the display number back to us.
        dup2(tube[1], 3);
        for (int f = 4; f < 1024; f++)
            close(f);
        // With -displayfd the server picks a free display number itself, so several test processes
        // can run side by side. -noreset stops it from resetting when its last client leaves.
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
               "-noreset", "-r", (char *)nullptr);
        _exit(127);
    }
    // While this process held a write end, read would not see the end of the pipe, and a server
    // that died early would only be noticed at the deadline.
    close(tube[1]);
    // Stored before anything else can fail, as the failure paths below stop the server through
    // arreter_serveur_x.
    serveur->pid = pid;

    std::string numero;
    long echeance = maintenant_ms() + DELAI_NUMERO_AFFICHAGE_MS;
    bool fin_de_ligne = false, fermee = false;
    // Collects the number one byte at a time up to the newline: "7\n" leaves "7" in numero, and
    // the display becomes ":7".
    while (!fin_de_ligne && !fermee) {
        long reste = echeance - maintenant_ms();
        if (reste <= 0)
            break;
        struct pollfd attente = {tube[0], POLLIN, 0};
        // A timeout or an interrupted poll goes back to the top, where the time left is computed
        // again, so interruptions do not lengthen the wait.
        if (poll(&attente, 1, (int)reste) <= 0)
            continue;
        char c;
        ssize_t n = read(tube[0], &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        // 0 means that the last write end is closed: the server has ended, or could not be
        // executed.
        if (n <= 0) {
            fermee = true;
            break;
        }
        if (c == '\n')
            fin_de_ligne = true;
        else
            numero += c;
    }
    close(tube[0]);
    if (!fin_de_ligne || numero.empty()) {
        serveur->erreur = std::string(fermee ? "Xvfb ended (or could not be run) before giving its display number"
                                             : "Xvfb gave no display number within 10 s") +
                          ": " + lire_fichier(journal);
        arreter_serveur_x(serveur);
        unlink(journal.c_str());
        return false;
    }
    serveur->nom = ":" + numero;
    // The handler applies to the whole process, not to one connection. It is set before the first
    // request is sent.
    XSetErrorHandler(ignorer_erreur_x);
    serveur->affichage = XOpenDisplay(serveur->nom.c_str());
    if (!serveur->affichage) {
        serveur->erreur = "XOpenDisplay(" + serveur->nom + ") failed: " + lire_fichier(journal);
        arreter_serveur_x(serveur);
        unlink(journal.c_str());
        return false;
    }
    int evenement, erreur, majeur, mineur;
    // Checked at the start so that a server without XTest fails here with a reason, not later in
    // tests whose keys have no effect. The returned numbers are not used.
    if (!XTestQueryExtension(serveur->affichage, &evenement, &erreur, &majeur, &mineur)) {
        serveur->erreur = "no XTest extension on " + serveur->nom;
        arreter_serveur_x(serveur);
        unlink(journal.c_str());
        return false;
    }
    // The server goes on writing through its open descriptor; only the name disappears, and the
    // space is freed when it ends.
    unlink(journal.c_str());
    return true;
}

void arreter_serveur_x(ServeurX *serveur)
{
    // The connection is closed while the server still runs: Xlib ends the calling process when it
    // finds its connection broken.
    if (serveur->affichage) {
        XCloseDisplay(serveur->affichage);
        serveur->affichage = nullptr;
    }
    if (serveur->pid > 0) {
        kill(serveur->pid, SIGTERM);
        int etat;
        attendre_pid(serveur->pid, maintenant_ms() + DELAI_ARRET_SERVEUR_MS, &etat);
        serveur->pid = -1;
    }
}

// --- Windows -------------------------------------------------------------------------------------

static bool chercher_fenetre(Display *d, Window fenetre, int l, int h, Surface *trouvee)
{
    XWindowAttributes attributs;
    // IsViewable requires the ancestors to be mapped as well, so a window inside a hidden parent
    // does not count.
    if (XGetWindowAttributes(d, fenetre, &attributs) && attributs.map_state == IsViewable &&
        attributs.width == l && attributs.height == h) {
        int x, y;
        Window enfant;
        // The x and y in the attributes are relative to the parent, so the window's origin is
        // translated to the root for the captures.
        if (XTranslateCoordinates(d, fenetre, DefaultRootWindow(d), 0, 0, &x, &y, &enfant)) {
            trouvee->trouvee = true;
            trouvee->fenetre = fenetre;
            trouvee->x = x;
            trouvee->y = y;
            trouvee->l = l;
            trouvee->h = h;
            return true;
        }
    }
    Window racine, parent, *enfants = nullptr;
    unsigned int nombre = 0;
    if (!XQueryTree(d, fenetre, &racine, &parent, &enfants, &nombre))
        return false;
    bool vu = false;
    // Depth first, and a window is tested before its children: the first match ends the search at
    // each level.
    for (unsigned int i = 0; i < nombre && !vu; i++)
        vu = chercher_fenetre(d, enfants[i], l, h, trouvee);
    if (enfants)
        XFree(enfants);
    return vu;
}

static Surface surface_presente(const ServeurX &serveur, int l, int h)
{
    Surface surface;
    Display *d = serveur.affichage;
    Window racine = DefaultRootWindow(d);
    Window r, parent, *enfants = nullptr;
    unsigned int nombre = 0;
    XSync(d, False);
    if (XQueryTree(d, racine, &r, &parent, &enfants, &nombre)) {
        // Starts with the children of the root, so that a search for 1024x768 cannot match the
        // root itself, which has that size.
        for (unsigned int i = 0; i < nombre && !surface.trouvee; i++)
            chercher_fenetre(d, enfants[i], l, h, &surface);
        if (enfants)
            XFree(enfants);
    }
    return surface;
}

Surface trouver_surface(const ServeurX &serveur, int l, int h, int delai_ms)
{
    long echeance = maintenant_ms() + delai_ms;
    for (;;) {
        Surface surface = surface_presente(serveur, l, h);
        // The search comes before the clock, so a delay of 0 still gives one look. On timeout the
        // result has trouvee false.
        if (surface.trouvee || maintenant_ms() >= echeance)
            return surface;
        pause_ms(PAUSE_SONDAGE_MS);
    }
}

bool attendre_sans_surface(const ServeurX &serveur, int l, int h, int delai_ms)
{
    long echeance = maintenant_ms() + delai_ms;
    for (;;) {
        if (!surface_presente(serveur, l, h).trouvee)
            return true;
        if (maintenant_ms() >= echeance)
            return false;
        pause_ms(PAUSE_SONDAGE_MS);
    }
}

// --- Screen captures -----------------------------------------------------------------------------

static int decalage_masque(unsigned long masque)
{
    // Counts the zero bits below the mask: 0xff0000 gives 16, 0xff00 gives 8 and 0xff gives 0. An
    // empty mask gives 0 instead of looping for ever.
    int n = 0;
    while (masque && !(masque & 1)) {
        masque >>= 1;
        n++;
    }
    return n;
}

Image565 capturer(const ServeurX &serveur, int x, int y, int l, int h)
{
    Image565 image;
    Display *d = serveur.affichage;
    // Reads the root, so whatever covers the window is captured with it. A rectangle that leaves
    // the root, such as x = 900 with l = 200, is refused by the server and gives the empty
    // picture.
    XImage *xi = XGetImage(d, DefaultRootWindow(d), x, y, (unsigned)l, (unsigned)h, AllPlanes, ZPixmap);
    if (!xi)
        return image;
    image = image_vide(l, h);
    int dr = decalage_masque(xi->red_mask), dg = decalage_masque(xi->green_mask), db = decalage_masque(xi->blue_mask);
    // Pixels in this layout are read straight from the row, which spares a call to XGetPixel for
    // each one; other layouts go through it.
    bool direct = xi->bits_per_pixel == 32 && xi->byte_order == LSBFirst;
    for (int j = 0; j < h; j++) {
        // Rows are found through bytes_per_line, as a row may be padded beyond its l pixels.
        const uint32_t *ligne = (const uint32_t *)(xi->data + (size_t)j * xi->bytes_per_line);
        for (int i = 0; i < l; i++) {
            unsigned long p = direct ? ligne[i] : XGetPixel(xi, i, j);
            // With masks ff0000, ff00 and ff, the pixel 0xff8040 splits into 255, 128 and 64,
            // which pack to 31, 32 and 8, that is 0xfc08.
            int r = (int)((p & xi->red_mask) >> dr);
            int g = (int)((p & xi->green_mask) >> dg);
            int b = (int)((p & xi->blue_mask) >> db);
            image(i, j) = couleur_565(r, g, b);
        }
    }
    XDestroyImage(xi);
    return image;
}

bool actualiser_surface(const ServeurX &serveur, Surface *surface)
{
    Display *d = serveur.affichage;
    XWindowAttributes attributs;
    int x, y;
    Window enfant;
    // The place is written only when every request succeeds, so on failure *surface keeps its last
    // known one. The size is not read again.
    if (!surface->trouvee || !XGetWindowAttributes(d, surface->fenetre, &attributs) ||
        attributs.map_state != IsViewable ||
        !XTranslateCoordinates(d, surface->fenetre, DefaultRootWindow(d), 0, 0, &x, &y, &enfant))
        return false;
    surface->x = x;
    surface->y = y;
    return true;
}

bool attendre_place(const ServeurX &serveur, Surface *surface, int x, int y, int delai_ms)
{
    long echeance = maintenant_ms() + delai_ms;
    for (;;) {
        if (actualiser_surface(serveur, surface) && surface->x == x && surface->y == y)
            return true;
        if (maintenant_ms() >= echeance)
            return false;
        pause_ms(PAUSE_SONDAGE_MS);
    }
}

Image565 capturer(const ServeurX &serveur, const Surface &surface)
{
    // The library reparents its window while it switches modes: take the place it has now.
    Surface ici = surface;
    if (!actualiser_surface(serveur, &ici))
        return Image565();
    return capturer(serveur, ici.x, ici.y, ici.l, ici.h);
}

bool attendre_image(const ServeurX &serveur, const Surface &surface,
                    const std::function<bool(const Image565 &)> &condition, int delai_ms,
                    Image565 *derniere)
{
    long echeance = maintenant_ms() + delai_ms;
    for (;;) {
        Image565 image = capturer(serveur, surface);
        // The condition is not called on an empty picture, so it may read pixels without checking
        // the size for zero.
        bool vrai = image.l > 0 && condition(image);
        if (vrai || maintenant_ms() >= echeance) {
            if (derniere)
                *derniere = std::move(image);
            return vrai;
        }
        pause_ms(PAUSE_SONDAGE_MS);
    }
}

bool attendre_image_egale(const ServeurX &serveur, const Surface &surface, const Image565 &attendue,
                          int delai_ms, Image565 *derniere)
{
    return attendre_image(
        serveur, surface, [&](const Image565 &image) { return images_egales(image, attendue); }, delai_ms,
        derniere);
}

// --- Keys ----------------------------------------------------------------------------------------

static void envoyer_touche(const ServeurX &serveur, unsigned long keysym, bool enfoncee)
{
    Display *d = serveur.affichage;
    // XTest works with physical keys: the keysym becomes the key that carries it, and no modifier
    // is sent, so one that needs Shift would arrive unshifted.
    KeyCode code = XKeysymToKeycode(d, (KeySym)keysym);
    if (code == 0) {
        fprintf(stderr, "no key code for keysym 0x%lx\n", keysym);
        return;
    }
    XTestFakeKeyEvent(d, code, enfoncee ? True : False, CurrentTime);
    // Without this the event could wait in Xlib's buffer. On return the server has handled it,
    // though the program may not have read it yet.
    XSync(d, False);
}

void appuyer(const ServeurX &serveur, unsigned long keysym)
{
    envoyer_touche(serveur, keysym, true);
}

void relacher(const ServeurX &serveur, unsigned long keysym)
{
    envoyer_touche(serveur, keysym, false);
}

void taper(const ServeurX &serveur, unsigned long keysym)
{
    appuyer(serveur, keysym);
    relacher(serveur, keysym);
}

void relacher_touches(const ServeurX &serveur)
{
    // The display is null when the server did not start, and the tests' clean-up still comes
    // through here.
    if (!serveur.affichage)
        return;
    for (unsigned long t : {XK_Left, XK_Right, XK_Up, XK_Down, XK_Escape, XK_space})
        relacher(serveur, t);
}
