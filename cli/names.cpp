// Property, variable and pair names. The library keeps its texts in code
// page 437; the command line speaks UTF-8.
#include "names.h"

#include <algorithm>
#include <array>

#include "cp437.h"
#include "h2olib.h"
#include "messages.h"

namespace vaplox_cli {
namespace {

// Ties a typed name to a property index; the ASCII spellings and the given variables of a state
// both use it.
struct Alias {
    const char *name;
    short index;
};

// Plain-ASCII spellings of the symbols that are Greek letters.
constexpr Alias ascii_aliases[] = {
    {"delta", H2O_DELTA}, {"mu", H2O_MU},      {"beta_s", H2O_BETA_S},
    {"sigma", H2O_SIGMA}, {"eps", H2O_EPS},    {"phi", H2O_SVAPSAT},
    {"x", H2O_X}, // as for the given variables
};

// Names are compared exactly, so "T" is known and "t" is not; only X is listed in both cases.
constexpr Alias variables[] = {
    {"p", H2O_P}, {"T", H2O_T}, {"h", H2O_H}, {"v", H2O_V},
    {"rho", H2O_RHO}, {"s", H2O_S}, {"X", H2O_X}, {"x", H2O_X},
};

// first and second give the order in which h2o_func takes the two values. The saturation table
// reuses the type with second left at 0, which is not read there.
struct PairEntry {
    short code;
    short first;
    short second;
};

// Each combination stands here once, in the library's order; pair_of() also accepts the reverse.
constexpr PairEntry pairs[] = {
    {GIVEN_PT, H2O_P, H2O_T},    {GIVEN_PH, H2O_P, H2O_H},   {GIVEN_PV, H2O_P, H2O_V},
    {GIVEN_PRHO, H2O_P, H2O_RHO}, {GIVEN_PS, H2O_P, H2O_S},   {GIVEN_VT, H2O_V, H2O_T},
    {GIVEN_RHOT, H2O_RHO, H2O_T}, {GIVEN_ST, H2O_S, H2O_T},   {GIVEN_HS, H2O_H, H2O_S},
    {GIVEN_XT, H2O_X, H2O_T},    {GIVEN_XP, H2O_X, H2O_P},
};

// The saturation calculation of each given property of the saturation line.
constexpr std::array<PairEntry, 15> saturation_inputs = {{
    {GIVEN_PSAT, H2O_PSAT, 0},     {GIVEN_TSAT, H2O_TSAT, 0},     {GIVEN_HSATW, H2O_HSATW, 0},
    {GIVEN_HSATS, H2O_HSATS, 0},   {GIVEN_VSATW, H2O_VSATW, 0},   {GIVEN_VSATS, H2O_VSATS, 0},
    {GIVEN_SSATW, H2O_SSATW, 0},   {GIVEN_SSATS, H2O_SSATS, 0},   {GIVEN_USATW, H2O_USATW, 0},
    {GIVEN_USATS, H2O_USATS, 0},   {GIVEN_RHOSATW, H2O_RHOSATW, 0}, {GIVEN_RHOSATS, H2O_RHOSATS, 0},
    {GIVEN_DPDTSAT, H2O_DPDTSAT, 0}, {GIVEN_HVAPSAT, H2O_HVAPSAT, 0}, {GIVEN_SVAPSAT, H2O_SVAPSAT, 0},
}};

// The range tests rely on the library numbering each group without gaps. H2O_REG is admitted by a
// test of its own.
bool in_scope(short index, Scope scope) {
    if (scope == Scope::saturation) return index >= H2O_PSAT && index <= H2O_DPDTSAT;
    // The computing time and the convergence mark are no properties of the state.
    return (index >= H2O_P && index <= H2O_PR) || index == H2O_REG;
}

short scope_first(Scope scope) { return scope == Scope::saturation ? H2O_PSAT : H2O_P; }

} // namespace

std::string short_name(short index) {
    short status = 0;
    const char *text = prop_short_txt(index, &status);
    return text ? textwin::cp437_to_utf8(text) : std::string();
}

std::string long_name(short language, short index) {
    short status = 0;
    const char *text = prop_long_txt(language, index, &status);
    return text ? textwin::cp437_to_utf8(text) : std::string();
}

std::string unit_name(short units, short index) {
    short status = 0;
    const char *text = unit_txt(units, index, &status);
    if (!text) return {};
    std::string name = textwin::cp437_to_utf8(text);
    // A dimensionless property has a unit text of one blank.
    return name == " " ? std::string() : name;
}

// The library's symbols are tried before the ASCII spellings. Both must be in scope, so a name
// that belongs only to the other scope is reported as unknown.
short property_index(std::string_view name, Scope scope) {
    for (short index = scope_first(scope); index < H2O_NPROP; ++index)
        if (in_scope(index, scope) && short_name(index) == name) return index;
    for (const Alias &alias : ascii_aliases)
        if (name == alias.name && in_scope(alias.index, scope)) return alias.index;
    throw UsageError(Msg::unknown_property, std::string(name));
}

std::vector<short> property_list(std::string_view names, Scope scope) {
    std::vector<short> list;
    // For "h,s" the first pass takes "h" and cuts the text to "s"; the second finds no comma,
    // takes the rest and stops. Repeated names stay in the list.
    while (true) {
        const std::size_t comma = names.find(',');
        list.push_back(property_index(names.substr(0, comma), scope));
        if (comma == std::string_view::npos) break;
        names.remove_prefix(comma + 1);
    }
    return list;
}

const std::vector<short> &state_properties() {
    static const std::vector<short> list = {
        H2O_P,      H2O_T,      H2O_G,      H2O_F,      H2O_H,      H2O_V,      H2O_RHO,
        H2O_S,      H2O_U,      H2O_X,      H2O_DPDV_S, H2O_DPDT_V, H2O_DVDP_T, H2O_DVDP_H,
        H2O_DVDT_P, H2O_DVDH_P, H2O_DSDT_P, H2O_DSDT_V, H2O_CP,     H2O_CV,     H2O_Z,
        H2O_GAMMA,  H2O_BETA,   H2O_ALPHA,  H2O_A,      H2O_DELTA,  H2O_MU,     H2O_BETA_S,
        H2O_K,      H2O_SIGMA,  H2O_LA,     H2O_EPS,    H2O_IONPROD, H2O_VDYN,  H2O_VKIN,
        H2O_LAMBDA, H2O_PR,     H2O_REG};
    return list;
}

const std::vector<short> &saturation_properties() {
    // Filled on the first call only. The bounds are those of in_scope(), so every property listed
    // can also be requested by name in the saturation scope.
    static const std::vector<short> list = [] {
        std::vector<short> all;
        for (short index = H2O_PSAT; index <= H2O_DPDTSAT; ++index) all.push_back(index);
        return all;
    }();
    return list;
}

short variable_index(std::string_view name) {
    for (const Alias &variable : variables)
        if (name == variable.name) return variable.index;
    throw UsageError(Msg::unknown_variable, std::string(name));
}

short saturation_input_index(std::string_view name) {
    if (name == "dp/dT") return H2O_DPDTSAT;
    // Refused before the lookup, so that neither spelling can reach the library's symbols or the
    // aliases.
    if (name == "x" || name == "X") throw UsageError(Msg::unknown_saturation_variable, std::string(name));
    try {
        return property_index(name, Scope::saturation);
    } catch (const UsageError &) {
        // The error is replaced because this message lists the variables the saturation line
        // accepts, while unknown_property names only the word.
        throw UsageError(Msg::unknown_saturation_variable, std::string(name));
    }
}

// The result carries the table's order, not the caller's: T and p come back as p, T. Values must
// therefore be arranged by Pair::index before they are computed. The same variable twice matches
// no row and is an error.
Pair pair_of(short first, short second) {
    for (const PairEntry &pair : pairs)
        if ((pair.first == first && pair.second == second) ||
            (pair.first == second && pair.second == first))
            return {pair.code, {pair.first, pair.second}, 2};
    throw UsageError(Msg::unknown_pair, short_name(first) + "," + short_name(second));
}

Pair saturation_pair(short index) {
    const auto entry = std::find_if(saturation_inputs.begin(), saturation_inputs.end(),
                                    [index](const PairEntry &e) { return e.first == index; });
    if (entry == saturation_inputs.end())
        throw UsageError(Msg::unknown_saturation_variable, short_name(index));
    // With a count of 1 only the first index counts; the second repeats it so that the field holds
    // a valid property.
    return {entry->code, {entry->first, entry->first}, 1};
}

} // namespace vaplox_cli
