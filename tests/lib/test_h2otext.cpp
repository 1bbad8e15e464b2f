// Property catalogue: argument checks and their order, the code page 437 bytes,
// the lengths, the "_fort" copies, and the unit texts against the dimension
// table and the conversion factors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "h2olib.h"

namespace {

// Holds the property texts to their contract from three sides. The lookup functions are compared
// by address with the global tables, the "_fort" copies by bytes with what the lookup functions
// return, and the table contents with fixed strings, with the dimension table and with unit_conv.
// Since one test ties functions and tables together, the catalogue and unit tests read the tables
// directly. The fixture tests share one descriptor and one buffer of fill bytes, so SetUp has to
// run again before a further copy into them is judged.
constexpr short status_unset = -99;

// Makes a comparison by content rather than by address. A null result becomes "<null>" and fails
// as a readable mismatch, since building a std::string from a null pointer is undefined.
std::string bytes(const char *text) { return text == nullptr ? std::string("<null>") : text; }

// ---- Argument checks ---------------------------------------------------------

TEST(H2otextShort, SymbolsAndBadIndices)
{
    short status = status_unset;
    const char *beta = prop_short_txt(94, &status);
    EXPECT_EQ(status, H2O_OK);
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(std::strlen(beta), 1u);
    // Where char is signed, the byte 0xE1 reads as -31 and would not equal 225, hence the cast
    // before the comparison.
    EXPECT_EQ(static_cast<unsigned char>(beta[0]), 0xE1);

    const std::map<short, std::string> greek = {
        {13, "\xE8"}, {92, "\xEB"}, {93, "\xE6"}, {96, "\xE5"}, {98, "\xEE"},
        {99, "-log10(k)"}, {87, "Z"}, {3, "rho''"}, {102, "lambda"},
    };
    for (const auto& [idx, text] : greek) EXPECT_EQ(bytes(prop_short_txt(idx, &status)), text) << idx;

    for (short idx : {short(107), short(-1), short(32767), short(-32768)}) {
        // Reset on each pass, so that the error code left by the previous index cannot pass for an
        // answer to this one.
        status = status_unset;
        EXPECT_EQ(prop_short_txt(idx, &status), nullptr) << idx;
        EXPECT_EQ(status, H2O_ERR_INDEX) << idx;
    }
}

// The rows with both arguments wrong show which check comes first: language 4 with index 200 must
// report the index, while language 4 with the valid index 5 reports the language.
TEST(H2otextLong, IndexIsTestedBeforeLanguage)
{
    struct Case {
        short language, idx, status;
    };
    const Case cases[] = {
        {4, 200, H2O_ERR_INDEX}, {4, 5, H2O_ERR_LANGUAGE}, {-1, 5, H2O_ERR_LANGUAGE},
        {0, 107, H2O_ERR_INDEX}, {3, -1, H2O_ERR_INDEX},   {-1, -1, H2O_ERR_INDEX},
    };
    for (const Case& c : cases) {
        short status = status_unset;
        EXPECT_EQ(prop_long_txt(c.language, c.idx, &status), nullptr) << c.language << "," << c.idx;
        EXPECT_EQ(status, c.status) << c.language << "," << c.idx;
    }
    short status = status_unset;
    EXPECT_EQ(bytes(prop_long_txt(3, 105, &status)), "Sous-Region de la Table d' Eau et de Vapeur");
    EXPECT_EQ(status, H2O_OK);
}

// The order is the reverse of prop_long_txt: unit system 5 with index 200 is wrong twice and must
// report the unit system. Giving both functions the same order would change the status a caller
// sees.
TEST(H2otextUnit, UnitSystemIsTestedBeforeIndex)
{
    struct Case {
        short unitsys, idx, status;
    };
    const Case cases[] = {
        {5, 200, H2O_ERR_UNITS}, {-1, 0, H2O_ERR_UNITS}, {4, 0, H2O_ERR_UNITS},
        {0, 107, H2O_ERR_INDEX}, {3, -5, H2O_ERR_INDEX},
    };
    for (const Case& c : cases) {
        short status = status_unset;
        EXPECT_EQ(unit_txt(c.unitsys, c.idx, &status), nullptr) << c.unitsys << "," << c.idx;
        EXPECT_EQ(status, c.status) << c.unitsys << "," << c.idx;
    }
    short status = status_unset;
    // A quantity without a unit has a single blank as its text, not an empty string. The catalogue
    // test relies on this when it demands a length above zero, and unit_size treats the blank as
    // the factor 1.
    EXPECT_EQ(bytes(unit_txt(0, 87, &status)), " ");
    EXPECT_EQ(status, H2O_OK);
}

// EXPECT_EQ on two const char pointers compares addresses, not characters. A function that built
// its text in a buffer of its own would therefore fail against the table even with the right
// letters.
TEST(H2otextFunctions, SamePointerEveryCallAndTheTablesAreWhatTheyHandOut)
{
    short status = status_unset;
    for (short k = 0; k < H2O_NPROP; ++k) {
        EXPECT_EQ(prop_short_txt(k, &status), prop_short_txt(k, &status));
        EXPECT_EQ(prop_short_txt(k, &status), h2o_short_text[k]);
        for (short j = 0; j < 4; ++j) {
            EXPECT_EQ(prop_long_txt(j, k, &status), prop_long_txt(j, k, &status));
            // The argument order turns round here: the functions take language or unit system
            // first, the tables are indexed by property first.
            EXPECT_EQ(prop_long_txt(j, k, &status), h2o_long_text[k][j]);
            EXPECT_EQ(unit_txt(j, k, &status), unit_txt(j, k, &status));
            EXPECT_EQ(unit_txt(j, k, &status), h2o_unit_text[k][j]);
        }
    }
}

// ---- The "_fort" variants ----------------------------------------------------

class H2otextFort : public ::testing::Test {
protected:
    static constexpr char sentinel = '\x5A';
    // Negative, so no text length can equal it and an unwritten length field is told apart from a
    // written one.
    static constexpr short length_sentinel = -7;
    // The longest text has 48 bytes, which leaves at least 32 fill bytes behind it to show a write
    // past the end.
    char buffer[80];
    h2o_string_descriptor descriptor;

    // The framework runs this before each test, and the tests call it again between copies.
    // Without that, the tail of a longer text would still stand behind a shorter one and fail the
    // check of the fill bytes.
    void SetUp() override
    {
        std::memset(buffer, sentinel, sizeof buffer);
        descriptor.length = length_sentinel;
        descriptor.buffer = buffer;
    }

    // The text is at the start of the buffer, nothing after it is touched.
    void expect_copied(const char *text, short returned)
    {
        // The length counts bytes without a terminator. As the loop below starts at byte n, a
        // terminating zero written after the text counts as a stray byte and fails.
        const auto n = static_cast<short>(std::strlen(text));
        EXPECT_EQ(returned, n);
        EXPECT_EQ(descriptor.length, n);
        EXPECT_EQ(descriptor.buffer, buffer);
        EXPECT_EQ(std::memcmp(buffer, text, static_cast<size_t>(n)), 0);
        // ASSERT_EQ leaves this helper at the first wrong byte, so one overrun gives one message
        // instead of dozens; the calling test goes on.
        for (size_t i = static_cast<size_t>(n); i < sizeof buffer; ++i)
            ASSERT_EQ(buffer[i], sentinel) << "byte " << i << " after \"" << text << "\"";
    }

    void expect_untouched()
    {
        EXPECT_EQ(descriptor.length, length_sentinel);
        EXPECT_EQ(descriptor.buffer, buffer);
        for (char c : buffer) ASSERT_EQ(c, sentinel);
    }
};

TEST_F(H2otextFort, EdgeCases)
{
    short status = status_unset;
    // The copy is made while the arguments are evaluated, so descriptor and buffer are already
    // filled when expect_copied looks at them.
    expect_copied(" ", unit_txt_fort(&descriptor, 0, 87, &status));
    EXPECT_EQ(descriptor.length, 1);
    EXPECT_EQ(status, H2O_OK);

    SetUp();
    status = status_unset;
    const short n = prop_long_txt_fort(&descriptor, 3, 105, &status);
    // Compared with a literal first, because expect_copied derives its expected length from the
    // text it is given.
    EXPECT_EQ(n, 43);
    EXPECT_EQ(status, H2O_OK);
    expect_copied("Sous-Region de la Table d' Eau et de Vapeur", n);

    SetUp();
    expect_copied("\xE1", prop_short_txt_fort(&descriptor, 94, &status));
}

TEST_F(H2otextFort, FailuresLeaveTheDescriptorAlone)
{
    struct Case {
        const char *what;
        short result, status, expected_status;
    };
    std::vector<Case> cases;
    short status = status_unset;
    // The elements of a braced list are evaluated from left to right, so status is read after the
    // call has set it. As ordinary function arguments the two would have no fixed order.
    cases.push_back({"short 107", prop_short_txt_fort(&descriptor, 107, &status), status,
                     H2O_ERR_INDEX});
    cases.push_back({"long 4,200", prop_long_txt_fort(&descriptor, 4, 200, &status), status,
                     H2O_ERR_INDEX});
    cases.push_back({"long 4,5", prop_long_txt_fort(&descriptor, 4, 5, &status), status,
                     H2O_ERR_LANGUAGE});
    cases.push_back({"unit 5,200", unit_txt_fort(&descriptor, 5, 200, &status), status,
                     H2O_ERR_UNITS});
    cases.push_back({"unit 0,-1", unit_txt_fort(&descriptor, 0, -1, &status), status,
                     H2O_ERR_INDEX});
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, 0) << c.what;
        EXPECT_EQ(c.status, c.expected_status) << c.what;
    }
    // One look after all five calls is enough: a write by one of them would still be there, since
    // nothing refills the buffer in between.
    expect_untouched();

    // Without a descriptor or a buffer there is nowhere to write: refused.
    status = status_unset;
    // Index 0 is valid, so the status comes from the missing descriptor, which shares the code of
    // a bad index.
    EXPECT_EQ(prop_short_txt_fort(nullptr, 0, &status), 0);
    EXPECT_EQ(status, H2O_ERR_INDEX);
    h2o_string_descriptor no_buffer = {length_sentinel, nullptr};
    status = status_unset;
    EXPECT_EQ(unit_txt_fort(&no_buffer, 0, 0, &status), 0);
    EXPECT_EQ(status, H2O_ERR_INDEX);
    EXPECT_EQ(no_buffer.length, length_sentinel);
}

TEST_F(H2otextFort, EveryTextCopiesExactly)
{
    short status = status_unset;
    for (short k = 0; k < H2O_NPROP; ++k) {
        SetUp();
        // Both arguments write the same status in an unspecified order, which does no harm because
        // it is not read here. The expected text comes from the plain lookup function.
        expect_copied(prop_short_txt(k, &status), prop_short_txt_fort(&descriptor, k, &status));
        for (short j = 0; j < 4; ++j) {
            SetUp();
            expect_copied(prop_long_txt(j, k, &status),
                          prop_long_txt_fort(&descriptor, j, k, &status));
            SetUp();
            expect_copied(unit_txt(j, k, &status), unit_txt_fort(&descriptor, j, k, &status));
        }
    }
}

// ---- The catalogue -----------------------------------------------------------

// Bytes outside printable ASCII that each kind of text may hold.
const std::set<unsigned char> short_extra = {0xE6, 0xE1, 0xE8, 0xEB, 0xEE, 0xE5};
// Indexed by language, so a byte allowed in one is refused in another: 0x82 passes in language 3
// but fails in language 1.
const std::set<unsigned char> long_extra[4] = {{}, {0x84}, {0xA1, 0xA2, 0xA3}, {0x82, 0x90}};
// The middle dot that joins factors; unit_size splits the unit texts at this same byte.
const std::set<unsigned char> unit_extra = {0xFA};

void expect_encoded(const char *text, const std::set<unsigned char>& extra, const std::string& where)
{
    for (const char *p = text; *p != '\0'; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        // Control characters and 0x7F fail as well, so a stray tab or line break in a text is
        // reported.
        const bool printable = byte >= 0x20 && byte < 0x7F;
        EXPECT_TRUE(printable || extra.count(byte) == 1)
            << where << ": byte 0x" << std::hex << int(byte) << " in \"" << text << "\"";
    }
}

TEST(H2otextCatalogue, EveryTextPresentEncodedAndWithinTheLongestLength)
{
    size_t longest_short = 0, longest_unit = 0;
    size_t longest_long[4] = {0, 0, 0, 0};
    for (int k = 0; k < H2O_NPROP; ++k) {
        const std::string at = "index " + std::to_string(k);
        // An ASSERT rather than an EXPECT, because the strlen in the next check would read through
        // a null pointer.
        ASSERT_NE(h2o_short_text[k], nullptr) << at;
        ASSERT_GT(std::strlen(h2o_short_text[k]), 0u) << at;
        expect_encoded(h2o_short_text[k], short_extra, at + " short");
        longest_short = std::max(longest_short, std::strlen(h2o_short_text[k]));
        for (int j = 0; j < 4; ++j) {
            ASSERT_NE(h2o_long_text[k][j], nullptr) << at << " language " << j;
            ASSERT_NE(h2o_unit_text[k][j], nullptr) << at << " unit system " << j;
            ASSERT_GT(std::strlen(h2o_long_text[k][j]), 0u) << at;
            ASSERT_GT(std::strlen(h2o_unit_text[k][j]), 0u) << at;
            expect_encoded(h2o_long_text[k][j], long_extra[j], at + " language " + std::to_string(j));
            expect_encoded(h2o_unit_text[k][j], unit_extra, at + " unit " + std::to_string(j));
            longest_long[j] = std::max(longest_long[j], std::strlen(h2o_long_text[k][j]));
            longest_unit = std::max(longest_unit, std::strlen(h2o_unit_text[k][j]));
        }
    }
    // The published maxima by which a "_fort" caller sizes its buffers.
    EXPECT_EQ(longest_short, 9u);
    // Equality instead of an upper bound: shortening the longest text fails here just as
    // lengthening it does. The figures exclude a terminator.
    EXPECT_EQ(longest_long[0], 43u);
    EXPECT_EQ(longest_long[1], 43u);
    EXPECT_EQ(longest_long[2], 48u);
    EXPECT_EQ(longest_long[3], 48u);
    EXPECT_EQ(longest_unit, 12u);
}

TEST(H2otextCatalogue, CodePageBytesOfAccentedTexts)
{
    struct Case {
        int idx, language;
        const char *text;
    };
    // Some literals are split because a hex escape swallows all hex digits that follow it. In
    // "\xA1" "fica" the f would otherwise join the escape, whereas the r in "Temp\x82rature" is no
    // hex digit and can stay.
    const Case cases[] = {
        {0, 2, "Pres\xA1on"},
        {1, 3, "Temp\x82rature"},
        {2, 2, "Densidad Espec\xA1" "fica Agua Saturada"},
        {8, 3, "\x90nergie Sp\x82" "cifique d' Eau Satur\x82" "e"},
        {12, 1, "Spezifische Verdampfungsw\x84rme"},
        {12, 3, "Chaleur Sp\x82" "cifique d' \x90vaporation"},
        {94, 0, "Isentropic Temperature Pressure Coefficient"},
        {94, 2, "Coeficiente Isentropico de Presi\xA2n y Temperatura"},
        {94, 3, "Coefficient Isentropique de Temp\x82rature-Pression"},
        {90, 1, "Isobarer Thermischer Ausdehnungskoeffizient"},
        {96, 1, "Oberfl\x84" "chenspannung"},
        {102, 1, "W\x84rmeleitf\x84higkeit"},
        {103, 2, "N\xA3mero de Prandtl"},
        {105, 2, "Regi\xA2n"},
        {101, 3, "Viscosit\x82 Cin\x82matique"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bytes(h2o_long_text[c.idx][c.language]), c.text) << c.idx << "/" << c.language;
    EXPECT_EQ(bytes(h2o_unit_text[31][3]), "psi\xFAlb\xFA" "F/Btu");
    EXPECT_EQ(bytes(h2o_unit_text[96][0]), "Pa\xFAm");
    EXPECT_EQ(bytes(h2o_unit_text[102][2]), "kcal/s/m/C");
}

TEST(H2otextCatalogue, DerivativesAreNamedByTheirVariables)
{
    // Index 25 + 12 i + 3 j + k stands for dx/dy at constant z, with x, y, z
    // taken in the order p, v, T, s, h skipping the variables already used.
    const std::string names = "pvTsh";
    // The count starts at dp/dv|T; 26 is dp/dv|s, 27 dp/dv|h and 28 dp/dT|v. The order of the
    // three nested loops is the numbering itself.
    int idx = 25;
    for (char x : names)
        for (char y : names) {
            if (y == x) continue;
            for (char z : names) {
                if (z == x || z == y) continue;
                const std::string expect = std::string("d") + x + "/d" + y + "|" + z;
                EXPECT_EQ(bytes(h2o_short_text[idx]), expect) << idx;
                for (int j = 0; j < 4; ++j) EXPECT_EQ(bytes(h2o_long_text[idx][j]), expect) << idx;
                ++idx;
            }
        }
    // Five choices of x, four of y and three of z make 60 names, so the counter ends at 25 + 60 =
    // 85 and the last one, dh/ds|T, has index 84.
    EXPECT_EQ(idx, 85);
    EXPECT_EQ(bytes(h2o_short_text[14]), "dp/dT|sat");
    for (int j = 0; j < 4; ++j) EXPECT_EQ(bytes(h2o_long_text[14][j]), "dp/dT|sat");
}

TEST(H2otextCatalogue, SaturationAndStatePressureAndTemperatureShareTheirTexts)
{
    for (const auto& [sat, state] : {std::pair{0, 15}, std::pair{1, 16}}) {
        EXPECT_EQ(bytes(h2o_short_text[sat]), bytes(h2o_short_text[state]));
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(bytes(h2o_long_text[sat][j]), bytes(h2o_long_text[state][j]));
            EXPECT_EQ(bytes(h2o_unit_text[sat][j]), bytes(h2o_unit_text[state][j]));
        }
    }
}

// ---- Unit texts against the dimensions ---------------------------------------

bool same_dimension(const h2o_unit_dims& a, const h2o_unit_dims& b)
{
    // Compares byte for byte without cancelling numerator against denominator, so two properties
    // count as equal when both arrays are identical.
    return std::memcmp(a.num, b.num, sizeof a.num) == 0 && std::memcmp(a.den, b.den, sizeof a.den) == 0;
}

TEST(H2otextUnits, EqualDimensionsHaveEqualTexts)
{
    for (int a = 0; a < H2O_NPROP; ++a) {
        // Starting at a + 1 visits each pair once. The test works in one direction: equal
        // dimensions demand equal texts, but equal texts do not demand equal dimensions.
        for (int b = a + 1; b < H2O_NPROP; ++b) {
            if (!same_dimension(units[a], units[b])) continue;
            for (int s = 0; s < 4; ++s) {
                EXPECT_EQ(bytes(h2o_unit_text[a][s]), bytes(h2o_unit_text[b][s]))
                    << a << " and " << b << ", system " << s;
            }
        }
    }
}

// The SI value of one unit named by a unit text: symbols joined by the middle
// dot multiply, each "/" divides, "^n" raises; temperatures are differences.
double unit_size(const std::string& text, bool& known)
{
    // K and C have the same size and F is 5/9 of it, since an offset has no place in a product of
    // factors. The "1" serves texts with nothing else above the line.
    static const std::map<std::string, double> symbol = {
        {"1", 1.0},      {"Pa", 1.0},          {"bar", 1e5},       {"at", 98066.5},
        {"psi", 6894.757}, {"kg", 1.0},        {"lb", 0.45359237}, {"m", 1.0},
        {"ft", 0.3048},  {"K", 1.0},           {"C", 1.0},         {"F", 5.0 / 9.0},
        {"J", 1.0},      {"kJ", 1e3},          {"kcal", 4186.8},   {"Btu", 1055.056},
        {"W", 1.0},      {"kW", 1e3},          {"s", 1.0},
    };
    known = true;
    if (text == " ") return 1.0;
    double size = 1.0;
    // Stays false once a slash has been met, so everything after it divides: "kcal/s/m/C" gives
    // 4186.8 / 1 / 1 / 1, and the text of index 31 in system 3 gives 6894.757 * 0.45359237 * (5/9)
    // / 1055.056, about 1.647.
    bool numerator = true;
    std::string token;
    auto apply = [&]() {
        int power = 1;
        std::string name = token;
        // A token such as "ft^3" splits into the name "ft" and the power 3, giving 0.3048 cubed,
        // about 0.02832. Without a caret the power stays 1.
        if (const auto caret = token.find('^'); caret != std::string::npos) {
            name = token.substr(0, caret);
            power = std::stoi(token.substr(caret + 1));
        }
        const auto it = symbol.find(name);
        if (it == symbol.end()) {
            // The size returned after this has no meaning, so the caller must test known before
            // using it.
            known = false;
            return;
        }
        const double factor = std::pow(it->second, power);
        size = numerator ? size * factor : size / factor;
        token.clear();
    };
    for (char c : text) {
        if (c == '/' || c == '\xFA') {
            // Applied before the flag changes, because the token in front of a slash still belongs
            // to the side that was current until then.
            apply();
            if (c == '/') numerator = false;
        } else {
            token += c;
        }
    }
    // No separator follows the last token, so it is applied here; a text of one symbol is handled
    // by this call alone.
    apply();
    return size;
}

TEST(H2otextUnits, TextsNameTheUnitsThatTheConversionUses)
{
    for (short k = 0; k < H2O_NPROP; ++k) {
        if (k == H2O_TSAT || k == H2O_T) continue; // absolute: an offset, checked below
        bool known = true;
        const double si_size = unit_size(h2o_unit_text[k][0], known);
        ASSERT_TRUE(known) << k << ": " << h2o_unit_text[k][0];
        EXPECT_EQ(si_size, 1.0) << k << ": the SI text names SI units";
        for (short s = 1; s < 4; ++s) {
            const double size = unit_size(h2o_unit_text[k][s], known);
            ASSERT_TRUE(known) << k << ": " << h2o_unit_text[k][s];
            // One SI unit expressed in system s.
            const double expected = si_size / size;
            // Bigger units give smaller numbers: for a text "psi" one Pa must convert to 1 /
            // 6894.757, about 1.450e-4. The tolerance is relative, so it suits very large and very
            // small factors alike.
            EXPECT_NEAR(unit_conv(UNITS_SI, s, k, 1.0), expected, 5e-4 * expected)
                << k << " in system " << s << ": " << h2o_unit_text[k][s];
        }
    }
    const char *absolute[4] = {"K", "C", "C", "F"};
    for (short s = 0; s < 4; ++s) {
        EXPECT_EQ(bytes(h2o_unit_text[H2O_T][s]), absolute[s]);
        EXPECT_EQ(bytes(h2o_unit_text[H2O_TSAT][s]), absolute[s]);
    }
}

} // namespace
