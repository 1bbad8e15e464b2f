// vaplox-cli sat T=100C: the saturation line from one given property.
#include <memory>
#include <string>
#include <vector>

#include "commands.h"
#include "given_values.h"
#include "single_state.h"

namespace vaplox_cli {

// Registers the subcommand with its options; once the command line is parsed, the callback passes
// the collected texts to run_single_state in the saturation scope and stores the result as exit
// status.
void add_sat_command(CLI::App &app, Program &program) {
    CLI::App *command = app.add_subcommand("sat", "the saturation line from one given property");
    // Shared with the callback, which runs after this function's own pointers are gone.
    auto values = std::make_shared<std::vector<std::string>>();
    auto props = std::make_shared<std::string>();
    command->add_option("value", *values,
                        "one given property of the saturation line, for example T=100C or p=1bar "
                        "(p T h' h'' v' v'' s' s'' u' u'' rho' rho'' dp/dT r phi)")
        ->required();
    command->add_option("--props", *props, "properties to print, for example p,T,h',h''");
    command->callback([&program, values, props] {
        program.exit_status = run_single_state(program.settings, *values, *props, Scope::saturation);
    });
}

} // namespace vaplox_cli
