// Internal header of the saturation layer: the IAPS 1986 saturation line and its
// inversions work in SI on their own constants and need only the numerics below.
#ifndef VAPLOX_SATURATION_H
#define VAPLOX_SATURATION_H

#include "numerics/numerics.h"

#endif
