#include "csv_reader.h"

#include <cerrno>

namespace vaplox_cli {
namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// One pass over a record: a field that begins with a quote runs to the lone
// quote that closes it, "" standing for one quote; anywhere else a quote is a
// character like any other, so that 12" in a note does not swallow the rows
// after it. add(c) receives the characters of the fields, next_field() each
// separator outside quotes. True when the record ends inside quotes.
template <typename Add, typename NextField>
bool scan_record(std::string_view record, char separator, Add &&add, NextField &&next_field) {
    bool quoted = false, field_start = true;
    for (std::size_t at = 0; at < record.size(); ++at) {
        const char c = record[at];
        if (quoted) {
            if (c != '"') {
                add(c);
            } else if (at + 1 < record.size() && record[at + 1] == '"') {
                add(c);
                ++at;
            } else {
                quoted = false;
            }
        } else if (c == separator) {
            next_field();
            field_start = true;
            continue;
        } else if (c == '"' && field_start) {
            quoted = true;
        } else {
            add(c);
        }
        field_start = false;
    }
    return quoted;
}

bool ends_in_quotes(std::string_view record, char separator) {
    return scan_record(record, separator, [](char) {}, [] {});
}

} // namespace

bool CsvReader::next_line(std::string &line) {
    line.clear();
    errno = 0;
    std::size_t read = 0;
    int c = EOF;
    while ((c = getc_unlocked(stream_)) != EOF) {
        ++read;
        if (c == '\n') break;
        if (line.size() < longest_line)
            line += static_cast<char>(c);
        else
            too_long_ = true;
    }
    if (std::ferror(stream_) != 0) {
        error_ = errno != 0 ? errno : EIO;
        return false;
    }
    if (read == 0) return false;
    consumed_ += static_cast<double>(read);
    ++lines_;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool CsvReader::next(std::string &record) {
    too_long_ = false;
    record_line_ = lines_ + 1;
    if (!next_line(record)) return false;
    // A quoted field left open at the line end goes on over the next line; a
    // quote never closed ends its record at a bounded length.
    std::string more;
    while (!too_long_ && ends_in_quotes(record, separator_) && next_line(more)) {
        record += '\n';
        record += more;
        too_long_ = too_long_ || record.size() > longest_line;
    }
    if (too_long_) record.clear();
    return true;
}

void drop_byte_order_mark(std::string &first_line) {
    if (first_line.compare(0, byte_order_mark.size(), byte_order_mark) == 0)
        first_line.erase(0, byte_order_mark.size());
}

void split_fields(std::string_view record, char separator, std::vector<std::string> &fields) {
    fields.clear();
    fields.emplace_back();
    scan_record(record, separator, [&](char c) { fields.back() += c; }, [&] { fields.emplace_back(); });
}

} // namespace vaplox_cli
