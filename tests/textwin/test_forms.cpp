// Entry forms: templates, validation that keeps the cursor in its field,
// enter and leave hooks, Escape, completion into the buffers.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "textwin_fixture.h"

namespace {

std::vector<std::string> log;
std::vector<std::string> probes;

// The calculator's number check: what decides is where strtod stops.
int validate_float(const char* text) {
  log.push_back("validate " + std::to_string(ENTINDEX()) + " '" + text + "'");
  char* end = nullptr;
  std::strtod(text, &end);
  if (end == text) end = const_cast<char*>(text);
  if (*end == '\0' || *end == ' ' || (*end >= '0' && *end <= '9')) return 0;
  BEEP();
  return 1;
}

const char* hints[] = {"Pressure", "Temperature"};
void show_hint() {
  log.push_back("enter " + std::to_string(ENTINDEX()));
  WMESSAGE(hints[ENTINDEX()], MSG_BOTTOM, 2, 0x1E);
}
void hide_hint() {
  log.push_back("leave " + std::to_string(ENTINDEX()));
  WMESSAGE(std::string(37, '\xCD').c_str(), MSG_BOTTOM, 2, 0x1E);
}

void probe_screen() {
  probes.push_back(hl::row_utf8(14).substr(0) + "|" + std::to_string(HLPCAT()) + "|" +
                   std::to_string(hl::cursor_row()) + "," + std::to_string(hl::cursor_col()) +
                   (hl::cursor_visible() ? "" : " hidden"));
}

}  // namespace

class TextwinForms : public Headless {
 protected:
  char first[13] = "            ";
  char second[13] = "            ";

  void SetUp() override {
    Headless::SetUp();
    log.clear();
    probes.clear();
  }

  // The two-value form of the calculator: window 8..14 x 20..60, labels at
  // column 1, fields of 12 characters at column 22 on rows 1 and 3.
  void define_pair_form(int mode, const char* tmpl = "????????????") {
    ASSERT_GT(WOPEN(8, 20, 14, 60, 0x81, 0x1E, 0x1E), 0);
    WTITLE(" f ( p , T ) ", TP_CENTER, 0x1E);
    ASSERT_EQ(ENTDEF(0x70, 0x70, 2), 0);
    WPRTS(1, 1, 0x1E, "p [bar] : ");
    ASSERT_EQ(ENTFLD(1, 22, first, tmpl, 0, 1, mode, validate_float, 0), 0);
    FLDFUN(show_hint, hide_hint);
    WPRTS(3, 1, 0x1E, "T [C] : ");
    ASSERT_EQ(ENTFLD(3, 22, second, tmpl, 0, 2, mode, validate_float, 0), 0);
    FLDFUN(show_hint, hide_hint);
  }
};

TEST_F(TextwinForms, CompletionLeavesTheTextsInTheBuffers) {
  define_pair_form(FLD_START_EMPTY);
  hl::text("10\r200\r");
  EXPECT_EQ(ENTGET(1), 0);
  EXPECT_EQ(TcxlCtl, 0);
  EXPECT_STREQ(first, "10");
  EXPECT_STREQ(second, "200");
}

TEST_F(TextwinForms, EscapeLeavesTheFormAndTheBuffersAsTheyWere) {
  WSETESC(1);
  define_pair_form(FLD_START_EMPTY);
  hl::text("99");
  hl::key(K_ESC);
  EXPECT_EQ(ENTGET(1), 1);
  EXPECT_EQ(TcxlCtl, TW_ESCAPE);
  EXPECT_STREQ(first, "            ");
  EXPECT_EQ(log.back(), "leave 0");
}

TEST_F(TextwinForms, EscapeDoesNothingUnlessAllowed) {
  WSETESC(0);
  define_pair_form(FLD_START_EMPTY);
  hl::key(K_ESC);
  hl::text("5\r6\r");
  EXPECT_EQ(ENTGET(1), 0);
  EXPECT_EQ(hl::bells(), 1);
  EXPECT_STREQ(first, "5");
  EXPECT_STREQ(second, "6");
}

TEST_F(TextwinForms, RefusedTextKeepsTheCursorInItsField) {
  define_pair_form(FLD_START_EMPTY);
  KEYIDLE(probe_screen);
  hl::text("1,5\r");                     // decimal comma: refused
  hl::keys({K_BACKSPACE, K_BACKSPACE});
  hl::text(".5\r");                      // 1.5: accepted
  hl::text("abc\r");                     // refused
  hl::key(0x1519);                       // Ctrl+Y empties the field
  hl::text(" abc\r");                    // a leading blank: accepted
  EXPECT_EQ(ENTGET(1), 0);
  EXPECT_STREQ(first, "1.5");
  EXPECT_STREQ(second, " abc");
  EXPECT_EQ(hl::bells(), 2);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "enter 0", "validate 0 '1,5'", "validate 0 '1.5'", "leave 0", "enter 1",
                     "validate 1 'abc'", "validate 1 ' abc'", "validate 0 '1.5'", "leave 1"}));
  // After the refused "1,5" the cursor still stands in the first field
  // (screen row 10), after the text (column 20 + 1 + 22 + 3).
  ASSERT_GE(probes.size(), 5u);
  EXPECT_NE(probes[4].find("|10,46"), std::string::npos) << probes[4];
}

TEST_F(TextwinForms, HooksShowAndRestoreTheHintInTheBorder) {
  define_pair_form(FLD_START_EMPTY);
  KEYIDLE(probe_screen);
  hl::keys({K_ENTER, K_UP, K_TAB, K_ENTER});
  EXPECT_EQ(ENTGET(1), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"enter 0", "validate 0 ''", "leave 0", "enter 1",
                                           "validate 1 ''", "leave 1", "enter 0", "validate 0 ''",
                                           "leave 0", "enter 1", "validate 1 ''",
                                           "validate 0 ''", "leave 1"}));
  ASSERT_EQ(probes.size(), 4u);
  EXPECT_NE(probes[0].find("╚═Pressure═"), std::string::npos) << probes[0];
  EXPECT_NE(probes[1].find("╚═Temperature═"), std::string::npos) << probes[1];
  EXPECT_NE(probes[2].find("╚═Pressure═"), std::string::npos) << probes[2];
  EXPECT_EQ(hl::row_utf8(14).find("Temperature"), std::string::npos);   // restored at the end
}

TEST_F(TextwinForms, TemplatesRefuseWhatTheyDoNotAllow) {
  char count[6] = "     ";
  char name[13] = "            ";
  char digits[4] = "   ";
  ASSERT_GT(WOPEN(5, 5, 12, 60, BOX_DOUBLE, 0x1E, 0x1E), 0);
  ENTDEF(0x70, 0x70, 3);
  ENTFLD(0, 1, count, "%%%%%", 0, 1, FLD_START_EMPTY, nullptr, 0);
  ENTFLD(1, 1, name, "FFFFFFFFFFFF", 0, 2, FLD_START_EMPTY, nullptr, 0);
  ENTFLD(2, 1, digits, "###", 0, 3, FLD_START_EMPTY, nullptr, 0);
  ASSERT_EQ(TcxlCtl, 0);
  hl::text("1a2 3x4\r");                      // letters refused, the blank taken; 5 wide
  hl::text("RE*SULT? ;,=+<>|/[]\".TXT\r");   // the 14 forbidden characters refused
  hl::text("7-8.9\r");
  EXPECT_EQ(ENTGET(1), 0);
  EXPECT_STREQ(count, "12 34");
  EXPECT_STREQ(name, "RESULT.TXT");
  EXPECT_STREQ(digits, "789");
  EXPECT_EQ(hl::bells(), 2 + 14 + 2);
}

TEST_F(TextwinForms, TypingStopsAtTheEndOfTheField) {
  char count[6] = "     ";
  ASSERT_GT(WOPEN(5, 5, 12, 60, BOX_DOUBLE, 0x1E, 0x1E), 0);
  ENTDEF(0x70, 0x70, 1);
  ENTFLD(0, 1, count, "%%%%%", 0, 1, FLD_START_EMPTY, nullptr, 0);
  hl::text("123456\r");
  EXPECT_EQ(ENTGET(1), 0);
  EXPECT_STREQ(count, "12345");
  EXPECT_EQ(hl::bells(), 1);
}

TEST_F(TextwinForms, EditingKeysMoveDeleteAndInsert) {
  char text[9] = "        ";
  ASSERT_GT(WOPEN(5, 5, 12, 60, BOX_DOUBLE, 0x1E, 0x1E), 0);
  ENTDEF(0x70, 0x70, 1);
  ENTFLD(0, 1, text, "????????", 0, 1, FLD_START_EMPTY, nullptr, 0);
  hl::text("abcd");
  hl::keys({K_HOME, K_DEL, K_END});
  hl::text("e");
  hl::keys({K_HOME, K_INS});
  hl::text("X");
  hl::keys({K_RIGHT, K_RIGHT, K_BACKSPACE, K_ENTER});
  EXPECT_EQ(ENTGET(1), 0);
  EXPECT_STREQ(text, "Xbde");
}

TEST_F(TextwinForms, StartModesDecideWhatTheFieldShowsFirst) {
  std::strcpy(first, "42");
  std::strcpy(second, "7");
  define_pair_form(FLD_START_EMPTY);
  hl::keys({K_ENTER, K_ENTER});
  EXPECT_EQ(ENTGET(1), 0);
  EXPECT_STREQ(first, "");
  std::strcpy(first, "42");
  std::strcpy(second, "7");
  define_pair_form(FLD_START_TEXT);
  hl::text("5\r\r");                      // the first character typed replaces the text
  EXPECT_EQ(ENTGET(1), 0);
  EXPECT_STREQ(first, "5");
  EXPECT_STREQ(second, "7");

  char name[13] = "OLD.TXT";
  ASSERT_GT(WOPEN(12, 32, 14, 49, 0x81, 0x1E, 0x1E), 0);
  ENTDEF(0x70, 0x70, 1);
  ENTFLD(0, 2, name, "FFFFFFFFFFFF", 0, 1, FLD_START_TEXT_END, nullptr, 0);
  hl::key(K_HOME);                         // an editing key first: the name is edited
  hl::text("X\r");
  EXPECT_EQ(ENTGET(1), 0);
  EXPECT_STREQ(name, "XOLD.TXT");
}

// Typed over, a remembered value is replaced whole in every field entered,
// also one re-entered; an editing key first keeps the text for editing, and
// no mode carries over from one form into the next.
TEST_F(TextwinForms, FirstCharacterTypedIntoAFieldJustEnteredReplacesItsText) {
  std::strcpy(first, "10");
  std::strcpy(second, "2000");
  define_pair_form(FLD_START_TEXT);
  hl::text("5\t200");
  hl::keys({K_UP, K_DOWN});                // leaving and entering again: fresh once more
  hl::text("300\r");
  EXPECT_EQ(ENTGET(1), 0);
  EXPECT_STREQ(first, "5");
  EXPECT_STREQ(second, "300");

  define_pair_form(FLD_START_TEXT);
  hl::keys({K_END});
  hl::text("0");
  hl::keys({K_TAB, K_RIGHT, K_INS});       // Ins is no mode: typing still goes in
  hl::text("1\r");
  EXPECT_EQ(ENTGET(1), 0);
  EXPECT_STREQ(first, "50");
  EXPECT_STREQ(second, "3100");

  define_pair_form(FLD_START_TEXT);
  hl::keys({K_BACKSPACE});                 // at the first position: nothing to delete
  hl::text("7\r\r");
  EXPECT_EQ(ENTGET(1), 0);
  EXPECT_STREQ(first, "750");
}

TEST_F(TextwinForms, CompletionChecksEveryFieldAndGoesToARefusedOne) {
  std::strcpy(second, "x");
  define_pair_form(FLD_START_TEXT);
  KEYIDLE(probe_screen);
  hl::key(K_PGDN);                        // complete from the first field
  hl::key(0x1519);
  hl::text("3");
  hl::key(K_PGDN);
  EXPECT_EQ(ENTGET(1), 0);
  EXPECT_STREQ(second, "3");
  ASSERT_GE(probes.size(), 2u);
  EXPECT_NE(probes[1].find("Temperature"), std::string::npos);   // moved into field 2
}

TEST_F(TextwinForms, FieldHelpCategoryIsCurrentWhileEditingAndRestoredAfter) {
  HLPSET(3);
  define_pair_form(FLD_START_EMPTY);
  VCURHID(0);
  KEYIDLE(probe_screen);
  hl::keys({K_ENTER, K_ENTER});
  EXPECT_EQ(ENTGET(1), 0);
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_NE(probes[0].find("|0|"), std::string::npos);
  EXPECT_EQ(probes[0].find("hidden"), std::string::npos);   // the cursor shows while editing
  EXPECT_EQ(HLPCAT(), 3);
  EXPECT_FALSE(hl::cursor_visible());
}

TEST_F(TextwinForms, DefinitionMistakesAreReported) {
  char buffer[13] = "";
  EXPECT_EQ(ENTDEF(0x70, 0x70, 1), -1);
  EXPECT_EQ(TcxlCtl, TW_NO_ACTIVE);
  ASSERT_GT(WOPEN(8, 20, 14, 60, BOX_SINGLE, 0x1E, 0x1E), 0);
  EXPECT_EQ(ENTGET(1), -1);
  EXPECT_EQ(TcxlCtl, TW_NO_FORM);
  ASSERT_EQ(ENTDEF(0x70, 0x70, 1), 0);
  EXPECT_EQ(ENTFLD(1, 22, buffer, "??x", 0, 1, 0, nullptr, 0), -1);
  EXPECT_EQ(TcxlCtl, TW_BAD_TEMPLATE);
  ASSERT_EQ(ENTDEF(0x70, 0x70, 1), 0);
  EXPECT_EQ(ENTFLD(1, 30, buffer, "????????????", 0, 1, 0, nullptr, 0), -1);   // past the edge
  EXPECT_EQ(TcxlCtl, TW_BAD_COORDS);
  ASSERT_EQ(ENTDEF(0x70, 0x70, 1), 0);
  EXPECT_EQ(ENTFLD(1, 2, buffer, "??", 0, 1, 0, nullptr, 0), 0);
  EXPECT_EQ(ENTFLD(2, 2, buffer, "??", 0, 2, 0, nullptr, 0), -1);
  EXPECT_EQ(TcxlCtl, TW_TOO_MANY_FIELDS);
  EXPECT_EQ(ENTGET(1), -1);
  EXPECT_EQ(TcxlCtl, TW_FORM_DEFINITION);
}
