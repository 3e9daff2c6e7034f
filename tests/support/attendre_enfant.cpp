/*
 * Polls a child without blocking, about every 10 ms, until it ends or its deadline passes.
 */
#include "attendre_enfant.h"

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>

int attendre_enfant(pid_t pid, int delai_ms, bool *expire)
{
    int etat = 0;
    // Steady clock, so that resetting the system time cannot move the deadline.
    auto echeance = std::chrono::steady_clock::now() + std::chrono::milliseconds(delai_ms);
    bool trop_long = false;
    while (waitpid(pid, &etat, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > echeance) {
            kill(pid, SIGKILL);
            waitpid(pid, &etat, 0);
            trop_long = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (expire)
        *expire = trop_long;
    // WEXITSTATUS has meaning only after a normal exit; death by a signal gives -1.
    return !trop_long && WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
}
