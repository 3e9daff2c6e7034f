// The player scene: construct_decor (300 cuts and outlines, with the sheet read from a file) against
// one plain copy of the finished decor, and one pass of foule's loop in memory (decor copy, 50
// wanderer steps, 51 stretched sprites, buffer copy) against the two plain 640x480 copies alone.
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "foule.h"
#include "scene.h"
#include "bench_outils.h"

using namespace scene;

// Works from the file outwards, because rmdir removes a directory only when it is empty. Results
// are ignored, so a tree that was only partly built can be passed too: the steps for missing
// entries simply fail.
static void effacer(const std::string &dossier)
{
    unlink((dossier + "/images/decor_mappy/maptiles.BMP").c_str());
    rmdir((dossier + "/images/decor_mappy").c_str());
    rmdir((dossier + "/images").c_str());
    rmdir(dossier.c_str());
}

// A working directory under $TMPDIR (else /tmp) holding a sheet at the path construct_decor reads;
// "" when it cannot be made, and then nothing is left.
static std::string dossier_avec_feuille()
{
    const char *racine = getenv("TMPDIR");
    std::string dossier = std::string(racine && *racine ? racine : "/tmp") + "/bench-foule-XXXXXX";
    // mkdtemp replaces the six X in place, so it needs the string's own buffer; from here on
    // dossier holds the real name.
    if (!mkdtemp(&dossier[0]))
        return "";
    mkdir((dossier + "/images").c_str(), 0700);
    mkdir((dossier + "/images/decor_mappy").c_str(), 0700);
    // 640x224 is the size generer_images gives this sheet: 20 cells of 32 pixels across and 7
    // down, 140 in all.
    BITMAP *feuille = create_bitmap(640, 224);
    for (int y = 0; y < 224; y++)
        for (int x = 0; x < 640; x++)
            putpixel(feuille, x, y, makecol(x & 255, y, (x + y) & 255));
    int echec = save_bitmap((dossier + "/images/decor_mappy/maptiles.BMP").c_str(), feuille, NULL);
    destroy_bitmap(feuille);
    if (echec) {
        effacer(dossier);
        return "";
    }
    return dossier;
}

static void construction_scene(benchmark::State &etat)
{
    std::string dossier = dossier_avec_feuille();
    char ici[4096];
    // The order counts: the current directory is saved before chdir leaves it, and an empty name
    // stops the test first. When chdir itself fails the process has not moved, so only the tree
    // needs removing.
    if (dossier.empty() || !getcwd(ici, sizeof ici) || chdir(dossier.c_str()) != 0) {
        etat.SkipWithError("no working directory with a sheet");
        if (!dossier.empty())
            effacer(dossier);
        return;
    }
    // Each build returns a new bitmap, released inside the loop, so its release is part of the
    // measured time.
    for (auto _ : etat)
        destroy_bitmap(construct_decor("foule", __LINE__));
    // Going back comes before the removal: a relative TMPDIR gives a relative path, which effacer
    // can resolve only from the starting directory.
    if (chdir(ici) != 0)
        etat.SkipWithError("cannot go back");
    effacer(dossier);
}
BENCHMARK(construction_scene)->Unit(benchmark::kMicrosecond);

static void construction_scene_reference(benchmark::State &etat)
{
    copier_en_boucle(etat, 640, 480);
}
// bench_main pairs the two results by name, so this function must keep the measured one's name
// plus "_reference".
BENCHMARK(construction_scene_reference)->Unit(benchmark::kMicrosecond);

static void passe_foule(benchmark::State &etat)
{
    BITMAP *decor = bitmap_pleine(640, 480);
    BITMAP *buffer = create_bitmap(640, 480);
    BITMAP *ecran = create_bitmap(640, 480);
    BITMAP *sprites_heros[NB_SPRITES];
    for (int slot = 0; slot < NB_SPRITES; slot++) {
        sprites_heros[slot] = create_bitmap(32, 32);
        // Magenta is the library's see-through colour at this depth, which leaves a solid block of
        // 16x28 pixels (x 8 to 23, y 2 to 29) in each sprite.
        clear_to_color(sprites_heros[slot], makecol(255, 0, 255));
        rectfill(sprites_heros[slot], 8, 2, 23, 29, makecol(16 * slot, 100, 200));
    }
    // A fixed seed restarts rand() at the same point on each call of this function, which the
    // library may run several times with different iteration counts.
    srand(1);
    foule::Personnage *personnages[foule::NB_PERSONNAGES];
    foule::init_all_bonhom(personnages, __LINE__);
    for (auto _ : etat) {
        // The decor copy also wipes the sprites drawn in the previous iteration, while the
        // characters carry their state on from one iteration to the next.
        blit(decor, buffer, 0, 0, 0, 0, 640, 480);
        foule::move_all_bonhom(personnages);
        foule::affiche_bonhom(buffer, sprites_heros, personnages);
        blit(buffer, ecran, 0, 0, 0, 0, 640, 480);
    }
    // The records made by init_all_bonhom are released with free, not delete.
    for (foule::Personnage *p : personnages)
        free(p);
    for (BITMAP *b : sprites_heros)
        destroy_bitmap(b);
    destroy_bitmap(ecran);
    destroy_bitmap(buffer);
    destroy_bitmap(decor);
}
BENCHMARK(passe_foule)->Unit(benchmark::kMicrosecond);

static void passe_foule_reference(benchmark::State &etat)
{
    BITMAP *decor = bitmap_pleine(640, 480);
    BITMAP *buffer = create_bitmap(640, 480);
    BITMAP *ecran = create_bitmap(640, 480);
    // These are the same two copies as in passe_foule, so a ratio above 1 comes from the character
    // steps and the sprites.
    for (auto _ : etat) {
        blit(decor, buffer, 0, 0, 0, 0, 640, 480);
        blit(buffer, ecran, 0, 0, 0, 0, 640, 480);
    }
    destroy_bitmap(ecran);
    destroy_bitmap(buffer);
    destroy_bitmap(decor);
}
BENCHMARK(passe_foule_reference)->Unit(benchmark::kMicrosecond);
