// The settings file "ifc.set": saved from the menu, loaded at start and from the
// menu, refused when it is write-protected, short or out of range.
#include "shell_harness.h"

namespace {

using namespace shell_harness;

constexpr int STATUS_ROW = 23;
constexpr int STATUS_UNITS_COL = 22, STATUS_DEVICE_COL = 62;

using Bytes = std::vector<unsigned char>;

// Builds the file image byte by byte: the three codes come first and the name starts at byte 3. At
// most 12 characters are copied, so they end at byte 14 and byte 15 stays zero behind even the
// longest name.
Bytes settings(unsigned char language, unsigned char units, unsigned char device, const char* name = "") {
    Bytes bytes(16, 0);
    bytes[0] = language;
    bytes[1] = units;
    bytes[2] = device;
    for (std::size_t k = 0; name[k] != '\0' && k < 12; ++k)
        bytes[3 + k] = static_cast<unsigned char>(name[k]);
    return bytes;
}

class ShellSettings : public ShellTest {};

TEST_F(ShellSettings, SaveWritesTheSixteenBytesAndANewStartUsesThem) {
    // File RESULT.TXT, Printer, technical units, German; then Save in German ("i").
    hl::keys({K_SPACE, 'p', 'o', 'f'});
    type("RESULT.TXT");
    hl::keys({K_ENTER, 'o', 'p', 'u', 't', 'a', 'g', 'p', 'i', K_ESC});
    quit_from_bar();
    run();
    EXPECT_TRUE(exists("RESULT.TXT"));
    // Language 1, unit system 2 and device 1 come first. The ten characters of the name fill bytes
    // 3 to 12, which leaves three zeros up to the sixteenth byte.
    const Bytes expected = {0x01, 0x02, 0x01, 'R', 'E', 'S', 'U', 'L', 'T', '.', 'T', 'X', 'T', 0x00, 0x00, 0x00};
    EXPECT_EQ(file_bytes("ifc.set"), expected);

    // The snapshots of the first session must go, because shot(0) and shot(1) below are meant to
    // be those of the second start. No menu choice is queued for it, so its German texts and units
    // can only come from the file.
    snapshots().clear();
    hl::clear_keys();
    hl::keys({SNAP, K_SPACE, SNAP});
    quit_from_bar();
    run();
    EXPECT_TRUE(shot(0).contains("Zustandsgrößen von Wasser und Wasserdampf"));
    EXPECT_EQ(shot(1).at(STATUS_ROW, STATUS_UNITS_COL, 27), "Technisches Einheitensystem");
    EXPECT_EQ(shot(1).at(STATUS_ROW, STATUS_DEVICE_COL, 7), "Drucker");
    EXPECT_EQ(std::string(output_file_name), "RESULT.TXT");
    EXPECT_EQ(output_file(), nullptr) << "a loaded device File opens no file";
}

TEST_F(ShellSettings, SaveKeepsSetupOpen) {
    // Setup is still open after Save, so the Escape is needed to get back to the bar, where
    // quit_from_bar() expects to begin.
    hl::keys({K_SPACE, 'p', 's', SNAP, K_ESC});
    quit_from_bar();
    run();
    EXPECT_TRUE(shot(0).contains("Save of Setup"));
    EXPECT_EQ(file_bytes("ifc.set"), settings(0, 1, 0));
}

TEST_F(ShellSettings, LoadFromTheMenuRestartsInTheLoadedLanguage) {
    // The file differs from the defaults in language and units. The first snapshot is taken after
    // the switch to English, so German and British units in the second one prove that Load applied
    // the file again.
    write_file("ifc.set", settings(1, 3, 0));
    // Start in German, change to English ("Sprache" S, "Englisch" E), then load again.
    hl::keys({K_SPACE, 'p', 's', 'e', SNAP, 'p', 'l', SNAP});
    quit_from_bar();
    run();
    EXPECT_TRUE(shot(0).contains("Water and Steam"));
    EXPECT_EQ(shot(0).language, 0);
    EXPECT_TRUE(shot(1).contains("Wasser und Dampf"));
    EXPECT_FALSE(shot(1).contains("Laden einer Voreinstellung")) << "the restart closed Setup";
    EXPECT_EQ(shot(1).at(STATUS_ROW, STATUS_UNITS_COL, 26), "Britisches Einheitensystem");
}

TEST_F(ShellSettings, LoadingMatchingSettingsStillRebuildsTheScreen) {
    // These are the values the program starts with anyway, so no setting can show that Load did
    // anything. The evidence is the closed menu and the highlight back on the first item.
    write_file("ifc.set", settings(0, 1, 0));
    hl::keys({K_SPACE, 'p', 'l', SNAP});
    quit_from_bar();
    run();
    EXPECT_FALSE(shot(0).contains("Load of Setup"));
    EXPECT_EQ(shot(0).attr(1, 2), 0x70) << "a new pass starts on the first bar item";
}

TEST_F(ShellSettings, LoadWithoutAFileChangesNothingAndDoesNotRestart) {
    hl::keys({K_SPACE, 'p', 'l', SNAP, K_ESC});
    quit_from_bar();
    run();
    EXPECT_TRUE(shot(0).contains("Load of Setup")) << "Setup stays open";
}

// A file that must not be used: the start keeps the defaults.
struct RefusedCase {
    const char* what;
    Bytes bytes;
    bool write_protected;
    bool told; // the error box says so
};

class ShellSettingsRefused : public ShellTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ShellSettingsRefused, KeepsTheDefaults) {
    // Each case goes through one start. The file has to exist before run(), since it is read
    // before the first box is shown.
    const RefusedCase& c = GetParam();
    write_file("ifc.set", c.bytes);
    if (c.write_protected) {
        ASSERT_EQ(chmod("ifc.set", 0444), 0);
    }
    // A reported file puts one more box in front, and it needs its own key. Without this pair the
    // later snapshots would all be one box behind.
    if (c.told)
        hl::keys({SNAP, K_SPACE}); // the error box before the information box
    hl::keys({SNAP, K_SPACE, SNAP});
    quit_from_bar();
    run();
    // Index of the information box: with an error box the order is error 0, information 1, bar 2;
    // without one it is information 0, bar 1.
    const std::size_t first = c.told ? 1 : 0;
    if (c.told) {
        EXPECT_TRUE(shot(0).contains("ifc.set is damaged")) << c.what;
    }
    EXPECT_TRUE(shot(first).contains("Properties of Water and Steam")) << c.what;
    EXPECT_FALSE(shot(first).contains("[ Error ]")) << c.what;
    const Snapshot& bar = shot(first + 1);
    // The valid fields beside a bad one differ from the defaults too: the case with device 3 also
    // carries language 1 and units 2. A file applied only in part would therefore fail here.
    EXPECT_EQ(bar.language, 0) << c.what;
    EXPECT_EQ(bar.units, 1) << c.what;
    EXPECT_EQ(bar.device, 0) << c.what;
    EXPECT_EQ(bar.at(STATUS_ROW, STATUS_UNITS_COL, 22), "SI - Engineering Units") << c.what;
    EXPECT_EQ(std::string(output_file_name), "") << c.what;
    EXPECT_EQ(file_bytes("ifc.set"), c.bytes) << "the file itself is left alone: " << c.what;
}

// GoogleTest finds this by argument-dependent lookup and prints the short description in place of
// the raw bytes of the case.
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.what; }

// Works on its own copy, so the caller's bytes stay whole. A length above the present size would
// append zeros.
Bytes cut(Bytes bytes, std::size_t length) {
    bytes.resize(length);
    return bytes;
}

// The bad codes lie just past values that other tests load with success: language 3, unit system 3
// and device 2 are accepted. In the same way 14 bytes are refused while 15 are enough.
INSTANTIATE_TEST_SUITE_P(
    Files, ShellSettingsRefused,
    ::testing::Values(RefusedCase{"write-protected", settings(1, 2, 1, "A.TXT"), true, false},
                      RefusedCase{"empty", {}, false, true},
                      RefusedCase{"14 bytes", cut(settings(1, 2, 1, "A.TXT"), 14), false, true},
                      RefusedCase{"language 4", settings(4, 2, 1), false, true},
                      RefusedCase{"unit system 4", settings(1, 4, 1), false, true},
                      RefusedCase{"output device 3", settings(1, 2, 3), false, true},
                      RefusedCase{"all bytes 255", Bytes(16, 0xFF), false, true}),
    [](const auto& info) { return case_name(info.param.what); });

TEST_F(ShellSettings, FifteenBytesAreEnough) {
    // Only byte 15 is cut off, which settings() leaves zero, so the three codes and the whole name
    // field are still there.
    write_file("ifc.set", cut(settings(3, 0, 2, "OUT.TXT"), 15));
    hl::keys({SNAP, K_SPACE, SNAP});
    quit_from_bar();
    run();
    EXPECT_TRUE(shot(0).contains("Propiétés d' Eau et Vapeur"));
    // The expected text is converted because the screen holds one byte for each cell: the accented
    // letter takes one column there but two bytes in UTF-8.
    EXPECT_EQ(shot(1).at(STATUS_ROW, STATUS_DEVICE_COL, 15), CP437("Mise en Mémoire"));
    EXPECT_EQ(std::string(output_file_name), "OUT.TXT");
}

TEST_F(ShellSettings, TwelveCharacterNameIsKeptWhole) {
    // Twelve characters fill bytes 3 to 14 completely. Saving at once writes the loaded values
    // back, so a character lost in either direction shows up in the byte comparison.
    write_file("ifc.set", settings(0, 1, 2, "ABCDEFGH.TXT"));
    hl::keys({K_SPACE, 'p', 's', K_ESC});
    quit_from_bar();
    run();
    EXPECT_EQ(std::string(output_file_name), "ABCDEFGH.TXT");
    EXPECT_EQ(file_bytes("ifc.set"), settings(0, 1, 2, "ABCDEFGH.TXT"));
}

TEST_F(ShellSettings, SaveThatCannotCreateTheFileWritesNothingAndSaysSo) {
    // A directory of the same name makes creating the file fail whatever rights the user has. It
    // raises no box at the start: a single space leads to the menu.
    std::filesystem::create_directory("ifc.set");
    hl::keys({K_SPACE, 'p', 's', SNAP, K_SPACE, K_ESC});
    quit_from_bar();
    run();
    EXPECT_TRUE(shot(0).contains("ifc.set cannot be written"));
    EXPECT_TRUE(std::filesystem::is_directory("ifc.set"));
}

TEST_F(ShellSettings, SaveOverAWriteProtectedFileIsRefused) {
    // Chosen to differ from the defaults 0, 1, 0 that Save would write, so an overwritten file
    // could not pass the comparison. Being protected, the file is not loaded either, which is why
    // the message is expected in English.
    const Bytes before = settings(2, 0, 0);
    write_file("ifc.set", before);
    ASSERT_EQ(chmod("ifc.set", 0444), 0);
    hl::keys({K_SPACE, 'p', 's', SNAP, K_SPACE, K_ESC});
    quit_from_bar();
    run();
    EXPECT_TRUE(shot(0).contains("ifc.set cannot be written"));
    EXPECT_EQ(file_bytes("ifc.set"), before);
}

TEST_F(ShellSettings, DamagedFileFromTheMenuIsToldInTheCurrentLanguageAndChangesNothing) {
    // The file appears only when the ACT key is reached, after the start and the change to German.
    // Written earlier, its three bytes would already raise the error box at start-up.
    pending_action() = [] { write_file("ifc.set", {0, 0, 0}); };
    hl::keys({K_SPACE, 'p', 'a', 'g', ACT, 'p', 'l', SNAP, K_SPACE, SNAP, K_ESC});
    quit_from_bar();
    run();
    EXPECT_TRUE(shot(0).contains("ifc.set ist beschädigt"));
    EXPECT_TRUE(shot(1).contains("Laden einer Voreinstellung")) << "no restart: Setup stays open";
    EXPECT_EQ(shot(1).language, 1);
    EXPECT_EQ(shot(1).units, 1);
}

} // namespace
