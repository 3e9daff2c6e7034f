// balade and foule run to Esc under valgrind in the X server: none of the memory that our code
// allocates (records, decor, buffer, images, cells) is lost at the end, and none of it is misused.
#include <X11/keysym.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <vector>

#include "essai_ecran.h"

// Valgrind starts slowly and runs the programs many times slower.
static const int DELAI_SOUS_VALGRIND_MS = 60000;

static const char *const NOS_SOURCES[] = {
    "balade.cpp", "foule.cpp", "foule_bonhom.cpp", "personnage.cpp", "personnage.h", "scene.cpp",
    "decor_grille.cpp", "recup_element.cpp", "charger_image.cpp", "demarrage.cpp", "erreur_fatale.cpp",
};

// The blocks of the report (one per loss record or error) that are definite losses or misuses
// and pass through our code.
static std::vector<std::string> fautes_a_nous(const std::string &rapport)
{
    std::vector<std::string> fautes;
    std::istringstream lignes(rapport);
    std::string ligne, bloc;
    auto finir_bloc = [&]() {
        bool grave = bloc.find("definitely lost in loss record") != std::string::npos ||
                     bloc.find("Invalid ") != std::string::npos ||
                     bloc.find("uninitialised") != std::string::npos;
        bool a_nous = false;
        for (const char *source : NOS_SOURCES)
            a_nous = a_nous || bloc.find(std::string("(") + source + ":") != std::string::npos;
        if (grave && a_nous)
            fautes.push_back(bloc);
        bloc.clear();
    };
    while (std::getline(lignes, ligne)) {
        // Lines read "==PID== text"; an empty text ends a block.
        size_t fin_pid = ligne.find("== ");
        std::string texte = fin_pid == std::string::npos ? "" : ligne.substr(fin_pid + 3);
        if (texte.empty())
            finir_bloc();
        else
            bloc += texte + "\n";
    }
    finir_bloc();
    return fautes;
}

class FuitesScene : public EssaiEcran {};

TEST_F(FuitesScene, NothingOfOursLostAfterEsc)
{
    struct Programme {
        const char *binaire, *nom;
        bool attend_une_touche;
    };
    for (Programme prog : {Programme{BINAIRE_BALADE, "balade", false}, Programme{BINAIRE_FOULE, "foule", true}}) {
        std::string dossier = creer_dossier_temporaire();
        ASSERT_FALSE(dossier.empty());
        std::string rapport = dossier + "/valgrind.log";
        std::string lanceur = dossier + "/sous_valgrind";
        {
            std::ofstream f(lanceur);
            f << "#!/bin/sh\nexec " << VALGRIND << " --leak-check=full --log-file=" << rapport << " " << prog.binaire << "\n";
        }
        ASSERT_EQ(chmod(lanceur.c_str(), 0700), 0);

        ASSERT_TRUE(attendre_sans_surface(serveur_x(), 640, 480, DELAI_SURFACE_MS));
        programme = lancer_programme(lanceur, dossier_images(), &serveur_x());
        Surface surface = trouver_surface(serveur_x(), 640, 480, DELAI_SOUS_VALGRIND_MS);
        ASSERT_TRUE(surface.trouvee) << prog.nom;
        // Let it draw its first picture, then play a little: a key (foule's start), two steps.
        pause_ms(2000);
        if (prog.attend_une_touche)
            taper(serveur_x(), XK_space);
        taper(serveur_x(), XK_Right);
        taper(serveur_x(), XK_Down);
        pause_ms(2000);
        appuyer(serveur_x(), XK_Escape);
        FinProgramme fin = attendre_fin(&programme, DELAI_SOUS_VALGRIND_MS);
        relacher(serveur_x(), XK_Escape);
        EXPECT_TRUE(fin.finie && !fin.par_signal && fin.code == 0) << prog.nom << ": " << decrire_fin(fin) << fin.erreurs;

        std::ifstream f(rapport);
        std::stringstream lu;
        lu << f.rdbuf();
        std::string texte = lu.str();
        EXPECT_NE(texte.find("HEAP SUMMARY"), std::string::npos) << prog.nom << ": no complete report\n" << texte;
        for (const std::string &faute : fautes_a_nous(texte))
            ADD_FAILURE() << prog.nom << ":\n" << faute;
        supprimer_dossier(dossier);
    }
}
