// vaplox-cli chart hs|Ts|ph|pT: a chart of water and steam as SVG, PNG or PDF.
#ifndef VAPLOX_CHARTS_CHART_COMMAND_H
#define VAPLOX_CHARTS_CHART_COMMAND_H

#include <CLI/CLI.hpp>

#include "commands.h"

namespace vaplox_cli {

void add_chart_command(CLI::App& app, Program& program);

} // namespace vaplox_cli

#endif
