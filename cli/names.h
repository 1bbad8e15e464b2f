// Names of properties, given variables and pairs, taken from the library's
// own text tables and handed out as UTF-8.
#ifndef VAPLOX_CLI_NAMES_H
#define VAPLOX_CLI_NAMES_H

#include <string>
#include <string_view>
#include <vector>

namespace vaplox_cli {

std::string short_name(short index);
std::string long_name(short language, short index);
std::string unit_name(short units, short index);

// Which properties a request may name: those of a state from two given
// values, or those of the saturation line.
enum class Scope { state, saturation };

// A property by its short symbol (the library's, or a plain-ASCII spelling
// of a Greek one: delta, mu, beta_s, sigma, eps, phi; x for X); UsageError otherwise.
short property_index(std::string_view name, Scope scope);
// A comma-separated list of such names, in the order given.
std::vector<short> property_list(std::string_view names, Scope scope);

// What the calculator's result windows show: the 38 properties of a state
// and the 15 of the saturation line.
const std::vector<short> &state_properties();
const std::vector<short> &saturation_properties();

// A given variable of a state (p T h v rho s X, x for X) as its property
// index; UsageError otherwise.
short variable_index(std::string_view name);
// A given property of the saturation line by its short symbol.
short saturation_input_index(std::string_view name);

struct Pair {
    short code;      // given-pair code of h2o_func
    short index[2];  // property index of each given value
    int count;       // 1 for the saturation line, else 2
};

// The pair of two given variables in either order; UsageError if none.
Pair pair_of(short first, short second);
// The saturation calculation from one given property.
Pair saturation_pair(short index);

} // namespace vaplox_cli

#endif
