// The help-file format: UTF-8 text; "@@ <category> [heading]" starts the page
// of a category, which runs to the next "@@" line or the end of the file;
// lines beginning with "##" are comments.
#ifndef TEXTWIN_SRC_HELPFILE_H
#define TEXTWIN_SRC_HELPFILE_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace textwin {

struct HelpPage {
  std::string heading;              // code page 437
  std::vector<std::string> lines;   // code page 437, tabs expanded
};

// The first page of `category` in the file's text, if there is one.
std::optional<HelpPage> find_help_page(std::string_view file_text, int category);
// One line of help text as code page 437 bytes.
std::string help_text_to_cp437(std::string_view utf8);

}  // namespace textwin

#endif
