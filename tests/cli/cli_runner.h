// Runs vaplox-cli as a user would: arguments, optional standard input, and
// what it writes to standard output and standard error, with its exit status.
#ifndef TESTS_CLI_CLI_RUNNER_H
#define TESTS_CLI_CLI_RUNNER_H

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct CliResult {
    int status = -1;
    long peak_kb = 0; // the program's largest resident size
    std::string out;
    std::string err;
};

inline std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Where the program's standard output goes: a file the result holds, a
// device that is always full, or nowhere (the descriptor closed).
enum class StandardOutput { captured, full, closed };

// Runs program with args; its standard input reads input.
inline CliResult run_program(const char *program, const std::vector<std::string> &args,
                             const std::string &input = {}, StandardOutput output = StandardOutput::captured) {
    char in_path[] = "/tmp/vaplox_cli_in_XXXXXX";
    char out_path[] = "/tmp/vaplox_cli_out_XXXXXX";
    char err_path[] = "/tmp/vaplox_cli_err_XXXXXX";
    const int in_fd = mkstemp(in_path), out_fd = mkstemp(out_path), err_fd = mkstemp(err_path);
    if (!input.empty() && write(in_fd, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        std::abort();
    lseek(in_fd, 0, SEEK_SET);
    const pid_t child = fork();
    if (child == 0) {
        dup2(in_fd, 0);
        dup2(out_fd, 1);
        dup2(err_fd, 2);
        if (output == StandardOutput::full) dup2(open("/dev/full", O_WRONLY), 1);
        if (output == StandardOutput::closed) close(1);
        std::vector<char *> argv;
        argv.push_back(const_cast<char *>(program));
        for (const std::string &arg : args) argv.push_back(const_cast<char *>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program, argv.data());
        _exit(127);
    }
    int wait_status = 0;
    struct rusage usage {};
    wait4(child, &wait_status, 0, &usage);
    close(in_fd);
    close(out_fd);
    close(err_fd);
    CliResult result;
    result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    result.peak_kb = usage.ru_maxrss;
    result.out = read_file(out_path);
    result.err = read_file(err_path);
    unlink(in_path);
    unlink(out_path);
    unlink(err_path);
    return result;
}

inline CliResult run_cli(const std::vector<std::string> &args, const std::string &input = {},
                         StandardOutput output = StandardOutput::captured) {
    return run_program(VAPLOX_CLI_PROGRAM, args, input, output);
}

// Runs a shell command under script(1), which gives it a terminal; out holds
// what the terminal showed.
inline CliResult run_in_terminal(const std::string &command) {
    return run_program("/usr/bin/script", {"-q", "-e", "-c", command, "/dev/null"});
}

// The lines of a text, without their line ends.
inline std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The fields of one CSV line without quotes (the tests' lines hold none).
inline std::vector<std::string> fields_of(const std::string &line, char separator = ',') {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, separator)) fields.push_back(field);
    if (!line.empty() && line.back() == separator) fields.emplace_back();
    return fields;
}

inline double number_of(const std::string &text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return -1e300;
    return value;
}

#endif
