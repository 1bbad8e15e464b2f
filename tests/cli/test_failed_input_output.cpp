// vaplox-cli when its input or output fails it: standard output closed or on
// a full device, an input that cannot be read. The status and the one line
// on standard error must tell what happened; nothing may pass for success.
#include <gtest/gtest.h>

#include "cli_runner.h"

namespace {

struct WriteCase {
    std::vector<std::string> args;
    std::string input;
};

const WriteCase write_cases[] = {
    {{"state", "p=10bar", "T=200C"}, {}},
    {{"--format", "csv", "sat", "T=100C"}, {}},
    {{"derive", "dv/dT|p", "p=10bar", "T=200C"}, {}},
    {{"--format", "csv", "table", "p=1..100bar:50", "T=100..800C:50"}, {}},
    {{"-j", "4", "table", "p=1..100bar:300", "T=100..800C:300"}, {}}, // the workers stop mid-way
    {{"--format", "json", "batch"}, "p[bar],T[C]\n10,200\n20,300\n"},
    {{"--help"}, {}},
    {{"--version"}, {}},
    {{"state", "--help"}, {}},
};

// A full device and a closed descriptor, each with the reason the line names.
TEST(FailedOutput, EveryCommandFailsTheRunWithTheReason) {
    const std::pair<StandardOutput, std::string> outputs[] = {
        {StandardOutput::full, "No space left on device"}, {StandardOutput::closed, "Bad file descriptor"}};
    for (const auto &[output, reason] : outputs) {
        for (const WriteCase &c : write_cases) {
            const CliResult result = run_cli(c.args, c.input, output);
            EXPECT_EQ(result.status, 2) << c.args[0] << ", " << reason;
            EXPECT_NE(result.err.find("vaplox-cli: cannot write to standard output: " + reason + "\n"),
                      std::string::npos)
                << c.args[0] << ": " << result.err;
        }
    }
}

TEST(FailedOutput, TheMessageIsInTheLanguageAsked) {
    const CliResult result = run_cli({"--lang", "de", "state", "p=10bar", "T=200C"}, {}, StandardOutput::full);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err.rfind("vaplox-cli: kann nicht auf die Standardausgabe schreiben: ", 0), 0u) << result.err;
}

} // namespace
