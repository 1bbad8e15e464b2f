// The given values of a command line: "p=10bar T=200C" for one state, with
// ranges "p=1..100bar:10" for a table; for the saturation line one value.
#ifndef VAPLOX_CLI_GIVEN_VALUES_H
#define VAPLOX_CLI_GIVEN_VALUES_H

#include <string>
#include <vector>

#include "names.h"
#include "quantity.h"

namespace vaplox_cli {

struct GivenState {
    Pair pair;
    double value[2] = {0.0, 0.0}; // in the chosen unit system, in the order of the pair
};

GivenState given_state(const std::vector<std::string> &words, short units, Scope scope);

struct GivenGrid {
    Pair pair;
    std::vector<Range> ranges; // as typed: the first one is the outer loop
    int slot[2] = {0, 1};      // position in the pair of each range
};

GivenGrid given_grid(const std::vector<std::string> &words, short units, Scope scope);

// The pair of the variables named, in either order; checks the count.
Pair pair_of_indices(const std::vector<short> &indices, Scope scope);

} // namespace vaplox_cli

#endif
