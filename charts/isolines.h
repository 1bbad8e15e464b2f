// Isolines traced through the library: runs of exact states along a line of
// constant pressure, temperature, volume or dryness, sampled densely enough to
// look smooth at the chart's scale, and ending at the edge of the domain or
// where two parts of a line would not meet cleanly.
#ifndef VAPLOX_CHARTS_ISOLINES_H
#define VAPLOX_CHARTS_ISOLINES_H

#include <functional>
#include <vector>

#include "chart_model.h"
#include "steam_states.h"

namespace vaplox::charts {

using Piece = std::vector<SteamState>;

// How finely to trace: where a state lands on the picture, the region worth
// refining (the plot area), and the tolerances in pixels.
struct Tracing {
    std::function<Point(const SteamState&)> to_px;
    Box view;
    double flatness_px = 0.25; // largest distance of a midpoint from its chord
    double join_px = 1.0;      // largest gap or step closed at a sub-region join
    double kink_degrees = 12;  // largest turn accepted across a sub-region join
};

std::vector<Piece> trace_isobar(double p, const Tracing& tr);
std::vector<Piece> trace_isotherm(double T, const Tracing& tr);
std::vector<Piece> trace_isochore(double v, const Tracing& tr);
std::vector<Piece> trace_dryness(double x, const Tracing& tr);
// The saturated-liquid and saturated-vapour branches, each from the triple
// point up to the critical point.
std::vector<Piece> trace_dome(const Tracing& tr);
// The four edges of the domain: 0.01 C and 800 C, the lowest pressure and 1000 bar.
std::vector<Piece> trace_domain_edges(const Tracing& tr);

} // namespace vaplox::charts

#endif
