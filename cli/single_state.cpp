/*
 * Turns raw given values and a property list into one printed state. Everything is parsed and
 * checked first, then evaluated, and the text grows in one string that is written by a single
 * call. Plain text goes to a property list, while the other formats share the record writer used
 * as a table of one row.
 */
#include "single_state.h"

#include <string>

#include "commands.h"
#include "console.h"
#include "evaluation.h"
#include "names.h"
#include "record_writer.h"

namespace vaplox_cli {

int print_single_state(const Settings &settings, const GivenState &given, const std::vector<short> &properties) {
    const Request request{given.pair, properties, settings.units};
    Evaluator evaluator(request);
    // One slot per requested property: the evaluator gets only a bare pointer, so the size must
    // match the list in the request.
    std::vector<double> values(properties.size());
    const Outcome outcome = evaluator.evaluate(given.value, values.data());
    if (outcome != Outcome::ok) {
        report(message(settings.language, outcome_message(outcome)));
        return exit_failed;
    }
    std::string text;
    if (settings.format == Format::text) {
        write_property_list(text, settings, properties, values.data());
    } else {
        // Copies only the first count entries of the index array, so a pair with count 1 gives a
        // one-element list.
        std::vector<short> given_indices(given.pair.index, given.pair.index + given.pair.count);
        const RecordWriter writer(settings, {}, given_indices, properties);
        Row row;
        row.given = given.value;
        // The row borrows the buffer of values, which must not be resized before the row is
        // written.
        row.values = values.data();
        writer.header(text);
        writer.row(text, 0, row);
        writer.footer(text);
    }
    return write_stdout(text) ? exit_ok : exit_failed;
}

int run_single_state(const Settings &settings, const std::vector<std::string> &values, const std::string &props,
                     Scope scope) {
    check_settings(settings);
    const GivenState given = given_state(values, settings.units, scope);
    const std::vector<short> &defaults = scope == Scope::state ? state_properties() : saturation_properties();
    // A list given by the user replaces the defaults whole; nothing is merged.
    const std::vector<short> properties = props.empty() ? defaults : property_list(props, scope);
    return print_single_state(settings, given, properties);
}

} // namespace vaplox_cli
