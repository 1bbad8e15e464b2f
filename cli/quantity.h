// Values with units as they are typed: "10bar", "p=10bar", "p=10bar,T=200C",
// and ranges "1..100bar:10:log". A value without a unit is read in the
// chosen unit system. Every value is handed out in SI, as the library takes it.
#ifndef VAPLOX_CLI_QUANTITY_H
#define VAPLOX_CLI_QUANTITY_H

#include <string_view>
#include <vector>

#include "h2olib.h"
#include "names.h"

namespace vaplox_cli {

// A number of the whole text (std::from_chars syntax, an optional leading
// '+'); with decimal_comma a ',' stands for the decimal point. False for
// anything else, and for infinities and NaN.
bool read_number(std::string_view text, double &value, bool decimal_comma = false);

// The SI value of property index from "10bar" or "10" (read in units).
double parse_value(std::string_view text, short index, short units);

// The SI factor of a unit typed for property index: si = convert(value).
struct UnitReading {
    short system;  // unit system whose unit the text names
    double factor; // multiplier into that system's unit (1 for the system's own)
    double to_si(short index, double value) const;
    // The value in unit system units: unchanged when typed in its unit.
    double in_system(short index, double value, short units) const;
};
UnitReading parse_unit(std::string_view unit, short index, short units);

// "10bar" as typed: the number and the unit it names.
struct TypedValue {
    double value;
    UnitReading unit;
};
TypedValue read_typed(std::string_view text, short index, short units);

struct Quantity {
    short index;  // property index of the variable
    double si;    // its value in SI
    double value; // the same in the chosen unit system
};

// "p=10bar": a given variable of a state (Scope::state) or a given
// property of the saturation line (Scope::saturation).
Quantity parse_assignment(std::string_view text, short units, Scope scope);
// "p=10bar,T=200C".
std::vector<Quantity> parse_assignment_list(std::string_view text, short units, Scope scope);

// A range of values of one variable: "a..b[unit][:count[:lin|log]]", or a
// single value. Values step in the unit as typed, as the calculator's lists
// do: linear a + k (b - a) / (count - 1), logarithmic a (b / a)^(k / (count - 1)).
struct Range {
    short index = 0;
    std::vector<double> si;     // the values, first to last
    std::vector<double> values; // the same in the chosen unit system
};
constexpr int default_range_count = 11;
Range parse_range(std::string_view text, short index, short units);
// "p=1..100bar:10:log".
Range parse_range_assignment(std::string_view text, short units, Scope scope);

} // namespace vaplox_cli

#endif
