// Shared steps of the result tests: the key paths to a form, where each value
// of a result window stands on the screen, and what the library says it is.
#ifndef VAPLOX_TESTS_RESULT_SUPPORT_H
#define VAPLOX_TESTS_RESULT_SUPPORT_H

#include <cstdio>
#include <string>
#include <vector>

#include "shell_harness.h"

namespace result_support {

using namespace shell_harness;

// The result window: its interior starts at screen row 3, column 1.
constexpr int RESULT_TOP = 3;
constexpr int RESULT_LEFT = 1;
constexpr int RESULT_ROWS = 21;
constexpr int RESULT_COLS = 78;
constexpr int NAME_WIDTH = 10, VALUE_WIDTH = 15, UNIT_WIDTH = 11; // up to the frame

// Two-variable forms: interior at screen row 9, column 21; fields at column 22.
constexpr int FORM_FIELD_ROW = 10, FORM_FIELD_COL = 43;

inline std::string trimmed(std::string text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// Where property `index` stands in a window showing the request set `set`.
struct place {
    int row; // screen row
    int col; // screen column of the short name
};

inline place place_of(const computestruct& set, int index) {
    int n = 0;
    for (int i = 0; i < index; ++i)
        n += set.compute[i] != 0;
    const int window_row = n % 19 + 1;
    const int window_col = n < 19 ? 2 : 41;
    return {RESULT_TOP + window_row, RESULT_LEFT + window_col};
}

inline std::string shown_name(const Snapshot& s, const computestruct& set, int index) {
    const place p = place_of(set, index);
    return trimmed(s.at(p.row, p.col, NAME_WIDTH));
}
inline std::string shown_value(const Snapshot& s, const computestruct& set, int index) {
    const place p = place_of(set, index);
    return trimmed(s.at(p.row, p.col + 10, VALUE_WIDTH));
}
inline std::string shown_unit(const Snapshot& s, const computestruct& set, int index) {
    const place p = place_of(set, index);
    return trimmed(s.at(p.row, p.col + 25, UNIT_WIDTH));
}

inline std::string three_digits(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

// The library's own answer for a pair, in SI, converted into `units`.
struct library_state {
    h2ostruct values{};
    computestruct flags{};
};

inline library_state library_answer(short pair, double x_si, double y_si, const computestruct& request,
                                    short units) {
    library_state state;
    for (int i = 0; i < H2O_NPROP; ++i)
        state.flags.compute[i] = request.compute[i];
    h2ostruct si{};
    short status = 0;
    h2o_func(x_si, y_si, pair, UNITS_SI, &si, &state.flags, &status);
    unit_convert_all(UNITS_SI, units, &si, &state.values, &state.flags, &status);
    return state;
}

inline void close_info_box() { hl::key(K_SPACE); }

// From the menu bar to the form of a two-variable pair (the pull-down opens on
// its first item at the first opening of a pass). The way along the bar holds
// in every language; the hot keys do not.
inline void open_pair_form(int pair) {
    hl::keys({K_HOME, K_ENTER});
    for (int k = 0; k < pair; ++k)
        hl::key(K_DOWN);
    hl::key(K_ENTER);
}

inline void open_saturation_form(int item) {
    hl::keys({K_HOME, K_RIGHT, K_ENTER});
    for (int k = 0; k < item; ++k)
        hl::key(K_DOWN);
    hl::key(K_ENTER);
}

// Types the fields of a form in order; Enter on the last completes it.
inline void fill_form(const std::vector<const char*>& fields) {
    for (const char* text : fields) {
        type(text);
        hl::key(K_ENTER);
    }
}

// A key typed once a list has run: it arrives only when the program waits for
// it, so the list, which only peeks at the keyboard, does not see it.
inline void after_the_list(int key) {
    hl::pause(1);
    hl::key(key);
}

// Closes the result window, then the pull-down, and quits.
inline void close_result_and_quit() {
    hl::keys({K_ESC, K_ESC});
    quit_from_bar();
}

// Output device from the menu bar: Setup, Output Device, then the device; the
// Setup pull-down is closed again.
inline void choose_printer() { hl::keys({'p', 'o', 'p', K_ESC}); }
inline void choose_file(const char* name) {
    hl::keys({'p', 'o', 'f'});
    type(name);
    hl::keys({K_ENTER, K_ESC});
}

// A printed result page: two line feeds, the title, four line feeds, the 21
// interior lines of the window, a line feed, the unit system, a form feed.
struct printed_page {
    bool well_formed = false;
    std::string title;
    std::vector<std::string> lines; // 78 characters each
    std::string units;
};

inline printed_page parse_page(const std::string& bytes) {
    printed_page page;
    const std::string crlf = "\r\n";
    if (bytes.rfind(crlf + crlf, 0) != 0)
        return page;
    std::size_t at = 4;
    const std::size_t title_end = bytes.find(crlf, at);
    if (title_end == std::string::npos)
        return page;
    page.title = bytes.substr(at, title_end - at);
    at = title_end;
    if (bytes.compare(at, 8, crlf + crlf + crlf + crlf) != 0)
        return page;
    at += 8;
    for (int k = 0; k < RESULT_ROWS; ++k) {
        if (bytes.size() < at + RESULT_COLS + 2 || bytes.compare(at + RESULT_COLS, 2, crlf) != 0)
            return page;
        page.lines.push_back(bytes.substr(at, RESULT_COLS));
        at += RESULT_COLS + 2;
    }
    if (bytes.compare(at, 2, crlf) != 0)
        return page;
    at += 2;
    if (bytes.empty() || bytes.back() != '\f')
        return page;
    page.units = bytes.substr(at, bytes.size() - 1 - at);
    page.well_formed = page.units.find('\n') == std::string::npos;
    return page;
}

// A block of the output file: CR LF CR LF, the 21 interior lines, a form feed.
constexpr std::size_t FILE_BLOCK_SIZE = 4 + RESULT_ROWS * (RESULT_COLS + 2) + 1;

inline std::vector<std::vector<std::string>> parse_file_blocks(const std::string& bytes, bool& well_formed) {
    std::vector<std::vector<std::string>> blocks;
    well_formed = bytes.size() % FILE_BLOCK_SIZE == 0;
    for (std::size_t at = 0; well_formed && at < bytes.size(); at += FILE_BLOCK_SIZE) {
        const std::string block = bytes.substr(at, FILE_BLOCK_SIZE);
        well_formed = block.rfind("\r\n\r\n", 0) == 0 && block.back() == '\f';
        std::vector<std::string> lines;
        for (int k = 0; k < RESULT_ROWS && well_formed; ++k) {
            const std::size_t line = 4 + static_cast<std::size_t>(k) * (RESULT_COLS + 2);
            well_formed = block.compare(line + RESULT_COLS, 2, "\r\n") == 0;
            lines.push_back(block.substr(line, RESULT_COLS));
        }
        blocks.push_back(lines);
    }
    return blocks;
}

// A value in the interior lines of a page or a block.
inline std::string value_in_lines(const std::vector<std::string>& lines, const computestruct& set,
                                  int index) {
    const place p = place_of(set, index);
    const std::size_t row = static_cast<std::size_t>(p.row - RESULT_TOP);
    if (row >= lines.size())
        return {};
    return trimmed(lines[row].substr(static_cast<std::size_t>(p.col - RESULT_LEFT + 10), VALUE_WIDTH));
}

// The unit text of a two-variable value in the interior lines of a page or a block.
inline std::string shown_unit_in_lines(const std::vector<std::string>& lines, int index) {
    const place p = place_of(compute_p1p2, index);
    const std::size_t row = static_cast<std::size_t>(p.row - RESULT_TOP);
    if (row >= lines.size())
        return {};
    return trimmed(lines[row].substr(static_cast<std::size_t>(p.col - RESULT_LEFT + 25), UNIT_WIDTH));
}

// Every test starts as a fresh program would: no form opened yet.
class ResultTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        last_entry_p1p2 = -1;
        last_entry_p1 = -1;
    }
};

} // namespace result_support

#endif
