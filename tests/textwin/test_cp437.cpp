// Code page 437 and its Unicode and ASCII forms.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cp437.h"
#include "textwin.h"

using textwin::cp437_to_ascii;
using textwin::cp437_to_unicode;
using textwin::cp437_to_utf8;
using textwin::unicode_to_cp437;
using textwin::utf8_to_cp437;

namespace {

// Checks the conversions between code page 437 bytes, Unicode, UTF-8 and plain ASCII. A table of
// known pairs pins individual glyphs in both directions, and loops over the byte range then show
// that no two glyphs collide and that each byte survives a round trip. The remaining tests cover
// whole texts, input that has no counterpart or is not valid UTF-8, and the ASCII fallback.
struct Glyph {
  unsigned char cp437;
  char32_t unicode;
  const char* name;
};

// The characters the calculator draws: frames, arrows, the infinity sign,
// the Greek short names, the accented letters of its four languages.
const Glyph used_glyphs[] = {
    {0xB3, U'│', "single vertical"},     {0xC4, U'─', "single horizontal"},
    {0xDA, U'┌', "single top left"},     {0xBF, U'┐', "single top right"},
    {0xC0, U'└', "single bottom left"},  {0xD9, U'┘', "single bottom right"},
    {0xC2, U'┬', "single tee down"},     {0xC1, U'┴', "single tee up"},
    {0xC3, U'├', "single tee right"},    {0xB4, U'┤', "single tee left"},
    {0xC5, U'┼', "single cross"},        {0xCD, U'═', "double horizontal"},
    {0xBA, U'║', "double vertical"},     {0xC9, U'╔', "double top left"},
    {0xBB, U'╗', "double top right"},    {0xC8, U'╚', "double bottom left"},
    {0xBC, U'╝', "double bottom right"}, {0xD1, U'╤', "double tee single down"},
    {0x18, U'↑', "up arrow"},            {0x19, U'↓', "down arrow"},
    {0x1A, U'→', "right arrow"},         {0x1B, U'←', "left arrow"},
    {0xEC, U'∞', "infinity"},            {0xE0, U'α', "alpha"},
    {0xE1, U'ß', "sharp s / beta"},      {0xE2, U'Γ', "Gamma"},
    {0xE3, U'π', "pi"},                  {0xE4, U'Σ', "Sigma"},
    {0xE5, U'σ', "sigma"},               {0xE6, U'µ', "micro / mu"},
    {0xE7, U'τ', "tau"},                 {0xE8, U'Φ', "Phi"},
    {0xE9, U'Θ', "Theta"},               {0xEA, U'Ω', "Omega"},
    {0xEB, U'δ', "delta"},               {0xED, U'φ', "phi"},
    {0xEE, U'ε', "epsilon"},             {0xEF, U'∩', "intersection"},
    {0xFA, U'·', "middle dot"},          {0xF8, U'°', "degree"},
    {0x81, U'ü', "u umlaut"},            {0x82, U'é', "e acute"},
    {0x83, U'â', "a circumflex"},        {0x84, U'ä', "a umlaut"},
    {0x85, U'à', "a grave"},             {0x87, U'ç', "c cedilla"},
    {0x88, U'ê', "e circumflex"},        {0x8A, U'è', "e grave"},
    {0x8E, U'Ä', "A umlaut"},            {0x90, U'É', "E acute"},
    {0x93, U'ô', "o circumflex"},        {0x94, U'ö', "o umlaut"},
    {0x99, U'Ö', "O umlaut"},            {0x9A, U'Ü', "U umlaut"},
    {0xA0, U'á', "a acute"},             {0xA1, U'í', "i acute"},
    {0xA2, U'ó', "o acute"},             {0xA3, U'ú', "u acute"},
    {0xA4, U'ñ', "n tilde"},             {0xA5, U'Ñ', "N tilde"},
};

}  // namespace

TEST(TextwinCp437, GlyphsTheCalculatorUsesMapToTheirUnicodeCharacters) {
  // Both directions are needed because several characters can share one byte: 0xE1 has to come
  // back as the sharp s, although a Greek beta is also accepted for it.
  for (const Glyph& g : used_glyphs) {
    EXPECT_EQ(cp437_to_unicode(g.cp437), g.unicode) << g.name;
    EXPECT_EQ(unicode_to_cp437(g.unicode), g.cp437) << g.name;
  }
}

TEST(TextwinCp437, EveryByteHasItsOwnGlyphAndComesBack) {
  std::set<char32_t> seen;
  // Starts at 1 because byte 0 shows as a blank and would collide with 0x20. insert reports false
  // in second when an earlier byte already gave the same character.
  for (int c = 1; c < 256; ++c) {
    const char32_t u = cp437_to_unicode(static_cast<unsigned char>(c));
    EXPECT_TRUE(seen.insert(u).second) << "byte " << c << " repeats U+" << std::hex << static_cast<unsigned>(u);
    EXPECT_EQ(unicode_to_cp437(u), c) << "byte " << c;
  }
  EXPECT_EQ(cp437_to_unicode(0), U' ');   // an empty cell shows as a blank
  EXPECT_EQ(cp437_to_unicode('A'), U'A');
}

TEST(TextwinCp437, TextsOfTheFourLanguagesConvertByteForByte) {
  EXPECT_EQ(utf8_to_cp437("Propiétés d' Eau et Vapeur"), "Propi\x82t\x82s d' Eau et Vapeur");
  // The literal is split after \xE1 because a hex escape takes in every hex digit that follows,
  // and the e of "en" is one. The same holds for the splits before "cran", "a" and "ais"; \x82t
  // needs none, as t is no hex digit.
  EXPECT_EQ(utf8_to_cp437("Zustandsgrößen"), "Zustandsgr\x94\xE1" "en");
  EXPECT_EQ(utf8_to_cp437("Ausgabegerät"), "Ausgabeger\x84t");
  EXPECT_EQ(utf8_to_cp437("Écran"), "\x90" "cran");
  EXPECT_EQ(utf8_to_cp437("Versión 1.10, Enero 1994"), "Versi\xA2n 1.10, Enero 1994");
  EXPECT_EQ(utf8_to_cp437("Unidades SI de Ingenería"), "Unidades SI de Ingener\xA1" "a");
  EXPECT_EQ(utf8_to_cp437(" <↑↓> other"), " <\x18\x19> other");
  EXPECT_EQ(utf8_to_cp437(" ∞"), " \xEC");
  // EXPECT_STREQ compares the characters, while EXPECT_EQ on the two pointers compares addresses,
  // so the second call must return the very same storage.
  EXPECT_STREQ(CP437("Français"), "Fran\x87" "ais");
  // The interned copy stays put for static tables.
  EXPECT_EQ(CP437("Français"), CP437("Français"));
}

// A valid character without a counterpart gives one question mark whatever its length: the euro
// sign is three bytes but one mark. Malformed input gives one mark per byte, so the three bytes
// that would spell U+D800 give three, and the four that would spell U+110000, one past the last
// code point, give four.
TEST(TextwinCp437, WhatCodePage437LacksBecomesAQuestionMark) {
  const struct {
    const char* utf8;
    const char* cp437;
  } cases[] = {
      {"5 €", "5 ?"},
      {"日本", "??"},
      {"a\xFF" "b", "a?b"},           // not UTF-8 at all
      {"x\xC3", "x?"},                // cut off
      {"\xC0\xAF", "??"},             // overlong slash
      {"\xED\xA0\x80", "???"},        // a surrogate
      {"\xF4\x90\x80\x80", "????"},   // past U+10FFFF
  };
  for (const auto& c : cases) EXPECT_EQ(utf8_to_cp437(c.utf8), c.cp437) << c.utf8;
}

// These conversions work in one direction only for beta and mu, whose bytes turn back into the
// sharp s and the micro sign in the glyph table.
TEST(TextwinCp437, GreekLettersWrittenAsGreekFindTheirLookalikes) {
  EXPECT_EQ(utf8_to_cp437("β μ Ω"), "\xE1 \xE6 \xEA");
}

TEST(TextwinCp437, Utf8FormRoundTripsEveryByte) {
  std::string all;
  // Byte 0 is left out since its glyph is a blank, which converts back to 0x20. The string
  // therefore holds 255 characters.
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  EXPECT_EQ(utf8_to_cp437(cp437_to_utf8(all)), all);
}

TEST(TextwinCp437, AsciiFormIsPlainAsciiAndKeepsTheShapes) {
  for (int c = 0; c < 256; ++c) {
    const char a = cp437_to_ascii(static_cast<unsigned char>(c));
    // The two bounds together catch a byte above 0x7F whether char is signed or not: it is either
    // negative and fails here, or too large and fails the next check.
    EXPECT_GE(a, 0x20) << c;
    EXPECT_LE(a, 0x7E) << c;
  }
  // Printable ASCII must pass through unchanged. 0x7F is excluded because it has a glyph of its
  // own and only has to land in the printable range.
  for (int c = 0x20; c < 0x7F; ++c) EXPECT_EQ(cp437_to_ascii(static_cast<unsigned char>(c)), c);
  EXPECT_EQ(cp437_to_ascii(0xB3), '|');
  EXPECT_EQ(cp437_to_ascii(0xC4), '-');
  EXPECT_EQ(cp437_to_ascii(0xDA), '+');
  EXPECT_EQ(cp437_to_ascii(0xC5), '+');
  EXPECT_EQ(cp437_to_ascii(0xBA), '|');
  EXPECT_EQ(cp437_to_ascii(0x82), 'e');
  EXPECT_EQ(cp437_to_ascii(0x90), 'E');
  EXPECT_EQ(cp437_to_ascii(0x18), '^');
  EXPECT_EQ(cp437_to_ascii(0x1A), '>');
}
