// Elapsed milliseconds since the program started, from a monotonic clock (the runtime's clock()
// counts processor time here, which does not advance while the process waits).
#ifndef HORLOGE_H
#define HORLOGE_H

int horloge_ms();

#endif
