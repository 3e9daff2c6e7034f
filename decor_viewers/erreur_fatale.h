// The fatal error report: back to text mode, the message, then exit code 1. Releases nothing.
#ifndef ERREUR_FATALE_H
#define ERREUR_FATALE_H

// Shows "erreur ligne <ligne>, fichier <module>: <texte>".
[[noreturn]] void erreur_fatale(int ligne, const char *module, const char *texte);

// The tank program's form: the text alone, then a line end.
[[noreturn]] void erreur_fatale(const char *texte);

#endif
