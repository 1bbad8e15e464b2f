// The errors CLI11 finds in a command line, in the language of the command
// line. CLI11 gives an error's kind by its type and the words in one English
// text; an option's error reads "NAME: detail". The kinds that a user meets
// most are read back from that text; a text of another form is kept as it is.
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "messages.h"

namespace vaplox_cli {
namespace {

bool starts_with(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

bool ends_with(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// "NAME: detail", NAME one word.
bool option_and_detail(const std::string &text, std::string &name, std::string &detail)
{
    const std::size_t colon = text.find(": ");
    if (colon == 0 || colon == std::string::npos) return false;
    name = text.substr(0, colon);
    detail = text.substr(colon + 2);
    return name.find(' ') == std::string::npos;
}

// A value refused by a range ("Value X not in range A to B") or a set of
// words ("X not in {a,b}"): the value and what the option takes instead.
bool refused_value(const std::string &detail, std::string &value, std::string &takes)
{
    constexpr std::string_view value_start = "Value ", range = " not in range ", to = " to ", set = " not in {";
    const std::size_t in_range = detail.rfind(range);
    if (starts_with(detail, value_start) && in_range != std::string::npos && in_range >= value_start.size()) {
        const std::string limits = detail.substr(in_range + range.size());
        const std::size_t between = limits.find(to);
        if (between == std::string::npos) return false;
        value = detail.substr(value_start.size(), in_range - value_start.size());
        takes = limits.substr(0, between) + ".." + limits.substr(between + to.size());
        return true;
    }
    const std::size_t in_set = detail.rfind(set);
    if (in_set == std::string::npos || !ends_with(detail, "}")) return false;
    value = detail.substr(0, in_set);
    takes = detail.substr(in_set + set.size(), detail.size() - in_set - set.size() - 1);
    for (char &c : takes)
        if (c == ',') c = '|';
    return true;
}

std::string command_names(const CLI::App &app)
{
    std::string names;
    for (const CLI::App *command : app.get_subcommands({}))
        names += (names.empty() ? "" : ", ") + command->get_name();
    return names;
}

// The commands that have the option a word names ("--props", "--props=h"),
// for an option typed before its command; "" for none.
std::string commands_with_option(const CLI::App &app, const std::string &word)
{
    if (word.size() < 2 || word[0] != '-') return {};
    const std::string name = word.substr(0, word.find('='));
    if (name == "--help" || name == "-h") return {};
    std::string names;
    for (const CLI::App *command : app.get_subcommands({}))
        if (command->get_option_no_throw(name) != nullptr)
            names += (names.empty() ? "" : ", ") + command->get_name();
    return names;
}

// The command of the command line, or "" before one was read.
std::string command_used(const CLI::App &app)
{
    for (const CLI::App *command : app.get_subcommands())
        return command->get_name();
    return {};
}

} // namespace

std::string parse_error_text(const CLI::ParseError &error, const CLI::App &app, short language)
{
    const std::string text = error.what();
    std::string name, detail;
    if (dynamic_cast<const CLI::ExtrasError *>(&error)) {
        // The words left over, in the order of the command line (CLI11's text
        // joins them last first).
        const std::vector<std::string> words = app.remaining(true);
        for (const std::string &word : words) {
            const std::string commands = commands_with_option(app, word);
            if (!commands.empty())
                return message(language, Msg::option_of_command, word.substr(0, word.find('=')), commands);
        }
        if (!words.empty() && !words.front().empty()) {
            std::string joined;
            for (const std::string &word : words) joined += (joined.empty() ? "" : " ") + word;
            return message(language, joined[0] == '-' ? Msg::unknown_option : Msg::unexpected_argument, joined);
        }
    } else if (dynamic_cast<const CLI::ArgumentMismatch *>(&error)) {
        // "NAME: 1 required TYPE missing"
        if (option_and_detail(text, name, detail) && ends_with(detail, " missing") &&
            detail.find(" required ") != std::string::npos)
            return message(language, Msg::missing_option_value, name);
    } else if (dynamic_cast<const CLI::ValidationError *>(&error)) {
        std::string value, takes;
        if (option_and_detail(text, name, detail) && refused_value(detail, value, takes))
            return message(language, Msg::bad_option_value, value, name + " (" + takes + ")");
    } else if (dynamic_cast<const CLI::RequiredError *>(&error)) {
        if (text == "A subcommand is required") return message(language, Msg::missing_command, command_names(app));
        // "NAME is required": what follows the command left out, as its help names it.
        constexpr std::string_view required = " is required";
        const std::string command = command_used(app);
        if (ends_with(text, required) && !command.empty()) {
            const std::string argument = text.substr(0, text.size() - required.size());
            if (!argument.empty() && argument.find(' ') == std::string::npos)
                return message(language, Msg::missing_argument, argument, command);
        }
    }
    return text;
}

} // namespace vaplox_cli
