// vaplox-cli batch [FILE|-]: states of the rows of a CSV file whose header
// names the given variables with their units ("p[bar],h[kJ/kg]"). Rows are
// read, computed and written a block at a time, so memory stays the same for
// any length of file; a bad row keeps its line with a status and a message.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <algorithm>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "commands.h"
#include "csv_reader.h"
#include "given_values.h"
#include "quantity.h"
#include "record_writer.h"
#include "console.h"
#include "row_pipeline.h"

namespace vaplox_cli {
namespace {

// Computes states for the records of a CSV input and writes them out with the input's own columns.
// run_batch reads the header, given_columns matches header columns to the given variables and
// their units, and three stages (read, compute, format) are then handed to run_rows. The read
// stage alone uses the reader; it converts the given values into the unit system of the settings.
// A row that fails there carries its outcome and message in the block, so it still reaches the
// output in its place.
struct GivenColumn {
    std::size_t column;  // position in the header
    short index;         // property index of the variable
    UnitReading unit;    // the unit the header names
};

// "p[bar]" -> "p" and "bar"; "p" -> "p" and "".
void split_column_name(std::string_view header, std::string_view &name, std::string_view &unit) {
    while (!header.empty() && header.front() == ' ') header.remove_prefix(1);
    while (!header.empty() && header.back() == ' ') header.remove_suffix(1);
    const std::size_t open = header.find('[');
    // back() is reached only after a '[' was found, so the header cannot be empty here.
    if (open != std::string_view::npos && header.back() == ']') {
        name = header.substr(0, open);
        // For "h[kJ/kg]" the size is 8 and open is 1, so the unit is the 8 - 1 - 2 = 5 characters
        // from position 2, "kJ/kg".
        unit = header.substr(open + 1, header.size() - open - 2);
    } else {
        name = header;
        unit = {};
    }
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
}

// The lookup reports an unknown name by throwing UsageError, which is turned into false here;
// other exceptions pass through.
bool names_variable(std::string_view name, Scope scope) {
    try {
        (void)(scope == Scope::saturation ? saturation_input_index(name) : variable_index(name));
        return true;
    } catch (const UsageError &) {
        return false;
    }
}

// The columns of the given values: those --given names, or else the ones
// whose names are variables.
std::vector<GivenColumn> given_columns(const std::vector<std::string> &header, const std::string &given,
                                       Scope scope, short units, Pair &pair) {
    // Header positions, in the order of --given when it is set, else in header order.
    std::vector<std::size_t> chosen;
    if (!given.empty()) {
        std::string_view rest = given;
        while (true) {
            const std::size_t comma = rest.find(',');
            // Without a further comma the position is npos and substr takes the whole rest, so the
            // last name needs no special case.
            const std::string_view wanted = rest.substr(0, comma);
            std::size_t found = header.size();
            // The first match wins. A wanted name may be the full header text, "p[bar]", or the
            // bare "p"; header.size() stands for not found.
            for (std::size_t k = 0; k < header.size() && found == header.size(); ++k) {
                std::string_view name, unit;
                split_column_name(header[k], name, unit);
                if (header[k] == wanted || name == wanted) found = k;
            }
            if (found == header.size()) throw UsageError(Msg::unknown_column, std::string(wanted));
            chosen.push_back(found);
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
    } else {
        std::string named;
        for (std::size_t k = 0; k < header.size(); ++k) {
            std::string_view name, unit;
            split_column_name(header[k], name, unit);
            // Columns that name no variable, such as a note, are left out of the calculation but
            // still carried to the output.
            if (!names_variable(name, scope)) continue;
            chosen.push_back(k);
            named += (named.empty() ? "" : ",") + header[k];
        }
        const std::size_t needed = scope == Scope::saturation ? 1 : 2;
        // The message lists the variables that were found, so a header with three of them shows
        // which ones compete and --given can choose.
        if (chosen.size() != needed) throw UsageError(Msg::header_variables, named, std::to_string(needed));
    }
    std::vector<GivenColumn> columns;
    std::vector<short> indices;
    for (std::size_t k : chosen) {
        std::string_view name, unit;
        split_column_name(header[k], name, unit);
        const short index = scope == Scope::saturation ? saturation_input_index(name) : variable_index(name);
        columns.push_back({k, index, parse_unit(unit, index, units)});
        indices.push_back(index);
    }
    // The order inside the pair need not be that of the columns, so the read stage compares
    // indices to find each value's slot.
    pair = pair_of_indices(indices, scope);
    return columns;
}

// The cast to an integer keeps decimals out of the text: 1200 rows read "1200", not "1200.000000".
std::string rows_read_text(double rows, short language) {
    return message(language, Msg::rows_read, std::to_string(static_cast<long long>(rows)));
}

// Closes the stream at the end of its scope only if open_input opened it; standard input stays
// open. Pass it by reference, since a copy would close the same stream twice.
struct BatchInput {
    std::FILE *stream = nullptr;
    bool owned = false;
    double size = 0.0; // bytes, when known
    ~BatchInput() {
        if (owned && stream) std::fclose(stream);
    }
};

// The input as messages name it.
std::string input_name(const std::string &path) { return path.empty() ? "-" : path; }

void open_input(const std::string &path, BatchInput &input) {
    if (path.empty() || path == "-") {
        input.stream = stdin;
    } else {
        input.stream = std::fopen(path.c_str(), "r");
        if (!input.stream) throw UsageError(Msg::cannot_open, path, std::strerror(errno));
        input.owned = true;
    }
    // The size is taken from the open stream, so a regular file redirected to standard input has
    // one too. For a pipe it stays 0, and progress counts rows instead.
    struct stat info {};
    if (fstat(fileno(input.stream), &info) == 0 && S_ISREG(info.st_mode)) input.size = static_cast<double>(info.st_size);
}

int run_batch(const Settings &settings, const std::string &path, const std::string &given,
              const std::string &props, bool saturation) {
    const Scope scope = saturation ? Scope::saturation : Scope::state;
    const std::vector<short> properties =
        props.empty() ? (saturation ? saturation_properties() : state_properties()) : property_list(props, scope);
    // Declared before the reader, which uses its stream, so that it is destroyed after it.
    BatchInput input;
    open_input(path, input);
    const char separator = settings.decimal_comma ? ';' : ',';
    CsvReader reader(input.stream, separator);

    std::string record;
    std::vector<std::string> header;
    // Blank lines before the header are skipped. A record that was too long also comes back empty,
    // hence the separate test that stops at it.
    while (reader.next(record)) {
        drop_byte_order_mark(record);
        if (!record.empty() || reader.too_long()) break;
    }
    // Tested before the empty record below, or a failed read would be reported as a file without a
    // header.
    if (reader.error() != 0) throw UsageError(Msg::cannot_open, input_name(path), std::strerror(reader.error()));
    if (reader.too_long())
        throw UsageError(Msg::too_long, std::to_string(reader.line_number()), std::to_string(longest_line));
    split_fields(record, separator, header);
    if (record.empty()) throw UsageError(Msg::no_header, input_name(path), saturation ? "T[C]" : "p[bar],T[C]");
    Pair pair{};
    const std::vector<GivenColumn> columns = given_columns(header, given, scope, settings.units, pair);

    const Request request{pair, properties, settings.units};
    // One evaluator for each worker, picked by worker number in the compute stage, so threads do
    // not share one.
    std::vector<Evaluator> evaluators(static_cast<std::size_t>(worker_count(settings)), Evaluator(request));
    const std::size_t count = properties.size();
    const RecordWriter writer(settings, header, {}, properties);
    std::string text;
    writer.header(text);
    if (!write_stdout(text)) return exit_failed;

    // Number of rows in the blocks read so far, and so the index of the next block's first row.
    std::size_t next = 0;
    RowStages stages;
    std::vector<std::string> fields;
    // The line number of each record of a block that was too long to keep, else 0.
    std::vector<std::size_t> too_long_lines;
    // The stage changes next, record, fields and too_long_lines without a lock, so its calls must
    // follow one another and never overlap.
    stages.read = [&](RowBlock &block) {
        block.first_row = next;
        block.records.clear();
        too_long_lines.clear();
        while (block.records.size() < block_rows && reader.next(record)) {
            // A blank line gives no output row, but a record emptied for its length must keep its
            // place.
            if (record.empty() && !reader.too_long()) continue;
            block.records.push_back(record);
            too_long_lines.push_back(reader.too_long() ? reader.line_number() : 0);
        }
        block.reset(block.records.size(), count);
        // Bytes when the size is known, else rows. next is not yet advanced here: with 1000 rows
        // before and 500 in this block, done is 1500.
        block.done = input.size > 0.0 ? reader.consumed() : static_cast<double>(next + block.count);
        next += block.count;
        for (std::size_t k = 0; k < block.count; ++k) {
            split_fields(block.records[k], separator, fields);
            Outcome &outcome = block.outcomes[k];
            std::string &note = block.messages[k];
            // Comes before the field count, because the emptied record would otherwise be reported
            // as having the wrong number of fields.
            if (too_long_lines[k] != 0) {
                outcome = Outcome::too_long;
                note = message(settings.language, Msg::too_long, std::to_string(too_long_lines[k]),
                               std::to_string(longest_line));
                continue;
            }
            if (fields.size() != header.size()) {
                outcome = Outcome::wrong_fields;
                note = message(settings.language, Msg::wrong_fields, std::to_string(fields.size()),
                               std::to_string(header.size()));
                fields.resize(header.size());
            }
            // Stops at the first bad value, so a row has one message, and a row with the wrong
            // number of fields is not read at all.
            for (std::size_t g = 0; g < columns.size() && outcome == Outcome::ok; ++g) {
                const std::string &field = fields[columns[g].column];
                double value = 0.0;
                // True for an empty field as well as for one of spaces only.
                if (field.find_first_not_of(' ') == std::string::npos) {
                    outcome = Outcome::missing_value;
                    note = message(settings.language, Msg::missing_value) + ": " + header[columns[g].column];
                } else if (!read_number(field, value, settings.decimal_comma)) {
                    outcome = Outcome::bad_number;
                    note = message(settings.language, Msg::bad_number, field);
                } else {
                    // Each row has two places in given. If pair.index[0] is p and the header is
                    // "h,p", row 3 puts h in given[7] and p in given[6].
                    const std::size_t slot = columns[g].index == pair.index[0] ? 0 : 1;
                    block.given[2 * k + slot] = columns[g].unit.in_system(columns[g].index, value, settings.units);
                }
            }
        }
        // When a read fails midway, the rows gathered before it still go on; the error itself is
        // looked at after run_rows.
        return block.count > 0;
    };
    stages.compute = [&](int worker, RowBlock &block, std::size_t first, std::size_t last) {
        compute_rows(evaluators[static_cast<std::size_t>(worker)], settings.language, block, first, last, count);
    };
    stages.format = [&](const RowBlock &block, std::size_t first, std::size_t last, std::string &out) {
        writer.reserve_rows(out, last - first);
        // Local to the call and hiding the outer fields, so formatting does not touch the buffer
        // that the read stage fills.
        std::vector<std::string> fields;
        std::vector<std::string_view> carried;
        for (std::size_t k = first; k < last; ++k) {
            Row row;
            // CSV output can reuse the record as it was read. A row with the wrong number of
            // fields has to be fitted to the header first, and the other formats need separate
            // fields.
            if (settings.format == Format::csv && block.outcomes[k] != Outcome::wrong_fields &&
                block.outcomes[k] != Outcome::too_long) {
                row.carried_record = block.records[k];
            } else {
                split_fields(block.records[k], separator, fields);
                // Under a header of four columns, a record of two fields gains two empty ones and
                // a record of six loses its last two.
                fields.resize(header.size());
                // The views point into fields, so they hold only until the next split; the row is
                // written before that.
                carried.assign(fields.begin(), fields.end());
                row.carried = &carried;
            }
            row.outcome = block.outcomes[k];
            row.message = block.messages[k];
            // Values lie row after row: with three properties, row 2 starts at values[6].
            row.values = &block.values[k * count];
            writer.row(out, block.first_row + k, row);
        }
    };

    // From a pipe the size is not known: the rows read are counted instead.
    Progress progress(input.size, input.size > 0.0 ? nullptr : rows_read_text, settings.language);
    const RowTotals totals = run_rows(worker_count(settings), format_worker_count(settings), stages, progress);
    progress.finish();
    // The string still holds the header already written, which would otherwise appear again before
    // the footer.
    text.clear();
    writer.footer(text);
    if (!totals.written || !write_stdout(text)) return exit_failed;
    // A read error after the header shows up only here, once the finished rows and the footer are
    // out; it takes the place of the summary.
    if (reader.error() != 0) {
        report(message(settings.language, Msg::cannot_open, input_name(path), std::strerror(reader.error())));
        return exit_usage;
    }
    report(message(settings.language, Msg::batch_summary, std::to_string(totals.rows),
                   std::to_string(totals.failed)));
    return totals.failed == 0 ? exit_ok : exit_failed;
}

} // namespace

void add_batch_command(CLI::App &app, Program &program) {
    CLI::App *command = app.add_subcommand(
        "batch", "the states of the rows of a CSV file; the header names the given variables, as p[bar],h[kJ/kg]");
    // The options write into these objects and the callback reads them after this function has
    // returned, so the callback shares their ownership.
    auto path = std::make_shared<std::string>("-");
    auto given = std::make_shared<std::string>();
    auto props = std::make_shared<std::string>();
    auto saturation = std::make_shared<bool>(false);
    command->add_option("file", *path, "the CSV file, - for standard input (the default)");
    command->add_option("--given", *given, "the columns of the given values, when the header names more, as p,h");
    command->add_option("--props", *props, "properties of each row, for example h,s,cp");
    command->add_flag("--sat", *saturation, "rows of one given property of the saturation line");
    command->callback([&program, path, given, props, saturation] {
        // Comes first so that impossible settings are refused before the input is opened or a
        // header is written.
        check_settings(program.settings);
        program.exit_status = run_batch(program.settings, *path, *given, *props, *saturation);
    });
}

} // namespace vaplox_cli
