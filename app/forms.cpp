// The input forms: the user types the given values of a pair (or of one
// saturation variable) and gets the computed state, either once on the screen
// or, for the printer and the output file, as a list over an interval.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "textwin.h"
#include "vaplox.h"

namespace {

// Sizes the title list and the per-item arrays in the form records, and bounds the item check in
// form_completed, so a new pull-down item needs an entry in the titles and in both variable arrays
// as well.
constexpr int PAIR_CHOICES = 11;       // items of the "Water and Steam" pull-down
constexpr int SATURATION_CHOICES = 15; // items of the "Saturated Water and Steam" pull-down

constexpr unsigned char TEXT_ATTR = 0x1E;
constexpr unsigned char FIELD_ATTR = 0x70;
constexpr short TWO_VARIABLE_HELP = 3;
constexpr short SATURATION_HELP = 2;
constexpr int HINT_OFFSET = 2;
constexpr int FIRST_BORDER_CELL = 1; // the cell after the left corner
constexpr unsigned char DOUBLE_HORIZONTAL = 0xCD;

// ---- form tables ------------------------------------------------------------------

template <int Choices> struct form_window_record {
    short reserved;
    // Holds an index into the title list rather than the text itself. Both kinds of form fill it
    // with identity_choices, so item k gets title k.
    std::array<short, Choices> title_index; // title per pull-down item
    short title_position, title_attr;
    short top, left, bottom, right;
    short box, border_attr, interior_attr;
    VFUNC hook;
    short field_attr, edit_attr;
    // The public entry points pass this on as the number of field records to set up, so it must
    // equal the length of the field array used with the window: 2 and 6 for pairs, 1 and 3 for
    // saturation.
    short field_count;
};

// One input field together with its label. The label text is not stored here: run_form looks it up
// from the variable and the current unit system each time the form opens, so a changed unit system
// shows at the next opening.
template <int Choices> struct form_field_record {
    short label_row, label_col, label_attr;
    // The number is a row in both the label table and the hint table of the form's kind, so those
    // two tables must keep the same row order.
    std::array<short, Choices> variable; // the variable this field asks for, per pull-down item
    unsigned char entry_row, entry_col;
    char* buffer; // the field's text, kept from one use of the form to the next
    const char* field_template;
    short flags, tag;
    // Only a starting value: run_form overwrites it in each field at each opening, which is why
    // the field arrays are not constant.
    unsigned char start_mode;
    // Both checks used here return 0 to accept the text, or beep and return 1 to refuse it.
    VALIDFUNC validate;
    short help;
    VFUNC enter, leave;
};

using pair_window = form_window_record<PAIR_CHOICES>;
using pair_field = form_field_record<PAIR_CHOICES>;
using saturation_window = form_window_record<SATURATION_CHOICES>;
using saturation_field = form_field_record<SATURATION_CHOICES>;

constexpr const char* VALUE_TEMPLATE = "????????????"; // any character in every place
constexpr const char* COUNT_TEMPLATE = "%%%%%";        // a digit or a blank in every place
// Must equal the length of VALUE_TEMPLATE. The assertion below ties the width only to the blank
// text, not to the template, so a change of template has to be carried over by hand.
constexpr std::size_t VALUE_WIDTH = 12;
constexpr std::size_t COUNT_WIDTH = 5;

using value_buffer = char[VALUE_WIDTH + 1];
using count_buffer = char[COUNT_WIDTH + 1];
// Field buffers start as blanks of the field's width.
#define BLANK_VALUE "            "
#define BLANK_COUNT "     "
// Each size includes the terminating null, hence the + 1. A blank text of another length would
// start the field with too few blanks or not fit its buffer.
static_assert(sizeof BLANK_VALUE == VALUE_WIDTH + 1 && sizeof BLANK_COUNT == COUNT_WIDTH + 1);

constexpr const char* F_p1p2_titles[PAIR_CHOICES] = {
    " f ( p , T ) ",   " f ( p , h ) ", " f ( p , v ) ", " f ( p , rho ) ", " f ( p , s ) ", " f ( v , T ) ",
    " f ( rho , T ) ", " f ( s , T ) ", " f ( h , s ) ", " f ( X , T ) ",   " f ( X , p ) "};

// Row of the count field in the two tables that follow, and their last row. form_label_p1p2 also
// uses it as its upper bound, so a row added behind it would be out of reach there.
constexpr short N_VARIABLE_P1P2 = 7;

// Labels by variable and unit system.
constexpr const char* F_p1p2_texts[8][UNIT_SYSTEMS] = {
    {"p [Pa] : ", "p [bar] : ", "p [at] : ", "p [psi] : "},
    {"T [K] : ", "T [C] : ", "T [C] : ", "T [F] : "},
    {"h [J/kg] : ", "h [kJ/kg] : ", "h [kcal/kg] :", "h [Btu/lb] : "},
    {"v [m^3/kg] : ", "v [m^3/kg] : ", "v [m^3/kg] : ", "v [ft^3/lb] : "},
    {"rho [kg/m^3] : ", "rho [kg/m^3] : ", "rho [kg/m^3] : ", "rho [lb/ft^3] : "},
    {"s [J/kg/K] : ", "s [kJ/kg/C] : ", "s [kcal/kg/C] :", "s [Btu/lb/F] : "},
    {"X [] : ", "X [] : ", "X [] :", "X [] : "},
    {"N : ", "N : ", "N : ", "N : "},
};

// Hints by variable and language (UTF-8; converted to code page 437 when shown).
constexpr const char* F_p1p2_messages[8][LANGUAGES] = {
    {"Pressure", "Druck", "Presión", "Pression"},
    {"Temperature", "Temperatur", "Temperatura", "Température"},
    {"Specific Enthalpy", "Spezifische Enthalpie", "Entalpía Específica", "Enthalpie spécifique"},
    {"Specific Volume", "Spezifisches Volumen", "Volumen Específico", "Volume spécifique"},
    {"Specific Density", "Spezifische Dichte", "Densidad Específica", "Densité spécifique"},
    {"Specific Entropy", "Spezifische Entropie", "Entropía Específica", "Entropie spécifique"},
    {"Dryness", "Dampfgehalt", "Grado de Humedad", "Degré d' Humidité"},
    {"Number of Values/Interval to list", "Anzahl Werte/Intervall in Listausgabe",
     "Número de Valores/Intervalo para listar", "Nombre de Valeur/Intervalle en Liste"},
};

constexpr const char* F_p1_titles[SATURATION_CHOICES] = {
    " f ( p ) ",    " f ( T ) ",     " f ( h' ) ",    " f ( h'' ) ",   " f ( v' ) ",
    " f ( v'' ) ",  " f ( s' ) ",    " f ( s'' ) ",   " f ( u' ) ",    " f ( u'' ) ",
    " f ( rho' ) ", " f ( rho'' ) ", " f ( dp/dT ) ", " f ( h|vap ) ", " f ( s|vap ) "};

// Rows 0 to 14 belong to the saturation items in pull-down order and row 15 to the count, so this
// number is both the count row and the last valid index.
constexpr short N_VARIABLE_P1 = 15;

constexpr const char* F_p1_texts[16][UNIT_SYSTEMS] = {
    {"p [Pa] : ", "p [bar] : ", "p [at] : ", "p [psi] : "},
    {"T [K] : ", "T [C] : ", "T [C] : ", "T [F] : "},
    {"h' [J/kg] : ", "h' [kJ/kg] : ", "h' [kcal/kg] : ", "h' [Btu/lb] : "},
    {"h'' [J/kg] : ", "h'' [kJ/kg] : ", "h'' [kcal/kg] : ", "h'' [Btu/lb] : "},
    {"v' [m^3/kg] : ", "v' [m^3/kg] : ", "v' [m^3/kg] : ", "v' [ft^3/lb] : "},
    {"v'' [m^3/kg] : ", "v'' [m^3/kg] : ", "v'' [m^3/kg] : ", "v'' [ft^3/lb] : "},
    {"s' [J/kg/K] : ", "s' [kJ/kg/C] : ", "s' [kcal/kg/C] : ", "s' [Btu/lb/F] : "},
    {"s'' [J/kg/K] : ", "s'' [kJ/kg/C] : ", "s'' [kcal/kg/C] : ", "s'' [Btu/lb/F] : "},
    {"u' [J/kg] : ", "u' [kJ/kg] : ", "u' [kcal/kg] : ", "u' [Btu/lb] : "},
    {"u'' [J/kg] : ", "u'' [kJ/kg] : ", "u'' [kcal/kg] : ", "u'' [Btu/lb] : "},
    {"rho' [kg/m^3] : ", "rho' [kg/m^3] : ", "rho' [kg/m^3] : ", "rho' [lb/ft^3] : "},
    {"rho'' [kg/m^3] : ", "rho'' [kg/m^3] : ", "rho'' [kg/m^3] : ", "rho'' [lb/ft^3] : "},
    {"dp/dT [Pa/K] : ", "dp/dT [bar/C] : ", "dp/dT [at/C] : ", "dp/dT [psi/F] : "},
    {"h [J/kg] : ", "h [kJ/kg] : ", "h [kcal/kg] : ", "h [Btu/lb] : "},
    {"s [J/kg/K] : ", "s [kJ/kg/C] : ", "s [kcal/kg/C] : ", "s [Btu/lb/F] : "},
    {"N : ", "N : ", "N : ", "N : "},
};

// Row for row the same order as F_p1_texts, since one variable number selects both the label and
// the hint. The columns follow the language number held in setup.
constexpr const char* F_p1_messages[16][LANGUAGES] = {
    {"Pressure", "Druck", "Presión", "Pression"},
    {"Temperature", "Temperatur", "Temperatura", "Température"},
    {"Specific Enthalpy Sat.Water", "Spezifische Enthalpie Sattwasser", "Entalpía Específica Agua Saturada",
     "Enthalpie spécifique Eau Saturée"},
    {"Specific Enthalpy Sat.Steam", "Spezifische Enthalpie Sattdampf", "Entalpía Específica Vapor Saturado",
     "Enthalpie spécifique Vapeur Saturée"},
    {"Specific Volume Sat.Water", "Spezifisches Volumen Sattwasser", "Volumen Específico Agua Saturada",
     "Volume spécifique Eau Saturée"},
    {"Specific Volume Sat.Steam", "Spezifisches Volumen Sattdampf", "Volumen Específico Vapor Saturado",
     "Volume spécifique Vapeur Saturée"},
    {"Specific Entropy Sat.Water", "Spezifische Entropie Sattwasser", "Entropía Específica Agua Saturada",
     "Entropie spécifique Eau Saturée"},
    {"Specific Entropy Sat.Steam", "Spezifische Entropie Sattdampf", "Entropía Específica Vapor Saturado",
     "Entropie spécifique Vapeur Saturée"},
    {"Specific Energy Sat.Water", "Spezifische Energie Sattwasser", "Energía Específica Agua Saturada",
     "Énergie spécifique Eau Saturée"},
    {"Specific Energy Sat.Steam", "Spezifische Energie Sattdampf", "Energía Específica Vapor Saturado",
     "Énergie spécifique Vapeur Saturée"},
    {"Specific Density Sat.Water", "Spezifische Dichte Sattwasser", "Densidad Específica Agua Saturada",
     "Densité spécifique Eau Saturée"},
    {"Specific Density Sat.Steam", "Spezifische Dichte Sattdampf", "Densidad Específica Vapor Saturado",
     "Densité spécifique Vapeur Saturée"},
    {"d(Pressure)/d(Temperature) saturated", "d(Druck)/d(Temperatur) gesättigt",
     "d(Presión)/d(Temperatura) saturata", "d(Pression)/d(Température) saturé"},
    {"Evaporation Heat", "Verdampfungswärme", "Calor de Evaporación", "Chaleur spécifique d' Évaporation"},
    {"Evaporation Entropy", "Verdampfungsentropie", "Entropía de Evaporación",
     "Entropie spécifique d' Évaporation"},
    {"Number of Values/Interval to list", "Anzahl Werte/Intervall in Listausgabe",
     "Número de Valores/Intervalo para listar", "Nombre de Valeur/Intervalle en Liste"},
};

// What the two fields of a two-variable form ask for, by pull-down item.
constexpr std::array<short, PAIR_CHOICES> first_variable = {0, 0, 0, 0, 0, 3, 4, 5, 2, 6, 6};
// Read together with first_variable, column by column: item 8 gives 2 and 5, the rows of h and s,
// which matches the title f ( h , s ). Item 10 gives 6 and 0, so X is asked for before p.
constexpr std::array<short, PAIR_CHOICES> second_variable = {1, 2, 3, 4, 5, 1, 1, 1, 5, 1, 0};

// Serves the count fields, which ask for the same thing whichever pull-down item was chosen.
template <int Choices> constexpr std::array<short, Choices> every_choice(short variable) {
    std::array<short, Choices> all{};
    all.fill(variable);
    return all;
}

// Serves the window titles, and the saturation value fields too, because saturation item k asks
// for variable k.
template <int Choices> constexpr std::array<short, Choices> identity_choices() {
    std::array<short, Choices> all{};
    for (int k = 0; k < Choices; ++k)
        all[k] = static_cast<short>(k);
    return all;
}

// Declared ahead because the field tables store the addresses of these functions, while the BEFORE
// functions in turn read the field tables.
void P1P2_BEFORE();
void P1P2_AFTER();
void P1_BEFORE();
void P1_AFTER();
void FORM_HOOK() {}

constexpr short VALUE_COLUMN = 22;
constexpr short LABEL_COLUMN = 1;

// The four numbers after the title colour are top, left, bottom and right. Rows 8 to 14 leave five
// rows inside the box, enough for fields at rows 1 and 3. Columns 20 to 60 leave 39 cells between
// the corners, which is the room a hint has.
constexpr pair_window win_beg_p1p2 = {
    0,  identity_choices<PAIR_CHOICES>(), TP_CENTER, TEXT_ATTR, 8,         20,         14,
    60, BOX_DOUBLE | BOX_EXPLODE,         TEXT_ATTR, TEXT_ATTR, FORM_HOOK, FIELD_ATTR, FIELD_ATTR,
    2};
// Taller than the screen form because each of the two variables needs start, end and count.
// DO_WINDOW_P1P2 recognises a list by the address of this very object, so a copy of it would be
// treated as the screen form.
constexpr pair_window win_beg_l_p1p2 = {
    0,  identity_choices<PAIR_CHOICES>(), TP_CENTER, TEXT_ATTR, 5,         20,         21,
    60, BOX_DOUBLE | BOX_EXPLODE,         TEXT_ATTR, TEXT_ATTR, FORM_HOOK, FIELD_ATTR, FIELD_ATTR,
    6};
constexpr saturation_window win_beg_p1 = {0,
                                          identity_choices<SATURATION_CHOICES>(),
                                          TP_CENTER,
                                          TEXT_ATTR,
                                          8,
                                          32,
                                          12,
                                          72,
                                          BOX_DOUBLE | BOX_EXPLODE,
                                          TEXT_ATTR,
                                          TEXT_ATTR,
                                          FORM_HOOK,
                                          FIELD_ATTR,
                                          FIELD_ATTR,
                                          1};
// Also identified by its address, in DO_WINDOW_P1. It is as wide as the pair forms, so the longest
// hint fits here as well.
constexpr saturation_window win_beg_l_p1 = {0,
                                            identity_choices<SATURATION_CHOICES>(),
                                            TP_CENTER,
                                            TEXT_ATTR,
                                            8,
                                            32,
                                            16,
                                            72,
                                            BOX_DOUBLE | BOX_EXPLODE,
                                            TEXT_ATTR,
                                            TEXT_ATTR,
                                            FORM_HOOK,
                                            FIELD_ATTR,
                                            FIELD_ATTR,
                                            3};

// Screen and list forms have separate buffers, so what was typed in one does not appear in the
// other. The field records keep pointers to these arrays, and the texts are read from them after
// the form has closed.
value_buffer text_p1p2[2] = {BLANK_VALUE, BLANK_VALUE};
value_buffer text_l_p1p2_values[4] = {BLANK_VALUE, BLANK_VALUE, BLANK_VALUE, BLANK_VALUE};
count_buffer text_l_p1p2_counts[2] = {BLANK_COUNT, BLANK_COUNT};
value_buffer text_p1[1] = {BLANK_VALUE};
value_buffer text_l_p1_values[2] = {BLANK_VALUE, BLANK_VALUE};
count_buffer text_l_p1_count[1] = {BLANK_COUNT};

// One field record: the label at column 1, the entry at column 22 of the same row.
template <int Choices>
form_field_record<Choices> field_record(short row, const std::array<short, Choices>& variable, char* buffer,
                                        const char* field_template, VALIDFUNC validate, short tag,
                                        VFUNC enter, VFUNC leave) {
    // The entry row is the label row converted explicitly, since brace initialisation rejects a
    // narrowing from a short that is not a constant. The column needs no cast because its value 22
    // is known at compile time.
    return {row,    LABEL_COLUMN, TEXT_ATTR,      variable, static_cast<unsigned char>(row),
            VALUE_COLUMN, buffer,   field_template, 0,        tag,
            FLD_START_EMPTY, validate, 0,           enter,    leave};
}
pair_field value_field_p1p2(short row, const std::array<short, PAIR_CHOICES>& variable, char* buffer,
                            short tag) {
    return field_record<PAIR_CHOICES>(row, variable, buffer, VALUE_TEMPLATE, VALIDATE_FLOAT, tag, P1P2_BEFORE,
                                      P1P2_AFTER);
}
// A count uses the same hint functions as a value, but takes the digit template and the range
// check, and its variable is fixed to the count row.
pair_field count_field_p1p2(short row, char* buffer, short tag) {
    return field_record<PAIR_CHOICES>(row, every_choice<PAIR_CHOICES>(N_VARIABLE_P1P2), buffer, COUNT_TEMPLATE,
                                      VALIDATE_COUNT, tag, P1P2_BEFORE, P1P2_AFTER);
}
saturation_field value_field_p1(short row, char* buffer, short tag) {
    return field_record<SATURATION_CHOICES>(row, identity_choices<SATURATION_CHOICES>(), buffer, VALUE_TEMPLATE,
                                            VALIDATE_FLOAT, tag, P1_BEFORE, P1_AFTER);
}
saturation_field count_field_p1(short row, char* buffer, short tag) {
    return field_record<SATURATION_CHOICES>(row, every_choice<SATURATION_CHOICES>(N_VARIABLE_P1), buffer,
                                            COUNT_TEMPLATE, VALIDATE_COUNT, tag, P1_BEFORE, P1_AFTER);
}

pair_field win_item_p1p2[2] = {
    value_field_p1p2(1, first_variable, text_p1p2[0], 1),
    value_field_p1p2(3, second_variable, text_p1p2[1], 2),
};
// The order is a contract with DO_WINDOW_P1P2, which reads by position: 0 to 2 are start, end and
// count of the first variable, 3 to 5 the same for the second. The wider gap between rows 5 and 9
// separates the two groups on the screen.
pair_field win_item_l_p1p2[6] = {
    value_field_p1p2(1, first_variable, text_l_p1p2_values[0], 1),
    value_field_p1p2(3, first_variable, text_l_p1p2_values[1], 2),
    count_field_p1p2(5, text_l_p1p2_counts[0], 3),
    value_field_p1p2(9, second_variable, text_l_p1p2_values[2], 4),
    value_field_p1p2(11, second_variable, text_l_p1p2_values[3], 5),
    count_field_p1p2(13, text_l_p1p2_counts[1], 6),
};
saturation_field win_item_p1[1] = {value_field_p1(1, text_p1[0], 1)};
// Start, end and count, in the order in which DO_WINDOW_P1 hands the buffers to axis_of.
saturation_field win_item_l_p1[3] = {
    value_field_p1(1, text_l_p1_values[0], 1),
    value_field_p1(3, text_l_p1_values[1], 2),
    count_field_p1(5, text_l_p1_count[0], 3),
};

// ---- hints ---------------------------------------------------------------------------

// The cells of the form's bottom border between its corners.
std::size_t border_room() {
    WRECT outer{}, interior{};
    // If the window's rectangle cannot be had, the room counts as zero: show_hint then cuts its
    // text to nothing and restore_hint_border writes an empty string.
    if (WRECTOF(WHANDLE(), &outer, &interior) != 0)
        return 0;
    return static_cast<std::size_t>(interior.right - interior.left + 1);
}

// The hint in the bottom border at the hint offset; a hint too long for that
// starts further left, so that it is shown whole and the corners stay.
void show_hint(const char* utf8_hint) {
    // Converted before measuring, because an accented letter takes two bytes in UTF-8 but one in
    // code page 437. Only after the conversion does the size equal the number of screen cells.
    std::string hint = CP437(utf8_hint);
    const std::size_t room = border_room();
    if (hint.size() > room)
        hint.resize(room);
    // With 39 cells, "Pressure" has 8 letters and could start as far right as 39 - 8 + 1 = 32, so
    // it stays at offset 2. The Spanish count hint fills all 39 cells, which gives 0 + 1 = 1, the
    // first cell after the corner. The cut above keeps the subtraction of unsigned sizes from
    // wrapping around.
    const int offset = std::min<int>(HINT_OFFSET, static_cast<int>(room - hint.size()) + FIRST_BORDER_CELL);
    ERROR_HANDLER(WMESSAGE(hint.c_str(), MSG_BOTTOM, offset, TEXT_ATTR));
}

// The whole bottom border between the corners, whatever hint stood there.
void restore_hint_border() {
    const std::string border(border_room(), static_cast<char>(DOUBLE_HORIZONTAL));
    ERROR_HANDLER(WMESSAGE(border.c_str(), MSG_BOTTOM, FIRST_BORDER_CELL, TEXT_ATTR));
}

// Combines the field being edited with the chosen pull-down item. The result is -1 when either
// lies outside the tables, and the callers then show no hint instead of indexing with it.
template <int Choices>
short variable_of_edited_field(const form_field_record<Choices>* fields, short field_count) {
    const short field = GET_WINDOW_ITEM();
    const short choice = GET_MENUE_ITEM();
    if (field < 0 || field >= field_count || choice < 0 || choice >= Choices)
        return -1;
    return fields[field].variable[choice];
}

void P1P2_BEFORE() {
    // Must pick the table by the same test as WIN_P1P2. Otherwise the field number would be looked
    // up in the array of the form that is not open, and the hint would belong to another field.
    const bool list = output_device != DEVICE_SCREEN;
    const short variable =
        list ? variable_of_edited_field(win_item_l_p1p2, 6) : variable_of_edited_field(win_item_p1p2, 2);
    if (variable >= 0)
        show_hint(F_p1p2_messages[variable][setup]);
}

void P1_BEFORE() {
    const bool list = output_device != DEVICE_SCREEN;
    const short variable =
        list ? variable_of_edited_field(win_item_l_p1, 3) : variable_of_edited_field(win_item_p1, 1);
    if (variable >= 0)
        show_hint(F_p1_messages[variable][setup]);
}

void P1P2_AFTER() { restore_hint_border(); }
void P1_AFTER() { restore_hint_border(); }

// ---- running a form ----------------------------------------------------------------

// What differs between the two kinds of form.
template <int Choices> struct form_kind {
    short help_category;
    // Points to the public record of the item last used with this kind of form. The screen form
    // and the list form of a kind share it.
    short* last_entry;
    const char* const* titles;
    // Points to rows of one label per unit system, so it is indexed first by variable and then by
    // unit system.
    const char* const (*labels)[UNIT_SYSTEMS];
};

// Steps up to the run of the form; true when the user completed it.
template <int Choices>
bool run_form(const form_kind<Choices>& kind, const form_window_record<Choices>* window,
              form_field_record<Choices>* fields, short field_count, short choice) {
    // The window is opened first because the title, the labels and the fields that follow belong
    // to it. It stays open on return in both cases, and closing it is left to the caller.
    ERROR_HANDLER(WOPEN(window->top, window->left, window->bottom, window->right, window->box,
                        window->border_attr, window->interior_attr));
    ERROR_HANDLER(
        WTITLE(kind.titles[window->title_index[choice]], window->title_position, window->title_attr));
    ERROR_HANDLER(ENTDEF(window->field_attr, window->edit_attr, field_count));
    // Reopening with the same item starts the fields with their kept text. Another item starts
    // them empty, since the old text may be a value of another variable: after p and T, the item h
    // and s must not offer the pressure as an enthalpy.
    unsigned char start_mode = FLD_START_TEXT;
    if (choice != *kind.last_entry) {
        start_mode = FLD_START_EMPTY;
        *kind.last_entry = choice;
    }
    for (short k = 0; k < field_count; ++k) {
        form_field_record<Choices>& field = fields[k];
        field.start_mode = start_mode;
        // The caller has already checked the item, so this index and the title index above are
        // used without a further test.
        const short variable = field.variable[choice];
        ERROR_HANDLER(
            WPRTS(field.label_row, field.label_col, field.label_attr, kind.labels[variable][unit_system]));
        ERROR_HANDLER(ENTFLD(field.entry_row, field.entry_col, field.buffer, field.field_template,
                             field.flags, field.tag, field.start_mode, field.validate, field.help));
        ERROR_HANDLER(FLDFUN(field.enter, field.leave));
    }
    ENTGET(1);
    // Taken before the status goes to ERROR_HANDLER, so the answer does not depend on what the
    // handler does. Any status other than TW_OK counts as a form that was left.
    const bool completed = TcxlCtl == TW_OK;
    ERROR_HANDLER(TcxlCtl);
    return completed;
}

// A key waiting while a list is computed: Escape stops the list after the
// current state; other keys typed meanwhile mean nothing and are dropped. Only
// keys already typed are read; bytes that make no key yet end the look.
bool list_stopped_by_user() {
    // Loops because several keys may be waiting: with two letters typed before Escape, the letters
    // are dropped and the third pass returns true.
    while (KEYHIT()) {
        const int key = KEYREAD();
        if (key < 0)
            return false;
        if (key == K_ESC)
            return true;
    }
    return false;
}

// Undoes what form_completed set up, and is called exactly once for each form that was opened.
// WCLOSE closes whichever window is open by then: the form itself if it was left, the result
// window if it was completed.
void finish_form() {
    RESET_HLP_CAT();
    ERROR_HANDLER(WCLOSE());
    VCURHID(0);
    WSETESC(0);
}

// Without an open output file (the file-name form was left with Escape, or the
// device came from the settings file) a list to the file would keep nothing:
// the user is told once and nothing is computed.
bool list_has_somewhere_to_go() {
    // Only the file device needs this test; a list to the printer goes ahead.
    if (output_device != DEVICE_FILE)
        return true;
    output_file_rearm_notice();
    return output_file_ready();
}

// One variable of a list: start, step and how many values.
struct list_axis {
    double start;
    double step;
    // The loops run from 0 up to this number, so a count of 0 produces no state at all.
    short count;
};

// Turns the three texts of a list into numbers. Start 10, end 20 and count 5 give step 2.5 and so
// the values 10, 12.5, 15, 17.5 and 20, both ends included.
list_axis axis_of(const char* start_text, const char* end_text, const char* count_text) {
    const double start = form_value(start_text);
    const short count = form_count(count_text);
    return {start, list_step(start, form_value(end_text), count), count};
}

// Describes the single value of a screen form as a list of one, so both outputs go through the
// same loops.
list_axis single_axis(const char* text) { return {form_value(text), 0.0, 1}; }

// The white space and digits of the C conventions, independent of the terminal's locale.
bool is_white_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

} // namespace

// ---- public ----------------------------------------------------------------------------

short last_entry_p1p2 = -1;
// The -1 matches no pull-down item, so the first form of each kind starts with empty fields.
short last_entry_p1 = -1;

// Accepts the count row as well as the real variables, hence the comparison with > for the
// variable but >= for the units. Numbers out of range give an empty string, never a null pointer.
const char* form_label_p1p2(short variable, short units) {
    if (variable < 0 || variable > N_VARIABLE_P1P2 || units < 0 || units >= UNIT_SYSTEMS)
        return "";
    return F_p1p2_texts[variable][units];
}

const char* form_label_p1(short variable, short units) {
    if (variable < 0 || variable > N_VARIABLE_P1 || units < 0 || units >= UNIT_SYSTEMS)
        return "";
    return F_p1_texts[variable][units];
}

// Finds where a decimal number ends without converting it, so that the field's check and
// form_value agree on what counts as a number. It accepts blanks, a sign, digits with an optional
// point, and an exponent; a result equal to the argument means that no number was found.
const char* number_end(const char* text) {
    const char* p = text;
    while (is_white_space(*p))
        ++p;
    if (*p == '+' || *p == '-')
        ++p;
    // Counts digits on both sides of the point together, so "5." and ".5" are numbers while a lone
    // "." or "-" is not.
    std::size_t digits = 0;
    while (is_digit(*p))
        ++p, ++digits;
    if (*p == '.') {
        ++p;
        while (is_digit(*p))
            ++p, ++digits;
    }
    if (digits == 0)
        return text; // nothing readable: the parse stops at the first character
    // The exponent belongs to the number only if at least one digit follows. In "1e3" the end lies
    // behind the 3, but in "12e" or "12e+" it stays at the e, which makes VALIDATE_FLOAT refuse
    // the field.
    if (*p == 'e' || *p == 'E') {
        const char* exponent = p + 1;
        if (*exponent == '+' || *exponent == '-')
            ++exponent;
        if (is_digit(*exponent)) {
            while (is_digit(*exponent))
                ++exponent;
            p = exponent;
        }
    }
    return p;
}

// Looks only at the character where the number stops. A field left blank stops at its first blank
// and passes, and form_value then reads it as 0; "12x" stops at the x and is refused.
int VALIDATE_FLOAT(const char* text) {
    const char stop = *number_end(text);
    if (stop == '\0' || stop == ' ' || is_digit(stop))
        return 0;
    BEEP();
    return 1;
}

double form_value(const char* text) {
    const char* end = number_end(text);
    // Separates the case without a number, such as a blank field, from a typed number.
    if (end == text)
        return 0.0;
    // Only the accepted prefix is read: strtod alone would also take "inf" or hexadecimal.
    const std::string number(text, end);
    // The prefix is copied because strtod needs a terminated string and would otherwise read on
    // into the rest of the field.
    return std::strtod(number.c_str(), nullptr);
}

namespace {

// The number an N field holds, read as atol does (leading blanks, digits up to
// the first other character); a field without digits holds 0.
long typed_count(const char* text) { return std::strtol(text, nullptr, 10); }

// Tested on the long, before any narrowing to short, so a large count cannot wrap round into the
// valid range.
bool count_in_range(long count) { return count >= 0 && count <= MAX_LIST_COUNT; }

} // namespace

// A blank count field reads as 0 and passes; the list is then empty.
int VALIDATE_COUNT(const char* text) {
    if (count_in_range(typed_count(text)))
        return 0;
    BEEP();
    return 1;
}

// The cast keeps the value exact as long as MAX_LIST_COUNT itself fits a short.
short form_count(const char* text) {
    const long count = typed_count(text);
    // The field's check refuses any other count; should one come here, it lists nothing.
    return count_in_range(count) ? static_cast<short>(count) : 0;
}

// A count of n has n - 1 intervals between its values. For a count of 1 the divisor would be 0, so
// the step is 0 and only the start is used; for an end below the start the step is negative and
// the list runs downwards.
double list_step(double start, double end, short count) {
    return count > 1 ? (end - start) / (count - 1) : 0.0;
}

short GET_WINDOW_ITEM() { return static_cast<short>(ENTINDEX()); }

namespace {

// The form of the chosen item, from its help category to its completion: true
// when the user completed it, its window then replaced by the result window;
// false when the form was left, everything then closed again.
template <int Choices>
bool form_completed(const form_kind<Choices>& kind, const form_window_record<Choices>* window,
                    form_field_record<Choices>* fields, short field_count, const result_window_record* result) {
    // From here on each way out has to take back the Escape setting and the help category. After a
    // true result that duty passes to the caller, which must end with finish_form.
    WSETESC(1);
    SET_HLP_CAT(kind.help_category);
    const short choice = GET_MENUE_ITEM();
    // No window is open yet, so the two settings are taken back one by one; finish_form would also
    // close a window that does not belong to this form.
    if (choice < 0 || choice >= Choices) {
        RESET_HLP_CAT();
        WSETESC(0);
        return false;
    }
    if (!run_form(kind, window, fields, field_count, choice)) {
        finish_form();
        return false;
    }
    // The form goes before the result window opens, so one window is open at a time and the single
    // WCLOSE in finish_form is enough. The help category is not changed here and stays that of the
    // form.
    ERROR_HANDLER(WCLOSE());
    open_result_window(result);
    return true;
}

void DO_WINDOW_P1P2(const pair_window* window, pair_field* fields, short field_count) {
    // Static because it needs to be built only once; the changing part, the last item used, is
    // reached through the pointer.
    static const form_kind<PAIR_CHOICES> kind = {TWO_VARIABLE_HELP, &last_entry_p1p2, F_p1p2_titles,
                                                 F_p1p2_texts};
    if (!form_completed(kind, window, fields, field_count, &win_beg_result_p1p2))
        return;

    // Decides how the fields are read as well as where the loops may stop, so the window and the
    // field array passed in must belong together: the list layout reads up to fields[5], which the
    // screen array does not have.
    const bool list = window == &win_beg_l_p1p2;
    const list_axis first =
        list ? axis_of(fields[0].buffer, fields[1].buffer, fields[2].buffer) : single_axis(fields[0].buffer);
    const list_axis second =
        list ? axis_of(fields[3].buffer, fields[4].buffer, fields[5].buffer) : single_axis(fields[1].buffer);
    // The screen needs no such test. When a list to the file has nowhere to go, the loops are
    // skipped but finish_form below still closes the result window.
    if (!list || list_has_somewhere_to_go()) {
        bool stopped = false;
        // The second variable runs through all its values for each value of the first, so counts
        // of 3 and 4 give 12 states. The flag stands in both conditions because a break would
        // leave only the inner loop.
        for (short k = 0; k < first.count && !stopped; ++k) {
            // Computed from the start each time instead of adding the step repeatedly, so rounding
            // errors do not pile up along a long list.
            const double x = first.start + k * first.step;
            for (short l = 0; l < second.count && !stopped; ++l) {
                const double y = second.start + l * second.step;
                // Fills the global h2o record in the user's units, so it has to run before the
                // result is put out.
                DO_FUNC_P1P2(x, y);
                // The return value matters only for a list. On the screen it is ignored and no
                // waiting key is read either, as the test below starts with the list flag.
                const short sent = DO_RESULT_P1P2(&win_beg_result_p1p2, &win_item_result_p1p2, H2O_NPROP);
                // A printer or file that failed has said so once; the list stops there.
                stopped = list && (sent != 0 || list_stopped_by_user());
            }
        }
    }
    finish_form();
}

void DO_WINDOW_P1(const saturation_window* window, saturation_field* fields, short field_count) {
    static const form_kind<SATURATION_CHOICES> kind = {SATURATION_HELP, &last_entry_p1, F_p1_titles,
                                                       F_p1_texts};
    if (!form_completed(kind, window, fields, field_count, &win_beg_result_p1))
        return;

    const bool list = window == &win_beg_l_p1;
    const list_axis axis =
        list ? axis_of(fields[0].buffer, fields[1].buffer, fields[2].buffer) : single_axis(fields[0].buffer);
    if (!list || list_has_somewhere_to_go()) {
        // With a single loop a plain break is enough to stop, so no flag is needed as in the
        // two-variable form.
        for (short k = 0; k < axis.count; ++k) {
            DO_FUNC_P1(axis.start + k * axis.step);
            const short sent = DO_RESULT_P1(&win_beg_result_p1, &win_item_result_p1, H2O_NPROP);
            if (list && (sent != 0 || list_stopped_by_user()))
                break;
        }
    }
    finish_form();
}

} // namespace

void WIN_P1P2() {
    // The device is asked when the form is called up, so a change of output device takes effect
    // with the next form. Window and field array are chosen as a pair here, and P1P2_BEFORE relies
    // on the same test while the form is open.
    if (output_device == DEVICE_SCREEN)
        DO_WINDOW_P1P2(&win_beg_p1p2, win_item_p1p2, win_beg_p1p2.field_count);
    else
        DO_WINDOW_P1P2(&win_beg_l_p1p2, win_item_l_p1p2, win_beg_l_p1p2.field_count);
}

void WIN_P1() {
    // Makes the same choice for one variable; P1_BEFORE repeats the test to find its fields.
    if (output_device == DEVICE_SCREEN)
        DO_WINDOW_P1(&win_beg_p1, win_item_p1, win_beg_p1.field_count);
    else
        DO_WINDOW_P1(&win_beg_l_p1, win_item_l_p1, win_beg_l_p1.field_count);
}
