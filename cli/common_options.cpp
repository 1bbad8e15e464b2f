// The options every command shares.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "commands.h"
#include "messages.h"

namespace vaplox_cli {
namespace {

// Digits of a double that a text can carry.
constexpr int most_digits = 17;
constexpr int most_jobs = 1024;

// Used by both the --lang option and language_on_command_line, so the two accept the same words.
const std::map<std::string, short> language_words{
    {"en", LANG_ENGLISH}, {"de", LANG_GERMAN}, {"es", LANG_SPANISH}, {"fr", LANG_FRENCH}};
constexpr const char *language_option = "--lang";

} // namespace

namespace {

// An option whose words stand for values: --units si-eng.
template <typename Value>
void add_choice(CLI::App &app, const std::string &name, Value &target, const std::map<std::string, Value> &words,
                const std::string &fallback, const std::string &description) {
    std::vector<std::string> names;
    std::string type;
    // A map runs in key order, so the help shows the units as "brit|si|si-eng|tech" whatever order
    // the caller wrote.
    for (const auto &[word, value] : words) {
        names.push_back(word);
        type += (type.empty() ? "" : "|") + word;
    }
    // The map is copied into the callback because the caller's may be a temporary, while target is
    // kept by reference and must live until parsing ends. IsMember turns away other words before
    // at() looks them up. The fallback is only the text shown in the help; the value used without
    // the option is the one target already holds.
    app.add_option_function<std::string>(
           name, [&target, words](const std::string &word) { target = words.at(word); }, description)
        ->check(CLI::IsMember(names).description(""))
        ->type_name(type)
        ->default_str(fallback);
}

} // namespace

// The options keep references into settings, so the object must stay in place until the command
// line is parsed.
void add_common_options(CLI::App &app, Settings &settings) {
    add_choice<short>(app, "--units", settings.units,
                      {{"si", UNITS_SI}, {"si-eng", UNITS_SI_ENG}, {"tech", UNITS_TECH}, {"brit", UNITS_BRIT}},
                      "si-eng", "unit system of values without a unit and of the results");
    add_choice<short>(app, language_option, settings.language, language_words, "en",
                      "language of names and messages");
    add_choice<Format>(app, "--format", settings.format,
                       {{"text", Format::text}, {"csv", Format::csv}, {"tsv", Format::tsv}, {"json", Format::json}},
                       "text", "output format");
    app.add_option("--digits", settings.digits,
                   "significant digits (default: 6 for text, the shortest exact text for csv, tsv and json)")
        ->check(CLI::Range(1, most_digits).description(""))
        ->type_name("N");
    app.add_flag("--decimal-comma", settings.decimal_comma,
                 "decimal comma in numbers, ';' between CSV fields (also when reading a batch)");
    app.add_option("-j,--jobs", settings.jobs,
                   "worker threads for table and batch (results and their order do not depend on it)")
        ->check(CLI::Range(1, most_jobs).description(""))
        ->type_name("N");
}

short language_on_command_line(int argc, const char *const *argv) {
    const std::string option = language_option, with_value = option + "=";
    short language = LANG_ENGLISH;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        std::string named;
        // Takes both "--lang de" and "--lang=de". The following word is not skipped, so in "--lang
        // --lang=fr" the second word is still read and gives French.
        if (word == option && i + 1 < argc)
            named = argv[i + 1];
        else if (word.rfind(with_value, 0) == 0)
            named = word.substr(with_value.size());
        // An unknown word leaves the earlier choice alone: "--lang de --lang=xx" stays German.
        const auto found = language_words.find(named);
        if (found != language_words.end()) language = found->second;
    }
    return language;
}

// In JSON a number takes a decimal point and the comma separates values, so 1,5 would read as two
// numbers.
void check_settings(const Settings &settings) {
    if (settings.decimal_comma && settings.format == Format::json)
        throw UsageError(Msg::bad_option, "--decimal-comma cannot be used with --format json");
}

// Each thread that computes has the library's evaluation context of its own.
int worker_count(const Settings &settings) { return settings.jobs; }

// Shortest round-trip texts of 38 numbers take about as long as the state
// itself, so at least two threads write them while the states are computed.
int format_worker_count(const Settings &settings) { return std::max(settings.jobs, 2); }

} // namespace vaplox_cli
