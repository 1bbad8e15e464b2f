// F1 shows the help page of the place the user is at; without help files the
// program says so at every pass and goes on.
#include "shell_harness.h"

namespace {

using namespace shell_harness;

// The help window covers the screen; its first interior row holds the page heading.
constexpr int HEADING_ROW = 1, HEADING_COL = 2;

struct HelpPlace {
    const char* where;
    std::vector<int> keys; // from the bar, after the information box
    const char* heading;   // of the page of the place's help category
};

void PrintTo(const HelpPlace& p, std::ostream* out) { *out << p.where; }

class ShellHelp : public ShellTest, public ::testing::WithParamInterface<HelpPlace> {};

TEST_P(ShellHelp, F1ShowsThePageOfThePlace) {
    const HelpPlace& p = GetParam();
    hl::key(K_SPACE);
    for (int k : p.keys)
        hl::key(k);
    hl::keys({SNAP, K_F1, SNAP, K_ESC, SNAP});
    // Escape back to the bar whatever is open; Escape on the bar only starts a new pass.
    hl::keys({K_ESC, K_ESC, K_ESC, K_ESC});
    quit_from_bar();
    run();
    const Snapshot& help = shot(1);
    EXPECT_NE(help.rows[0].find(" [ Help ] "), std::string::npos) << p.where;
    const std::string heading = CP437(p.heading);
    EXPECT_EQ(help.at(HEADING_ROW, HEADING_COL, heading.size() + 1), heading + " ") << p.where << "\n" << help.screen();
    EXPECT_EQ(shot(2).rows, shot(0).rows) << "closing help gives back the screen: " << p.where;
}

INSTANTIATE_TEST_SUITE_P(
    Places, ShellHelp,
    ::testing::Values(HelpPlace{"menu bar", {}, "The menu bar"},
                      HelpPlace{"two-variable pull-down", {'w'}, "Water and Steam"},
                      HelpPlace{"saturation pull-down", {'s'}, "Saturated Water and Steam"},
                      HelpPlace{"Setup pull-down", {'p'}, "Setup"},
                      HelpPlace{"information box", {'i'}, "Information box"},
                      HelpPlace{"Quit pull-down", {'q'}, "Quit"},
                      HelpPlace{"units submenu", {'p', 'u'}, "System of Units"},
                      HelpPlace{"language submenu", {'p', 'a'}, "Language"},
                      HelpPlace{"output-device submenu", {'p', 'o'}, "Output Device"},
                      HelpPlace{"file-name form", {'p', 'o', 'f'}, "Output Device"}),
    [](const auto& info) { return case_name(info.param.where); });

class ShellHelpFiles : public ShellTest {
protected:
    // Takes the page of one category out of a help file of the test's folder.
    static void without_page(const char* name, int category) {
        const std::vector<unsigned char> bytes = file_bytes(name);
        std::string text(bytes.begin(), bytes.end());
        const std::size_t start = text.find("\n@@ " + std::to_string(category) + " ");
        ASSERT_NE(start, std::string::npos) << name;
        const std::size_t end = text.find("\n@@ ", start + 1);
        text.erase(start, end == std::string::npos ? std::string::npos : end - start);
        write_file(name, std::vector<unsigned char>(text.begin(), text.end()));
    }
};

TEST_F(ShellHelpFiles, WithoutHelpFilesThreeErrorBoxesAtEveryPassAndTheProgramGoesOn) {
    remove_help_files();
    hl::keys({K_SPACE, SNAP, K_SPACE, SNAP, K_SPACE, SNAP, K_SPACE, SNAP, K_F1, SNAP});
    hl::keys({K_ESC, K_SPACE, K_SPACE, K_SPACE, SNAP}); // a new pass, three boxes again
    hl::keys({'p', 'u', 'b', SNAP, K_ESC});
    quit_from_bar();
    run();
    EXPECT_TRUE(shot(0).contains("No help-file found"));
    EXPECT_TRUE(shot(1).contains("No help defined"));
    EXPECT_TRUE(shot(2).contains("No help defined"));
    EXPECT_FALSE(shot(3).contains("[ Error ]"));
    EXPECT_EQ(shot(4).rows, shot(3).rows) << "F1 does nothing";
    EXPECT_FALSE(shot(5).contains("[ Error ]"));
    EXPECT_EQ(shot(6).units, 3) << "the menus work without help";
}

TEST_F(ShellHelpFiles, HelpTitleAndPagesFollowTheLanguage) {
    struct Case {
        int language_key; // in the English language submenu
        const char* title;
        const char* heading;
    };
    for (const Case& c : {Case{'s', " [ Ayuda ] ", "La barra de menús"}, Case{'f', " [ Aide ] ", "La barre de menus"}}) {
        snapshots().clear();
        hl::clear_keys();
        hl::keys({K_SPACE, 'p', 'a', c.language_key, K_F1, SNAP, K_ESC});
        quit_from_bar();
        run();
        EXPECT_NE(shot(0).rows[0].find(c.title), std::string::npos) << c.title;
        EXPECT_NE(shot(0).rows[HEADING_ROW].find(c.heading), std::string::npos) << shot(0).screen();
    }
}

// The help window's own texts follow the language too: the keys in its bottom
// border (a page longer than the window) and the notice for a missing page.
TEST_F(ShellHelpFiles, HelpWindowKeysAndNoticeFollowTheLanguage) {
    struct Case {
        unsigned char language;
        const char* file;
        const char* keys;
        const char* notice;
    };
    for (const Case& c :
         {Case{0, "IFCHELP.ENG", "PgUp PgDn: scroll   Esc: close", "No help is available for this topic."},
          Case{1, "IFCHELP.GER", "Bild auf Bild ab: blättern   Esc: schließen", "Zu diesem Thema gibt es keine Hilfe."},
          Case{2, "IFCHELP.ESP", "RePág AvPág: desplazar   Esc: cerrar", "No hay ayuda para este tema."},
          Case{3, "IFCHELP.FRE", "Pg préc Pg suiv : défiler   Échap : fermer",
               "Aucune aide n'est disponible pour ce sujet."}}) {
        snapshots().clear();
        hl::clear_keys();
        write_file("ifc.set", {c.language, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        without_page(c.file, 1);
        // F1 on the bar finds no page; F1 in the two-variable pull-down a long one.
        hl::keys({K_SPACE, K_F1, SNAP, K_ESC, K_HOME, K_ENTER, K_F1, SNAP, K_ESC, K_ESC});
        quit_from_bar();
        run();
        EXPECT_TRUE(shot(0).contains(c.notice)) << shot(0).screen();
        EXPECT_NE(shot(1).rows[SCREEN_ROWS - 1].find(c.keys), std::string::npos) << shot(1).screen();
    }
}

} // namespace
