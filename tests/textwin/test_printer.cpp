// The printer: pages collected character by character, line feeds as CR LF,
// a form feed ending the page, and the system spooler (lp or lpr).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "textwin_fixture.h"

namespace {

std::vector<std::string> boxes;
// Runs at each wait for a key. The error box waits for one itself, so it is on the screen at that
// moment; its message stands in the row under the title.
void look_for_error_box() {
  for (int r = 0; r < SCREEN_ROWS; ++r)
    if (hl::row_utf8(r).find("[ Error ]") != std::string::npos) boxes.push_back(hl::row_utf8(r + 1));
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Whether a process still runs (one that ended but is not yet reaped does not).
bool running(int pid) {
  const std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

// Whether a process still runs a while after it was killed: SIGKILL is
// delivered asynchronously, so a busy machine may show it alive for a moment.
bool still_running_after_kill(int pid) {
  for (int waited_ms = 0; waited_ms < 2000 && running(pid); waited_ms += 10) ::usleep(10 * 1000);
  return running(pid);
}

}  // namespace

class TextwinPrinter : public Headless {
 protected:
  std::string folder;
  std::string saved_path;

  void SetUp() override {
    Headless::SetUp();
    // mkdtemp writes the final name into this array, so a string literal would not do.
    char pattern[] = "/tmp/textwin-print-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    const char* path = std::getenv("PATH");
    saved_path = path ? path : "";
    boxes.clear();
    KEYIDLE(look_for_error_box);
  }
  void TearDown() override {
    // Has to come before rm, which the shell could not find with only the test folder on PATH.
    setenv("PATH", saved_path.c_str(), 1);
    std::system(("rm -rf '" + folder + "'").c_str());
    Headless::TearDown();
  }
  // A stand-in spooler: records its arguments and what it reads.
  void stub(const std::string& name, const std::string& body) {
    const std::string path = folder + "/" + name;
    // The script sets a PATH of its own because the one it inherits holds only the test folder,
    // where cat would not be found. The temporary stream closes at the end of the statement, so
    // the file is complete before anything runs it.
    std::ofstream(path) << "#!/bin/sh\nPATH=/usr/bin:/bin\necho \"$#\" > '" << folder << "/" << name
                        << ".args'\n" << body << "\n";
    chmod(path.c_str(), 0755);
  }
  void only_our_folder_on_path() { setenv("PATH", folder.c_str(), 1); }
  void spool() { hl::print_through_spooler(true); }
};

TEST_F(TextwinPrinter, LineFeedsGoOutAsCrLfAndAFormFeedEndsThePage) {
  EXPECT_EQ(LPPUTC('a'), 0);
  LPPUTC('\n');
  LPRINTN("b\nc", 3);
  EXPECT_TRUE(hl::pages().empty());   // nothing leaves before the page ends
  lprintf("%s=%d\n", "x", 5);
  LPPUTC(0x0C);
  ASSERT_EQ(hl::pages().size(), 1u);
  // No line feed follows the c, so the formatted text continues its line and gives "cx=5".
  EXPECT_EQ(hl::pages()[0], "a\r\nb\r\ncx=5\r\n\x0C");
  LPPUTC('z');
  EXPECT_EQ(LPFLUSH(), 0);            // a page begun goes out on request
  ASSERT_EQ(hl::pages().size(), 2u);
  EXPECT_EQ(hl::pages()[1], "z");
}

TEST_F(TextwinPrinter, FormattedPrintingStopsAt256Characters) {
  lprintf("%s", std::string(300, 'q').c_str());
  LPPUTC(0x0C);
  ASSERT_EQ(hl::pages().size(), 1u);
  EXPECT_EQ(hl::pages()[0], std::string(256, 'q') + "\x0C");
}

TEST_F(TextwinPrinter, APageReachesTheSpoolerOnItsStandardInput) {
  stub("lp", "cat > '" + folder + "/printed'");
  only_our_folder_on_path();
  spool();
  // The byte 0xC4 has to reach the spooler unchanged, 78 of them to a line.
  const std::string line(78, '\xC4');
  for (const char c : std::string("\n\nVAPLOX Results of IAPS 1986 :\n\n\n\n")) LPPUTC(c);
  for (int r = 0; r < 21; ++r) {
    LPRINTN(line.c_str(), 78);
    LPPUTC('\n');
  }
  LPPUTC('\n');
  LPRINTN("SI - Units", 10);
  EXPECT_EQ(LPPUTC(0x0C), 0);
  EXPECT_EQ(LPSTATUS(), 0);
  const std::string printed = read_file(folder + "/printed");
  std::string expected = "\r\n\r\nVAPLOX Results of IAPS 1986 :\r\n\r\n\r\n\r\n";
  for (int r = 0; r < 21; ++r) expected += line + "\r\n";
  expected += "\r\nSI - Units\x0C";
  EXPECT_EQ(printed, expected);
  EXPECT_EQ(read_file(folder + "/lp.args"), "0\n");   // run without arguments, no shell words
  EXPECT_TRUE(boxes.empty());
}

TEST_F(TextwinPrinter, LprServesWhenThereIsNoLp) {
  stub("lpr", "cat > '" + folder + "/printed'");
  only_our_folder_on_path();
  spool();
  LPRINTN("page\n\f", 6);
  EXPECT_EQ(read_file(folder + "/printed"), "page\r\n\f");
}

TEST_F(TextwinPrinter, NoSpoolerIsShownInTheErrorBox) {
  only_our_folder_on_path();
  spool();
  // The key is scripted before the printing starts, since the error box waits for it inside the
  // printing call.
  hl::key(K_ENTER);
  LPPUTC('x');
  // The x before this was only collected; the spooler is looked for when the form feed ends the
  // page.
  EXPECT_EQ(LPPUTC(0x0C), -1);
  EXPECT_EQ(LPSTATUS(), TW_NO_SPOOLER);
  EXPECT_EQ(TcxlCtl, 0);   // already shown to the user
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("no print spooler (lp or lpr) found"), std::string::npos) << boxes[0];
}

// A spooler that fails is named with its status; one that says why on its
// standard error (CUPS without a printer: "no default destination") is quoted
// by its first line, in the box's own characters.
TEST_F(TextwinPrinter, AFailingSpoolerIsShownInTheErrorBox) {
  struct Case {
    std::string script, shown;
  };
  const Case cases[] = {
      {"cat > /dev/null; exit 3", "Printing failed: lp ended with status 3"},
      {"cat > /dev/null; echo 'lp: Error - no default destination available.' >&2; echo more >&2; exit 1",
       "Printing failed: lp: Error - no default destination available."},
      {"cat > /dev/null; echo 'lp: Fehler – für dieses Ziel' >&2; exit 1", "Printing failed: lp: Fehler ? für dieses Ziel"},
  };
  only_our_folder_on_path();
  spool();
  for (const Case& c : cases) {
    stub("lp", c.script);
    boxes.clear();
    hl::key(K_ENTER);
    EXPECT_EQ(LPRINTN("x\f", 2), -1);
    EXPECT_EQ(LPSTATUS(), TW_SPOOLER_FAILED);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(c.shown), std::string::npos) << boxes[0];
    EXPECT_EQ(boxes[0].find("more"), std::string::npos) << boxes[0];
  }
}

// A spooler that does not end (a hung lp), whether it reads the page or not,
// is stopped with what it started after the time limit, and the box says so.
TEST_F(TextwinPrinter, ASpoolerThatNeverEndsIsStoppedAndNamed) {
  struct Case {
    std::string reading;
    std::size_t page;
  };
  const Case cases[] = {{"cat > /dev/null & ", 2}, {"", 2}, {"", 4 << 20}};
  only_our_folder_on_path();
  spool();
  // Time enough for the spooler to start what it starts and say so on a busy
  // machine: one stopped before that leaves nothing to look for.
  hl::set_spooler_time_limit(2000);
  const std::string pids_file = folder + "/lp.pids";
  for (const Case& c : cases) {
    std::remove(pids_file.c_str());   // the pids of this case, not of the one before
    stub("lp", c.reading + "sleep 8 & echo $$ $! > '" + pids_file + "'; wait");
    boxes.clear();
    hl::key(K_ENTER);
    std::string page(c.page, 'p');
    page.back() = '\f';
    EXPECT_EQ(LPRINTN(page.c_str(), static_cast<int>(page.size())), -1);
    EXPECT_EQ(LPSTATUS(), TW_SPOOLER_FAILED);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Printing failed: lp did not end in time and was stopped"), std::string::npos) << boxes[0];
    std::istringstream pids(read_file(pids_file));
    int shell = 0, sleeper = 0;
    ASSERT_TRUE(pids >> shell >> sleeper);
    EXPECT_FALSE(still_running_after_kill(shell)) << "the spooler is still running";
    EXPECT_FALSE(still_running_after_kill(sleeper)) << "what the spooler started is still running";
  }
}

TEST_F(TextwinPrinter, ASpoolerThatStopsReadingDoesNotTakeTheProgramDown) {
  stub("lp", "exit 0");
  only_our_folder_on_path();
  spool();
  hl::key(K_ENTER);
  // 4 << 20 is 4194304 bytes, more than a pipe holds, so the script is gone while the page is
  // still being written. Such a write raises SIGPIPE, which by default would end the test program.
  const std::string big(4 << 20, 'p');
  LPRINTN(big.c_str(), static_cast<int>(big.size()));
  EXPECT_EQ(LPPUTC(0x0C), -1);
  EXPECT_EQ(LPSTATUS(), TW_SPOOLER_FAILED);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("did not take the whole page"), std::string::npos) << boxes[0];
}

// The box speaks in the texts the program gave, code page 437 included, with
// the spooler's name, its status and its own words filled in (never looked
// into again); a text the program left out stays English.
TEST_F(TextwinPrinter, TheBoxSaysItInTheTextsTheProgramGave) {
  WTEXTS texts{};
  texts.no_spooler = CP437("Kein Spooler für den Druck gefunden");
  texts.spooler_status = CP437("Drucken gescheitert: {spooler} endete mit {status}, {grund}");
  texts.spooler_refused = CP437("Drucken gescheitert: «{reason}»");
  ASSERT_EQ(WTXTSET(&texts), 0);
  struct Case {
    std::string script, shown;
    std::size_t page;
  };
  const Case cases[] = {
      {"", "Kein Spooler für den Druck gefunden", 2},
      {"cat > /dev/null; exit 3", "Drucken gescheitert: lp endete mit 3, {grund}", 2},
      {"cat > /dev/null; echo 'lp: {status} für Ziel' >&2; exit 1", "Drucken gescheitert: «lp: {status} für Ziel»", 2},
      {"exit 0", "Printing failed: lp did not take the whole page", 4 << 20},
  };
  only_our_folder_on_path();
  spool();
  for (const Case& c : cases) {
    if (!c.script.empty()) stub("lp", c.script);
    boxes.clear();
    hl::key(K_ENTER);
    std::string page(c.page, 'p');
    page.back() = '\f';
    EXPECT_EQ(LPRINTN(page.c_str(), static_cast<int>(page.size())), -1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(c.shown), std::string::npos) << boxes[0];
  }
}
