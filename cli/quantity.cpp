// Reading typed values, units and ranges.
#include "quantity.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "h2olib.h"
#include "messages.h"

namespace vaplox_cli {
namespace {

constexpr double kilo = 1e3;
constexpr double mega = 1e6;
constexpr double milli = 1e-3;

// Units beyond the unit texts of the four systems. Each applies to every
// property of the same dimension as its reference property.
struct ExtraUnit {
    const char *text;
    short reference;
    short system;
    // Multiplies the typed number to bring it into the unit that system uses for the reference
    // property: 150 typed as kPa goes on as 150000 in UNITS_SI.
    double factor;
};

// parse_unit strips every '^' from the typed text before comparing it with these texts, so an
// entry written with a caret would never match.
constexpr ExtraUnit extra_units[] = {
    {"kPa", H2O_P, UNITS_SI, kilo},
    {"MPa", H2O_P, UNITS_SI, mega},
    {"mbar", H2O_P, UNITS_SI_ENG, milli},
    {"\u00B0C", H2O_T, UNITS_SI_ENG, 1.0},
    {"\u00B0F", H2O_T, UNITS_BRIT, 1.0},
    {"kJ/kg/K", H2O_S, UNITS_SI_ENG, 1.0},
    {"kcal/kg/K", H2O_S, UNITS_TECH, 1.0},
};

// Two properties share a dimension when their entries in units are equal byte for byte. Both
// arguments index that table directly, so they must be valid property indices.
bool same_dimension(short a, short b) { return std::memcmp(&units[a], &units[b], sizeof units[a]) == 0; }

// "m^3/kg" and "m3/kg" name the same unit.
std::string without_carets(std::string_view text) {
    std::string plain;
    for (char c : text)
        if (c != '^') plain += c;
    return plain;
}

// Strips blanks only; a tab stays and makes the number or unit unreadable. The result is a view
// into the caller's text, not a copy.
std::string_view trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Length of the longest prefix of text that reads as a number.
std::size_t number_length(std::string_view text) {
    // std::from_chars takes no leading '+', so it is stepped over here. The returned length still
    // counts it: "+10bar" gives 3.
    std::size_t start = (!text.empty() && (text[0] == '+')) ? 1 : 0;
    if (start < text.size() && text[start] == '-' && start == 1) return 0; // "+-"
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    // A number out of range for a double, such as 1e999, also ends here, so 0 means "no usable
    // number" and not just "no digits".
    if (error != std::errc()) return 0;
    return static_cast<std::size_t>(end - text.data());
}

// Splits "name=value" at the first '='.
void split_assignment(std::string_view text, std::string_view &name, std::string_view &value) {
    // An empty name is refused here, but an empty value is let through: "p=" fails later, when the
    // value is read as a number. Any further '=' stays in the value.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0) throw UsageError(Msg::bad_assignment, std::string(text));
    name = text.substr(0, equals);
    value = text.substr(equals + 1);
}

short variable_of(std::string_view name, Scope scope) {
    return scope == Scope::saturation ? saturation_input_index(name) : variable_index(name);
}

// The whole text must be a decimal integer from 1 up to the largest int; blanks, a '+' or trailing
// characters are refused.
int parse_count(std::string_view text) {
    int count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end != text.data() + text.size() || count < 1)
        throw UsageError(Msg::bad_count, std::string(text));
    return count;
}

} // namespace

// Callers must test the result before using value: "10x" stores 10 and still returns false.
bool read_number(std::string_view text, double &value, bool decimal_comma) {
    std::string copy;
    if (decimal_comma && text.find(',') != std::string_view::npos) {
        // With both signs present, as in "1.234,5", it is unclear which one is the decimal point,
        // so the text is refused.
        if (text.find('.') != std::string_view::npos) return false;
        copy.assign(text);
        for (char &c : copy)
            if (c == ',') c = '.';
        // text now views copy, which is declared outside this block so that it lives until the
        // number has been read.
        text = copy;
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this test "+-5" would pass as -5 once its '+' is gone.
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return false;
    }
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // std::from_chars stops at the first character it cannot use and accepts "inf" and "nan",
    // hence the tests for the end of the text and for a finite value.
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

double UnitReading::to_si(short index, double value) const {
    return unit_conv(system, UNITS_SI, index, value * factor);
}

double UnitReading::in_system(short index, double value, short units_chosen) const {
    // Returning the number as typed spares it the rounding of a trip through SI. A factor other
    // than 1 needs the conversion even within one system.
    if (system == units_chosen && factor == 1.0) return value;
    return unit_conv(UNITS_SI, units_chosen, index, to_si(index, value));
}

UnitReading parse_unit(std::string_view unit, short index, short units_chosen) {
    unit = trim(unit);
    if (unit.empty()) return {units_chosen, 1.0};
    const std::string typed = without_carets(unit);
    // The systems are tried in ascending order and the first match wins, so a unit text that
    // several systems share is read as the lowest-numbered one, whichever is chosen.
    for (short system = UNITS_SI; system <= UNITS_BRIT; ++system) {
        const std::string text = unit_name(system, index);
        // A lone "^" becomes empty once its caret is stripped; the test for an empty text keeps it
        // from matching a property without a unit text.
        if (!text.empty() && without_carets(text) == typed) return {system, 1.0};
    }
    // The dimension test keeps a unit such as kPa from being accepted for a temperature.
    for (const ExtraUnit &extra : extra_units)
        if (typed == extra.text && same_dimension(index, extra.reference)) return {extra.system, extra.factor};
    throw UsageError(Msg::unknown_unit, std::string(unit), short_name(index));
}

TypedValue read_typed(std::string_view text, short index, short units_chosen) {
    text = trim(text);
    // The number ends where std::from_chars stops and the rest is the unit: "200C" splits into
    // "200" and "C". A blank between them is trimmed by parse_unit.
    const std::size_t length = number_length(text);
    TypedValue typed{0.0, {units_chosen, 1.0}};
    if (length == 0 || !read_number(text.substr(0, length), typed.value))
        throw UsageError(Msg::bad_number, std::string(text));
    typed.unit = parse_unit(text.substr(length), index, units_chosen);
    return typed;
}

double parse_value(std::string_view text, short index, short units_chosen) {
    const TypedValue typed = read_typed(text, index, units_chosen);
    return typed.unit.to_si(index, typed.value);
}

Quantity parse_assignment(std::string_view text, short units_chosen, Scope scope) {
    std::string_view name, value;
    split_assignment(text, name, value);
    const short index = variable_of(trim(name), scope);
    const TypedValue typed = read_typed(value, index, units_chosen);
    return {index, typed.unit.to_si(index, typed.value), typed.unit.in_system(index, typed.value, units_chosen)};
}

std::vector<Quantity> parse_assignment_list(std::string_view text, short units_chosen, Scope scope) {
    // Commas separate assignments, so numbers here need a decimal point. An empty piece, as after
    // a trailing comma, throws in split_assignment, so a returned list has at least one entry.
    std::vector<Quantity> list;
    while (true) {
        const std::size_t comma = text.find(',');
        list.push_back(parse_assignment(text.substr(0, comma), units_chosen, scope));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return list;
}

Range parse_range(std::string_view text, short index, short units_chosen) {
    const std::string whole(text);
    // "1..100bar:10:log" splits into span "1..100bar", count_text "10" and scale "log". A third
    // ':' would stay in scale and be refused below.
    const std::string_view span = text.substr(0, text.find(':'));
    const bool has_count = span.size() < text.size();
    const std::string_view rest = has_count ? text.substr(span.size() + 1) : std::string_view();
    const std::string_view count_text = rest.substr(0, rest.find(':'));
    const bool has_scale = count_text.size() < rest.size();
    const std::string_view scale = has_scale ? rest.substr(count_text.size() + 1) : std::string_view();
    if ((has_count && count_text.empty()) || (has_scale && scale != "lin" && scale != "log"))
        throw UsageError(Msg::bad_range, whole);

    Range range;
    range.index = index;
    // The span is split before any number is read, because std::from_chars would take the first
    // dot of "1..100" as a decimal point.
    const std::size_t dots = span.find("..");
    if (dots == std::string_view::npos) {
        if (has_count) throw UsageError(Msg::bad_range, whole);
        const TypedValue single = read_typed(span, index, units_chosen);
        range.si.push_back(single.unit.to_si(index, single.value));
        range.values.push_back(single.unit.in_system(index, single.value, units_chosen));
        return range;
    }
    // The unit after the last value holds for both; a unit after the first
    // must be the same one.
    const std::string_view first_text = trim(span.substr(0, dots));
    const std::string_view last_text = trim(span.substr(dots + 2));
    const std::size_t first_length = number_length(first_text);
    const std::size_t last_length = number_length(last_text);
    double first = 0.0, last = 0.0;
    if (first_length == 0 || !read_number(first_text.substr(0, first_length), first) || last_length == 0 ||
        !read_number(last_text.substr(0, last_length), last))
        throw UsageError(Msg::bad_range, whole);
    const UnitReading unit = parse_unit(last_text.substr(last_length), index, units_chosen);
    const std::string_view first_unit = trim(first_text.substr(first_length));
    if (!first_unit.empty()) {
        const UnitReading other = parse_unit(first_unit, index, units_chosen);
        // Compares the units as read, not their texts. If the last value has no unit it counts as
        // being in the chosen system, and a unit after the first must then agree with that.
        if (other.system != unit.system || other.factor != unit.factor) throw UsageError(Msg::bad_range, whole);
    }
    const int count = count_text.empty() ? default_range_count : parse_count(count_text);
    const bool logarithmic = scale == "log";
    // Logarithms need both ends above zero. The first may exceed the last; the steps then run
    // downwards.
    if (logarithmic && !(first > 0.0 && last > 0.0)) throw UsageError(Msg::bad_range, whole);

    range.si.reserve(static_cast<std::size_t>(count));
    // Logarithmic steps in powers of ten, so that the decades of a range
    // such as 1..100 come out exact.
    const double step = count > 1 ? (last - first) / (count - 1) : 0.0;
    const double log_first = logarithmic ? std::log10(first) : 0.0;
    // The test of count avoids a division by zero for a single value. For 1..100 with 3 values the
    // step is (2 - 0) / 2 = 1, giving 1, 10 and 100.
    const double log_step = logarithmic && count > 1 ? (std::log10(last) - log_first) / (count - 1) : 0.0;
    for (int k = 0; k < count; ++k) {
        // The last logarithmic value is taken as typed, since going through log10 and pow could
        // miss it by a rounding error.
        const double value = !logarithmic ? first + k * step
                             : k == count - 1 ? last
                                              : std::pow(10.0, log_first + k * log_step);
        // Each value is stepped in the typed unit and only then converted, so the spacing holds in
        // that unit. Both vectors grow together: entry k of each is the same point.
        range.si.push_back(unit.to_si(index, value));
        range.values.push_back(unit.in_system(index, value, units_chosen));
    }
    return range;
}

Range parse_range_assignment(std::string_view text, short units_chosen, Scope scope) {
    std::string_view name, value;
    split_assignment(text, name, value);
    // The name is resolved first because the property index decides which units the range may use.
    return parse_range(value, variable_of(trim(name), scope), units_chosen);
}

} // namespace vaplox_cli
