// The terminal back end: ncurses draws the screen model on the alternate
// screen; keys are read as raw bytes and decoded to BIOS codes here.
//
// The terminal is taken over only when something is first drawn, so that
// text a program prints before (and a key it waits for) stays on the user's
// own screen.
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cwchar>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include <curses.h>

#include "cp437.h"
#include "keydecode.h"
#include "kit.h"
#include "spooler.h"
#include "terminal_check.h"

namespace textwin {
namespace {

constexpr int escape_delay_ms = 50;   // how long ESC waits for the rest of a sequence
constexpr int poll_slice_ms = 50;     // idle hook and size check between bytes

// PC colour numbers 0..7 (black, blue, green, cyan, red, magenta, brown,
// grey) as curses colours.
constexpr short curses_colour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

double seconds_now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Code page 437 characters that the terminal's line-drawing set can show when
// the locale cannot: the key of each in the terminal's alternate character set
// (the letters of the curses ACS_ names).  Double lines are drawn single there.
struct LineCharacter {
  unsigned char cp437;
  char acs_key;
};
constexpr LineCharacter line_characters[] = {
    {0x18, '-'}, {0x19, '.'}, {0x1A, '+'}, {0x1B, ','},                // arrows up, down, right, left
    {0xB3, 'x'}, {0xBA, 'x'}, {0xC4, 'q'}, {0xCD, 'q'},                // vertical, horizontal
    {0xDA, 'l'}, {0xC9, 'l'}, {0xD5, 'l'}, {0xD6, 'l'},                // upper left corners
    {0xBF, 'k'}, {0xBB, 'k'}, {0xB8, 'k'}, {0xB7, 'k'},                // upper right
    {0xC0, 'm'}, {0xC8, 'm'}, {0xD4, 'm'}, {0xD3, 'm'},                // lower left
    {0xD9, 'j'}, {0xBC, 'j'}, {0xBE, 'j'}, {0xBD, 'j'},                // lower right
    {0xC3, 't'}, {0xCC, 't'}, {0xC6, 't'}, {0xC7, 't'},                // tees pointing right
    {0xB4, 'u'}, {0xB9, 'u'}, {0xB5, 'u'}, {0xB6, 'u'},                // tees pointing left
    {0xC2, 'w'}, {0xCB, 'w'}, {0xD1, 'w'}, {0xD2, 'w'},                // tees pointing down
    {0xC1, 'v'}, {0xCA, 'v'}, {0xCF, 'v'}, {0xD0, 'v'},                // tees pointing up
    {0xC5, 'n'}, {0xCE, 'n'}, {0xD8, 'n'}, {0xD7, 'n'},                // crossings
    {0xDB, '0'}, {0xB0, 'h'}, {0xB1, 'a'}, {0xB2, 'a'},                // block and shades
    {0xF8, 'f'}, {0xF1, 'g'}, {0xF3, 'y'}, {0xF2, 'z'}, {0xE3, '{'},   // ° ± ≤ ≥ π
    {0xFA, '~'}, {0xF9, '~'}, {0x9C, '}'}, {0x04, '`'},                // · ∙ £ ◆
};

// Pair 0 is grey on black, the default; the others follow from the colours.
short pair_for(int fg, int bg) { return static_cast<short>(bg * 8 + (fg ^ 7)); }

class TerminalBackend final : public Backend {
 public:
  ~TerminalBackend() override { shutdown(); }

  void present(const ScreenImage& image, int video) override {
    if (!started_ && !failed_) start();
    if (!started_) return;
    last_ = image;
    have_image_ = true;
    video_ = video;
    draw();
  }

  void show_step(const ScreenImage& image, int video, double ticks) override {
    present(image, video);
    if (!started_) return;
    const auto pause = std::chrono::duration<double>(ticks / TICKS_PER_SECOND);
    std::this_thread::sleep_for(pause);
  }

  bool shows(unsigned char c) override {
    if (!started_ && !failed_) start();
    return !started_ || !looks_[c].stand_in;
  }

  void flush_typeahead() override {
    unsigned char bytes[256];
    while (readable(0)) {
      if (::read(STDIN_FILENO, bytes, sizeof bytes) <= 0) break;
    }
    decoder_.reset();
  }

  int wait_key(double max_ticks, VFUNC idle) override {
    RawInput raw(!started_);
    const double start = seconds_now();
    const double limit = max_ticks < 0 ? -1.0 : max_ticks / TICKS_PER_SECOND;
    double last_byte = start;
    for (;;) {
      if (decoder_.has_key()) {
        const int key = decoder_.take();
        if (!too_small_) return key;
        continue;   // nothing to act on while the screen cannot be seen
      }
      const double now = seconds_now();
      // Time is up only once the bytes already typed have been read: a wait of
      // no time must still take the key that is waiting.
      const bool expired = limit >= 0 && now - start >= limit;
      if (expired && !decoder_.waiting_for_more() && !readable(0)) return -1;
      if (idle) idle();
      check_size();
      int slice = poll_slice_ms;
      if (limit >= 0) slice = std::min(slice, std::max(0, static_cast<int>((limit - (now - start)) * 1000.0) + 1));
      if (decoder_.waiting_for_more()) {
        // The rest of a sequence gets its escape delay even when time is up.
        const int waited_ms = static_cast<int>((now - last_byte) * 1000.0);
        slice = std::max(1, escape_delay_ms - waited_ms);
      }
      if (readable(slice)) {
        unsigned char bytes[64];
        const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) input_ended();
        for (ssize_t i = 0; i < n; ++i) decoder_.feed(bytes[i]);
        if (n > 0) last_byte = seconds_now();
      } else if (decoder_.waiting_for_more() &&
                 (seconds_now() - last_byte) * 1000.0 >= escape_delay_ms) {
        decoder_.end_of_burst();
      }
    }
  }

  bool key_waiting() override { return decoder_.has_key() || readable(0); }

  double now_ticks() override { return seconds_now() * TICKS_PER_SECOND; }

  void bell() override {
    if (started_) {
      beep();
      refresh();
    } else {
      const char bel = '\a';
      (void)!::write(STDOUT_FILENO, &bel, 1);
    }
  }

  PrintOutcome print_page(const std::string& bytes) override { return spool_page(bytes); }

  int usable() override { return terminal_usable(); }

  void shutdown() override {
    if (!started_) return;
    started_ = false;
    curs_set(1);
    endwin();
    // A terminal without an alternate screen keeps what was drawn; clear it and
    // put the cursor home, so that the shell starts on an empty screen.
    if (!alternate_screen_ && clear_screen_) {
      putp(clear_screen_);
      std::fflush(stdout);
    }
    if (screen_) {
      delscreen(screen_);
      screen_ = nullptr;
    }
    std::fflush(stdout);
  }

 private:
  // Non-canonical, unechoed input for a key wait before ncurses runs.
  class RawInput {
   public:
    explicit RawInput(bool wanted) {
      if (!wanted || !::isatty(STDIN_FILENO) || ::tcgetattr(STDIN_FILENO, &saved_) != 0) return;
      termios raw = saved_;
      raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
      raw.c_cc[VMIN] = 0;
      raw.c_cc[VTIME] = 0;
      active_ = ::tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
      std::fflush(stdout);
    }
    ~RawInput() {
      if (active_) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
    }
    RawInput(const RawInput&) = delete;
    RawInput& operator=(const RawInput&) = delete;

   private:
    termios saved_{};
    bool active_ = false;
  };

  static bool readable(int timeout_ms) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    const int r = ::poll(&p, 1, timeout_ms);
    return r > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR));
  }

  [[noreturn]] void input_ended() {
    shutdown();
    std::fputs("textwin: the terminal's input has ended\n", stderr);
    std::exit(EXIT_FAILURE);
  }

  void start() {
    if (!::isatty(STDOUT_FILENO) || !::isatty(STDIN_FILENO)) {
      failed_ = true;
      return;
    }
    // Only the character type: number formatting must stay in the C locale.
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    utf8_ = codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    std::fflush(stdout);
    screen_ = newterm(nullptr, stdout, stdin);
    if (!screen_) {
      failed_ = true;
      return;
    }
    set_term(screen_);
    started_ = true;
    plan_looks();
    alternate_screen_ = capability("smcup") != nullptr;
    clear_screen_ = capability("clear");
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, FALSE);   // the bytes are decoded here
    colours_ = has_colors();
    if (colours_) {
      start_color();
      assume_default_colors(COLOR_WHITE, COLOR_BLACK);
      for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < 8; ++fg) {
          const short pair = pair_for(fg, bg);
          if (pair > 0 && pair < COLOR_PAIRS) init_pair(pair, curses_colour[fg], curses_colour[bg]);
        }
    }
    rows_ = cols_ = 0;
    check_size();
  }

  void check_size() {
    if (!started_) return;
    winsize ws{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return;
    if (ws.ws_row == rows_ && ws.ws_col == cols_) return;
    rows_ = ws.ws_row, cols_ = ws.ws_col;
    resize_term(rows_, cols_);
    clearok(curscr, TRUE);
    too_small_ = rows_ < SCREEN_ROWS || cols_ < SCREEN_COLS;
    // Only the 80 x 25 cells are drawn again: whatever stood beyond them (the
    // notice of a terminal that was too small) must go.
    erase();
    draw();
  }

  // The notice in the layer's texts (code page 437, one cell per byte), each
  // line centred and cut at the terminal's edge.
  void draw_too_small() {
    erase();
    const std::vector<std::string> lines = too_small_notice(cols_, rows_);
    const int count = static_cast<int>(lines.size());
    const int top = std::max(0, (rows_ - count) / 2);
    for (int i = 0; i < count && top + i < rows_; ++i) {
      const std::string& text = lines[static_cast<std::size_t>(i)];
      const int length = static_cast<int>(text.size());
      const int col = std::max(0, (cols_ - length) / 2);
      for (int k = 0; k < length && col + k < cols_; ++k)
        draw_character(top + i, col + k, static_cast<unsigned char>(text[static_cast<std::size_t>(k)]),
                       A_NORMAL, 0);
    }
    curs_set(0);
    refresh();
  }

  // One code page 437 character as the terminal can show it.
  void draw_character(int row, int col, unsigned char c, attr_t attrs, short pair) {
    const Look& look = looks_[c];
    if (look.line != 0) {
      mvaddch(row, col, look.line | attrs | COLOR_PAIR(pair));
      return;
    }
    wchar_t glyph[2] = {look.glyph, 0};
    cchar_t cc;
    setcchar(&cc, glyph, attrs, pair, nullptr);
    mvadd_wch(row, col, &cc);
  }

  attr_t curses_attr(int attr, short& pair) const {
    const bool mono = (video_ & VIDEO_MONO) || !colours_;
    if (mono) {
      pair = 0;
      switch (MONOATTR(attr)) {
        case 0x70: return A_REVERSE;
        case 0x0F: return A_BOLD;
        case 0x01: return A_UNDERLINE;
        case 0x09: return A_UNDERLINE | A_BOLD;
        default: return A_NORMAL;
      }
    }
    const int fg = attr & 0x07, bg = (attr >> 4) & 0x07;
    pair = pair_for(fg, bg);
    if (pair >= COLOR_PAIRS) pair = 0;
    return (attr & 0x08) ? A_BOLD : A_NORMAL;
  }

  void draw() {
    if (!started_ || !have_image_) return;
    if (too_small_) {
      draw_too_small();
      return;
    }
    for (int r = 0; r < SCREEN_ROWS; ++r) {
      for (int c = 0; c < SCREEN_COLS; ++c) {
        const Cell cell = last_.cells[static_cast<std::size_t>(r * SCREEN_COLS + c)];
        short pair = 0;
        const attr_t attrs = curses_attr(cell.attr, pair);
        // Black on black under monochrome shows nothing, whatever the character.
        const bool hidden = MONOATTR(cell.attr) == 0x00 && (video_ & VIDEO_MONO);
        draw_character(r, c, hidden ? ' ' : cell.ch, attrs, pair);
      }
    }
    if (video_ & VIDEO_COMPATIBLE) clearok(curscr, TRUE);
    if (last_.cursor_visible) {
      curs_set(1);
      move(last_.cursor_row, last_.cursor_col);
    } else {
      curs_set(0);
    }
    refresh();
  }

  // How each code page 437 character is shown: its own glyph where the locale
  // has it (every one with UTF-8), else the terminal's line-drawing character
  // where it has one, else the nearest plain ASCII.
  struct Look {
    wchar_t glyph = L' ';
    chtype line = 0;
    bool stand_in = false;   // a plain ASCII letter in place of the character
  };

  static bool locale_shows(char32_t u) {
    if (u < 0x80) return true;
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    return std::wcrtomb(bytes, static_cast<wchar_t>(u), &state) != static_cast<std::size_t>(-1);
  }

  // A string capability of the terminal, or null when it has none.
  static const char* capability(const char* name) {
    const char* const value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1) || *value == '\0') return nullptr;
    return value;
  }

  // Whether the terminal's line-drawing set has the character of this key: its
  // acsc capability pairs each key it has with the byte that draws it. (curses
  // marks its plain stand-ins of missing ones as line characters too.)
  static bool terminal_has_line(char acs_key) {
    const char* const pairs = capability("acsc");
    if (pairs == nullptr) return false;
    for (const char* pair = pairs; pair[0] != '\0' && pair[1] != '\0'; pair += 2)
      if (pair[0] == acs_key) return true;
    return false;
  }

  static chtype line_character(unsigned char c) {
    for (const LineCharacter& l : line_characters) {
      if (l.cp437 != c) continue;
      return terminal_has_line(l.acs_key) ? NCURSES_ACS(l.acs_key) : 0;
    }
    return 0;
  }

  void plan_looks() {
    for (int c = 0; c < 256; ++c) {
      const auto byte = static_cast<unsigned char>(c);
      const char32_t u = cp437_to_unicode(byte);
      Look& look = looks_[static_cast<std::size_t>(c)];
      look = Look{};
      if (utf8_ || locale_shows(u)) {
        look.glyph = static_cast<wchar_t>(u);
      } else if (const chtype line = line_character(byte); line != 0) {
        look.line = line;
      } else {
        look.glyph = static_cast<wchar_t>(static_cast<unsigned char>(cp437_to_ascii(byte)));
        look.stand_in = true;
      }
    }
  }

  KeyDecoder decoder_;
  std::array<Look, 256> looks_{};
  SCREEN* screen_ = nullptr;
  bool started_ = false;
  bool failed_ = false;
  bool utf8_ = false;
  bool alternate_screen_ = false;
  const char* clear_screen_ = nullptr;   // owned by the terminal description
  bool colours_ = false;
  bool too_small_ = false;
  bool have_image_ = false;
  int rows_ = 0, cols_ = 0;
  int video_ = 0;
  ScreenImage last_;
};

}  // namespace

std::unique_ptr<Backend> make_terminal_backend() { return std::make_unique<TerminalBackend>(); }

}  // namespace textwin
