// vaplox-cli derive 'dv/dT|p' p=10bar T=200C: one of the sixty partial
// derivatives of a state.
#include <memory>
#include <string>
#include <vector>

#include "commands.h"
#include "given_values.h"
#include "messages.h"
#include "single_state.h"

namespace vaplox_cli {
namespace {

// The sixty derivatives dx/dy|z of p, v, T, s and h have the property
// indices from dp/dv|T to dh/ds|T.
short derivative_index(const std::string &name) {
    short index = 0;
    try {
        index = property_index(name, Scope::state);
    } catch (const UsageError &) {
        throw UsageError(Msg::unknown_derivative, name);
    }
    if (index < H2O_DPDV_T || index > H2O_DHDS_T) throw UsageError(Msg::unknown_derivative, name);
    return index;
}

} // namespace

void add_derive_command(CLI::App &app, Program &program) {
    CLI::App *command = app.add_subcommand("derive", "one partial derivative dx/dy|z of a state");
    auto derivative = std::make_shared<std::string>();
    auto values = std::make_shared<std::vector<std::string>>();
    command->add_option("derivative", *derivative, "the derivative, for example 'dv/dT|p'")->required();
    command->add_option("values", *values, "two given values, for example p=10bar T=200C")->required();
    command->callback([&program, derivative, values] {
        const Settings &settings = program.settings;
        check_settings(settings);
        const short index = derivative_index(*derivative);
        const GivenState given = given_state(*values, settings.units, Scope::state);
        program.exit_status = print_single_state(settings, given, {index});
    });
}

} // namespace vaplox_cli
