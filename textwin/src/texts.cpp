// The messages the layer shows by itself: English by default, the program's
// own once it gives them, with their marks filled in where they are shown.
#include <string>
#include <string_view>
#include <utility>

#include "kit.h"

namespace textwin {
namespace {

struct Mark {
  std::string_view name;   // as written in a text, braces included
  std::string value;
};

// Each mark in the text by its value; a brace that opens no known mark stands
// as it is, and a value is never looked into again, so any text is safe.
std::string fill_marks(std::string_view text, std::initializer_list<Mark> marks) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const Mark* found = nullptr;
    if (text[at] == '{')
      for (const Mark& m : marks)
        if (text.substr(at, m.name.size()) == m.name) found = &m;
    if (found) {
      out += found->value;
      at += found->name.size();
    } else {
      out += text[at++];
    }
  }
  return out;
}

// A member given by the program replaces the layer's own; null keeps it.
void take(std::string& kept, const char* given) {
  if (given) kept = given;
}

}  // namespace

LayerTexts english_texts() {
  LayerTexts t;
  t.no_spooler = "Cannot print: no print spooler (lp or lpr) found";
  t.spooler_not_started = "Cannot print: {spooler} could not be started";
  t.spooler_refused = "Printing failed: {reason}";
  t.spooler_status = "Printing failed: {spooler} ended with status {status}";
  t.spooler_signal = "Printing failed: {spooler} was stopped by a signal";
  t.spooler_late = "Printing failed: {spooler} did not end in time and was stopped";
  t.spooler_lost = "Printing failed: lost the print spooler {spooler}";
  t.page_not_taken = "Printing failed: {spooler} did not take the whole page";
  t.too_small = "The terminal is too small.";
  t.too_small_needs = "This program needs at least 80 x 25 characters.";
  t.too_small_asks = "Please make the terminal larger to go on.";
  t.too_small_size = "(now {columns} x {rows})";
  return t;
}

std::string print_failure_text(const PrintOutcome& outcome) {
  const LayerTexts& t = layer_texts();
  const std::string* text = &t.spooler_status;
  switch (outcome.failure) {
    case PrintFailure::none: return "";
    case PrintFailure::no_spooler: text = &t.no_spooler; break;
    case PrintFailure::not_started: text = &t.spooler_not_started; break;
    case PrintFailure::refused: text = &t.spooler_refused; break;
    case PrintFailure::exit_status: text = &t.spooler_status; break;
    case PrintFailure::signal: text = &t.spooler_signal; break;
    case PrintFailure::late: text = &t.spooler_late; break;
    case PrintFailure::lost: text = &t.spooler_lost; break;
    case PrintFailure::page_not_taken: text = &t.page_not_taken; break;
  }
  return fill_marks(*text, {{"{spooler}", outcome.spooler},
                            {"{status}", std::to_string(outcome.exit_status)},
                            {"{reason}", outcome.reason}});
}

std::vector<std::string> too_small_notice(int columns, int rows) {
  const LayerTexts& t = layer_texts();
  return {t.too_small, t.too_small_needs, t.too_small_asks,
          fill_marks(t.too_small_size, {{"{columns}", std::to_string(columns)}, {"{rows}", std::to_string(rows)}})};
}

}  // namespace textwin

using namespace textwin;

int WTXTSET(const WTEXTS* texts) {
  if (!texts) return fail(TW_BAD_ARGUMENT);
  LayerTexts& t = layer_texts();
  take(t.no_spooler, texts->no_spooler);
  take(t.spooler_not_started, texts->spooler_not_started);
  take(t.spooler_refused, texts->spooler_refused);
  take(t.spooler_status, texts->spooler_status);
  take(t.spooler_signal, texts->spooler_signal);
  take(t.spooler_late, texts->spooler_late);
  take(t.spooler_lost, texts->spooler_lost);
  take(t.page_not_taken, texts->page_not_taken);
  take(t.too_small, texts->too_small);
  take(t.too_small_needs, texts->too_small_needs);
  take(t.too_small_asks, texts->too_small_asks);
  take(t.too_small_size, texts->too_small_size);
  return succeed();
}
