#include "csv_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sys/types.h>

namespace vaplox_cli {
namespace {

constexpr std::size_t longest_record = std::size_t{1} << 20;
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

} // namespace

CsvReader::~CsvReader() { std::free(buffer_); }

bool CsvReader::next_line(std::string &line) {
    errno = 0;
    const ssize_t length = ::getline(&buffer_, &capacity_, stream_);
    if (length < 0) {
        if (std::ferror(stream_) != 0) error_ = errno != 0 ? errno : EIO;
        return false;
    }
    consumed_ += static_cast<double>(length);
    line.assign(buffer_, static_cast<std::size_t>(length));
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool CsvReader::next(std::string &record) {
    if (!next_line(record)) return false;
    // An odd count of quotes leaves a quoted field open over the line end;
    // a quote never closed ends its record at a bounded length.
    std::string more;
    while (std::count(record.begin(), record.end(), '"') % 2 == 1 && record.size() < longest_record &&
           next_line(more)) {
        record += '\n';
        record += more;
    }
    return true;
}

void drop_byte_order_mark(std::string &first_line) {
    if (first_line.compare(0, byte_order_mark.size(), byte_order_mark) == 0)
        first_line.erase(0, byte_order_mark.size());
}

void split_fields(std::string_view record, char separator, std::vector<std::string> &fields) {
    fields.clear();
    fields.emplace_back();
    bool quoted = false;
    for (std::size_t at = 0; at < record.size(); ++at) {
        const char c = record[at];
        if (quoted) {
            if (c == '"' && at + 1 < record.size() && record[at + 1] == '"') {
                fields.back() += '"';
                ++at;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == separator) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
}

} // namespace vaplox_cli
