// The geometry of a chart: axes, lines, labels and states in chart
// coordinates (values in the chart's unit system), with the pixel frame they
// are laid out in. Built by chart_builder, drawn by chart_render.
#ifndef VAPLOX_CHARTS_CHART_MODEL_H
#define VAPLOX_CHARTS_CHART_MODEL_H

#include <string>
#include <vector>

#include "steam_states.h"

namespace vaplox::charts {

enum class ChartKind { hs, Ts, ph, pT };

// The font size at which line widths and markers have their nominal size;
// they grow and shrink with the chart's font.
constexpr double kBaseFont = 12;
// Radius of the dot that marks a state or the critical point, pixels at the base font size.
constexpr double kMarkerRadius = 4;

// Where the parts of the picture lie, in units of the chart's font size: the
// plot area's distance from each edge, the title lines, the y-axis title and
// the legend's line.
namespace layout_em {
constexpr double plot_left = 7.0, plot_top = 5.2, plot_right = 2.2, plot_bottom = 7.4;
constexpr double title_line = 1.6, subtitle_line = 3.4;
constexpr double y_title_left_of_plot = 5.6;
constexpr double legend_above_bottom = 1.6;
} // namespace layout_em

enum class LineFamily { domain_edge, dome, isobar, isotherm, dryness, isochore, path };

struct Point {
    double x = 0, y = 0;
};

// An axis-aligned box in pixels (y grows downwards).
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool intersects(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool contains(const Box& o) const { return o.x0 >= x0 && o.x1 <= x1 && o.y0 >= y0 && o.y1 <= y1; }
};

struct Tick {
    double value = 0; // chart units
    std::string text; // empty for a minor tick
};

struct Axis {
    short quantity = 0; // property index of the library (H2O_S, H2O_H, H2O_T, H2O_P)
    double lo = 0, hi = 1;
    bool log = false;
    std::vector<Tick> ticks;
    std::string title;
};

// The plot area inside the picture, and the map from chart coordinates to pixels.
struct Plot {
    double width = 0, height = 0; // whole picture, pixels
    Box area;                     // plot rectangle, pixels
    Axis x, y;
    Point to_px(Point chart) const;
    Point from_px(Point px) const;
    bool inside(Point chart) const;
};

// One isoline: its value (chart units; the dryness as a fraction) and its
// pieces, each a run of exact states of the library in chart coordinates.
// Pieces are not clipped to the plot area.
struct Isoline {
    LineFamily family = LineFamily::isobar;
    double value = 0;
    std::string label;
    std::vector<std::vector<Point>> pieces;
};

struct Label {
    LineFamily family = LineFamily::isobar;
    std::string text;
    Point anchor;     // chart coordinates of the point of the line it names, the text's centre
    double angle = 0; // of the text in the picture, radians (y downwards)
    Box box;          // pixels, upright, holding the turned text
};

struct StateMark {
    std::string name; // "1", "2", ... or the name the user gave
    SteamState state; // SI
    Point at;         // chart coordinates
    Box label_box;    // pixels
    bool visible = false;
};

struct LegendEntry {
    LineFamily family;
    std::string text;
};

struct Chart {
    ChartKind kind = ChartKind::hs;
    short units = 1;
    short language = 0;
    std::string title, subtitle;
    Plot plot;
    std::vector<Isoline> lines;
    std::vector<Label> labels;
    std::vector<StateMark> states;
    bool path = false, closed_path = false;
    Point critical;
    std::vector<LegendEntry> legend;
    double font_size = 12;
};

} // namespace vaplox::charts

#endif
