// A small program on the terminal back end of the text-window layer, for
// the tests that run it inside tmux and read the screen.
//
//   textwin_demo [-b] glyphs        character set, frames and colours; q quits
//   textwin_demo [-b] keys [HELP]   shows the code of every key; Alt+F1 is a
//                                   hot key, F1 shows page 3 of HELP; q quits
//   textwin_demo menu               a menu bar with a form, an error box and
//                                   printing; Quit, Yes ends it
//   textwin_demo banner             prints a line, waits for a key on the
//                                   user's own screen, then shows the glyphs
//   -t before the mode gives the layer German texts of its own
#include <cstdio>
#include <cstring>
#include <string>

#include "textwin.h"

namespace {

constexpr int blue = 0x1E;

// The count only grows in the hook. run_keys prints it before each KEYWAIT, so a new value appears
// on the next pass of that loop.
int hot_keys = 0;
void hot_key() { ++hot_keys; }

// Shows one line of text in a window of its own at the bottom of the screen. The handle stays in a
// static, with 0 meaning none opened yet, so each call closes the window of the call before. That
// happens before WHANDLE is asked, so the handle remembered as active is never the one just
// closed. Activating it again at the end lets the caller go on printing in its own window.
void status_line(const char* text) {
  static int handle = 0;
  if (handle) WCLOSEH(handle);
  const int active = WHANDLE();
  handle = WOPEN(22, 0, 24, 79, BOX_SINGLE, blue, blue);
  WPRTS(0, 1, blue, text);
  if (active) WACTIV(active);
}

int run_glyphs() {
  VCLEAR(0x07);
  WOPEN(0, 0, 20, 79, BOX_DOUBLE, blue, blue);
  WTITLE(" Glyphs ", TP_CENTER, blue);
  WPRTS(0, 1, blue, CP437("Greek: αßΓπΣσµτΦΘΩδ∞φε∩ ±≥≤÷≈°·√²"));
  WPRTS(1, 1, blue, CP437("Accents: Français Español Ausgabegerät Écran Mémoire Técnicas"));
  WPRTS(2, 1, blue, "Arrows: \x18\x19\x1A\x1B  Shades: \xB0\xB1\xB2\xDB");
  WPRTS(2, 40, blue, VSHOWN(0x18) && VSHOWN(0x1A) ? "arrows drawn" : "arrows plain");
  WPRTS(3, 1, 0x70, " inverse ");
  WPRTS(3, 12, 0x4F, " white on red ");
  // The verticals start on the upper line's row 5. A length of 6 ends on row 10, just above the
  // lower line, while the 7 at column 40 reaches row 11 and shares the cell where that line ends
  // (columns 1 to 40).
  WDRWVER(5, 1, 6, BOX_SINGLE, blue);
  WDRWVER(5, 20, 6, BOX_SINGLE, blue);
  WDRWVER(5, 40, 7, BOX_SINGLE, blue);
  WDRWHOR(5, 1, 40, BOX_SINGLE, blue);
  WDRWHOR(11, 1, 40, BOX_SINGLE, blue);
  WPRTS(13, 1, blue, "ready: press q to quit");
  status_line(" <F1> Help");
  VCURHID(0);
  while (KEYWAIT() != K_CHAR('q')) {
  }
  return 0;
}

int run_keys(const char* help_file) {
  VCLEAR(0x07);
  if (help_file) {
    HLPDEF(help_file, K_F1, 0x37, 0x3F, 0x30, 0x3F, 0x73, BOX_DOUBLE, nullptr);
    HLPWIND(0, 0, 24, 79, BOX_SINGLE);
    HLPTTL(" [ Help ] ", TP_CENTER, 0x3F);
    HLPSET(3);
  }
  KBNDSET(K_ALT_F1, hot_key);
  WOPEN(2, 10, 12, 70, BOX_SINGLE, blue, blue);
  WTITLE(" Keys ", TP_CENTER, blue);
  WPRTS(0, 1, blue, "keys: ready, q quits");
  int count = 0;
  for (;;) {
    WPRTF(2, 1, blue, "hot %d   ", hot_keys);
    const int key = KEYWAIT();
    // Tested before the count goes up, so the closing q is neither counted nor shown.
    if (key == K_CHAR('q')) break;
    ++count;
    WPRTF(1, 1, blue, "key 0x%04X count %d   ", key, count);
  }
  return 0;
}

// ---- menu mode
char value_text[13] = "            ";
// Five blanks and the terminator, matching the five-character template in form(). Both buffers
// outlive the form, so reopening it with FLD_START_TEXT offers the texts entered last.
char count_text[6] = "     ";
int leave_program = 0;

// Returns 1 to refuse a text and 0 to accept it. Only the characters are checked, not their order:
// "1,5" is refused at the comma, while "1-2" and an empty text pass.
int check_number(const char* text) {
  for (const char* p = text; *p; ++p)
    if (!(*p == ' ' || *p == '.' || *p == '-' || (*p >= '0' && *p <= '9'))) {
      BEEP();
      return 1;
    }
  return 0;
}

void show_field_hint() {
  WMESSAGE(ENTINDEX() == 0 ? " a number " : " a count ", MSG_BOTTOM, 2, blue);
}
// Ten double-line border characters, as wide as the longer hint " a number ", put the frame back
// where the hint stood.
void hide_field_hint() { WMESSAGE("\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD", MSG_BOTTOM, 2, blue); }

void form() {
  WSETESC(1);
  WOPEN(8, 20, 14, 60, 0x81, blue, blue);
  WTITLE(" Form ", TP_CENTER, blue);
  // The 2 is the number of fields; an ENTFLD beyond it fails.
  ENTDEF(0x70, 0x70, 2);
  WPRTS(1, 1, blue, "value : ");
  ENTFLD(1, 22, value_text, "????????????", 0, 1, FLD_START_TEXT, check_number, 0);
  // Applies to the field defined just before, hence the repeat after the second ENTFLD.
  FLDFUN(show_field_hint, hide_field_hint);
  WPRTS(3, 1, blue, "N : ");
  ENTFLD(3, 22, count_text, "%%%%%", 0, 2, FLD_START_TEXT, nullptr, 0);
  FLDFUN(show_field_hint, hide_field_hint);
  const int outcome = ENTGET(1);
  WCLOSE();
  // Escape was allowed for this form only; the menu runs with it off again.
  WSETESC(0);
  char text[80];
  // The "escaped" format has no conversions, so snprintf ignores the two buffers then. Any outcome
  // other than 0 takes that branch.
  std::snprintf(text, sizeof text, outcome == 0 ? "form: [%s] [%s]" : "form: escaped", value_text,
                count_text);
  status_line(text);
}

void error_box() { WPERROR("Something went wrong"); }

void print_page() {
  lprintf("demo page\n");
  // 9 is the eight letters and blanks plus the newline, without the terminator.
  LPRINTN("line two\n", 9);
  if (LPPUTC(0x0C) == 0) status_line("printed");
}

void quit() { leave_program = 1; }

int run_menu() {
  VCLEAR(0x07);
  status_line("menu: ready");
  // quit() only sets the flag, which is tested once MNUGET has returned. Until then each pass
  // defines the whole menu afresh.
  while (!leave_program) {
    // The order of calls makes the nesting: a MNUDEF after an item opens that item's pull-down,
    // and its MNUEND returns to the bar. The last argument is the number of items, here Demo, Info
    // and Quit.
    MNUDEF(0, 0, 2, 79, BOX_SINGLE, blue, blue, nullptr, 3);
    MNUITM(0, 1, "Demo", 'D', 1, ITEM_CARRY, nullptr, 0, 1);
    MNUDEF(2, 0, 7, 20, BOX_SINGLE, blue, blue, nullptr, 4);
    MNUITM(0, 0, " Form ", 'F', 1, 0, form, 0, 2);
    MNUITM(1, 0, " Error box ", 'E', 2, 0, error_box, 0, 2);
    MNUITM(2, 0, " Print ", 'P', 3, 0, print_page, 0, 2);
    MNUITM(3, 0, " Beep ", 'B', 4, 0, BEEP, 0, 2);
    MNUEND(1, MENU_PULLDOWN | MENU_VERTICAL | MENU_REOPEN, 0, 0, blue, 0x1B, 0x17, 0x70);
    MNUITM(0, 20, "Info", 'I', 2, 0, nullptr, 0, 1);
    MNUITM(0, 70, "Quit", 'Q', 3, ITEM_CARRY, nullptr, 0, 1);
    MNUDEF(2, 70, 5, 79, BOX_SINGLE, blue, blue, nullptr, 2);
    MNUITM(0, 0, "Yes", 'Y', 1, ITEM_CLOSE_ALL, quit, 0, 6);
    MNUITM(1, 0, "No", 'N', 2, 0, nullptr, 0, 6);
    MNUEND(2, MENU_PULLDOWN | MENU_VERTICAL, 0, 0, blue, 0x1B, 0x17, 0x70);
    MNUEND(1, MENU_BAR | MENU_REOPEN, 0, 0, blue, 0x1B, 0x17, 0x70);
    VCURHID(0);
    MNUGET();
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  TCXLINIT();
  int arg = 1;
  // Options are read in a fixed order, -b and then -t; the next argument is taken as the mode.
  if (arg < argc && std::strcmp(argv[arg], "-b") == 0) {
    VIDPARM(VP_MONO);
    ++arg;
  }
  if (arg < argc && std::strcmp(argv[arg], "-t") == 0) {
    WTEXTS texts{};
    texts.too_small = CP437("Das Terminal ist zu klein.");
    texts.too_small_asks = CP437("Bitte vergrößern Sie das Terminal, um fortzufahren.");
    texts.too_small_size = CP437("(jetzt {columns} x {rows})");
    WTXTSET(&texts);
    ++arg;
  }
  const std::string mode = arg < argc ? argv[arg] : "glyphs";
  const char* extra = arg + 1 < argc ? argv[arg + 1] : nullptr;
  VSAVEBUF* saved = VSAVE_(1);
  // Stays 2, as the exit status, when no mode below matches.
  int result = 2;
  if (mode == "glyphs") result = run_glyphs();
  if (mode == "keys") result = run_keys(extra);
  if (mode == "menu") result = run_menu();
  if (mode == "banner") {
    std::printf("banner text: press a key\n");
    KEYWAIT();
    result = run_glyphs();
  }
  if (saved) VSAVE_(0, saved);
  TCXLEXIT();
  return result;
}
