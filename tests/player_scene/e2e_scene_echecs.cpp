// Every failure report of balade and foule: no display, a missing image file, or a bitmap that
// cannot be made (create_bitmap made to fail by the preloaded echec_allegro), ends the program with
// its message and 1. The message's line is checked in the program's own source: it must be the
// line of the check, or of the shared call that ran it.
#include <cstdlib>

#include "essai_ecran.h"

struct Echec {
    const char *fichier_absent;  // relative to the images directory, or null
    const char *bitmap_refuse;   // "WxH:N": the N-th create_bitmap of that size fails, or null
    const char *texte;
    const char *appel;           // what the reported line of the program's source holds
};

static const Echec ECHECS[] = {
    {nullptr, "640x480:1", "create double buffer", "\"create double buffer\""},
    {nullptr, "640x480:2", "creation bitmap decor ou load tiles", "construct_decor("},  // the decor
    {"images/decor_mappy/maptiles.BMP", nullptr, "creation bitmap decor ou load tiles", "construct_decor("},
    {nullptr, "32x32:1", "recup tiles et construction decor", "construct_decor("},  // the first cell cut
    {"images/player/hero_d0.bmp", nullptr, "load DOWN", "recup_sprite("},
    {"images/player/hero_u3.bmp", nullptr, "load UP", "recup_sprite("},
    {"images/player/hero_l2.bmp", nullptr, "LEFT", "recup_sprite("},
    {"images/player/hero_r1.bmp", nullptr, "load RIGHT", "recup_sprite("},
};

struct Programme {
    const char *binaire, *module, *source;
};
static const Programme PROGRAMMES[] = {{BINAIRE_BALADE, "balade", SOURCE_BALADE}, {BINAIRE_FOULE, "foule", SOURCE_FOULE}};

class EchecsScene : public EssaiEcran {};

TEST_F(EchecsScene, EachFailureEndsWithItsMessageAndExitCodeOne)
{
    for (const Programme &prog : PROGRAMMES) {
        for (const Echec &e : ECHECS) {
            std::string dossier = e.fichier_absent ? dossier_images_sans(e.fichier_absent) : dossier_images();
            ASSERT_FALSE(dossier.empty());
            if (e.bitmap_refuse) {
                setenv("LD_PRELOAD", ECHEC_ALLEGRO, 1);
                setenv("ECHEC_CREATE_BITMAP", e.bitmap_refuse, 1);
            }
            ASSERT_TRUE(attendre_sans_surface(serveur_x(), 640, 480, DELAI_SURFACE_MS));
            programme = lancer_programme(prog.binaire, dossier, &serveur_x());
            unsetenv("LD_PRELOAD");
            unsetenv("ECHEC_CREATE_BITMAP");
            FinProgramme fin = attendre_fin(&programme, DELAI_FIN_MS);
            std::string cas = std::string(prog.module) + " without " + (e.fichier_absent ? e.fichier_absent : e.bitmap_refuse);
            EXPECT_TRUE(fin.finie && !fin.par_signal && fin.code == 1) << cas << ": " << decrire_fin(fin) << fin.erreurs;
            EXPECT_TRUE(message_fatal(fin.sortie, prog.module, e.texte, prog.source, e.appel)) << cas;
            if (e.fichier_absent)
                supprimer_dossier(dossier);
        }
    }
}

TEST_F(EchecsScene, NoDisplaySaysWhatIsMissing)
{
    for (const Programme &prog : PROGRAMMES) {
        programme = lancer_programme(prog.binaire, dossier_images(), nullptr);
        FinProgramme fin = attendre_fin(&programme, DELAI_FIN_MS);
        EXPECT_TRUE(fin.finie && !fin.par_signal && fin.code == 1) << prog.module << ": " << decrire_fin(fin);
        EXPECT_TRUE(message_fatal(fin.sortie, prog.module, "allegro_init: no graphics display (is DISPLAY set?)",
                                  prog.source, "if (echec)"))
            << prog.module;
    }
}
