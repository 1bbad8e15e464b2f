// vaplox-cli: properties of water and steam from the command line.
#include <cstdio>

#include "chart_command.h"
#include "commands.h"
#include "messages.h"
#include "console.h"

int main(int argc, char **argv) {
    using namespace vaplox_cli;
    h2o_init();
    CLI::App app{"vaplox-cli: properties of water and steam (IFC-67, IAPS 1986 saturation line)",
                 "vaplox-cli"};
    app.set_version_flag("--version", "vaplox-cli " VAPLOX_VERSION);
    app.require_subcommand(1);
    app.fallthrough();
    Program program;
    add_common_options(app, program.settings);
    add_state_command(app, program);
    add_sat_command(app, program);
    add_derive_command(app, program);
    add_table_command(app, program);
    add_batch_command(app, program);
    add_chart_command(app, program);
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success &done) {
        return app.exit(done);
    } catch (const CLI::ParseError &error) {
        report(parse_error_text(error, app, language_on_command_line(argc, argv)));
        return exit_usage;
    } catch (const UsageError &error) {
        report(error.text(program.settings.language));
        return exit_usage;
    }
    return program.exit_status;
}
