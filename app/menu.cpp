// The menu tree: a bar with pull-downs and the three Setup submenus, all from
// static tables with one text per language, defined in the text-window layer by
// one builder; and the settings commands the tree reaches directly.
#include <array>

#include "textwin.h"
#include "vaplox.h"

namespace {

// ---- table records ------------------------------------------------------------------
struct MenuWindow {
    short top, left, bottom, right; // screen coordinates, border included
    unsigned char box;
    unsigned char border_attr, interior_attr;
    // Handed to MNUDEF together with the window's geometry.
    VFUNC open_hook;
    // Must equal the number of rows in the matching item table: a smaller value drops the last
    // items.
    short item_count;
};

struct MenuItem {
    unsigned char row, column; // inside the menu window
    // DO_MENUE picks one column when it builds the menu, so a new language needs the whole tree
    // built again.
    const char* text[LANGUAGES];
    short tag;
    char hot_key[LANGUAGES]; // 0: none
    unsigned char flags;
    // The command of the item. Entries that only lead to a submenu use DO_NOTHING here.
    VFUNC select;
    short reserved;
    short help_category;
    // Passed to ITMFUN right after the item itself is defined.
    VFUNC before, after;
};

struct MenuEnd {
    // The tag, not the position, of the item the menu starts on.
    short initial_tag;
    unsigned char type;
    unsigned char width, text_position;
    unsigned char text_attr, hot_key_attr, unavailable_attr, bar_attr;
};

using SubmenuBuilder = VFUNC; // null where an item has no submenu

constexpr unsigned char MENU_BOX = BOX_SINGLE;
constexpr unsigned char MENU_ATTR = 0x1E;   // yellow on blue
constexpr unsigned char HOT_ATTR = 0x1B;    // light cyan on blue
constexpr unsigned char OFF_ATTR = 0x17;    // grey on blue
constexpr unsigned char BAR_ATTR = 0x70;    // black on light grey
constexpr unsigned char ITEM_STAY = 0;      // the menu stays open after the action
constexpr unsigned char ITEM_PULLDOWN = ITEM_CARRY;
constexpr unsigned char ITEM_BACK_TO_PARENT = ITEM_CLOSE_MENU;
constexpr unsigned char MENU_REOPEN_LAST = MENU_REOPEN;

// Tags are unique in the tree; each menu counts from its own base.
constexpr short TAG_0 = 100, TAG_00 = 200, TAG_01 = 300, TAG_02 = 400, TAG_04 = 500, TAG_020 = 600,
                TAG_021 = 700, TAG_022 = 800;

// Help categories of the highlighted items.
constexpr short HELP_BAR = 1, HELP_P1 = 2, HELP_P1P2 = 3, HELP_SETUP = 4, HELP_QUIT = 6, HELP_UNITS = 7,
                HELP_LANGUAGE = 8, HELP_OUTDEV = 9;

// The open hooks carry nothing in this program.
void MENUE_0_BEFORE() {}
void MENUE_00_BEFORE() {}
void MENUE_01_BEFORE() {}
void MENUE_02_BEFORE() {}
void MENUE_04_BEFORE() {}
void MENUE_020_BEFORE() {}
void MENUE_021_BEFORE() {}
void MENUE_022_BEFORE() {}

// Declared ahead because the option tables name these builders, while their definitions further
// down need those tables.
void PD_0_0();
void PD_0_1();
void PD_0_2();
void PD_0_4();
void PD_02_0();
void PD_02_1();
void PD_02_2();

// ---- main bar (menu 0) ---------------------------------------------------------
constexpr MenuWindow men_beg_0 = {0, 0, 2, 79, MENU_BOX, MENU_ATTR, MENU_ATTR, MENUE_0_BEFORE, 5};
// Info is the one bar entry with a command of its own; the other four do nothing themselves and
// open a pull-down. Setup answers to p because S already belongs to the saturated-steam entry in
// all four languages.
constexpr MenuItem men_item_0[] = {
    {0, 1, {"Water and Steam", "Wasser und Dampf", "Agua y Vapor", "Eau et Vapeur"}, TAG_0 + 0,
     {'W', 'W', 'A', 'E'}, ITEM_PULLDOWN, DO_NOTHING, 0, HELP_BAR, DO_NOTHING, DO_NOTHING},
    {0, 20, {"Saturated Water and Steam", "Sattwasser und Sattdampf", "Agua Saturada y Vapor", "Eau et Vapeur Satur\x82" "es"},
     TAG_0 + 1, {'S', 'S', 'S', 'S'}, ITEM_PULLDOWN, DO_NOTHING, 0, HELP_BAR, DO_NOTHING, DO_NOTHING},
    {0, 50, {"Setup", "Setup", "Setup", "Setup"}, TAG_0 + 2, {'p', 'p', 'p', 'p'}, ITEM_PULLDOWN, DO_NOTHING, 0,
     HELP_BAR, DO_NOTHING, DO_NOTHING},
    {0, 60, {"Info", "Info", "Info", "Info"}, TAG_0 + 3, {'I', 'I', 'I', 'I'}, ITEM_STAY, PD_INFO, 0, HELP_BAR,
     DO_NOTHING, DO_NOTHING},
    {0, 70, {"Quit", "Quit", "Quit", "Quit"}, TAG_0 + 4, {'Q', 'Q', 'Q', 'Q'}, ITEM_PULLDOWN, DO_NOTHING, 0,
     HELP_BAR, DO_NOTHING, DO_NOTHING},
};
constexpr MenuEnd men_end_0 = {TAG_0 + 0, MENU_BAR | MENU_REOPEN_LAST, 0, 0, MENU_ATTR, HOT_ATTR, OFF_ATTR, BAR_ATTR};
// Matched to men_item_0 by position. The null stands at Info, which has no pull-down.
constexpr SubmenuBuilder men_option_0[] = {PD_0_0, PD_0_1, PD_0_2, nullptr, PD_0_4};

// ---- "Water and Steam" (menu 00): the pair is the item's position -------------------
#define PAIR_ITEM(k, text)                                                                          \
    {static_cast<unsigned char>(k), 0, {text, text, text, text}, TAG_00 + (k), {0, 0, 0, 0}, ITEM_STAY,    \
     WIN_P1P2, 0, HELP_P1P2, DO_NOTHING, DO_NOTHING}
// Rows 2 to 14 and columns 0 to 16 with a border leave 11 rows of 15 characters, just enough for
// the eleven items and the longest text, " f ( p , rho ) ".
constexpr MenuWindow men_beg_00 = {2, 0, 14, 16, MENU_BOX, MENU_ATTR, MENU_ATTR, MENUE_00_BEFORE, 11};
// The number k sets both the row and the tag: PAIR_ITEM(4, ...) lands in row 4 with tag 204. All
// eleven items share WIN_P1P2, so the order of the list carries the meaning of a choice.
constexpr MenuItem men_item_00[] = {
    PAIR_ITEM(0, " f ( p , T ) "),    PAIR_ITEM(1, " f ( p , h ) "),   PAIR_ITEM(2, " f ( p , v ) "),
    PAIR_ITEM(3, " f ( p , rho ) "),  PAIR_ITEM(4, " f ( p , s ) "),   PAIR_ITEM(5, " f ( v , T ) "),
    PAIR_ITEM(6, " f ( rho , T ) "),  PAIR_ITEM(7, " f ( s , T ) "),   PAIR_ITEM(8, " f ( h , s ) "),
    PAIR_ITEM(9, " f ( X , T ) "),    PAIR_ITEM(10, " f ( X , p ) "),
};
#undef PAIR_ITEM
constexpr MenuEnd men_end_00 = {TAG_00 + 0, MENU_VERTICAL | MENU_PULLDOWN | MENU_REOPEN_LAST, 0, 0, MENU_ATTR,
                                HOT_ATTR, OFF_ATTR, BAR_ATTR};
// All null, since no item here opens a submenu. The length must still match the item table, or the
// call of DO_MENUE does not compile.
constexpr SubmenuBuilder men_option_00[11] = {};

// ---- "Saturated Water and Steam" (menu 01): the saturation variable is the position ----
#define SAT_ITEM(k, text)                                                                           \
    {static_cast<unsigned char>(k), 0, {text, text, text, text}, TAG_01 + (k), {0, 0, 0, 0}, ITEM_STAY,    \
     WIN_P1, 0, HELP_P1, DO_NOTHING, DO_NOTHING}
// The border leaves 15 rows for the 15 items and 13 columns; every text is padded to exactly 13
// characters.
constexpr MenuWindow men_beg_01 = {2, 20, 18, 34, MENU_BOX, MENU_ATTR, MENU_ATTR, MENUE_01_BEFORE, 15};
// As in the pair menu, k gives row and tag, and one command, WIN_P1, serves all the items. Moving
// an entry changes what the choice stands for.
constexpr MenuItem men_item_01[] = {
    SAT_ITEM(0, " f ( p )     "),  SAT_ITEM(1, " f ( T )     "),  SAT_ITEM(2, " f ( h' )    "),
    SAT_ITEM(3, " f ( h'')    "),  SAT_ITEM(4, " f ( v' )    "),  SAT_ITEM(5, " f ( v'')    "),
    SAT_ITEM(6, " f ( s' )    "),  SAT_ITEM(7, " f ( s'')    "),  SAT_ITEM(8, " f ( u' )    "),
    SAT_ITEM(9, " f ( u'')    "),  SAT_ITEM(10, " f ( rho' )  "), SAT_ITEM(11, " f ( rho'')  "),
    SAT_ITEM(12, " f ( dp/dT ) "), SAT_ITEM(13, " f ( h|vap ) "), SAT_ITEM(14, " f ( s|vap ) "),
};
#undef SAT_ITEM
constexpr MenuEnd men_end_01 = {TAG_01 + 0, MENU_VERTICAL | MENU_PULLDOWN | MENU_REOPEN_LAST, 0, 0, MENU_ATTR,
                                HOT_ATTR, OFF_ATTR, BAR_ATTR};
constexpr SubmenuBuilder men_option_01[15] = {};

// ---- Setup (menu 02) -------------------------------------------------------------------
constexpr MenuWindow men_beg_02 = {2, 50, 8, 79, MENU_BOX, MENU_ATTR, MENU_ATTR, MENUE_02_BEFORE, 5};
// Hot keys differ within each language, so some are not the first letter: English Language uses a
// because L is Load, and German Sichern uses i because S is Sprache. The window's 28 interior
// columns are filled exactly by "Sichern einer Voreinstellung", so a longer text needs a wider
// window.
constexpr MenuItem men_item_02[] = {
    {0, 0, {"System of Units", "Einheitensystem", "Sistema de Unidades", "Syst\x8Ame d' Unit\x82s"}, TAG_02 + 0,
     {'U', 'E', 'U', 'U'}, ITEM_STAY, DO_NOTHING, 0, HELP_SETUP, DO_NOTHING, DO_NOTHING},
    {1, 0, {"Language", "Sprache", "Idioma", "Langue"}, TAG_02 + 1, {'a', 'S', 'I', 'L'}, ITEM_STAY, DO_NOTHING, 0,
     HELP_SETUP, DO_NOTHING, DO_NOTHING},
    {2, 0, {"Output Device", "Ausgabeger\x84t", "Aparato de Salida", "Appareil d' \x90mission"}, TAG_02 + 2,
     {'O', 'A', 'A', 'A'}, ITEM_STAY, DO_NOTHING, 0, HELP_SETUP, DO_NOTHING, DO_NOTHING},
    {3, 0, {"Load of Setup", "Laden einer Voreinstellung", "Cargar el Setup", "Chargement de Setup"}, TAG_02 + 3,
     {'L', 'L', 'C', 'C'}, ITEM_STAY, DO_FUNC_LOAD, 0, HELP_SETUP, DO_NOTHING, DO_NOTHING},
    {4, 0, {"Save of Setup", "Sichern einer Voreinstellung", "Almacenar el Setup", "Sauver le Setup"}, TAG_02 + 4,
     {'S', 'i', 'l', 'S'}, ITEM_STAY, DO_FUNC_SAVE, 0, HELP_SETUP, DO_NOTHING, DO_NOTHING},
};
constexpr MenuEnd men_end_02 = {TAG_02 + 0, MENU_VERTICAL | MENU_PULLDOWN | MENU_REOPEN_LAST, 0, 0, MENU_ATTR,
                                HOT_ATTR, OFF_ATTR, BAR_ATTR};
// The first three entries open submenus; Load and Save run their commands directly and have null
// here.
constexpr SubmenuBuilder men_option_02[] = {PD_02_0, PD_02_1, PD_02_2, nullptr, nullptr};

// ---- Quit (menu 04): always opens on No ----------------------------------------------------
constexpr MenuWindow men_beg_04 = {2, 70, 5, 79, MENU_BOX, MENU_ATTR, MENU_ATTR, MENUE_04_BEFORE, 2};
constexpr MenuItem men_item_04[] = {
    {0, 0, {"Yes", "Ja", "Si", "Oui"}, TAG_04 + 0, {'Y', 'J', 'S', 'O'}, ITEM_CLOSE_ALL, PD_QUIT, 0, HELP_QUIT,
     DO_NOTHING, DO_NOTHING},
    {1, 0, {"No", "Nein", "No", "Non"}, TAG_04 + 1, {'N', 'N', 'N', 'N'}, ITEM_STAY, DO_NOTHING, 0, HELP_QUIT,
     DO_NOTHING, DO_NOTHING},
};
// The start tag is the one of No, and MENU_REOPEN_LAST is left out on purpose of that rule. The
// restart keys rely on it: their Up key must move from No to Yes.
constexpr MenuEnd men_end_04 = {TAG_04 + 1, MENU_VERTICAL | MENU_PULLDOWN, 0, 0, MENU_ATTR, HOT_ATTR, OFF_ATTR,
                                BAR_ATTR};
constexpr SubmenuBuilder men_option_04[2] = {};

// ---- System of Units (menu 020): the same names as the status line -----------------------
constexpr MenuWindow men_beg_020 = {4, 51, 9, 79, MENU_BOX, MENU_ATTR, MENU_ATTR, MENUE_020_BEFORE, 4};
// One hot key serves all languages, because S, I, T and B each occur as a capital in all four
// names of their row.
#define UNITS_ITEM(k, hot)                                                                          \
    {static_cast<unsigned char>(k), 0,                                                              \
     {unit_system_names[k][0], unit_system_names[k][1], unit_system_names[k][2], unit_system_names[k][3]}, \
     TAG_020 + (k), {hot, hot, hot, hot}, ITEM_BACK_TO_PARENT, SET_UNITS, 0, HELP_UNITS, DO_NOTHING, DO_NOTHING}
// Not constexpr, because the values of unit_system_names are defined in another source file and
// are no constants here. The table is filled at start-up from names that are constant-initialised
// and so already in place.
const MenuItem men_item_020[] = {UNITS_ITEM(0, 'S'), UNITS_ITEM(1, 'I'), UNITS_ITEM(2, 'T'), UNITS_ITEM(3, 'B')};
#undef UNITS_ITEM
constexpr MenuEnd men_end_020 = {TAG_020 + 0, MENU_VERTICAL | MENU_REOPEN_LAST, 0, 0, MENU_ATTR, HOT_ATTR, OFF_ATTR,
                                 BAR_ATTR};
constexpr SubmenuBuilder men_option_020[4] = {};

// ---- Language (menu 021) ------------------------------------------------------------------
constexpr MenuWindow men_beg_021 = {5, 51, 10, 63, MENU_BOX, MENU_ATTR, MENU_ATTR, MENUE_021_BEFORE, 4};
// The position of an entry becomes setup and so the column of every text table: 0 English, 1
// German, 2 Spanish, 3 French. In French both Anglais and Allemand begin with A, hence the keys n
// and l.
constexpr MenuItem men_item_021[] = {
    {0, 0, {"English", "Englisch", "Ingl\x82s", "Anglais"}, TAG_021 + 0, {'E', 'E', 'I', 'n'}, ITEM_BACK_TO_PARENT,
     SET_LANGUAGE, 0, HELP_LANGUAGE, DO_NOTHING, DO_NOTHING},
    {1, 0, {"German", "Deutsch", "Alem\xA0n", "Allemand"}, TAG_021 + 1, {'G', 'D', 'A', 'l'}, ITEM_BACK_TO_PARENT,
     SET_LANGUAGE, 0, HELP_LANGUAGE, DO_NOTHING, DO_NOTHING},
    {2, 0, {"Spanish", "Spanisch", "Espa\xA4ol", "Espagnol"}, TAG_021 + 2, {'S', 'S', 'E', 'E'}, ITEM_BACK_TO_PARENT,
     SET_LANGUAGE, 0, HELP_LANGUAGE, DO_NOTHING, DO_NOTHING},
    {3, 0, {"French", "Franz\x94sisch", "Franc\x82s", "Fran\x87" "ais"}, TAG_021 + 3, {'F', 'F', 'F', 'F'}, ITEM_BACK_TO_PARENT,
     SET_LANGUAGE, 0, HELP_LANGUAGE, DO_NOTHING, DO_NOTHING},
};
constexpr MenuEnd men_end_021 = {TAG_021 + 0, MENU_VERTICAL | MENU_REOPEN_LAST, 0, 0, MENU_ATTR, HOT_ATTR, OFF_ATTR,
                                 BAR_ATTR};
constexpr SubmenuBuilder men_option_021[4] = {};

// ---- Output Device (menu 022) --------------------------------------------------------------
constexpr MenuWindow men_beg_022 = {6, 51, 10, 67, MENU_BOX, MENU_ATTR, MENU_ATTR, MENUE_022_BEFORE, 3};
// Takes a hot key per language, unlike UNITS_ITEM, because the device names share no common letter
// to use.
#define DEVICE_ITEM(k, hot_e, hot_g, hot_s, hot_f)                                                    \
    {static_cast<unsigned char>(k), 0,                                                                \
     {output_device_names[k][0], output_device_names[k][1], output_device_names[k][2],                \
      output_device_names[k][3]},                                                                     \
     TAG_022 + (k), {hot_e, hot_g, hot_s, hot_f}, ITEM_BACK_TO_PARENT, SET_OUTDEV, 0, HELP_OUTDEV,     \
     DO_NOTHING, DO_NOTHING}
// The order must agree with the rows of output_device_names and with the DEVICE_ values, as
// SET_OUTDEV stores the position and compares it with DEVICE_FILE. French uses c for the screen
// because its name starts with an accented letter.
const MenuItem men_item_022[] = {DEVICE_ITEM(0, 'S', 'B', 'P', 'c'), DEVICE_ITEM(1, 'P', 'D', 'I', 'I'),
                                 DEVICE_ITEM(2, 'F', 'a', 'A', 'M')};
#undef DEVICE_ITEM
constexpr MenuEnd men_end_022 = {TAG_022 + 0, MENU_VERTICAL | MENU_REOPEN_LAST, 0, 0, MENU_ATTR, HOT_ATTR, OFF_ATTR,
                                 BAR_ATTR};
constexpr SubmenuBuilder men_option_022[3] = {};

// The keys that end a menu run as if typed: Escape closes the open pull-down,
// Right, Right move the bar from Setup over Info to Quit, Enter opens Quit on No,
// Up moves to Yes, Enter chooses it.
constexpr std::array<unsigned short, 7> restart_keys = {0x011B, 0x4D00, 0x4D00, 0x1C0D, 0x4800, 0x1C0D, 0};

void PROCESS(VFUNC function) { function(); }

// Defines one menu and, through the option table, all menus below it. A submenu is defined
// completely, from its MNUDEF to its MNUEND, between its parent item and the next one: the bar
// reaches Setup, Setup reaches the units menu, and each returns to the level above. N is deduced
// from both arrays, so tables of unequal length do not compile.
template <std::size_t N>
void DO_MENUE(const MenuWindow& window, const MenuItem (&items)[N], const SubmenuBuilder (&options)[N],
              const MenuEnd& end, short count) {
    static_assert(N > 0);
    ERROR_HANDLER(MNUDEF(window.top, window.left, window.bottom, window.right, window.box, window.border_attr,
                         window.interior_attr, window.open_hook, count));
    // The second limit keeps a count that is too large from reading past the tables.
    for (short k = 0; k < count && k < static_cast<short>(N); ++k) {
        const MenuItem& item = items[k];
        ERROR_HANDLER(MNUITM(item.row, item.column, item.text[setup], static_cast<unsigned char>(item.hot_key[setup]),
                             item.tag, item.flags, item.select, item.reserved, item.help_category));
        // ITMFUN names no item, so it has to follow its own MNUITM, before a submenu builder
        // defines further items.
        ERROR_HANDLER(ITMFUN(item.before, item.after));
        if (options[k] != nullptr)
            PROCESS(options[k]);
    }
    ERROR_HANDLER(MNUEND(end.initial_tag, end.type, end.width, end.text_position, end.text_attr, end.hot_key_attr,
                         end.unavailable_attr, end.bar_attr));
}

void PD_0_0() { DO_MENUE(men_beg_00, men_item_00, men_option_00, men_end_00, men_beg_00.item_count); }
void PD_0_1() { DO_MENUE(men_beg_01, men_item_01, men_option_01, men_end_01, men_beg_01.item_count); }
// The only pull-down builder whose option table leads to further builders.
void PD_0_2() { DO_MENUE(men_beg_02, men_item_02, men_option_02, men_end_02, men_beg_02.item_count); }
void PD_0_4() { DO_MENUE(men_beg_04, men_item_04, men_option_04, men_end_04, men_beg_04.item_count); }
void PD_02_0() { DO_MENUE(men_beg_020, men_item_020, men_option_020, men_end_020, men_beg_020.item_count); }
void PD_02_1() { DO_MENUE(men_beg_021, men_item_021, men_option_021, men_end_021, men_beg_021.item_count); }
void PD_02_2() { DO_MENUE(men_beg_022, men_item_022, men_option_022, men_end_022, men_beg_022.item_count); }

} // namespace

void DO_NOTHING() {}

// Builds the whole tree anew on each call and then runs it in MNUGET. The main loop calls it once
// per pass, which is how the menu texts follow a changed setup.
void PD_0() {
    VCURHID(0);
    DO_MENUE(men_beg_0, men_item_0, men_option_0, men_end_0, men_beg_0.item_count);
    ERROR_HANDLER(static_cast<short>(MNUGET()));
    VCURHID(1);
}

// The settings commands store this directly as a table index, so it has to count from 0 in the
// order of the item tables.
short GET_MENUE_ITEM() { return static_cast<short>(MNUINDEX()); }

// Stops at count or at a zero key, whichever comes first. The restart list has 7 entries, the last
// one zero, so 6 keys are queued.
void QUEUE_KEYS(const unsigned short* keys, int count) {
    for (int k = 0; k < count && keys[k] != 0; ++k)
        ERROR_HANDLER(KQUEPUT(keys[k]));
}

// Does not rebuild anything itself. The queued keys walk the open menu to Quit and Yes, PD_QUIT
// sees switch_language and keeps the main loop going, and the next pass builds all texts with the
// new setup.
void SET_LANGUAGE() {
    switch_language = 1;
    setup = GET_MENUE_ITEM();
    QUEUE_KEYS(restart_keys.data(), static_cast<int>(restart_keys.size()));
}

void SET_UNITS() {
    unit_system = GET_MENUE_ITEM();
    // Closing and reopening the bottom window makes it show the new unit name; the menu itself
    // needs no rebuild.
    PD_BOTTOM_CLOSE();
    PD_BOTTOM();
}

void SET_OUTDEV() {
    output_device = GET_MENUE_ITEM();
    // Lets the notice about a missing output file appear once more after each choice of a device.
    output_file_rearm_notice();
    // The form is shown at once when File is chosen. If it is left with Escape, the device still
    // stays File and the output file remains as it was.
    if (output_device == DEVICE_FILE)
        WIN_FILE();
    PD_BOTTOM_CLOSE();
    PD_BOTTOM();
}

// Runs both for a real Quit and for the Yes typed by the restart keys; switch_language tells the
// two apart.
void PD_QUIT() {
    if (switch_language == 1) {
        loop_forever = 1;
        // Cleared so that the next Quit ends the program and does not start another pass.
        switch_language = 0;
    } else {
        loop_forever = 0;
    }
}
