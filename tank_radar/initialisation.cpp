#include "initialisation.h"

#include "charger_image.h"
#include "erreur_fatale.h"
#include "globales.h"
#include "remplir_decor.h"
#include "tools.h"

EtatJoueur j;
EtatJoueur *joueur;
BITMAP *decor;
BITMAP *buffer;
int32_t decorx, decory;
BITMAP *ANIM[NB_DIRECTIONS];

const char *const CHEMIN_TILES = ".//images//tiles.bmp";
const char *const CHEMIN_TANK = ".//images//tank.bmp";
const int TAILLE_CASE = 32;
const int ORIGINE_VUE = 100;
const int DIRECTION_DEPART = 3;
const int TAILLE_CHAR = 32;
const int ANGLE_PAR_DIRECTION = 32;  // of the library's 256 units per turn: 45 degrees

static int tuile_de_MAP(int i)
{
    return MAP[i];
}

void init_ecran()
{
    set_color_depth(16);
    if (set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, 640, 480, 0, 0) != 0)
        erreur_fatale("set_gfx_mode");

    // The sheet is loaded even when the decor could not be made: one test for both.
    decor = create_bitmap(NB_COLONNES_DECOR * TAILLE_CASE, NB_LIGNES_DECOR * TAILLE_CASE);
    BITMAP *feuille = charger_image(CHEMIN_TILES);
    if (!decor || !feuille)
        erreur_fatale("decor ou tile.bmp");
    if (!remplir_decor(decor, feuille, tuile_de_MAP, recup_sprites))
        erreur_fatale("recuperation tile");
    destroy_bitmap(feuille);

    buffer = create_bitmap(SCREEN_W, SCREEN_H);
    if (!buffer)
        erreur_fatale("create buffer");
    // No pass draws over the whole buffer: what lies outside the view and the radar stays black.
    clear_to_color(buffer, makecol(0, 0, 0));

    decorx = ORIGINE_VUE;
    decory = ORIGINE_VUE;
}

void init_joueur()
{
    joueur = &j;
    joueur->direction = DIRECTION_DEPART;
    // The middle of the view, whose left edge is centred on the screen.
    joueur->x = (SCREEN_W - LARGEUR_VUE) / 2 + LARGEUR_VUE / 2;
    joueur->y = HAUT_VUE + HAUTEUR_VUE / 2;
    joueur->vitesse = 0;

    ANIM[0] = charger_image(CHEMIN_TANK);
    if (!ANIM[0])
        erreur_fatale("load ANIM");
    // The other headings: the loaded image turned clockwise about its centre onto see-through copies.
    for (int i = 1; i < NB_DIRECTIONS; i++) {
        ANIM[i] = create_bitmap(TAILLE_CHAR, TAILLE_CHAR);
        if (!ANIM[i])
            erreur_fatale("create ANIM");
        clear_to_color(ANIM[i], makecol(255, 0, 255));
        rotate_sprite(ANIM[i], ANIM[0], 0, 0, itofix(i * ANGLE_PAR_DIRECTION));
    }
}
