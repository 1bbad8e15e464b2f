// vaplox-cli table p=1..100bar:10:log T=100..800C:15: the states of a grid,
// the first variable outermost as in the calculator's lists; with --sat the
// saturation line over one variable.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "commands.h"
#include "given_values.h"
#include "progress.h"
#include "record_writer.h"
#include "row_pipeline.h"
#include "console.h"

namespace vaplox_cli {
namespace {

// Each row follows from its number and the ranges alone, so the full list of states is not held:
// the read stage fills a block with given values, compute solves them and format writes them. A
// failed state or a failed write gives exit_failed.
int run_table(const Settings &settings, const GivenGrid &grid, const std::vector<short> &properties) {
    // Must outlive the evaluators, which hold a reference to it.
    const Request request{grid.pair, properties, settings.units};
    std::vector<Evaluator> evaluators(static_cast<std::size_t>(worker_count(settings)), Evaluator(request));
    const std::size_t count = properties.size();
    const Range &outer = grid.ranges[0];
    // A table over one variable has no inner range. inner_count is then 1, which makes row /
    // inner_count the row number itself.
    const Range *inner = grid.ranges.size() > 1 ? &grid.ranges[1] : nullptr;
    const std::size_t inner_count = inner ? inner->values.size() : 1;
    const std::size_t rows = outer.values.size() * inner_count;

    // The given columns follow the order of the pair, which may differ from that of the command
    // line, to match the slots filled by the read stage.
    std::vector<short> given_indices(grid.pair.index, grid.pair.index + grid.pair.count);
    const RecordWriter writer(settings, {}, given_indices, properties);
    std::string text;
    writer.header(text);
    if (!write_stdout(text)) return exit_failed;

    std::size_t next = 0;
    RowStages stages;
    stages.read = [&](RowBlock &block) {
        block.first_row = next;
        // next never passes rows, so the difference cannot wrap. The last block is cut to what is
        // left; after it the count is 0 and the stage returns false.
        block.reset(std::min(block_rows, rows - next), count);
        for (std::size_t k = 0; k < block.count; ++k) {
            const std::size_t row = next + k;
            // The inner range runs fastest. With 10 outer and 15 inner values, row 31 takes outer
            // value 31 / 15 = 2 and inner value 31 % 15 = 1, counted from 0. slot then puts each
            // value at its place in the pair.
            block.given[2 * k + static_cast<std::size_t>(grid.slot[0])] = outer.values[row / inner_count];
            if (inner) block.given[2 * k + static_cast<std::size_t>(grid.slot[1])] = inner->values[row % inner_count];
        }
        next += block.count;
        block.done = static_cast<double>(next);
        return block.count > 0;
    };
    stages.compute = [&](int worker, RowBlock &block, std::size_t first, std::size_t last) {
        compute_rows(evaluators[static_cast<std::size_t>(worker)], settings.language, block, first, last, count);
    };
    stages.format = [&](const RowBlock &block, std::size_t first, std::size_t last, std::string &out) {
        writer.reserve_rows(out, last - first);
        for (std::size_t k = first; k < last; ++k) {
            Row row;
            // given has two entries per row even over one variable, while values has count per
            // row: with 4 properties, row 3 of the block starts at given[6] and values[12].
            row.given = &block.given[2 * k];
            row.outcome = block.outcomes[k];
            row.message = block.messages[k];
            row.values = &block.values[k * count];
            writer.row(out, block.first_row + k, row);
        }
    };

    Progress progress(static_cast<double>(rows));
    const RowTotals totals = run_rows(worker_count(settings), format_worker_count(settings), stages, progress);
    progress.finish();
    text.clear();
    writer.footer(text);
    // After a failed write of the rows the footer is not tried.
    if (!totals.written || !write_stdout(text)) return exit_failed;
    return totals.failed == 0 ? exit_ok : exit_failed;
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
        // One scope for both the ranges and the property list, since it decides which names are
        // known.
        const Scope scope = *saturation ? Scope::saturation : Scope::state;
        const GivenGrid grid = given_grid(*values, settings.units, scope);
        const std::vector<short> properties =
            props->empty() ? (*saturation ? saturation_properties() : state_properties())
                           : property_list(*props, scope);
        program.exit_status = run_table(settings, grid, properties);
    });
}

} // namespace vaplox_cli
