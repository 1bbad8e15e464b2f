// vaplox-cli state p=10bar T=200C: every property of a state.
#include <memory>
#include <string>
#include <vector>

#include "commands.h"
#include "given_values.h"
#include "single_state.h"

namespace vaplox_cli {

// Registers the subcommand with its options; after parsing, its callback hands the texts to
// run_single_state in the state scope and keeps the returned exit status.
void add_state_command(CLI::App &app, Program &program) {
    CLI::App *command = app.add_subcommand("state", "the properties of a state from two given values");
    // Held by the callback too, so the option targets outlive this function.
    auto values = std::make_shared<std::vector<std::string>>();
    auto props = std::make_shared<std::string>();
    command->add_option("values", *values, "two given values, for example p=10bar T=200C")->required();
    command->add_option("--props", *props, "properties to print, for example h,s,cp,dv/dT|p");
    command->callback([&program, values, props] {
        program.exit_status = run_single_state(program.settings, *values, *props, Scope::state);
    });
}

} // namespace vaplox_cli
