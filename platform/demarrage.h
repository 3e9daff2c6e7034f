// Library start-up shared by every program: the library, the keyboard and the timer.
#ifndef DEMARRAGE_H
#define DEMARRAGE_H

// allegro_init, install_keyboard, then install_timer (without the timer, rest() does not wait on
// this platform), each result tested. Returns NULL when all three are in place, else the text to
// report: the library's allegro_error where it says something, else the name of the failed call,
// which for allegro_init also says that a graphics display is missing.
// Without a keyboard Esc could never end a program, and with no display the next call would crash.
const char *demarrer_allegro();

#endif
