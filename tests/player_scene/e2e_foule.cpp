// foule in an X server of its own, with the generated images: the still scene until the first key,
// the wanderers' pace and paths (worked out from the seed, the second the program started in), the
// hero's step, and Esc.
#include <X11/keysym.h>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "attendu_scene.h"
#include "essai_ecran.h"
#include "foule.h"

using foule::Personnage;

typedef std::vector<Personnage> Etat;  // the 51 records, by value

// The crowd of `graine` after 0, 1, ..., nb_pas steps of the wanderers.
static std::vector<Etat> chemins(unsigned graine, int nb_pas)
{
    Personnage *p[foule::NB_PERSONNAGES];
    srand(graine);
    foule::init_all_bonhom(p, __LINE__);
    std::vector<Etat> etats;
    for (int pas = 0; pas <= nb_pas; pas++) {
        Etat e;
        for (Personnage *q : p)
            e.push_back(*q);
        etats.push_back(e);
        foule::move_all_bonhom(p);
    }
    for (Personnage *q : p)
        free(q);
    return etats;
}

static Image565 image_scene(const Image565 &decor, const Etat &e)
{
    Image565 image = decor;
    for (const Personnage &q : e)
        poser_heros(&image, dossier_images(), FAMILLES_FOULE[q.direction], q.image_courante, q.x, q.y);
    return image;
}

class Foule : public EssaiEcran {};

TEST_F(Foule, StillUntilTheFirstKeyThenWanderersStepAtMostTenTimesASecond)
{
    const int PAS_CALCULES = 60;
    const Image565 decor = decor_attendu(dossier_images());
    time_t avant = time(NULL);
    Surface surface = lancer(BINAIRE_FOULE, 640, 480);
    ASSERT_TRUE(surface.trouvee);
    time_t apres = time(NULL);

    // The seed is one of the seconds the start-up spanned: find the one whose first picture shows.
    std::vector<std::vector<Etat>> candidats;
    for (time_t t = avant; t <= apres; t++)
        candidats.push_back(chemins((unsigned)t, PAS_CALCULES));
    const std::vector<Etat> *etats = nullptr;
    Image565 vue;
    bool vu = attendre_image(serveur_x(), surface, [&](const Image565 &image) {
        for (const std::vector<Etat> &c : candidats)
            if (images_egales(image, image_scene(decor, c[0]))) {
                etats = &c;
                return true;
            }
        return false;
    }, DELAI_IMAGE_MS, &vue);
    ASSERT_TRUE(vu) << "no seed from " << avant << " to " << apres << " gives the first picture: "
                    << difference(vue, image_scene(decor, candidats[0][0]));
    for (const Etat &e : *etats)
        for (const Personnage &q : e)
            ASSERT_TRUE(scene::position_libre(q.x, q.y, 32, 32));

    // Nothing moves before the first key.
    pause_ms(500);
    EXPECT_TRUE(images_egales(capturer(serveur_x(), surface), image_scene(decor, (*etats)[0])));

    // That key (an arrow) only starts the wanderers' clock: the hero stays, in its first image.
    long cle = maintenant_ms();
    taper(serveur_x(), XK_Right);
    int pas_vu = 0, images_reconnues = 0;
    while (maintenant_ms() - cle < 2500) {
        Image565 image = capturer(serveur_x(), surface);
        long ecoule = maintenant_ms() - cle;
        for (int k = pas_vu; k <= PAS_CALCULES && k <= pas_vu + 5; k++)
            if (images_egales(image, image_scene(decor, (*etats)[k]))) {
                // A step only once more than 100 ms have passed since the last one.
                EXPECT_LE(k * 100, ecoule) << k << " steps after " << ecoule << " ms";
                pas_vu = k;
                images_reconnues++;
                break;
            }
        pause_ms(20);
    }
    EXPECT_GE(pas_vu, 8) << "the wanderers hardly moved in 2.5 s";
    EXPECT_GE(images_reconnues, 20);

    // An arrow now steps the hero (record 50), whose place was its first one until then.
    Etat apres_cle = (*etats)[0];
    Personnage heros = apres_cle[foule::HEROS];
    unsigned long touche = XK_Right;
    int dx = 8;
    if (!scene::position_libre(heros.x + 8, heros.y, 32, 32)) {
        touche = XK_Left;
        dx = -8;
    }
    taper(serveur_x(), touche);
    vu = attendre_image(serveur_x(), surface, [&](const Image565 &image) {
        for (int k = pas_vu; k <= PAS_CALCULES; k++) {
            Etat e = (*etats)[k];
            Personnage &h = e[foule::HEROS];
            bool libre = scene::position_libre(h.x + dx, h.y, 32, 32);
            h.x += libre ? dx : 0;
            h.direction = dx > 0 ? foule::DROITE : foule::GAUCHE;
            h.image_courante = 1;
            if (images_egales(image, image_scene(decor, e)))
                return true;
        }
        return false;
    }, DELAI_IMAGE_MS);
    EXPECT_TRUE(vu) << "the hero's step does not show";

    FinProgramme fin = terminer_par_echap();
    EXPECT_TRUE(fin.finie && !fin.par_signal && fin.code == 0) << decrire_fin(fin) << fin.sortie << fin.erreurs;
}
