/*
 * Measures from an instant captured during static initialisation, before main runs.
 */
#include "horloge.h"

#include <chrono>

static const std::chrono::steady_clock::time_point depart = std::chrono::steady_clock::now();

int horloge_ms()
{
    auto ecoule = std::chrono::steady_clock::now() - depart;
    // The cast truncates: 1999 microseconds give 1.
    return (int)std::chrono::duration_cast<std::chrono::milliseconds>(ecoule).count();
}
