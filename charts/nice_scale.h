// "Nice" numbers for axes and for the values of isolines: steps of 1, 2, 2.5
// or 5 times a power of ten, and 1-2-5 series on logarithmic scales.
#ifndef VAPLOX_CHARTS_NICE_SCALE_H
#define VAPLOX_CHARTS_NICE_SCALE_H

#include <string>
#include <vector>

namespace vaplox::charts {

// The nice step (1, 2, 2.5 or 5 times a power of ten) nearest above span/target.
double nice_step(double span, int target);

// Multiples of a nice step inside [lo, hi], about `target` of them.
std::vector<double> nice_linear_values(double lo, double hi, int target);

// Values of the 1-2-5 series (or 1-3, or decades only, whichever keeps the
// count at most `most`) inside [lo, hi]; lo > 0.
std::vector<double> nice_log_values(double lo, double hi, int most);

// [lo, hi] widened to the nearest multiples of a nice step; an end that lies
// within a hundredth of the span of a multiple is kept at that multiple.
void nice_extent(double& lo, double& hi, int target);

// The same on a logarithmic scale, to values of the 1-2-5 series.
void nice_log_extent(double& lo, double& hi);

// True for 1, 2, 2.5 or 5 times a power of ten (to rounding).
bool is_nice_number(double value);

// A value as short text: at most `digits` significant digits, no trailing zeros.
std::string format_value(double value, int digits = 4);
} // namespace vaplox::charts

#endif
