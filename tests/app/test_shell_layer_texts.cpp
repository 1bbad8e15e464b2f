// The text-window layer's own messages in the user's language: the error box of
// a print that failed and the notice of a terminal too small, changing with the
// language at run time.
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "test_result_support.h"

namespace {

using namespace result_support;

// One stop of a journey through the languages: the keys that pick the language
// from the menu bar (Setup, Language, then the language, in the language left)
// and what the layer then says.
struct LanguageCase {
    short language;
    std::vector<int> keys_from_bar;
    const char* print_failed; // a spooler that ends with status 3
    std::vector<std::string> too_small;
};

const char* const english_print_failed = "Printing failed: lp ended with status 3";
const std::vector<std::string> english_too_small = {
    "The terminal is too small.", "This program needs at least 80 x 25 characters.",
    "Please make the terminal larger to go on.", "(now 60 x 20)"};

// From English through German, Spanish and French back to English.
const LanguageCase journey[] = {
    {0, {}, english_print_failed, english_too_small},
    {1, {'p', 'a', 'g'}, "Drucken fehlgeschlagen: lp endete mit Status 3",
     {"Das Terminal ist zu klein.", "Dieses Programm braucht mindestens 80 x 25 Zeichen.",
      "Bitte vergrößern Sie das Terminal, um fortzufahren.", "(jetzt 60 x 20)"}},
    {2, {'p', 's', 's'}, "Error al imprimir: lp terminó con el código 3",
     {"El terminal es demasiado pequeño.", "Este programa necesita al menos 80 x 25 caracteres.",
      "Agrande el terminal para continuar.", "(ahora 60 x 20)"}},
    {3, {'p', 'i', 'f'}, "Échec de l'impression : lp s'est terminé avec le code 3",
     {"Le terminal est trop petit.", "Ce programme a besoin d'au moins 80 x 25 caractères.",
      "Agrandissez le terminal pour continuer.", "(actuellement 60 x 20)"}},
    {0, {'p', 'l', 'n'}, english_print_failed, english_too_small},
};

class ShellLayerTexts : public ResultTest {
protected:
    void SetUp() override {
        ResultTest::SetUp();
        const char* path = std::getenv("PATH");
        saved_path_ = path ? path : "";
        const std::string spooler = (folder_ / "spooler").string();
        std::filesystem::create_directory(spooler);
        std::ofstream(spooler + "/lp") << "#!/bin/sh\nPATH=/usr/bin:/bin\ncat > /dev/null\nexit 3\n";
        std::filesystem::permissions(spooler + "/lp", std::filesystem::perms::owner_all);
        setenv("PATH", spooler.c_str(), 1);
        hl::print_through_spooler(true);
        notices().clear();
    }
    void TearDown() override {
        setenv("PATH", saved_path_.c_str(), 1);
        ResultTest::TearDown();
    }
    static std::vector<std::vector<std::string>>& notices() {
        static std::vector<std::vector<std::string>> seen;
        return seen;
    }
    // Steam at 10 bar and 200 C printed with Ctrl+Right; inside the error box a
    // picture of the screen and the notice a 60 x 20 terminal would show.
    static void print_and_look() {
        open_pair_form(GIVEN_PT);
        fill_form({"10", "200"});
        hl::keys({K_CTRL_RIGHT, SNAP, ACT, K_ENTER, K_ESC, K_ESC});
    }

private:
    std::string saved_path_;
};

// Every pass of the main loop speaks the language just chosen, also when it is
// English again.
TEST_F(ShellLayerTexts, PrintingBoxAndTooSmallNoticeFollowTheLanguage) {
    pending_action() = [] { notices().push_back(hl::too_small_notice(60, 20)); };
    close_info_box();
    for (const LanguageCase& c : journey) {
        for (const int key : c.keys_from_bar)
            hl::key(key);
        print_and_look();
    }
    quit_from_bar();
    run();
    ASSERT_EQ(notices().size(), std::size(journey));
    for (std::size_t k = 0; k < std::size(journey); ++k) {
        const LanguageCase& c = journey[k];
        EXPECT_EQ(shot(k).language, c.language) << k;
        EXPECT_TRUE(shot(k).contains("[ Error ]")) << shot(k).screen();
        EXPECT_TRUE(shot(k).contains(c.print_failed)) << shot(k).screen();
        EXPECT_EQ(notices()[k], c.too_small) << k;
    }
}

// Started in the saved language, the layer speaks it from the information box on.
TEST_F(ShellLayerTexts, TheSavedLanguageHoldsFromTheInformationBoxOn) {
    std::vector<unsigned char> saved(16, 0);
    saved[0] = 3; // French, SI units, the screen
    write_file("ifc.set", saved);
    pending_action() = [] { notices().push_back(hl::too_small_notice(60, 20)); };
    hl::keys({ACT, K_SPACE});
    quit_from_bar();
    run();
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(notices()[0], journey[3].too_small);
}

} // namespace
