// Internal header of the entry layer: the entry points, the single-value
// functions for other programs and the texts stand on the solvers.
#ifndef VAPLOX_ENTRY_H
#define VAPLOX_ENTRY_H

#include "solvers/solvers.h"

namespace ifc67 {

// The outcome of a two-value calculation, from the region it left in
// ifc_region and the convergence mark of its record.
short two_value_outcome(double convergence);

// Keeps the outcome of the calculation just run (or H2O_OUTCOME_NONE for a
// refused call) for h2o_outcome.
void record_outcome(short outcome);

// A call refused for its arguments computes nothing and has no outcome: the
// status is code, and 0 the result.
double refuse(short* status, short code);

// The "_fort" form of a text: the characters go to the start of the caller's
// buffer, no terminating zero, no padding; on failure (no text, or no
// descriptor or buffer, which is refused like a bad index) nothing of the
// descriptor changes.
short copy_to_descriptor(h2o_string_descriptor* descriptor, const char* text, short* status);

} // namespace ifc67

#endif
