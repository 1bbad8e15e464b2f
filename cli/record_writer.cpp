/*
 * Builds output text by appending to a string the caller owns; printing is left to the caller. The
 * constructor settles column names, widths, separator and digits once, so that header and row lay
 * out the same columns. The output is header, then row for consecutive row numbers from 0, then
 * footer; for JSON these three together make one valid array. Fields go through text_field or
 * value_field, which place the separator and apply the rules of the format. A single state in text
 * form bypasses the class and uses write_property_list.
 */
#include "record_writer.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "names.h"
#include "number_text.h"

namespace vaplox_cli {
namespace {

// Text columns: %g-style numbers need the digits plus sign, point and a
// four-character exponent; one blank separates the columns.
constexpr int text_digits = 6;
// With the default 6 digits a number column is 13 wide.
constexpr std::size_t number_extra_width = 7;
constexpr std::size_t symbol_width = 10;
constexpr std::size_t unit_width = 12;
constexpr const char *missing_text = "******";

std::string column_name(short units, short index) {
    const std::string unit = unit_name(units, index);
    return unit.empty() ? short_name(index) : short_name(index) + "[" + unit + "]";
}

// Returns the text quoted and escaped for JSON. The replace handler turns invalid UTF-8 into the
// replacement character, where the default handler would throw on such input.
std::string json_string(std::string_view text) {
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Text wider than the column goes out whole and shifts the rest of the line; it is not cut. The
// comparison before each subtraction keeps the unsigned difference from wrapping around.
void pad(std::string &out, std::string_view text, std::size_t width, bool right) {
    const std::size_t used = text_width(text);
    if (right && used < width) out.append(width - used, ' ');
    out.append(text);
    if (!right && used < width) out.append(width - used, ' ');
}

// An explicit digit count wins in every format. Otherwise text gets 6 and the other formats get 0,
// which append_number receives as it is.
int digits_for(const Settings &settings) {
    if (settings.digits > 0) return settings.digits;
    return settings.format == Format::text ? text_digits : 0;
}

} // namespace

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). The three bytes of "m³" give
// a width of 2.
std::size_t text_width(std::string_view text) {
    std::size_t width = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++width;
    return width;
}

// Keeps a reference to settings, which must outlive the writer. With a decimal comma CSV separates
// by semicolons, since a comma would split the numbers; TSV keeps its tab either way.
RecordWriter::RecordWriter(const Settings &settings, std::vector<std::string> carried_names,
                           std::vector<short> given, std::vector<short> properties)
    : settings_(settings), carried_names_(std::move(carried_names)), given_(std::move(given)),
      properties_(std::move(properties)),
      separator_(settings.format == Format::tsv ? '\t' : settings.decimal_comma ? ';' : ','),
      digits_(digits_for(settings)) {
    for (short index : given_) given_names_.push_back(column_name(settings.units, index));
    for (short index : properties_) property_names_.push_back(column_name(settings.units, index));
    const std::size_t number_width =
        static_cast<std::size_t>(digits_ > 0 ? digits_ : text_digits) + number_extra_width;
    // Shortest texts of doubles take up to 24 characters with their separator.
    constexpr std::size_t number_bytes = 24, field_bytes = 16;
    // Two given values, five properties and one carried field make 7 * 24 + 3 * 16 = 216 bytes a
    // row; the 2 stands for status and message.
    row_bytes_ = (given_.size() + properties_.size()) * number_bytes + (carried_names_.size() + 2) * field_bytes;
    // The widths are stored in the order carried, given, properties, and header and row walk them
    // with one running column index in that same order.
    for (const std::string &name : carried_names_) widths_.push_back(text_width(name));
    for (short index : given_)
        widths_.push_back(std::max({number_width, text_width(short_name(index)),
                                    text_width(unit_name(settings.units, index))}));
    for (short index : properties_)
        widths_.push_back(std::max({number_width, text_width(short_name(index)),
                                    text_width(unit_name(settings.units, index))}));
}

// Goes before each field but the first of a line or object, and clears first. A caller that sets
// first back to true suppresses the next separator.
void RecordWriter::field_separator(std::string &out, bool &first) const {
    if (!first) {
        if (settings_.format == Format::text) out += ' ';
        else if (settings_.format == Format::json) out += ',';
        else out += separator_;
    }
    first = false;
}

// The width matters to the text format alone; the others ignore it, and callers pass 0 there.
void RecordWriter::text_field(std::string &out, bool &first, std::string_view text, std::size_t width) const {
    field_separator(out, first);
    switch (settings_.format) {
    case Format::text: pad(out, text, width, false); break;
    // Tabs and line breaks become blanks because this output has no quoting that could hold them
    // inside a field.
    case Format::tsv:
        for (char c : text) out += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
        break;
    case Format::csv:
        // Quotes are added only where the field would otherwise break the record: a"b goes out as
        // "a""b". With ';' as separator a comma needs no quoting.
        if (text.find_first_of(std::string{separator_, '"', '\n', '\r'}) == std::string_view::npos) {
            out.append(text);
        } else {
            out += '"';
            for (char c : text) {
                if (c == '"') out += '"';
                out += c;
            }
            out += '"';
        }
        break;
    case Format::json: out += json_string(text); break;
    }
}

// The separator is written before the value is looked at, so a missing value in CSV or TSV leaves
// an empty field and later columns keep their place. The name is used by JSON only.
void RecordWriter::value_field(std::string &out, bool &first, const std::string &name, double value,
                               std::size_t width) const {
    field_separator(out, first);
    if (settings_.format == Format::json) {
        out += json_string(name);
        out += ':';
        // JSON has no number for NaN or infinity, so both become null. Its decimal sign stays a
        // point whatever the settings say.
        if (std::isfinite(value)) append_number(out, value, digits_, false);
        else out += "null";
        return;
    }
    if (std::isnan(value)) {
        if (settings_.format == Format::text) pad(out, missing_text, width, true);
        return;
    }
    if (settings_.format != Format::text) {
        append_number(out, value, digits_, settings_.decimal_comma);
        return;
    }
    std::string number;
    append_number(number, value, digits_, settings_.decimal_comma);
    pad(out, number, width, true);
}

void RecordWriter::header(std::string &out) const {
    const std::string status = message(settings_.language, Msg::column_status);
    const std::string note = message(settings_.language, Msg::column_message);
    bool first = true;
    switch (settings_.format) {
    case Format::json: out += "[\n"; return;
    case Format::text: {
        // Symbols on the first line, units on the second.
        std::size_t column = 0;
        for (const std::string &name : carried_names_) text_field(out, first, name, widths_[column++]);
        // Symbols are set to the right, as the numbers below them are, while carried fields are
        // set to the left.
        for (short index : given_) {
            field_separator(out, first);
            pad(out, short_name(index), widths_[column++], true);
        }
        for (short index : properties_) {
            field_separator(out, first);
            pad(out, short_name(index), widths_[column++], true);
        }
        field_separator(out, first);
        out += note;
        out += '\n';
        // The units line starts over at the first column. Carried fields have no unit and get
        // blanks of their full width, which keeps the units under their symbols.
        first = true;
        column = 0;
        for (std::size_t k = 0; k < carried_names_.size(); ++k) text_field(out, first, "", widths_[column++]);
        for (short index : given_) {
            field_separator(out, first);
            pad(out, unit_name(settings_.units, index), widths_[column++], true);
        }
        for (short index : properties_) {
            field_separator(out, first);
            pad(out, unit_name(settings_.units, index), widths_[column++], true);
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        out += '\n';
        return;
    }
    case Format::csv:
    case Format::tsv:
        for (const std::string &name : carried_names_) text_field(out, first, name, 0);
        for (const std::string &name : given_names_) text_field(out, first, name, 0);
        text_field(out, first, status, 0);
        text_field(out, first, note, 0);
        for (const std::string &name : property_names_) text_field(out, first, name, 0);
        out += '\n';
        return;
    }
}

void RecordWriter::reserve_rows(std::string &out, std::size_t rows) const {
    out.reserve(out.size() + rows * row_bytes_);
}

// Expects row.given and row.values to hold one number for each given and property column. The
// order of fields must match header: carried, given, status and message, properties; text drops
// the status and puts the message last.
void RecordWriter::row(std::string &out, std::size_t row_number, const Row &row) const {
    bool first = true;
    std::size_t column = 0;
    const bool json = settings_.format == Format::json;
    // The comma goes before each object after the first, so no row needs to know whether it is the
    // last.
    if (json) out += row_number == 0 ? "{" : ",\n{";
    // A CSV record goes out as it came in, quotes and all.
    const bool verbatim = settings_.format == Format::csv && !carried_names_.empty() && !row.carried;
    // The record counts as already written fields, so the next one starts with a separator. The
    // column index stays behind here, which is harmless because CSV ignores widths.
    if (verbatim) {
        out.append(row.carried_record);
        first = false;
    }
    // A record with fewer fields than there are names is filled up with empty fields.
    for (std::size_t k = 0; k < carried_names_.size() && !verbatim; ++k) {
        const std::string_view field =
            row.carried && k < row.carried->size() ? (*row.carried)[k] : std::string_view();
        // The key takes the comma; setting first to true then keeps text_field from putting
        // another one between the colon and the value. Status and message below do the same.
        if (json) {
            field_separator(out, first);
            out += json_string(carried_names_[k]);
            out += ':';
            first = true;
        }
        text_field(out, first, field, widths_[column++]);
    }
    for (std::size_t k = 0; k < given_.size(); ++k)
        value_field(out, first, given_names_[k], row.given[k], widths_[column++]);
    if (settings_.format != Format::text) {
        if (json) {
            field_separator(out, first);
            out += "\"status\":";
            first = true;
        }
        text_field(out, first, outcome_word(row.outcome), 0);
        if (json) {
            field_separator(out, first);
            out += "\"message\":";
            first = true;
        }
        text_field(out, first, row.message, 0);
    }
    for (std::size_t k = 0; k < properties_.size(); ++k)
        value_field(out, first, property_names_[k], row.values[k], widths_[column++]);
    // A row without a message ends at its last number, with no trailing blank.
    if (settings_.format == Format::text && !row.message.empty()) {
        field_separator(out, first);
        out += row.message;
    }
    out += json ? "}" : "\n";
}

// With no rows at all, header and footer still form a valid empty array.
void RecordWriter::footer(std::string &out) const {
    if (settings_.format == Format::json) out += "\n]\n";
}

// The values array must hold one entry for each property, in the same order.
void write_property_list(std::string &out, const Settings &settings, const std::vector<short> &properties,
                         const double *values) {
    // Falls back to 6 digits whatever the format, since this list is text in any case.
    const int digits = settings.digits > 0 ? settings.digits : text_digits;
    const std::size_t value_width = static_cast<std::size_t>(digits) + number_extra_width;
    for (std::size_t k = 0; k < properties.size(); ++k) {
        const short index = properties[k];
        const std::string symbol = short_name(index);
        pad(out, symbol, symbol_width, false);
        out += ' ';
        std::string number;
        if (std::isnan(values[k])) number = missing_text;
        else append_number(number, values[k], digits, settings.decimal_comma);
        pad(out, number, value_width, true);
        out += ' ';
        pad(out, unit_name(settings.units, index), unit_width, false);
        // The name is left out where it would only repeat the symbol. Blanks left by the padding
        // are then trimmed from the line's end.
        const std::string name = long_name(settings.language, index);
        if (name != symbol) {
            out += ' ';
            out += name;
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        out += '\n';
    }
}

} // namespace vaplox_cli
