#include "progress.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace vaplox_cli {
namespace {

constexpr int bar_width = 40;
constexpr double percent = 100.0;
// A run shorter than this needs no bar; the bar is redrawn at most this often.
constexpr std::chrono::milliseconds quiet_start{500};
constexpr std::chrono::milliseconds redraw_interval{200};

} // namespace

Progress::Progress(double total)
    : shown_(isatty(STDERR_FILENO) != 0 && total > 0.0), total_(total),
      start_(std::chrono::steady_clock::now()), last_(start_) {}

Progress::~Progress() { finish(); }

void Progress::update(double done) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - start_ < quiet_start || now - last_ < redraw_interval) return;
    last_ = now;
    const double share = done < total_ ? done / total_ : 1.0;
    const int filled = static_cast<int>(share * bar_width);
    std::string bar = "\r[";
    bar.append(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(bar_width - filled), ' ');
    bar += "] ";
    bar += std::to_string(static_cast<int>(share * percent));
    bar += " %";
    std::fputs(bar.c_str(), stderr);
    std::fflush(stderr);
    drawn_ = true;
}

void Progress::finish() {
    if (drawn_) {
        // Blank the bar's line so that what follows starts clean.
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
    }
    drawn_ = false;
    shown_ = false;
}

} // namespace vaplox_cli
