/*
 * Makes uniquely named directories with mkdtemp and lists each one with the PID of the process
 * that made it. The first creation registers an exit handler, which walks the list and deletes the
 * trees that belong to the calling process. An explicit removal deletes its tree at once and drops
 * the entry, so the handler does not come back to it.
 */
#include "dossier_temporaire.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
struct Dossier {
    std::string chemin;
    pid_t createur;  // a forked child inherits the list, but these are not its own
};
}  // namespace

// Never destroyed, so that a removal from another static object's destructor still finds it.
static std::vector<Dossier> &dossiers()
{
    static std::vector<Dossier> *liste = new std::vector<Dossier>;
    return *liste;
}

static int supprimer_entree(const char *chemin, const struct stat *, int, struct FTW *)
{
    // FTW_DEPTH hands over a directory after its contents, so it can be removed here like a file.
    // Returning 0 keeps the walk going past an entry that could not be removed.
    remove(chemin);
    return 0;
}

static void supprimer_les_siens()
{
    for (const Dossier &d : dossiers())
        if (d.createur == getpid())
            nftw(d.chemin.c_str(), supprimer_entree, 16, FTW_DEPTH | FTW_PHYS);
}

std::string dossier_temporaire()
{
    const char *racine = getenv("TMPDIR");
    std::string modele = racine && *racine ? racine : "/tmp";
    if (modele.back() != '/')
        modele += '/';
    modele += "decors-XXXXXX";
    if (!mkdtemp(&modele[0])) {
        fprintf(stderr, "no temporary directory %s: %s\n", modele.c_str(), strerror(errno));
        abort();
    }
    static bool inscrit = false;
    if (!inscrit) {
        atexit(supprimer_les_siens);
        inscrit = true;
    }
    dossiers().push_back({modele, getpid()});
    return modele;
}

void supprimer_dossier(const std::string &dossier)
{
    if (dossier.empty())
        return;
    nftw(dossier.c_str(), supprimer_entree, 16, FTW_DEPTH | FTW_PHYS);
    std::vector<Dossier> &liste = dossiers();
    liste.erase(std::remove_if(liste.begin(), liste.end(), [&](const Dossier &d) { return d.chemin == dossier; }),
                liste.end());
}
