// Message texts, one row per message, one column per language (English,
// German, Spanish, French). "{w}" stands for the offending word, "{d}" for
// the detail. The two messages of a failed state are the library's, which the
// calculator shows too.
#include "messages.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "cp437.h"
#include "h2olib.h"

namespace vaplox_cli {
namespace {

// The language number is used directly as the column index, so the order of the texts in each row
// must follow the library's language codes. A further language needs this count raised and a text
// added to every row.
constexpr std::size_t language_count = 4;
using Texts = std::array<const char *, language_count>;

// A row with fewer texts than languages still compiles: the rest become null pointers, and fill()
// cannot take a pattern from one.
struct Entry {
    Msg id;
    Texts text;
};

// message() searches the rows by id, so their order is free, and of two rows with the same id the
// first would win. out_of_domain and no_solution have no row because message() answers them from
// the library before it gets here. The texts keep to ASCII, with "ue" for a German umlaut and no
// accents. A placeholder may stand at any place in a text, more than once or not at all, so each
// language can order its words as it needs.
constexpr Entry table[] = {
    {Msg::unknown_variable,
     {"unknown variable '{w}' (p T h v rho s X)", "unbekannte Variable '{w}' (p T h v rho s X)",
      "variable desconocida '{w}' (p T h v rho s X)", "variable inconnue '{w}' (p T h v rho s X)"}},
    {Msg::unknown_saturation_variable,
     {"unknown variable of the saturation line '{w}' (p T h' h'' v' v'' s' s'' u' u'' rho' rho'' dp/dT r phi)",
      "unbekannte Variable der Saettigungslinie '{w}' (p T h' h'' v' v'' s' s'' u' u'' rho' rho'' dp/dT r phi)",
      "variable desconocida de la linea de saturacion '{w}' (p T h' h'' v' v'' s' s'' u' u'' rho' rho'' dp/dT r phi)",
      "variable inconnue de la ligne de saturation '{w}' (p T h' h'' v' v'' s' s'' u' u'' rho' rho'' dp/dT r phi)"}},
    {Msg::unknown_unit,
     {"unknown unit '{w}' for {d}", "unbekannte Einheit '{w}' fuer {d}",
      "unidad desconocida '{w}' para {d}", "unite inconnue '{w}' pour {d}"}},
    {Msg::unknown_pair,
     {"no state is given by '{w}' (pairs: p,T p,h p,v p,rho p,s v,T rho,T s,T h,s X,T X,p)",
      "kein Zustand aus '{w}' (Paare: p,T p,h p,v p,rho p,s v,T rho,T s,T h,s X,T X,p)",
      "ningun estado con '{w}' (pares: p,T p,h p,v p,rho p,s v,T rho,T s,T h,s X,T X,p)",
      "aucun etat par '{w}' (paires: p,T p,h p,v p,rho p,s v,T rho,T s,T h,s X,T X,p)"}},
    {Msg::unknown_property,
     {"unknown property '{w}'", "unbekannte Eigenschaft '{w}'", "propiedad desconocida '{w}'",
      "propriete inconnue '{w}'"}},
    {Msg::unknown_derivative,
     {"unknown derivative '{w}' (for example dv/dT|p)", "unbekannte Ableitung '{w}' (zum Beispiel dv/dT|p)",
      "derivada desconocida '{w}' (por ejemplo dv/dT|p)", "derivee inconnue '{w}' (par exemple dv/dT|p)"}},
    {Msg::bad_number,
     {"not a number: '{w}'", "keine Zahl: '{w}'", "no es un numero: '{w}'", "pas un nombre: '{w}'"}},
    {Msg::bad_assignment,
     {"not a given value: '{w}' (for example p=10bar)", "kein gegebener Wert: '{w}' (zum Beispiel p=10bar)",
      "no es un valor dado: '{w}' (por ejemplo p=10bar)", "pas une valeur donnee: '{w}' (par exemple p=10bar)"}},
    {Msg::bad_range,
     {"not a range: '{w}' (for example 1..100bar:10:log)",
      "kein Bereich: '{w}' (zum Beispiel 1..100bar:10:log)",
      "no es un intervalo: '{w}' (por ejemplo 1..100bar:10:log)",
      "pas un intervalle: '{w}' (par exemple 1..100bar:10:log)"}},
    {Msg::bad_count,
     {"not a number of values: '{w}'", "keine Anzahl Werte: '{w}'", "no es un numero de valores: '{w}'",
      "pas un nombre de valeurs: '{w}'"}},
    {Msg::repeated_variable,
     {"variable given twice: '{w}'", "Variable doppelt angegeben: '{w}'", "variable dada dos veces: '{w}'",
      "variable donnee deux fois: '{w}'"}},
    {Msg::missing_values,
     {"{d} given values needed, for example {w}", "{d} Werte noetig, zum Beispiel {w}",
      "se necesitan {d} valores, por ejemplo {w}", "{d} valeurs necessaires, par exemple {w}"}},
    {Msg::too_many_values,
     {"one value too many: '{w}'", "ein Wert zu viel: '{w}'", "un valor de mas: '{w}'",
      "une valeur de trop: '{w}'"}},
    {Msg::unknown_column,
     {"no column '{w}' in the header", "keine Spalte '{w}' in der Kopfzeile",
      "ninguna columna '{w}' en la cabecera", "pas de colonne '{w}' dans l'en-tete"}},
    {Msg::header_variables,
     {"the header names the given variables '{w}'; choose {d} with --given",
      "die Kopfzeile nennt die Variablen '{w}'; waehlen Sie {d} mit --given",
      "la cabecera nombra las variables '{w}'; elija {d} con --given",
      "l'en-tete nomme les variables '{w}'; choisissez {d} avec --given"}},
    {Msg::no_header,
     {"no header in '{w}': its first line names the given values, as {d}",
      "keine Kopfzeile in '{w}': die erste Zeile nennt die gegebenen Werte, etwa {d}",
      "sin cabecera en '{w}': la primera linea nombra los valores dados, como {d}",
      "pas d'en-tete dans '{w}': la premiere ligne nomme les valeurs donnees, comme {d}"}},
    {Msg::missing_value,
     {"missing value", "Wert fehlt", "falta un valor", "valeur manquante"}},
    {Msg::wrong_fields,
     {"{w} fields, the header has {d}", "{w} Felder, die Kopfzeile hat {d}",
      "{w} campos, la cabecera tiene {d}", "{w} champs, l'en-tete en a {d}"}},
    {Msg::too_long,
     {"line {w} is longer than {d} bytes", "Zeile {w} ist laenger als {d} Bytes",
      "la linea {w} tiene mas de {d} bytes", "la ligne {w} a plus de {d} octets"}},
    {Msg::batch_summary,
     {"{w} rows, {d} failed", "{w} Zeilen, {d} fehlerhaft", "{w} filas, {d} con error",
      "{w} lignes, {d} en erreur"}},
    {Msg::rows_read, {"{w} rows", "{w} Zeilen", "{w} filas", "{w} lignes"}},
    {Msg::cannot_open,
     {"cannot read '{w}': {d}", "kann '{w}' nicht lesen: {d}", "no se puede leer '{w}': {d}",
      "impossible de lire '{w}': {d}"}},
    {Msg::cannot_write,
     {"cannot write to standard output: {d}", "kann nicht auf die Standardausgabe schreiben: {d}",
      "no se puede escribir en la salida estandar: {d}", "impossible d'ecrire sur la sortie standard: {d}"}},
    {Msg::bad_option,
     {"{w}", "{w}", "{w}", "{w}"}},
    {Msg::unknown_option,
     {"unknown option '{w}'", "unbekannte Option '{w}'", "opcion desconocida '{w}'", "option inconnue '{w}'"}},
    {Msg::option_of_command,
     {"'{w}' is an option of {d}: put it after the command",
      "'{w}' ist eine Option von {d}: nach dem Befehl angeben",
      "'{w}' es una opcion de {d}: pongala tras la orden",
      "'{w}' est une option de {d}: placez-la apres la commande"}},
    {Msg::unexpected_argument,
     {"argument not expected: '{w}'", "unerwartetes Argument: '{w}'", "argumento no esperado: '{w}'",
      "argument inattendu: '{w}'"}},
    {Msg::missing_option_value,
     {"a value is missing after {w}", "nach {w} fehlt ein Wert", "falta un valor tras {w}",
      "il manque une valeur apres {w}"}},
    {Msg::bad_option_value,
     {"not a value for {d}: '{w}'", "kein Wert fuer {d}: '{w}'", "no es un valor para {d}: '{w}'",
      "pas une valeur pour {d}: '{w}'"}},
    {Msg::missing_command,
     {"a command is needed: {w}", "ein Befehl fehlt: {w}", "falta una orden: {w}",
      "il manque une commande: {w}"}},
    {Msg::missing_argument,
     {"missing after {d}: {w} (vaplox-cli {d} --help)", "nach {d} fehlt: {w} (vaplox-cli {d} --help)",
      "falta tras {d}: {w} (vaplox-cli {d} --help)", "il manque apres {d}: {w} (vaplox-cli {d} --help)"}},
    {Msg::column_status, {"status", "Status", "estado", "statut"}},
    {Msg::column_message, {"message", "Meldung", "mensaje", "message"}},
};

// The library's message of an outcome, in UTF-8.
std::string outcome_text(short language, short outcome) {
    // The call needs somewhere to put its status, but the result is judged by the returned pointer
    // alone.
    short status = 0;
    const char *text = h2o_outcome_txt(language, outcome, &status);
    // A std::string cannot be built from a null pointer, so a missing text becomes an empty
    // message.
    return text ? textwin::cp437_to_utf8(text) : std::string();
}

// One pass, so that a word which itself holds "{d}" stays as typed.
std::string fill(std::string_view pattern, const std::string &word, const std::string &detail) {
    // The result is built apart from the pattern, and inserted words are never scanned again. With
    // "{w} rows, {d} failed", word "12" and detail "3" it grows to "12 rows, 3 failed".
    std::string text;
    // The loop header has no step of its own: each branch moves the position on, by three for a
    // placeholder and by one for a plain character.
    for (std::size_t at = 0; at < pattern.size();) {
        // substr shortens its result near the end of the pattern, so the last one or two
        // characters are compared without reading past it and simply do not match.
        if (pattern.substr(at, 3) == "{w}") {
            text += word;
            at += 3;
        } else if (pattern.substr(at, 3) == "{d}") {
            // A detail whose pattern has no "{d}" is dropped without notice, and a pattern that
            // names it twice, as missing_argument does, gets it in both places.
            text += detail;
            at += 3;
        } else {
            // A brace that does not begin one of the two placeholders is copied like other text.
            text += pattern[at++];
        }
    }
    return text;
}

} // namespace

// Picks the text in three steps: the language becomes a column, the two outcomes of a failed state
// go to the library, and the other ids are looked up in the table and filled in.
std::string message(short language, Msg id, const std::string &word, const std::string &detail) {
    // The sign is tested before the cast, since a negative short would turn into a huge unsigned
    // number. With four languages 0 to 3 pass, while -1 and 4 both fall back to English instead of
    // indexing outside a row.
    const std::size_t column = (language >= 0 && static_cast<std::size_t>(language) < language_count)
                                   ? static_cast<std::size_t>(language)
                                   : std::size_t{LANG_ENGLISH};
    // The library gets the corrected number, not the one passed in, so its texts fall back to
    // English in the same cases as the table's.
    const auto library_language = static_cast<short>(column);
    // These two return before the search and ignore word and detail, as the library's text is used
    // whole.
    if (id == Msg::out_of_domain) return outcome_text(library_language, H2O_OUTCOME_OUT_OF_DOMAIN);
    if (id == Msg::no_solution) return outcome_text(library_language, H2O_OUTCOME_NO_SOLUTION);
    // A linear search is enough for a table this short, and it leaves the rows free of any sorting
    // rule.
    for (const Entry &entry : table) {
        if (entry.id != id) continue;
        return fill(entry.text[column], word, detail);
    }
    // Reached only by an id without a row: the bare word is returned, so a message added to Msg
    // but not to the table shows up without its text.
    return word;
}

} // namespace vaplox_cli
