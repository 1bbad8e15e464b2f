// Help: the bound help file, the current category with its stack of saved
// categories, and the help window that F1 opens.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "helpfile.h"
#include "kit.h"

namespace textwin {
namespace {

// Keeps track of which help topic fits the program's present place and shows it in a scrollable
// window. HLPDEF finds the help file and switches help on; HLPSET, HLPADD, HLPPOP and the entry
// forms change the current category. The help key or HLPSHOW leads to show(), which loads the page
// for that category, runs its own key loop and then restores the cursor. All of it shares one
// HelpState, in which category 0 means that no topic is set.
constexpr std::size_t help_stack_depth = 16;
// The help window's own texts until HLPTXT gives others.
constexpr const char* default_missing_notice = "No help is available for this topic.";
constexpr const char* default_unreadable_notice = "The help file cannot be read.";
constexpr const char* default_scroll_hint = " \x18\x19 PgUp PgDn: scroll   Esc: close ";
constexpr int text_margin = 1;   // blank columns left of the text

struct HelpState {
  bool defined = false;
  std::string file;   // resolved path
  int key = K_F1;
  int window_attr = 0x37, border_attr = 0x3F, notice_attr = 0x30;
  int heading_attr = 0x3F, hint_attr = 0x73;
  int box = BOX_SINGLE;
  VFUNC before = nullptr;
  WRECT window{0, 0, SCREEN_ROWS - 1, SCREEN_COLS - 1};
  std::string title;
  int title_position = TP_CENTER;
  int title_attr = 0x3F;
  int current = 0;
  std::vector<int> stack;
  // On from before the hook runs until the window is closed, so that neither the help key nor
  // HLPSHOW opens help inside help.
  bool showing = false;
  std::string search_path;   // empty: the default folders
  std::string scroll_hint = default_scroll_hint;
  std::string missing_notice = default_missing_notice;
  std::string unreadable_notice = default_unreadable_notice;
};

HelpState& state() {
  // Never destroyed: the exit hook may still use it after static destructors ran.
  static HelpState& s = *new HelpState;
  return s;
}

std::string program_folder() {
  char path[4096];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  // readlink() adds no terminator, so the string is built from the returned length. On failure the
  // current folder serves instead.
  if (n <= 0) return ".";
  std::string p(path, static_cast<std::size_t>(n));
  const std::size_t slash = p.rfind('/');
  // "/opt/app/run" gives "/opt/app". A program directly in the root gives an empty string, which
  // still works once resolve() adds "/" and the name.
  return slash == std::string::npos ? "." : p.substr(0, slash);
}

bool readable(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return static_cast<bool>(in);
}

// Looks the help file up by name: as given when it names a folder, else in
// the search folders (by default the current folder, the program's folder
// and the "help" folder beside the program).
std::string resolve(const std::string& name) {
  // An empty result means not found, here and at the end.
  if (name.find('/') != std::string::npos) return readable(name) ? name : "";
  std::vector<std::string> folders;
  if (state().search_path.empty()) {
    const std::string here = program_folder();
    folders = {".", here, here + "/help"};
  } else {
    // The list is split at colons and an empty entry stands for the current folder: "a::b"
    // searches a, then ".", then b. The first readable match wins.
    std::stringstream list(state().search_path);
    std::string folder;
    while (std::getline(list, folder, ':')) folders.push_back(folder.empty() ? "." : folder);
  }
  for (const std::string& folder : folders) {
    const std::string candidate = folder + "/" + name;
    if (readable(candidate)) return candidate;
  }
  return "";
}

// With no current category, the most recently saved one that is not 0 is used: a stack of 5, 0, 7,
// 0 gives 7. If there is none, 0 is looked up like any other category.
int category_to_show() {
  const HelpState& s = state();
  if (s.current != 0) return s.current;
  for (auto it = s.stack.rbegin(); it != s.stack.rend(); ++it)
    if (*it != 0) return *it;
  return 0;
}

struct PageText {
  std::vector<std::pair<std::string, int>> lines;   // text and attribute
  bool notice = false;
};

// Reads the file anew each time help opens, so changes to it show without another HLPDEF. A
// failure becomes a one-line notice instead of an error, so the user still sees a window.
PageText load_page(int category) {
  const HelpState& s = state();
  PageText text;
  std::ifstream in(s.file, std::ios::binary);
  if (!in) {
    text.lines.push_back({s.unreadable_notice, s.notice_attr});
    text.notice = true;
    return text;
  }
  std::ostringstream content;
  content << in.rdbuf();
  const auto page = find_help_page(content.str(), category);
  if (!page) {
    text.lines.push_back({s.missing_notice, s.notice_attr});
    text.notice = true;
    return text;
  }
  if (!page->heading.empty()) {
    text.lines.push_back({page->heading, s.heading_attr});
    // The heading and this blank line are ordinary lines of the page and scroll away with it.
    text.lines.push_back({"", s.window_attr});
  }
  for (const std::string& line : page->lines) text.lines.push_back({line, s.window_attr});
  return text;
}

// Paints the whole window from line first on; the fill removes what the previous position left
// behind short lines and below the end.
void draw_page(Window& w, const PageText& text, int first) {
  window_fill(w, static_cast<unsigned char>(state().window_attr));
  for (int r = 0; r < w.inner_rows(); ++r) {
    const std::size_t i = static_cast<std::size_t>(first + r);
    if (i >= text.lines.size()) break;
    const auto& [line, attr] = text.lines[i];
    if (text.notice) {
      // Centers the notice: 36 characters in 78 columns start at (78 - 36) / 2 = 21. One wider
      // than the window starts at 0.
      const int col = std::max(0, (w.inner_cols() - static_cast<int>(line.size())) / 2);
      window_text(w, w.inner_rows() / 2, col, static_cast<unsigned char>(attr), line);
    } else {
      window_text(w, r, text_margin, static_cast<unsigned char>(attr), line);
    }
  }
}

void show(int category) {
  HelpState& s = state();
  s.showing = true;
  // Runs before the page is loaded and before the window opens, so whatever it changes in the help
  // settings already counts for this showing.
  if (s.before) s.before();
  const PageText text = load_page(category);
  Window* w = window_open(s.window.top, s.window.left, s.window.bottom, s.window.right, s.box,
                          s.border_attr, s.window_attr);
  if (!w) {
    s.showing = false;
    return;
  }
  // The window is found again by its handle for each redraw, so no pointer is kept across
  // read_key().
  const int handle = w->handle;
  if (!s.title.empty()) {
    const int room = w->width() - 2;
    // A title longer than the top border between the corners is cut to fit.
    const int length = std::min(static_cast<int>(s.title.size()), room);
    int offset = 1;
    // With 78 columns between the corners and a title of 10, the offset is 1 + 68 / 2 = 35
    // centered and 1 + 68 = 69 at the right; other positions keep 1.
    if (s.title_position == TP_CENTER) offset = 1 + (room - length) / 2;
    if (s.title_position == TP_RIGHT) offset = 1 + room - length;
    window_border_text(*w, false, offset, static_cast<unsigned char>(s.title_attr),
                       std::string_view(s.title).substr(0, static_cast<std::size_t>(length)));
  }
  const int rows = w->inner_rows();
  // The highest line that may stand at the top: 30 lines in 23 rows give 7, so the last page is
  // full. It is 0 when everything fits, and then no scroll hint is drawn.
  const int last_first = std::max(0, static_cast<int>(text.lines.size()) - rows);
  if (last_first > 0) window_border_text(*w, true, 2, static_cast<unsigned char>(s.hint_attr), s.scroll_hint);
  const ScreenImage& screen = visible_screen();
  // Copied before the cursor is hidden, so that the state from before can be put back at the end.
  const int cursor_row = screen.cursor_row, cursor_col = screen.cursor_col;
  const bool cursor_was_visible = screen.cursor_visible;
  set_cursor_visible(false);

  int first = 0;
  for (bool open = true; open;) {
    draw_page(*window_find(handle), text, first);
    switch (read_key(-1.0)) {
      case K_UP: first = std::max(0, first - 1); break;
      case K_DOWN: first = std::min(last_first, first + 1); break;
      case K_PGUP: first = std::max(0, first - rows); break;
      case K_PGDN: first = std::min(last_first, first + rows); break;
      case K_HOME: first = 0; break;
      case K_END: first = last_first; break;
      // Any other key closes the window, not just Escape, and is used up by doing so.
      default: open = false;
    }
  }
  window_close(handle);
  set_cursor(cursor_row, cursor_col);
  set_cursor_visible(cursor_was_visible);
  s.showing = false;
}

}  // namespace

void help_reset() { state() = HelpState{}; }

// The help key counts as an ordinary key while help is off or its window is already open.
bool help_takes_key(int key) {
  const HelpState& s = state();
  return s.defined && !s.showing && key == s.key;
}

void help_show_current() { show(category_to_show()); }

// Used by the forms, which call it on entering a field and put the old category back after the
// run. It leaves the saved stack alone.
void help_enter_category(int category) { state().current = category; }

}  // namespace textwin

using namespace textwin;

int HLPDEF(const char* file, int key, int window_attr, int border_attr, int notice_attr,
           int heading_attr, int hint_attr, int box, VFUNC before) {
  HelpState& s = state();
  // Switched off first, so a failed call leaves no help defined even if an earlier file was in
  // use. The window, title, texts, category and stack are kept from one definition to the next.
  s.defined = false;
  if (!file || !*file) return fail(TW_BAD_ARGUMENT);
  const std::string path = resolve(file);
  if (path.empty()) return fail(TW_NO_HELP_FILE);
  s.defined = true;
  s.file = path;
  s.key = key;
  s.window_attr = clamp_attr(window_attr);
  s.border_attr = clamp_attr(border_attr);
  s.notice_attr = clamp_attr(notice_attr);
  s.heading_attr = clamp_attr(heading_attr);
  s.hint_attr = clamp_attr(hint_attr);
  s.box = box;
  s.before = before;
  return succeed();
}

int HLPOFF() {
  state().defined = false;
  return succeed();
}

int HLPWIND(int top, int left, int bottom, int right, int box) {
  HelpState& s = state();
  if (!s.defined) return fail(TW_NO_HELP);
  // The corners are inclusive and the size must be at least 3 by 3, which leaves one cell inside
  // the border: a top of 5 needs a bottom of 7 or more.
  if (top < 0 || left < 0 || bottom >= SCREEN_ROWS || right >= SCREEN_COLS || bottom < top + 2 ||
      right < left + 2)
    return fail(TW_BAD_COORDS);
  s.window = {top, left, bottom, right};
  s.box = box;
  return succeed();
}

int HLPTTL(const char* title, int position, int attr) {
  HelpState& s = state();
  if (!s.defined) return fail(TW_NO_HELP);
  s.title = cp437_text(title);
  s.title_position = position;
  s.title_attr = clamp_attr(attr);
  return succeed();
}

int HLPTXT(const char* scroll_hint, const char* missing_notice, const char* unreadable_notice) {
  // Kept also while no help is defined, for the next file that is found.
  HelpState& s = state();
  // A null pointer keeps the present text, while an empty string replaces it.
  if (scroll_hint) s.scroll_hint = scroll_hint;
  if (missing_notice) s.missing_notice = missing_notice;
  if (unreadable_notice) s.unreadable_notice = unreadable_notice;
  return succeed();
}

int HLPADD(int category) {
  HelpState& s = state();
  // Succeeds without doing anything when help is off, as HLPPOP does, so a program can keep its
  // calls in place even if its help file was not found.
  if (!s.defined) return succeed();
  if (s.stack.size() < help_stack_depth) s.stack.push_back(s.current);
  s.current = category;
  return succeed();
}

int HLPPOP() {
  HelpState& s = state();
  if (!s.defined) return succeed();
  if (s.stack.empty()) return fail(TW_HELP_STACK_UNDERFLOW);
  s.current = s.stack.back();
  s.stack.pop_back();
  return succeed();
}

// Replaces the current category without saving it, and works while help is off too.
int HLPSET(int category) {
  state().current = category;
  return succeed();
}

int HLPCAT() {
  succeed();
  return state().current;
}

int HLPDEFINED() {
  succeed();
  return state().defined ? 1 : 0;
}

int HLPSHOW() {
  if (!state().defined) return fail(TW_NO_HELP);
  // Reached when the hook given to HLPDEF calls HLPSHOW itself; returning here keeps that from
  // recursing.
  if (state().showing) return succeed();
  help_show_current();
  return succeed();
}

// Takes effect at the next HLPDEF, since the file in use is kept by its resolved path. Null or an
// empty string brings back the default folders.
int HLPPATH(const char* directories) {
  state().search_path = directories ? directories : "";
  return succeed();
}
