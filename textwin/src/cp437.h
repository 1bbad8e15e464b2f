// Code page 437 <-> Unicode.
#ifndef TEXTWIN_SRC_CP437_H
#define TEXTWIN_SRC_CP437_H

#include <cstddef>
#include <string>
#include <string_view>

namespace textwin {

char32_t cp437_to_unicode(unsigned char c);   // the glyph the PC screen shows
char cp437_to_ascii(unsigned char c);          // nearest plain-ASCII look
int unicode_to_cp437(char32_t u);              // -1 when code page 437 lacks it
// Decodes one UTF-8 character at pos; returns the bytes used, 0 if invalid.
std::size_t decode_utf8(std::string_view text, std::size_t pos, char32_t& out);
void append_utf8(std::string& out, char32_t u);
std::string utf8_to_cp437(std::string_view text);   // '?' for what cannot be shown
std::string cp437_to_utf8(std::string_view text);

}  // namespace textwin

#endif
