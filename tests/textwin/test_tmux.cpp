// The terminal back end, seen from outside: the demo program runs on ncurses
// inside a detached 80 x 25 tmux session, the tests type with send-keys and
// read the screen with capture-pane.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr const char* demo = TEXTWIN_DEMO;
constexpr auto patience = std::chrono::seconds(15);   // sanitizer builds start slowly

struct Outcome {
  // -1 stands for no usable exit status: the pipe or the spawn failed, the time ran out, or a
  // signal ended the program.
  int status = -1;
  std::string output;
};

// Runs a program (found on PATH) without a shell and collects its output.
// TMUX is left out of its environment so that a test run inside tmux works.
Outcome run(const std::vector<std::string>& args) {
  // The pointers refer to the strings in args, which therefore have to stay unchanged until the
  // spawn. Both this array and env must end with a null pointer.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "TMUX=", 5) != 0) env.push_back(*e);
  env.push_back(nullptr);

  int fds[2];
  if (pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard output goes into the pipe and error output is dropped. Reading from /dev/null gives
  // the program an end of file instead of the input of the test run.
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  Outcome out;
  if (spawned != 0) {
    close(fds[0]);
    return out;
  }
  // Read until the client ends, not until end of file: a tmux server that
  // the client starts keeps the pipe open for as long as it runs.
  fcntl(fds[0], F_SETFL, O_NONBLOCK);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  int status = 0;
  bool ended = false;
  for (;;) {
    pollfd p{fds[0], POLLIN, 0};
    // Waits at most 20 ms for output, then the inner loop empties the pipe. With O_NONBLOCK set,
    // read returns -1 when nothing is left instead of holding up the check for the program's end.
    poll(&p, 1, 20);
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
      out.output.append(buffer, static_cast<std::size_t>(n));
    // Tested after the reading, not before it: the round that follows a successful waitpid still
    // collects what was written between the last read and the exit.
    if (ended) break;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      ended = true;   // one more read for what it wrote last
    } else if (std::chrono::steady_clock::now() > deadline) {
      // The killed program is still waited for, so that no zombie stays behind. ended remains
      // false, which turns the status into -1 below.
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
  }
  close(fds[0]);
  out.status = ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

std::string shell_quoted(const std::string& s) {
  std::string q = "'";
  // Each single quote closes the string, adds an escaped quote and opens the string again: a'b
  // becomes 'a'\''b'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class TmuxSession {
 public:
  explicit TmuxSession(const std::string& name) {
    static int counter = 0;
    // The process id separates test programs that run at the same time, the counter separates
    // sessions within one program, such as the two alive together in the colour test.
    socket_ = "textwin-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + "-" + name;
  }
  ~TmuxSession() { tmux({"kill-server"}); }

  // Starts a shell command in a fresh 80 x 25 session. A server of this name
  // can only be one that a killed run with the same process number left behind
  // (a demo waiting for its key keeps it alive): it goes first.
  bool start(const std::string& command) {
    tmux({"kill-server"});
    return tmux({"new-session", "-d", "-x", "80", "-y", "25", "-s", "main", command}).status == 0;
  }
  std::string screen(bool with_attributes = false) {
    std::vector<std::string> args = {"capture-pane", "-p", "-t", "main"};
    if (with_attributes) args.push_back("-e");
    return tmux(args).output;
  }
  bool wait_for(const std::string& text, bool with_attributes = false) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
      if (screen(with_attributes).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  bool wait_until_gone(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
      if (screen().find(text) == std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  void keys(const std::vector<std::string>& names) {
    std::vector<std::string> args = {"send-keys", "-t", "main"};
    args.insert(args.end(), names.begin(), names.end());
    tmux(args);
  }
  void literal(const std::string& text) { tmux({"send-keys", "-t", "main", "-l", text}); }
  void bytes(const std::vector<std::string>& hex) {
    std::vector<std::string> args = {"send-keys", "-t", "main", "-H"};
    args.insert(args.end(), hex.begin(), hex.end());
    tmux(args);
  }
  void resize(int cols, int rows) {
    tmux({"resize-window", "-t", "main", "-x", std::to_string(cols), "-y", std::to_string(rows)});
  }

 private:
  Outcome tmux(const std::vector<std::string>& args) {
    // -u makes tmux assume UTF-8 and -L selects the private server. Both are options of tmux
    // itself and have to stand before the command name.
    std::vector<std::string> all = {"tmux", "-u", "-L", socket_};
    all.insert(all.end(), args.begin(), args.end());
    return run(all);
  }
  std::string socket_;
};

class TextwinTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    // The terminal tests are part of the suite: without tmux they fail.
    ASSERT_EQ(run({"tmux", "-V"}).status, 0) << "tmux is not installed; these tests need it";
    char pattern[] = "/tmp/textwin-tmux-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  // The sessions are locals of the test bodies, so their servers have been told to end before the
  // folder is removed.
  void TearDown() override { std::system(("rm -rf " + shell_quoted(folder_)).c_str()); }

  // The demo in a UTF-8 locale, with a shell line around it so that the
  // pane outlives the program.
  std::string demo_command(const std::string& args, const std::string& env = "LANG=C.UTF-8") {
    // args and env reach the shell as they stand, so a caller has to quote any path in them. The
    // two marks show which part of the user's screen came before the demo and which after it.
    return "printf 'BEFORE-MARK\\n'; env " + env + " " + shell_quoted(demo) + " " + args +
           "; printf 'AFTER-MARK\\n'; sleep 60";
  }
  std::string folder_;
};

}  // namespace

TEST_F(TextwinTmux, DrawsCodePage437AsUnicodeCharacters) {
  TmuxSession s("glyphs");
  ASSERT_TRUE(s.start(demo_command("glyphs")));
  ASSERT_TRUE(s.wait_for("ready: press q")) << s.screen();
  // Each is waited for: the terminal may show the screen in more than one
  // piece, and the status line at the bottom comes last.
  for (const char* text : {"╔═══════", "═ Glyphs ═", "Greek: αßΓπΣσµτΦΘΩδ∞φε∩ ±≥≤÷≈°·√²",
                           "Accents: Français Español Ausgabegerät Écran Mémoire Técnicas",
                           "Arrows: ↑↓→←  Shades: ░▒▓█", "arrows drawn",
                           "┌──────────────────┬───────────────────┐",
                           "│                  │                   │",
                           "└──────────────────┴───────────────────┘", "│  <F1> Help"})
    EXPECT_TRUE(s.wait_for(text)) << text << "\n" << s.screen();
  s.keys({"q"});
  EXPECT_TRUE(s.wait_for("AFTER-MARK"));
}

// Without a UTF-8 locale lines, arrows and a few signs come from the terminal's
// own line-drawing set (shifted out, SO ... SI, in tmux's copy of the screen);
// the rest is plain ASCII, the Greek letters as capitals of their own.
TEST_F(TextwinTmux, FallsBackToLineDrawingAndPlainAsciiWithoutAUtf8Locale) {
  TmuxSession s("ascii");
  // LC_ALL is set as well because a value inherited from the environment would override LANG.
  ASSERT_TRUE(s.start(demo_command("glyphs", "LANG=C LC_ALL=C")));
  ASSERT_TRUE(s.wait_for("ready: press q")) << s.screen();
  const std::string screen = s.screen();
  for (const char* text : {"Greek: ABG", "$SMtFOWD!FEn", "Accents: Francais Espanol", "arrows drawn"})
    EXPECT_NE(screen.find(text), std::string::npos) << text << "\n" << screen;
  for (char c : screen) EXPECT_EQ(static_cast<unsigned char>(c) & 0x80, 0) << screen;
  // Only a capture with -e shows the switch to the line-drawing set. After SO, an l is the upper
  // left corner, q a horizontal and x a vertical line.
  const std::string shifted = s.screen(true);
  // A hex escape takes in every hex digit that follows it. Here l, the minus sign, a space or the
  // closing quote ends it; a following digit or a letter from a to f would become part of the
  // number.
  for (const char* text : {"\x0Elqqqqq", "Arrows: \x0E-.+,\x0F", "x\x0F ready: press q",
                           "\x0Elqqqqqqqqqqqqqqqqqqwqqq"})
    EXPECT_NE(shifted.find(text), std::string::npos) << text << "\n" << shifted;
}

// A terminal whose line-drawing set has no arrows gets plain ones.
TEST_F(TextwinTmux, ArrowsArePlainWhereTheTerminalHasNone) {
  TmuxSession s("vt100");
  ASSERT_TRUE(s.start(demo_command("glyphs", "LANG=C LC_ALL=C TERM=vt100")));
  ASSERT_TRUE(s.wait_for("ready: press q")) << s.screen();
  EXPECT_NE(s.screen().find("Arrows: ^v><"), std::string::npos) << s.screen();
  EXPECT_NE(s.screen().find("arrows plain"), std::string::npos) << "the layer knows they are plain";
  EXPECT_NE(s.screen(true).find("\x0Elqqq"), std::string::npos) << "lines still drawn as lines";
}

TEST_F(TextwinTmux, ColoursComeFromTheAttributesAndOptionBMakesThemMonochrome) {
  TmuxSession colour("colour");
  ASSERT_TRUE(colour.start(demo_command("glyphs")));
  ASSERT_TRUE(colour.wait_for("ready: press q")) << colour.screen();
  const std::string coloured = colour.screen(true);
  // Only the end of the colour sequence is matched, so other attributes may stand before it.
  EXPECT_NE(coloured.find("44m"), std::string::npos) << "blue background";
  EXPECT_NE(coloured.find("41m"), std::string::npos) << "red background";

  TmuxSession mono("mono");
  ASSERT_TRUE(mono.start(demo_command("-b glyphs")));
  ASSERT_TRUE(mono.wait_for("ready: press q")) << mono.screen();
  const std::string plain = mono.screen(true);
  EXPECT_EQ(plain.find("44m"), std::string::npos);
  EXPECT_EQ(plain.find("41m"), std::string::npos);
  EXPECT_NE(plain.find("7m"), std::string::npos) << "inverse video for light backgrounds";
}

TEST_F(TextwinTmux, TerminalKeysArriveAsBiosCodes) {
  TmuxSession s("keys");
  ASSERT_TRUE(s.start(demo_command("keys")));
  ASSERT_TRUE(s.wait_for("keys: ready")) << s.screen();
  // The low byte of a code is the character and the high byte the scan code: a gives 0x1E61 with
  // 0x61 for the letter. é comes with scan code 0 and its CP437 byte 0x82.
  const struct {
    std::vector<std::string> tmux_keys;
    const char* code;
  } cases[] = {
      {{"Up"}, "0x4800"},       {{"Down"}, "0x5000"},     {{"Left"}, "0x4B00"},
      {{"Right"}, "0x4D00"},    {{"Enter"}, "0x1C0D"},    {{"Escape"}, "0x011B"},
      {{"C-Right"}, "0x7400"},  {{"S-F8"}, "0x5B00"},     {{"Home"}, "0x4700"},
      {{"End"}, "0x4F00"},      {{"PPage"}, "0x4900"},    {{"NPage"}, "0x5100"},
      {{"DC"}, "0x5300"},       {{"BSpace"}, "0x0E08"},   {{"Tab"}, "0x0F09"},
      {{"F12"}, "0x8600"},      {{"a"}, "0x1E61"},        {{"é"}, "0x0082"},
  };
  int count = 0;
  for (const auto& c : cases) {
    s.keys(c.tmux_keys);
    // The running count keeps the line of an earlier key from satisfying the wait, and the
    // trailing space keeps "count 1" from matching "count 10".
    const std::string expected = std::string("key ") + c.code + " count " + std::to_string(++count) + " ";
    EXPECT_TRUE(s.wait_for(expected)) << c.tmux_keys[0] << "\n" << s.screen();
  }
  // The same keys as other terminals send them.
  s.bytes({"1b", "5b", "31", "3b", "35", "43"});   // xterm Ctrl+Right
  // The bytes just sent are ESC [ 1 ; 5 C, where 5 is the modifier for Ctrl. In the Shift+F8 form
  // below, ESC [ 19 ; 2 ~, the 2 stands for Shift.
  EXPECT_TRUE(s.wait_for("key 0x7400 count " + std::to_string(++count) + " ")) << s.screen();
  s.bytes({"1b", "4f", "63"});                     // rxvt Ctrl+Right
  EXPECT_TRUE(s.wait_for("key 0x7400 count " + std::to_string(++count) + " ")) << s.screen();
  s.bytes({"1b", "5b", "31", "39", "3b", "32", "7e"});   // xterm Shift+F8
  EXPECT_TRUE(s.wait_for("key 0x5B00 count " + std::to_string(++count) + " ")) << s.screen();
}

TEST_F(TextwinTmux, AltF1IsAHotKeyInWhicheverFormTheTerminalSendsIt) {
  TmuxSession s("hotkey");
  ASSERT_TRUE(s.start(demo_command("keys")));
  ASSERT_TRUE(s.wait_for("keys: ready")) << s.screen();
  const std::vector<std::vector<std::string>> forms = {
      {"1b", "5b", "31", "3b", "33", "50"},   // xterm modifier form
      {"1b", "1b", "4f", "50"},               // ESC prefix before F1
      {"1b", "1b", "5b", "31", "31", "7e"},   // ESC prefix before rxvt F1
  };
  int hot = 0, count = 0;
  s.keys({"M-F1"});   // as tmux itself sends it
  ++hot;
  for (const auto& bytes : forms) {
    s.bytes(bytes);
    ++hot;
  }
  // The hot keys never reach the wait; the next key shows how often they ran.
  s.keys({"x"});
  // x has to be key number 1: had one of the four hot-key forms been handed on, the count would
  // already be higher.
  EXPECT_TRUE(s.wait_for("key 0x2D78 count " + std::to_string(++count) + " ")) << s.screen();
  EXPECT_TRUE(s.wait_for("hot " + std::to_string(hot) + " ")) << s.screen();
}

TEST_F(TextwinTmux, F1ShowsTheHelpPageAndAnyOtherKeyGoesBack) {
  const std::string help = folder_ + "/DEMO.HLP";
  // The temporary stream closes at the end of the statement, so the demo finds a complete file.
  std::ofstream(help) << "## demo help\n@@ 3 Demo help page\nSome help text, Température.\n";
  TmuxSession s("help");
  ASSERT_TRUE(s.start(demo_command("keys " + shell_quoted(help))));
  ASSERT_TRUE(s.wait_for("keys: ready")) << s.screen();
  s.keys({"F1"});
  ASSERT_TRUE(s.wait_for("[ Help ]")) << s.screen();
  EXPECT_TRUE(s.wait_for("│ Demo help page")) << s.screen();
  EXPECT_TRUE(s.wait_for("Some help text, Température.")) << s.screen();
  s.keys({"Escape"});
  EXPECT_TRUE(s.wait_until_gone("[ Help ]")) << s.screen();
  EXPECT_TRUE(s.wait_for("keys: ready")) << s.screen();
  s.keys({"b"});   // the help key and the key that closed help were not handed on
  EXPECT_TRUE(s.wait_for("key 0x3062 count 1 ")) << s.screen();
}

// The notice stands until the terminal grows again, and then leaves no trace,
// also where a wide terminal too low for the screen centres it beyond column 80.
TEST_F(TextwinTmux, TooSmallATerminalShowsAMessageUntilItGrowsAgain) {
  struct Sizes {
    int cols, rows, grown_cols, grown_rows;
  };
  for (const Sizes& size : {Sizes{60, 20, 80, 25}, Sizes{200, 20, 200, 40}}) {
    TmuxSession s("resize");
    ASSERT_TRUE(s.start(demo_command("glyphs")));
    ASSERT_TRUE(s.wait_for("ready: press q")) << s.screen();
    s.resize(size.cols, size.rows);
    EXPECT_TRUE(s.wait_for("This program needs at least 80 x 25 characters.")) << s.screen();
    EXPECT_TRUE(s.wait_for("(now " + std::to_string(size.cols) + " x " + std::to_string(size.rows) + ")"))
        << s.screen();
    s.resize(size.grown_cols, size.grown_rows);
    EXPECT_TRUE(s.wait_for("ready: press q")) << s.screen();
    EXPECT_TRUE(s.wait_until_gone("at least 80 x 25")) << s.screen();
    EXPECT_TRUE(s.wait_until_gone("the terminal larger")) << s.screen();
  }
}

// In the texts the program gave, accented letters and all.
TEST_F(TextwinTmux, TheTooSmallNoticeSpeaksInTheProgramsTexts) {
  TmuxSession s("resize-texts");
  ASSERT_TRUE(s.start(demo_command("-t glyphs")));
  ASSERT_TRUE(s.wait_for("ready: press q")) << s.screen();
  s.resize(60, 20);
  EXPECT_TRUE(s.wait_for("Bitte vergrößern Sie das Terminal, um fortzufahren.")) << s.screen();
  EXPECT_TRUE(s.wait_for("(jetzt 60 x 20)")) << s.screen();
  EXPECT_TRUE(s.wait_for("This program needs at least 80 x 25 characters.")) << s.screen();
}

TEST_F(TextwinTmux, TheUsersScreenComesBackAtTheEnd) {
  TmuxSession s("restore");
  ASSERT_TRUE(s.start(demo_command("glyphs")));
  ASSERT_TRUE(s.wait_for("ready: press q")) << s.screen();
  EXPECT_EQ(s.screen().find("BEFORE-MARK"), std::string::npos);   // the alternate screen
  s.keys({"q"});
  ASSERT_TRUE(s.wait_for("AFTER-MARK")) << s.screen();
  const std::string screen = s.screen();
  // With the marks on neighbouring lines, the demo has left nothing of its own between them on the
  // normal screen.
  EXPECT_NE(screen.find("BEFORE-MARK\nAFTER-MARK"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Glyphs"), std::string::npos) << screen;
}

TEST_F(TextwinTmux, TextPrintedBeforeTheFirstDrawingStaysUntilAKeyIsPressed) {
  TmuxSession s("banner");
  ASSERT_TRUE(s.start(demo_command("banner")));
  ASSERT_TRUE(s.wait_for("BEFORE-MARK\nbanner text: press a key")) << s.screen();
  s.keys({"Enter"});
  ASSERT_TRUE(s.wait_for("ready: press q")) << s.screen();
  s.keys({"q"});
  ASSERT_TRUE(s.wait_for("AFTER-MARK")) << s.screen();
  // The banner was printed on the normal screen, so it is there again at the end, followed
  // directly by the second mark.
  EXPECT_TRUE(s.wait_for("banner text: press a key\nAFTER-MARK")) << s.screen();
}

TEST_F(TextwinTmux, MenusFormsAndTheErrorBoxWorkOnTheTerminal) {
  TmuxSession s("menu");
  ASSERT_TRUE(s.start(demo_command("menu")));
  ASSERT_TRUE(s.wait_for("menu: ready")) << s.screen();
  s.keys({"Enter"});                          // opens Demo on Form
  ASSERT_TRUE(s.wait_for(" Error box ")) << s.screen();
  s.keys({"Enter"});
  ASSERT_TRUE(s.wait_for("═ Form ═")) << s.screen();
  EXPECT_TRUE(s.wait_for("═ a number ═")) << s.screen();
  s.literal("12.5");
  s.keys({"Tab"});
  EXPECT_TRUE(s.wait_for("═ a count ═")) << s.screen();
  s.literal("3x");                            // the x is refused by the template
  s.keys({"Enter"});
  ASSERT_TRUE(s.wait_for("form: [12.5] [3]")) << s.screen();

  s.keys({"Enter"});                          // the pull-down is still open on Form
  ASSERT_TRUE(s.wait_for("═ Form ═")) << s.screen();
  // The earlier 12.5 is still in the field and typing overwrites it from its first character. The
  // refused entry keeps the form on this field.
  s.literal("y");                             // "y2.5" is no number: refused
  s.keys({"Enter"});
  EXPECT_TRUE(s.wait_for("═ a number ═")) << s.screen();
  s.keys({"Escape"});
  ASSERT_TRUE(s.wait_for("form: escaped")) << s.screen();

  s.keys({"e"});                              // hot key of "Error box"
  ASSERT_TRUE(s.wait_for("[ Error ]")) << s.screen();
  EXPECT_TRUE(s.wait_for(" Something went wrong ")) << s.screen();
  s.keys({"Space"});
  EXPECT_TRUE(s.wait_until_gone("[ Error ]")) << s.screen();

  s.keys({"Escape", "Right", "Right"});       // along the bar to Quit
  s.keys({"Enter"});
  ASSERT_TRUE(s.wait_for("│Yes")) << s.screen();
  s.keys({"Up", "Enter"});
  EXPECT_TRUE(s.wait_for("AFTER-MARK")) << s.screen();
}

TEST_F(TextwinTmux, PrintingRunsLpAndAMissingSpoolerShowsTheErrorBox) {
  const std::string bin = folder_ + "/bin";
  mkdir(bin.c_str(), 0755);
  const std::string printed = folder_ + "/printed";
  // cat needs its full path because the PATH given to the demo, and so to this script, holds only
  // bin. exec puts cat in the place of the shell.
  std::ofstream(bin + "/lp") << "#!/bin/sh\nexec /bin/cat > " << shell_quoted(printed) << "\n";
  chmod((bin + "/lp").c_str(), 0755);
  {
    TmuxSession s("print");
    // env changes PATH for the demo alone; the shell around it keeps its own and still finds
    // sleep. The demo itself has to be named by a path with a slash, or it would be searched for
    // in bin.
    ASSERT_TRUE(s.start(demo_command("menu", "LANG=C.UTF-8 PATH=" + shell_quoted(bin))));
    ASSERT_TRUE(s.wait_for("menu: ready")) << s.screen();
    s.keys({"Enter", "p"});
    ASSERT_TRUE(s.wait_for("│ printed")) << s.screen();
    EXPECT_EQ(read_file(printed), "demo page\r\nline two\r\n\f");
  }
  const std::string empty = folder_ + "/empty";
  mkdir(empty.c_str(), 0755);
  TmuxSession s("noprint");
  ASSERT_TRUE(s.start(demo_command("menu", "LANG=C.UTF-8 PATH=" + shell_quoted(empty))));
  ASSERT_TRUE(s.wait_for("menu: ready")) << s.screen();
  s.keys({"Enter", "p"});
  ASSERT_TRUE(s.wait_for("[ Error ]")) << s.screen();
  EXPECT_TRUE(s.wait_for("no print spooler (lp or lpr) found")) << s.screen();
  s.keys({"Enter"});
  EXPECT_TRUE(s.wait_until_gone("[ Error ]")) << s.screen();
  EXPECT_TRUE(s.wait_for("menu: ready")) << s.screen();
}
