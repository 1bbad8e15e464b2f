// Builds the geometry of a chart from what the user asked for: the axes and
// their ticks, the isolines through the library, the labels and the states.
#ifndef VAPLOX_CHARTS_CHART_BUILDER_H
#define VAPLOX_CHARTS_CHART_BUILDER_H

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart_model.h"
#include "chart_texts.h"
#include "label_layout.h"

namespace vaplox::charts {

struct Range {
    double lo, hi; // SI
};

// A state to mark: a given pair of the library and its two values in SI.
struct StateInput {
    std::string name;
    short pair;
    double given1, given2;
};

struct ChartRequest {
    ChartKind kind = ChartKind::hs;
    short units = 1;    // UNITS_SI_ENG
    short language = 0; // LANG_ENGLISH
    int width = 1200, height = 850;
    // Zoom: the range of a quantity on one of the chart's axes, SI.
    std::optional<Range> p, T, h, s;
    std::optional<bool> isochores; // default: on the p,T chart only
    std::vector<StateInput> states;
    bool path = false, closed_path = false;
    bool decimal_comma = false; // numbers on the chart written with a decimal comma
};

// Bad requests (a range of a quantity the chart does not show, an empty range,
// a state outside the domain) are reported by this exception.
class ChartError : public std::runtime_error {
public:
    ChartError(ChartMessage id, std::string word = {})
        : std::runtime_error(chart_message(0, id, word)), id_(id), word_(std::move(word))
    {
    }
    std::string text(short language) const { return chart_message(language, id_, word_); }

private:
    ChartMessage id_;
    std::string word_;
};

Chart build_chart(const ChartRequest& request, const TextMeasure& measure = estimate_text_size);

// Chart coordinates of a state (values in the chart's unit system).
Point chart_point(ChartKind kind, short units, const SteamState& st);

// The property indices on the axes of a chart, x then y.
std::pair<short, short> axis_quantities(ChartKind kind);

// Sizes of the texts in pixels for a picture of this size.
struct FontSizes {
    double title, subtitle, axis_title, tick, label, legend;
};
FontSizes font_sizes(double base);

} // namespace vaplox::charts

#endif
