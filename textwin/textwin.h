// textwin: the text-window layer the calculator is drawn with.
//
// An 80 x 25 screen of code page 437 characters with PC text attributes
// (background in the high nibble, foreground in the low nibble, bit 3 the
// bright bit), bordered windows stacked on it, pull-down menus, entry forms,
// PC BIOS key codes with a key queue and timed waits, help pages from a
// text file, an error box and a status word, and printing through the
// system's print spooler.  docs/textwin.md describes every operation.
//
// Everything here is single-threaded.  Texts passed in are code page 437
// bytes; CP437() converts UTF-8 source text where that is more convenient.
#ifndef TEXTWIN_TEXTWIN_H
#define TEXTWIN_TEXTWIN_H

#include <cstddef>

// ---------------------------------------------------------------- callbacks
using VFUNC = void (*)();                 // hooks, select functions, hot keys
using VALIDFUNC = int (*)(const char*);   // field check: 0 accepts, else refuses

// ------------------------------------------------------------------ screen
constexpr int SCREEN_ROWS = 25;
constexpr int SCREEN_COLS = 80;

// ---------------------------------------------------------- status word
// The outcome of the most recent operation; 0 success, 1 Escape, else an
// error whose message WERRMSG() returns.
extern int TcxlCtl;

enum : int {
  TW_OK = 0,
  TW_ESCAPE = 1,
  TW_NO_MEMORY = 2,
  TW_BAD_HANDLE = 3,
  TW_NO_ACTIVE = 4,
  TW_BAD_COORDS = 5,
  TW_BAD_ARGUMENT = 6,
  TW_QUEUE_FULL = 7,
  TW_MENU_DEFINITION = 10,
  TW_NO_MENU = 11,
  TW_TOO_MANY_ITEMS = 12,
  TW_FORM_DEFINITION = 15,
  TW_NO_FORM = 16,
  TW_BAD_TEMPLATE = 17,
  TW_TOO_MANY_FIELDS = 18,
  TW_NO_HELP = 20,
  TW_HELP_STACK_UNDERFLOW = 22,
  TW_NO_HELP_FILE = 30,
  TW_HELP_FILE_UNREADABLE = 31,
  TW_NO_SPOOLER = 40,
  TW_SPOOLER_FAILED = 41,
  TW_SPOOLER_NOT_STARTED = 42,
  TW_NO_TERMINAL = 50,
  TW_TERMINAL_UNUSABLE = 51,
};

const char* WERRMSG();             // message of the current TcxlCtl
const char* WERRTXT(int status);   // message of any status

// ------------------------------------------------------------ key codes
// PC BIOS codes: scan code in the high byte, character in the low byte.
constexpr int K_ESC = 0x011B;
constexpr int K_ENTER = 0x1C0D;
constexpr int K_CTRL_ENTER = 0x1C0A;
constexpr int K_TAB = 0x0F09;
constexpr int K_SHIFT_TAB = 0x0F00;
constexpr int K_BACKSPACE = 0x0E08;
constexpr int K_SPACE = 0x3920;
constexpr int K_UP = 0x4800;
constexpr int K_DOWN = 0x5000;
constexpr int K_LEFT = 0x4B00;
constexpr int K_RIGHT = 0x4D00;
constexpr int K_HOME = 0x4700;
constexpr int K_END = 0x4F00;
constexpr int K_PGUP = 0x4900;
constexpr int K_PGDN = 0x5100;
constexpr int K_INS = 0x5200;
constexpr int K_DEL = 0x5300;
constexpr int K_CTRL_LEFT = 0x7300;
constexpr int K_CTRL_RIGHT = 0x7400;
constexpr int K_CTRL_HOME = 0x7700;
constexpr int K_CTRL_END = 0x7500;
constexpr int K_CTRL_PGUP = 0x8400;
constexpr int K_CTRL_PGDN = 0x7600;
constexpr int K_CTRL_UP = 0x8D00;
constexpr int K_CTRL_DOWN = 0x9100;
constexpr int K_ALT_UP = 0x9800;
constexpr int K_ALT_DOWN = 0xA000;
constexpr int K_ALT_LEFT = 0x9B00;
constexpr int K_ALT_RIGHT = 0x9D00;
// Function keys: F1..F10 scan 0x3B..0x44, F11/F12 0x85/0x86.
constexpr int K_F1 = 0x3B00, K_F2 = 0x3C00, K_F3 = 0x3D00, K_F4 = 0x3E00;
constexpr int K_F5 = 0x3F00, K_F6 = 0x4000, K_F7 = 0x4100, K_F8 = 0x4200;
constexpr int K_F9 = 0x4300, K_F10 = 0x4400, K_F11 = 0x8500, K_F12 = 0x8600;
constexpr int K_SHIFT_F1 = 0x5400, K_SHIFT_F8 = 0x5B00, K_SHIFT_F10 = 0x5D00;
constexpr int K_CTRL_F1 = 0x5E00, K_CTRL_F10 = 0x6700;
constexpr int K_ALT_F1 = 0x6800, K_ALT_F10 = 0x7100;
// Function key n (1..12) plain, with Shift, Ctrl or Alt.
int K_FKEY(int n, int modifier);   // modifier: 0 none, 1 Shift, 2 Ctrl, 3 Alt
// A printable character c (code page 437) as the code the keyboard gives it.
int K_CHAR(unsigned char c);
// The character byte of a key code (0 for keys without one).
constexpr int KEY_CHAR_OF(int key) { return key & 0xFF; }

// ------------------------------------------------------ initialisation
int TCXLINIT();           // reset the layer and choose its back end
void TCXLEXIT();          // restore the terminal (also run at process exit)
// Video method: 2 the compatible (full-redraw) output path, 3 monochrome
// attribute mapping, 4 colour forced on (undoes 3).
enum : int { VP_COMPATIBLE = 2, VP_MONO = 3, VP_COLOR = 4 };
int VIDPARM(int method);
int MONOATTR(int attr);   // the black-and-white attribute shown for attr under VP_MONO

// ------------------------------------------------------ direct screen
// Direct screen operations act on the screen beneath every window.
struct VSAVEBUF;                               // a copy of the whole screen
VSAVEBUF* VSAVE_(int save, VSAVEBUF* buffer = nullptr);
int VCLEAR(int attr);
int VCURGT_();                                 // cursor position: row * 256 + column
int VCURPT_(int position);
int VCURHID(int show);                         // 0 hides the cursor, 1 shows it
int VGETS(int row, int col, char* buffer, int count);   // buffer holds count + 1
int VGETC(int row, int col);                   // character byte at a cell
int VGETA(int row, int col);                   // attribute at a cell
int VSHOWN(int c);   // 1 when the screen draws code page 437 character c itself (or as a line),
                     // 0 when only as a plain ASCII stand-in
int VPUTS(int row, int col, int attr, const char* text);
void BEEP();                                   // the bell

// --------------------------------------------------------------- windows
enum : int {
  BOX_SINGLE = 0,
  BOX_DOUBLE = 1,
  BOX_DOUBLE_TOP = 2,     // double horizontal, single vertical lines
  BOX_DOUBLE_SIDES = 3,   // single horizontal, double vertical lines
  BOX_BLANK = 5,          // a border of blanks
  BOX_EXPLODE = 0x80      // expanding opening: a few growing frames, about 100 ms
};
enum : int { TP_LEFT = 0, TP_RIGHT = 1, TP_CENTER = 2 };   // title positions
enum : int { MSG_TOP = 0, MSG_BOTTOM = 1 };                // message border

struct WRECT { int top, left, bottom, right; };

int WOPEN(int top, int left, int bottom, int right, int box, int battr, int wattr);
int WCLOSE();                         // close the active window
int WCLOSEH(int handle);              // close any open window
int WACTIV(int handle);               // make a window active (drawn on top)
int WHANDLE();                        // handle of the active window, 0 when none
int WISOPEN(int handle);              // 1 while the window is open
int WRECTOF(int handle, WRECT* outer, WRECT* interior);
int WTITLE(const char* text, int position, int attr);
int WMESSAGE(const char* text, int border, int offset, int attr);
int WPRTS(int row, int col, int attr, const char* text);
int WPRTCEN(int row, int attr, const char* text);
int WPRTC(int row, int col, int attr, int ch);
int WPRTF(int row, int col, int attr, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int WCLEAR();                         // clear the interior in the window's attribute
int WCLRWIN(int attr);                // clear the interior in attr
int WGOTOXY(int row, int col);        // place the cursor, window-relative
int WDRWHOR(int row, int col, int length, int box, int attr);
int WDRWVER(int row, int col, int length, int box, int attr);
int WSETESC(int allow);               // 1: Escape leaves an entry form
int WPERROR(const char* text);        // the error box; waits for a key

// ------------------------------------------------------------------- keys
int KQUEPUT(int key);                 // append to the layer's own key queue
int KQUECLR();
int KEYTIME(int ticks);               // flush type-ahead, wait <= ticks; key or -1
int KEYWAIT();                        // wait for a key without limit
int KEYHIT();                         // a key waiting (queue or keyboard)? 1/0
int KEYREAD();                        // the waiting key, or -1 at once; never waits
enum : int { KB_CONSUME = 0, KB_PASS = 1 };
int KBNDSET(int key, VFUNC function, int mode = KB_CONSUME);   // nullptr unbinds
int KEYIDLE(VFUNC function);          // run repeatedly while a wait idles
constexpr double TICKS_PER_SECOND = 18.2;
long TICKS();                         // the clock in ticks since TCXLINIT

// ------------------------------------------------------------------ menus
enum : int {
  MENU_BAR = 0x01,          // horizontal bar
  MENU_VERTICAL = 0x02,     // vertical list
  MENU_PULLDOWN = 0x08,     // vertical, hanging from a bar item
  MENU_REOPEN = 0x20        // opens again on the item last highlighted
};
enum : int {
  ITEM_CARRY = 0x01,        // bar item whose pull-down follows the bar
  ITEM_UNAVAILABLE = 0x02,  // shown, cannot be highlighted or chosen
  ITEM_CLOSE_MENU = 0x04,   // after the action the item's menu closes
  ITEM_CLOSE_ALL = 0x08     // after the action the whole menu system closes
};
int MNUDEF(int top, int left, int bottom, int right, int box, int battr, int wattr,
           VFUNC open_hook, int max_items);
int MNUITM(int row, int col, const char* text, int hotkey, int tag, int flags,
           VFUNC select, int reserved, int help);
int ITMFUN(VFUNC before, VFUNC after);
int MNUEND(int initial_tag, int type, int width, int textpos,
           int text_attr, int hotkey_attr, int unavailable_attr, int bar_attr);
int MNUGET();            // run the tree; tag of the closing item, -1 on Escape
int MNUINDEX();          // index (from 0) of the highlighted item, innermost menu
int MNUTAG();            // its tag

// ------------------------------------------------------------ entry forms
enum : int { FLD_START_EMPTY = 0, FLD_START_TEXT = 1, FLD_START_TEXT_END = 2 };
int ENTDEF(int field_attr, int edit_attr, int count);
int ENTFLD(int row, int col, char* buffer, const char* tmpl, int flags, int tag,
           int start_mode, VALIDFUNC validate, int help);
int FLDFUN(VFUNC enter, VFUNC leave);
int ENTGET(int start_tag);   // 0 completed, 1 left with Escape (as TcxlCtl)
int ENTINDEX();              // index (from 0) of the field being edited

// ------------------------------------------------------------------- help
int HLPDEF(const char* file, int key, int window_attr, int border_attr, int notice_attr,
           int heading_attr, int hint_attr, int box, VFUNC before);
int HLPOFF();
int HLPWIND(int top, int left, int bottom, int right, int box);
int HLPTTL(const char* title, int position, int attr);
// The help window's own texts (code page 437): the key hint in its bottom border
// (shown when a page is longer than the window), the notice for a category
// without a page and the one for a file that cannot be read; null keeps one.
int HLPTXT(const char* scroll_hint, const char* missing_notice, const char* unreadable_notice);
int HLPADD(int category);    // save the current category, make category current
int HLPPOP();                // make the saved category current again
int HLPSET(int category);    // make category current without saving
int HLPCAT();                // the current category
int HLPDEFINED();            // 1 while help is defined
int HLPSHOW();               // show help as F1 does
int HLPPATH(const char* directories);   // ':'-separated folders for help files

// ---------------------------------------------------------------- printer
int LPPUTC(int ch);                      // '\n' goes out as CR LF; FF ends a page
int LPRINTN(const char* text, int count);
int lprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int LPFLUSH();                           // send a page begun but not ended
int LPSTATUS();                          // status of the last page sent

// ------------------------------------------------------ the layer's texts
// The messages the layer shows by itself: the error boxes of printing and the
// notice that stands in for the screen while the terminal is too small.  A
// program that speaks its user's language gives them here, in code page 437.
// Marks in a text are filled in where it is shown: {spooler} the spooler's
// name (lp or lpr), {status} its exit status, {reason} the first line of its
// complaint as it wrote it, {columns} and {rows} the terminal's size.  A null
// member keeps the text in use; TCXLINIT() brings back the English ones.
struct WTEXTS {
  const char* no_spooler;            // "Cannot print: no print spooler (lp or lpr) found"
  const char* spooler_not_started;   // "Cannot print: {spooler} could not be started"
  const char* spooler_refused;       // "Printing failed: {reason}"
  const char* spooler_status;        // "Printing failed: {spooler} ended with status {status}"
  const char* spooler_signal;        // "Printing failed: {spooler} was stopped by a signal"
  const char* spooler_late;          // "Printing failed: {spooler} did not end in time and was stopped"
  const char* spooler_lost;          // "Printing failed: lost the print spooler {spooler}"
  const char* page_not_taken;        // "Printing failed: {spooler} did not take the whole page"
  const char* too_small;             // "The terminal is too small."
  const char* too_small_needs;       // "This program needs at least 80 x 25 characters."
  const char* too_small_asks;        // "Please make the terminal larger to go on."
  const char* too_small_size;        // "(now {columns} x {rows})"
};
int WTXTSET(const WTEXTS* texts);

// ----------------------------------------------------------- code page 437
// A stable code page 437 copy of UTF-8 text; characters CP437 lacks become '?'.
const char* CP437(const char* utf8);
// The plain-ASCII character (0x20 to 0x7E) that stands for a code page 437
// character where it cannot be shown: a terminal without UTF-8 and without the
// line-drawing character, or plain-ASCII output.
int CP437ASCII(int c);

#endif
