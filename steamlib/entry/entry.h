// Internal header of the entry layer: the entry points, the single-value
// functions for other programs and the texts stand on the solvers.
#ifndef VAPLOX_ENTRY_H
#define VAPLOX_ENTRY_H

#include "solvers/solvers.h"

#endif
