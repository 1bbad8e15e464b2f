// The calculator's shared globals and the routines its modules call across
// each other. Every text the user sees exists once per language; every table is
// static data walked by one routine per kind.
#ifndef VAPLOX_APP_H
#define VAPLOX_APP_H

#include <cstdio>

#include "h2olib.h"

// ---- program entry -------------------------------------------------------------
// The whole program; main() only calls it, so tests can run it with the
// headless back end of the text-window layer.
int vaplox_main(int argc, char** argv);
// A function run right after the text-window layer is initialised at start-up
// (tests bind their own keys there); null for none.
void vaplox_on_layer_ready(void (*hook)());

// ---- the program's own files in the current folder -------------------------------
constexpr char SETTINGS_FILE[] = "ifc.set";       // the settings
constexpr char SCREEN_DUMP_FILE[] = "menue.dmp";  // Alt+F1
constexpr char SCREEN_COPY_FILE[] = "ifcscr.dmp"; // deleted at the end of the program

// ---- settings and program state (driver) ------------------------------------
extern short setup;           // language: 0 English, 1 German, 2 Spanish, 3 French
extern short unit_system;     // 0 SI, 1 SI engineering, 2 technical, 3 British
extern short output_device;   // 0 Screen, 1 Printer, 2 File
extern short loop_forever;    // the main loop runs another pass while non-zero
extern short switch_language; // 1 while a language change or a load restarts the loop
extern short print_ascii;     // option -p: printed and filed output in plain ASCII

constexpr int LANGUAGES = 4;
constexpr int UNIT_SYSTEMS = 4;
constexpr int OUTPUT_DEVICES = 3;
constexpr short DEVICE_SCREEN = 0;
constexpr short DEVICE_PRINTER = 1;
constexpr short DEVICE_FILE = 2;

// Unit-system names of the status line and the units submenu, [unit system][language].
extern const char* const unit_system_names[UNIT_SYSTEMS][LANGUAGES];
// Output-device names of the status line and the device submenu, [device][language].
extern const char* const output_device_names[OUTPUT_DEVICES][LANGUAGES];

// The single error policy: shows the text-window layer's message for any status
// other than 0 (none) and 1 (Escape); returns its argument.
short ERROR_HANDLER(short status);
// The application's own messages: the text of the current language in the error box.
void PD_MESSAGE(const char* const texts[LANGUAGES]);
// Gives the text-window layer its own messages (printing failures, the notice of
// a terminal too small) in the current language.
void SET_LAYER_TEXTS();

void PD_INFO();         // the information box
void PD_BOTTOM();       // opens the status line
void PD_BOTTOM_CLOSE(); // closes the status line

// ---- menus ---------------------------------------------------------------------
void PD_0();            // builds the whole menu tree in the current language and runs it
short GET_MENUE_ITEM(); // index of the item being chosen in the innermost open menu
void DO_NOTHING();
void SET_LANGUAGE();
void SET_UNITS();
void SET_OUTDEV();
void PD_QUIT();
// Appends keys to the layer's key queue, stopping at a 0 entry or after `count`.
void QUEUE_KEYS(const unsigned short* keys, int count);

// ---- help ------------------------------------------------------------------------
void ACTIVATE_HELP();
void HELP_BEFORE();
void SET_HLP_CAT(short category);
void RESET_HLP_CAT();
void SHOW_HLP_CAT(short category); // makes a category current without saving the previous one
void DO_HELP();
void DEACTIVATE_HELP();

// ---- input forms and computation (forms module) -------------------------------------
void WIN_P1P2(); // select function of the two-variable items
void WIN_P1();   // select function of the saturation items
short GET_WINDOW_ITEM(); // index of the field being edited in the current form
// The pull-down item a two-variable / saturation form was last opened for; -1 before.
extern short last_entry_p1p2;
extern short last_entry_p1;
// 0 when the text is an acceptable number (see number_end), else the bell and 1.
int VALIDATE_FLOAT(const char* text);
// Where the reading of a decimal number (blanks, sign, digits with a point, an
// exponent) stops; the text itself when no number can be read.
const char* number_end(const char* text);
double form_value(const char* text); // the number a value field holds, 0 without one
// The largest number of values of one variable in a list.
constexpr long MAX_LIST_COUNT = 32767;
// 0 when an N field holds a count from 0 to MAX_LIST_COUNT, else the bell and 1.
int VALIDATE_COUNT(const char* text);
short form_count(const char* text);  // an N field as typed (0 for a count the check refuses)
double list_step(double start, double end, short count); // 0 unless count > 1
// Labels of the form fields, by variable and unit system (code page 437).
const char* form_label_p1p2(short variable, short units);
const char* form_label_p1(short variable, short units);

// ---- computation bridge (h2oconn) -----------------------------------------------------
// The properties the calculator asks for; the done flags hold the last computation.
extern computestruct compute_p1p2; // two given variables
extern computestruct compute_p1;   // the saturation line
// The library's outcome of the last computation (H2O_OUTCOME_NONE when none ran).
extern short computed_outcome;
// The state for the pair (or saturation item) chosen in the menu, values in unit_system.
void DO_FUNC_P1P2(double x, double y);
void DO_FUNC_P1(double x);
// The same for an explicit pair and unit system; the results go into h2o.
void compute_func_p1p2(short pair, double x, double y, short units);
void compute_func_p1(short k, double x, short units);
// A given value converted with the unit of the property it stands for.
void unit_convers_p1p2(short which, double* result, short pair, short from, short to, double value);
void unit_convers_p1(double* result, short k, short from, short to, double value);

// ---- result windows (result module) ---------------------------------------------------
struct result_window_record {
    short reserved;
    const char* title[LANGUAGES]; // UTF-8
    short title_position, title_attr;
    short top, left, bottom, right;
    short box, border_attr, interior_attr;
    void (*hook)();
    short field_attr, edit_attr, count; // not used by the result window
    const char* key_hint[LANGUAGES];    // UTF-8
    short hint_border, hint_offset, hint_attr;
};
struct result_item_record {
    short row, column, attr;
};
extern const result_window_record win_beg_result_p1p2; // " Results IFC 1967 "
extern const result_window_record win_beg_result_p1;   // " Results IAPS 1986 "
extern const result_item_record win_item_result_p1p2;
extern const result_item_record win_item_result_p1;
extern const char gformat0[]; // "%.3g": every value on screen, paper and file
// Opens a result window with its title and key hint in the current language.
void open_result_window(const result_window_record* window);
// Shows the state in h2o in the open window; on the screen runs its keys, for the
// printer and the file sends it out. -1 when the printer or the file failed (a
// list then stops), else 0.
short DO_RESULT_P1P2(const result_window_record* window, const result_item_record* item, short count);
short DO_RESULT_P1(const result_window_record* window, const result_item_record* item, short count);
void DRAW_SUB_BOXES(short top, short left, short bottom, short right, short attr);
// A value as the result window shows it: "%.3g", or the infinity sign from 1e32 on.
const char* result_value_text(double value, char (&text)[32]);

// ---- output: printer, output file, screen dump -----------------------------------------
// The printer primitives LPPUTC, LPRINTN and lprintf are the text-window layer's.
extern char output_file_name[13];
std::FILE* output_file(); // the open output file, or null
// True when an output file is open. Otherwise the user is told, once until the
// notice is re-armed, that no output file is open; nothing may then be written.
bool output_file_ready();
// Re-arms that notice: a list about to be written calls it first, so that the user
// is told once per list, not once per state. Choosing an output device and the
// file-name form re-arm it too.
void output_file_rearm_notice();
void output_file_close(); // closes the output file if one is open
// Back to how a fresh process starts: no output file, no name, an empty file-name field.
void output_reset();

void WIN_FILE(); // the file-name form, opened when the output device File is chosen
int VALIDATE_FILE(const char* name); // 0 when the named file can be created, else bell and 1
short WPRNDUMP();  // interior of the active window to the printer; -1 without a window
short WFILEDUMP(); // the same to the output file
void WINPRNDUMP(short top, short left, short bottom, short right);
void WINFILEDUMP(short top, short left, short bottom, short right);
unsigned char TOLOWASCII(unsigned char c);
void SCREENDUMP(short top, short left, short bottom, short right); // into "menue.dmp"
short SDUMP(); // Alt+F1: the whole screen into "menue.dmp"

// Results to paper or file (result output module): 0 when the result went out,
// -1 when it did not (the user has been told: error box or bell).
short DO_PRINTOUT_RESULT_P1P2(short units);
short DO_PRINTOUT_RESULT_P1(short units);
short DO_FILEOUT_RESULT(short units);

// ---- settings file ----------------------------------------------------------------------
void DO_FUNC_SAVE();
void DO_FUNC_LOAD();

#endif
