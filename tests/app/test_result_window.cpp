// The result windows as the user sees them, run headless through the whole
// program: values against the library and published tables, paging through the
// unit systems, stars and the two messages, the keys of the window.
#include <cmath>
#include <map>

#include "test_result_support.h"

namespace {

using namespace result_support;

// Checks what the result windows put on the screen by driving the whole program without a real
// terminal. A window test first queues its keys, from closing the information box to quitting, and
// only then calls run(), which plays them. Each SNAP in the queue keeps a picture of the screen,
// and shot(k) reads them back in the order they were taken, so moving a SNAP renumbers the shots
// that follow. Values are located through place_of() with the request set the window shows, then
// compared with literals or with library_answer(). The plain TEST cases at the end call the text
// functions directly and run no program.
class ResultWindow : public ResultTest {};

// Published steam-table values at 10 bar and 200 C, shown with three digits.
TEST_F(ResultWindow, SteamAt10BarAnd200CShowsTheFormulationsValues) {
    close_info_box();
    open_pair_form(GIVEN_PT);
    fill_form({"10", "200"});
    hl::key(SNAP);
    close_result_and_quit();
    run();

    const Snapshot& s = shot(0);
    EXPECT_TRUE(s.contains(" Results IFC 1967 "));
    // contains() is given the arrows as characters, whereas the frame checks through at() compare
    // single code page 437 bytes.
    EXPECT_TRUE(s.contains("<↑↓> other System of Units, <Ctrl →> Print Results"));
    // These literals do not come from the library, so they catch a wrong formulation or conversion
    // that the comparison with library_answer() below would share with the window.
    EXPECT_EQ(shown_value(s, compute_p1p2, H2O_H), "2.83e+03"); // 2827.9 kJ/kg
    EXPECT_EQ(shown_value(s, compute_p1p2, H2O_V), "0.206");    // 0.2060 m^3/kg
    EXPECT_EQ(shown_value(s, compute_p1p2, H2O_S), "6.69");     // 6.694 kJ/(kg K)
    EXPECT_EQ(shown_value(s, compute_p1p2, H2O_P), "10");
    EXPECT_EQ(shown_value(s, compute_p1p2, H2O_T), "200");
    EXPECT_EQ(shown_value(s, compute_p1p2, H2O_REG), "2");

    // library_answer() takes its arguments in SI: 10 bar is 1.0e6 Pa and 200 C is 473.15 K. It
    // converts the answer to engineering units afterwards.
    const library_state library = library_answer(GIVEN_PT, 1.0e6, 473.15, compute_p1p2, UNITS_SI_ENG);
    short status = 0;
    int shown = 0;
    for (int i = 0; i < H2O_NPROP; ++i) {
        // A property that was not requested has no place in the window. place_of() would give it
        // the place of the next requested one, so it must be skipped here.
        if (!compute_p1p2.compute[i])
            continue;
        ++shown;
        EXPECT_EQ(shown_name(s, compute_p1p2, i), prop_short_txt(static_cast<short>(i), &status)) << i;
        EXPECT_EQ(shown_value(s, compute_p1p2, i), three_digits(library.values.prop[i])) << i;
        // Both sides are trimmed, so blanks that pad a unit text do not count as a difference.
        EXPECT_EQ(shown_unit(s, compute_p1p2, i),
                  trimmed(unit_txt(UNITS_SI_ENG, static_cast<short>(i), &status)))
            << i;
    }
    // 38 requested values fill two boxes of 19 rows exactly. place_of() relies on this: request
    // 18, counted from 0, is row 19 of the left box, 19 is row 1 of the right box, and 37 is row
    // 37 % 19 + 1 = 19. The count also shows that the loop did not pass by skipping everything.
    EXPECT_EQ(shown, 38);
    // Names in the right box start at window column 41: cv heads it, Reg ends it.
    EXPECT_EQ(s.at(RESULT_TOP + 1, RESULT_LEFT + 41, 2), "cv");
    EXPECT_EQ(s.at(RESULT_TOP + 19, RESULT_LEFT + 41, 3), "Reg");
    EXPECT_EQ(s.at(RESULT_TOP + 19, RESULT_LEFT + 2, 2), "cp");
}

TEST_F(ResultWindow, TheInnerFrameIsTwoSingleLineBoxesSideBySide) {
    close_info_box();
    open_pair_form(GIVEN_PT);
    fill_form({"10", "200"});
    hl::key(SNAP);
    close_result_and_quit();
    run();
    const Snapshot& s = shot(0);
    // The interior has 21 rows, so the frame lines are screen rows 3 and 23, with 19 value rows
    // between them.
    const int top = RESULT_TOP, bottom = RESULT_TOP + 20, left = RESULT_LEFT;
    EXPECT_EQ(s.at(top, left, 1), "\xDA");
    EXPECT_EQ(s.at(top, left + 39, 1), "\xC2");
    EXPECT_EQ(s.at(top, left + 77, 1), "\xBF");
    EXPECT_EQ(s.at(bottom, left, 1), "\xC0");
    EXPECT_EQ(s.at(bottom, left + 39, 1), "\xC1");
    EXPECT_EQ(s.at(bottom, left + 77, 1), "\xD9");
    for (int row = top + 1; row < bottom; ++row) {
        EXPECT_EQ(s.at(row, left, 1), "\xB3") << row;
        EXPECT_EQ(s.at(row, left + 39, 1), "\xB3") << row;
        EXPECT_EQ(s.at(row, left + 77, 1), "\xB3") << row;
    }
    // The left box is 38 columns wide and the right one 37: the divider stands at offset 39 of a
    // 78-column interior, leaving offsets 1 to 38 and 40 to 76.
    EXPECT_EQ(s.at(top, left + 1, 38), std::string(38, '\xC4'));
    EXPECT_EQ(s.at(bottom, left + 40, 37), std::string(37, '\xC4'));
    // The window's own double border around it.
    EXPECT_EQ(s.at(2, 0, 1), "\xC9");
    EXPECT_EQ(s.at(24, 79, 1), "\xBC");
}

// The texts expected on one snapshot of the paging test. The rows of the table follow the order of
// the snapshots, not the order of the unit systems.
struct UnitPage {
    short units;
    const char* pressure;
    const char* temperature;
    const char* pressure_unit;
    const char* temperature_unit;
    const char* enthalpy_unit;
};

// Up once from SI engineering units reaches SI; Down four times then ends at
// British units and stays there.
TEST_F(ResultWindow, UpAndDownPageThroughTheUnitSystems) {
    close_info_box();
    open_pair_form(GIVEN_PT);
    fill_form({"10", "200"});
    // The window opens in SI engineering units and no picture is taken of that first state, so
    // shot 0 is already SI. Two Ups and four Downs, each followed by a SNAP, give six shots for
    // the six rows of pages.
    hl::keys({K_UP, SNAP, K_UP, SNAP});
    for (int k = 0; k < 4; ++k)
        hl::keys({K_DOWN, SNAP});
    close_result_and_quit();
    run();

    const UnitPage pages[] = {
        {UNITS_SI, "1e+06", "473", "Pa", "K", "J/kg"},
        {UNITS_SI, "1e+06", "473", "Pa", "K", "J/kg"}, // Up stops at SI
        {UNITS_SI_ENG, "10", "200", "bar", "C", "kJ/kg"},
        {UNITS_TECH, "10.2", "200", "at", "C", "kcal/kg"},
        {UNITS_BRIT, "145", "392", "psi", "F", "Btu/lb"},
        {UNITS_BRIT, "145", "392", "psi", "F", "Btu/lb"}, // Down stops at British
    };
    for (std::size_t k = 0; k < std::size(pages); ++k) {
        const UnitPage& page = pages[k];
        const Snapshot& s = shot(k);
        EXPECT_EQ(shown_value(s, compute_p1p2, H2O_P), page.pressure) << "page " << k;
        EXPECT_EQ(shown_value(s, compute_p1p2, H2O_T), page.temperature) << "page " << k;
        EXPECT_EQ(shown_unit(s, compute_p1p2, H2O_P), page.pressure_unit) << "page " << k;
        EXPECT_EQ(shown_unit(s, compute_p1p2, H2O_T), page.temperature_unit) << "page " << k;
        EXPECT_EQ(shown_unit(s, compute_p1p2, H2O_H), page.enthalpy_unit) << "page " << k;
        const library_state library = library_answer(GIVEN_PT, 1.0e6, 473.15, compute_p1p2, page.units);
        short status = 0;
        for (int i = 0; i < H2O_NPROP; ++i) {
            if (!compute_p1p2.compute[i])
                continue;
            // Paging converts the shown copy; it may differ from a fresh conversion in the last bit.
            const std::string shown = shown_value(s, compute_p1p2, i);
            // Rounding to three digits moves a value by at most half a unit of its third digit,
            // which is at worst 0.5 in 100, or 5e-3 of the value. Stars read back as 0 through
            // strtod and so fail against a value that is not zero. An expected 0 leaves a margin
            // of only 1e-300.
            const double expected = library.values.prop[i];
            EXPECT_NEAR(std::strtod(shown.c_str(), nullptr), expected, 5e-3 * std::fabs(expected) + 1e-300)
                << "page " << k << " index " << i << " shows " << shown;
            EXPECT_EQ(shown_unit(s, compute_p1p2, i),
                      trimmed(unit_txt(page.units, static_cast<short>(i), &status)))
                << "page " << k << " index " << i;
        }
    }
    // The setting is a global that outlives the window, so it can still be read after run() has
    // returned.
    EXPECT_EQ(unit_system, UNITS_SI_ENG) << "paging leaves the user's unit system alone";
}

TEST_F(ResultWindow, TechnicalUnitsLabelTheFormAndTheResult) {
    // The first byte of the settings file selects the language and the second the unit system. The
    // file has to exist before run() starts the program.
    write_file("ifc.set", {0, UNITS_TECH, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    close_info_box();
    open_pair_form(GIVEN_PH);
    // Taken before any field is typed, so shot 0 is the empty form with its labels and shot 1 is
    // the result.
    hl::key(SNAP);
    fill_form({"10", "600"});
    hl::key(SNAP);
    close_result_and_quit();
    run();

    EXPECT_EQ(form_label_p1p2(2, UNITS_TECH), std::string("h [kcal/kg] :"));
    const Snapshot& form = shot(0);
    EXPECT_EQ(form.at(FORM_FIELD_ROW, 22, 9), "p [at] : ");
    EXPECT_EQ(form.at(FORM_FIELD_ROW + 2, 22, 13), "h [kcal/kg] :");
    EXPECT_TRUE(form.contains(" f ( p , h ) "));

    const Snapshot& s = shot(1);
    EXPECT_EQ(shown_unit(s, compute_p1p2, H2O_P), "at");
    EXPECT_EQ(shown_unit(s, compute_p1p2, H2O_H), "kcal/kg");
    // The given values must survive the way into SI and back: 10 at becomes 980665 Pa and has to
    // show as 10 again, not as a neighbour such as 9.99 or 10.1.
    EXPECT_EQ(shown_value(s, compute_p1p2, H2O_P), "10");
    EXPECT_EQ(shown_value(s, compute_p1p2, H2O_H), "600");
    // 10 at and 600 kcal/kg, solved by the library in SI.
    const library_state library =
        library_answer(GIVEN_PH, 10.0 * 98066.5, 600.0 * 4186.047, compute_p1p2, UNITS_TECH);
    // Temperature and entropy were not typed in, so these two lines check the solution itself and
    // not just the conversion of the input.
    EXPECT_EQ(shown_value(s, compute_p1p2, H2O_T), three_digits(library.values.prop[H2O_T]));
    EXPECT_EQ(shown_value(s, compute_p1p2, H2O_S), three_digits(library.values.prop[H2O_S]));
}

// 2000 C lies far outside the table: the computed given values stand, every
// other value shows stars, and the out-of-domain message comes first.
TEST_F(ResultWindow, StateOutsideTheDomainShowsStarsAndTheOutOfDomainMessage) {
    close_info_box();
    open_pair_form(GIVEN_PT);
    fill_form({"10", "2000"});
    // Two messages are expected one after the other, and each Enter dismisses one. The three
    // pictures are the first message, the second message and the window left behind them.
    hl::keys({SNAP, K_ENTER, SNAP, K_ENTER, SNAP});
    close_result_and_quit();
    run();

    EXPECT_TRUE(shot(0).contains("Out of domain of steam table"));
    EXPECT_TRUE(shot(0).contains("[ Error ]"));
    // The window asks for 38 values and only the two given ones, p and T, are known, which leaves
    // 36.
    EXPECT_TRUE(shot(1).contains("No solution or more than one solution")) << "36 values are missing";
    const Snapshot& s = shot(2);
    EXPECT_FALSE(s.contains("[ Error ]"));
    EXPECT_EQ(shown_value(s, compute_p1p2, H2O_P), "10");
    // %.3g turns to the exponent form once a number has more than three digits before the point,
    // so 2000 shows as 2e+03 while 200 would stay 200.
    EXPECT_EQ(shown_value(s, compute_p1p2, H2O_T), "2e+03");
    for (int i : {H2O_H, H2O_V, H2O_CP, H2O_LAMBDA, H2O_REG})
        EXPECT_EQ(shown_value(s, compute_p1p2, i), "******") << i;
}

// A search that fails leaves the region of its last trial: only the
// no-solution message appears.
TEST_F(ResultWindow, FailedSolveShowsOnlyTheNoSolutionMessage) {
    close_info_box();
    open_pair_form(GIVEN_PH);
    fill_form({"10", "5000"}); // 5000 kJ/kg lies beyond 800 C at 10 bar
    // One Enter is enough because one message is expected. If a second one followed, shot 1 would
    // still hold an error box and the check on it below would fail.
    hl::keys({SNAP, K_ENTER, SNAP});
    close_result_and_quit();
    run();

    EXPECT_TRUE(shot(0).contains("No solution or more than one solution"));
    EXPECT_FALSE(shot(0).contains("Out of domain of steam table"));
    const Snapshot& s = shot(1);
    EXPECT_FALSE(s.contains("[ Error ]"));
    EXPECT_EQ(shown_value(s, compute_p1p2, H2O_H), "5e+03");
    EXPECT_EQ(shown_value(s, compute_p1p2, H2O_T), "******");
    EXPECT_EQ(shown_value(s, compute_p1p2, H2O_CP), "******");
}

TEST_F(ResultWindow, MessagesFollowTheLanguage) {
    write_file("ifc.set", {1, UNITS_SI_ENG, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    close_info_box();
    open_pair_form(GIVEN_PT);
    fill_form({"10", "2000"});
    hl::keys({SNAP, K_ENTER, SNAP, K_ENTER, SNAP});
    close_result_and_quit();
    run();
    EXPECT_TRUE(shot(0).contains("Ausserhalb des Gueltigkeitsbereichs der Dampftafel"));
    EXPECT_TRUE(shot(1).contains("Keine Loesung oder mehr als eine Loesung"));
    EXPECT_TRUE(shot(2).contains(" Ergebnisse IFC 1967 "));
    EXPECT_TRUE(shot(2).contains("<↑↓> anderes Einheitensystem, <Ctrl →> Ergebnisse drucken"));
}

// A screen that shows the hint's arrows only as plain letters ("<Ctrl >>") gets the
// hint in words, in every language; a screen with the arrows keeps them.
TEST_F(ResultWindow, KeyHintInWordsWhereTheScreenCannotShowArrows) {
    // The index is the language byte of the settings file. A new language needs its text at its
    // own position, because an array larger than its initializers is filled up with null pointers.
    const char* const worded[LANGUAGES] = {
        "<Up/Down> other System of Units, <Ctrl+Right> Print Results",
        "<Auf/Ab> anderes Einheitensystem, <Ctrl+Rechts> Ergebnisse drucken",
        "<Arriba/Abajo> otro Sistema de Unidades, <Ctrl+Dcha> Imprimir Resultados",
        "<Haut/Bas> autre Système d' Unités, <Ctrl+Droite> Imprimer les Résultats"};
    for (short language = 0; language < LANGUAGES; ++language) {
        SCOPED_TRACE(language);
        // Each language is a complete run of the program with its own settings file and its own
        // queue of keys, so the headless setup is repeated inside the loop.
        hl::install();
        hl::set_exhaust_limit(20);
        hl::plain_ascii_screen(true);
        write_file("ifc.set", {static_cast<unsigned char>(language), UNITS_SI_ENG, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        close_info_box();
        open_pair_form(GIVEN_PT);
        fill_form({"10", "200"});
        hl::key(SNAP);
        close_result_and_quit();
        run();
        const Snapshot& s = shot(0);
        EXPECT_TRUE(s.contains(worded[language])) << s.rows[24];
        // The hint sits on the bottom border, and the worded form is longer than the one with
        // arrows. A text that ran too far would overwrite this corner.
        EXPECT_EQ(s.at(24, 79, 1), "\xBC") << "the hint fits the border";
        // Without this, shot(0) of the next pass would still be the picture of the first language.
        snapshots().clear();
    }
}

TEST_F(ResultWindow, ShiftF8IsIgnoredAndEscapeCloses) {
    close_info_box();
    open_pair_form(GIVEN_PT);
    fill_form({"10", "200"});
    // The two Escapes are queued separately, not through close_result_and_quit(), to fit a picture
    // between them: the first closes the window, the second the pull-down.
    hl::keys({K_SHIFT_F8, SNAP, K_ESC, SNAP, K_ESC});
    quit_from_bar();
    run();
    EXPECT_TRUE(shot(0).contains(" Results IFC 1967 "));
    EXPECT_FALSE(shot(1).contains(" Results IFC 1967 "));
    EXPECT_TRUE(shot(1).contains(" f ( p , T ) ")) << "back in the pull-down";
}

TEST_F(ResultWindow, AnyOtherKeyClosesTheWindow) {
    close_info_box();
    open_pair_form(GIVEN_PT);
    fill_form({"10", "200"});
    // The single Escape is for the pull-down, since 'x' has already closed the window.
    hl::keys({'x', SNAP, K_ESC});
    quit_from_bar();
    run();
    EXPECT_FALSE(shot(0).contains(" Results IFC 1967 "));
}

TEST_F(ResultWindow, HelpCategoriesOfTheResultWindows) {
    close_info_box();
    open_pair_form(GIVEN_PT);
    fill_form({"10", "200"});
    // The second Escape of each group closes the pull-down, because open_saturation_form() starts
    // its way from the menu bar.
    hl::keys({SNAP, K_ESC, SNAP, K_ESC});
    open_saturation_form(1);
    fill_form({"100"});
    hl::keys({SNAP, K_ESC, SNAP, K_ESC});
    quit_from_bar();
    run();
    EXPECT_EQ(shot(0).help_category, 15);
    EXPECT_EQ(shot(1).help_category, 3) << "back on the highlighted pull-down item";
    EXPECT_EQ(shot(2).help_category, 14);
    EXPECT_EQ(shot(3).help_category, 2);
}

// The saturation line at 100 C: sixteen values down the left box.
TEST_F(ResultWindow, SaturationWindowListsTheLineInTheLeftBox) {
    close_info_box();
    open_saturation_form(1);
    hl::key(SNAP);
    fill_form({"100"});
    hl::key(SNAP);
    close_result_and_quit();
    run();

    const Snapshot& form = shot(0);
    EXPECT_TRUE(form.contains(" f ( T ) "));
    // The form for one variable places its label at column 34, where the two-variable forms use
    // column 22.
    EXPECT_EQ(form.at(9 + 1, 34, 8), "T [C] : ");

    const Snapshot& s = shot(1);
    EXPECT_TRUE(s.contains(" Results IAPS 1986 "));
    EXPECT_EQ(shown_value(s, compute_p1, H2O_TSAT), "100");
    EXPECT_EQ(shown_value(s, compute_p1, H2O_PSAT), "1.01"); // 1.0142 bar
    EXPECT_EQ(shown_value(s, compute_p1, H2O_HVAPSAT), "2.26e+03");
    EXPECT_EQ(shown_name(s, compute_p1, H2O_SVAPSAT), "\xE8"); // the Phi of code page 437
    EXPECT_EQ(shown_name(s, compute_p1, H2O_CPU), "CPU");
    // The sixteenth and last value: 15 requests come before it, so place_of() gives row 15 % 19 +
    // 1 = 16, still in the left box.
    EXPECT_EQ(place_of(compute_p1, H2O_CPU).row, RESULT_TOP + 16);
    // Offsets 40 to 76 are the inside of the right box, between the divider at 39 and the frame at
    // 77, so the blanks expected here include no frame character.
    const std::string right_box = s.at(RESULT_TOP + 1, RESULT_LEFT + 40, 37);
    EXPECT_EQ(right_box, std::string(37, ' ')) << "the right box stays empty";
    EXPECT_FALSE(s.contains("Out of domain")) << "the saturation window has no such message";
}

// h'' = 2600 kJ/kg belongs to two saturation states: no value, and the message.
TEST_F(ResultWindow, SaturationWithoutASingleStateShowsTheNoSolutionMessage) {
    close_info_box();
    open_saturation_form(3);
    // The enthalpy of saturated steam rises with temperature to a maximum and then falls toward
    // the critical point, so 2600 is met once on each side of it.
    fill_form({"2600"});
    hl::keys({SNAP, K_ENTER, SNAP});
    close_result_and_quit();
    run();
    EXPECT_TRUE(shot(0).contains("No solution or more than one solution"));
    EXPECT_FALSE(shot(0).contains("Out of domain of steam table"));
    EXPECT_EQ(shown_value(shot(1), compute_p1, H2O_TSAT), "******");
    EXPECT_EQ(shown_value(shot(1), compute_p1, H2O_HSATS), "******");
}

// From 1e32 upward in size a value becomes the infinity sign of code page 437, with a blank or a
// minus before it, while 9.99e31 is still written as a number. NaN becomes the stars seen in the
// windows above. The calls share one buffer, which works because each result is compared before
// the next call overwrites it.
TEST(ResultValueText, ThreeDigitsInfinityFromTenToTheThirtyTwo) {
    char text[32];
    EXPECT_STREQ(result_value_text(2826.79, text), "2.83e+03");
    EXPECT_STREQ(result_value_text(0.205918, text), "0.206");
    EXPECT_STREQ(result_value_text(-0.0603382, text), "-0.0603");
    EXPECT_STREQ(result_value_text(0.0, text), "0");
    EXPECT_STREQ(result_value_text(1e32, text), " \xEC");
    EXPECT_STREQ(result_value_text(HUGE_VAL, text), " \xEC");
    EXPECT_STREQ(result_value_text(-1e32, text), "-\xEC");
    EXPECT_STREQ(result_value_text(9.99e31, text), "9.99e+31");
    EXPECT_STREQ(result_value_text(-9.99e31, text), "-9.99e+31");
    EXPECT_STREQ(result_value_text(std::nan(""), text), "******");
    EXPECT_STREQ(gformat0, "%.3g");
}

// Without UTF-8 the terminal shows every short name in plain ASCII; no two names
// of one window may then look alike (µ and σ beside u and s, for instance).
TEST(ResultWindowNames, PlainAsciiShortNamesOfAWindowStayDistinct) {
    // No program runs here to prepare the library, so the test does it before asking for names.
    h2o_init();
    for (const computestruct* set : {&compute_p1p2, &compute_p1}) {
        // A fresh map for each request set: a name has to be unique only among those shown in the
        // same window.
        std::map<std::string, int> shown;
        for (int i = 0; i < H2O_NPROP; ++i) {
            if (!set->compute[i])
                continue;
            short status = 0;
            const char* name = prop_short_txt(static_cast<short>(i), &status);
            ASSERT_NE(name, nullptr) << i;
            std::string plain;
            // The cast to unsigned char matters where char is signed: a code such as 0xE6 would
            // otherwise reach the conversion as a negative number.
            for (const char* c = name; *c != '\0'; ++c)
                plain += static_cast<char>(CP437ASCII(static_cast<unsigned char>(*c)));
            // emplace() leaves an existing entry alone, so on a clash fresh is false and at points
            // to the earlier property. The message can then name both.
            const auto [at, fresh] = shown.emplace(plain, i);
            EXPECT_TRUE(fresh) << "properties " << at->second << " and " << i << " both show as " << plain;
        }
    }
    // These are the letters for the screen. Printing with -p uses different ones: the byte 0xEB
    // becomes D here but L on a printed page, so the two sets must not be merged.
    const struct {
        unsigned char greek;
        char plain;
    } letters[] = {{0xEB, 'D'}, {0xE6, 'M'}, {0xE1, 'B'}, {0xE5, 'S'}, {0xEE, 'E'}, {0xE8, 'F'}, {0xEC, '!'}};
    for (const auto& l : letters)
        EXPECT_EQ(CP437ASCII(l.greek), l.plain) << int(l.greek);
}

} // namespace
