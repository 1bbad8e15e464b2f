/*
 * Ties the chart subcommand of the command line to the chart builder and renderer.
 * add_chart_command binds every option to one shared ChartOptions, and its callback, run once the
 * line is parsed, hands them to run_chart. There the output file is settled first, then the
 * request is assembled and the chart built, and only then is anything written. A ChartError before
 * writing becomes a UsageError, while one during writing is reported and ends in exit_failed.
 */
#include "chart_command.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart_builder.h"
#include "chart_render.h"
#include "chart_states_file.h"
#include "console.h"
#include "messages.h"
#include "quantity.h"

namespace vaplox_cli {

namespace {

using vaplox::charts::ChartError;
using vaplox::charts::ChartKind;
using vaplox::charts::ChartMessage;
using vaplox::charts::ImageFormat;

// Ranges, size and states stay as text until run_chart, because reading most of them needs the
// units from the settings. An empty string means that the option was not given.
struct ChartOptions {
    ChartKind kind = ChartKind::hs;
    std::string svg, png, pdf, output;
    std::string p, T, h, s;
    std::vector<std::string> states;
    std::string states_file;
    std::string size = "1200x850";
    bool path = false, close = false, isochores = false, no_isochores = false;
};

// Two types called Range meet here: the one from parse_range holds a list of SI values, the
// chart's has just two ends. The first and last of the list are taken and those between are
// ignored; a single value is refused. Without text the result is empty and the axis is not zoomed.
std::optional<vaplox::charts::Range> range_option(const std::string& text, short index, short units)
{
    if (text.empty()) return std::nullopt;
    const Range r = parse_range(text, index, units);
    if (r.si.size() < 2) throw UsageError(Msg::bad_range, text);
    return vaplox::charts::Range{r.si.front(), r.si.back()};
}

// A whole number that an int holds: a larger one is no size, and converting it
// would be undefined.
bool whole_pixels(double value)
{
    // NaN fails the first comparison, since it equals nothing. Infinity passes that one and fails
    // the second, as does 2147483648 where int has 32 bits.
    return value == std::trunc(value) && std::fabs(value) <= std::numeric_limits<int>::max();
}

void read_size(const std::string& text, vaplox::charts::ChartRequest& r)
{
    // "1200x850" splits at index 4 into "1200" and "850". The conditions below run from left to
    // right, so the parts are read only once an x was found and tested only once they were read.
    const std::size_t x = text.find('x');
    double w = 0, h = 0;
    if (x == std::string::npos || !read_number(text.substr(0, x), w) || !read_number(text.substr(x + 1), h) ||
        !whole_pixels(w) || !whole_pixels(h))
        throw ChartError(ChartMessage::size_option, text);
    // Both numbers are stored only after both have passed, so the request never holds half a size.
    r.width = static_cast<int>(w);
    r.height = static_cast<int>(h);
}

// The one file to write and its format.
std::pair<std::string, ImageFormat> output_of(const ChartOptions& o)
{
    // Collects every output asked for and then insists on exactly one, so giving none fails with
    // the same message as giving two.
    std::vector<std::pair<std::string, ImageFormat>> chosen;
    if (!o.svg.empty()) chosen.emplace_back(o.svg, ImageFormat::svg);
    if (!o.png.empty()) chosen.emplace_back(o.png, ImageFormat::png);
    if (!o.pdf.empty()) chosen.emplace_back(o.pdf, ImageFormat::pdf);
    if (!o.output.empty()) {
        // Only --output depends on the file's ending; --svg, --png and --pdf fix the format
        // whatever the name is.
        const auto format = vaplox::charts::format_of_file(o.output);
        if (!format) throw ChartError(ChartMessage::file_ending, o.output);
        chosen.emplace_back(o.output, *format);
    }
    if (chosen.size() != 1) throw ChartError(ChartMessage::one_output);
    return chosen.front();
}

// The whole request, checked; bad ones throw before anything is written.
vaplox::charts::ChartRequest chart_request(const Settings& settings, const ChartOptions& o)
{
    vaplox::charts::ChartRequest r;
    r.kind = o.kind;
    r.units = settings.units;
    r.language = settings.language;
    r.decimal_comma = settings.decimal_comma;
    read_size(o.size, r);
    r.p = range_option(o.p, H2O_P, settings.units);
    r.T = range_option(o.T, H2O_T, settings.units);
    r.h = range_option(o.h, H2O_H, settings.units);
    r.s = range_option(o.s, H2O_S, settings.units);
    if (o.isochores && o.no_isochores) throw ChartError(ChartMessage::isochore_flags);
    // With neither flag the optional stays empty, which leaves the choice to the default for the
    // kind of chart.
    if (o.isochores) r.isochores = true;
    if (o.no_isochores) r.isochores = false;
    // The states of the file first, then those of --state, each in its order.
    if (!o.states_file.empty()) {
        std::ifstream in(o.states_file);
        if (!in) throw UsageError(Msg::cannot_open, o.states_file, "no such file or not readable");
        r.states = vaplox::charts::read_states_csv(in, o.states_file, settings.units, settings.decimal_comma);
    }
    // Appended after those of the file, so with --path the line runs through the file's states
    // first.
    for (const std::string& text : o.states) r.states.push_back(vaplox::charts::parse_state_option(text, settings.units));
    // --close implies --path: a closed path needs no second flag.
    r.path = o.path || o.close;
    r.closed_path = o.close;
    return r;
}

int run_chart(const Settings& settings, const ChartOptions& o)
{
    vaplox::charts::Chart chart;
    std::pair<std::string, ImageFormat> output;
    try {
        // Settled before the chart is built, so a wrong ending or a second output fails without
        // any calculation.
        output = output_of(o);
        // The builder gets the renderer's own font metrics in place of its default estimate, so
        // labels are laid out with the sizes they are drawn in.
        chart = vaplox::charts::build_chart(chart_request(settings, o), vaplox::charts::font_measure());
    } catch (const ChartError& e) {
        throw UsageError(Msg::bad_option, e.text(settings.language));
    }
    // Kept apart from the block above because the request has proved good by now: a file that
    // cannot be written is a failed run, not wrong usage.
    try {
        vaplox::charts::write_chart(chart, output.second, output.first);
    } catch (const ChartError& e) {
        report(e.text(settings.language));
        return exit_failed;
    }
    return exit_ok;
}

} // namespace

void add_chart_command(CLI::App& app, Program& program)
{
    CLI::App* command = app.add_subcommand(
        "chart", "a chart of water and steam (h,s; T,s; p,h; p,T) with isolines and states, as SVG, PNG or PDF");
    // CLI11 fills these variables and runs the callback after this function has returned. The
    // callback's copies of the shared pointers keep them alive until then; program is held by
    // reference and has to outlive the parsing.
    auto o = std::make_shared<ChartOptions>();
    auto kind = std::make_shared<std::string>();
    command->add_option("kind", *kind, "the chart: hs, Ts, ph or pT")
        ->required()
        ->check(CLI::IsMember({"hs", "Ts", "ph", "pT"}));
    command->add_option("--svg", o->svg, "write an SVG file");
    command->add_option("--png", o->png, "write a PNG file");
    command->add_option("--pdf", o->pdf, "write a PDF file");
    command->add_option("-o,--output", o->output, "write a file whose ending (.svg, .png, .pdf) names the format");
    command->add_option("--p", o->p, "range of the pressure axis, for example 0.1..100bar");
    command->add_option("--T", o->T, "range of the temperature axis, for example 0..600C");
    command->add_option("--h", o->h, "range of the enthalpy axis, for example 2000..3600kJ/kg");
    command->add_option("--s", o->s, "range of the entropy axis, for example 5..8kJ/kg/K");
    // Each --state takes a single value and repeats are gathered, so the states keep the order in
    // which they were typed.
    command->add_option("--state", o->states, "a state to mark, for example p=10bar,T=200C (repeatable)")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    command->add_option("--states", o->states_file, "states to mark from a CSV file with a header such as p[bar],h[kJ/kg] (before those of --state)");
    command->add_flag("--path", o->path, "join the states in their order");
    command->add_flag("--close", o->close, "join the states and close the path back to the first");
    command->add_flag("--isochores", o->isochores, "draw lines of constant specific volume");
    command->add_flag("--no-isochores", o->no_isochores, "leave out the lines of constant volume (p,T chart)");
    // The text here only feeds the help; the default in effect is the one in ChartOptions, so the
    // two have to be changed together.
    command->add_option("--size", o->size, "picture size in pixels (PDF: points)")->default_str("1200x850");
    command->callback([&program, o, kind] {
        // Comes first, since the units and language checked here are used for everything that
        // follows.
        check_settings(program.settings);
        const std::map<std::string, ChartKind> kinds = {
            {"hs", ChartKind::hs}, {"Ts", ChartKind::Ts}, {"ph", ChartKind::ph}, {"pT", ChartKind::pT}};
        // at() finds its entry because IsMember has already limited the word to these four, with
        // the same upper and lower case.
        o->kind = kinds.at(*kind);
        program.exit_status = run_chart(program.settings, *o);
    });
}

} // namespace vaplox_cli
