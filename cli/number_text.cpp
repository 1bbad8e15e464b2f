/*
 * Appends a double to a string through std::to_chars, which ignores the locale, and then swaps the
 * point for a comma if asked.
 */
#include "number_text.h"

#include <charconv>

namespace vaplox_cli {
namespace {

// Long enough for any double in either form (sign, 17 digits, point, exponent).
constexpr int buffer_size = 64;
constexpr int most_digits = 17;

} // namespace

void append_number(std::string &out, double value, int digits, bool decimal_comma) {
    char buffer[buffer_size];
    const std::to_chars_result result =
        digits > 0 ? std::to_chars(buffer, buffer + buffer_size, value, std::chars_format::general,
                                   digits < most_digits ? digits : most_digits)
                   : std::to_chars(buffer, buffer + buffer_size, value);
    // Marks where the new text begins, so that points already in out are left alone.
    const std::size_t start = out.size();
    out.append(buffer, result.ptr);
    if (decimal_comma)
        for (std::size_t i = start; i < out.size(); ++i)
            if (out[i] == '.') out[i] = ',';
}

} // namespace vaplox_cli
