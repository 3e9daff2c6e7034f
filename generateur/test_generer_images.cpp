// Runs the built generer_images into temporary directories and checks the files it writes: they
// load, have the sizes the programs rely on, their tiles are distinct and free of the reserved
// colours, the sprites stand on magenta, and two runs write the same bytes; each file named alone
// comes out with the bytes of the full run. In a directory that already holds files, it writes only
// what is missing, leaves what is current as it is and keeps what it did not write.
#include "attendre_enfant.h"
#include "dossier_temporaire.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const int DELAI_MS = 120000;

// Where the generator records the files it wrote, beside them.
const char *const RELEVE = ".generer_images";

struct Resultat {
    int code;  // exit code, or -1 when the process did not end normally
    std::string erreurs;
};

std::string lire_fichier(const fs::path &p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Runs the generator with the given arguments, its stderr into a file; killed by its PID if it
// has not ended within the delay.
Resultat lancer(const std::vector<std::string> &args, const fs::path &journal)
{
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 2);
            dup2(fd, 1);
        }
        std::vector<char *> argv;
        argv.push_back(const_cast<char *>(GENERER_IMAGES));
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(GENERER_IMAGES, argv.data());
        _exit(127);
    }
    if (pid < 0)
        return {-1, "fork failed"};
    bool expire = false;
    int code = attendre_enfant(pid, DELAI_MS, &expire);
    return {code, expire ? "timed out" : lire_fichier(journal)};
}

// The paths of the regular files under a directory, relative to it.
std::set<std::string> fichiers_sous(const fs::path &dossier)
{
    std::set<std::string> noms;
    std::error_code e;
    if (!fs::is_directory(dossier, e))
        return noms;
    for (const fs::directory_entry &d : fs::recursive_directory_iterator(dossier))
        if (d.is_regular_file())
            noms.insert(d.path().lexically_relative(dossier).generic_string());
    return noms;
}

struct Fichier {
    const char *nom;
    int w, h;
};

const char *const HEROS[16] = {
    "images/player/hero_d0.bmp", "images/player/hero_d1.bmp", "images/player/hero_d2.bmp", "images/player/hero_d3.bmp",
    "images/player/hero_u0.bmp", "images/player/hero_u1.bmp", "images/player/hero_u2.bmp", "images/player/hero_u3.bmp",
    "images/player/hero_l0.bmp", "images/player/hero_l1.bmp", "images/player/hero_l2.bmp", "images/player/hero_l3.bmp",
    "images/player/hero_r0.bmp", "images/player/hero_r1.bmp", "images/player/hero_r2.bmp", "images/player/hero_r3.bmp",
};

std::vector<Fichier> tous_les_fichiers()
{
    std::vector<Fichier> f = {
        {"grand_ecran.bmp", 1600, 1200},         {"kit_de_tiles.bmp", 330, 132},
        {"decor_mappy/maptiles.BMP", 640, 224},  {"images/decor_mappy/maptiles.BMP", 640, 224},
        {"images/tiles.bmp", 330, 132},          {"images/tank.bmp", 32, 32},
    };
    for (const char *h : HEROS)
        f.push_back({h, 32, 32});
    return f;
}

// A tile sheet and the square of each cell that reaches a decor.
struct Feuille {
    const char *nom;
    int pas;        // cell pitch
    int par_ligne;
    int lignes;
    int debut;      // first visible row and column inside a cell
    int fin;        // last visible row and column
    bool separee;   // 33x33 cells: the last row and column are the separator
};

const Feuille FEUILLES[] = {
    {"kit_de_tiles.bmp", 33, 10, 4, 0, 31, true},
    {"images/tiles.bmp", 33, 10, 4, 0, 31, true},
    {"decor_mappy/maptiles.BMP", 32, 20, 7, 1, 31, false},
    {"images/decor_mappy/maptiles.BMP", 32, 20, 7, 1, 31, false},
};

int en_565(int c)
{
    return ((getr24(c) >> 3) << 11) | ((getg24(c) >> 2) << 5) | (getb24(c) >> 3);
}

const int MAGENTA_565 = (31 << 11) | (0 << 5) | 31;
const int GRIS_565 = (16 << 11) | (32 << 5) | 16;
const int NOIR_565 = 0;

bool est_magenta(int c)
{
    return getr24(c) == 255 && getg24(c) == 0 && getb24(c) == 255;
}

class GenererImages : public ::testing::Test {
protected:
    static fs::path racine, premier, second;
    static Resultat passage1, passage2;

    static void SetUpTestSuite()
    {
        ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
        set_color_conversion(COLORCONV_NONE);  // keep the files' 24 bits when loading
        racine = dossier_temporaire();
        premier = racine / "premier";
        second = racine / "second";
        passage1 = lancer({premier.string()}, racine / "journal1");
        passage2 = lancer({second.string()}, racine / "journal2");
    }

    void SetUp() override
    {
        ASSERT_EQ(passage1.code, 0) << passage1.erreurs;
        ASSERT_EQ(passage2.code, 0) << passage2.erreurs;
    }

    static BITMAP *charger(const char *nom)
    {
        return load_bitmap((premier / nom).c_str(), NULL);
    }
};

fs::path GenererImages::racine, GenererImages::premier, GenererImages::second;
Resultat GenererImages::passage1, GenererImages::passage2;

TEST_F(GenererImages, EveryFileLoadsAt24BitsWithItsSize)
{
    for (const Fichier &f : tous_les_fichiers()) {
        BITMAP *b = charger(f.nom);
        ASSERT_NE(b, nullptr) << f.nom;
        EXPECT_EQ(b->w, f.w) << f.nom;
        EXPECT_EQ(b->h, f.h) << f.nom;
        EXPECT_EQ(bitmap_color_depth(b), 24) << f.nom;
        destroy_bitmap(b);
    }
}

TEST_F(GenererImages, TwoRunsWriteTheSameBytes)
{
    for (const Fichier &f : tous_les_fichiers()) {
        std::string a = lire_fichier(premier / f.nom), b = lire_fichier(second / f.nom);
        EXPECT_FALSE(a.empty()) << f.nom;
        EXPECT_TRUE(a == b) << f.nom;
    }
}

// In the file itself, a magenta corner is stored as bytes 255, 0, 255 (blue, green, red).
TEST_F(GenererImages, MagentaIsExactInTheFileBytes)
{
    std::string octets = lire_fichier(premier / "images/tank.bmp");
    ASSERT_GT(octets.size(), 54u);
    EXPECT_EQ((unsigned char)octets[28], 24);  // bits per pixel
    size_t debut = (unsigned char)octets[10] | (unsigned char)octets[11] << 8;
    ASSERT_GE(octets.size(), debut + 3);
    EXPECT_EQ((unsigned char)octets[debut], 255);
    EXPECT_EQ((unsigned char)octets[debut + 1], 0);
    EXPECT_EQ((unsigned char)octets[debut + 2], 255);
}

TEST_F(GenererImages, SheetCellsAreDistinctAndAvoidReservedColours)
{
    for (const Feuille &f : FEUILLES) {
        BITMAP *b = charger(f.nom);
        ASSERT_NE(b, nullptr) << f.nom;
        std::vector<std::vector<int>> cellules;
        for (int n = 0; n < f.par_ligne * f.lignes; n++) {
            int x0 = f.pas * (n % f.par_ligne), y0 = f.pas * (n / f.par_ligne);
            std::vector<int> pixels;
            int reservees = 0;
            for (int y = f.debut; y <= f.fin; y++)
                for (int x = f.debut; x <= f.fin; x++) {
                    int v = en_565(getpixel(b, x0 + x, y0 + y));
                    reservees += v == MAGENTA_565 || v == GRIS_565 || (f.separee && v == NOIR_565);
                    pixels.push_back(v);
                }
            EXPECT_EQ(reservees, 0) << f.nom << " cell " << n;
            if (f.separee)
                for (int i = 0; i < f.pas; i++) {
                    EXPECT_EQ(en_565(getpixel(b, x0 + f.pas - 1, y0 + i)), NOIR_565) << f.nom << " cell " << n;
                    EXPECT_EQ(en_565(getpixel(b, x0 + i, y0 + f.pas - 1)), NOIR_565) << f.nom << " cell " << n;
                }
            for (size_t m = 0; m < cellules.size(); m++)
                EXPECT_NE(cellules[m], pixels) << f.nom << ": cells " << m << " and " << n << " look the same";
            cellules.push_back(pixels);
        }
        destroy_bitmap(b);
    }
}

// Corners are see-through, the middle is not, and no magenta hole lies inside the figure: every
// magenta pixel is reached from the border through magenta pixels.
void verifier_sprite(BITMAP *b, const char *nom)
{
    const int n = 32;
    EXPECT_TRUE(est_magenta(getpixel(b, 0, 0)) && est_magenta(getpixel(b, n - 1, 0)) &&
                est_magenta(getpixel(b, 0, n - 1)) && est_magenta(getpixel(b, n - 1, n - 1)))
        << nom;
    EXPECT_FALSE(est_magenta(getpixel(b, n / 2, n / 2))) << nom;
    std::vector<bool> atteint(n * n, false);
    std::vector<int> pile;
    for (int i = 0; i < n; i++) {
        const int bords[4][2] = {{i, 0}, {i, n - 1}, {0, i}, {n - 1, i}};
        for (const auto &p : bords)
            pile.push_back(p[1] * n + p[0]);
    }
    while (!pile.empty()) {
        int k = pile.back();
        pile.pop_back();
        int x = k % n, y = k / n;
        if (atteint[k] || !est_magenta(getpixel(b, x, y)))
            continue;
        atteint[k] = true;
        if (x > 0) pile.push_back(k - 1);
        if (x < n - 1) pile.push_back(k + 1);
        if (y > 0) pile.push_back(k - n);
        if (y < n - 1) pile.push_back(k + n);
    }
    int trous = 0;
    for (int k = 0; k < n * n; k++)
        trous += est_magenta(getpixel(b, k % n, k / n)) && !atteint[k];
    EXPECT_EQ(trous, 0) << nom << ": magenta inside the figure";
}

std::vector<int> pixels_de(BITMAP *b, bool retourne)
{
    std::vector<int> p;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            p.push_back(getpixel(b, x, retourne ? b->h - 1 - y : y));
    return p;
}

TEST_F(GenererImages, HeroFramesStandOnMagentaAndAllDiffer)
{
    std::vector<std::vector<int>> vues;
    for (const char *nom : HEROS) {
        BITMAP *b = charger(nom);
        ASSERT_NE(b, nullptr) << nom;
        verifier_sprite(b, nom);
        vues.push_back(pixels_de(b, false));
        destroy_bitmap(b);
    }
    for (size_t i = 0; i < vues.size(); i++)
        for (size_t j = i + 1; j < vues.size(); j++)
            EXPECT_NE(vues[i], vues[j]) << HEROS[i] << " and " << HEROS[j] << " are the same image";
}

TEST_F(GenererImages, TankStandsOnMagentaAndPointsUp)
{
    BITMAP *b = charger("images/tank.bmp");
    ASSERT_NE(b, nullptr);
    verifier_sprite(b, "images/tank.bmp");
    EXPECT_NE(pixels_de(b, false), pixels_de(b, true)) << "the tank looks the same upside down";
    // The gun reaches nearer the top edge than anything reaches the bottom edge.
    int haut = -1, bas = -1;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            if (!est_magenta(getpixel(b, x, y))) {
                if (haut < 0)
                    haut = y;
                bas = y;
            }
    EXPECT_LT(haut, b->h - 1 - bas);
    destroy_bitmap(b);
}

// Scrolling by one 8-pixel step must show a different picture anywhere on the panorama.
TEST_F(GenererImages, PanoramaChangesUnderEveryScrollStep)
{
    BITMAP *b = charger("grand_ecran.bmp");
    ASSERT_NE(b, nullptr);
    const int L = 640, H = 480, PAS = 8;
    auto differe = [&](int x, int y, int dx, int dy) {
        for (int j = 0; j < H; j++)
            for (int i = 0; i < L; i++)
                if (en_565(getpixel(b, x + i, y + j)) != en_565(getpixel(b, x + dx + i, y + dy + j)))
                    return true;
        return false;
    };
    for (int y = 0; y + H + PAS <= b->h; y += 120)
        for (int x = 0; x + L + PAS <= b->w; x += 160) {
            EXPECT_TRUE(differe(x, y, PAS, 0)) << x << "," << y;
            EXPECT_TRUE(differe(x, y, 0, PAS)) << x << "," << y;
        }
    // Same test on uniform strips of the window: a flat region at least a window wide would pass
    // the whole-window test thanks to the rest, so look at each 64-pixel band of rows too.
    for (int y = 0; y + 64 + PAS <= b->h; y += 64)
        for (int x = 0; x + L + PAS <= b->w; x += 320) {
            bool change = false;
            for (int j = 0; j < 64 && !change; j++)
                for (int i = 0; i < L && !change; i++)
                    change = en_565(getpixel(b, x + i, y + j)) != en_565(getpixel(b, x + PAS + i, y + j));
            EXPECT_TRUE(change) << "band at " << x << "," << y;
        }
    destroy_bitmap(b);
}

// The names of the files of a full run, and of the record kept beside them.
std::set<std::string> noms_d_une_passe(const std::vector<std::string> &images)
{
    std::set<std::string> noms(images.begin(), images.end());
    noms.insert(RELEVE);
    return noms;
}

std::vector<std::string> noms_des_images()
{
    std::vector<std::string> noms;
    for (const Fichier &f : tous_les_fichiers())
        noms.push_back(f.nom);
    return noms;
}

TEST_F(GenererImages, WritesItsFilesAndTheirRecordAndNothingElse)
{
    std::vector<std::string> images = noms_des_images();
    EXPECT_EQ(fichiers_sous(premier), noms_d_une_passe(images));
    std::string releve = lire_fichier(premier / RELEVE);
    for (const std::string &nom : images)
        EXPECT_NE(releve.find(" " + nom + "\n"), std::string::npos) << nom << " not in the record:\n" << releve;
    EXPECT_TRUE(lire_fichier(premier / RELEVE) == lire_fichier(second / RELEVE));
}

TEST_F(GenererImages, EachNamedFileIsWrittenAloneWithTheFullRunsBytes)
{
    std::vector<std::string> images = noms_des_images();
    for (size_t i = 0; i < images.size(); i++) {
        fs::path seul = racine / ("seul_" + std::to_string(i));
        Resultat r = lancer({seul.string(), images[i]}, racine / "journal_seul");
        ASSERT_EQ(r.code, 0) << images[i] << ": " << r.erreurs;
        EXPECT_EQ(fichiers_sous(seul), noms_d_une_passe({images[i]}));
        EXPECT_TRUE(lire_fichier(seul / images[i]) == lire_fichier(premier / images[i])) << images[i];
    }
}

// The instant of a file's last change, to the nanosecond.
fs::file_time_type instant(const fs::path &p)
{
    std::error_code e;
    return fs::last_write_time(p, e);
}

// A directory where a full run has been, then changed as each case says, then run again: only the
// missing file comes back; the current ones are not touched, and the user's are kept with a line
// naming each, whatever their date.
TEST_F(GenererImages, ASecondRunWritesOnlyWhatIsMissingAndKeepsTheUsersFiles)
{
    struct Cas {
        const char *nom;
        std::function<void(const fs::path &)> changer;
        std::vector<std::string> ecrits, gardes;
    };
    const auto ecrire = [](const fs::path &p, const char *texte) { std::ofstream(p, std::ios::binary) << texte; };
    const auto dater_2020 = [](const fs::path &p) {
        const struct timespec premier_janvier_2020[2] = {{1577836800, 0}, {1577836800, 0}};
        utimensat(AT_FDCWD, p.c_str(), premier_janvier_2020, 0);
    };
    const std::vector<Cas> cas = {
        {"nothing changed", [](const fs::path &) {}, {}, {}},
        {"a file deleted", [](const fs::path &d) { fs::remove(d / "kit_de_tiles.bmp"); }, {"kit_de_tiles.bmp"}, {}},
        {"the record deleted", [](const fs::path &d) { fs::remove(d / RELEVE); }, {}, {}},
        {"a picture of the user's, new",
         [&](const fs::path &d) { ecrire(d / "images/tank.bmp", "le mien"); },
         {},
         {"images/tank.bmp"}},
        {"a picture of the user's, dated 2020",
         [&](const fs::path &d) {
             ecrire(d / "grand_ecran.bmp", "le mien");
             dater_2020(d / "grand_ecran.bmp");
         },
         {},
         {"grand_ecran.bmp"}},
        {"a user's picture and no record",
         [&](const fs::path &d) {
             fs::remove(d / RELEVE);
             ecrire(d / "images/player/hero_l2.bmp", "le mien");
             fs::remove(d / "images/player/hero_r0.bmp");
         },
         {"images/player/hero_r0.bmp"},
         {"images/player/hero_l2.bmp"}},
    };
    for (size_t i = 0; i < cas.size(); i++) {
        const Cas &c = cas[i];
        fs::path dossier = racine / ("en_place_" + std::to_string(i));
        fs::copy(premier, dossier, fs::copy_options::recursive);
        c.changer(dossier);
        std::map<std::string, std::string> octets;
        std::map<std::string, fs::file_time_type> instants;
        for (const std::string &nom : noms_des_images()) {
            octets[nom] = lire_fichier(dossier / nom);
            instants[nom] = instant(dossier / nom);
        }

        Resultat r = lancer({dossier.string()}, racine / "journal_en_place");
        ASSERT_EQ(r.code, 0) << c.nom << ": " << r.erreurs;
        std::string attendu;
        for (const std::string &nom : noms_des_images()) {
            bool ecrit = std::count(c.ecrits.begin(), c.ecrits.end(), nom) > 0;
            bool garde = std::count(c.gardes.begin(), c.gardes.end(), nom) > 0;
            if (ecrit)
                attendu += (dossier / nom).string() + ": written\n";
            if (garde)
                attendu += (dossier / nom).string() + ": kept, not written by the generator\n";
            if (ecrit)
                EXPECT_TRUE(lire_fichier(dossier / nom) == lire_fichier(premier / nom)) << c.nom << ": " << nom;
            else
                EXPECT_TRUE(lire_fichier(dossier / nom) == octets[nom] && instant(dossier / nom) == instants[nom])
                    << c.nom << ": " << nom << " was touched";
        }
        EXPECT_EQ(r.erreurs, attendu) << c.nom;
        EXPECT_EQ(fichiers_sous(dossier), noms_d_une_passe(noms_des_images())) << c.nom;
        // What the user put there is not the generator's, even once they take it away again.
        std::string releve = lire_fichier(dossier / RELEVE);
        for (const std::string &nom : c.gardes)
            EXPECT_EQ(releve.find(" " + nom + "\n"), std::string::npos) << c.nom << ": " << nom << " recorded";
    }
}

// Once the user deletes their own picture, the generated one comes back.
TEST_F(GenererImages, AUsersPictureDeletedComesBackGenerated)
{
    fs::path dossier = racine / "rendu";
    fs::copy(premier, dossier, fs::copy_options::recursive);
    std::ofstream(dossier / "images/tank.bmp") << "le mien";
    ASSERT_EQ(lancer({dossier.string()}, racine / "journal_rendu").code, 0);
    ASSERT_EQ(lire_fichier(dossier / "images/tank.bmp"), "le mien");
    fs::remove(dossier / "images/tank.bmp");
    Resultat r = lancer({dossier.string()}, racine / "journal_rendu");
    ASSERT_EQ(r.code, 0) << r.erreurs;
    EXPECT_TRUE(lire_fichier(dossier / "images/tank.bmp") == lire_fichier(premier / "images/tank.bmp"));
    EXPECT_TRUE(lire_fichier(dossier / RELEVE) == lire_fichier(premier / RELEVE));
}

TEST_F(GenererImages, AnUnknownNameIsRefusedAndNothingIsWritten)
{
    const std::vector<std::vector<std::string>> cas = {
        {"inconnu.bmp"},
        {"grand_ecran.bmp", "inconnu.bmp"},  // a good name first: still nothing written
        {"images"},                          // a directory level, not a file
        {"./grand_ecran.bmp"},
        {"/grand_ecran.bmp"},
        {"GRAND_ECRAN.BMP"},
        {RELEVE},
        {""},
    };
    for (size_t i = 0; i < cas.size(); i++) {
        fs::path dossier = racine / ("refus_" + std::to_string(i));
        std::vector<std::string> args = {dossier.string()};
        args.insert(args.end(), cas[i].begin(), cas[i].end());
        Resultat r = lancer(args, racine / "journal_refus");
        EXPECT_EQ(r.code, 2) << "case " << i << ": " << r.erreurs;
        EXPECT_NE(r.erreurs.find(cas[i].back()), std::string::npos) << "case " << i << ": " << r.erreurs;
        EXPECT_TRUE(fichiers_sous(dossier).empty()) << "case " << i;
    }
}

// Each failure ends with status 1 and a line naming the file and the system's reason; a write that
// fails leaves nothing behind, not even its temporary file.
TEST_F(GenererImages, AFailureNamesTheFileAndTheReason)
{
    struct Cas {
        const char *nom;
        std::function<void(const fs::path &)> preparer;
        std::vector<std::string> args;  // after the directory
        std::string message;            // under the directory
        std::set<std::string> restent;  // the files left afterwards
    };
    const std::vector<Cas> cas = {
        {"a directory where a file goes",
         [](const fs::path &d) { fs::create_directories(d / "kit_de_tiles.bmp"); },
         {"kit_de_tiles.bmp"},
         "kit_de_tiles.bmp: Is a directory",
         {}},
        {"a directory where the record goes",
         [](const fs::path &d) { fs::create_directories(d / RELEVE); },
         {"images/tank.bmp"},
         std::string(RELEVE) + ": Is a directory",
         {"images/tank.bmp"}},
        {"a file where a directory level goes",
         [](const fs::path &d) {
             fs::create_directories(d);
             std::ofstream(d / "images") << "x";
         },
         {"images/tank.bmp"},
         "images: Not a directory",
         {"images"}},
        {"a file where the directory goes",
         [](const fs::path &d) { std::ofstream(d) << "x"; },
         {},
         ": Not a directory",
         {}},
    };
    for (size_t i = 0; i < cas.size(); i++) {
        const Cas &c = cas[i];
        fs::path dossier = racine / ("echec_" + std::to_string(i));
        c.preparer(dossier);
        std::vector<std::string> args = {dossier.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Resultat r = lancer(args, racine / "journal_echec");
        EXPECT_EQ(r.code, 1) << c.nom << ": " << r.erreurs;
        EXPECT_NE(r.erreurs.find(dossier.string() + (c.message[0] == ':' ? "" : "/") + c.message), std::string::npos)
            << c.nom << ": " << r.erreurs;
        EXPECT_EQ(fichiers_sous(dossier), c.restent) << c.nom;
    }
    EXPECT_NE(lancer({}, racine / "journal_echec").code, 0);
}

}  // namespace
