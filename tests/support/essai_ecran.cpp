/*
 * Prepares one X server and one directory of generated pictures for the whole run, and gives tests
 * a fixture that starts a program on them. The environment is registered during static
 * initialisation; GoogleTest then runs its SetUp before the first test and its TearDown after the
 * last. A failed preparation is only recorded there, and the fixture's SetUp turns it into a
 * failed assertion in each test. The fixture keeps a single launched program, which its TearDown
 * kills if it is still running.
 */
#include "essai_ecran.h"

#include <X11/keysym.h>
#include <cstdio>
#include <fstream>
#include <regex>
#include <unistd.h>

#ifndef GENERER_IMAGES
#error "GENERER_IMAGES must name the image generator"
#endif

namespace {

struct Preparation {
    ServeurX serveur;
    std::string images;
    std::string erreur_images;
};

Preparation &preparation()
{
    static Preparation p;
    return p;
}

class EnvironnementEcran : public ::testing::Environment {
public:
    void SetUp() override
    {
        Preparation &p = preparation();
        // The result is not needed: on failure affichage stays null and erreur holds the reason,
        // which echec_preparation reads.
        demarrer_serveur_x(&p.serveur);
        p.images = preparer_dossier_images(GENERER_IMAGES, &p.erreur_images);
    }
    void TearDown() override
    {
        Preparation &p = preparation();
        arreter_serveur_x(&p.serveur);
        supprimer_dossier(p.images);
        p.images.clear();
    }
};

::testing::Environment *const environnement = ::testing::AddGlobalTestEnvironment(new EnvironnementEcran);

}  // namespace

const ServeurX &serveur_x()
{
    return preparation().serveur;
}

const std::string &dossier_images()
{
    return preparation().images;
}

std::string echec_preparation()
{
    std::string raisons;
    if (!preparation().serveur.affichage)
        raisons += "X server: " + preparation().serveur.erreur + ". ";
    if (preparation().images.empty())
        raisons += "images: " + preparation().erreur_images;
    return raisons;
}

std::string dossier_images_sans(const std::string &absent)
{
    std::string erreur;
    // Generates a full set of its own, so the shared directory keeps the file removed here.
    std::string dossier = preparer_dossier_images(GENERER_IMAGES, &erreur);
    if (dossier.empty())
        return "";
    // A name that is not in the set gives "" instead of a complete directory, with which the test
    // would prove nothing.
    if (unlink((dossier + "/" + absent).c_str()) != 0) {
        supprimer_dossier(dossier);
        return "";
    }
    return dossier;
}

::testing::AssertionResult message_fatal(const std::string &sortie, const std::string &module,
                                         const std::string &texte, const std::string &source,
                                         const std::string &appel)
{
    // The whole output must match, and "." does not cross a newline, so a second line fails.
    // "erreur ligne 42, fichier jeu: texte\n" gives 42, jeu and texte.
    static const std::regex forme("erreur ligne ([0-9]+), fichier ([^:]*): (.*)\n");
    std::smatch morceaux;
    if (!std::regex_match(sortie, morceaux, forme))
        return ::testing::AssertionFailure() << "stdout is not one fatal error message: \"" << sortie << "\"";
    if (morceaux[2] != module || morceaux[3] != texte)
        return ::testing::AssertionFailure() << "module \"" << morceaux[2] << "\", text \"" << morceaux[3]
                                             << "\" instead of \"" << module << "\", \"" << texte << "\"";
    // Without a slash rfind gives npos, and adding 1 wraps to 0: the whole string is then the file
    // name.
    if (source.substr(source.rfind('/') + 1) != module + ".cpp")
        return ::testing::AssertionFailure() << source << " is not the source of " << module;
    std::ifstream fichier(source);
    if (!fichier)
        return ::testing::AssertionFailure() << "cannot read " << source;
    const std::string numero = morceaux[1];
    // Bounds the number before std::stol, which throws on overflow.
    if (numero.size() > 6)
        return ::testing::AssertionFailure() << "line " << numero << " is past the end of " << source;
    std::string ligne;
    for (long n = std::stol(numero); n > 0; n--)
        if (!std::getline(fichier, ligne))
            return ::testing::AssertionFailure() << "line " << numero << " is past the end of " << source;
    if (ligne.find("__LINE__") == std::string::npos || ligne.find(appel) == std::string::npos)
        return ::testing::AssertionFailure() << "line " << numero << " of " << source << " is \"" << ligne
                                             << "\", not the one that reports " << appel;
    return ::testing::AssertionSuccess();
}

void EssaiEcran::SetUp()
{
    ASSERT_EQ(echec_preparation(), "");
}

void EssaiEcran::TearDown()
{
    relacher_touches(serveur_x());
    tuer_programme(&programme);
}

Surface EssaiEcran::lancer(const std::string &binaire, int l, int h, const std::string &dossier)
{
    Surface aucune;
    // A window of the same size left by an earlier program would otherwise be taken for the new
    // one.
    if (!attendre_sans_surface(serveur_x(), l, h, DELAI_SURFACE_MS)) {
        ADD_FAILURE() << "an earlier " << l << "x" << h << " surface is still there";
        return aucune;
    }
    programme = lancer_programme(binaire, dossier.empty() ? dossier_images() : dossier, &serveur_x());
    if (programme.pid <= 0) {
        ADD_FAILURE() << "cannot start " << binaire;
        return aucune;
    }
    return trouver_surface(serveur_x(), l, h, DELAI_SURFACE_MS);
}

FinProgramme EssaiEcran::terminer_par_echap()
{
    // Esc stays down until the program ends or the deadline passes, so a program that polls the
    // key state sees it however late it looks.
    appuyer(serveur_x(), XK_Escape);
    FinProgramme fin = attendre_fin(&programme, DELAI_FIN_MS);
    relacher(serveur_x(), XK_Escape);
    return fin;
}
