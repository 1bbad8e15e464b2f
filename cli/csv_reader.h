// Reading CSV records one at a time from a stream, in constant memory: a
// record is one line, or more where a quoted field holds line ends.
#ifndef VAPLOX_CLI_CSV_READER_H
#define VAPLOX_CLI_CSV_READER_H

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace vaplox_cli {

// The longest line and record kept, in bytes: generous for any table, and a
// bound on the memory a line without its end can take.
constexpr std::size_t longest_line = std::size_t{1} << 20;

class CsvReader {
  public:
    // separator: the one between fields, outside of which quotes are looked for.
    CsvReader(std::FILE *stream, char separator) : stream_(stream), separator_(separator) {}
    CsvReader(const CsvReader &) = delete;
    CsvReader &operator=(const CsvReader &) = delete;
    // The next record without its line end; false at the end of the input.
    // A line longer than longest_line is read to its end but not kept: the
    // record is then empty and too_long() true.
    bool next(std::string &record);
    bool too_long() const { return too_long_; }
    // The number of the first line of the last record (1 for the first line).
    std::size_t line_number() const { return record_line_; }
    // Bytes read so far.
    double consumed() const { return consumed_; }
    // Why the input could not be read (an errno value), or 0: a read that
    // failed ends the records as the end of the input does.
    int error() const { return error_; }

  private:
    bool next_line(std::string &line);
    std::FILE *stream_;
    char separator_;
    double consumed_ = 0.0;
    int error_ = 0;
    bool too_long_ = false;
    std::size_t lines_ = 0;
    std::size_t record_line_ = 0;
};

// The fields of a record: separator between fields, '"' around a field that
// holds separators, quotes ("" for one) or line ends; a quote that does not
// begin a field is part of its text.
void split_fields(std::string_view record, char separator, std::vector<std::string> &fields);

// The first line of a file without the UTF-8 byte order mark that spreadsheets
// write before it.
void drop_byte_order_mark(std::string &first_line);

} // namespace vaplox_cli

#endif
