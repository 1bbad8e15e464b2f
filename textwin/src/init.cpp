// Starting and ending the layer, choosing the back end, video options.
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

#include "cp437.h"
#include "kit.h"

namespace textwin {
namespace {

// Holds the one back end the layer runs on. TCXLINIT replaces it through select_backend, which
// shuts the old one down first, and backend() makes one on demand if none is there yet. TCXLEXIT
// and the exit hook share one routine, which shuts the back end down but keeps the object.
std::unique_ptr<Backend>& current() {
  // Never destroyed: the exit hook restores the terminal through it.
  static auto& chosen = *new std::unique_ptr<Backend>;
  return chosen;
}

// After TCXLEXIT the exit hook runs this again on the same object, so shutdown must bear repeated
// calls.
void restore_terminal_at_exit() {
  if (current()) {
    printer_flush_quietly();
    current()->shutdown();
  }
}

}  // namespace

Backend& backend() {
  if (!current()) current() = headless_requested() ? make_headless_backend() : make_terminal_backend();
  return *current();
}

void select_backend(std::unique_ptr<Backend> chosen) {
  if (current()) current()->shutdown();
  current() = std::move(chosen);
}

}  // namespace textwin

using namespace textwin;

int TCXLINIT() {
  static bool exit_hook = false;
  if (!exit_hook) {
    std::atexit(restore_terminal_at_exit);
    exit_hook = true;
  }
  select_backend(headless_requested() ? make_headless_backend() : make_terminal_backend());
  // The resets come after the new back end is in place, since keys_reset reads its clock.
  screen_reset();
  keys_reset();
  help_reset();
  menus_reset();
  forms_reset();
  printer_reset();
  const int usable = backend().usable();
  if (usable != TW_OK) return fail(usable, usable);
  return succeed();
}

void TCXLEXIT() { restore_terminal_at_exit(); }

int VIDPARM(int method) {
  int flags = video_flags();
  switch (method) {
    case VP_COMPATIBLE: flags |= VIDEO_COMPATIBLE; break;
    case VP_MONO: flags |= VIDEO_MONO; break;
    case VP_COLOR: flags &= ~VIDEO_MONO; break;
    default: return fail(TW_BAD_ARGUMENT);
  }
  set_video_flags(flags);
  return succeed();
}

// Map nodes never move, so earlier pointers survive later insertions. Null is treated as the empty
// string.
const char* CP437(const char* utf8) {
  // Interned, so that the pointer can stand in static tables for good.
  static std::map<std::string, std::string> converted;
  const std::string key = utf8 ? utf8 : "";
  auto it = converted.find(key);
  if (it == converted.end()) it = converted.emplace(key, utf8_to_cp437(key)).first;
  return it->second.c_str();
}

int CP437ASCII(int c) { return cp437_to_ascii(static_cast<unsigned char>(c)); }
