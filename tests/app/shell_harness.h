// Runs the calculator headless in a temporary working folder: keys come from a
// script, and a key the program never uses takes a picture of the screen while
// the program waits, so a test can look at every stage of one run.
#ifndef VAPLOX_TESTS_SHELL_HARNESS_H
#define VAPLOX_TESTS_SHELL_HARNESS_H

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "textwin.h"
#include "textwin_headless.h"
#include "vaplox.h"

namespace shell_harness {

namespace hl = textwin::headless;

// The camera key: bound by the test inside every run, never by the program.
constexpr int SNAP = K_CTRL_F10;

struct Snapshot {
    std::vector<std::string> rows; // 25 rows as UTF-8
    std::vector<std::string> cells; // the same rows as code page 437 bytes, one per column
    std::vector<std::vector<int>> attrs;
    int help_category;
    short language, units, device;

    bool contains(const std::string& text) const {
        for (const std::string& r : rows)
            if (r.find(text) != std::string::npos)
                return true;
        return false;
    }
    // The code page 437 text at a screen position.
    std::string at(int row, int col, std::size_t length) const {
        if (row < 0 || static_cast<std::size_t>(row) >= cells.size())
            return {};
        return cells[static_cast<std::size_t>(row)].substr(static_cast<std::size_t>(col), length);
    }
    int attr(int row, int col) const {
        if (row < 0 || static_cast<std::size_t>(row) >= attrs.size() || col < 0 || col >= SCREEN_COLS)
            return -1;
        return attrs[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    }
    std::string screen() const {
        std::string all;
        for (const std::string& r : rows)
            all += r + "\n";
        return all;
    }
};

inline std::vector<Snapshot>& snapshots() {
    static std::vector<Snapshot> taken;
    return taken;
}

inline void take_snapshot() {
    const int status = TcxlCtl; // the picture must not change what the program sees
    Snapshot s;
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        s.rows.push_back(hl::row_utf8(r));
        s.cells.push_back(hl::row(r));
        std::vector<int> row_attrs;
        for (int c = 0; c < SCREEN_COLS; ++c)
            row_attrs.push_back(hl::attr(r, c));
        s.attrs.push_back(std::move(row_attrs));
    }
    s.help_category = HLPCAT();
    s.language = setup;
    s.units = unit_system;
    s.device = output_device;
    snapshots().push_back(std::move(s));
    TcxlCtl = status;
}

// The action key: runs what the test put here, while the program waits for a key.
constexpr int ACT = 0x6600; // Ctrl+F9
inline std::function<void()>& pending_action() {
    static std::function<void()> action;
    return action;
}
inline void run_pending_action() {
    if (pending_action())
        pending_action()();
}

// Run inside the program right after the layer is set up: the test's own keys.
inline void bind_test_keys() {
    KBNDSET(SNAP, take_snapshot);
    KBNDSET(ACT, run_pending_action);
}

inline std::filesystem::path help_source_folder() { return VAPLOX_HELP_SOURCE_DIR; }

// A parameterised case's description as a test name.
inline std::string case_name(const std::string& description) {
    std::string name;
    for (const char c : description)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name.empty() ? "none" : name;
}

// Characters of a key the program reads as typed.
inline void type(const char* text) {
    for (const char* c = text; *c != '\0'; ++c)
        hl::key(K_CHAR(static_cast<unsigned char>(*c)));
}

// Quit, Yes from the menu bar with no pull-down open, in any language: the
// hot keys differ, the path through the bar does not.
inline void quit_from_bar() { hl::keys({K_END, K_ENTER, K_UP, K_ENTER}); }

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        original_ = std::filesystem::current_path();
        char pattern[] = "/tmp/vaplox_shell_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        std::filesystem::current_path(folder_);
        // Every test but those about missing help has the help files in its folder;
        // without them each pass of the main loop shows three error boxes.
        copy_help_files();
        hl::install();
        hl::set_exhaust_limit(20);
        snapshots().clear();
        pending_action() = nullptr;
        vaplox_on_layer_ready(bind_test_keys);
    }

    void TearDown() override {
        vaplox_on_layer_ready(nullptr);
        pending_action() = nullptr;
        hl::uninstall();
        std::filesystem::current_path(original_);
        std::error_code ignored;
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(folder_, ignored);
    }

    // Runs the whole program with the given options; the script must end it.
    void run(std::vector<std::string> options = {}) {
        std::vector<std::string> words{"vaplox"};
        words.insert(words.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        ASSERT_NO_THROW(vaplox_main(static_cast<int>(words.size()), argv.data()));
        EXPECT_EQ(hl::exhausted_count(), 0) << "the program asked for more keys than the script held";
    }

    static void remove_help_files() {
        for (const char* name : {"IFCHELP.ENG", "IFCHELP.GER", "IFCHELP.ESP", "IFCHELP.FRE"})
            std::filesystem::remove(name);
    }

    void copy_help_files() {
        for (const char* name : {"IFCHELP.ENG", "IFCHELP.GER", "IFCHELP.ESP", "IFCHELP.FRE"})
            std::filesystem::copy_file(help_source_folder() / name, folder_ / name);
    }

    static void write_file(const char* name, const std::vector<unsigned char>& bytes) {
        std::ofstream out(name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    static std::vector<unsigned char> file_bytes(const char* name) {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static bool exists(const char* name) { return std::filesystem::exists(name); }

    const Snapshot& shot(std::size_t k) {
        static const Snapshot none{};
        EXPECT_LT(k, snapshots().size()) << "picture " << k << " was not taken";
        return k < snapshots().size() ? snapshots()[k] : none;
    }

    std::filesystem::path folder_;

private:
    std::filesystem::path original_;
};

} // namespace shell_harness

#endif
