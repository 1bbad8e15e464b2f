// The printer: characters collect into a page, and a form feed sends the
// page to the back end (the print spooler, or the test capture).
#include <cstdarg>
#include <cstdio>

#include "kit.h"

namespace textwin {
namespace {

constexpr char form_feed = 0x0C;
constexpr std::size_t lprintf_limit = 256;

struct PrinterState {
  std::string page;
  int last_status = TW_OK;
};

PrinterState& state() {
  // Never destroyed: the exit hook may still use it after static destructors ran.
  static PrinterState& s = *new PrinterState;
  return s;
}

// Sends the collected page.  A failure is shown in the error box here, so
// callers learn of it from the return value and need not show it again.
int send_page(bool quietly) {
  PrinterState& s = state();
  if (s.page.empty()) return succeed();
  const std::string page = std::move(s.page);
  s.page.clear();
  const PrintOutcome outcome = backend().print_page(page);
  s.last_status = outcome.status;
  if (outcome.status == TW_OK) return succeed();
  if (!quietly) WPERROR(print_failure_text(outcome).c_str());
  return succeed(-1);
}

}  // namespace

void printer_reset() { state() = PrinterState{}; }
void printer_flush_quietly() { send_page(true); }

}  // namespace textwin

using namespace textwin;

int LPPUTC(int ch) {
  const char c = static_cast<char>(ch);
  if (c == '\n') {
    state().page += "\r\n";
  } else {
    state().page += c;
  }
  if (c == form_feed) return send_page(false);
  return succeed();
}

int LPRINTN(const char* text, int count) {
  if (!text || count < 0) return fail(TW_BAD_ARGUMENT);
  int result = 0;
  for (int i = 0; i < count; ++i)
    if (LPPUTC(static_cast<unsigned char>(text[i])) < 0) result = -1;
  return result;
}

int lprintf(const char* format, ...) {
  if (!format) return fail(TW_BAD_ARGUMENT);
  char text[lprintf_limit + 1];
  va_list args;
  va_start(args, format);
  const int wanted = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (wanted < 0) return fail(TW_BAD_ARGUMENT);
  const int count = wanted > static_cast<int>(lprintf_limit) ? static_cast<int>(lprintf_limit) : wanted;
  return LPRINTN(text, count);
}

int LPFLUSH() { return send_page(false); }

int LPSTATUS() { return state().last_status; }
