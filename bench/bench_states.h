// States of water and steam that the benchmarks feed to the library: grids over
// the compressed liquid, the steam, the near-critical and the wet region, each
// state carried with all the given values of the eleven pairs (SI units).
#ifndef VAPLOX_BENCH_STATES_H
#define VAPLOX_BENCH_STATES_H

#include <vector>

#include "h2olib.h"

namespace bench {

struct GivenState {
    double p, T, h, v, rho, s, X;
};

// The state at (p, T) and the wet state at (X, T), computed by the library.
GivenState state_pt(double p, double T);
GivenState state_xt(double x, double T);

enum Grid { LIQUID, STEAM, NEAR_CRITICAL, WET, GRID_COUNT };
extern const char* const grid_names[GRID_COUNT];

// The states of a grid, computed on first use.
const std::vector<GivenState>& grid(Grid g);

// A pair of given values: its code, its name and how to read it from a state.
struct Pair {
    short type;
    const char* name;
    double (*first)(const GivenState&);
    double (*second)(const GivenState&);
};
extern const Pair pairs[11];

// The grids on which a pair has one solution.
bool pair_applies(const Pair& p, Grid g);

// A request for one property.
computestruct single_request(short idx);

// The calculator's request set for two given values: the state, eight
// derivatives, the further properties and the region.
computestruct calculator_request();

} // namespace bench

#endif
