/*
 * Keeps one progress line on the terminal: the constructor decides whether anything is shown,
 * update counts blocks and rewrites the line after a carriage return, and finish, also run by the
 * destructor, blanks it.
 */
#include "progress.h"

#include <cstdio>
#include <unistd.h>

namespace vaplox_cli {
namespace {

constexpr int bar_width = 40;
constexpr double percent = 100.0;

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
        // Capped at 1, so that filled never exceeds the width; 50 of 200 gives ten # and 25 %.
        const double share = done < total_ ? done / total_ : 1.0;
        const int filled = static_cast<int>(share * bar_width);
        bar += '[';
        bar.append(static_cast<std::size_t>(filled), '#');
        bar.append(static_cast<std::size_t>(bar_width - filled), ' ');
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
