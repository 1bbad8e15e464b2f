// Reading help pages out of a help file.
#include "helpfile.h"

#include <cctype>

#include "cp437.h"

namespace textwin {
namespace {

// Finds the page of one category in help text already in memory and converts it to code page 437.
// find_help_page walks the text line by line, page_start decides which category an "@@" line
// opens, and help_text_to_cp437 converts the heading and each body line separately, so tab stops
// count from the start of each line. The parsing works on views into the caller's text, while the
// returned page owns its strings.
constexpr int tab_width = 8;
constexpr long smallest_category = -32768;
constexpr long largest_category = 32767;

bool starts_with(std::string_view line, std::string_view prefix) {
  return line.substr(0, prefix.size()) == prefix;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The category and heading of a page-start line; nullopt when the line
// names no usable category (such a page can never be shown).
std::optional<std::pair<int, std::string_view>> page_start(std::string_view line) {
  std::string_view rest = line.substr(2);
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  bool negative = false;
  if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  long value = 0;
  std::size_t digits = 0;
  while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits]))) {
    value = value * 10 + (rest[digits] - '0');
    // Stopping here keeps a long run of digits from overflowing. 32768 itself gets through because
    // "-32768" is valid; "+32768" is turned down by the range check below.
    if (value > largest_category + 1) return std::nullopt;
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  rest.remove_prefix(digits);
  // The number must end at white space or the end of the line: "12 Files" is category 12, "12a" is
  // none.
  if (!rest.empty() && !std::isspace(static_cast<unsigned char>(rest.front()))) return std::nullopt;
  if (negative) value = -value;
  if (value < smallest_category || value > largest_category) return std::nullopt;
  return std::make_pair(static_cast<int>(value), trim(rest));
}

}  // namespace

std::string help_text_to_cp437(std::string_view utf8) {
  std::string expanded;
  for (char c : utf8) {
    if (c == '\t') {
      // Tab stops count characters, not bytes: count the UTF-8 lead bytes.
      std::size_t shown = 0;
      for (char e : expanded)
        if ((static_cast<unsigned char>(e) & 0xC0) != 0x80) ++shown;
      // A tab makes at least one space: after 3 characters it adds 5, and after 8 it adds 8 more.
      do {
        expanded += ' ';
        ++shown;
      } while (shown % tab_width != 0);
    } else if (c != '\r') {
      expanded += c;
    }
  }
  std::string out = utf8_to_cp437(expanded);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return out;
}

std::optional<HelpPage> find_help_page(std::string_view text, int category) {
  if (starts_with(text, "\xEF\xBB\xBF")) text.remove_prefix(3);   // byte-order mark
  std::optional<HelpPage> page;
  bool in_page = false;
  std::size_t pos = 0;
  // With <=, text ending in a newline yields one last empty line, which the trimming at the end
  // removes again.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = end + 1;
    if (starts_with(line, "##")) continue;
    if (starts_with(line, "@@")) {
      // Any "@@" line ends the page, even one with an unusable or repeated category, so the first
      // match wins.
      if (in_page) break;   // the page we wanted has ended
      const auto start = page_start(line);
      if (start && start->first == category) {
        in_page = true;
        page = HelpPage{help_text_to_cp437(start->second), {}};
      }
      continue;
    }
    if (in_page) page->lines.push_back(help_text_to_cp437(line));
  }
  if (page) {
    while (!page->lines.empty() && trim(page->lines.back()).empty()) page->lines.pop_back();
  }
  return page;
}

}  // namespace textwin
