/*
 * Picks round numbers for linear and logarithmic chart scales and turns values into short text.
 * Linear values and linear extents rest on the same step rule, while the logarithmic functions
 * work decade by decade from a few mantissas. Comparisons with the grid carry a small slack, so
 * that a bound a rounding error away from a grid point still counts as on it. Empty, reversed or
 * NaN ranges give no values, or leave the extent as it was.
 */
#include "nice_scale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace vaplox::charts {

namespace {

constexpr std::array<double, 4> kMantissas = {1.0, 2.0, 2.5, 5.0};
// A value counts as lying on a grid point when it is this close, relative to the step.
constexpr double kGridSlack = 1e-9;

// The series of one decade's mantissas for logarithmic values, densest first.
const std::vector<std::vector<double>>& log_series()
{
    static const std::vector<std::vector<double>> series = {
        {1.0, 2.0, 5.0}, {1.0, 3.0}, {1.0}};
    return series;
}

std::vector<double> log_values_of(double lo, double hi, const std::vector<double>& mantissas,
                                  int decade_step)
{
    std::vector<double> out;
    // One spare decade on either side guards against rounding in log10; the range test below drops
    // what does not belong.
    const int first = static_cast<int>(std::floor(std::log10(lo))) - 1;
    const int last = static_cast<int>(std::ceil(std::log10(hi))) + 1;
    for (int d = first; d <= last; ++d) {
        // The remainder is taken twice because % keeps the sign of a negative decade. Decades kept
        // are multiples of the step, wherever lo lies.
        if ((d % decade_step + decade_step) % decade_step != 0) continue;
        for (double m : mantissas) {
            const double v = m * std::pow(10.0, d);
            if (v >= lo * (1 - kGridSlack) && v <= hi * (1 + kGridSlack)) out.push_back(v);
        }
    }
    return out;
}

} // namespace

double nice_step(double span, int target)
{
    if (!(span > 0) || target < 1) return 1.0;
    const double raw = span / target;
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    // The mantissas must stay in ascending order, as the first one large enough wins. A span of 90
    // with target 5 gives raw 18 and step 20; raw 7.4 passes them all and gives 10.
    for (double m : kMantissas)
        if (m * decade >= raw * (1 - kGridSlack)) return m * decade;
    return 10.0 * decade;
}

std::vector<double> nice_linear_values(double lo, double hi, int target)
{
    std::vector<double> out;
    if (!(hi > lo)) return out;
    const double step = nice_step(hi - lo, target);
    // Counts in whole steps and multiplies, so rounding errors do not add up along the axis. From
    // 0.3 to 1.0 with step 0.2, k runs from 2 to 5, giving 0.4 to 1.0.
    const double first = std::ceil(lo / step - kGridSlack);
    const double last = std::floor(hi / step + kGridSlack);
    for (double k = first; k <= last; k += 1.0) {
        const double v = k * step;
        // Also turns a negative zero into a plain one.
        out.push_back(std::fabs(v) < step * kGridSlack ? 0.0 : v);
    }
    return out;
}

std::vector<double> nice_log_values(double lo, double hi, int most)
{
    if (!(lo > 0) || !(hi > lo)) return {};
    for (const auto& mantissas : log_series()) {
        auto values = log_values_of(lo, hi, mantissas, 1);
        // The densest series that fits wins, even if it has no value in the range. For 1 to 1000
        // with at most 5, the counts are 10, 7 and 4, so decades are returned.
        if (static_cast<int>(values.size()) <= most) return values;
    }
    // Wider decade steps thin the values further; accepting two or fewer ends the loop even when
    // `most` is smaller.
    for (int step = 2;; ++step) {
        auto values = log_values_of(lo, hi, {1.0}, step);
        if (static_cast<int>(values.size()) <= most || values.size() <= 2) return values;
    }
}

void nice_extent(double& lo, double& hi, int target)
{
    if (!(hi > lo)) return;
    const double span = hi - lo;
    const double step = nice_step(span, target);
    // The hundredth lets an end move slightly inwards: for 19.5 to 100 with step 20, lo becomes 20
    // rather than 0.
    lo = std::floor((lo + span / 100) / step) * step;
    hi = std::ceil((hi - span / 100) / step) * step;
}

void nice_log_extent(double& lo, double& hi)
{
    if (!(lo > 0) || !(hi > lo)) return;
    // The slack has opposite signs in the two helpers, so an exact power of ten maps to itself in
    // both. 3 goes down to 2, and 700 goes up to 1000.
    auto below = [](double v) {
        const double decade = std::pow(10.0, std::floor(std::log10(v) + kGridSlack));
        double best = decade;
        for (double m : {1.0, 2.0, 5.0})
            if (m * decade <= v * (1 + kGridSlack)) best = m * decade;
        return best;
    };
    auto above = [](double v) {
        const double decade = std::pow(10.0, std::floor(std::log10(v) - kGridSlack));
        for (double m : {1.0, 2.0, 5.0, 10.0})
            if (m * decade >= v * (1 - kGridSlack)) return m * decade;
        return 10.0 * decade;
    };
    lo = below(lo);
    hi = above(hi);
}

bool is_nice_number(double value)
{
    if (value == 0.0) return true;
    const double a = std::fabs(value);
    // The nudge keeps exact powers of ten in their own decade; should one still slip below, the
    // 10.0 in the list catches it.
    const double decade = std::pow(10.0, std::floor(std::log10(a) + 1e-12));
    const double m = a / decade;
    for (double n : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (std::fabs(m - n) < 1e-9 * n) return true;
    return false;
}

std::string format_value(double value, int digits)
{
    if (value == 0.0 || !std::isfinite(value)) return value == 0.0 ? "0" : "?";
    char buf[64];
    const double magnitude = std::floor(std::log10(std::fabs(value)));
    if (magnitude < -4 || magnitude >= 9) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, value);
        return buf;
    }
    // 0.0125 with four digits has magnitude -2, so five decimals give "0.01250", trimmed to
    // "0.0125". Digits before the point are all kept, even beyond `digits`.
    const int decimals = std::max(0, digits - 1 - static_cast<int>(magnitude));
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    std::string text = buf;
    // Without a decimal point the zeros carry value, and trimming would turn 100 into 1.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

} // namespace vaplox::charts
