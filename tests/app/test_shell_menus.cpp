// The menu tree and the settings commands, run headless.
#include "shell_harness.h"

namespace {

using namespace shell_harness;

// Walks the menus with queued keys and checks the text, colours and settings that the snapshots
// recorded on the way. A leading K_SPACE dismisses the information box, letters pick items, and
// SNAP records the screen without disturbing the menus. Each open menu must be left again with
// Escape before the keys from quit_from_bar() can work. The snapshots are examined after run()
// returns, so a test reads as a key script followed by its expected screens.
constexpr int BAR_ROW = 1;
constexpr int STATUS_ROW = 23;
constexpr int STATUS_HINT_COL = 2, STATUS_UNITS_COL = 22, STATUS_DEVICE_COL = 62;
constexpr int HIGHLIGHT = 0x70;

class ShellMenus : public ShellTest {};

TEST_F(ShellMenus, ChoosingGermanRebuildsBarStatusLineAndHelpInGerman) {
    // German is chosen through Setup and the language submenu. No further key is needed before F1:
    // the restart leads straight back to the bar, which is why the help page is the one for the
    // menu bar.
    hl::keys({K_SPACE, 'p', 'a', 'g', SNAP, K_F1, SNAP, K_ESC});
    quit_from_bar();
    run();
    const Snapshot& bar = shot(0);
    for (const char* item : {"Wasser und Dampf", "Sattwasser und Sattdampf", "Setup", "Info", "Quit"})
        EXPECT_NE(bar.rows[BAR_ROW].find(item), std::string::npos) << item;
    // The leading blank belongs to the text, which makes 11 characters.
    EXPECT_EQ(bar.at(STATUS_ROW, STATUS_HINT_COL, 11), " <F1> Hilfe");
    EXPECT_EQ(bar.at(STATUS_ROW, STATUS_UNITS_COL, 24), "SI - Ingenieur Einheiten");
    EXPECT_EQ(bar.at(STATUS_ROW, STATUS_DEVICE_COL, 10), "Bildschirm");
    EXPECT_FALSE(bar.contains("Einheitensystem")) << "the pull-downs are closed after the restart";
    EXPECT_EQ(bar.language, 1);

    const Snapshot& help = shot(1);
    EXPECT_NE(help.rows[0].find(" [ Hilfe ] "), std::string::npos);
    EXPECT_TRUE(help.contains("Die Menüleiste"));
}

TEST_F(ShellMenus, ChoosingTheCurrentLanguageStillRebuilds) {
    // 'e' picks English, the language already in use. If the choice were ignored as no change,
    // Setup would still be on the screen in the snapshot.
    hl::keys({K_SPACE, 'p', 'a', 'e', SNAP});
    quit_from_bar();
    run();
    const Snapshot& s = shot(0);
    EXPECT_FALSE(s.contains("System of Units")) << "the Setup pull-down was closed by the restart";
    EXPECT_EQ(s.attr(BAR_ROW, 2), HIGHLIGHT) << "a new pass starts on the first item of the bar";
    EXPECT_EQ(s.language, 0);
}

TEST_F(ShellMenus, QuitOpensOnNoAndNoKeepsTheProgramRunning) {
    // K_ENTER takes No, and the pull-down stays open, as the second snapshot must look like the
    // first. The 'y' then chooses Yes in it, so quit_from_bar() is not needed here.
    hl::keys({K_SPACE, 'q', SNAP, K_ENTER, SNAP, 'y'});
    run();
    // Quit hangs from the bar at rows 2 to 5: Yes on screen row 3, No on row 4.
    for (std::size_t k : {0u, 1u}) {
        const Snapshot& s = shot(k);
        EXPECT_EQ(s.at(3, 71, 3), "Yes");
        EXPECT_EQ(s.at(4, 71, 2), "No");
        EXPECT_EQ(s.attr(4, 71), HIGHLIGHT);
        EXPECT_NE(s.attr(3, 72), HIGHLIGHT);
    }
    // Nothing left means that the 'y' was read, so No had not ended the program.
    EXPECT_EQ(hl::keys_left(), 0u);
}

TEST_F(ShellMenus, QuitYesEndsTheProgramAtOnce) {
    // The SNAP is bait: it must stay in the queue, since a program that read on after Yes would
    // consume it.
    hl::keys({K_SPACE, 'q', 'y', SNAP});
    run();
    EXPECT_EQ(hl::keys_left(), 1u) << "no key is read after Quit, Yes";
    EXPECT_EQ(loop_forever, 0);
}

TEST_F(ShellMenus, BritishUnitsChangeTheStatusLineAtOnceWithSetupStillOpen) {
    hl::keys({K_SPACE, 'p', 'u', 'b', SNAP, K_ESC});
    quit_from_bar();
    run();
    const Snapshot& s = shot(0);
    EXPECT_EQ(s.at(STATUS_ROW, STATUS_UNITS_COL, 21), "British Thermal Units");
    EXPECT_TRUE(s.contains("System of Units")) << "Setup stays open";
    // The status line now shows the British name, so the SI name could only come from a submenu
    // still open.
    EXPECT_FALSE(s.contains("SI - Engineering Units")) << "the units submenu has closed";
    EXPECT_EQ(s.units, 3);
}

TEST_F(ShellMenus, FileOpensTheFileNameFormAndEscapeLeavesTheDeviceAtFile) {
    // The first Escape leaves the form and the second closes Setup. The snapshot between them
    // shows that the device was switched before a name was accepted.
    hl::keys({K_SPACE, 'p', 'o', 'f', SNAP, K_ESC, SNAP, K_ESC});
    quit_from_bar();
    run();
    EXPECT_TRUE(shot(0).contains(" Filename "));
    const Snapshot& after = shot(1);
    EXPECT_FALSE(after.contains(" Filename "));
    EXPECT_EQ(after.at(STATUS_ROW, STATUS_DEVICE_COL, 4), "File");
    EXPECT_EQ(after.device, 2);
    // Device and file are separate states: File can be the chosen device while no file is open.
    EXPECT_EQ(output_file(), nullptr);
}

TEST_F(ShellMenus, PrinterIsChosenFromTheDeviceSubmenu) {
    hl::keys({K_SPACE, 'p', 'o', 'p', SNAP, K_ESC});
    quit_from_bar();
    run();
    EXPECT_EQ(shot(0).at(STATUS_ROW, STATUS_DEVICE_COL, 7), "Printer");
    EXPECT_TRUE(shot(0).contains("Output Device"));
}

TEST_F(ShellMenus, InfoItemShowsTheInformationBoxAgain) {
    // The first K_SPACE dismisses the box shown at the start, the second the one opened by 'i'.
    hl::keys({K_SPACE, 'i', SNAP, K_SPACE, SNAP});
    quit_from_bar();
    run();
    EXPECT_TRUE(shot(0).contains("Properties of Water and Steam"));
    EXPECT_FALSE(shot(1).contains("Properties of Water and Steam"));
}

// "p" opens Setup on the bar in every language; the first Setup item tells which.
struct LanguageCase {
    unsigned char language;
    const char* bar_first;
    const char* setup_first;
    const char* units_name;
};

// An unsigned char would be streamed as a character, and language 0 as an invisible one.
void PrintTo(const LanguageCase& c, std::ostream* out) { *out << "language " << int(c.language); }

class ShellMenusLanguage : public ShellTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(ShellMenusLanguage, TypingPOnTheBarOpensSetup) {
    const LanguageCase& c = GetParam();
    // The first byte sets the language. The file has to exist before run(), which picks the
    // language up from it.
    write_file("ifc.set", {c.language, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    hl::keys({K_SPACE, 'p', SNAP, K_ESC});
    quit_from_bar();
    run();
    const Snapshot& s = shot(0);
    EXPECT_NE(s.rows[BAR_ROW].find(c.bar_first), std::string::npos);
    EXPECT_TRUE(s.contains(c.setup_first));
    EXPECT_TRUE(s.contains(c.units_name));
}

// Test names are made from bar_first, so it has to differ between the cases.
INSTANTIATE_TEST_SUITE_P(
    AllLanguages, ShellMenusLanguage,
    ::testing::Values(LanguageCase{0, "Water and Steam", "System of Units", "SI - Engineering Units"},
                      LanguageCase{1, "Wasser und Dampf", "Einheitensystem", "SI - Ingenieur Einheiten"},
                      LanguageCase{2, "Agua y Vapor", "Sistema de Unidades", "Unidades SI de Ingenería"},
                      LanguageCase{3, "Eau et Vapeur", "Système d' Unités", "Unités SI des Ingénieurs"}),
    [](const auto& info) { return case_name(info.param.bar_first); });

TEST_F(ShellMenus, PullDownsOpenOnTheItemLastHighlightedWithinAPass) {
    // Two steps down go from the first item to the third. Escape leaves without choosing, so the
    // second 'p' shows whether the mere highlight was remembered.
    hl::keys({K_SPACE, 'p', K_DOWN, K_DOWN, K_ESC, 'p', SNAP, K_ESC});
    quit_from_bar();
    run();
    // Setup hangs at rows 2 to 8: Output Device is its third item, screen row 5.
    EXPECT_EQ(shot(0).attr(5, 51), HIGHLIGHT);
}

// In both pull-downs one Escape leaves the form and, after the snapshot, another closes the
// pull-down. The first form is opened from the second item, so a highlight falling back to the top
// would be noticed.
TEST_F(ShellMenus, TwoVariableItemsOpenTheirFormAndComeBack) {
    // Escape leaves a form without computing.
    hl::keys({K_SPACE, 'w', K_DOWN, K_ENTER, K_ESC, SNAP, K_ESC, 's', K_ENTER, K_ESC, SNAP, K_ESC});
    quit_from_bar();
    run();
    // Back in the pull-down on the second item, " f ( p , h ) ", screen row 4.
    EXPECT_EQ(shot(0).attr(4, 1), HIGHLIGHT);
    EXPECT_NE(shot(0).rows[4].find(" f ( p , h ) "), std::string::npos);
    // The saturation pull-down on its first item, " f ( p )     ", screen row 3.
    EXPECT_EQ(shot(1).attr(3, 21), HIGHLIGHT);
    EXPECT_NE(shot(1).rows[3].find(" f ( p )     "), std::string::npos);
}

} // namespace
