// Internal header of the solver layer: the state solvers, the evaluation of a
// property by index at a solved state (derivatives and transport properties
// included) and the saturation calculations.
#ifndef VAPLOX_SOLVERS_H
#define VAPLOX_SOLVERS_H

#include "derivatives/derivatives.h"
#include "saturation/saturation.h"
#include "transport/transport.h"

#endif
