// Entry forms: fields in the active window, each with a template, a buffer,
// a validation function and enter/leave hooks; run until completed or left
// with Escape.
#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "kit.h"

namespace textwin {
namespace {

constexpr std::string_view file_name_forbidden = "*? ;,=+<>|/[]\"";
constexpr std::string_view template_characters = "?%#F";
constexpr int clear_field_key_char = 0x19;   // Ctrl+Y

struct Field {
  int row = 0, col = 0;
  // Memory owned by the caller and kept as a bare pointer, so it must stay valid until ENTGET
  // returns. It needs one byte more than the template is long, for the closing zero.
  char* buffer = nullptr;
  std::string tmpl;
  int flags = 0, tag = 0, mode = FLD_START_EMPTY;
  VALIDFUNC validate = nullptr;
  int help = 0;
  VFUNC enter = nullptr, leave = nullptr;
  std::string text;   // what the field shows, always tmpl.size() wide

  int width() const { return static_cast<int>(tmpl.size()); }
};

// The one form of the program. ENTDEF starts it, ENTFLD adds its fields in order, and ENTGET runs
// it once and then marks it undefined.
struct FormState {
  // A handle and not a pointer: it is looked up again at each use, so a window closed by a hook is
  // noticed.
  int window = 0;
  int field_attr = 0x70, edit_attr = 0x70;
  int count = 0;
  std::vector<Field> fields;
  bool defined = false;
  // Set when ENTFLD refuses a field. ENTGET then refuses the whole form until a new ENTDEF clears
  // this.
  bool broken = false;
  bool running = false;
  // Index in the order of definition, from 0. It keeps its value after the run, so ENTINDEX can
  // still tell where the form ended.
  int current = -1;
  // Not part of a form's definition: ENTDEF leaves it alone, and it lasts until WSETESC or
  // forms_reset changes it.
  bool escape_allowed = false;
};

FormState& state() {
  // Never destroyed: the exit hook may still use it after static destructors ran.
  static FormState& s = *new FormState;
  return s;
}

bool accepts(char template_char, unsigned char c) {
  if (c < 0x20 || c == 0x7F) return false;
  switch (template_char) {
    case '%': return (c >= '0' && c <= '9') || c == ' ';
    case '#': return c >= '0' && c <= '9';
    case 'F': return file_name_forbidden.find(static_cast<char>(c)) == std::string_view::npos;
    default: return true;   // '?'
  }
}

// Drops the padding on the right only. Leading and inner blanks stay, and an all-blank field gives
// an empty string.
std::string trimmed(const std::string& text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

bool is_typed_character(int key) {
  const int c = KEY_CHAR_OF(key);
  if (c < 0x20 || c == 0x7F) return false;
  return key != K_ESC && key != K_ENTER && key != K_TAB && key != K_BACKSPACE;
}

bool is_editing_key(int key) {
  return key == K_LEFT || key == K_RIGHT || key == K_HOME || key == K_END || key == K_BACKSPACE ||
         key == K_DEL || KEY_CHAR_OF(key) == clear_field_key_char;
}

class FormRun {
 public:
  FormRun() : s_(state()) {}

  // Loads the field texts, draws them all, then handles one key per pass until complete() succeeds
  // or Escape is allowed. Changes stay in Field::text meanwhile, and the callers' buffers are
  // written by complete() alone.
  int run(int start_tag) {
    for (Field& f : s_.fields) {
      f.text.assign(static_cast<std::size_t>(f.width()), ' ');
      if (f.mode != FLD_START_EMPTY && f.buffer) {
        // Reads at most the field's width, so a longer text is cut: "ABCDEFG" in a field of 5
        // shows "ABCDE".
        const std::size_t n = strnlen(f.buffer, static_cast<std::size_t>(f.width()));
        f.text.replace(0, n, f.buffer, n);
      }
    }
    for (int i = 0; i < count(); ++i) draw(i, false);
    // An unknown tag starts the form in the first field. The search does not stop at a match, so
    // of several fields with the same tag the last one wins.
    int start = 0;
    for (int i = 0; i < count(); ++i)
      if (s_.fields[static_cast<std::size_t>(i)].tag == start_tag) start = i;
    enter(start);
    for (;;) {
      show_cursor();
      const int key = read_key(-1.0);
      Field& f = field(current_);
      const bool typed = is_typed_character(key) && KEY_CHAR_OF(key) != clear_field_key_char;
      // The first character typed into a field just entered replaces what it
      // showed; any editing key first means the text is to be edited instead.
      if (typed && fresh_) {
        f.text.assign(static_cast<std::size_t>(f.width()), ' ');
        pos_ = 0;
      }
      // Tab, Enter and the other keys that move between fields leave the flag alone; enter() or
      // refused() sets it anew.
      if (typed || is_editing_key(key)) fresh_ = false;
      if (typed) {
        type(f, static_cast<unsigned char>(KEY_CHAR_OF(key)));
      } else if (KEY_CHAR_OF(key) == clear_field_key_char) {
        f.text.assign(static_cast<std::size_t>(f.width()), ' ');
        pos_ = 0;
      } else if (key == K_LEFT) {
        pos_ = std::max(0, pos_ - 1);
      } else if (key == K_RIGHT) {
        pos_ = std::min(f.width() - 1, pos_ + 1);
      } else if (key == K_HOME) {
        pos_ = 0;
      } else if (key == K_END) {
        // The place just after the text, or the last column when the field is full: with width 5,
        // "AB" gives 2 and "ABCDE" gives 4.
        pos_ = std::min(f.width() - 1, static_cast<int>(trimmed(f.text).size()));
      } else if (key == K_BACKSPACE) {
        if (pos_ > 0) erase(f, --pos_);
      } else if (key == K_DEL) {
        // After a character typed in the last column the cursor stands at the width itself, where
        // there is nothing to delete.
        if (pos_ < f.width()) erase(f, pos_);
      } else if (key == K_ENTER) {
        if (current_ == count() - 1) {
          if (complete()) return TW_OK;
        } else {
          move(1);
        }
      } else if (key == K_TAB || key == K_DOWN) {
        move(1);
      } else if (key == K_SHIFT_TAB || key == K_UP) {
        move(-1);
      } else if (key == K_PGDN || key == K_CTRL_ENTER) {
        if (complete()) return TW_OK;
      } else if (key == K_ESC) {
        if (s_.escape_allowed) {
          // Escape runs the leave hook but neither validates nor copies, so the callers' buffers
          // keep what they held before the form.
          leave(current_);
          return TW_ESCAPE;
        }
        backend().bell();
      }
      // The key may have changed current_, so this draws the field that is being edited now, not
      // necessarily the one that got the key.
      draw(current_, true);
    }
  }

 private:
  int count() const { return static_cast<int>(s_.fields.size()); }
  Field& field(int i) { return s_.fields[static_cast<std::size_t>(i)]; }

  void draw(int i, bool editing) {
    Window* w = window_find(s_.window);
    if (!w) return;
    const Field& f = field(i);
    window_text(*w, f.row, f.col,
                static_cast<unsigned char>(editing ? s_.edit_attr : s_.field_attr), f.text);
  }

  void show_cursor() {
    Window* w = window_find(s_.window);
    if (!w) return;
    const Field& f = field(current_);
    // pos_ may equal the width after the last column was filled; the cursor is then shown on the
    // last character.
    window_show_cursor_at(*w, f.row, f.col + std::min(pos_, f.width() - 1));
  }

  void type(Field& f, unsigned char c) {
    // The width test must come first, because pos_ can stand one past the end of the template.
    if (pos_ >= f.width() || !accepts(f.tmpl[static_cast<std::size_t>(pos_)], c)) {
      backend().bell();
      return;
    }
    // Characters go in at the cursor and push the rest right; a full field
    // takes no more.
    if (f.text.back() != ' ') {
      backend().bell();
      return;
    }
    // Inserting one character and dropping the last, known to be blank, keeps the text at its
    // width: X at 1 in "AB  " gives "AXB ".
    f.text.insert(static_cast<std::size_t>(pos_), 1, static_cast<char>(c));
    f.text.pop_back();
    ++pos_;
  }

  // Closes the gap from the right and pads with a blank, so the width holds: erasing at 1 in
  // "ABCD" gives "ACD ".
  static void erase(Field& f, int at) {
    f.text.erase(static_cast<std::size_t>(at), 1);
    f.text.push_back(' ');
  }

  void enter(int i) {
    current_ = i;
    // Set before the hook runs, so that ENTINDEX called from it names the field being entered.
    s_.current = i;
    Field& f = field(i);
    help_enter_category(f.help);
    pos_ = f.mode == FLD_START_TEXT_END
               ? std::min(f.width() - 1, static_cast<int>(trimmed(f.text).size()))
               : 0;
    // An empty field has nothing to replace, so it does not count as fresh.
    fresh_ = trimmed(f.text).size() > 0;
    if (f.enter) f.enter();
    draw(i, true);
  }

  void leave(int i) {
    s_.current = i;
    Field& f = field(i);
    draw(i, false);
    if (f.leave) f.leave();
  }

  // The field's validation function keeps the cursor in a refused field.
  bool valid(int i) {
    Field& f = field(i);
    if (!f.validate) return true;
    const int previous = s_.current;
    // complete() also checks fields the cursor is not in. ENTINDEX must name the checked field
    // during the call, and the old index is put back afterwards.
    s_.current = i;
    const std::string text = trimmed(f.text);
    const bool ok = f.validate(text.c_str()) == 0;
    s_.current = previous;
    return ok;
  }

  // A refused text stays as it was typed, the cursor where it stood; the
  // next character typed replaces it, as in a field just entered (a full
  // field would take no more), while an editing key edits it in place.
  void refused() { fresh_ = !trimmed(field(current_).text).empty(); }

  void move(int direction) {
    if (!valid(current_)) {
      refused();
      return;
    }
    leave(current_);
    // Adding the count keeps the sum from going negative: in a form of 3 fields, going back from 0
    // gives (0 - 1 + 3) % 3 = 2.
    enter((current_ + direction + count()) % count());
  }

  // Checks the current field first, then the others in circular order: from field 2 of 4 come 3, 0
  // and 1. The first refusal moves the cursor to that field and the form goes on.
  bool complete() {
    if (!valid(current_)) {
      refused();
      return false;
    }
    for (int k = 1; k < count(); ++k) {
      const int j = (current_ + k) % count();
      if (!valid(j)) {
        leave(current_);
        enter(j);
        return false;
      }
    }
    // The leave hook runs before the copying, so it still finds the old contents in the buffers.
    // No buffer is touched until every field has passed.
    leave(current_);
    for (Field& f : s_.fields) {
      if (!f.buffer) continue;
      const std::string text = trimmed(f.text);
      std::memcpy(f.buffer, text.c_str(), text.size() + 1);
    }
    return true;
  }

  FormState& s_;
  int current_ = 0;
  // From 0 up to and including the width; the width itself means the last column was just filled.
  int pos_ = 0;
  bool fresh_ = false;   // entered, nothing typed or edited yet
};

}  // namespace

void forms_reset() { state() = FormState{}; }
bool escape_allowed() { return state().escape_allowed; }

}  // namespace textwin

using namespace textwin;

int WSETESC(int allow) {
  state().escape_allowed = allow != 0;
  return succeed();
}

int ENTDEF(int field_attr, int edit_attr, int count) {
  FormState& s = state();
  // A hook or validation function must not replace the fields while FormRun is working with
  // references to them.
  if (s.running) return fail(TW_FORM_DEFINITION);
  Window* w = window_active();
  if (!w) return fail(TW_NO_ACTIVE);
  if (count <= 0) return fail(TW_BAD_ARGUMENT);
  s.window = w->handle;
  s.field_attr = clamp_attr(field_attr);
  s.edit_attr = clamp_attr(edit_attr);
  // An upper limit for ENTFLD; a form with fewer fields still runs.
  s.count = count;
  s.fields.clear();
  s.defined = true;
  s.broken = false;
  return succeed();
}

int ENTFLD(int row, int col, char* buffer, const char* tmpl, int flags, int tag, int start_mode,
           VALIDFUNC validate, int help) {
  FormState& s = state();
  if (!s.defined || s.running) return fail(TW_FORM_DEFINITION);
  if (static_cast<int>(s.fields.size()) >= s.count) {
    s.broken = true;
    return fail(TW_TOO_MANY_FIELDS);
  }
  const std::string pattern = cp437_text(tmpl);
  if (pattern.empty() || pattern.find_first_not_of(template_characters) != std::string::npos) {
    s.broken = true;
    return fail(TW_BAD_TEMPLATE);
  }
  if (!buffer || start_mode < FLD_START_EMPTY || start_mode > FLD_START_TEXT_END) {
    s.broken = true;
    return fail(TW_BAD_ARGUMENT);
  }
  const Window* w = window_find(s.window);
  if (!w) {
    s.broken = true;
    return fail(TW_NO_ACTIVE);
  }
  // The whole field must lie inside the window: with 20 inner columns, a field of 5 can start at
  // column 15 at the latest.
  if (row < 0 || row >= w->inner_rows() || col < 0 ||
      col + static_cast<int>(pattern.size()) > w->inner_cols()) {
    s.broken = true;
    return fail(TW_BAD_COORDS);
  }
  Field f;
  f.row = row, f.col = col;
  f.buffer = buffer;
  f.tmpl = pattern;
  f.flags = flags, f.tag = tag, f.mode = start_mode;
  f.validate = validate;
  f.help = help;
  s.fields.push_back(std::move(f));
  return succeed();
}

// Applies to the field added last, so it is called right after that field's ENTFLD. A null hook is
// simply skipped.
int FLDFUN(VFUNC enter, VFUNC leave) {
  FormState& s = state();
  if (!s.defined || s.fields.empty()) return fail(TW_FORM_DEFINITION);
  s.fields.back().enter = enter;
  s.fields.back().leave = leave;
  return succeed();
}

int ENTGET(int start_tag) {
  FormState& s = state();
  if (s.running) return fail(TW_FORM_DEFINITION);
  if (!s.defined || s.fields.empty()) return fail(TW_NO_FORM);
  if (s.broken) return fail(TW_FORM_DEFINITION);
  if (!window_find(s.window)) return fail(TW_NO_ACTIVE);
  // Restores the help category and cursor in its destructor, so this also happens when an
  // exception leaves the run, such as the headless ScriptExhausted.
  struct Running {
    int help = 0;
    bool cursor = false;
    Running() : help(HLPCAT()), cursor(cursor_visible()) {
      state().running = true;
      set_cursor_visible(true);
    }
    ~Running() {
      state().running = false;
      state().defined = false;
      help_enter_category(help);
      set_cursor_visible(cursor);
    }
  } running;
  FormRun form;
  const int outcome = form.run(start_tag);
  return outcome == TW_OK ? succeed(TW_OK) : fail(TW_ESCAPE, TW_ESCAPE);
}

int ENTINDEX() {
  succeed();
  return state().current;
}
