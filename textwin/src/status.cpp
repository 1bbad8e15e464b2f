// The status word and its messages.
#include <array>

#include "kit.h"

// Keeps one global status word and turns its values into message text. Operations end by calling
// fail or succeed, which store the outcome and hand back the caller's return value, so a single
// return statement does both. Each such call overwrites the previous outcome, so a caller must
// fetch the message before the next operation.
int TcxlCtl = 0;

namespace textwin {
namespace {

struct Message {
  int status;
  const char* text;
};

// The size must match the entries: a longer array would gain zeroed ones with null text.
constexpr std::array<Message, 25> messages = {{
    {TW_OK, "No error"},
    {TW_ESCAPE, "Escape pressed"},
    {TW_NO_MEMORY, "Memory allocation error"},
    {TW_BAD_HANDLE, "Window handle not found"},
    {TW_NO_ACTIVE, "No active window"},
    {TW_BAD_COORDS, "Invalid coordinates"},
    {TW_BAD_ARGUMENT, "Invalid argument"},
    {TW_QUEUE_FULL, "Key queue full"},
    {TW_MENU_DEFINITION, "Menu definition error"},
    {TW_NO_MENU, "No menu defined"},
    {TW_TOO_MANY_ITEMS, "Too many menu items"},
    {TW_FORM_DEFINITION, "Entry form definition error"},
    {TW_NO_FORM, "No entry fields defined"},
    {TW_BAD_TEMPLATE, "Invalid field template"},
    {TW_TOO_MANY_FIELDS, "Too many entry fields"},
    {TW_NO_HELP, "No help defined"},
    {TW_HELP_STACK_UNDERFLOW, "Help stack underflow"},
    {TW_NO_HELP_FILE, "No help-file found"},
    {TW_HELP_FILE_UNREADABLE, "Help-file cannot be read"},
    {TW_NO_SPOOLER, "No print spooler (lp or lpr) found"},
    {TW_SPOOLER_FAILED, "Print spooler failed"},
    {TW_SPOOLER_NOT_STARTED, "Print spooler could not be started"},
    {TW_NO_TERMINAL, "standard input and output must be a terminal"},
    {TW_TERMINAL_UNUSABLE, "the terminal cannot place the cursor (check TERM)"},
    {-1, "Unknown error"},
}};

}  // namespace

int fail(int status, int returned) {
  TcxlCtl = status;
  return returned;
}

int succeed(int returned) {
  TcxlCtl = TW_OK;
  return returned;
}

}  // namespace textwin

// Linear search; a status without an entry, such as 8, gets the fallback, so the result is never
// null.
const char* WERRTXT(int status) {
  for (const auto& m : textwin::messages)
    if (m.status == status) return m.text;
  return "Unknown error";
}

const char* WERRMSG() { return WERRTXT(TcxlCtl); }
