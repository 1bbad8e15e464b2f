// Loops of the Python package over arrays of given values: states, saturation
// states and derivatives, each state solved by the library on its own records,
// the array split into contiguous chunks for the worker threads.
#ifndef VAPLOX_PYTHON_BATCH_H
#define VAPLOX_PYTHON_BATCH_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "h2olib.h"

namespace vaplox_py {

// Outcome of one state, written into the status field beside its values: the
// library's outcome of the calculation, or a derivative it could not take.
enum Outcome : std::int16_t {
    OUTCOME_OK = H2O_OUTCOME_FOUND,
    OUTCOME_NO_SOLUTION = H2O_OUTCOME_NO_SOLUTION,     // no state, or more than one, has the given values
    OUTCOME_OUT_OF_DOMAIN = H2O_OUTCOME_OUT_OF_DOMAIN, // the given values lie outside the steam table
    OUTCOME_UNDEFINED = 3, // a derivative by the dryness of a single-phase state (no library outcome)
};

// Where one state's results go in a C-contiguous output of records: the value
// of the k-th requested property at offsets[k], the outcome at status_offset.
struct RecordLayout {
    unsigned char* base;
    std::size_t record_size;
    std::vector<std::size_t> offsets;
    std::size_t status_offset;
};

struct Inputs {
    const double* first;
    const double* second; // unused by the saturation line
    std::size_t count;
};

// The given-pair code (0 to 25) and unit system of a batch, and the property
// indices wanted from each state, in the order of the layout's offsets.
struct StateRequest {
    short type;
    short unitsys;
    std::vector<short> props;
};

// dx/dy at constant z (variable codes 15 to 24) of the states of a pair 0 to 10.
struct DerivativeRequest {
    short x, y, z;
    short type;
    short unitsys;
};

// Both run with the Python interpreter released, each chunk of the states on a
// thread of its own; threads is the number of chunks (at least 1, at most the
// number of states). Any number of batches may run at once.
void solve_states(const StateRequest& request, const Inputs& in, const RecordLayout& out,
                  unsigned threads);
void solve_derivatives(const DerivativeRequest& request, const Inputs& in, const RecordLayout& out,
                       unsigned threads);

} // namespace vaplox_py

#endif
