// A menu tree built from static tables by one builder, run by queued and
// scripted keys, the way the calculator's menu bar works.
#include <string>
#include <vector>

#include "textwin_fixture.h"

namespace {

// ---- the application's tables (four texts and hot keys per entry)
struct MenuWindow {
  // The corners are screen cells and the frame takes one row or column on each side, so {2, 0, 14,
  // 16} leaves rows 3 to 13, just enough for eleven items.
  int top, left, bottom, right, box, battr, wattr;
  // Must not exceed the length of the item table, nor of the submenu table if there is one: build
  // reads both up to this bound.
  int count;
};
struct MenuItemRecord {
  // Counted from inside the frame: row 1, col 0 of the Quit window at (2, 70) is screen row 4,
  // column 71.
  int row, col;
  const char* text[4];
  int tag;
  char hotkey[4];
  int flags;
  VFUNC select;
  int help;
};
struct MenuEnd {
  // initial_tag picks the item highlighted on opening by its tag, not its index. Tags start at 1
  // in these tables and MNUINDEX counts from 0, so tag 2 in the Quit menu is No, index 1.
  int initial_tag, type;
};
using Builder = void (*)();

// Column of every text and hotkey array. build reads it while the tree is being defined, so a new
// language reaches the menu texts only when the next pass defines the tree again.
int language = 0;
// Set by set_language and load_setup and used up by quit: it tells a walk to Yes that means "start
// again" from one that means the end.
int switch_language = 0;
int loop_forever = 1;
std::vector<std::string> events;
// One entry per wait for a key. While no restart keys are queued, entry 0 is the screen before the
// first scripted key and entry n the screen after n keys.
std::vector<std::string> screens;
std::vector<int> categories;

void event(const std::string& what) { events.push_back(what + " " + std::to_string(MNUINDEX())); }
void snapshot_screen() {
  screens.push_back(hl::screen_utf8());
  categories.push_back(HLPCAT());
}

// The walk from an open Setup menu to Yes: ESC closes Setup, two steps right take the bar over
// Info to Quit, ENTER opens Quit on No, K_UP moves to Yes and the last ENTER runs quit. The 0 ends
// the list.
constexpr int restart_keys[] = {K_ESC, K_RIGHT, K_RIGHT, K_ENTER, K_UP, K_ENTER, 0};

// The keys are only queued here; the running menu takes them after the select function has
// returned. Setup has to be the innermost open menu by then, or the first ESC would close
// something else and the walk would miss Quit.
void queue_restart() {
  for (int k = 0; k < 7 && restart_keys[k]; ++k) KQUEPUT(restart_keys[k]);
}
void pick_pair() { event("pair"); }
void pick_saturation() { event("saturation"); }
const char* items_units_name(int index);
int status_line = 0;
void set_units() {
  event("units");
  // As the calculator refreshes its status line: close it from beneath the
  // menus, open it again on top.
  if (status_line) {
    // WCLOSE takes no handle and works on the active window, so the status line has to be made
    // active first; otherwise a menu window would be closed in its place.
    WACTIV(status_line);
    WCLOSE();
  }
  status_line = WOPEN(22, 0, 24, 79, BOX_SINGLE, 0x1E, 0x1E);
  WPRTS(0, 21, 0x1E, CP437(items_units_name(MNUINDEX())));
}
void set_outdev() { event("outdev"); }
// The flag is set before the queued keys can reach quit, which therefore asks for another pass
// instead of ending the program.
void set_language() {
  event("language");
  switch_language = 1;
  language = MNUINDEX();
  queue_restart();
}
void load_setup() {
  event("load");
  switch_language = 1;
  queue_restart();
}
void save_setup() { event("save"); }
void info_box() { event("info"); }
// A pending restart wins and is used up, so a later Yes without a new change clears loop_forever.
void quit() {
  event("quit");
  if (switch_language) {
    loop_forever = 1;
    switch_language = 0;
  } else {
    loop_forever = 0;
  }
}

// Defines one menu and, depth first, everything beneath it. The whole MNUDEF to MNUEND sequence of
// a submenu runs between its owner's MNUITM and the next one, which ties it to the item just
// defined. Return values are ignored here; run_pass looks at TcxlCtl afterwards.
void build(const MenuWindow& w, const MenuItemRecord* items, const Builder* subs, const MenuEnd& e) {
  MNUDEF(w.top, w.left, w.bottom, w.right, w.box, w.battr, w.wattr, nullptr, w.count);
  for (int k = 0; k < w.count; ++k) {
    const MenuItemRecord& it = items[k];
    MNUITM(it.row, it.col, CP437(it.text[language]), static_cast<unsigned char>(it.hotkey[language]),
           it.tag, it.flags, it.select, 0, it.help);
    ITMFUN(nullptr, nullptr);
    if (subs && subs[k]) subs[k]();
  }
  // Of the four colours at the end, the highlight test finds 0x1B on the hot-key letter of an item
  // that is not highlighted and 0x70 on the highlighted one.
  MNUEND(e.initial_tag, e.type, 0, 0, 0x1E, 0x1B, 0x17, 0x70);
}

#define SAME4(t) {t, t, t, t}

const MenuItemRecord items_00[] = {
    {0, 0, SAME4(" f ( p , T ) "), 1, {}, 0, pick_pair, 3},
    {1, 0, SAME4(" f ( p , h ) "), 2, {}, 0, pick_pair, 3},
    {2, 0, SAME4(" f ( p , v ) "), 3, {}, 0, pick_pair, 3},
    {3, 0, SAME4(" f ( p , rho ) "), 4, {}, 0, pick_pair, 3},
    {4, 0, SAME4(" f ( p , s ) "), 5, {}, 0, pick_pair, 3},
    {5, 0, SAME4(" f ( v , T ) "), 6, {}, 0, pick_pair, 3},
    {6, 0, SAME4(" f ( rho , T ) "), 7, {}, 0, pick_pair, 3},
    {7, 0, SAME4(" f ( s , T ) "), 8, {}, 0, pick_pair, 3},
    {8, 0, SAME4(" f ( h , s ) "), 9, {}, 0, pick_pair, 3},
    {9, 0, SAME4(" f ( X , T ) "), 10, {}, 0, pick_pair, 3},
    {10, 0, SAME4(" f ( X , p ) "), 11, {}, 0, pick_pair, 3},
};
void menu_00() { build({2, 0, 14, 16, 0, 0x1E, 0x1E, 11}, items_00, nullptr, {1, 0x2A}); }

const MenuItemRecord items_01[] = {
    {0, 0, SAME4(" f ( p )     "), 1, {}, 0, pick_saturation, 2},
    {1, 0, SAME4(" f ( T )     "), 2, {}, 0, pick_saturation, 2},
    {2, 0, SAME4(" f ( h' )    "), 3, {}, 0, pick_saturation, 2},
};
void menu_01() { build({2, 20, 18, 34, 0, 0x1E, 0x1E, 3}, items_01, nullptr, {1, 0x2A}); }

const MenuItemRecord items_020[] = {
    {0, 0, {"SI - Units", "SI - Einheiten", "Unidades SI", "Unités SI"}, 1, {'S', 'S', 'S', 'S'},
     0x04, set_units, 7},
    {1, 0, {"SI - Engineering Units", "SI - Ingenieur Einheiten", "Unidades SI de Ingenería",
            "Unités SI des Ingénieurs"}, 2, {'I', 'I', 'I', 'I'}, 0x04, set_units, 7},
    {2, 0, {"Technical Units", "Technisches Einheitensystem", "Unidades Técnicas",
            "Unités Téchniques"}, 3, {'T', 'T', 'T', 'T'}, 0x04, set_units, 7},
    {3, 0, {"British Thermal Units", "Britisches Einheitensystem", "Unidades Británicas",
            "Unités Britanniques"}, 4, {'B', 'B', 'B', 'B'}, 0x04, set_units, 7},
};
const char* items_units_name(int index) { return items_020[index].text[language]; }
void menu_020() { build({4, 51, 9, 79, 0, 0x1E, 0x1E, 4}, items_020, nullptr, {1, 0x22}); }

// The order is bound to the language numbers: set_language stores the item's index, so German at
// index 1 has to match column 1 of every text array.
const MenuItemRecord items_021[] = {
    {0, 0, {"English", "Englisch", "Inglés", "Anglais"}, 1, {'E', 'E', 'I', 'n'}, 0x04, set_language, 8},
    {1, 0, {"German", "Deutsch", "Alemán", "Allemand"}, 2, {'G', 'D', 'A', 'l'}, 0x04, set_language, 8},
    {2, 0, {"Spanish", "Spanisch", "Español", "Espagnol"}, 3, {'S', 'S', 'E', 'E'}, 0x04, set_language, 8},
    {3, 0, {"French", "Französisch", "Francés", "Français"}, 4, {'F', 'F', 'F', 'F'}, 0x04, set_language, 8},
};
void menu_021() { build({5, 51, 10, 63, 0, 0x1E, 0x1E, 4}, items_021, nullptr, {1, 0x22}); }

const MenuItemRecord items_022[] = {
    {0, 0, {"Screen", "Bildschirm", "Monitor", "Écran"}, 1, {'S', 'B', 'P', 'c'}, 0x04, set_outdev, 9},
    {1, 0, {"Printer", "Drucker", "Impresora", "Imprimante"}, 2, {'P', 'D', 'I', 'I'}, 0x04, set_outdev, 9},
    {2, 0, {"File", "Datei", "Archivo", "Mise en Mémoire"}, 3, {'F', 'a', 'A', 'M'}, 0x04, set_outdev, 9},
};
void menu_022() { build({6, 51, 10, 67, 0, 0x1E, 0x1E, 3}, items_022, nullptr, {1, 0x22}); }

const MenuItemRecord items_02[] = {
    {0, 0, {"System of Units", "Einheitensystem", "Sistema de Unidades", "Système d' Unités"}, 1,
     {'U', 'E', 'U', 'U'}, 0, nullptr, 4},
    {1, 0, {"Language", "Sprache", "Idioma", "Langue"}, 2, {'a', 'S', 'I', 'L'}, 0, nullptr, 4},
    {2, 0, {"Output Device", "Ausgabegerät", "Aparato de Salida", "Appareil d' Émission"}, 3,
     {'O', 'A', 'A', 'A'}, 0, nullptr, 4},
    {3, 0, {"Load of Setup", "Laden einer Voreinstellung", "Cargar el Setup", "Chargement de Setup"},
     4, {'L', 'L', 'C', 'C'}, 0, load_setup, 4},
    {4, 0, {"Save of Setup", "Sichern einer Voreinstellung", "Almacenar el Setup", "Sauver le Setup"},
     5, {'S', 'i', 'l', 'S'}, 0, save_setup, 4},
};
const Builder subs_02[] = {menu_020, menu_021, menu_022, nullptr, nullptr};
void menu_02() { build({2, 50, 8, 79, 0, 0x1E, 0x1E, 5}, items_02, subs_02, {1, 0x2A}); }

// No has neither a function nor flags, and Enter on it leaves the Quit menu open. Yes runs quit,
// and its tag 1 becomes the result of MNUGET, which ends the whole tree.
const MenuItemRecord items_04[] = {
    {0, 0, {"Yes", "Ja", "Si", "Oui"}, 1, {'Y', 'J', 'S', 'O'}, 0x08, quit, 6},
    {1, 0, {"No", "Nein", "No", "Non"}, 2, {'N', 'N', 'N', 'N'}, 0, nullptr, 6},
};
void menu_04() { build({2, 70, 5, 79, 0, 0x1E, 0x1E, 2}, items_04, nullptr, {2, 0x0A}); }

// S belongs to the second entry in all four languages, so Setup answers to p. Row 0 inside the
// frame is screen row 1.
const MenuItemRecord items_0[] = {
    {0, 1, {"Water and Steam", "Wasser und Dampf", "Agua y Vapor", "Eau et Vapeur"}, 1,
     {'W', 'W', 'A', 'E'}, 0x01, nullptr, 1},
    {0, 20, {"Saturated Water and Steam", "Sattwasser und Sattdampf", "Agua Saturada y Vapor",
             "Eau et Vapeur Saturées"}, 2, {'S', 'S', 'S', 'S'}, 0x01, nullptr, 1},
    {0, 50, SAME4("Setup"), 3, {'p', 'p', 'p', 'p'}, 0x01, nullptr, 1},
    {0, 60, SAME4("Info"), 4, {'I', 'I', 'I', 'I'}, 0, info_box, 1},
    {0, 70, SAME4("Quit"), 5, {'Q', 'Q', 'Q', 'Q'}, 0x01, nullptr, 1},
};
const Builder subs_0[] = {menu_00, menu_01, menu_02, nullptr, menu_04};
void menu_0() { build({0, 0, 2, 79, 0, 0x1E, 0x1E, 5}, items_0, subs_0, {1, 0x21}); }

// One row of the screen at the given wait (UTF-8).
std::string screen_row(std::size_t wait, int row) {
  if (wait >= screens.size()) return "";
  std::size_t start = 0;
  // Row r starts just after the r-th line break, so row 0 needs no search.
  for (int r = 0; r < row; ++r) start = screens[wait].find('\n', start) + 1;
  return screens[wait].substr(start, screens[wait].find('\n', start) - start);
}

// Whether the screen at the given wait showed the text (UTF-8).
bool shows(std::size_t wait, const std::string& text) {
  // False also for a wait that never came, so an EXPECT_FALSE on it means something only once
  // screens.size() has been asserted.
  return wait < screens.size() && screens[wait].find(text) != std::string::npos;
}

}  // namespace

class TextwinMenus : public Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    language = 0;
    status_line = 0;
    switch_language = 0;
    loop_forever = 1;
    events.clear();
    screens.clear();
    categories.clear();
    KEYIDLE(snapshot_screen);
    // Leaves attribute 0x00 everywhere, which UnavailableItemsAreSkipped looks for after its menu
    // has closed.
    VCLEAR(0x00);
  }
  // Defines the tree anew, then runs it. The builders drop their error returns, so TcxlCtl is
  // checked before MNUGET can change it. The result is the tag of the item that ended the menu, or
  // -1 after Escape on the bar.
  int run_pass() {
    menu_0();
    EXPECT_EQ(TcxlCtl, 0) << WERRMSG();
    return MNUGET();
  }
};

TEST_F(TextwinMenus, BarOpensOnItsInitialItemAndEscapeClosesEverything) {
  hl::key(K_ESC);
  EXPECT_EQ(run_pass(), -1);
  EXPECT_EQ(TcxlCtl, TW_ESCAPE);
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_TRUE(shows(0, "Water and Steam"));
  EXPECT_TRUE(shows(0, "Quit"));
  EXPECT_EQ(hl::row_utf8(1), std::string(80, ' '));   // the bar is gone again
  EXPECT_EQ(WHANDLE(), 0);
}

// German has index 1, which logs "language 1". The keys from queue_restart then walk to Yes, whose
// index 0 gives "quit 0" and whose tag 1 is the result.
TEST_F(TextwinMenus, LanguageChangeWalksToQuitYesThroughQueuedKeys) {
  // Setup, Language, German.
  hl::keys({K_CHAR('p'), K_DOWN, K_ENTER, K_DOWN, K_ENTER});
  EXPECT_EQ(run_pass(), 1);   // the tag of Yes
  EXPECT_EQ(TcxlCtl, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"language 1", "quit 0"}));
  EXPECT_EQ(language, 1);
  EXPECT_EQ(loop_forever, 1);
  EXPECT_EQ(switch_language, 0);
  EXPECT_EQ(hl::keys_left(), 0u);
  // The next pass builds everything in German.
  screens.clear();
  hl::key(K_ESC);
  run_pass();
  EXPECT_TRUE(shows(0, "Wasser und Dampf"));
  EXPECT_TRUE(shows(0, "Sattwasser und Sattdampf"));
  EXPECT_TRUE(shows(0, "Setup"));
  EXPECT_TRUE(shows(0, "Info"));
}

TEST_F(TextwinMenus, LoadingTheSettingsRestartsTheSameWay) {
  hl::keys({K_CHAR('p'), K_CHAR('L')});
  EXPECT_EQ(run_pass(), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"load 3", "quit 0"}));
  EXPECT_EQ(loop_forever, 1);
}

TEST_F(TextwinMenus, QuitYesEndsTheProgramWhenNoRestartIsUnderWay) {
  hl::keys({K_CHAR('Q'), K_UP, K_ENTER});
  EXPECT_EQ(run_pass(), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"quit 0"}));
  EXPECT_EQ(loop_forever, 0);
}

TEST_F(TextwinMenus, QuitOpensOnNoAndNoKeepsTheMenuOpen) {
  hl::keys({K_CHAR('Q'), K_ENTER, K_ESC, K_ESC});
  EXPECT_EQ(run_pass(), -1);
  // Wait 1: Quit open, "No" highlighted (window row 1 = screen row 4).
  ASSERT_EQ(screens.size(), 4u);
  EXPECT_TRUE(shows(1, "Yes"));
  EXPECT_TRUE(shows(2, "Yes"));   // still open after Enter on No
  EXPECT_FALSE(shows(3, "Yes"));
  EXPECT_TRUE(events.empty());
}

TEST_F(TextwinMenus, SubmenuItemClosesItsMenuAndTheParentStaysOpen) {
  hl::keys({K_CHAR('p'), K_ENTER, K_CHAR('b'), K_ESC, K_ESC});
  run_pass();
  EXPECT_EQ(events, (std::vector<std::string>{"units 3"}));
  // Waits: bar, Setup, units submenu, then Setup again after the choice.
  ASSERT_EQ(screens.size(), 5u);
  // The submenu's last item stands on screen row 8 (the status line shows
  // the chosen name too, on row 23).
  EXPECT_NE(screen_row(2, 8).find("British Thermal Units"), std::string::npos);
  EXPECT_EQ(screen_row(3, 8).find("British Thermal Units"), std::string::npos);
  EXPECT_TRUE(shows(3, "Load of Setup"));
  EXPECT_FALSE(shows(4, "Load of Setup"));   // Escape closed Setup
}

TEST_F(TextwinMenus, StatusLineRefreshedFromASubmenuLeavesTheMenusWorking) {
  status_line = WOPEN(22, 0, 24, 79, BOX_SINGLE, 0x1E, 0x1E);
  struct Probe {
    // Column 51 is the first one inside Setup's frame: 0 means its first item is highlighted, 1
    // its second, and -1 neither, as while only the bar is open.
    static void look() { categories.push_back(hl::attr(3, 51) == 0x70 ? 0 : hl::attr(4, 51) == 0x70 ? 1 : -1); }
  };
  KEYIDLE(Probe::look);
  // Setup, units, Technical; then Down in Setup, Escape, Escape.
  hl::keys({K_CHAR('p'), K_ENTER, K_CHAR('t'), K_DOWN, K_ESC, K_ESC});
  run_pass();
  EXPECT_EQ(events, (std::vector<std::string>{"units 2"}));
  EXPECT_TRUE(hl::contains("Technical Units"));   // the new status line stays
  // Setup highlighted "System of Units" (row 3), then "Language" (row 4).
  EXPECT_EQ(categories, (std::vector<int>{-1, 0, 0, 0, 1, -1}));
  EXPECT_TRUE(WISOPEN(status_line));
}

TEST_F(TextwinMenus, AnOpenPullDownTravelsAlongTheBar) {
  hl::keys({K_CHAR('w'), K_RIGHT, K_RIGHT, K_RIGHT, K_RIGHT, K_ENTER, K_ESC, K_ESC});
  run_pass();
  ASSERT_EQ(screens.size(), 8u);
  EXPECT_TRUE(shows(1, " f ( p , T ) "));      // Water and Steam
  EXPECT_TRUE(shows(2, " f ( p )     "));      // carried to Saturated
  EXPECT_FALSE(shows(2, " f ( p , T ) "));
  EXPECT_TRUE(shows(3, "Load of Setup"));      // carried to Setup
  EXPECT_FALSE(shows(4, "Load of Setup"));     // Info owns no pull-down
  EXPECT_FALSE(shows(5, "Yes"));               // so none travels on to Quit
  EXPECT_TRUE(shows(6, "Yes"));                // Enter opens it, on No
  EXPECT_TRUE(events.empty());
}

TEST_F(TextwinMenus, HighlightShowsInTheSelectionBarColour) {
  hl::keys({K_CHAR('Q'), K_ESC, K_ESC});
  // Look at the screen while Quit is open: Yes at screen row 3, No at row 4.
  struct Probe {
    static void look() {
      // Only the wait with Quit open has an N in this cell, so three waits leave exactly two
      // numbers.
      if (hl::ch(4, 71) == 'N') {
        categories.push_back(hl::attr(3, 71));
        categories.push_back(hl::attr(4, 71));
      }
    }
  };
  KEYIDLE(Probe::look);
  run_pass();
  ASSERT_EQ(categories.size(), 2u);
  EXPECT_EQ(categories[0], 0x1B);   // "Yes": its hot key Y in the hot-key colour
  EXPECT_EQ(categories[1], 0x70);   // "No": highlighted
}

TEST_F(TextwinMenus, ReopeningMenusStartOnTheirLastItemOthersOnTheInitialOne) {
  struct Probe {
    static void look() {
      // Index of the highlighted item of whatever menu is innermost.
      categories.push_back(MNUINDEX());
    }
  };
  KEYIDLE(Probe::look);
  hl::keys({K_CHAR('w'), K_DOWN, K_DOWN, K_ESC, K_ENTER,   // 00 reopens on item 2
            K_ESC, K_CHAR('q'), K_UP, K_ESC, K_ENTER,      // Quit opens on No again
            K_ESC, K_ESC});
  run_pass();
  // One index per wait: the first pull-down goes down to 2, Escape returns to bar item 0, and
  // Enter reopens it on 2. Quit starts on 1, K_UP gives 0, Escape returns to bar item 4, and Enter
  // starts on 1 again.
  EXPECT_EQ(categories, (std::vector<int>{0, 0, 1, 2, 0, 2, 0, 1, 0, 4, 1, 4}));
  // A new pass defines the tree anew: every menu starts on its initial item.
  categories.clear();
  hl::keys({K_CHAR('w'), K_ESC, K_ESC});
  run_pass();
  EXPECT_EQ(categories, (std::vector<int>{0, 0, 0}));
}

TEST_F(TextwinMenus, HotKeysWorkInEitherCaseInEveryLanguage) {
  const char* load_item[] = {"Load of Setup", "Laden einer Voreinstellung", "Cargar el Setup",
                             "Chargement de Setup"};
  // The loop variable is the global that build reads, so each round defines the tree in its own
  // language.
  for (language = 0; language < 4; ++language) {
    for (int key : {K_CHAR('p'), K_CHAR('P')}) {
      screens.clear();
      hl::keys({key, K_ESC, K_ESC});
      run_pass();
      ASSERT_EQ(screens.size(), 3u);
      EXPECT_TRUE(shows(1, load_item[language])) << "language " << language;
    }
  }
  // The loop leaves 4 here, one past the last column; a build without this reset would read
  // outside the text arrays.
  language = 0;
  hl::keys({K_CHAR('q'), K_CHAR('y')});
  EXPECT_EQ(run_pass(), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"quit 0"}));
}

TEST_F(TextwinMenus, SelectFunctionsLearnTheirItemIndex) {
  // DOWN and ENTER log index 1, END jumps to the last of eleven items, index 10, and RIGHT carries
  // the pull-down to the saturation menu, where two steps down reach index 2.
  hl::keys({K_CHAR('w'), K_DOWN, K_ENTER, K_END, K_ENTER, K_RIGHT, K_DOWN, K_DOWN, K_ENTER,
            K_ESC, K_ESC});
  run_pass();
  EXPECT_EQ(events, (std::vector<std::string>{"pair 1", "pair 10", "saturation 2"}));
}

TEST_F(TextwinMenus, HighlightedItemMakesItsHelpCategoryCurrent) {
  hl::keys({K_CHAR('w'), K_ESC, K_RIGHT, K_ENTER, K_ESC, K_CHAR('p'), K_ENTER, K_ESC, K_ESC, K_ESC});
  run_pass();
  // One category per wait: bar 1, first pull-down 3, bar 1 twice, saturation 2, bar 1, Setup 4,
  // units 7, then 4 and 1 on the way out.
  EXPECT_EQ(categories, (std::vector<int>{1, 3, 1, 1, 2, 1, 4, 7, 4, 1}));
}

TEST_F(TextwinMenus, ItemWithoutFlagsRunsAndTheBarStays) {
  hl::keys({K_CHAR('i'), K_RIGHT, K_ESC});
  EXPECT_EQ(run_pass(), -1);
  EXPECT_EQ(events, (std::vector<std::string>{"info 3"}));
  EXPECT_EQ(screens.size(), 3u);
}

TEST_F(TextwinMenus, UnavailableItemsAreSkipped) {
  static const MenuItemRecord items[] = {
      {0, 0, SAME4("one"), 1, {'o', 'o', 'o', 'o'}, 0x04, pick_pair, 0},
      {1, 0, SAME4("two"), 2, {'t', 't', 't', 't'}, ITEM_UNAVAILABLE | 0x04, pick_pair, 0},
      {2, 0, SAME4("three"), 3, {'h', 'h', 'h', 'h'}, 0x04, pick_pair, 0},
  };
  build({5, 5, 9, 20, 0, 0x1E, 0x1E, 3}, items, nullptr, {1, MENU_VERTICAL});
  // The hot key of the unavailable item does nothing, and DOWN steps over it from index 0 to 2.
  // The skipped item still counts in the index, hence "pair 2" with tag 3.
  hl::keys({K_CHAR('t'), K_DOWN, K_ENTER});
  EXPECT_EQ(MNUGET(), 3);
  EXPECT_EQ(events, (std::vector<std::string>{"pair 2"}));
  EXPECT_EQ(hl::attr(7, 6), 0x00);   // the closed menu left the cleared screen
}

TEST_F(TextwinMenus, DefinitionMistakesAreReported) {
  EXPECT_EQ(MNUGET(), -1);
  EXPECT_EQ(TcxlCtl, TW_NO_MENU);
  EXPECT_EQ(MNUITM(0, 0, "x", 0, 1, 0, nullptr, 0, 0), -1);
  EXPECT_EQ(TcxlCtl, TW_MENU_DEFINITION);
  // Room for one item only, so the second MNUITM below is refused.
  MNUDEF(5, 5, 9, 20, 0, 0x1E, 0x1E, nullptr, 1);
  EXPECT_EQ(MNUITM(0, 0, "one", 0, 1, 0, nullptr, 0, 0), 0);
  EXPECT_EQ(MNUITM(1, 0, "two", 0, 2, 0, nullptr, 0, 0), -1);
  EXPECT_EQ(TcxlCtl, TW_TOO_MANY_ITEMS);
  EXPECT_EQ(MNUGET(), -1);   // still being defined
  EXPECT_EQ(TcxlCtl, TW_MENU_DEFINITION);
  MNUEND(1, MENU_VERTICAL, 0, 0, 0x1E, 0x1B, 0x17, 0x70);
  EXPECT_EQ(MNUGET(), -1);   // the failed item spoils the menu
  EXPECT_EQ(TcxlCtl, TW_MENU_DEFINITION);
  // Row 26 lies below the screen, whose last row is 24.
  EXPECT_EQ(MNUDEF(20, 5, 26, 20, 0, 0x1E, 0x1E, nullptr, 1), -1);
  EXPECT_EQ(TcxlCtl, TW_BAD_COORDS);
}
