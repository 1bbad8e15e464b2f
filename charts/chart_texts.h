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

} // namespace vaplox::charts

#endif
