// The input forms on the screen: their fields and labels, the hints in the
// border, what they remember from one opening to the next, and what they refuse.
#include "test_result_support.h"

namespace {

using namespace result_support;

class FormsWindow : public ResultTest {};

// Form window rows: the two-variable single form opens at row 8, the list form
// at row 5, both from column 20; the bottom border carries the hint from column 22.
constexpr int SINGLE_TOP = 8, LIST_TOP = 5, FORM_LEFT = 20;
constexpr int HINT_COL = FORM_LEFT + 2;
constexpr int FIELD_COL = FORM_LEFT + 1 + 22;
constexpr int LABEL_COL = FORM_LEFT + 1 + 1;

std::string field_text(const Snapshot& s, int top, int field_row, int width = 12) {
    return trimmed(s.at(top + 1 + field_row, FIELD_COL, static_cast<std::size_t>(width)));
}

TEST_F(FormsWindow, SingleFormAsksForTheTwoValuesOfThePair) {
    close_info_box();
    open_pair_form(GIVEN_HS);
    hl::keys({SNAP, K_ESC, K_ESC});
    quit_from_bar();
    run();
    const Snapshot& s = shot(0);
    EXPECT_EQ(s.at(SINGLE_TOP, FORM_LEFT, 1), "\xC9");
    EXPECT_EQ(s.at(SINGLE_TOP + 6, 60, 1), "\xBC");
    EXPECT_TRUE(s.rows[SINGLE_TOP].find(" f ( h , s ) ") != std::string::npos);
    EXPECT_EQ(s.at(SINGLE_TOP + 2, LABEL_COL, 12), "h [kJ/kg] : ");
    EXPECT_EQ(s.at(SINGLE_TOP + 4, LABEL_COL, 14), "s [kJ/kg/C] : ");
    EXPECT_EQ(s.attr(SINGLE_TOP + 2, FIELD_COL), 0x70);
    EXPECT_EQ(s.attr(SINGLE_TOP + 2, FIELD_COL + 11), 0x70) << "the field is 12 wide";
    EXPECT_EQ(s.attr(SINGLE_TOP + 2, FIELD_COL + 12), 0x1E);
    EXPECT_EQ(s.help_category, 0) << "every entry field has help category 0";
}

TEST_F(FormsWindow, ListFormAsksForStartEndAndCountOfBothVariables) {
    close_info_box();
    choose_printer();
    open_pair_form(GIVEN_XT);
    hl::keys({SNAP, K_ESC, K_ESC});
    quit_from_bar();
    run();
    const Snapshot& s = shot(0);
    EXPECT_TRUE(s.rows[LIST_TOP].find(" f ( X , T ) ") != std::string::npos);
    const struct {
        int row;
        const char* label;
    } labels[] = {{1, "X [] : "},  {3, "X [] : "},   {5, "N : "},
                  {9, "T [C] : "}, {11, "T [C] : "}, {13, "N : "}};
    for (const auto& l : labels)
        EXPECT_EQ(s.at(LIST_TOP + 1 + l.row, LABEL_COL, std::string(l.label).size()), l.label);
    EXPECT_EQ(s.attr(LIST_TOP + 1 + 5, FIELD_COL + 4), 0x70);
    EXPECT_EQ(s.attr(LIST_TOP + 1 + 5, FIELD_COL + 5), 0x1E) << "an N field is 5 wide";
    EXPECT_EQ(s.at(LIST_TOP + 16, FORM_LEFT, 1), "\xC8") << "the list form ends at row 21";
}

// The hint names the variable of the field the cursor is in, and leaving the
// field puts the double border line back.
TEST_F(FormsWindow, HintsFollowTheFieldAndLeaveTheBorderWhole) {
    close_info_box();
    open_pair_form(GIVEN_PT);
    hl::key(SNAP);
    type("10");
    hl::keys({K_ENTER, SNAP, K_ESC, SNAP, K_ESC});
    quit_from_bar();
    run();
    const int border = SINGLE_TOP + 6;
    EXPECT_EQ(shot(0).at(border, HINT_COL, 10), "Pressure\xCD\xCD");
    EXPECT_EQ(shot(1).at(border, HINT_COL, 13), "Temperature\xCD\xCD");
    EXPECT_EQ(shot(1).at(border, HINT_COL + 11, 37 - 11), std::string(37 - 11, '\xCD'));
    EXPECT_EQ(shot(1).at(border, 60, 1), "\xBC");
    EXPECT_FALSE(shot(2).contains("Temperature")) << "Escape leaves the form";
}

TEST_F(FormsWindow, HintsFollowTheLanguageTitlesStayTheSame) {
    write_file("ifc.set", {1, UNITS_BRIT, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    close_info_box();
    open_pair_form(GIVEN_RHOT);
    hl::keys({SNAP, K_TAB, SNAP, K_ESC, K_ESC});
    quit_from_bar();
    run();
    EXPECT_TRUE(shot(0).rows[SINGLE_TOP].find(" f ( rho , T ) ") != std::string::npos);
    EXPECT_EQ(shot(0).at(SINGLE_TOP + 6, HINT_COL, 18), "Spezifische Dichte");
    EXPECT_EQ(shot(0).at(SINGLE_TOP + 2, LABEL_COL, 16), "rho [lb/ft^3] : ");
    EXPECT_EQ(shot(1).at(SINGLE_TOP + 6, HINT_COL, 10), "Temperatur");
    EXPECT_EQ(shot(1).at(SINGLE_TOP + 4, LABEL_COL, 8), "T [F] : ");
}

// The Spanish hint of an N field fills the border between the corners: it is
// shown whole, one cell further left, and leaving the field restores it all.
TEST_F(FormsWindow, LongHintIsShownWholeBetweenTheCorners) {
    write_file("ifc.set", {2, UNITS_SI_ENG, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    close_info_box();
    open_pair_form(GIVEN_PT);
    hl::keys({K_TAB, K_TAB, SNAP, K_TAB, SNAP, K_ESC, K_ESC});
    quit_from_bar();
    run();
    const int border = LIST_TOP + 16;
    EXPECT_EQ(shot(0).at(border, FORM_LEFT + 1, 39), std::string(CP437("Número de Valores/Intervalo para listar")));
    EXPECT_EQ(shot(0).at(border, FORM_LEFT, 1), "\xC8");
    EXPECT_EQ(shot(0).at(border, 60, 1), "\xBC");
    EXPECT_EQ(shot(1).at(border, FORM_LEFT + 1, 1), "\xCD");
    EXPECT_EQ(shot(1).at(border, HINT_COL, 38), "Temperatura" + std::string(27, '\xCD'));
}

// Opened again for the same pair a form shows what was typed; opened for
// another pair it starts empty, and so does the first pair after that.
TEST_F(FormsWindow, FormRemembersTheLastPairItWasOpenedFor) {
    close_info_box();
    open_pair_form(GIVEN_PT);
    fill_form({"10", "200"});
    hl::keys({K_ESC, K_ENTER, SNAP, K_ESC});       // f(p,T) again
    hl::keys({K_DOWN, K_ENTER, SNAP, K_ESC});      // f(p,h)
    hl::keys({K_UP, K_ENTER, SNAP, K_ESC, K_ESC}); // f(p,T) once more
    quit_from_bar();
    run();
    EXPECT_EQ(field_text(shot(0), SINGLE_TOP, 1), "10");
    EXPECT_EQ(field_text(shot(0), SINGLE_TOP, 3), "200");
    EXPECT_EQ(field_text(shot(1), SINGLE_TOP, 1), "");
    EXPECT_EQ(field_text(shot(1), SINGLE_TOP, 3), "");
    EXPECT_EQ(field_text(shot(2), SINGLE_TOP, 1), "");
    EXPECT_EQ(last_entry_p1p2, GIVEN_PT);
    EXPECT_EQ(last_entry_p1, -1);
}

// A form opened again shows the texts typed last; typing over them replaces
// them, while the editing keys change them in place.
TEST_F(FormsWindow, TypingOverARememberedValueReplacesIt) {
    close_info_box();
    open_pair_form(GIVEN_PT);
    fill_form({"10", "150"});
    hl::keys({K_ESC, K_ENTER}); // the result closes; f(p,T) again
    fill_form({"5", "200"});
    hl::key(SNAP);
    hl::keys({K_ESC, K_ENTER}); // and again: edit the values in place
    hl::keys({K_END});
    type("0");
    hl::key(K_ENTER);
    hl::keys({K_HOME, K_DEL});
    type("3");
    hl::keys({K_LEFT, K_BACKSPACE, K_ENTER, SNAP});
    close_result_and_quit();
    run();
    EXPECT_EQ(shown_value(shot(0), compute_p1p2, H2O_P), "5");
    EXPECT_EQ(shown_value(shot(0), compute_p1p2, H2O_T), "200");
    EXPECT_EQ(shown_value(shot(1), compute_p1p2, H2O_P), "50");
    EXPECT_EQ(shown_value(shot(1), compute_p1p2, H2O_T), "300");
}

// A text that is not a number sounds the bell and keeps the cursor in its field.
TEST_F(FormsWindow, RefusedNumberKeepsTheCursorInItsField) {
    close_info_box();
    open_pair_form(GIVEN_PT);
    type("1,5");
    hl::keys({K_ENTER, SNAP, 0x1519 /* Ctrl+Y clears the field */});
    fill_form({"10", "200"});
    hl::key(SNAP);
    close_result_and_quit();
    run();
    EXPECT_EQ(shot(0).at(SINGLE_TOP + 6, HINT_COL, 8), "Pressure") << "still in the first field";
    EXPECT_EQ(field_text(shot(0), SINGLE_TOP, 1), "1,5");
    EXPECT_GE(hl::bells(), 1);
    EXPECT_EQ(shown_value(shot(1), compute_p1p2, H2O_P), "10");
}

// Escape leaves the form without computing; the memory is already set.
TEST_F(FormsWindow, EscapeLeavesTheFormWithoutComputing) {
    close_info_box();
    open_saturation_form(0);
    type("10");
    hl::keys({K_ESC, SNAP, K_ESC});
    quit_from_bar();
    run();
    EXPECT_FALSE(shot(0).contains(" Results IAPS 1986 "));
    EXPECT_TRUE(shot(0).contains(" f ( p )     "));
    EXPECT_EQ(last_entry_p1, 0);
    EXPECT_TRUE(hl::pages().empty());
}

TEST_F(FormsWindow, SaturationFormsLabelTheirVariable) {
    write_file("ifc.set", {3, UNITS_BRIT, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    close_info_box();
    open_saturation_form(12);
    hl::keys({SNAP, K_ESC, K_ESC});
    quit_from_bar();
    run();
    const Snapshot& s = shot(0);
    EXPECT_TRUE(s.rows[8].find(" f ( dp/dT ) ") != std::string::npos);
    EXPECT_EQ(s.at(10, 34, 16), "dp/dT [psi/F] : ");
    EXPECT_EQ(s.at(12, 34, 33), std::string(CP437("d(Pression)/d(Température) saturé")));
    EXPECT_EQ(s.at(12, 72, 1), "\xBC") << "the saturation form spans columns 32 to 72";
}

} // namespace
