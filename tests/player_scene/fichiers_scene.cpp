/*
 * Builds and removes a throwaway image tree for the tests. Both writers create the directories
 * they need under an existing `dossier` and abort if an image cannot be saved. Expected colours
 * come from the same formula that paints the files, so tests can recognise an image by one pixel.
 */
#include "fichiers_scene.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "allegro_memoire.h"

static int indice_famille(char famille)
{
    for (int f = 0; f < 4; f++)
        if (FAMILLES[f] == famille)
            return f;
    abort();
}

int couleur_heros(char famille, int i)
{
    int n = indice_famille(famille) * 4 + i;
    // n runs from 0 to 15; red moves by 12, more than one 5-bit step (8), so no two images match.
    // Family 'u', image 1: n = 5, giving (100, 160, 120).
    return couleur_565(40 + 12 * n, 200 - 8 * n, 100 + 4 * n);
}

static std::string nom_heros(const std::string &dossier, char famille, int i)
{
    char nom[64];
    snprintf(nom, sizeof nom, "/images/player/hero_%c%d.bmp", famille, i);
    return dossier + nom;
}

void ecrire_heros(const std::string &dossier)
{
    // Results are ignored because the other writer may already have made images; a real failure
    // surfaces at save_bitmap.
    mkdir((dossier + "/images").c_str(), 0700);
    mkdir((dossier + "/images/player").c_str(), 0700);
    BITMAP *image = create_bitmap(32, 32);
    for (char famille : FAMILLES)
        for (int i = 0; i < 4; i++) {
            int c = couleur_heros(famille, i);
            // Widens the 5-6-5 fields to the 8-bit components makecol takes: red 100 is stored as
            // 12 and comes back as 96.
            clear_to_color(image, makecol((c >> 11) << 3, ((c >> 5) & 63) << 2, (c & 31) << 3));
            putpixel(image, 0, 0, makecol(255, 0, 255));
            if (save_bitmap(nom_heros(dossier, famille, i).c_str(), image, NULL) != 0)
                abort();
        }
    destroy_bitmap(image);
}

void ecrire_feuille(const std::string &dossier, BITMAP *feuille)
{
    mkdir((dossier + "/images").c_str(), 0700);
    mkdir((dossier + "/images/decor_mappy").c_str(), 0700);
    if (save_bitmap((dossier + "/images/decor_mappy/maptiles.BMP").c_str(), feuille, NULL) != 0)
        abort();
}

void effacer_dossier_scene(const std::string &dossier)
{
    for (char famille : FAMILLES)
        for (int i = 0; i < 4; i++)
            unlink(nom_heros(dossier, famille, i).c_str());
    // rmdir needs empty directories, hence files first, then inner directories before outer ones;
    // absent entries are simply passed over.
    unlink((dossier + "/images/decor_mappy/maptiles.BMP").c_str());
    rmdir((dossier + "/images/player").c_str());
    rmdir((dossier + "/images/decor_mappy").c_str());
    rmdir((dossier + "/images").c_str());
    rmdir(dossier.c_str());
}
