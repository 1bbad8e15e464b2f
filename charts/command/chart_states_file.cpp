/*
 * Turns CSV text or one option string into StateInput values. The header settles which two columns
 * count, their units and the pair code; each later line is then checked and converted against it.
 * One line counter runs through header and rows, blank lines included, so messages give the place
 * in the file. The first bad line ends the reading with an exception, and no states are returned.
 */
#include "chart_states_file.h"

#include <algorithm>
#include <istream>
#include <string>

#include "csv_reader.h"
#include "given_values.h"
#include "h2olib.h"
#include "messages.h"
#include "quantity.h"

namespace vaplox::charts {

namespace {

using vaplox_cli::Msg;
using vaplox_cli::UsageError;

constexpr const char* kNameColumn = "name";

// The '\r' counts as a blank because read_line cuts only at '\n'; a line ending in "\r\n" would
// otherwise keep it on its last field.
std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// The fields of a record as the batch reads them (quotes around a field that
// holds separators), without surrounding blanks.
std::vector<std::string> fields_of(const std::string& line, char separator)
{
    std::vector<std::string> out;
    vaplox_cli::split_fields(line, separator, out);
    for (std::string& f : out) f = trimmed(f);
    return out;
}

struct Column {
    short index;                     // property index of the given variable
    vaplox_cli::UnitReading unit;    // its unit from the header
    std::size_t field;
};

std::string where(const std::string& source, int line)
{
    return source + ":" + std::to_string(line);
}

// The next line without its end, at most as long as a batch takes one: a
// longer line is refused by its number rather than read whole into memory.
bool read_line(std::istream& in, std::string& line, const std::string& source, int number)
{
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    // Tells a last line without a newline from the end of the stream: "1,2" with nothing after it
    // still returns true, and the next call returns false.
    bool any = false;
    for (int c = buffer->sbumpc(); c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
        any = true;
        if (c == '\n') return true;
        // Tested before the byte is added, so a line of exactly longest_line bytes passes.
        if (line.size() == vaplox_cli::longest_line)
            throw UsageError(Msg::too_long, where(source, number), std::to_string(vaplox_cli::longest_line));
        line += static_cast<char>(c);
    }
    in.setstate(std::ios::eofbit);
    return any;
}

} // namespace

std::vector<StateInput> read_states_csv(std::istream& in, const std::string& source, short units,
                                        bool decimal_comma)
{
    // With a decimal comma 1,5 is one number, so ',' cannot part the fields.
    const char separator = decimal_comma ? ';' : ',';
    std::string line;
    int number = 0;
    while (read_line(in, line, source, number + 1)) {
        ++number;
        vaplox_cli::drop_byte_order_mark(line);
        if (!trimmed(line).empty()) break;
    }
    // At the end of the stream read_line leaves the line empty, so a file that is empty or all
    // blank is refused here.
    if (trimmed(line).empty()) throw ChartError(ChartMessage::header_needed, source);
    // The header: "variable[unit]" for the given variables, anything else carried along.
    const std::vector<std::string> header = fields_of(line, separator);
    std::vector<Column> given;
    std::size_t name_field = header.size();
    for (std::size_t f = 0; f < header.size(); ++f) {
        const std::string& h = header[f];
        if (h == kNameColumn) {
            name_field = f;
            continue;
        }
        const std::size_t bracket = h.find('[');
        const std::string variable = trimmed(std::string_view(h).substr(0, bracket));
        short index = -1;
        try {
            // A misspelt variable is passed over in the same way and shows only in the count of
            // given columns below.
            index = vaplox_cli::variable_index(variable);
        } catch (const UsageError&) {
            continue; // a column of the user's own
        }
        std::string unit;
        if (bracket != std::string::npos) {
            const std::size_t close = h.find(']', bracket);
            if (close == std::string::npos) throw UsageError(Msg::unknown_unit, h.substr(bracket), variable);
            // For "p[bar]" the bracket is at 1 and its close at 5, so three characters from 2 give
            // "bar". Without a bracket the unit stays empty.
            unit = h.substr(bracket + 1, close - bracket - 1);
        }
        given.push_back({index, vaplox_cli::parse_unit(unit, index, units), f});
    }
    std::string names;
    for (const Column& c : given) names += (names.empty() ? "" : ",") + header[c.field];
    std::vector<short> indices;
    for (const Column& c : given) indices.push_back(c.index);
    if (given.size() != 2) throw ChartError(ChartMessage::header_needed, source + " (" + names + ")");
    const vaplox_cli::Pair pair = vaplox_cli::pair_of_indices(indices, vaplox_cli::Scope::state);

    std::vector<StateInput> states;
    while (read_line(in, line, source, number + 1)) {
        ++number;
        if (trimmed(line).empty()) continue;
        const std::vector<std::string> fields = fields_of(line, separator);
        // Has to come before the fields are used: c.field is a position in the header and indexes
        // the row unchecked.
        if (fields.size() != header.size())
            throw UsageError(Msg::wrong_fields, where(source, number) + ": " + std::to_string(fields.size()),
                             std::to_string(header.size()));
        StateInput state;
        state.pair = pair.code;
        // Values go by property index, not by column order: the column whose index is
        // pair.index[0] fills given1, wherever it stands in the header.
        for (const Column& c : given) {
            const std::string& text = fields[c.field];
            if (text.empty()) throw ChartError(ChartMessage::missing_value, where(source, number));
            double value = 0;
            if (!vaplox_cli::read_number(text, value, decimal_comma))
                throw UsageError(Msg::bad_number, where(source, number) + ": " + text);
            (c.index == pair.index[0] ? state.given1 : state.given2) = c.unit.to_si(c.index, value);
        }
        // Without a "name" column name_field is still header.size(), which equals fields.size()
        // here, so the name keeps its default.
        if (name_field < fields.size()) state.name = fields[name_field];
        states.push_back(state);
    }
    return states;
}

StateInput parse_state_option(const std::string& text, short units)
{
    const auto quantities = vaplox_cli::parse_assignment_list(text, units, vaplox_cli::Scope::state);
    std::vector<short> indices;
    for (const auto& q : quantities) indices.push_back(q.index);
    const vaplox_cli::Pair pair = vaplox_cli::pair_of_indices(indices, vaplox_cli::Scope::state);
    StateInput state;
    state.pair = pair.code;
    // As for the rows, pair.index and not the order typed decides which value becomes given1.
    for (const auto& q : quantities) (q.index == pair.index[0] ? state.given1 : state.given2) = q.si;
    return state;
}

} // namespace vaplox::charts
