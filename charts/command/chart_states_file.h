// States to mark on a chart from a CSV file in the batch format of
// vaplox-cli: a header naming the two given variables with their units
// ("p[bar],h[kJ/kg]"), one state a line; other columns are carried along, a
// column "name" labels the states.
#ifndef VAPLOX_CHARTS_CHART_STATES_FILE_H
#define VAPLOX_CHARTS_CHART_STATES_FILE_H

#include <istream>
#include <string>
#include <vector>

#include "chart_builder.h"

namespace vaplox::charts {

// Reads every state of the stream; a bad header, field or row is a
// vaplox_cli::UsageError or a ChartError naming the line. Numbers without a unit in the
// header are read in `units`; with decimal_comma fields are separated by ';'.
std::vector<StateInput> read_states_csv(std::istream& in, const std::string& source, short units,
                                        bool decimal_comma);

// "p=10bar,T=200C" as a state to mark.
StateInput parse_state_option(const std::string& text, short units);

} // namespace vaplox::charts

#endif
