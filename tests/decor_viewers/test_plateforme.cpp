// The fatal report and the loading of images at paths written with '\' and '//'.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "allegro_memoire.h"
#include "charger_image.h"
#include "erreur_fatale.h"

static void rapport_complet() { erreur_fatale(42, "carte", "recuperation carreaux"); }
static void rapport_seul() { erreur_fatale("create buffer"); }
// The message must come out literally: used as a format, its %s and %n would look for arguments
// that do not exist.
static void rapport_avec_pourcent() { erreur_fatale(7, "panorama", "100% %s %n"); }

TEST(ErreurFatale, ShowsTheMessageAndExitsWithOne)
{
    installer_allegro_memoire();
    // Pairs a body to run with the start of the output it must give.
    struct Cas {
        void (*corps)();
        const char *sortie;
    };
    for (Cas c : {Cas{rapport_complet, "erreur ligne 42, fichier carte: recuperation carreaux\n"},
                  Cas{rapport_seul, "create buffer\n"},
                  Cas{rapport_avec_pourcent, "erreur ligne 7, fichier panorama: 100% %s %n\n"}}) {
        // Each report ends its process, so it runs in a child and the loop can go on to the next
        // case.
        FinEnfant fin = executer_dans_enfant(c.corps);
        EXPECT_EQ(fin.code, 1);
        // allegro_message ends the text with a new line of its own where it has none.
        EXPECT_EQ(fin.sortie.substr(0, strlen(c.sortie)), c.sortie);
    }
}

TEST(ChargerImage, BackslashesAndDoubleSlashesSeparateLevels)
{
    installer_allegro_memoire();
    std::string dossier = dossier_temporaire();
    ASSERT_EQ(mkdir((dossier + "/images").c_str(), 0700), 0);
    BITMAP *image = bitmap_numerote(40, 30);
    ASSERT_EQ(save_bitmap((dossier + "/images/x.bmp").c_str(), image, NULL), 0);
    // The paths under test are relative, so the working directory changes below and is put back
    // before the folder is removed.
    char ici[4096];
    ASSERT_TRUE(getcwd(ici, sizeof ici));
    ASSERT_EQ(chdir(dossier.c_str()), 0);

    // On POSIX systems a backslash is an ordinary character in a name, so the first spelling loads
    // only if it is converted to slashes.
    for (const char *chemin : {".\\images\\x.bmp", ".//images//x.bmp", "./images/x.bmp"}) {
        BITMAP *lue = charger_image(chemin);
        ASSERT_NE(lue, nullptr) << chemin;
        EXPECT_EQ(lue->w, 40);
        EXPECT_EQ(pixel_565(lue, 39, 29), pixel_565(image, 39, 29));
        destroy_bitmap(lue);
    }
    EXPECT_EQ(charger_image(".\\images\\absent.bmp"), nullptr);
    EXPECT_EQ(charger_image(".\\IMAGES\\x.bmp"), nullptr);  // names are case-sensitive

    ASSERT_EQ(chdir(ici), 0);
    // rmdir removes only empty folders, hence the order: file, inner folder, outer folder.
    unlink((dossier + "/images/x.bmp").c_str());
    rmdir((dossier + "/images").c_str());
    rmdir(dossier.c_str());
    destroy_bitmap(image);
}
