// The result windows: every property of the computed state in two boxes, with
// its short name, its value and its unit; on the screen the user pages through
// the unit systems and prints, for the printer and the file each state of a list
// goes straight out.
#include <array>
#include <cmath>
#include <cstdio>

#include "textwin.h"
#include "vaplox.h"

namespace {

constexpr unsigned char TEXT_ATTR = 0x1E;
constexpr short TWO_VARIABLE_RESULT_HELP = 15;
constexpr short SATURATION_RESULT_HELP = 14;
constexpr int TOO_MANY_MISSING = 5; // more missing values than this: no (unique) solution
constexpr double INFINITE_MAGNITUDE = 1e32;
constexpr const char* MISSING_VALUE = "******";
constexpr const char* POSITIVE_INFINITY = " \xEC"; // code page 437 infinity sign
constexpr const char* NEGATIVE_INFINITY = "-\xEC";
constexpr int NAME_TO_VALUE = 10; // columns from a short name to its value
constexpr int NAME_TO_UNIT = 25;  // ... and to its unit

void RESULT_HOOK() {}

// The key hint in words, for a screen that can show the arrows of the hint only
// as plain letters (where "<Ctrl >>" would not read as a key).
constexpr const char* plain_key_hint[LANGUAGES] = {
    " <Up/Down> other System of Units, <Ctrl+Right> Print Results ",
    " <Auf/Ab> anderes Einheitensystem, <Ctrl+Rechts> Ergebnisse drucken ",
    " <Arriba/Abajo> otro Sistema de Unidades, <Ctrl+Dcha> Imprimir Resultados ",
    " <Haut/Bas> autre Système d' Unités, <Ctrl+Droite> Imprimer les Résultats "};
constexpr unsigned char ARROW_UP = 0x18, ARROW_DOWN = 0x19, ARROW_RIGHT = 0x1A; // code page 437

bool screen_shows_arrows() { return VSHOWN(ARROW_UP) && VSHOWN(ARROW_DOWN) && VSHOWN(ARROW_RIGHT); }

// The library's message of an outcome, in the current language, in the error box.
void show_outcome_message(short outcome) {
    short status = 0;
    const char* text = h2o_outcome_txt(setup, outcome, &status);
    if (text != nullptr)
        WPERROR(text);
}

// What one window keeps between its redraws: values in the displayed units.
struct display_copy {
    std::array<double, H2O_NPROP> value{};
    char text[32] = {};
};

display_copy display_p1p2;
display_copy display_p1;

// What drawing a state found: how many requested values the computation did not
// deliver, and whether the state lies outside the table.
struct drawn_state {
    int missing = 0;
    bool outside = false;
};

// Draws the state of h2o in display_units.
drawn_state draw_state(const result_window_record* window, const computestruct& request,
                       display_copy& display, short display_units, bool two_variables) {
    short status = 0;
    for (int i = 0; i < H2O_NPROP; ++i)
        if (request.compute[i])
            display.value[i] =
                unit_convert(unit_system, display_units, static_cast<short>(i), h2o.prop[i], &status);
    ERROR_HANDLER(WCLRWIN(window->interior_attr));
    DRAW_SUB_BOXES(window->top, window->left, window->bottom, window->right, window->interior_attr);

    const int last_row = window->bottom - window->top - 3;
    const int second_column = (window->right - window->left) / 2 + 2;
    int row = 1;
    int column = 2;
    drawn_state drawn;
    const bool state_exists = display.value[H2O_REG] != -1.0;
    for (int i = 0; i < H2O_NPROP; ++i) {
        if (!request.compute[i])
            continue;
        const short index = static_cast<short>(i);
        const char* name = prop_short_txt(index, &status);
        WPRTS(row, column, TEXT_ATTR, name ? name : "");
        const char* value = MISSING_VALUE;
        if (state_exists && request.computed[i]) {
            result_value_text(display.value[i], display.text);
            value = display.text;
        } else if (!request.computed[i]) {
            ++drawn.missing;
        }
        WPRTS(row, column + NAME_TO_VALUE, TEXT_ATTR, value);
        const char* unit = unit_txt(display_units, index, &status);
        WPRTS(row, column + NAME_TO_UNIT, TEXT_ATTR, unit ? unit : "");
        if (++row > last_row) {
            row = 1;
            column = second_column;
        }
    }
    if (two_variables && computed_outcome == H2O_OUTCOME_OUT_OF_DOMAIN)
        drawn.outside = true;
    return drawn;
}

// One state in the open result window (both kinds); -1 when it was to go to
// the printer or the file and did not.
short show_result(const result_window_record* window, const computestruct& request, display_copy& display,
                  bool two_variables, short help_category, short (*print)(short units)) {
    SET_HLP_CAT(help_category);
    short display_units = unit_system;
    short sent = 0;
    for (;;) {
        const drawn_state drawn = draw_state(window, request, display, display_units, two_variables);
        if (output_device != DEVICE_SCREEN) {
            sent = output_device == DEVICE_PRINTER ? print(display_units) : DO_FILEOUT_RESULT(display_units);
            break;
        }
        if (drawn.outside)
            show_outcome_message(H2O_OUTCOME_OUT_OF_DOMAIN);
        if (drawn.missing > TOO_MANY_MISSING)
            show_outcome_message(H2O_OUTCOME_NO_SOLUTION);
        int key = KEYWAIT();
        while (key == K_SHIFT_F8)
            key = KEYWAIT();
        if (key == K_DOWN) {
            if (display_units < UNITS_BRIT)
                ++display_units;
        } else if (key == K_UP) {
            if (display_units > UNITS_SI)
                --display_units;
        } else if (key == K_CTRL_RIGHT) {
            print(display_units);
        } else {
            break;
        }
    }
    RESET_HLP_CAT();
    return sent;
}

} // namespace

const char gformat0[] = "%.3g";

const result_window_record win_beg_result_p1p2 = {
    0,
    {" Results IFC 1967 ", " Ergebnisse IFC 1967 ", " Resultados IFC 1967 ", " Résultats IFC 1967 "},
    TP_CENTER,
    TEXT_ATTR,
    2,
    0,
    24,
    79,
    BOX_DOUBLE,
    TEXT_ATTR,
    TEXT_ATTR,
    RESULT_HOOK,
    0x70,
    0x70,
    0,
    {" <↑↓> other System of Units, <Ctrl →> Print Results ",
     " <↑↓> anderes Einheitensystem, <Ctrl →> Ergebnisse drucken ",
     " <↑↓> otro Sistema de Unidades, <Ctrl →> Imprimir los Resultados ",
     " <↑↓> autre Système d' Unités, <→> Imprimer les Résultats"},
    MSG_BOTTOM,
    2,
    TEXT_ATTR,
};

const result_window_record win_beg_result_p1 = {
    0,
    {" Results IAPS 1986 ", " Ergebnisse IAPS 1986 ", " Resultados IAPS 1986 ", " Résultats IAPS 1986 "},
    TP_CENTER,
    TEXT_ATTR,
    2,
    0,
    24,
    79,
    BOX_DOUBLE,
    TEXT_ATTR,
    TEXT_ATTR,
    RESULT_HOOK,
    0x70,
    0x70,
    0,
    {" <↑↓> other System of Units, <Ctrl →> Print Results ",
     " <↑↓> anderes Einheitensystem, <Ctrl →> Ergebnisse drucken",
     " <↑↓> otro Sistema de Unidades, <Ctrl →> Imprimir los Resultados",
     " <↑↓> autre Système d' Unités, <→> Imprimer les Résultats"},
    MSG_BOTTOM,
    2,
    TEXT_ATTR,
};

const result_item_record win_item_result_p1p2 = {1, 1, TEXT_ATTR};
const result_item_record win_item_result_p1 = {1, 1, TEXT_ATTR};

const char* result_value_text(double value, char (&text)[32]) {
    if (std::isnan(value)) {
        std::snprintf(text, sizeof text, "%s", MISSING_VALUE);
    } else if (value >= INFINITE_MAGNITUDE) {
        std::snprintf(text, sizeof text, "%s", POSITIVE_INFINITY);
    } else if (value <= -INFINITE_MAGNITUDE) {
        std::snprintf(text, sizeof text, "%s", NEGATIVE_INFINITY);
    } else {
        std::snprintf(text, sizeof text, gformat0, value);
    }
    return text;
}

void open_result_window(const result_window_record* window) {
    ERROR_HANDLER(WOPEN(window->top, window->left, window->bottom, window->right, window->box,
                        window->border_attr, window->interior_attr));
    ERROR_HANDLER(WTITLE(CP437(window->title[setup]), window->title_position, window->title_attr));
    const char* hint = screen_shows_arrows() ? window->key_hint[setup] : plain_key_hint[setup];
    ERROR_HANDLER(WMESSAGE(CP437(hint), window->hint_border, window->hint_offset,
                           window->hint_attr));
}

void DRAW_SUB_BOXES(short top, short left, short bottom, short right, short attr) {
    const int box_rows = bottom - top - 2;   // the boxes' side lines, their bottom line excluded
    const int frame_rows = bottom - top - 1; // the outer right line down to the bottom line
    const int width = right - left - 1;
    const int divider = (left + right - 1) / 2;
    WDRWVER(0, 0, box_rows, BOX_SINGLE, attr);
    WDRWVER(0, divider, box_rows, BOX_SINGLE, attr);
    WDRWVER(0, right - 2, frame_rows, BOX_SINGLE, attr);
    WDRWHOR(0, 0, width, BOX_SINGLE, attr);
    WDRWHOR(box_rows, 0, width, BOX_SINGLE, attr);
}

short DO_RESULT_P1P2(const result_window_record* window, const result_item_record*, short) {
    return show_result(window, compute_p1p2, display_p1p2, true, TWO_VARIABLE_RESULT_HELP, DO_PRINTOUT_RESULT_P1P2);
}

short DO_RESULT_P1(const result_window_record* window, const result_item_record*, short) {
    return show_result(window, compute_p1, display_p1, false, SATURATION_RESULT_HELP, DO_PRINTOUT_RESULT_P1);
}
