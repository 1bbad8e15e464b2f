// Results on paper and in the output file: a copy of the result window's
// interior, framed on paper by a title and the name of the unit system shown.
#include <cstdio>

#include "textwin.h"
#include "vaplox.h"

namespace {

constexpr char LINE_FEED = '\n'; // the printer sends it as CR LF
constexpr char FORM_FEED = 0x0C;
constexpr char FILE_BLOCK_START[] = "\r\n\r\n";
constexpr int LINES_BEFORE_TITLE = 2;
constexpr int LINES_AFTER_TITLE = 4;

// Titles and unit-system names as printed (UTF-8; printed in code page 437).
constexpr const char* print_titles_p1p2[LANGUAGES] = {
    "VAPLOX Results of the IFC 1967 Steamtable :", "VAPLOX Ergebnisse der IFC 1967 Wasserdampftafel :",
    "VAPLOX Resultados del IFC 1967 Propiedades del Agua y del Vapor :",
    "VAPLOX Résultats de IFC - Tableaux d' Eau et de Vapeur :"};
constexpr const char* print_titles_p1[LANGUAGES] = {
    "VAPLOX Results of IAPS 1986 :", "VAPLOX Ergebnisse IAPS 1986 :", "VAPLOX Resultados del IAPS 1986 :",
    "VAPLOX Résultats de IAPS 1986 :"};
constexpr const char* print_units[UNIT_SYSTEMS][LANGUAGES] = {
    {"SI - Units", "SI - Einheiten", "Unidades SI", "Unités SI"},
    {"SI - Engineering Units", "SI - Ingenieur Einheiten", "SI - Unidades de Engeneria",
     "Unités SI des Ingénieurs"},
    {"Technical Units", "Technisches Einheitensystem", "Unidades Técnicas", "Unités Téchniques"},
    {"British Thermal Units", "Britisches Einheitensystem", "Unidades Británicas", "Unités Britanniques"},
};

// A text of the page: code page 437, or plain ASCII with -p like the window copy.
void print_text(const char* utf8) {
    for (const char* c = CP437(utf8); *c != '\0'; ++c) {
        const auto ch = static_cast<unsigned char>(*c);
        LPPUTC(print_ascii != 0 ? TOLOWASCII(ch) : ch);
    }
}

void line_feeds(int count) {
    for (int k = 0; k < count; ++k)
        LPPUTC(LINE_FEED);
}

// The page ends with the form feed that hands it to the spooler; a failure has
// then been shown in the error box by the printer itself.
short print_result_page(const char* const (&title)[LANGUAGES], short units) {
    line_feeds(LINES_BEFORE_TITLE);
    print_text(title[setup]);
    line_feeds(LINES_AFTER_TITLE);
    ERROR_HANDLER(WPRNDUMP());
    line_feeds(1);
    if (units >= 0 && units < UNIT_SYSTEMS)
        print_text(print_units[units][setup]);
    return LPPUTC(FORM_FEED) < 0 ? -1 : 0;
}

} // namespace

short DO_PRINTOUT_RESULT_P1P2(short units) { return print_result_page(print_titles_p1p2, units); }

short DO_PRINTOUT_RESULT_P1(short units) { return print_result_page(print_titles_p1, units); }

short DO_FILEOUT_RESULT(short) {
    if (!output_file_ready())
        return -1; // nothing may go through a missing file
    std::FILE* file = output_file();
    std::fputs(FILE_BLOCK_START, file);
    ERROR_HANDLER(WFILEDUMP());
    std::fputc(FORM_FEED, file);
    if (std::fflush(file) != 0 || std::ferror(file) != 0) {
        BEEP(); // the file cannot take the results (a full disk, for instance)
        return -1;
    }
    return 0;
}
