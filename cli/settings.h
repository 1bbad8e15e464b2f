// The choices every command shares: unit system, language, output format,
// digits, decimal comma and worker threads.
#ifndef VAPLOX_CLI_SETTINGS_H
#define VAPLOX_CLI_SETTINGS_H

#include "h2olib.h"

namespace vaplox_cli {

enum class Format { text, csv, tsv, json };

struct Settings {
    short units = UNITS_SI_ENG; // as the calculator starts
    short language = LANG_ENGLISH;
    Format format = Format::text;
    int digits = 0; // 0: the format's own default
    bool decimal_comma = false;
    int jobs = 1;
};

} // namespace vaplox_cli

#endif
