// A child process waited for with a deadline, so that a stuck one never hangs a test.
#ifndef ATTENDRE_ENFANT_H
#define ATTENDRE_ENFANT_H

#include <sys/types.h>

// Its exit code, or -1 when it did not exit normally. Past `delai_ms` it is killed by its PID and
// reaped, and *expire (when given) says so.
int attendre_enfant(pid_t pid, int delai_ms, bool *expire = nullptr);

#endif
