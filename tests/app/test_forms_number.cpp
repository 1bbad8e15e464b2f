// What the input forms accept as a number, what they read from it, and how a
// list steps through its interval.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "textwin.h"
#include "textwin_headless.h"
#include "vaplox.h"

namespace {

namespace hl = textwin::headless;

class FormsNumber : public ::testing::Test {
protected:
    void SetUp() override {
        hl::install();
        TCXLINIT();
    }
    void TearDown() override { hl::uninstall(); }
};

struct NumberCase {
    const char* text;
    bool accepted;
    double value; // what the field reads as, whether accepted or not
};

constexpr NumberCase number_cases[] = {
    {"1.5e3", true, 1500.0},
    {"1,5", false, 1.0},   // a decimal comma ends the number before the comma
    {"12 34", true, 12.0}, // a second number after a blank is ignored
    {"", true, 0.0},       // a blank field
    {"            ", true, 0.0},
    {"-", false, 0.0},
    {"abc", false, 0.0},
    {" abc", true, 0.0}, // the parse stops at the leading blank
    {" -", true, 0.0},
    {"+5", true, 5.0},
    {"-7.25e-2 kg", true, -0.0725},
    {".5", true, 0.5},
    {"5.", true, 5.0},
    {"1E-3", true, 0.001},
    {"  200", true, 200.0},
    {"1e", false, 1.0}, // an exponent without digits is not part of the number
    {"1e+", false, 1.0},
    {"1.2.3", false, 1.2},
    {"--1", false, 0.0},
    {"12a", false, 12.0},
    {".", false, 0.0},
    {"inf", false, 0.0}, // only decimal digits make a number here
    {" inf", true, 0.0},
    {"nan", false, 0.0},
    {"0x10", false, 0.0},      // no hexadecimal numbers
    {"1e400", true, HUGE_VAL}, // any magnitude is accepted; the library judges the range
    {"-1e400", true, -HUGE_VAL},
};

TEST_F(FormsNumber, AcceptsExactlyTheDecimalSyntaxAndSoundsTheBellOtherwise) {
    for (const NumberCase& c : number_cases) {
        const int bells_before = hl::bells();
        EXPECT_EQ(VALIDATE_FLOAT(c.text), c.accepted ? 0 : 1) << '"' << c.text << '"';
        EXPECT_EQ(hl::bells() - bells_before, c.accepted ? 0 : 1) << '"' << c.text << '"';
    }
}

TEST_F(FormsNumber, ReadsTheLongestDecimalPrefix) {
    for (const NumberCase& c : number_cases) {
        if (std::isinf(c.value)) {
            EXPECT_EQ(form_value(c.text), c.value) << '"' << c.text << '"';
        } else {
            EXPECT_DOUBLE_EQ(form_value(c.text), c.value) << '"' << c.text << '"';
        }
    }
}

TEST_F(FormsNumber, ParseStopsWhereTheNumberEnds) {
    const std::string text = "  -3.5e+2xyz";
    EXPECT_EQ(number_end(text.c_str()) - text.c_str(), 9);
    const std::string none = "  x";
    EXPECT_EQ(number_end(none.c_str()), none.c_str()); // nothing readable: the first character
}

struct CountCase {
    const char* text;
    bool accepted;
    short count;
};

constexpr CountCase count_cases[] = {
    {"5", true, 5},          {"", true, 0},          {"     ", true, 0},   {"  3  ", true, 3},
    {"00012", true, 12},     {"1 2", true, 1},       {"0", true, 0},       {"32767", true, 32767},
    {"32768", false, 0},     {"40000", false, 0},    {"65536", false, 0},  {"70000", false, 0},
    {"99999", false, 0},
};

// A count is used as typed or refused with the bell: nothing is folded into 16 bits.
TEST_F(FormsNumber, CountsAreUsedAsTypedOrRefused) {
    for (const CountCase& c : count_cases) {
        const int bells = hl::bells();
        EXPECT_EQ(VALIDATE_COUNT(c.text), c.accepted ? 0 : 1) << '"' << c.text << '"';
        EXPECT_EQ(hl::bells() - bells, c.accepted ? 0 : 1) << '"' << c.text << '"';
        EXPECT_EQ(form_count(c.text), c.count) << '"' << c.text << '"';
    }
}

TEST_F(FormsNumber, ListStepDividesTheIntervalIntoCountMinusOneParts) {
    EXPECT_DOUBLE_EQ(list_step(0.0, 100.0, 5), 25.0);
    EXPECT_DOUBLE_EQ(list_step(10.0, 0.0, 3), -5.0);
    EXPECT_DOUBLE_EQ(list_step(0.0, 100.0, 1), 0.0); // one value: the start, the end ignored
    EXPECT_DOUBLE_EQ(list_step(0.0, 100.0, 0), 0.0);
    EXPECT_DOUBLE_EQ(list_step(0.0, 100.0, -25536), 0.0);
    // The values of a list end on the end value.
    const double step = list_step(0.1, 0.7, 7);
    EXPECT_NEAR(0.1 + 6 * step, 0.7, 1e-15);
}

} // namespace
