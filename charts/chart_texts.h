// Texts of the charts in the four languages. Names of quantities and their
// units come from the library's text tables (code page 437, turned into UTF-8
// for the fonts); titles and legend entries are the charts' own.
#ifndef VAPLOX_CHARTS_CHART_TEXTS_H
#define VAPLOX_CHARTS_CHART_TEXTS_H

#include <string>

#include "chart_model.h"

namespace vaplox::charts {

std::string cp437_to_utf8(const char* text);

// The library's unit text of a property, written for a typeset chart:
// exponents raised ("m^3" as "m³") and temperatures with the degree sign.
std::string chart_unit_text(short units, short idx);

// "Specific Entropy s [kJ/kg/°C]".
std::string axis_title(short language, short units, short idx);

std::string chart_title(ChartKind kind, short language);
std::string chart_subtitle(short language);
std::string legend_text(LineFamily family, short language);
std::string critical_point_text(short language);
std::string states_text(short language);

// Messages of bad chart requests, {w} standing for the word they name. Plain
// ASCII, as the messages of vaplox-cli.
enum class ChartMessage {
    axis_not_on_chart, // w: the quantity
    empty_range,       // w: the quantity
    pressure_positive,
    state_outside,     // w: the state's name
    picture_size,
    size_option,       // w: the text given
    file_ending,       // w: the file
    one_output,
    isochore_flags,
    header_needed,     // w: the file
    missing_value,     // w: file and line
    cannot_write,      // w: the file and the reason
};
std::string chart_message(short language, ChartMessage id, const std::string& word = {});

} // namespace vaplox::charts

#endif
