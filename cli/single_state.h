// One state on standard output: computed whole, then printed at once, so
// that a failure prints nothing but its message.
#ifndef VAPLOX_CLI_SINGLE_STATE_H
#define VAPLOX_CLI_SINGLE_STATE_H

#include <vector>

#include "given_values.h"
#include "settings.h"

namespace vaplox_cli {

// Returns the exit status: exit_ok, or exit_failed after a message on
// standard error when the state has no answer.
int print_single_state(const Settings &settings, const GivenState &given, const std::vector<short> &properties);

} // namespace vaplox_cli

#endif
