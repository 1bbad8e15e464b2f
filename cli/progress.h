// A progress bar on standard error while a long table or batch runs, shown
// only when standard error is a terminal.
#ifndef VAPLOX_CLI_PROGRESS_H
#define VAPLOX_CLI_PROGRESS_H

#include <chrono>

namespace vaplox_cli {

class Progress {
  public:
    // total: the amount of work (rows, bytes); 0 if unknown.
    explicit Progress(double total);
    ~Progress();
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;

    void update(double done);
    void finish();

  private:
    bool shown_;
    bool drawn_ = false;
    double total_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point last_;
};

} // namespace vaplox_cli

#endif
