// Temporary directories of the tests, under $TMPDIR (else /tmp), each removed with all it holds at
// the latest when the process that made it ends normally: a test that fails leaves none behind.
#ifndef DOSSIER_TEMPORAIRE_H
#define DOSSIER_TEMPORAIRE_H

#include <string>

// A fresh directory, $TMPDIR/decors-XXXXXX. Aborts, with the reason on stderr, when it cannot be
// made. The end of the process removes it if it is still there; a forked child that exits leaves
// it to its parent.
std::string dossier_temporaire();

// Removes it now, with everything in it (symbolic links are removed, not followed); "" does
// nothing.
void supprimer_dossier(const std::string &dossier);

#endif
