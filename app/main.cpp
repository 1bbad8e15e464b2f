// The program driver: start-up, options, the information box, the status line,
// the error policy and the main loop whose passes rebuild every text.
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "textwin.h"
#include "vaplox.h"

// vaplox_main drives a run from start to end. It first clears the shared state and answers a help
// request, then PREPARE_PROGRAM brings up the text-window layer, applies the options, loads the
// settings and shows the information box. Each pass of the loop opens the bottom window, runs the
// menu through PD_0 and closes that window again. The menu commands talk to the loop through the
// shared variables here: setup picks the text column, while loop_forever and switch_language
// decide whether another pass follows. Calls into the layer are mostly wrapped in ERROR_HANDLER,
// which looks at the layer's status in TcxlCtl.
short setup = 0;
// Row of unit_system_names. The units menu stores the chosen item's position here, so 1 means "SI
// - Engineering Units".
short unit_system = 1;
short output_device = 0;
short loop_forever = 1;
// Set to 1 by SET_LANGUAGE and used up by PD_QUIT, which then turns the quit into another pass of
// the main loop.
short switch_language = 0;
short print_ascii = 0;

// The row order is shared with the units menu, whose items copy these rows. Accented letters are
// code page 437 bytes, and a literal is split where the next letter is a hex digit: without the
// split in "\xA1" "a" the escape would swallow the a.
const char* const unit_system_names[UNIT_SYSTEMS][LANGUAGES] = {
    {"SI - Units", "SI - Einheiten", "Unidades SI", "Unit\x82s SI"},
    {"SI - Engineering Units", "SI - Ingenieur Einheiten", "Unidades SI de Ingener\xA1" "a", "Unit\x82s SI des Ing\x82nieurs"},
    {"Technical Units", "Technisches Einheitensystem", "Unidades T\x82" "cnicas", "Unit\x82s T\x82" "chniques"},
    {"British Thermal Units", "Britisches Einheitensystem", "Unidades Brit\xA0nicas", "Unit\x82s Britanniques"},
};

const char* const output_device_names[OUTPUT_DEVICES][LANGUAGES] = {
    {"Screen", "Bildschirm", "Monitor", "\x90" "cran"},
    {"Printer", "Drucker", "Impresora", "Imprimante"},
    {"File", "Datei", "Archivo", "Mise en M\x82moire"},
};

namespace {

// ---- information box ------------------------------------------------------------
struct InfoWindow {
    int top, left, bottom, right;
    int box;
    int border_attr, interior_attr;
    short line_count;
};

struct InfoLine {
    short row;
    int attr;
    const char* text[LANGUAGES];
};

constexpr int INFO_ATTR = 0x1E; // yellow on blue

// Rows 6 to 17 less the two border rows leave 10 interior rows, one for each line of text.
constexpr InfoWindow info_beg_author = {6, 16, 17, 64, BOX_DOUBLE | BOX_EXPLODE, INFO_ATTR, INFO_ATTR, 10};

constexpr InfoLine info_item_author[] = {
    {0, INFO_ATTR,
     {"Properties of Water and Steam", "Zustandsgr\x94\xE1" "en von Wasser und Wasserdampf",
      "Propiedades del Agua y del Vapor", "Propi\x82t\x82s d' Eau et Vapeur"}},
    {1, INFO_ATTR, {"in", "in", "en", "en"}},
    {2, INFO_ATTR, {"SI - Units", "SI - Einheiten", "Unidades SI", "Unit\x82s SI"}},
    {3, INFO_ATTR,
     {"0 - 800 [C]  and  0 - 1000 [Bar]", "0 - 800 [C]  und  0 - 1000 [Bar]", "0 - 800 [C]  y  0 - 1000 [Bar]",
      "0 - 800 [C]  et  0 - 1000 [Bar]"}},
    {4, INFO_ATTR, {"by", "von", "de", "de"}},
    {5, INFO_ATTR, {"The VAPLOX Project", "Das VAPLOX-Projekt", "El Proyecto VAPLOX", "Le Projet VAPLOX"}},
    {6, INFO_ATTR,
     {"Steam Table Lane 7, Boiler Town", "Dampftafelweg 7, Kesselstadt", "Calle de la Tabla 7, Caldera",
      "Rue de la Table 7, Chaudi\x8Are"}},
    {7, INFO_ATTR,
     {"Phone 000 000 000, Fax 000 000 001", "Tel. 000 000 000, Fax 000 000 001", "Tel. 000 000 000, Fax 000 000 001",
      "T\x82l. 000 000 000, Fax 000 000 001"}},
    {8, INFO_ATTR, {"Steamland", "Dampfland", "Tierra del Vapor", "Pays de la Vapeur"}},
    {9, INFO_ATTR,
     {"Version 1.10, January 1994", "Version 1.10, Januar 1994", "Versi\xA2n 1.10, Enero 1994",
      "Version 1.10, Janvier 1994"}},
};
// DO_INFO reads as many lines as line_count in info_beg_author says, also 10. Change both
// together, or it reads past the table or leaves lines out.
static_assert(sizeof info_item_author / sizeof info_item_author[0] == 10);

// The box waits at most this many units of 20 clock ticks (about 66 seconds).
constexpr short info_end_author = 60;
constexpr int TICKS_PER_TIMEOUT_UNIT = 20;

constexpr short HELP_INFO_BOX = 5;
constexpr short HELP_NONE = -1;

// ---- status line -----------------------------------------------------------------
struct BottomWindow {
    int top, left, bottom, right;
    int box;
    int border_attr, interior_attr;
};

struct BottomItem {
    short row, column;
    int attr;
};

constexpr int BOTTOM_ATTR = 0x1E;
// Rows 22 to 24 with a border leave a single interior row, so the three items all sit in row 0 and
// differ only by column.
constexpr BottomWindow bottom_beg_0 = {22, 0, 24, 79, BOX_SINGLE, BOTTOM_ATTR, BOTTOM_ATTR};
// Help-key hint, unit-system name, output-device name.
constexpr BottomItem bottom_item_0[] = {{0, 1, BOTTOM_ATTR}, {0, 21, BOTTOM_ATTR}, {0, 61, BOTTOM_ATTR}};

const char* const help_key_hint[LANGUAGES] = {" <F1> Help", " <F1> Hilfe", " <F1> Ayuda", " <F1> Aide"};

// ---- start-up and shutdown ----------------------------------------------------------
constexpr char version_banner[] =
    "VAPLOX water and steam library, version 1.0, 22 Dec 1993, The VAPLOX Project";
constexpr char free_memory_format[] = "free Bytes of memory left : %ld\n";
constexpr char bell_character = 7;
constexpr char option_letters[] = "abcdmpv";
constexpr char help_letter = 'h';
constexpr char version_word[] = "--version";
constexpr int EXIT_REFUSED = 1; // no terminal the screen can be drawn on, or no standard output

constexpr char usage_text[] =
    "Usage: vaplox [-abcdmpv]\n"
    "Properties of water and steam (IFC 1967, IAPS 1986) in a full-screen calculator.\n"
    "\n"
    "Options (several may share one dash, in either letter case, e.g. -ap):\n"
    "  -a          screen output through the compatible, slower path (whole redraws)\n"
    "  -b          monochrome: black-and-white attributes only\n"
    "  -c          both -a and -b\n"
    "  -d          -a with colours forced on\n"
    "  -m          print the free memory, then wait for a key\n"
    "  -p          plain ASCII for printed and filed results\n"
    "  -v          print the library's version banner, then wait for a key\n"
    "  -h, --help  print this help and exit\n"
    "  --version   print the version banner and exit\n"
    "The first argument that does not begin with a dash ends the options.\n"
    "\n"
    "The settings saved from the Setup menu are kept in ifc.set in the current\n"
    "folder; Alt+F1 writes the screen into menue.dmp there; F1 shows help.\n";

VSAVEBUF* save_pointer = nullptr;
int svpos_ = 0;
// Kept so that PD_BOTTOM_CLOSE can find the window again; every reopening stores a new handle.
int bottom_handle = 0;
// Not cleared by reset_program_state, so a hook registered before vaplox_main is still there when
// PREPARE_PROGRAM calls it.
void (*layer_ready_hook)() = nullptr;

bool alt_f1_bound = false; // the screen-dump hot key, from start-up to the end

void IDLE_FUNC() {}

// The hot key must not leave a status behind for the next ERROR_HANDLER to show:
// a dump asked for without a window reports nothing.
void SDUMP_HOT_KEY() {
    const int status = TcxlCtl;
    SDUMP();
    TcxlCtl = status;
}

// Opens the box, writes the lines in the current language and waits for a key or the time limit.
// The same code serves start-up, when Alt+F1 is not yet bound, and the Info menu item, when it is.
void DO_INFO(const InfoWindow& window, const InfoLine* lines, short timeout, short count) {
    SHOW_HLP_CAT(HELP_INFO_BOX);
    ERROR_HANDLER(WOPEN(window.top, window.left, window.bottom, window.right, window.box, window.border_attr,
                        window.interior_attr));
    for (short k = 0; k < count; ++k)
        ERROR_HANDLER(WPRTCEN(lines[k].row, lines[k].attr, lines[k].text[setup]));
    VCURHID(0);
    // The box takes Alt+F1 itself, so that it dumps the screen and then closes.
    if (alt_f1_bound)
        KBNDSET(K_ALT_F1, nullptr);
    // With a timeout of 60 the wait is 60 * 20 = 1200 ticks; zero or less waits for a key without
    // a limit.
    const int key = timeout > 0 ? KEYTIME(timeout * TICKS_PER_TIMEOUT_UNIT) : KEYWAIT();
    if (alt_f1_bound)
        KBNDSET(K_ALT_F1, SDUMP_HOT_KEY);
    // The dump must come before WCLOSE: the box is then still on the screen, and SDUMP refuses to
    // write when no window is open.
    if (key == K_ALT_F1)
        SDUMP();
    SHOW_HLP_CAT(HELP_NONE);
    ERROR_HANDLER(WCLOSE());
}

void DO_BOTTOM(const BottomWindow& window, const BottomItem* items) {
    bottom_handle = WOPEN(window.top, window.left, window.bottom, window.right, window.box, window.border_attr,
                          window.interior_attr);
    ERROR_HANDLER(bottom_handle);
    // The texts are looked up at the moment of opening, so a changed setting shows only after the
    // window is closed and opened again. The order must match bottom_item_0.
    const char* const texts[] = {help_key_hint[setup], unit_system_names[unit_system][setup],
                                 output_device_names[output_device][setup]};
    for (int k = 0; k < 3; ++k)
        ERROR_HANDLER(WPRTS(items[k].row, items[k].column, items[k].attr, texts[k]));
}

long free_memory_bytes() {
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long page_size = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 for a value it cannot supply, and the result is then 0 rather than a
    // negative product. As an example, 1000 pages of 4096 bytes give 4096000.
    return pages > 0 && page_size > 0 ? pages * page_size : 0;
}

void CORE_LEFT() {
    std::printf(free_memory_format, free_memory_bytes());
    // Flushed so that the line is out before KEYWAIT blocks.
    std::fflush(stdout);
    KEYWAIT();
}

void DISPLAY_VERSION() {
    std::printf("%s\n", version_banner);
    std::fflush(stdout);
    KEYWAIT();
}

// Options follow a dash, several to one dash, in either letter case; the first
// argument without a dash ends them.
bool help_asked(int argc, char** argv) {
    // Stops at the first argument without a dash, so "-ah" asks for help but "x -h" does not. A
    // lone dash has no letters and is passed over.
    for (int k = 1; k < argc && argv[k] != nullptr && argv[k][0] == '-'; ++k) {
        if (std::strcmp(argv[k], "--help") == 0)
            return true;
        for (const char* letter = argv[k] + 1; *letter != '\0'; ++letter)
            if (std::tolower(static_cast<unsigned char>(*letter)) == help_letter)
                return true;
    }
    return false;
}

// --version among the options; its letters are then no options.
bool version_asked(int argc, char** argv) {
    for (int k = 1; k < argc && argv[k] != nullptr && argv[k][0] == '-'; ++k)
        if (std::strcmp(argv[k], version_word) == 0)
            return true;
    return false;
}

// A text printed in place of a run: false, with one line on standard error,
// when standard output did not take it all (closed, or a full disk).
bool printed_whole(const char* text) {
    if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0)
        return true;
    std::fprintf(stderr, "vaplox: cannot write to standard output: %s\n", std::strerror(errno));
    return false;
}

// Every recognised letter rings the bell.
void read_options(int argc, char** argv) {
    for (int k = 1; k < argc && argv[k] != nullptr && argv[k][0] == '-'; ++k) {
        for (const char* letter = argv[k] + 1; *letter != '\0'; ++letter) {
            // The cast keeps bytes above 0x7F from reaching tolower as negative values, for which
            // its behaviour is undefined.
            const int option = std::tolower(static_cast<unsigned char>(*letter));
            if (std::strchr(option_letters, option) == nullptr)
                continue;
            std::putchar(bell_character);
            std::fflush(stdout);
            // Letters act in the order typed: -bd calls VIDPARM with VP_MONO, then VP_COMPATIBLE,
            // then VP_COLOR. The m and v cases wait for a key before the next letter is read.
            switch (option) {
            case 'a': VIDPARM(VP_COMPATIBLE); break;
            case 'b': VIDPARM(VP_MONO); break;
            case 'c': VIDPARM(VP_COMPATIBLE); VIDPARM(VP_MONO); break;
            case 'd': VIDPARM(VP_COMPATIBLE); VIDPARM(VP_COLOR); break;
            case 'm': CORE_LEFT(); break;
            case 'p': print_ascii = 1; break;
            case 'v': DISPLAY_VERSION(); break;
            default: break;
            }
        }
    }
}

void IDLE_LOOP() {
    KEYIDLE(IDLE_FUNC);
    ERROR_HANDLER(KBNDSET(K_ALT_F1, SDUMP_HOT_KEY));
    alt_f1_bound = true;
}

// False, with one line on standard error, when there is no terminal to draw on.
bool PREPARE_PROGRAM(int argc, char** argv) {
    const int status = TCXLINIT();
    if (status == TW_NO_TERMINAL || status == TW_TERMINAL_UNUSABLE) {
        std::fprintf(stderr, "vaplox: %s\n", WERRTXT(status));
        return false;
    }
    if (layer_ready_hook != nullptr)
        layer_ready_hook();
    read_options(argc, argv);
    save_pointer = VSAVE_(1);
    if (save_pointer == nullptr)
        ERROR_HANDLER(static_cast<short>(TcxlCtl));
    svpos_ = VCURGT_();
    VCLEAR(0);
    setup = 0;
    output_device = DEVICE_SCREEN;
    unit_system = 1;
    DO_FUNC_LOAD();
    SET_LAYER_TEXTS(); // the information box may already meet a terminal too small
    KQUECLR(); // the restart keys of the load must not act at start-up
    PD_INFO();
    IDLE_LOOP();
    return true;
}

void PREPARE_LOOP() {
    loop_forever = 1;
    switch_language = 0;
    SET_LAYER_TEXTS();
    ACTIVATE_HELP();
}

void CLEANUP_LOOP() {}

void CLEANUP_PROGRAM() {
    if (save_pointer != nullptr)
        VSAVE_(0, save_pointer);
    save_pointer = nullptr;
    std::remove(SCREEN_COPY_FILE); // a missing file is no error
    VCURPT_(svpos_);
    output_file_close();
    TCXLEXIT();
}

// What a fresh process holds before start-up, so that a test may run the program
// more than once.
void reset_program_state() {
    setup = 0;
    unit_system = 1;
    output_device = DEVICE_SCREEN;
    loop_forever = 1;
    switch_language = 0;
    print_ascii = 0;
    alt_f1_bound = false;
    output_reset();
}

} // namespace

// The decision rests on TcxlCtl, not on the argument, which is only passed through. The wrapped
// call is evaluated first, so TcxlCtl already holds its outcome. Escape counts as a normal end and
// shows nothing.
short ERROR_HANDLER(short status) {
    if (TcxlCtl != TW_OK && TcxlCtl != TW_ESCAPE)
        WPERROR(WERRMSG());
    return status;
}

void PD_MESSAGE(const char* const texts[LANGUAGES]) { WPERROR(texts[setup]); }

void PD_INFO() {
    DO_INFO(info_beg_author, info_item_author, info_end_author, info_beg_author.line_count);
}

void PD_BOTTOM() { DO_BOTTOM(bottom_beg_0, bottom_item_0); }

// WCLOSE takes no handle, so the bottom window is made active first; the settings commands call
// this while menus are still open.
void PD_BOTTOM_CLOSE() {
    ERROR_HANDLER(WACTIV(bottom_handle));
    ERROR_HANDLER(WCLOSE());
}

void vaplox_on_layer_ready(void (*hook)()) { layer_ready_hook = hook; }

int vaplox_main(int argc, char** argv) {
    reset_program_state();
    if (help_asked(argc, argv))
        return printed_whole(usage_text) ? 0 : EXIT_REFUSED;
    if (version_asked(argc, argv))
        return printed_whole((std::string(version_banner) + "\n").c_str()) ? 0 : EXIT_REFUSED;
    h2o_init();
    if (!PREPARE_PROGRAM(argc, argv))
        return EXIT_REFUSED;
    do {
        PD_BOTTOM();
        PREPARE_LOOP();
        PD_0();
        CLEANUP_LOOP();
        PD_BOTTOM_CLOSE();
    } while (loop_forever != 0);
    CLEANUP_PROGRAM();
    return 0;
}

#ifdef VAPLOX_PROGRAM_ENTRY
int main(int argc, char** argv) { return vaplox_main(argc, argv); }
#endif
