// vaplox-cli table p=1..100bar:10:log T=100..800C:15: the states of a grid,
// the first variable outermost as in the calculator's lists; with --sat the
// saturation line over one variable.
#include <memory>
#include <string>
#include <vector>

#include "commands.h"
#include "given_values.h"
#include "progress.h"
#include "record_writer.h"
#include "single_state.h"
#include "workers.h"

namespace vaplox_cli {
namespace {

// Rows computed between two writes to standard output.
constexpr std::size_t block_rows = 4096;

// The values of a range in the output units: as typed when typed in them.
std::vector<double> shown_values(const Range &range, short units) {
    std::vector<double> shown;
    for (std::size_t k = 0; k < range.si.size(); ++k)
        shown.push_back(range.typed_in(units) ? range.typed[k] : unit_conv(UNITS_SI, units, range.index, range.si[k]));
    return shown;
}

int run_table(const Settings &settings, const GivenGrid &grid, const std::vector<short> &properties) {
    const Request request{grid.pair, properties, settings.units};
    const int workers = worker_count(settings);
    std::vector<Evaluator> evaluators(static_cast<std::size_t>(workers), Evaluator(request));
    const std::size_t count = properties.size();
    const Range &outer = grid.ranges[0];
    const Range *inner = grid.ranges.size() > 1 ? &grid.ranges[1] : nullptr;
    const std::size_t inner_count = inner ? inner->si.size() : 1;
    const std::size_t rows = outer.si.size() * inner_count;
    const std::vector<double> outer_shown = shown_values(outer, settings.units);
    const std::vector<double> inner_shown = inner ? shown_values(*inner, settings.units) : std::vector<double>();

    std::vector<short> given_indices(grid.pair.index, grid.pair.index + grid.pair.count);
    const RecordWriter writer(settings, {}, given_indices, properties);
    std::string text;
    writer.header(text);
    if (!write_stdout(text)) return exit_failed;

    std::vector<std::size_t> failures(static_cast<std::size_t>(workers), 0);
    const SliceWork work = [&](int worker, std::size_t first, std::size_t last, std::string &out) {
        Evaluator &evaluator = evaluators[static_cast<std::size_t>(worker)];
        std::vector<double> values(count);
        for (std::size_t row_number = first; row_number < last; ++row_number) {
            const std::size_t i = row_number / inner_count, j = row_number % inner_count;
            double si[2] = {0.0, 0.0}, shown[2] = {0.0, 0.0};
            si[grid.slot[0]] = outer.si[i];
            shown[grid.slot[0]] = outer_shown[i];
            if (inner) {
                si[grid.slot[1]] = inner->si[j];
                shown[grid.slot[1]] = inner_shown[j];
            }
            Row row;
            row.given = shown;
            row.values = values.data();
            row.outcome = evaluator.evaluate(si, values.data());
            if (row.outcome != Outcome::ok) {
                row.message = message(settings.language, outcome_message(row.outcome));
                ++failures[static_cast<std::size_t>(worker)];
            }
            writer.row(out, row_number, row);
        }
    };
    Progress progress(static_cast<double>(rows));
    for (std::size_t first = 0; first < rows; first += block_rows) {
        const std::size_t block = std::min(block_rows, rows - first);
        text.clear();
        run_block(workers, block, [&](int worker, std::size_t a, std::size_t b, std::string &out) {
            work(worker, first + a, first + b, out);
        }, text);
        progress.update(static_cast<double>(first + block));
        if (!write_stdout(text)) return exit_failed;
    }
    progress.finish();
    text.clear();
    writer.footer(text);
    if (!write_stdout(text)) return exit_failed;
    std::size_t failed = 0;
    for (std::size_t n : failures) failed += n;
    return failed == 0 ? exit_ok : exit_failed;
}

} // namespace

void add_table_command(CLI::App &app, Program &program) {
    CLI::App *command = app.add_subcommand(
        "table", "the states of a grid of two given variables, or with --sat the saturation line over one");
    auto values = std::make_shared<std::vector<std::string>>();
    auto props = std::make_shared<std::string>();
    auto saturation = std::make_shared<bool>(false);
    command->add_option("ranges", *values,
                        "var=a..b[unit][:count[:lin|log]] for each given variable, or var=value; "
                        "the first one is the outer loop")
        ->required();
    command->add_option("--props", *props, "properties of each row, for example h,s,cp");
    command->add_flag("--sat", *saturation, "the saturation line over one given property");
    command->callback([&program, values, props, saturation] {
        const Settings &settings = program.settings;
        check_settings(settings);
        const Scope scope = *saturation ? Scope::saturation : Scope::state;
        const GivenGrid grid = given_grid(*values, settings.units, scope);
        const std::vector<short> properties =
            props->empty() ? (*saturation ? saturation_properties() : state_properties())
                           : property_list(*props, scope);
        program.exit_status = run_table(settings, grid, properties);
    });
}

} // namespace vaplox_cli
