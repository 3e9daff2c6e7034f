// The tests' temporary directories: this binary runs itself again, with TMPDIR set to a directory
// of its own, on a test that fills a directory and then passes, fails, or stops at an assertion;
// each time nothing may be left in that TMPDIR. A forked child that exits leaves its parent's
// directory in place.
#include "attendre_enfant.h"
#include "dossier_temporaire.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// How the child test ends ("passe", "echoue" or "arrete"); unset, it is skipped.
static const char *const VARIABLE_ISSUE = "DOSSIER_TEMPORAIRE_ISSUE";
// A directory outside its TMPDIR, which its directory holds a symbolic link to.
static const char *const VARIABLE_DEHORS = "DOSSIER_TEMPORAIRE_DEHORS";
static const int DELAI_MS = 30000;

static bool existe(const std::string &chemin)
{
    struct stat s;
    return lstat(chemin.c_str(), &s) == 0;
}

static bool ecrire(const std::string &fichier, const char *texte)
{
    FILE *f = fopen(fichier.c_str(), "w");
    if (!f)
        return false;
    fputs(texte, f);
    return fclose(f) == 0;
}

static std::string lire(const std::string &fichier)
{
    std::string contenu;
    FILE *f = fopen(fichier.c_str(), "r");
    char morceau[4096];
    size_t n;
    while (f && (n = fread(morceau, 1, sizeof morceau, f)) > 0)
        contenu.append(morceau, n);
    if (f)
        fclose(f);
    return contenu;
}

// The names in a directory, "." and ".." aside.
static std::string contenu_du_dossier(const std::string &dossier)
{
    std::string noms;
    DIR *d = opendir(dossier.c_str());
    if (!d)
        return "(cannot be read)";
    while (struct dirent *e = readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
            noms += std::string(noms.empty() ? "" : " ") + e->d_name;
    closedir(d);
    return noms;
}

// This binary again, on the child test alone, with TMPDIR and the child's variables set and its
// output into `journal`.
static int relancer(const std::string &tmpdir, const char *issue, const std::string &dehors,
                    const std::string &journal)
{
    fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        int fd = open(journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        setenv("TMPDIR", tmpdir.c_str(), 1);
        setenv(VARIABLE_ISSUE, issue, 1);
        setenv(VARIABLE_DEHORS, dehors.c_str(), 1);
        // Its report, if one was asked for, would take the place of this run's.
        unsetenv("GTEST_OUTPUT");
        execl("/proc/self/exe", "test_dossier_temporaire", "--gtest_filter=DossierTemporaireEnfant.*", (char *)nullptr);
        _exit(127);
    }
    return attendre_enfant(pid, DELAI_MS);
}

TEST(DossierTemporaireEnfant, FillsADirectoryThenEndsAsTold)
{
    const char *issue = getenv(VARIABLE_ISSUE);
    const char *dehors = getenv(VARIABLE_DEHORS);
    if (!issue || !dehors)
        GTEST_SKIP() << "run by DossierTemporaire.NothingIsLeftWhetherTheTestPassesOrFails";
    std::string dossier = dossier_temporaire();
    printf("dossier=%s\n", dossier.c_str());
    ASSERT_TRUE(ecrire(dossier + "/fichier", "un"));
    ASSERT_EQ(mkdir((dossier + "/sous").c_str(), 0700), 0);
    ASSERT_TRUE(ecrire(dossier + "/sous/fichier", "deux"));
    ASSERT_EQ(symlink(dehors, (dossier + "/lien").c_str()), 0);
    // Only once everything is there, so that the parent knows it was made.
    printf("rempli\n");
    fflush(stdout);
    if (std::string(issue) == "echoue")
        ADD_FAILURE() << "failing on purpose";
    if (std::string(issue) == "arrete") {
        ASSERT_TRUE(false) << "stopping on purpose";
    }
}

TEST(DossierTemporaire, NothingIsLeftWhetherTheTestPassesOrFails)
{
    std::string racine = dossier_temporaire();
    std::string dehors = racine + "/dehors";
    ASSERT_EQ(mkdir(dehors.c_str(), 0700), 0);
    ASSERT_TRUE(ecrire(dehors + "/garde", "reste"));

    struct Cas {
        const char *issue;
        int code;
    };
    for (Cas c : {Cas{"passe", 0}, Cas{"echoue", 1}, Cas{"arrete", 1}}) {
        std::string tmpdir = racine + "/tmp-" + c.issue;
        ASSERT_EQ(mkdir(tmpdir.c_str(), 0700), 0);
        std::string journal = racine + "/journal-" + c.issue;
        EXPECT_EQ(relancer(tmpdir, c.issue, dehors, journal), c.code) << c.issue;
        std::string sortie = lire(journal);
        size_t debut = sortie.find("dossier=");
        ASSERT_NE(debut, std::string::npos) << c.issue << ": no directory printed\n" << sortie;
        debut += 8;
        std::string dossier = sortie.substr(debut, sortie.find('\n', debut) - debut);
        EXPECT_EQ(dossier.rfind(tmpdir + "/decors-", 0), 0u) << c.issue << ": " << dossier << " is not under " << tmpdir;
        EXPECT_NE(sortie.find("\nrempli\n"), std::string::npos) << c.issue << ": not filled\n" << sortie;
        EXPECT_EQ(contenu_du_dossier(tmpdir), "") << c.issue << ": left in " << tmpdir << "\n" << sortie;
        // The link went, not what it led to.
        EXPECT_EQ(lire(dehors + "/garde"), "reste") << c.issue;
    }
    supprimer_dossier(racine);
    EXPECT_FALSE(existe(racine));
}

TEST(DossierTemporaire, AForkedChildThatExitsLeavesTheParentsDirectory)
{
    std::string dossier = dossier_temporaire();
    ASSERT_TRUE(ecrire(dossier + "/fichier", "un"));
    fflush(nullptr);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
        exit(0);
    EXPECT_EQ(attendre_enfant(pid, DELAI_MS), 0);
    EXPECT_EQ(lire(dossier + "/fichier"), "un");
    supprimer_dossier(dossier);
    EXPECT_FALSE(existe(dossier));
}
