// Help on F1: binds the help file of the current language at every pass of the
// main loop and keeps the current help category as windows open and close.
#include <unistd.h>

#include <climits>
#include <string>

#include "textwin.h"
#include "vaplox.h"

namespace {

const char* const help[LANGUAGES] = {"IFCHELP.ENG", "IFCHELP.GER", "IFCHELP.ESP", "IFCHELP.FRE"};
const char* const help_titles[LANGUAGES] = {" [ Help ] ", " [ Hilfe ] ", " [ Ayuda ] ", " [ Aide ] "};

// The help window's own texts (UTF-8; shown in code page 437): its keys, the
// notice for a place without a page, the notice for a file that cannot be read.
const char* const help_keys[LANGUAGES] = {
    " ↑↓ PgUp PgDn: scroll   Esc: close ", " ↑↓ Bild auf Bild ab: blättern   Esc: schließen ",
    " ↑↓ RePág AvPág: desplazar   Esc: cerrar ", " ↑↓ Pg préc Pg suiv : défiler   Échap : fermer "};
const char* const help_missing[LANGUAGES] = {
    "No help is available for this topic.", "Zu diesem Thema gibt es keine Hilfe.",
    "No hay ayuda para este tema.", "Aucune aide n'est disponible pour ce sujet."};
const char* const help_unreadable[LANGUAGES] = {
    "The help file cannot be read.", "Die Hilfedatei kann nicht gelesen werden.",
    "No se puede leer el archivo de ayuda.", "Le fichier d'aide ne peut pas être lu."};

// Colours of the help display.
constexpr int HELP_WINDOW_ATTR = 0x37;
constexpr int HELP_BORDER_ATTR = 0x3F;
constexpr int HELP_NOTICE_ATTR = 0x30;
constexpr int HELP_HEADING_ATTR = 0x3F;
constexpr int HELP_HINT_ATTR = 0x73;
constexpr int HELP_TITLE_ATTR = 0x3F;

// The help window covers the whole screen.
constexpr int HELP_TOP = 0, HELP_LEFT = 0, HELP_BOTTOM = SCREEN_ROWS - 1, HELP_RIGHT = SCREEN_COLS - 1;

// The folder of the running program; empty when it cannot be found.
std::string program_folder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    const std::string program(path, static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string() : program.substr(0, slash == 0 ? 1 : slash);
}

// Help files are looked up in the current folder first, then in the data folder, which
// lies at the same place relative to the program in the build and after installation
// (bin/vaplox and share/vaplox/).
void set_help_folders() {
    const std::string program = program_folder();
    const std::string data = program.empty() ? std::string() : program + "/" + VAPLOX_DATA_FROM_PROGRAM;
    // A folder whose name holds the separator cannot be listed; the current folder still is.
    const std::string folders = data.empty() || data.find(':') != std::string::npos ? "." : ".:" + data;
    HLPPATH(folders.c_str());
}

void set_help_window_and_title() {
    ERROR_HANDLER(HLPWIND(HELP_TOP, HELP_LEFT, HELP_BOTTOM, HELP_RIGHT, BOX_SINGLE));
    ERROR_HANDLER(HLPTTL(help_titles[setup], TP_CENTER, HELP_TITLE_ATTR));
}

} // namespace

void ACTIVATE_HELP() {
    HLPOFF(); // releases the binding of the previous pass; none at the first pass
    set_help_folders();
    ERROR_HANDLER(HLPDEF(help[setup], K_F1, HELP_WINDOW_ATTR, HELP_BORDER_ATTR, HELP_NOTICE_ATTR, HELP_HEADING_ATTR,
                         HELP_HINT_ATTR, BOX_DOUBLE, HELP_BEFORE));
    HLPTXT(CP437(help_keys[setup]), CP437(help_missing[setup]), CP437(help_unreadable[setup]));
    set_help_window_and_title();
}

void HELP_BEFORE() { set_help_window_and_title(); }

void SET_HLP_CAT(short category) {
    if (HLPDEFINED() == 0)
        return;
    ERROR_HANDLER(HLPADD(category));
}

void RESET_HLP_CAT() {
    if (HLPDEFINED() == 0)
        return;
    ERROR_HANDLER(HLPPOP());
}

void SHOW_HLP_CAT(short category) {
    if (HLPDEFINED() == 0)
        return;
    ERROR_HANDLER(HLPSET(category));
}

void DO_HELP() {}
void DEACTIVATE_HELP() {}
