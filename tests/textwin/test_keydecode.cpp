// Terminal byte sequences to BIOS key codes.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "keydecode.h"
#include "textwin.h"

using textwin::decode_keys;
using textwin::KeyDecoder;

namespace {

// Checks how terminal bytes become BIOS key codes, where ESC is both a key of its own and the
// start of longer sequences. A table lists byte strings that must each give exactly one key. The
// other tests cover several keys in one burst, input that makes no key, and the K_ macros.
// decode_keys takes a whole burst at once, while KeyDecoder is fed byte by byte and holds an open
// sequence until it is complete or end_of_burst is called.
struct Sequence {
  const char* bytes;
  // The scan code is in the high byte and the character in the low one: 0x1E61 is scan code 0x1E
  // with the letter a, 0x61. Characters beyond ASCII have their code page 437 value and scan code
  // 0.
  int key;
  const char* what;
};

const Sequence sequences[] = {
    {"\x1b[A", K_UP, "xterm up"},
    {"\x1bOA", K_UP, "application-mode up"},
    {"\x1b[B", K_DOWN, "down"},
    {"\x1b[C", K_RIGHT, "right"},
    {"\x1b[D", K_LEFT, "left"},
    {"\x1bOP", K_F1, "F1 (xterm, screen, tmux)"},
    {"\x1b[11~", K_F1, "F1 (rxvt, VT220)"},
    {"\x1b[[A", K_F1, "F1 (Linux console)"},
    {"\x1b[1;3P", K_ALT_F1, "Alt+F1 (xterm modifier)"},
    {"\x1bO3P", K_ALT_F1, "Alt+F1 (older xterm)"},
    {"\x1b\x1bOP", K_ALT_F1, "Alt+F1 (ESC prefix)"},
    {"\x1b\x1b[11~", K_ALT_F1, "Alt+F1 (rxvt, ESC prefix)"},
    {"\x1b[11;3~", K_ALT_F1, "Alt+F1 (VT220 with modifier)"},
    {"\x1b[1;5C", K_CTRL_RIGHT, "Ctrl+Right (xterm)"},
    {"\x1b[5C", K_CTRL_RIGHT, "Ctrl+Right (older xterm)"},
    {"\x1bOc", K_CTRL_RIGHT, "Ctrl+Right (rxvt)"},
    {"\x1b[1;5D", K_CTRL_LEFT, "Ctrl+Left"},
    {"\x1b[19;2~", K_SHIFT_F8, "Shift+F8 (xterm)"},
    {"\x1b[32~", K_SHIFT_F8, "Shift+F8 (rxvt)"},
    {"\x1b[19~", K_F8, "F8"},
    {"\x1b[15~", K_F5, "F5"},
    {"\x1b[24~", K_F12, "F12"},
    {"\x1b[H", K_HOME, "Home"},
    {"\x1bOH", K_HOME, "Home (application mode)"},
    {"\x1b[1~", K_HOME, "Home (VT220)"},
    {"\x1b[F", K_END, "End"},
    {"\x1b[4~", K_END, "End (VT220)"},
    {"\x1b[5~", K_PGUP, "PgUp"},
    {"\x1b[6~", K_PGDN, "PgDn"},
    {"\x1b[2~", K_INS, "Ins"},
    {"\x1b[3~", K_DEL, "Del"},
    {"\x1b[Z", K_SHIFT_TAB, "Shift+Tab"},
    {"\x1b", K_ESC, "Escape alone"},
    {"\r", K_ENTER, "Enter"},
    {"\n", K_ENTER, "line feed as Enter"},
    {"\x1bOM", K_ENTER, "keypad Enter"},
    {"\t", K_TAB, "Tab"},
    {"\x7f", K_BACKSPACE, "Backspace (DEL)"},
    {"\x08", K_BACKSPACE, "Backspace (BS)"},
    {"a", 0x1E61, "a"},
    {"P", 0x1950, "P"},
    {"7", 0x0837, "7"},
    {" ", K_SPACE, "blank"},
    {"\x03", 0x2E03, "Ctrl+C"},
    {"\xC3\xA9", 0x0082, "e acute typed in UTF-8"},
    {"\xE2\x88\x9E", 0x00EC, "infinity typed in UTF-8"},
};

}  // namespace

TEST(TextwinKeyDecode, SequencesOfCommonTerminalsGiveBiosCodes) {
  for (const Sequence& s : sequences) {
    const std::deque<int> keys = decode_keys(s.bytes);
    // Has to stop the test here, since front() on an empty deque is undefined.
    ASSERT_EQ(keys.size(), 1u) << s.what;
    EXPECT_EQ(keys.front(), s.key) << s.what << std::hex << " got 0x" << keys.front();
  }
}

TEST(TextwinKeyDecode, SeveralKeysInOneBurstStaySeparate) {
  EXPECT_EQ(decode_keys("\x1b[Aa\x1b[B\r"), (std::deque<int>{K_UP, 0x1E61, K_DOWN, K_ENTER}));
  EXPECT_EQ(decode_keys("\x1b\r"), (std::deque<int>{K_ESC, K_ENTER}));
  // Escape typed just before another key stays Escape: scripts type fast.
  EXPECT_EQ(decode_keys("\x1bq"), (std::deque<int>{K_ESC, 0x1071}));
  // ESC before an arrow sequence stays a separate Escape key, unlike ESC before F1, which the
  // table expects as Alt+F1.
  EXPECT_EQ(decode_keys("\x1b\x1b[C\x1b[C\r"), (std::deque<int>{K_ESC, K_RIGHT, K_RIGHT, K_ENTER}));
  EXPECT_EQ(decode_keys("\x1b\x1b"), (std::deque<int>{K_ESC, K_ESC}));
  // The burst ends inside a possible sequence, so its bytes become separate keys: Escape and a
  // capital O.
  EXPECT_EQ(decode_keys("\x1bO"), (std::deque<int>{K_ESC, 0x184F}));
}

TEST(TextwinKeyDecode, WhatMakesNoKeyIsDroppedWithoutLosingWhatFollows) {
  // The sequence is well formed but stands for no known key; it is swallowed up to its tilde, so
  // no stray digits appear as typed text.
  EXPECT_EQ(decode_keys("\x1b[99~q"), (std::deque<int>{0x1071}));
  EXPECT_EQ(decode_keys("\xE2\x82\xAC" "q"), (std::deque<int>{0x1071}));   // euro sign
  EXPECT_EQ(decode_keys("\x80q"), (std::deque<int>{0x1071}));              // stray byte
  // 0xC3 announces a second byte, but q cannot be one: the lead byte is dropped and q still counts
  // as a key.
  EXPECT_EQ(decode_keys("\xC3q"), (std::deque<int>{0x1071}));              // broken UTF-8
}

TEST(TextwinKeyDecode, EscapeWaitsForTheRestOfASequence) {
  KeyDecoder d;
  d.feed(0x1B);
  EXPECT_TRUE(d.waiting_for_more());
  EXPECT_FALSE(d.has_key());
  d.feed('[');
  d.feed('1');
  d.feed(';');
  d.feed('5');
  // The parameters 1;5 do not finish the sequence; only the final letter C does.
  EXPECT_FALSE(d.has_key());
  d.feed('C');
  ASSERT_TRUE(d.has_key());
  EXPECT_EQ(d.take(), K_CTRL_RIGHT);
  EXPECT_FALSE(d.waiting_for_more());
  // A lone ESC becomes the Escape key once nothing more arrives.
  d.feed(0x1B);
  EXPECT_FALSE(d.has_key());
  d.end_of_burst();
  ASSERT_TRUE(d.has_key());
  EXPECT_EQ(d.take(), K_ESC);
}

TEST(TextwinKeyDecode, NamedFunctionKeysFollowTheBiosTable) {
  EXPECT_EQ(K_FKEY(1, 0), K_F1);
  EXPECT_EQ(K_FKEY(8, 1), K_SHIFT_F8);
  EXPECT_EQ(K_FKEY(1, 3), K_ALT_F1);
  EXPECT_EQ(K_FKEY(10, 2), K_CTRL_F10);
  EXPECT_EQ(K_FKEY(11, 0), K_F11);
  // There is no F13 in the table, so the result is 0 and not a neighbouring code.
  EXPECT_EQ(K_FKEY(13, 0), 0);
  EXPECT_EQ(K_CHAR('a'), 0x1E61);
  // Both cases of a letter share the scan code 0x1E; only the low byte differs.
  EXPECT_EQ(K_CHAR('A'), 0x1E41);
  EXPECT_EQ(K_CHAR('\r'), K_ENTER);
  EXPECT_EQ(K_CHAR(0x1B), K_ESC);
  EXPECT_EQ(K_CHAR(0x82), 0x0082);
  EXPECT_EQ(KEY_CHAR_OF(K_ENTER), '\r');
}
