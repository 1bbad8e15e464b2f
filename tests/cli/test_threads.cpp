// vaplox-cli -j: any number of workers gives the same rows in the same order.
// The suite is named Threads so that make test runs it under ThreadSanitizer too.
#include <algorithm>
#include <gtest/gtest.h>

#include "cli_runner.h"

namespace {

// A batch that crosses block boundaries, with rows of every outcome.
std::string mixed_batch() {
    // Of every 50 rows four are faulty: 7 has no number for p, 13 an empty p, 21 an enthalpy far
    // too large, 33 too few fields. The others run p from 0.5 to 960.5 bar and h from 100 to 3899
    // kJ/kg.
    std::string rows = "id,p[bar],h[kJ/kg]\n";
    for (int k = 0; k < 9000; ++k) {
        const int kind = k % 50;
        rows += std::to_string(k) + ",";
        if (kind == 7) rows += "abc,2000\n";
        else if (kind == 13) rows += ",2000\n";
        else if (kind == 21) rows += "10,99999\n";
        else if (kind == 33) rows += "10\n";
        else rows += std::to_string(0.5 + (k % 97) * 10.0) + "," + std::to_string(100 + (k * 37) % 3800) + "\n";
    }
    return rows;
}

// The run with one worker is the reference; output, messages and exit status with four and three
// workers must equal it byte for byte.
TEST(Threads, CliWorkersGiveTheSameRowsInTheSameOrder) {
    const std::vector<std::vector<std::string>> commands = {
        {"--format", "csv", "table", "p=0.01..1000bar:40:log", "T=0.01..800C:40"},
        {"--format", "csv", "table", "h=100..4000:30", "s=0.5..9:30"},
        {"--format", "json", "table", "X=0..1:20", "T=0.01..373C:30"},
        {"--format", "csv", "table", "rho=0.1..1000:30:log", "T=1..800:30"},
        {"table", "--sat", "T=0..380C:400"},
        {"--format", "csv", "batch", "--props", "T,s,X,vdyn"},
    };
    for (const std::vector<std::string> &command : commands) {
        const bool batch = std::find(command.begin(), command.end(), "batch") != command.end();
        const std::string input = batch ? mixed_batch() : std::string();
        std::vector<std::string> one = {"-j", "1"}, four = {"-j", "4"}, three = {"-j", "3"};
        one.insert(one.end(), command.begin(), command.end());
        four.insert(four.end(), command.begin(), command.end());
        three.insert(three.end(), command.begin(), command.end());
        const CliResult serial = run_cli(one, input);
        // Status 1 is allowed, as some rows hold no valid state; 2 would mean that the command
        // line itself was refused.
        ASSERT_LE(serial.status, 1) << serial.err;
        // Keeps two equally empty or cut-off outputs from passing as equal. The batch needs its
        // 9000 rows and a header; the smallest table has 400 points.
        ASSERT_GT(lines_of(serial.out).size(), batch ? 9000u : 300u);
        for (const std::vector<std::string> &parallel : {four, three}) {
            const CliResult result = run_cli(parallel, input);
            EXPECT_EQ(result.status, serial.status) << result.err;
            EXPECT_EQ(result.err, serial.err);
            EXPECT_TRUE(result.out == serial.out) << parallel[1] << " workers: " << command[2] << " " << command[3];
        }
    }
}

} // namespace
