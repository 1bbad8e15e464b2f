// Grids that hug the seams of a piecewise function and the ends of a line: a
// value with its nearest representable neighbours on both sides.
#pragma once

#include <cmath>
#include <limits>
#include <vector>

inline void push_with_neighbours(std::vector<double>& grid, double x, int per_side = 3)
{
    const double inf = std::numeric_limits<double>::infinity();
    double below = x, above = x;
    grid.push_back(x);
    for (int k = 0; k < per_side; ++k) {
        below = std::nextafter(below, -inf);
        above = std::nextafter(above, inf);
        grid.push_back(below);
        grid.push_back(above);
    }
}
