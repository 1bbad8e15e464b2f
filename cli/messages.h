// Messages of the command line in the four languages of the library.
#ifndef VAPLOX_CLI_MESSAGES_H
#define VAPLOX_CLI_MESSAGES_H

#include <stdexcept>
#include <string>

namespace vaplox_cli {

enum class Msg {
    unknown_variable,  // word
    unknown_saturation_variable, // word
    unknown_unit,      // word (unit), detail (variable)
    unknown_pair,      // word (the two variables)
    unknown_property,  // word
    unknown_derivative,
    bad_number,
    bad_assignment,    // word: a given value without its '='
    bad_range,
    bad_count,
    repeated_variable,
    missing_values,
    too_many_values,
    unknown_column,     // a --given name missing from the header
    header_variables,   // the header names no or too many given variables
    no_header,          // word: the input, detail: an example header
    out_of_domain,
    no_solution,
    missing_value,
    wrong_fields,
    too_long,           // word: the line number, detail: the longest line in bytes
    batch_summary,      // word: rows, detail: failed
    rows_read,          // word: rows
    cannot_open,
    cannot_write,       // detail: the reason
    bad_option,
    unknown_option,         // word: the options
    option_of_command,      // word: an option typed before its command, detail: the commands
    unexpected_argument,    // word: the arguments
    missing_option_value,   // word: the option
    bad_option_value,       // word: the value, detail: the option with what it takes
    missing_command,        // word: the commands
    missing_argument,       // word: what the command lacks, detail: the command
    column_status,      // header words of the status and message columns
    column_message,
};

// One line of text: the message in the language, with word and detail put
// in where the message names them.
std::string message(short language, Msg id, const std::string &word = {},
                    const std::string &detail = {});

// A command line that cannot be carried out; the program reports it on one
// line of standard error and ends with status 2.
class UsageError : public std::runtime_error {
  public:
    UsageError(Msg id, std::string word, std::string detail = {})
        : std::runtime_error(word), id_(id), word_(std::move(word)), detail_(std::move(detail)) {}
    std::string text(short language) const { return message(language, id_, word_, detail_); }
    Msg id() const { return id_; }

  private:
    Msg id_;
    std::string word_;
    std::string detail_;
};

} // namespace vaplox_cli

#endif
