// Rows of results as text columns, CSV, TSV or JSON: carried input fields,
// given values, a status and message, and the requested properties.
#ifndef VAPLOX_CLI_RECORD_WRITER_H
#define VAPLOX_CLI_RECORD_WRITER_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation.h"
#include "settings.h"

namespace vaplox_cli {

struct Row {
    const std::vector<std::string_view> *carried = nullptr; // input fields as read
    std::string_view carried_record;                        // or, for CSV, the record as read
    const double *given = nullptr;                          // in the output units
    Outcome outcome = Outcome::ok;
    std::string_view message;                               // empty when ok
    const double *values = nullptr;                         // one per property
};

class RecordWriter {
  public:
    RecordWriter(const Settings &settings, std::vector<std::string> carried_names,
                 std::vector<short> given, std::vector<short> properties);

    void header(std::string &out) const;
    // Room in out for rows more rows, so that appending does not copy.
    void reserve_rows(std::string &out, std::size_t rows) const;
    // row_number counts from 0 over the whole output (JSON separates rows).
    void row(std::string &out, std::size_t row_number, const Row &row) const;
    void footer(std::string &out) const;

  private:
    void field_separator(std::string &out, bool &first) const;
    void text_field(std::string &out, bool &first, std::string_view text, std::size_t width) const;
    void value_field(std::string &out, bool &first, const std::string &name, double value,
                     std::size_t width) const;

    const Settings &settings_;
    std::vector<std::string> carried_names_;
    std::vector<short> given_;
    std::vector<short> properties_;
    std::vector<std::string> given_names_;    // "p[bar]"
    std::vector<std::string> property_names_;
    std::vector<std::size_t> widths_;         // text format: carried, given, properties
    char separator_;
    int digits_;
    std::size_t row_bytes_; // a generous guess of the text of a row
};

// The text form of one state: symbol, value, unit and long name, one a line.
void write_property_list(std::string &out, const Settings &settings, const std::vector<short> &properties,
                         const double *values);

// Display width of UTF-8 text (one column per character).
std::size_t text_width(std::string_view text);

} // namespace vaplox_cli

#endif
