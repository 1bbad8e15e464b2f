// Internal header of the transport layer: transport and electrical properties
// take IFC-67 reduced arguments and so stand on the formulation.
#ifndef VAPLOX_TRANSPORT_H
#define VAPLOX_TRANSPORT_H

#include "formulation/formulation.h"

#endif
