// One state on standard output: computed whole, then printed at once, so
// that a failure prints nothing but its message.
#ifndef VAPLOX_CLI_SINGLE_STATE_H
#define VAPLOX_CLI_SINGLE_STATE_H

#include <string>
#include <vector>

#include "given_values.h"
#include "settings.h"

namespace vaplox_cli {

// Returns the exit status: exit_ok, or exit_failed after a message on
// standard error when the state has no answer.
int print_single_state(const Settings &settings, const GivenState &given, const std::vector<short> &properties);

// The state and sat commands: the given values and the --props list read in
// the scope (the calculator's properties of the scope where props is empty),
// then the state printed. Returns its exit status.
int run_single_state(const Settings &settings, const std::vector<std::string> &values, const std::string &props,
                     Scope scope);

} // namespace vaplox_cli

#endif
