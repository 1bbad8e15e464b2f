// Internal header of the derivative layer: the derivative engine works on the
// sub-region functions of the formulation.
#ifndef VAPLOX_DERIVATIVES_H
#define VAPLOX_DERIVATIVES_H

#include "formulation/formulation.h"

#endif
