#include "progress.h"

#include <algorithm>
#include <cstdio>
#include <sys/ioctl.h>
#include <unistd.h>

namespace vaplox_cli {
namespace {

constexpr int bar_width = 40;
constexpr int bar_frame = 9; // "[", "] ", "100 %" and the last column, where a terminal wraps
constexpr double percent = 100.0;

// The bar's width in a terminal of its width now: a line longer than the
// terminal would wrap, and every update would then leave a line behind.
// -1 when even an empty bar does not fit.
int fitting_bar_width() {
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return bar_width;
    const int room = static_cast<int>(size.ws_col) - bar_frame;
    return room < 0 ? -1 : std::min(bar_width, room);
}

} // namespace

// With no total and no count_text nothing is shown, so update cannot reach a null function
// pointer.
Progress::Progress(double total, std::string (*count_text)(double, short), short language)
    : shown_(isatty(STDERR_FILENO) != 0 && (total > 0.0 || count_text)), count_text_(count_text),
      language_(language), total_(total) {}

Progress::~Progress() { finish(); }

void Progress::update(double done) {
    if (!shown_ || ++blocks_ < 2) return;
    std::string bar = "\r";
    if (total_ <= 0.0) {
        bar += count_text_(done, language_);
    } else {
        const int width = fitting_bar_width();
        if (width < 0) return;
        const double share = done < total_ ? done / total_ : 1.0;
        const int filled = static_cast<int>(share * width);
        bar += '[';
        bar.append(static_cast<std::size_t>(filled), '#');
        bar.append(static_cast<std::size_t>(width - filled), ' ');
        bar += "] ";
        bar += std::to_string(static_cast<int>(share * percent));
        bar += " %";
    }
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
    // A second call writes nothing, and later updates stay silent.
    drawn_ = false;
    shown_ = false;
}

} // namespace vaplox_cli
