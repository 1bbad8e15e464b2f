// Results leave the program here: the printer and the output file get copies of
// window interiors, optionally in plain ASCII; Alt+F1 writes the whole screen into
// "menue.dmp"; the file-name form opens the output file.
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "textwin.h"
#include "vaplox.h"

char output_file_name[13] = {};

namespace {

// ---- plain-ASCII conversion of code page 437 ------------------------------------------
constexpr unsigned char GREEK_FIRST = 0xE0, GREEK_LAST = 0xEF; // α ... ∩
constexpr unsigned char INFINITY_SIGN = 0xEC;
constexpr unsigned char GREEK_TO_LATIN_OFFSET = 0x61;          // α (0xE0) + 0x61 = 'A' modulo 256

constexpr int UPPER_HALF = 0x80;

// With -p no byte above 0x7F leaves the program: the upper half of code page 437
// becomes the plain look-alikes the screen shows without UTF-8 (letters without
// their accents, other line characters as + = |, shades as #), except for the
// single lines, infinity and the Greek letters, which follow the table below.
std::array<unsigned char, 256> make_low_ascii_table() {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < UPPER_HALF; ++c)
        table[c] = static_cast<unsigned char>(c);
    for (int c = UPPER_HALF; c < 256; ++c)
        table[c] = static_cast<unsigned char>(CP437ASCII(c));
    table[0xB3] = '|';                                            // │
    table[0xBF] = table[0xC0] = table[0xD9] = table[0xDA] = '+'; // ┐ └ ┘ ┌
    table[0xC1] = table[0xC2] = table[0xC4] = '-';                // ┴ ┬ ─
    for (int c = GREEK_FIRST; c <= GREEK_LAST; ++c)
        table[c] = static_cast<unsigned char>((c + GREEK_TO_LATIN_OFFSET) & 0xFF);
    table[INFINITY_SIGN] = '!';
    return table;
}

// ---- the output file ----------------------------------------------------------------------
std::FILE* current_output = nullptr;
bool no_file_told = false;

const char* const no_output_file[LANGUAGES] = {
    "No output file is open: choose Output Device, File",
    ("Keine Ausgabedatei ge\x94" "ffnet: Ausgabeger\x84t, Datei w\x84hlen"), // split: 'f' would extend the escape
    "Ning\xA3n archivo de salida abierto: Aparato de Salida, Archivo",
    "Aucun fichier de sortie ouvert: Appareil d' \x90mission, Mise en M\x82moire",
};

constexpr char line_end[] = "\r\n";

// ---- file-name form ------------------------------------------------------------------------
struct FormWindow {
    short reserved;
    const char* title[LANGUAGES];
    int title_position, title_attr;
    int top, left, bottom, right;
    int box, border_attr, interior_attr;
    VFUNC hook;
    int field_attr, edit_attr;
    short field_count;
};

struct FormField {
    int row, column;
    char* buffer;
    const char* field_template;
    int flags, tag, start_mode;
    VALIDFUNC validate;
    short help;
    VFUNC enter, leave;
};

constexpr std::size_t NAME_LENGTH = 12;
// Characters a file name may not hold; the field's template refuses them as they are typed.
constexpr char forbidden_in_name[] = "*? ;,=+<>|/[]\"";

char file_field_buffer[NAME_LENGTH + 1] = "            ";

void FILE_BEFORE() {}
void FILE_AFTER() {}
void FILE_HOOK() {}

constexpr int FORM_ATTR = 0x1E;
constexpr int FIELD_ATTR = 0x70;
constexpr short HELP_FILE_FORM = 16;

const FormWindow win_beg_file = {0,
                                 {" Filename ", " Dateiname ", " Archivo ", " Nom de File "},
                                 TP_CENTER,
                                 FORM_ATTR,
                                 12,
                                 32,
                                 14,
                                 49,
                                 BOX_DOUBLE | BOX_EXPLODE,
                                 FORM_ATTR,
                                 FORM_ATTR,
                                 FILE_HOOK,
                                 FIELD_ATTR,
                                 FIELD_ATTR,
                                 1};
const FormField win_item_file[] = {
    {0, 2, file_field_buffer, "FFFFFFFFFFFF", 0, 1, FLD_START_TEXT_END, VALIDATE_FILE, 0, FILE_BEFORE, FILE_AFTER},
};

// The name as typed: the field's text without the blanks that pad it.
std::string name_of_field(const char* text) {
    std::string name(text, strnlen(text, NAME_LENGTH));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

// The program's own files: results written there would be lost (the settings
// saved over them, the next screen dump, the deletion at the end).
bool own_file(const std::string& name) {
    return name == SETTINGS_FILE || name == SCREEN_DUMP_FILE || name == SCREEN_COPY_FILE;
}

bool acceptable_name(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || own_file(name))
        return false;
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || std::strchr(forbidden_in_name, c) != nullptr)
            return false;
    // Only a plain file can take the results; a folder, a pipe or a device cannot.
    struct stat info {};
    return stat(name.c_str(), &info) != 0 || S_ISREG(info.st_mode);
}

// Opens a name of the current folder for results: created if missing, emptied if present.
std::FILE* open_for_results(const std::string& name) {
    return acceptable_name(name) ? std::fopen(name.c_str(), "w+b") : nullptr;
}

void DO_WINDOW_FILE(short count, const FormField* fields, const FormWindow& window) {
    ERROR_HANDLER(WSETESC(1));
    SET_HLP_CAT(HELP_FILE_FORM);
    ERROR_HANDLER(WOPEN(window.top, window.left, window.bottom, window.right, window.box, window.border_attr,
                        window.interior_attr));
    ERROR_HANDLER(WTITLE(window.title[setup], window.title_position, window.title_attr));
    ERROR_HANDLER(ENTDEF(window.field_attr, window.edit_attr, count));
    for (short k = 0; k < count; ++k) {
        const FormField& field = fields[k];
        ERROR_HANDLER(ENTFLD(field.row, field.column, field.buffer, field.field_template, field.flags, field.tag,
                             field.start_mode, field.validate, field.help));
        ERROR_HANDLER(FLDFUN(field.enter, field.leave));
    }
    ERROR_HANDLER(ENTGET(1));
    if (TcxlCtl == TW_OK) {
        output_file_close();
        const std::string name = name_of_field(fields[0].buffer);
        current_output = open_for_results(name);
        std::memset(output_file_name, 0, sizeof output_file_name);
        std::memcpy(output_file_name, name.data(), std::min(name.size(), NAME_LENGTH));
        if (current_output == nullptr)
            BEEP();
    }
    output_file_rearm_notice();
    RESET_HLP_CAT();
    ERROR_HANDLER(WCLOSE());
    VCURHID(0);
    WSETESC(0);
}

// Copies screen rows to a sink of characters, each row ended by a line feed.
template <typename PutChar, typename EndLine>
void copy_rectangle(short top, short left, short bottom, short right, bool convert, PutChar put, EndLine end_line) {
    if (right < left)
        return;
    const int width = right - left + 1;
    std::array<char, SCREEN_COLS + 1> row{};
    for (short r = top; r <= bottom; ++r) {
        const int got = VGETS(r, left, row.data(), std::min(width, SCREEN_COLS));
        for (int c = 0; c < got; ++c) {
            const auto ch = static_cast<unsigned char>(row[static_cast<std::size_t>(c)]);
            put(convert ? TOLOWASCII(ch) : ch);
        }
        end_line();
    }
}

// The same rows to a file, each ended by the file's line end.
void copy_rectangle_to_file(std::FILE* file, short top, short left, short bottom, short right, bool convert) {
    copy_rectangle(
        top, left, bottom, right, convert, [file](unsigned char c) { std::fputc(c, file); },
        [file] { std::fputs(line_end, file); });
}

// The interior of the active window, or -1 with the layer's status "No active window".
bool active_interior(WRECT& interior) {
    const int handle = WHANDLE();
    WRECT outer{};
    if (handle == 0 || WRECTOF(handle, &outer, &interior) != 0) {
        TcxlCtl = TW_NO_ACTIVE;
        return false;
    }
    return true;
}

// The interior of the active window handed to a dump of a rectangle; -1
// without an active window.
short dump_interior(void (*dump)(short top, short left, short bottom, short right)) {
    WRECT interior{};
    if (!active_interior(interior))
        return -1;
    dump(static_cast<short>(interior.top), static_cast<short>(interior.left), static_cast<short>(interior.bottom),
         static_cast<short>(interior.right));
    return 0;
}

} // namespace

unsigned char TOLOWASCII(unsigned char c) {
    static const std::array<unsigned char, 256> table = make_low_ascii_table();
    return table[c];
}

std::FILE* output_file() { return current_output; }

bool output_file_ready() {
    if (current_output != nullptr)
        return true;
    if (!no_file_told) {
        no_file_told = true;
        PD_MESSAGE(no_output_file);
    }
    return false;
}

void output_file_rearm_notice() { no_file_told = false; }

void output_reset() {
    output_file_close();
    output_file_rearm_notice();
    std::memset(output_file_name, 0, sizeof output_file_name);
    std::memset(file_field_buffer, ' ', NAME_LENGTH);
    file_field_buffer[NAME_LENGTH] = '\0';
}

void output_file_close() {
    if (current_output != nullptr)
        std::fclose(current_output);
    current_output = nullptr;
}

int VALIDATE_FILE(const char* text) {
    std::FILE* file = open_for_results(name_of_field(text != nullptr ? text : ""));
    if (file == nullptr) {
        BEEP();
        return 1;
    }
    std::fclose(file);
    return 0;
}

void WIN_FILE() { DO_WINDOW_FILE(win_beg_file.field_count, win_item_file, win_beg_file); }

void WINPRNDUMP(short top, short left, short bottom, short right) {
    copy_rectangle(
        top, left, bottom, right, print_ascii != 0, [](unsigned char c) { LPPUTC(c); }, [] { LPPUTC('\n'); });
}

void WINFILEDUMP(short top, short left, short bottom, short right) {
    if (!output_file_ready())
        return;
    copy_rectangle_to_file(current_output, top, left, bottom, right, print_ascii != 0);
}

short WPRNDUMP() { return dump_interior(WINPRNDUMP); }

short WFILEDUMP() { return dump_interior(WINFILEDUMP); }

void SCREENDUMP(short top, short left, short bottom, short right) {
    std::FILE* file = std::fopen(SCREEN_DUMP_FILE, "w+b");
    if (file == nullptr) {
        BEEP(); // nothing is written
        return;
    }
    copy_rectangle_to_file(file, top, left, bottom, right, false);
    std::fclose(file);
}

short SDUMP() {
    if (WHANDLE() == 0) {
        TcxlCtl = TW_NO_ACTIVE;
        return -1;
    }
    SCREENDUMP(0, 0, SCREEN_ROWS - 1, SCREEN_COLS - 1);
    return 0;
}
