// The options every command shares.
#include <algorithm>
#include <map>
#include <string>

#include "commands.h"
#include "messages.h"

namespace vaplox_cli {
namespace {

// Digits of a double that a text can carry.
constexpr int most_digits = 17;

} // namespace

void add_common_options(CLI::App &app, Settings &settings) {
    const std::map<std::string, short> unit_systems = {
        {"si", UNITS_SI}, {"si-eng", UNITS_SI_ENG}, {"tech", UNITS_TECH}, {"brit", UNITS_BRIT}};
    const std::map<std::string, short> languages = {
        {"en", LANG_ENGLISH}, {"de", LANG_GERMAN}, {"es", LANG_SPANISH}, {"fr", LANG_FRENCH}};
    const std::map<std::string, Format> formats = {
        {"text", Format::text}, {"csv", Format::csv}, {"tsv", Format::tsv}, {"json", Format::json}};

    app.add_option("--units", settings.units, "unit system of values without a unit and of the results")
        ->transform(CLI::CheckedTransformer(unit_systems))
        ->default_str("si-eng");
    app.add_option("--lang", settings.language, "language of names and messages")
        ->transform(CLI::CheckedTransformer(languages))
        ->default_str("en");
    app.add_option("--format", settings.format, "output format")
        ->transform(CLI::CheckedTransformer(formats))
        ->default_str("text");
    app.add_option("--digits", settings.digits,
                   "significant digits (default: 6 for text, the shortest exact text for csv, tsv and json)")
        ->check(CLI::Range(1, most_digits));
    app.add_flag("--decimal-comma", settings.decimal_comma,
                 "decimal comma in numbers, ';' between CSV fields (also when reading a batch)");
    app.add_option("-j,--jobs", settings.jobs,
                   "worker threads for table and batch (results and their order do not depend on it); "
                   "the library of this build is not re-entrant, so one thread computes")
        ->check(CLI::PositiveNumber);
}

void check_settings(const Settings &settings) {
    if (settings.decimal_comma && settings.format == Format::json)
        throw UsageError(Msg::bad_option, "--decimal-comma cannot be used with --format json");
}

// The library keeps its computation state in process-wide records, so only
// one thread may compute at a time.
int worker_count(const Settings &) { return 1; }

// Shortest round-trip texts of 38 numbers take about as long as the state
// itself, so at least two threads write them while the states are computed.
int format_worker_count(const Settings &settings) { return std::max(settings.jobs, 2); }

} // namespace vaplox_cli
