// generer_images DIR [FILE...]: draws the image files that the programs read (panorama, tile
// sheets, hero and tank sprites) and saves them as 24-bit BMP files under DIR: every one of them,
// or only the named ones (their paths under DIR, as in the table below). A file there that it did
// not write itself, a picture of the user's own, is kept (see "Files" below).
// The pictures come from the library's drawing primitives and a seeded generator, so every run
// writes the same bytes.
#include <allegro.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// The code reads pixels with getr24 and its siblings and packs them with makecol24, so another
// depth here would need those calls changed too.
static const int PROFONDEUR = 24;

// Most shapes of the panorama stand at fixed coordinates, so a new size would crop or extend the
// picture without scaling it.
static const int PANORAMA_L = 1600;
static const int PANORAMA_H = 1200;
// The sky fills rows 0 to 519. Mountains and hills reach a little below this row, and the flat
// ground that starts 40 rows lower covers their feet.
static const int HORIZON = 520;

// Tile sheets: 33x33 cells of which the top-left 32x32 pixels are the tile, and 32x32 cells.
static const int TUILE = 32;
// One pixel more than the tile: the extra column and row form the black separator.
static const int CASE_KIT = 33;
static const int KIT_PAR_LIGNE = 10;
// 4 rows of 10 give cells 0 to 39, on a sheet of 330 x 132 pixels.
static const int KIT_LIGNES = 4;
static const int MAPPY_PAR_LIGNE = 20;
// 7 rows of 20 give cells 0 to 139, on a sheet of 640 x 224 pixels, enough for cell 129, the
// highest one named in MAPPY.
static const int MAPPY_LIGNES = 7;

// The hero and the tank are drawn with plain coordinates for this size, so changing it would not
// resize them.
static const int SPRITE = 32;

// ---------------------------------------------------------------------------------------------
// Seeded generator: a 32-bit linear congruential generator, so the pictures never change.

struct Hasard {
    // The whole state of the sequence. Functions take it by reference so that each draw moves it
    // on; a copy would replay the same values.
    uint32_t etat;
};

static uint32_t tirer(Hasard &h)
{
    // Unsigned arithmetic wraps at 32 bits by the rules of the language, and the generator relies
    // on that. From state 0 the next state is 1013904223.
    h.etat = h.etat * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short cycles, so they are dropped. State
    // 1013904223 gives 3960563, and results stay below 2^24.
    return h.etat >> 8;
}

// A value from a to b, both included.
static int entre(Hasard &h, int a, int b)
{
    // For -2 to 2 the remainder by 5 is 0 to 4, shifted down by 2. a must not be above b: with b =
    // a - 1 this would divide by zero.
    return a + (int)(tirer(h) % (uint32_t)(b - a + 1));
}

// ---------------------------------------------------------------------------------------------
// Colours.

struct Teinte {
    // Plain ints, so that shades can be added first and brought back to 0..255 afterwards.
    int r, g, b;
};

static int borner(int v)
{
    // -5 becomes 0 and 300 becomes 255.
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

static int rgb(int r, int g, int b)
{
    // Clamping comes before packing, because a channel above 255 would spill its extra bits into
    // its neighbour.
    return makecol24(borner(r), borner(g), borner(b));
}

static int couleur(Teinte t, int d = 0)
{
    // One step on all three channels changes the brightness: negative d for shadows and joints,
    // positive d for lit edges.
    return rgb(t.r + d, t.g + d, t.b + d);
}

static Teinte decaler(Teinte t, int dr, int dg, int db)
{
    // Clamped at once, so that a texture starts from a real colour before adding its own shades.
    return Teinte{borner(t.r + dr), borner(t.g + dg), borner(t.b + db)};
}

// Adds per-pixel grain to a rectangle: a common brightness step plus a little per channel.
static void bruiter(BITMAP *b, int x, int y, int w, int h, int amplitude, Hasard &hs)
{
    // Each pixel takes four draws, so a 32x32 tile uses 4096 of them whatever the amplitude.
    // Changing the amplitude therefore leaves the later random shapes where they are.
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++) {
            int c = getpixel(b, i, j);
            // One step shared by the three channels varies the brightness, and the small extra per
            // channel varies the hue. With amplitude 10 a channel moves by 12 at most.
            int d = entre(hs, -amplitude, amplitude);
            putpixel(b, i, j,
                     rgb(getr24(c) + d + entre(hs, -2, 2), getg24(c) + d + entre(hs, -2, 2),
                         getb24(c) + d + entre(hs, -2, 2)));
        }
}

// The programs draw in 16-bit 5-6-5 colour; these three must never come out of a tile there:
// magenta is the see-through colour, grey the grid line, black the sheets' cell separator.
static int en_565(int c)
{
    // Keeps the top 5, 6 and 5 bits of the channels. Grey 128 gives 16, 32 and 16, which pack into
    // 33808.
    return ((getr24(c) >> 3) << 11) | ((getg24(c) >> 2) << 5) | (getb24(c) >> 3);
}

static void eviter_reservees(BITMAP *b, int x, int y, int w, int h)
{
    // Colours are compared after the reduction because many 24-bit colours fall on the same 16-bit
    // one: (250, 2, 250) also turns into pure magenta.
    const int magenta = en_565(makecol24(255, 0, 255));
    const int gris = en_565(makecol24(128, 128, 128));
    const int noir = en_565(makecol24(0, 0, 0));
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++) {
            int c = getpixel(b, i, j);
            int v = en_565(c);
            // 12 steps of green are three levels of the 6-bit channel, enough to leave the
            // reserved value. Grey with green 128 goes down to 116, magenta with green 0 goes up
            // to 12.
            if (v == magenta || v == gris)
                putpixel(b, i, j, rgb(getr24(c), getg24(c) < 128 ? getg24(c) + 12 : getg24(c) - 12, getb24(c)));
            else if (v == noir)
                putpixel(b, i, j, rgb(24, 24, 24));
        }
}

// ---------------------------------------------------------------------------------------------
// Tile textures. Each one paints the 32x32 tile whose top-left pixel is (x, y); the caller clips
// to that square, so shapes may overrun it.

static const Teinte HERBE = {86, 156, 58};
static const Teinte EAU = {48, 108, 196};
static const Teinte SABLE = {214, 192, 128};
static const Teinte TERRE = {150, 108, 66};
static const Teinte PIERRE = {150, 146, 136};
static const Teinte BRIQUE = {170, 78, 52};
static const Teinte FEUILLAGE = {40, 118, 42};
static const Teinte SAPIN = {28, 92, 52};
static const Teinte BOIS = {140, 92, 48};
static const Teinte NEIGE = {228, 234, 244};
static const Teinte BLE = {222, 194, 82};
static const Teinte TUILE_TOIT = {186, 64, 44};
static const Teinte GOUDRON = {74, 76, 84};

// The usual first layer: it covers the whole square, so nothing of the sheet's earlier content
// shows through.
static void fond(BITMAP *b, int x, int y, Teinte t, int amplitude, Hasard &h)
{
    // rectfill includes both corners, hence the - 1.
    rectfill(b, x, y, x + TUILE - 1, y + TUILE - 1, couleur(t));
    bruiter(b, x, y, TUILE, TUILE, amplitude, h);
}

// Also the ground under trees, bushes, rocks, houses, fences and the road, so a change in its
// number of draws moves the random details of those tiles too.
static void herbe(BITMAP *b, int x, int y, Teinte t, Hasard &h)
{
    fond(b, x, y, t, 10, h);
    for (int n = 0; n < 34; n++) {
        // The blade grows upward from its foot. A foot in row 3 with a height of 4 ends one row
        // above the tile, where the clip cuts it.
        int bx = x + entre(h, 0, 31), by = y + entre(h, 3, 31);
        // Light and dark blades alternate, which gives relief on a flat colour.
        int c = n % 2 ? rgb(t.r + 24, t.g + 34, t.b + 12) : rgb(t.r - 26, t.g - 30, t.b - 14);
        line(b, bx, by, bx + entre(h, -1, 1), by - entre(h, 2, 4), c);
    }
}

static void eau(BITMAP *b, int x, int y, Teinte t, Hasard &h)
{
    fond(b, x, y, t, 6, h);
    for (int n = 0; n < 8; n++) {
        // A ripple is 7 pixels long and may start 3 pixels left of the tile or run past its right
        // side; the clip trims both.
        int wx = x + entre(h, -3, 28), wy = y + entre(h, 2, 30);
        int c = rgb(t.r + 60, t.g + 60, t.b + 45);
        // Height of each pixel of a ripple: up for two pixels, level, then down for two.
        const int vague[7] = {0, -1, -1, 0, 1, 1, 0};
        for (int i = 0; i < 7; i++)
            putpixel(b, wx + i, wy + vague[i], c);
    }
    // Three near-white glints on top of the ripples.
    for (int n = 0; n < 3; n++)
        putpixel(b, x + entre(h, 0, 31), y + entre(h, 0, 31), rgb(225, 240, 255));
}

static void sable(BITMAP *b, int x, int y, Teinte t, Hasard &h)
{
    fond(b, x, y, t, 8, h);
    for (int n = 0; n < 4; n++) {
        int ry = y + entre(h, 2, 29), rx = x + entre(h, -6, 20);
        // The row drops by one for pixels 5 to 9 and comes back for 10 to 13, so the streak looks
        // wavy and not ruled.
        for (int i = 0; i < 14; i++)
            putpixel(b, rx + i, ry + (i / 5) % 2, rgb(t.r + 18, t.g + 16, t.b + 10));
    }
    // Radius 0 leaves a single dark pixel, radius 1 a small pebble.
    for (int n = 0; n < 7; n++)
        circlefill(b, x + entre(h, 1, 30), y + entre(h, 1, 30), entre(h, 0, 1), rgb(t.r - 50, t.g - 48, t.b - 40));
}

static void chemin(BITMAP *b, int x, int y, Teinte t, Hasard &h)
{
    fond(b, x, y, t, 12, h);
    for (int j = 0; j < TUILE; j++) {
        // The left rut moves between columns 9 and 10 every 6 rows and the right one between 22
        // and 21 every 7 rows, so their bends don't line up.
        putpixel(b, x + 9 + (j / 6) % 2, y + j, rgb(t.r - 30, t.g - 28, t.b - 20));
        putpixel(b, x + 22 - (j / 7) % 2, y + j, rgb(t.r - 30, t.g - 28, t.b - 20));
    }
    for (int n = 0; n < 9; n++) {
        int px = x + entre(h, 1, 30), py = y + entre(h, 1, 30);
        circlefill(b, px, py, 1, rgb(t.r - 45, t.g - 40, t.b - 30));
        // A light pixel at the upper left makes the stone look raised.
        putpixel(b, px - 1, py - 1, rgb(t.r + 30, t.g + 30, t.b + 30));
    }
}

// Cobbles: stones of 8x8 in staggered rows over a dark mortar.
static void pavage(BITMAP *b, int x, int y, Teinte t, Hasard &h)
{
    // The mortar goes down first; each stone then covers 7x7 pixels of its 8x8 place and leaves a
    // dark joint.
    rectfill(b, x, y, x + TUILE - 1, y + TUILE - 1, couleur(t, -55));
    for (int r = 0; r < 4; r++)
        for (int c = -1; c < 4; c++) {
            // Odd rows are shifted by half a stone. Starting at column -1 fills the gap this opens
            // on the left: in row 1 that stone begins at x - 4.
            int sx = x + c * 8 + (r % 2) * 4, sy = y + r * 8;
            int d = entre(h, -22, 22);
            rectfill(b, sx + 1, sy + 1, sx + 7, sy + 7, couleur(t, d));
            // The lit top edge and the dark right edge follow the stone's own shade d, so light
            // and dark stones get the same relief.
            hline(b, sx + 1, sy + 1, sx + 6, couleur(t, d + 25));
            vline(b, sx + 7, sy + 2, sy + 7, couleur(t, d - 25));
        }
    // The grain comes last so that it covers the joints as well as the stones.
    bruiter(b, x, y, TUILE, TUILE, 5, h);
}

static void briques(BITMAP *b, int x, int y, Teinte t, Hasard &h)
{
    rectfill(b, x, y, x + TUILE - 1, y + TUILE - 1, rgb(205, 195, 175));
    for (int r = 0; r < 6; r++)
        for (int c = -1; c < 4; c++) {
            // Bricks of 10x5 sit on a pitch of 11x6, which leaves one-pixel joints of the
            // background. The sixth row starts at y + 30 and is cut by the clip.
            int sx = x + c * 11 + (r % 2) * 5, sy = y + r * 6;
            rectfill(b, sx + 1, sy + 1, sx + 10, sy + 5, couleur(t, entre(h, -18, 18)));
        }
    bruiter(b, x, y, TUILE, TUILE, 6, h);
}

// Big wall blocks with battlements along the top: reads as a rampart seen from above.
static void muraille(BITMAP *b, int x, int y, Teinte t, Hasard &h)
{
    rectfill(b, x, y, x + TUILE - 1, y + TUILE - 1, couleur(t, -60));
    for (int r = 0; r < 3; r++)
        for (int c = -1; c < 3; c++) {
            // The rows start 5 pixels down to leave room for the battlements: they begin at 5, 14
            // and 23, and the last one ends on row 31, the tile's edge.
            int sx = x + c * 14 + (r % 2) * 7, sy = y + 5 + r * 9;
            int d = entre(h, -20, 15);
            rectfill(b, sx + 1, sy + 1, sx + 13, sy + 8, couleur(t, d));
            hline(b, sx + 1, sy + 1, sx + 13, couleur(t, d + 30));
            hline(b, sx + 1, sy + 8, sx + 13, couleur(t, d - 35));
        }
    // Each block is 5 pixels wide on a pitch of 8, so 3 dark pixels of the first fill show between
    // two of them.
    for (int c = 0; c < 4; c++)
        rectfill(b, x + c * 8 + 1, y, x + c * 8 + 5, y + 4, couleur(t, 20));
    bruiter(b, x, y, TUILE, TUILE, 5, h);
}

static void planches(BITMAP *b, int x, int y, Teinte t, Hasard &h)
{
    for (int r = 0; r < 6; r++) {
        // A plank takes 5 rows of wood and 1 dark joint. The sixth starts at y + 30, so its first
        // two rows are all that shows.
        int sy = y + r * 6, d = entre(h, -18, 18);
        rectfill(b, x, sy, x + TUILE - 1, sy + 4, couleur(t, d));
        hline(b, x, sy + 5, x + TUILE - 1, couleur(t, -60));
        // Short darker strokes stand for the grain; their shade follows the plank's, so they stay
        // visible on light and dark wood.
        for (int n = 0; n < 3; n++) {
            int gx = x + entre(h, 0, 24);
            hline(b, gx, sy + entre(h, 1, 3), gx + entre(h, 4, 9), couleur(t, d - 22));
        }
        putpixel(b, x + 2, sy + 2, rgb(60, 55, 50));
        putpixel(b, x + 29, sy + 2, rgb(60, 55, 50));
    }
    bruiter(b, x, y, TUILE, TUILE, 4, h);
}

static void champ(BITMAP *b, int x, int y, Teinte t, Hasard &h)
{
    // Here the tint t is that of the crop, so the ground takes its own earth colour.
    fond(b, x, y, TERRE, 10, h);
    // Stalks are 1 to 3 pixels high in bands of 4 rows, so at least one row of earth remains
    // between bands. About one column in six is left empty.
    for (int r = 1; r < TUILE; r += 4)
        for (int i = 0; i < TUILE; i++)
            if (entre(h, 0, 5) > 0)
                vline(b, x + i, y + r, y + r + entre(h, 0, 2), couleur(t, entre(h, -25, 20)));
}

static void neige(BITMAP *b, int x, int y, Teinte t, Hasard &h)
{
    fond(b, x, y, t, 5, h);
    for (int n = 0; n < 5; n++) {
        int px = x + entre(h, 2, 29), py = y + entre(h, 2, 29);
        // Blue is lowered much less than red and green, which turns these flat patches into bluish
        // shadows.
        ellipsefill(b, px, py, entre(h, 2, 5), 1, rgb(t.r - 40, t.g - 30, t.b - 8));
    }
    for (int n = 0; n < 6; n++)
        putpixel(b, x + entre(h, 0, 31), y + entre(h, 0, 31), rgb(255, 255, 255));
}

static void arbre(BITMAP *b, int x, int y, Teinte t, Hasard &h)
{
    herbe(b, x, y, HERBE, h);
    int cx = x + 16 + entre(h, -2, 2), cy = y + 13 + entre(h, -1, 1);
    // Painted from back to front: shadow, trunk, then three discs that get smaller and lighter
    // toward the upper left. The first disc hides the top of the trunk.
    ellipsefill(b, cx + 3, y + 27, 10, 4, rgb(50, 100, 36));
    rectfill(b, cx - 2, cy + 6, cx + 2, y + 27, rgb(110, 70, 36));
    circlefill(b, cx, cy, 11, couleur(t, -18));
    circlefill(b, cx - 1, cy - 1, 9, couleur(t));
    circlefill(b, cx - 4, cy - 4, 4, couleur(t, 30));
    for (int n = 0; n < 14; n++)
        putpixel(b, cx + entre(h, -8, 8), cy + entre(h, -8, 8), couleur(t, entre(h, -40, 40)));
}

static void sapins(BITMAP *b, int x, int y, Teinte t, Hasard &h)
{
    // The grass is darkened so that the clearing looks shaded.
    herbe(b, x, y, decaler(HERBE, -20, -30, -10), h);
    // Listed from the farthest to the nearest, since each later tree is painted over the earlier
    // ones.
    const int places[3][2] = {{9, 4}, {24, 8}, {14, 17}};
    for (int p = 0; p < 3; p++) {
        int px = x + places[p][0] + entre(h, -1, 1), py = y + places[p][1];
        rectfill(b, px - 1, py + 11, px + 1, py + 14, rgb(96, 60, 30));
        // Three tiers, each 3 rows lower, 2 pixels wider on both sides and lighter than the one
        // above. Going downward lets each tier cover the base of the previous one.
        for (int e = 0; e < 3; e++)
            triangle(b, px - 4 - 2 * e, py + 5 + 3 * e, px + 4 + 2 * e, py + 5 + 3 * e, px, py - 1 + 3 * e,
                     couleur(t, 12 * e - 10));
        line(b, px, py, px + 3, py + 6, couleur(t, 35));
    }
}

static void buissons(BITMAP *b, int x, int y, Teinte t, Hasard &h)
{
    herbe(b, x, y, HERBE, h);
    for (int n = 0; n < 4; n++) {
        // n % 2 picks the column and n / 2 the row, so the four bushes sit near (6, 8), (24, 8),
        // (6, 23) and (24, 23).
        int px = x + 6 + (n % 2) * 18 + entre(h, -2, 2), py = y + 8 + (n / 2) * 15 + entre(h, -2, 2);
        circlefill(b, px + 1, py + 2, 7, rgb(40, 80, 30));
        circlefill(b, px, py, 7, couleur(t));
        circlefill(b, px - 2, py - 2, 3, couleur(t, 28));
        // Three red dots per bush, close enough to its centre to fall on the leaves.
        for (int k = 0; k < 3; k++)
            putpixel(b, px + entre(h, -4, 4), py + entre(h, -4, 4), rgb(200, 30, 40));
    }
}

static void fleurs(BITMAP *b, int x, int y, Teinte t, Hasard &h)
{
    // The tint t colours the grass; the petals come from the fixed list below.
    herbe(b, x, y, t, h);
    static const Teinte petales[6] = {{220, 40, 40}, {250, 220, 40}, {245, 245, 235},
                                      {80, 120, 230}, {250, 140, 30}, {160, 70, 200}};
    for (int n = 0; n < 12; n++) {
        // Centres stay between 1 and 30, so the cross of four petals fits inside the tile.
        int px = x + entre(h, 1, 30), py = y + entre(h, 1, 30);
        int c = couleur(petales[entre(h, 0, 5)]);
        putpixel(b, px - 1, py, c);
        putpixel(b, px + 1, py, c);
        putpixel(b, px, py - 1, c);
        putpixel(b, px, py + 1, c);
        putpixel(b, px, py, rgb(250, 200, 40));
    }
}

static void rochers(BITMAP *b, int x, int y, Teinte t, Hasard &h)
{
    herbe(b, x, y, HERBE, h);
    // Offset in x, offset in y and radius of each rock.
    const int places[3][3] = {{10, 11, 8}, {23, 20, 7}, {9, 25, 5}};
    for (int p = 0; p < 3; p++) {
        int px = x + places[p][0] + entre(h, -1, 1), py = y + places[p][1] + entre(h, -1, 1);
        int r = places[p][2];
        circlefill(b, px + 2, py + 2, r, rgb(50, 70, 40));
        circlefill(b, px, py, r, couleur(t, entre(h, -15, 10)));
        // The light spot moves up and left by a third of the radius: for a radius of 8 it has
        // radius 4 and is shifted by 2.
        circlefill(b, px - r / 3, py - r / 3, r / 2, couleur(t, 30));
        line(b, px - r / 2, py + 1, px + r / 3, py - 1, couleur(t, -45));
    }
}

static void maison(BITMAP *b, int x, int y, Teinte t, Hasard &h)
{
    herbe(b, x, y, HERBE, h);
    rectfill(b, x + 3, y + 14, x + 28, y + 30, rgb(230, 212, 170));
    triangle(b, x + 0, y + 15, x + 31, y + 15, x + 16, y + 1, couleur(t));
    // The roof widens by about one pixel per row on each side, so a line r rows below the top can
    // run from 16 - r to 16 + r and still follow the slope.
    for (int r = 4; r < 15; r += 3)
        hline(b, x + 16 - r, y + 1 + r, x + 16 + r, couleur(t, -35));
    // Painted after the roof so that the chimney stands in front of it.
    rectfill(b, x + 22, y + 3, x + 25, y + 9, rgb(120, 60, 40));
    rectfill(b, x + 13, y + 21, x + 18, y + 30, rgb(110, 64, 32));
    putpixel(b, x + 17, y + 26, rgb(230, 200, 60));
    // Both windows are a dark frame with the pane painted one pixel inside.
    rectfill(b, x + 5, y + 18, x + 10, y + 23, rgb(70, 50, 40));
    rectfill(b, x + 6, y + 19, x + 9, y + 22, rgb(120, 180, 230));
    rectfill(b, x + 21, y + 18, x + 26, y + 23, rgb(70, 50, 40));
    rectfill(b, x + 22, y + 19, x + 25, y + 22, rgb(120, 180, 230));
    bruiter(b, x, y, TUILE, TUILE, 4, h);
}

static void barriere(BITMAP *b, int x, int y, Teinte t, Hasard &h)
{
    herbe(b, x, y, HERBE, h);
    // The rails cross the full width of the tile, so neighbouring fence tiles join. The shadow is
    // painted first and one row of it stays visible under each rail.
    for (int r = 0; r < 2; r++) {
        int ry = y + 11 + r * 9;
        rectfill(b, x, ry + 2, x + TUILE - 1, ry + 3, rgb(50, 90, 30));
        rectfill(b, x, ry, x + TUILE - 1, ry + 2, couleur(t));
        hline(b, x, ry, x + TUILE - 1, couleur(t, 35));
    }
    // The posts come after the rails and so stand in front of them, at columns 3, 15 and 27.
    for (int p = 0; p < 3; p++) {
        int px = x + 3 + p * 12;
        rectfill(b, px + 1, y + 8, px + 4, y + 28, rgb(50, 90, 30));
        rectfill(b, px, y + 6, px + 3, y + 27, couleur(t, -20));
        vline(b, px, y + 6, y + 27, couleur(t, 25));
    }
    bruiter(b, x, y, TUILE, TUILE, 3, h);
}

// The end of a fence: rails coming in from the left, a big capped gate post, an open gap.
static void portail(BITMAP *b, int x, int y, Teinte t, Hasard &h)
{
    herbe(b, x, y, HERBE, h);
    // Same rows as the rails of barriere, 11 to 13 and 20 to 22, so that the two tiles meet when
    // placed side by side.
    for (int r = 0; r < 2; r++)
        rectfill(b, x, y + 11 + r * 9, x + 14, y + 13 + r * 9, couleur(t));
    rectfill(b, x + 14, y + 3, x + 21, y + 29, couleur(t, -30));
    rectfill(b, x + 13, y + 2, x + 22, y + 5, couleur(t, 30));
    vline(b, x + 15, y + 6, y + 28, couleur(t, 10));
    line(b, x + 22, y + 16, x + 30, y + 26, rgb(90, 90, 96));
    bruiter(b, x, y, TUILE, TUILE, 3, h);
}

static void puits(BITMAP *b, int x, int y, Teinte t, Hasard &h)
{
    herbe(b, x, y, HERBE, h);
    circlefill(b, x + 18, y + 21, 11, rgb(50, 90, 30));
    circlefill(b, x + 16, y + 19, 11, couleur(t));
    // The dark dots form a 4x4 grid over the whole disc. The water painted next hides the inner
    // ones and leaves the joints of the rim.
    for (int a = 0; a < 16; a++)
        putpixel(b, x + 16 + (a % 4) * 5 - 8, y + 9 + (a / 4) * 6, couleur(t, -40));
    circlefill(b, x + 16, y + 19, 7, rgb(20, 40, 90));
    circlefill(b, x + 15, y + 18, 2, rgb(70, 110, 180));
    rectfill(b, x + 4, y + 6, x + 6, y + 26, rgb(110, 70, 36));
    rectfill(b, x + 26, y + 6, x + 28, y + 26, rgb(110, 70, 36));
    rectfill(b, x + 3, y + 4, x + 29, y + 7, rgb(150, 60, 40));
    // The rope comes after the water, since its lower end hangs over it.
    vline(b, x + 16, y + 8, y + 17, rgb(220, 200, 150));
    bruiter(b, x, y, TUILE, TUILE, 4, h);
}

static void caisses(BITMAP *b, int x, int y, Teinte t, Hasard &h)
{
    fond(b, x, y, TERRE, 10, h);
    const int places[2][2] = {{2, 3}, {14, 15}};
    for (int p = 0; p < 2; p++) {
        int px = x + places[p][0], py = y + places[p][1];
        // The shadow sticks out by 2 pixels at the right and bottom of the crate painted over it.
        rectfill(b, px + 2, py + 2, px + 15, py + 15, rgb(70, 50, 30));
        rectfill(b, px, py, px + 13, py + 13, couleur(t));
        rect(b, px, py, px + 13, py + 13, couleur(t, -50));
        line(b, px, py, px + 13, py + 13, couleur(t, -40));
        line(b, px + 13, py, px, py + 13, couleur(t, -40));
    }
    circlefill(b, x + 25, y + 7, 5, rgb(120, 70, 40));
    circle(b, x + 25, y + 7, 3, rgb(80, 80, 86));
    bruiter(b, x, y, TUILE, TUILE, 4, h);
}

static void nenuphars(BITMAP *b, int x, int y, Teinte t, Hasard &h)
{
    eau(b, x, y, t, h);
    for (int n = 0; n < 4; n++) {
        int px = x + entre(h, 4, 27), py = y + entre(h, 4, 27);
        circlefill(b, px, py, entre(h, 3, 4), rgb(60, 150, 60));
        // The notch takes the water's own tint, so the pad seems cut open.
        line(b, px, py, px + 3, py - 2, couleur(t));
        // Pads 0 and 2 carry a flower.
        if (n % 2 == 0)
            circlefill(b, px - 1, py, 1, rgb(250, 190, 210));
    }
}

// A road running from top to bottom, grass on both sides and a dashed middle line.
static void route(BITMAP *b, int x, int y, Teinte t, Hasard &h)
{
    herbe(b, x, y, HERBE, h);
    rectfill(b, x + 5, y, x + 26, y + TUILE - 1, couleur(t));
    vline(b, x + 4, y, y + TUILE - 1, rgb(200, 190, 150));
    vline(b, x + 27, y, y + TUILE - 1, rgb(200, 190, 150));
    // The dashes start at rows 3 and 19, 16 apart, so the next tile below continues at row 35 with
    // the same spacing.
    rectfill(b, x + 15, y + 3, x + 16, y + 12, rgb(240, 230, 140));
    rectfill(b, x + 15, y + 19, x + 16, y + 28, rgb(240, 230, 140));
    // The grain is limited to the 22 columns of tarmac, as the grass already has its own.
    bruiter(b, x + 5, y, 22, TUILE, 7, h);
}

// The shared signature lets a Motif pair any texture with any tint.
typedef void (*Texture)(BITMAP *, int, int, Teinte, Hasard &);

struct Motif {
    Texture texture;
    // Its meaning depends on the texture: the ground for herbe, the leaves for arbre, the crop for
    // champ, the roof for maison.
    Teinte teinte;
};

static const Motif M_HERBE = {herbe, HERBE};
static const Motif M_EAU = {eau, EAU};
static const Motif M_SABLE = {sable, SABLE};
static const Motif M_CHEMIN = {chemin, {190, 150, 96}};
static const Motif M_PAVAGE = {pavage, PIERRE};
static const Motif M_MURAILLE = {muraille, PIERRE};
static const Motif M_ARBRE = {arbre, FEUILLAGE};
static const Motif M_SAPINS = {sapins, SAPIN};
static const Motif M_BUISSONS = {buissons, {56, 130, 44}};
static const Motif M_FLEURS = {fleurs, HERBE};
static const Motif M_ROCHERS = {rochers, PIERRE};
static const Motif M_MAISON = {maison, TUILE_TOIT};
static const Motif M_BARRIERE = {barriere, BOIS};
static const Motif M_PORTAIL = {portail, BOIS};
static const Motif M_PUITS = {puits, PIERRE};
static const Motif M_CAISSES = {caisses, {176, 128, 70}};
// This value is computed by a call when the program starts. Constants of one file are set up in
// the order they are written, so it has to stay above AUTRES, which copies it.
static const Motif M_NENUPHARS = {nenuphars, decaler(EAU, -10, 0, -20)};
static const Motif M_ROUTE = {route, GOUDRON};

// Cells that no program names still get a tile: a family and a hue shift drawn for each cell.
static const Motif AUTRES[] = {
    M_HERBE,  M_EAU,       M_SABLE,    M_CHEMIN,   {pavage, {170, 150, 120}}, {briques, BRIQUE},
    M_ARBRE,  M_SAPINS,    M_BUISSONS, M_FLEURS,   M_ROCHERS, {champ, BLE},
    {planches, BOIS}, {neige, NEIGE}, M_NENUPHARS, M_MAISON, M_BARRIERE, M_PUITS, M_CAISSES,
    {muraille, {120, 110, 100}},
};
// Follows the table by itself, but a new entry changes the remainder in motif_par_defaut and so
// the look of the cells that no list names.
static const int NB_AUTRES = sizeof AUTRES / sizeof AUTRES[0];

static Motif motif_par_defaut(int n, uint32_t graine)
{
    // The multiplication sends neighbouring cells to distant seeds. With n alone, cell 0 would add
    // nothing to the sheet's seed, hence n + 1.
    Hasard h = {graine ^ (2654435761u * (uint32_t)(n + 1))};
    // The first value is thrown away so that the seed is mixed once before it chooses anything.
    tirer(h);
    Motif m = AUTRES[entre(h, 0, NB_AUTRES - 1)];
    // m is a copy, so the shift applies to this cell and leaves the table as it was.
    m.teinte = decaler(m.teinte, entre(h, -30, 30), entre(h, -25, 25), entre(h, -30, 30));
    return m;
}

struct Choix {
    // Cell number in row order, counted from 0 at the top left of the sheet.
    int cellule;
    Motif motif;
};

// Paints one tile of a sheet, clipped to its 32x32 square, with noise seeded by sheet and cell.
static void peindre_tuile(BITMAP *feuille, int x, int y, Motif m, uint32_t graine)
{
    // Each tile starts its own sequence, so editing one texture doesn't disturb the tiles painted
    // after it.
    Hasard h = {graine};
    // The textures count on this: ripples, stones and tree tiers that overrun are cut here and
    // don't touch the next cell. Both corners are included.
    set_clip_rect(feuille, x, y, x + TUILE - 1, y + TUILE - 1);
    m.texture(feuille, x, y, m.teinte, h);
    // Opens the whole sheet again, since the clip belongs to the bitmap and would outlive this
    // call.
    set_clip_rect(feuille, 0, 0, feuille->w - 1, feuille->h - 1);
    // Has to come after the texture, because its grain can itself produce one of the reserved
    // colours.
    eviter_reservees(feuille, x, y, TUILE, TUILE);
}

static Motif motif_de(int n, const Choix *choix, int nb_choix, uint32_t graine)
{
    // The first entry with this number wins. Cell 5 is in no entry of KIT, for instance, so it
    // gets a default pattern.
    for (int i = 0; i < nb_choix; i++)
        if (choix[i].cellule == n)
            return choix[i].motif;
    return motif_par_defaut(n, graine);
}

// A sheet of 33x33 cells: the tile in the top-left 32x32 pixels, a black last row and column.
static BITMAP *feuille_33(const Choix *choix, int nb_choix, uint32_t graine)
{
    BITMAP *f = create_bitmap_ex(PROFONDEUR, CASE_KIT * KIT_PAR_LIGNE, CASE_KIT * KIT_LIGNES);
    // The NULL travels through the caller to enregistrer, which reports it.
    if (!f)
        return NULL;
    // The black left by this fill is the separator: the tiles cover the rest.
    clear_to_color(f, rgb(0, 0, 0));
    // Cell 23 is in column 3, row 2, so its tile starts at (99, 66). Adding a multiple of n to the
    // seed gives two cells with the same pattern different details.
    for (int n = 0; n < KIT_PAR_LIGNE * KIT_LIGNES; n++)
        peindre_tuile(f, CASE_KIT * (n % KIT_PAR_LIGNE), CASE_KIT * (n / KIT_PAR_LIGNE), motif_de(n, choix, nb_choix, graine),
                      graine + 7919u * (uint32_t)n);
    return f;
}

static BITMAP *feuille_32(const Choix *choix, int nb_choix, uint32_t graine)
{
    BITMAP *f = create_bitmap_ex(PROFONDEUR, TUILE * MAPPY_PAR_LIGNE, TUILE * MAPPY_LIGNES);
    if (!f)
        return NULL;
    // No clearing is needed first, as the tiles touch and each texture fills its square. Cell 129
    // is in column 9, row 6, at (288, 192).
    for (int n = 0; n < MAPPY_PAR_LIGNE * MAPPY_LIGNES; n++)
        peindre_tuile(f, TUILE * (n % MAPPY_PAR_LIGNE), TUILE * (n / MAPPY_PAR_LIGNE), motif_de(n, choix, nb_choix, graine),
                      graine + 7919u * (uint32_t)n);
    return f;
}

// mosaique and carte: 0 rings the map (a rampart), 2 the ground, 3 a lake, 1 a sandy path,
// 8 and 9 a fence and its gate post.
static const Choix KIT[] = {
    {0, M_MURAILLE}, {1, {chemin, {212, 180, 112}}}, {2, M_HERBE}, {3, M_EAU}, {8, M_BARRIERE}, {9, M_PORTAIL},
};

// The tank's ground: 39 the sea around the map, 0 a paved ring, 2 the sand inside.
static const Choix CHAR[] = {
    {39, {eau, decaler(EAU, -18, -28, -20)}}, {0, M_PAVAGE}, {2, M_SABLE},
};

// grille, balade and foule: 3 is the grass (the only ground a character walks on in the scenes);
// every other named cell is an obstacle.
static const Choix MAPPY[] = {
    {1, M_ROCHERS}, {2, M_BUISSONS}, {3, M_HERBE},  {4, M_ARBRE},    {6, M_CAISSES},   {7, M_MAISON},
    {8, M_BARRIERE}, {37, M_PUITS},  {55, M_MURAILLE}, {81, M_EAU}, {101, M_NENUPHARS}, {102, M_SAPINS},
    {129, M_ROUTE},
};

// ---------------------------------------------------------------------------------------------
// Panorama: a countryside with sky, mountains, a lake, a river, a road, a village and woods.

static bool est_herbe(BITMAP *b, int x, int y)
{
    // getpixel gives -1 outside the bitmap, which counts as not grass. The ground (92, 162, 62)
    // passes because green leads by more than 20; the lake (54, 112, 196) fails on blue.
    int c = getpixel(b, x, y);
    return c >= 0 && getg24(c) > getr24(c) + 20 && getg24(c) > getb24(c) + 20;
}

static void arbre_panorama(BITMAP *b, int x, int y, int taille, Hasard &h)
{
    // (x, y) is the foot of the tree, and the shadow is painted first so that the trunk stands on
    // it.
    ellipsefill(b, x + taille / 2, y, taille, taille / 3, rgb(50, 100, 36));
    // One tree in three is a conifer.
    if (entre(h, 0, 2) == 0) {
        rectfill(b, x - 1, y - taille / 2, x + 1, y, rgb(90, 56, 28));
        // Each tier is half a taille higher, 2 pixels narrower per side and lighter. For a taille
        // of 12 the bases lie 6, 12 and 18 above the foot, and the tips 18, 24 and 30.
        for (int e = 0; e < 3; e++)
            triangle(b, x - taille + e * 2, y - taille / 2 - e * taille / 2, x + taille - e * 2,
                     y - taille / 2 - e * taille / 2, x, y - taille * 3 / 2 - e * taille / 2,
                     rgb(24 + 10 * e, 86 + 12 * e, 46 + 6 * e));
    } else {
        rectfill(b, x - taille / 5, y - taille, x + taille / 5, y, rgb(110, 70, 36));
        // Shared by both discs, so the light part keeps the same contrast with the dark one.
        int v = entre(h, -15, 15);
        circlefill(b, x, y - taille - taille / 3, taille, rgb(40 + v, 120 + v, 40));
        circlefill(b, x - taille / 3, y - taille - taille / 2, taille / 2, rgb(70 + v, 160 + v, 60));
    }
}

static void maison_panorama(BITMAP *b, int x, int y, Hasard &h)
{
    // (x, y) is the bottom-left corner of the wall. A width of 44 or more keeps the windows, 6
    // pixels from each side, clear of the door in the middle.
    int w = entre(h, 44, 70), ht = entre(h, 34, 48);
    int toit = rgb(entre(h, 150, 200), entre(h, 50, 80), 40);
    rectfill(b, x, y - ht, x + w, y, rgb(entre(h, 215, 240), entre(h, 200, 220), entre(h, 160, 190)));
    // The roof overhangs the wall by 6 pixels on both sides and rises by half the width.
    triangle(b, x - 6, y - ht, x + w + 6, y - ht, x + w / 2, y - ht - w / 2, toit);
    rectfill(b, x + w / 2 - 5, y - 18, x + w / 2 + 5, y, rgb(110, 64, 32));
    rectfill(b, x + 6, y - ht + 8, x + 14, y - ht + 16, rgb(120, 180, 230));
    rectfill(b, x + w - 14, y - ht + 8, x + w - 6, y - ht + 16, rgb(120, 180, 230));
    rectfill(b, x + w - 16, y - ht - w / 2 + 4, x + w - 10, y - ht - 6, rgb(120, 60, 40));
}

// A thick curve from a to c bent toward b, drawn as a run of discs.
static void bande(BITMAP *b, int ax, int ay, int bx, int by, int cx, int cy, int rayon, int c)
{
    const int PAS = 400;
    for (int i = 0; i <= PAS; i++) {
        // The weights u * u, 2 * u * t and t * t add up to 1. The curve starts at a, ends at c and
        // is only pulled toward b: for the river from (420, 860) by (380, 1040) to (140, 1230),
        // the middle falls near (330, 1042).
        float t = (float)i / PAS, u = 1 - t;
        // Consecutive discs are about two pixels apart at most on the curves drawn here, far less
        // than their radius, so the band has no gaps.
        circlefill(b, (int)(u * u * ax + 2 * u * t * bx + t * t * cx), (int)(u * u * ay + 2 * u * t * by + t * t * cy), rayon,
                   c);
    }
}

static BITMAP *panorama()
{
    BITMAP *b = create_bitmap_ex(PROFONDEUR, PANORAMA_L, PANORAMA_H);
    if (!b)
        return NULL;
    // One sequence runs through the whole picture, so adding or removing a draw changes the random
    // parts painted after it.
    Hasard h = {20240611u};

    // Multiplying before dividing matters with ints: y / HORIZON alone would be 0 on each row. The
    // colour goes from (60, 118, 208) at the top to (169, 209, 243) on row 519.
    for (int y = 0; y < HORIZON; y++)
        hline(b, 0, y, PANORAMA_L - 1, rgb(60 + y * 110 / HORIZON, 118 + y * 92 / HORIZON, 208 + y * 36 / HORIZON));
    // The halo is painted from the widest disc to the smallest so that each ring stays visible;
    // blue rises from 120 at radius 110 to 200 at radius 70.
    for (int r = 110; r > 60; r -= 10)
        circlefill(b, 1320, 140, r, rgb(255, 200 + r / 3, 120 + (110 - r) * 2));
    circlefill(b, 1320, 140, 56, rgb(255, 236, 130));
    // One cloud every 90 pixels, moved a little at random. Seven discs form it and a greyer
    // ellipse flattens its base.
    for (int n = 0; n < 18; n++) {
        int cx = 40 + n * 90 + entre(h, -30, 30), cy = entre(h, 40, 320);
        for (int k = 0; k < 7; k++)
            circlefill(b, cx + entre(h, -50, 50), cy + entre(h, -12, 12), entre(h, 16, 32), rgb(242, 246, 250));
        ellipsefill(b, cx, cy + 14, 48, 8, rgb(214, 224, 236));
    }
    for (int n = 0; n < 30; n++) {
        int bx = entre(h, 20, 1580), by = entre(h, 30, 300), e = entre(h, 4, 8);
        // A bird is two strokes that meet at (bx, by), with the wing tips higher by half of e.
        line(b, bx - e, by - e / 2, bx, by, rgb(40, 40, 60));
        line(b, bx, by, bx + e, by - e / 2, rgb(40, 40, 60));
    }

    for (int n = 0; n < 10; n++) {
        // Peaks are about 180 pixels apart and each spreads at least 170 to both sides, so the
        // range has few openings.
        int px = n * 180 + entre(h, -40, 40), py = entre(h, 250, 360), w = entre(h, 170, 250), k = entre(h, -15, 15);
        triangle(b, px - w, HORIZON + 20, px + w, HORIZON + 20, px, py, rgb(112 + k, 122 + k, 156 + k));
        // A darker triangle on the right side puts that slope in shade.
        triangle(b, px, py, px + w, HORIZON + 20, px + w / 3, HORIZON + 20, rgb(92 + k, 100 + k, 136 + k));
        // The snow goes down a quarter of the way from the peak to the horizon. Its half-width
        // follows the slope: for py = 320 and w = 200, hn is 50 and the half-width is 200 * 50 /
        // 220 = 45. The divisor is at least 180, since py stops at 360.
        int hn = (HORIZON - py) / 4;
        triangle(b, px - w * hn / (HORIZON + 20 - py), py + hn, px + w * hn / (HORIZON + 20 - py), py + hn, px, py,
                 rgb(246, 248, 252));
    }
    for (int n = 0; n < 9; n++)
        ellipsefill(b, n * 200 + entre(h, -30, 30), HORIZON + 40, entre(h, 200, 300), entre(h, 60, 110),
                    rgb(70 + entre(h, -10, 10), 130 + entre(h, -12, 12), 64));
    // Covers the lower half of the hills, whose centres lie on this same row, and leaves rounded
    // tops.
    rectfill(b, 0, HORIZON + 40, PANORAMA_L - 1, PANORAMA_H - 1, rgb(92, 162, 62));
    for (int n = 0; n < 14; n++)
        ellipsefill(b, entre(h, 0, 1600), entre(h, 620, 1180), entre(h, 80, 200), entre(h, 30, 70),
                    rgb(84 + entre(h, -12, 12), 154 + entre(h, -14, 14), 56));

    // Fields in the lower right, each with its crop rows.
    static const Teinte cultures[5] = {{222, 194, 82}, {120, 182, 68}, {150, 108, 66}, {150, 120, 200}, {196, 210, 90}};
    for (int fy = 880; fy < PANORAMA_H; fy += 80)
        for (int fx = 1000; fx < PANORAMA_L; fx += 110) {
            // A plot is 104x74 inside a pitch of 110x80, which leaves grass strips of 6 pixels.
            // The last column starts at 1550 and is cut by the picture's edge.
            Teinte t = cultures[entre(h, 0, 4)];
            rectfill(b, fx + 3, fy + 3, fx + 106, fy + 76, couleur(t));
            for (int r = fy + 8; r < fy + 76; r += 7)
                hline(b, fx + 6, r, fx + 103, couleur(t, -30));
        }

    // The lake with its beach, its reflections and a sailing boat; the river leaving it.
    bande(b, 420, 860, 380, 1040, 140, PANORAMA_H + 30, 30, rgb(206, 186, 126));
    // Sand first for both the river and the lake, water afterwards: painting one of them
    // completely before the other would leave a line of sand across the mouth.
    ellipsefill(b, 520, 760, 380, 145, rgb(206, 186, 126));
    // Same curve as the sand with a radius of 22 in place of 30, so 8 pixels of bank remain on
    // each side.
    bande(b, 420, 860, 380, 1040, 140, PANORAMA_H + 30, 22, rgb(54, 112, 196));
    ellipsefill(b, 520, 760, 360, 128, rgb(54, 112, 196));
    ellipsefill(b, 520, 740, 280, 80, rgb(74, 136, 212));
    for (int n = 0; n < 90; n++) {
        int wx = entre(h, 200, 820), wy = entre(h, 660, 860);
        // A glint is dropped when its start is not one of the two water colours. The exact
        // comparison works because the grain is added at the very end.
        if (getpixel(b, wx, wy) != rgb(54, 112, 196) && getpixel(b, wx, wy) != rgb(74, 136, 212))
            continue;
        hline(b, wx, wy, wx + entre(h, 6, 18), rgb(170, 206, 240));
    }
    triangle(b, 560, 690, 560, 740, 600, 740, rgb(250, 250, 240));
    triangle(b, 556, 700, 556, 740, 530, 740, rgb(230, 80, 60));
    rectfill(b, 528, 742, 606, 750, rgb(120, 70, 36));
    rectfill(b, 320, 800, 410, 806, rgb(150, 100, 54));

    // The road from the bottom edge up to the village.
    bande(b, 880, PANORAMA_H + 20, 820, 900, 1180, 720, 20, rgb(160, 134, 90));
    // The darker pass below is 5 pixels wider on each side and becomes the road's edge.
    bande(b, 880, PANORAMA_H + 20, 820, 900, 1180, 720, 15, rgb(206, 182, 130));
    // Starts where the first road ends, at (1180, 720), so the two join.
    bande(b, 1180, 720, 1400, 700, 1560, 760, 12, rgb(206, 182, 130));

    // Windmill on the western hill.
    triangle(b, 220, 600, 280, 600, 250, 470, rgb(236, 226, 200));
    rectfill(b, 243, 575, 257, 600, rgb(110, 64, 32));
    line(b, 200, 430, 300, 530, rgb(90, 60, 40));
    line(b, 200, 530, 300, 430, rgb(90, 60, 40));
    // line draws strokes one pixel thick, so five of them side by side make a broad sail arm.
    for (int d = -2; d <= 2; d++) {
        line(b, 200 + d, 430, 300 + d, 530, rgb(120, 80, 50));
        line(b, 200 + d, 530, 300 + d, 430, rgb(120, 80, 50));
    }
    circlefill(b, 250, 480, 6, rgb(80, 50, 30));

    // The village: houses along the road and a church with its spire.
    const int maisons[11][2] = {{1060, 700}, {1140, 660}, {1230, 690}, {1320, 660}, {1400, 690}, {1480, 670},
                                {1110, 780}, {1250, 790}, {1360, 800}, {1470, 790}, {1540, 720}};
    // Each pair is the bottom-left corner of a house; a later house is painted over an earlier one
    // where they overlap.
    for (int n = 0; n < 11; n++)
        maison_panorama(b, maisons[n][0], maisons[n][1], h);
    rectfill(b, 1290, 520, 1330, 640, rgb(224, 214, 190));
    triangle(b, 1284, 520, 1336, 520, 1310, 440, rgb(90, 90, 110));
    rectfill(b, 1302, 560, 1318, 590, rgb(70, 50, 40));
    rectfill(b, 1270, 600, 1380, 660, rgb(224, 214, 190));
    triangle(b, 1264, 600, 1386, 600, 1325, 570, rgb(90, 90, 110));
    rectfill(b, 1318, 626, 1334, 660, rgb(110, 64, 32));

    // Trees and woods wherever grass shows, larger nearer the bottom; a thick forest on the left.
    for (int n = 0; n < 520; n++) {
        int x = entre(h, 0, PANORAMA_L - 1), y = entre(h, HORIZON + 60, PANORAMA_H + 10);
        // The first 180 tries are moved to the lower left corner, which makes that wood denser
        // than the rest.
        if (n < 180)
            x = entre(h, 0, 380), y = entre(h, 940, PANORAMA_H + 10);
        // A foot may lie up to 10 rows below the picture, so that crowns still show at the bottom
        // edge; the test then uses the last row. Leaves pass it as well as grass, so trees can
        // overlap into woods, while roads, water and walls stay clear.
        if (!est_herbe(b, x, y < PANORAMA_H ? y : PANORAMA_H - 1))
            continue;
        // The size grows with the distance from the horizon: 7 to 11 at row 580, 23 to 27 at row
        // 1200.
        arbre_panorama(b, x, y, 6 + (y - HORIZON) / 40 + entre(h, 0, 4), h);
    }
    for (int n = 0; n < 40; n++) {
        int x = entre(h, 0, PANORAMA_L - 1), y = entre(h, 600, PANORAMA_H - 1), r = entre(h, 6, 14);
        if (!est_herbe(b, x, y))
            continue;
        // Shadow, stone and light spot, in that order, each partly covering the one before.
        circlefill(b, x + 3, y + 3, r, rgb(60, 90, 40));
        circlefill(b, x, y, r, rgb(150, 146, 136));
        circlefill(b, x - r / 3, y - r / 3, r / 2, rgb(190, 186, 176));
    }
    // Flowers come after trees and rocks, and tries that miss the green are skipped, so fewer than
    // 5000 may appear.
    for (int n = 0; n < 5000; n++) {
        int x = entre(h, 0, PANORAMA_L - 1), y = entre(h, 580, PANORAMA_H - 1);
        if (!est_herbe(b, x, y))
            continue;
        static const Teinte petales[5] = {{220, 40, 40}, {250, 220, 40}, {245, 245, 235}, {80, 120, 230}, {250, 140, 30}};
        circlefill(b, x, y, 1, couleur(petales[n % 5]));
    }

    // Must stay last: the tests for grass and water above read flat colours, which the grain would
    // blur. The reserved colours are not avoided here, since the viewer shows this picture with an
    // opaque copy.
    bruiter(b, 0, 0, PANORAMA_L, PANORAMA_H, 6, h);
    return b;
}

// ---------------------------------------------------------------------------------------------
// Sprites on the see-through magenta.

static int magenta()
{
    // Allegro's own see-through colour at this depth, skipped by the sprite drawing functions.
    return makecol24(255, 0, 255);
}

// Positions in HABITS: the two lists must keep the same order.
static const int PEAU = 0, CHEVEUX = 1, CHEMISE = 2, PANTALON = 3, CHAUSSURE = 4, SAC = 5, OEIL = 6;
static const Teinte HABITS[7] = {{246, 204, 164}, {112, 62, 30}, {46, 96, 206}, {44, 54, 112},
                                 {52, 36, 30}, {150, 96, 40}, {30, 30, 40}};

static int teinte_heros(int partie)
{
    return couleur(HABITS[partie]);
}

// The hero seen from the front or the back; pas picks a leg and the opposite arm to lift.
static void heros_face(BITMAP *b, bool de_dos, int pas)
{
    // Pixels by which each leg is raised in frames 0 to 3: first the left one by 1 then 3, then
    // the right one likewise.
    static const int LEVE_G[4] = {1, 3, 0, 0}, LEVE_D[4] = {0, 0, 1, 3};
    int lg = LEVE_G[pas], ld = LEVE_D[pas];
    // The hip stays on row 22 and the leg shortens from below; in frame 1 the left leg ends on row
    // 25 and its shoe moves up with it.
    rectfill(b, 12, 22, 15, 28 - lg, teinte_heros(PANTALON));
    rectfill(b, 17, 22, 20, 28 - ld, teinte_heros(PANTALON));
    rectfill(b, 11, 28 - lg, 15, 30 - lg, teinte_heros(CHAUSSURE));
    rectfill(b, 17, 28 - ld, 21, 30 - ld, teinte_heros(CHAUSSURE));
    rectfill(b, 9, 15, 10, 22 - ld, teinte_heros(CHEMISE));
    rectfill(b, 22, 15, 23, 22 - lg, teinte_heros(CHEMISE));
    rectfill(b, 9, 22 - ld, 10, 23 - ld, teinte_heros(PEAU));
    rectfill(b, 22, 22 - lg, 23, 23 - lg, teinte_heros(PEAU));
    // The shirt comes after the limbs and covers the places where they join the body.
    rectfill(b, 11, 14, 21, 23, teinte_heros(CHEMISE));
    hline(b, 11, 22, 21, teinte_heros(SAC));
    // The larger hair disc is painted first, so a fringe of it remains around the face or the
    // nape.
    circlefill(b, 16, 8, 6, teinte_heros(CHEVEUX));
    if (de_dos) {
        rectfill(b, 12, 15, 20, 21, teinte_heros(SAC));
        rect(b, 12, 15, 20, 21, rgb(100, 60, 24));
        circlefill(b, 16, 9, 5, teinte_heros(CHEVEUX));
        hline(b, 14, 13, 18, teinte_heros(PEAU));
    } else {
        // Two pixels lower and one smaller than the hair, which leaves the hair visible on top.
        circlefill(b, 16, 10, 5, teinte_heros(PEAU));
        hline(b, 12, 6, 20, teinte_heros(CHEVEUX));
        putpixel(b, 14, 10, teinte_heros(OEIL));
        putpixel(b, 18, 10, teinte_heros(OEIL));
        hline(b, 15, 13, 17, rgb(200, 90, 80));
        vline(b, 16, 15, 21, rgb(230, 230, 240));
    }
}

// The hero walking to the left; pas swings the legs and the arm.
static void heros_profil_gauche(BITMAP *b, int pas)
{
    // Sideways swing of the feet in each frame; the sign change between frames 1 and 3 swaps the
    // legs.
    static const int ECART[4] = {1, 4, -1, -4};
    int e = ECART[pas];
    // Three strokes side by side give the leg its thickness. In frame 1 the first leg ends around
    // column 11 and the second, slightly darker, around column 19.
    for (int d = 0; d < 3; d++) {
        line(b, 15 + d, 22, 15 + d - e, 28, teinte_heros(PANTALON));
        line(b, 15 + d, 22, 15 + d + e, 28, couleur(HABITS[PANTALON], -14));
    }
    // The shoes use the same e as the legs, so they stay under the feet.
    rectfill(b, 13 - e, 28, 17 - e, 30, teinte_heros(CHAUSSURE));
    rectfill(b, 13 + e, 28, 17 + e, 30, couleur(HABITS[CHAUSSURE], 10));
    // Painted before the shirt, which hides its left half and leaves the bag on the back.
    rectfill(b, 18, 15, 21, 21, teinte_heros(SAC));
    rectfill(b, 12, 14, 19, 23, teinte_heros(CHEMISE));
    // The arm goes the opposite way to the first leg, and the hand below uses the same offset.
    for (int d = 0; d < 2; d++)
        line(b, 15 + d, 15, 15 + d + e, 21, couleur(HABITS[CHEMISE], -25));
    circlefill(b, 15 + e, 22, 1, teinte_heros(PEAU));
    circlefill(b, 16, 8, 6, teinte_heros(CHEVEUX));
    circlefill(b, 14, 10, 5, teinte_heros(PEAU));
    // Painted over the face disc to bring the hair down the back of the head.
    rectfill(b, 15, 4, 22, 9, teinte_heros(CHEVEUX));
    putpixel(b, 9, 11, teinte_heros(PEAU));
    putpixel(b, 12, 9, teinte_heros(OEIL));
    hline(b, 11, 13, 13, rgb(200, 90, 80));
}

// The values also choose the letter in main's lettres, so both orders must match.
enum { BAS, HAUT, GAUCHE, DROITE };

static BITMAP *heros(int direction, int pas)
{
    BITMAP *b = create_bitmap_ex(PROFONDEUR, SPRITE, SPRITE);
    if (!b)
        return NULL;
    // create_bitmap_ex leaves the pixels unset, and whatever the figure doesn't cover has to be
    // see-through.
    clear_to_color(b, magenta());
    if (direction == BAS || direction == HAUT)
        heros_face(b, direction == HAUT, pas);
    else if (direction == GAUCHE)
        heros_profil_gauche(b, pas);
    else {
        // The right profile is the left one mirrored. The call goes one level deep, as GAUCHE
        // takes the branch above.
        BITMAP *g = heros(GAUCHE, pas);
        if (!g) {
            // b would be lost on this early return, so it is freed here.
            destroy_bitmap(b);
            return NULL;
        }
        // Magenta pixels are skipped by this call, which changes nothing since b already has that
        // background.
        draw_sprite_h_flip(b, g, 0, 0);
        destroy_bitmap(g);
    }
    return b;
}

// The tank from above, its gun toward the top: tracks, hull, engine deck at the back, turret.
static BITMAP *tank()
{
    BITMAP *b = create_bitmap_ex(PROFONDEUR, SPRITE, SPRITE);
    if (!b)
        return NULL;
    clear_to_color(b, magenta());
    for (int cote = 0; cote < 2; cote++) {
        // The tracks cover columns 4 to 10 and 21 to 27, mirrored around the middle of the sprite,
        // and the hull fills 11 to 20 between them.
        int x = cote ? 21 : 4;
        rectfill(b, x, 5, x + 6, 29, rgb(52, 52, 46));
        // A light line every 3 rows gives the links of the track.
        for (int y = 6; y < 29; y += 3)
            hline(b, x + 1, y, x + 5, rgb(96, 96, 84));
    }
    rectfill(b, 11, 7, 20, 28, rgb(98, 120, 58));
    rectfill(b, 11, 7, 20, 10, rgb(134, 154, 82));
    for (int y = 23; y < 28; y += 2)
        hline(b, 12, y, 19, rgb(62, 78, 36));
    rectfill(b, 12, 29, 13, 29, rgb(70, 70, 64));
    rectfill(b, 18, 29, 19, 29, rgb(70, 70, 64));
    // The turret is painted over the hull and the gun over the turret, so the gun's rear end shows
    // on top.
    circlefill(b, 16, 17, 6, rgb(78, 98, 44));
    circle(b, 16, 17, 6, rgb(56, 72, 32));
    circlefill(b, 18, 19, 2, rgb(120, 140, 76));
    rectfill(b, 15, 1, 16, 12, rgb(58, 68, 38));
    // The muzzle is one pixel wider than the barrel on each side.
    rectfill(b, 14, 1, 17, 3, rgb(40, 46, 28));
    return b;
}

// ---------------------------------------------------------------------------------------------
// Every file the generator writes, at its path under DIR, and how it is drawn.

enum Dessin { D_PANORAMA, D_FEUILLE_33, D_FEUILLE_32, D_TANK, D_HEROS };

struct Image {
    const char *nom;
    Dessin dessin;
    const Choix *choix;  // the sheets: their named cells and their seed
    int nb_choix;
    uint32_t graine;
    int direction, pas;  // the hero frames
};

static const int NB_KIT = sizeof KIT / sizeof KIT[0];
static const int NB_CHAR = sizeof CHAR / sizeof CHAR[0];
static const int NB_MAPPY = sizeof MAPPY / sizeof MAPPY[0];

static const Image IMAGES[] = {
    {"grand_ecran.bmp", D_PANORAMA, NULL, 0, 0, 0, 0},
    {"kit_de_tiles.bmp", D_FEUILLE_33, KIT, NB_KIT, 1001u, 0, 0},
    {"decor_mappy/maptiles.BMP", D_FEUILLE_32, MAPPY, NB_MAPPY, 3003u, 0, 0},
    {"images/decor_mappy/maptiles.BMP", D_FEUILLE_32, MAPPY, NB_MAPPY, 3003u, 0, 0},
    {"images/tiles.bmp", D_FEUILLE_33, CHAR, NB_CHAR, 5005u, 0, 0},
    {"images/tank.bmp", D_TANK, NULL, 0, 0, 0, 0},
    {"images/player/hero_d0.bmp", D_HEROS, NULL, 0, 0, BAS, 0},
    {"images/player/hero_d1.bmp", D_HEROS, NULL, 0, 0, BAS, 1},
    {"images/player/hero_d2.bmp", D_HEROS, NULL, 0, 0, BAS, 2},
    {"images/player/hero_d3.bmp", D_HEROS, NULL, 0, 0, BAS, 3},
    {"images/player/hero_u0.bmp", D_HEROS, NULL, 0, 0, HAUT, 0},
    {"images/player/hero_u1.bmp", D_HEROS, NULL, 0, 0, HAUT, 1},
    {"images/player/hero_u2.bmp", D_HEROS, NULL, 0, 0, HAUT, 2},
    {"images/player/hero_u3.bmp", D_HEROS, NULL, 0, 0, HAUT, 3},
    {"images/player/hero_l0.bmp", D_HEROS, NULL, 0, 0, GAUCHE, 0},
    {"images/player/hero_l1.bmp", D_HEROS, NULL, 0, 0, GAUCHE, 1},
    {"images/player/hero_l2.bmp", D_HEROS, NULL, 0, 0, GAUCHE, 2},
    {"images/player/hero_l3.bmp", D_HEROS, NULL, 0, 0, GAUCHE, 3},
    {"images/player/hero_r0.bmp", D_HEROS, NULL, 0, 0, DROITE, 0},
    {"images/player/hero_r1.bmp", D_HEROS, NULL, 0, 0, DROITE, 1},
    {"images/player/hero_r2.bmp", D_HEROS, NULL, 0, 0, DROITE, 2},
    {"images/player/hero_r3.bmp", D_HEROS, NULL, 0, 0, DROITE, 3},
};
static const int NB_IMAGES = sizeof IMAGES / sizeof IMAGES[0];

// Each picture depends on its own record alone (every drawing seeds its own generator), so a file
// written by itself has the same bytes as in a full run.
static BITMAP *dessiner(const Image &im)
{
    switch (im.dessin) {
    case D_PANORAMA:
        return panorama();
    case D_FEUILLE_33:
        return feuille_33(im.choix, im.nb_choix, im.graine);
    case D_FEUILLE_32:
        return feuille_32(im.choix, im.nb_choix, im.graine);
    case D_TANK:
        return tank();
    case D_HEROS:
        return heros(im.direction, im.pas);
    }
    return NULL;
}

static const Image *trouver_image(const char *nom)
{
    for (int i = 0; i < NB_IMAGES; i++)
        if (std::strcmp(IMAGES[i].nom, nom) == 0)
            return &IMAGES[i];
    return NULL;
}

// ---------------------------------------------------------------------------------------------
// Files. DIR is also where the user puts pictures of their own in place of these, so the
// generator replaces only the files it wrote itself. It keeps in DIR/.generer_images each path it
// wrote with a hash of the bytes: a file that still hashes to its entry, or whose bytes are just
// what it draws now, is its own; any other file at one of its paths is the user's, and kept.

static const char *const RELEVE = ".generer_images";

typedef std::map<std::string, uint64_t> Releve;

// 64-bit FNV-1a: enough to tell the generator's own bytes from a picture put in their place.
static uint64_t empreinte(const std::string &octets)
{
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : octets)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

static bool creer_dossier(const std::string &chemin)
{
    struct stat etat;
    if (mkdir(chemin.c_str(), 0777) == 0)
        return true;
    if (errno == EEXIST) {
        if (stat(chemin.c_str(), &etat) == 0 && S_ISDIR(etat.st_mode))
            return true;
        errno = ENOTDIR;
    }
    std::fprintf(stderr, "generer_images: cannot create %s: %s\n", chemin.c_str(), std::strerror(errno));
    return false;
}

// Every directory level of the file's path under DIR.
static bool creer_dossiers_de(const std::string &dossier, const char *nom)
{
    for (const char *p = std::strchr(nom, '/'); p; p = std::strchr(p + 1, '/'))
        if (!creer_dossier(dossier + "/" + std::string(nom, p - nom)))
            return false;
    return true;
}

enum Presence { ABSENT, PRESENT, ILLISIBLE };

// The bytes of the file at `chemin`, when there is one. Anything but a regular file that can be
// read (a directory in the way, say) is a failure, reported here.
static Presence lire_fichier(const std::string &chemin, std::string *octets)
{
    struct stat etat;
    FILE *f = NULL;
    if (stat(chemin.c_str(), &etat) != 0) {
        if (errno == ENOENT)
            return ABSENT;
    } else if (S_ISDIR(etat.st_mode)) {
        errno = EISDIR;
    } else if (!S_ISREG(etat.st_mode)) {
        errno = EINVAL;
    } else {
        f = std::fopen(chemin.c_str(), "rb");
    }
    if (!f) {
        std::fprintf(stderr, "generer_images: cannot read %s: %s\n", chemin.c_str(), std::strerror(errno));
        return ILLISIBLE;
    }
    char morceau[65536];
    size_t n;
    octets->clear();
    while ((n = std::fread(morceau, 1, sizeof morceau, f)) > 0)
        octets->append(morceau, n);
    int raison = std::ferror(f) ? (errno ? errno : EIO) : 0;
    std::fclose(f);
    if (raison) {
        std::fprintf(stderr, "generer_images: cannot read %s: %s\n", chemin.c_str(), std::strerror(raison));
        return ILLISIBLE;
    }
    return PRESENT;
}

// Writes the bytes under a temporary name beside the file, then renames it into place, so that
// a write cut short leaves the old file or none, never half of one.
static bool ecrire_fichier(const std::string &chemin, const std::string &octets)
{
    std::string provisoire = chemin + "." + std::to_string((long)getpid()) + ".tmp";
    int fd = open(provisoire.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    bool ecrit = fd >= 0;
    for (size_t fait = 0; ecrit && fait < octets.size();) {
        ssize_t n = write(fd, octets.data() + fait, octets.size() - fait);
        ecrit = n > 0 || (n < 0 && errno == EINTR);
        fait += n > 0 ? n : 0;
    }
    if (fd >= 0 && close(fd) != 0)
        ecrit = false;
    if (ecrit && std::rename(provisoire.c_str(), chemin.c_str()) == 0)
        return true;
    int raison = errno;
    std::remove(provisoire.c_str());
    std::fprintf(stderr, "generer_images: cannot write %s: %s\n", chemin.c_str(), std::strerror(raison));
    return false;
}

// The library writes the BMP file into memory, through a packfile of our own, so that the new
// bytes can be compared with the file in place before anything is written.
static int pf_ecrire_octet(int c, void *octets)
{
    static_cast<std::string *>(octets)->push_back((char)c);
    return c;
}

static long pf_ecrire(const void *p, long n, void *octets)
{
    static_cast<std::string *>(octets)->append(static_cast<const char *>(p), n);
    return n;
}

static int pf_rien(void *) { return 0; }
static int pf_fin(void *) { return EOF; }
static int pf_remettre(int, void *) { return EOF; }
static long pf_lire(void *, long, void *) { return 0; }
static int pf_deplacer(void *, int) { return -1; }

static const PACKFILE_VTABLE EN_MEMOIRE = {pf_rien, pf_fin, pf_remettre, pf_lire, pf_ecrire_octet,
                                           pf_ecrire, pf_deplacer, pf_rien, pf_rien};

// The BMP file's bytes, then frees the bitmap; a bitmap that could not be made is a failure.
static bool encoder_bmp(BITMAP *b, std::string *octets)
{
    octets->clear();
    PACKFILE *f = b ? pack_fopen_vtable(&EN_MEMOIRE, octets) : NULL;
    bool encode = f && save_bmp_pf(f, b, NULL) == 0;
    if (f)
        pack_fclose(f);
    if (b)
        destroy_bitmap(b);
    return encode;
}

// One line a file: the hash in hexadecimal, a space, the path under DIR.
static Releve lire_releve(const std::string &dossier)
{
    Releve releve;
    std::string texte;
    if (lire_fichier(dossier + "/" + RELEVE, &texte) != PRESENT)
        return releve;
    size_t debut = 0;
    for (size_t fin; (fin = texte.find('\n', debut)) != std::string::npos; debut = fin + 1) {
        std::string ligne = texte.substr(debut, fin - debut);
        size_t espace = ligne.find(' ');
        if (espace == 16 && espace + 1 < ligne.size())
            releve[ligne.substr(espace + 1)] = std::strtoull(ligne.substr(0, espace).c_str(), NULL, 16);
    }
    return releve;
}

static std::string texte_releve(const Releve &releve)
{
    std::string texte;
    char hexa[17];
    for (const auto &entree : releve) {
        std::snprintf(hexa, sizeof hexa, "%016llx", (unsigned long long)entree.second);
        texte += std::string(hexa) + " " + entree.first + "\n";
    }
    return texte;
}

// Brings one file up to date: written when missing or when it is the generator's own and out of
// date, left as it is when current, kept when it is the user's. False on a failure, reported.
static bool mettre_a_jour(const Image &im, const std::string &dossier, Releve &releve)
{
    std::string chemin = dossier + "/" + im.nom, neuf, present;
    if (!encoder_bmp(dessiner(im), &neuf)) {
        std::fprintf(stderr, "generer_images: no memory for %s\n", chemin.c_str());
        return false;
    }
    if (!creer_dossiers_de(dossier, im.nom))
        return false;
    Presence p = lire_fichier(chemin, &present);
    if (p == ILLISIBLE)
        return false;
    if (p == PRESENT && present == neuf) {
        releve[im.nom] = empreinte(neuf);
        return true;
    }
    if (p == PRESENT) {
        Releve::const_iterator entree = releve.find(im.nom);
        if (entree == releve.end() || entree->second != empreinte(present)) {
            releve.erase(im.nom);
            std::printf("%s: kept, not written by the generator\n", chemin.c_str());
            return true;
        }
    }
    if (!ecrire_fichier(chemin, neuf))
        return false;
    releve[im.nom] = empreinte(neuf);
    std::printf("%s: written\n", chemin.c_str());
    return true;
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: generer_images DIR [FILE...]\n");
        return 2;
    }
    // The names are checked before anything is written: a wrong one writes nothing.
    std::vector<const Image *> a_ecrire;
    for (int i = 2; i < argc; i++) {
        const Image *im = trouver_image(argv[i]);
        if (!im) {
            std::fprintf(stderr, "generer_images: %s is not a file it makes; they are:\n", argv[i]);
            for (int k = 0; k < NB_IMAGES; k++)
                std::fprintf(stderr, "  %s\n", IMAGES[k].nom);
            return 2;
        }
        a_ecrire.push_back(im);
    }
    if (argc == 2)
        for (int k = 0; k < NB_IMAGES; k++)
            a_ecrire.push_back(&IMAGES[k]);

    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "generer_images: allegro: %s\n", allegro_error);
        return 1;
    }
    const std::string dossier = argv[1];
    if (!creer_dossier(dossier))
        return 1;
    // Two builds may share DIR: one at a time reads the record and writes it back.
    int verrou = open(dossier.c_str(), O_RDONLY | O_DIRECTORY);
    if (verrou < 0 || flock(verrou, LOCK_EX) != 0) {
        std::fprintf(stderr, "generer_images: cannot lock %s: %s\n", dossier.c_str(), std::strerror(errno));
        return 1;
    }
    const Releve avant = lire_releve(dossier);
    Releve releve = avant;
    bool reussi = true;
    for (size_t i = 0; i < a_ecrire.size() && reussi; i++)
        reussi = mettre_a_jour(*a_ecrire[i], dossier, releve);
    // Written last: a file renamed into place but not yet recorded is current, and so still ours.
    if (releve != avant && !ecrire_fichier(dossier + "/" + RELEVE, texte_releve(releve)))
        reussi = false;
    close(verrou);
    return reussi ? 0 : 1;
}
END_OF_MAIN()
