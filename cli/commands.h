// The commands of vaplox-cli. Each add_*_command puts one subcommand with its
// options on the program; its callback runs once the whole command line is
// read and leaves the exit status in the Program. A further tool adds its
// command the same way: a function taking the App and the Program.
#ifndef VAPLOX_CLI_COMMANDS_H
#define VAPLOX_CLI_COMMANDS_H

#include <CLI/CLI.hpp>
#include <string>

#include "settings.h"

namespace vaplox_cli {

struct Program {
    Settings settings;
    int exit_status = 0;
};

// Exit statuses: 0 every answer found, 1 a state or row failed, 2 a command
// line that cannot be carried out.
constexpr int exit_ok = 0;
constexpr int exit_failed = 1;
constexpr int exit_usage = 2;

// --units, --lang, --format, --digits, --decimal-comma, -j.
void add_common_options(CLI::App &app, Settings &settings);
// The language of the last --lang on the command line that names one, else
// English: a command line that cannot be read may stop before --lang is.
short language_on_command_line(int argc, const char *const *argv);
// The one line for a command line that CLI11 cannot read: an unknown option
// or argument, an option without its value, a value an option does not take
// and a missing command in the language; the rarer kinds in CLI11's words.
std::string parse_error_text(const CLI::ParseError &error, const CLI::App &app, short language);
// Combinations of options that no command can carry out; UsageError.
void check_settings(const Settings &settings);
// Worker threads that table and batch may use for the settings: those
// that compute states, and those that turn them into text.
int worker_count(const Settings &settings);
int format_worker_count(const Settings &settings);

void add_state_command(CLI::App &app, Program &program);
void add_sat_command(CLI::App &app, Program &program);
void add_derive_command(CLI::App &app, Program &program);
void add_table_command(CLI::App &app, Program &program);
void add_batch_command(CLI::App &app, Program &program);

} // namespace vaplox_cli

#endif
