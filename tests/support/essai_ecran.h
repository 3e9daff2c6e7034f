// GoogleTest ground of the end-to-end tests: one Xvfb and one directory of generated images per
// test binary, and a fixture that launches a program and cleans up after a failed check.
#ifndef ESSAI_ECRAN_H
#define ESSAI_ECRAN_H

#include <gtest/gtest.h>
#include <string>

#include "ecran_x.h"

// The X server of this test binary (affichage null when it did not start: see erreur).
const ServeurX &serveur_x();
// The directory that the image generator filled for this binary ("" when it failed).
const std::string &dossier_images();
// Why the server or the images are missing ("" when both are there).
std::string echec_preparation();

// A new directory holding every generated image file but `absent` (relative path); the caller
// removes it. "" on failure.
std::string dossier_images_sans(const std::string &absent);

// The message erreur_fatale prints for MODULE and TEXT and nothing else on stdout, its line one of
// the program's own source file `source` (MODULE.cpp) that passes __LINE__ and holds `appel`: the
// failing check, or the call of the shared procedure that ran it.
::testing::AssertionResult message_fatal(const std::string &sortie, const std::string &module,
                                         const std::string &texte, const std::string &source,
                                         const std::string &appel);

class EssaiEcran : public ::testing::Test {
protected:
    // Fails the test (never skips it) when the server or the images are missing.
    void SetUp() override;
    // Releases the keys and kills the program if a failed check left it running.
    void TearDown() override;

    // Launches `binaire` in `dossier` (default: the images directory) on the server, after the
    // previous program's l x h surface has gone, and waits for its own. surface.trouvee false when
    // none showed within a few seconds.
    Surface lancer(const std::string &binaire, int l, int h, const std::string &dossier = "");
    // Esc held until the program ends (at most a few seconds); its end.
    FinProgramme terminer_par_echap();

    ProgrammeLance programme;
};

// Waits: a surface shows within this, a frame is drawn within this, a program ends within this.
const int DELAI_SURFACE_MS = 5000;
const int DELAI_IMAGE_MS = 3000;
const int DELAI_FIN_MS = 5000;

#endif
