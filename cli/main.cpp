// vaplox-cli: properties of water and steam from the command line.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "chart_command.h"
#include "commands.h"
#include "messages.h"
#include "console.h"

namespace {

// Output that did not all reach standard output (closed, or on a full disk)
// fails the run whatever the command found. The failed write was the last
// call to fail, so errno still tells why.
int checked_output(int status, short language) {
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return status;
    const int error = errno;
    vaplox_cli::report(vaplox_cli::message(language, vaplox_cli::Msg::cannot_write, {}, std::strerror(error)));
    return vaplox_cli::exit_usage;
}

} // namespace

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
        return checked_output(app.exit(done), language_on_command_line(argc, argv));
    } catch (const CLI::ParseError &error) {
        report(parse_error_text(error, app, language_on_command_line(argc, argv)));
        return exit_usage;
    } catch (const UsageError &error) {
        report(error.text(program.settings.language));
        return exit_usage;
    }
    return checked_output(program.exit_status, program.settings.language);
}
