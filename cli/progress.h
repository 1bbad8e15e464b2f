// A progress bar on standard error while a long table or batch runs, shown
// only when standard error is a terminal. A run is long when it takes more
// than one block of rows: the bar is drawn after every block from the second
// on, and blanked at the end.
#ifndef VAPLOX_CLI_PROGRESS_H
#define VAPLOX_CLI_PROGRESS_H

#include <string>

namespace vaplox_cli {

class Progress {
  public:
    // total: the amount of work (rows, bytes). When it is not known (0), the
    // bar gives way to a count of the work done, written by count_text.
    explicit Progress(double total, std::string (*count_text)(double done, short language) = nullptr,
                      short language = 0);
    ~Progress();
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;

    // After a block: the work done so far.
    void update(double done);
    void finish();

  private:
    bool shown_;
    std::string (*count_text_)(double, short);
    short language_;
    double total_;
    int blocks_ = 0;
    bool drawn_ = false;
};

} // namespace vaplox_cli

#endif
