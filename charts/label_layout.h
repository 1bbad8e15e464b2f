// Placing texts on a chart so that no two of them overlap: each label is
// tried at a list of places along its line and takes the first free one.
#ifndef VAPLOX_CHARTS_LABEL_LAYOUT_H
#define VAPLOX_CHARTS_LABEL_LAYOUT_H

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chart_model.h"

namespace vaplox::charts {

struct TextSize {
    double width = 0, height = 0;
};

// The size of a text at a font size, both in pixels; the renderer measures
// with the real font, tests may use the estimate.
using TextMeasure = std::function<TextSize(const std::string& text, double font_px)>;
TextSize estimate_text_size(const std::string& text, double font_px);

// A text along a line: its centre, its angle (radians in the picture, whose
// y grows downwards; within a quarter turn of level so that it reads from
// left to right) and the upright box that holds it turned.
struct Placement {
    Point centre;
    double angle = 0;
    Box box;
};

// A text of the given size centred on the point at each fraction of the
// length of the line's visible part, in order, turned along the line; the
// first whose box lies inside `area` and meets none of `taken`. The line is
// given in pixels.
std::optional<Placement> place_along(const std::vector<Point>& line_px, TextSize size, const Box& area,
                                     const std::vector<double>& fractions, const std::vector<Box>& taken);

// The stretch of the segment a-b inside the box, as the parameters t0 <= t1
// of a + t (b - a) (Liang-Barsky); false when none of it is inside.
bool inside_stretch(const Box& box, Point a, Point b, double& t0, double& t1);

// The point a + t (b - a) of the segment a-b.
inline Point point_at(Point a, Point b, double t) { return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}; }

// The padding around a label's text, pixels.
constexpr double kLabelPaddingPx = 2.0;

// Fractions to try: the preferred ones first, then every twentieth of the line
// outward from the first preferred one.
std::vector<double> label_fractions(std::vector<double> preferred);

// A box of the given size beside a point (upper right, then the other
// corners) that meets none of `taken` and lies inside `area`.
std::optional<Box> place_beside(Point at_px, TextSize size, double gap, const Box& area,
                                const std::vector<Box>& taken);

} // namespace vaplox::charts

#endif
