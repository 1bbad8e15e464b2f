/*
 * Builds the words a chart shows or reports, as strings in one of four languages. Texts of its own
 * sit in static tables and go through pick, which turns the language number into an entry; names,
 * symbols and units of quantities are asked from the library and converted on the way. axis_title
 * joins such a name and symbol with the unit as chart_unit_text typesets it. chart_message differs
 * from the rest in that it puts a word of the caller's into the sentence. The functions here keep
 * no state of their own between calls, so their order does not matter.
 */
#include "chart_texts.h"

#include <array>
#include <string_view>

#include "cp437.h"
#include "h2olib.h"

namespace vaplox::charts {

namespace {

// The language number is the index into a Texts array, so the order of the entries is fixed. A
// further language needs this count raised and an entry added to the tables below; an array with
// too few entries would still compile and hold null pointers at its end.
constexpr int kLanguages = 4;
using Texts = std::array<const char*, kLanguages>; // English, German, Spanish, French

// A number outside 0 to 3 falls back to the first entry, English: 2 gives Spanish, while -1 and 4
// both give entry 0. The test comes before the indexing because operator[] of std::array does not
// promise to check its bounds.
const char* pick(const Texts& texts, short language)
{
    return texts[language >= 0 && language < kLanguages ? language : 0];
}

} // namespace

// A null text becomes an empty string here, so callers can pass on a library text without testing
// it. The inner call is qualified because the plain name would find this function again and
// recurse without end.
std::string cp437_to_utf8(const char* text)
{
    return text ? textwin::cp437_to_utf8(text) : std::string();
}

// Walks the converted text once, byte by byte, and copies what it does not recognise. The tests
// look for ASCII characters, which never occur inside a multi-byte UTF-8 sequence, so characters
// converted from the code page pass through whole.
std::string chart_unit_text(short units, short idx)
{
    short status = 0;
    const std::string raw = cp437_to_utf8(unit_txt(units, idx, &status));
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        // A C or F counts as a temperature only when it fills a whole factor of the unit: it opens
        // the text or follows a slash, and it ends the text or stands before a slash or a caret.
        // In "kJ/kg/C" the C at index 6 follows the slash at 5 and is last, so it gets the sign;
        // the same letter within a longer symbol stays bare.
        const bool starts = i == 0 || raw[i - 1] == '/';
        const bool ends = i + 1 == raw.size() || raw[i + 1] == '/' || raw[i + 1] == '^';
        // Only the exponents 2 and 3 are raised; a caret before anything else, or at the end, is
        // copied as it stands. The raised digit is a string, not a char, because it takes two
        // bytes in UTF-8.
        if (c == '^' && i + 1 < raw.size() && (raw[i + 1] == '2' || raw[i + 1] == '3')) {
            out += raw[i + 1] == '2' ? "\u00B2" : "\u00B3";
            // Steps over the digit that the raised character replaces; without this "m^3" would
            // come out as "m³3".
            ++i;
        } else if ((c == 'C' || c == 'F') && starts && ends) {
            out += "\u00B0";
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

// The language affects the long name alone; symbol and unit are the same in all four. The argument
// units selects just the unit text, so it has to match the numbers drawn along the axis.
std::string axis_title(short language, short units, short idx)
{
    short status = 0;
    std::string name = cp437_to_utf8(prop_long_txt(language, idx, &status));
    std::string symbol = cp437_to_utf8(prop_short_txt(idx, &status));
    return name + " " + symbol + " [" + chart_unit_text(units, idx) + "]";
}

std::string chart_title(ChartKind kind, short language)
{
    static const Texts hs = {"Mollier h,s-diagram of water and steam",
                             "Mollier-h,s-Diagramm f\u00FCr Wasser und Wasserdampf",
                             "Diagrama de Mollier h,s del agua y del vapor",
                             "Diagramme de Mollier h,s de l'eau et de la vapeur"};
    static const Texts ts = {"T,s-diagram of water and steam",
                             "T,s-Diagramm f\u00FCr Wasser und Wasserdampf",
                             "Diagrama T,s del agua y del vapor",
                             "Diagramme T,s de l'eau et de la vapeur"};
    static const Texts ph = {"p,h-diagram of water and steam",
                             "p,h-Diagramm f\u00FCr Wasser und Wasserdampf",
                             "Diagrama p,h del agua y del vapor",
                             "Diagramme p,h de l'eau et de la vapeur"};
    static const Texts pt = {"p,T-diagram of water and steam: the vapour pressure curve",
                             "p,T-Diagramm f\u00FCr Wasser und Wasserdampf: die Dampfdruckkurve",
                             "Diagrama p,T del agua y del vapor: la curva de presi\u00F3n de vapor",
                             "Diagramme p,T de l'eau et de la vapeur : la courbe de pression de vapeur"};
    switch (kind) {
    case ChartKind::hs: return pick(hs, language);
    case ChartKind::Ts: return pick(ts, language);
    case ChartKind::ph: return pick(ph, language);
    case ChartKind::pT: return pick(pt, language);
    }
    // Reached only for a value that is none of the enumerators; the function then still returns a
    // title, that of the h,s-diagram.
    return pick(hs, language);
}

std::string chart_subtitle(short language)
{
    static const Texts texts = {"IFC 1967, saturation line IAPS 1986",
                                "IFC 1967, S\u00E4ttigungslinie IAPS 1986",
                                "IFC 1967, l\u00EDnea de saturaci\u00F3n IAPS 1986",
                                "IFC 1967, courbe de saturation IAPS 1986"};
    return pick(texts, language);
}

// Dryness is the one family without a table here: its entry is the library's long text for H2O_X,
// the same words axis_title would use for that property. A value outside the enumeration gives an
// empty string.
std::string legend_text(LineFamily family, short language)
{
    static const Texts dome = {"saturation line", "S\u00E4ttigungslinie",
                               "l\u00EDnea de saturaci\u00F3n", "courbe de saturation"};
    static const Texts isobar = {"isobars", "Isobaren", "isobaras", "isobares"};
    static const Texts isotherm = {"isotherms", "Isothermen", "isotermas", "isothermes"};
    static const Texts isochore = {"isochores", "Isochoren", "is\u00F3coras", "isochores"};
    static const Texts edge = {"domain of IFC 1967", "G\u00FCltigkeitsbereich IFC 1967",
                               "dominio de IFC 1967", "domaine de IFC 1967"};
    static const Texts path = {"process", "Prozess", "proceso", "processus"};
    switch (family) {
    case LineFamily::dome: return pick(dome, language);
    case LineFamily::isobar: return pick(isobar, language);
    case LineFamily::isotherm: return pick(isotherm, language);
    // The braces give status a scope of its own. Without them the case labels that follow would
    // jump past its initialisation, which C++ does not allow.
    case LineFamily::dryness: {
        short status = 0;
        return cp437_to_utf8(prop_long_txt(language, H2O_X, &status));
    }
    case LineFamily::isochore: return pick(isochore, language);
    case LineFamily::domain_edge: return pick(edge, language);
    case LineFamily::path: return pick(path, language);
    }
    return {};
}

std::string critical_point_text(short language)
{
    static const Texts texts = {"critical point", "kritischer Punkt", "punto cr\u00EDtico",
                                "point critique"};
    return pick(texts, language);
}

std::string states_text(short language)
{
    static const Texts texts = {"states", "Zust\u00E4nde", "estados", "\u00E9tats"};
    return pick(texts, language);
}

// Finds the row by its key, not by its position, so the rows may stand in any order. Example:
// missing_value with the word "a.csv:3" and language 1 gives "a.csv:3: Wert fehlt".
std::string chart_message(short language, ChartMessage id, const std::string& word)
{
    static const std::pair<ChartMessage, Texts> table[] = {
        {ChartMessage::axis_not_on_chart,
         {"the range of {w} is not an axis of this chart", "der Bereich von {w} ist keine Achse dieses Diagramms",
          "el intervalo de {w} no es un eje de este diagrama", "l'intervalle de {w} n'est pas un axe de ce diagramme"}},
        {ChartMessage::empty_range,
         {"the range of {w} is empty", "der Bereich von {w} ist leer", "el intervalo de {w} esta vacio",
          "l'intervalle de {w} est vide"}},
        {ChartMessage::pressure_positive,
         {"the range of p must lie above zero", "der Bereich von p muss ueber null liegen",
          "el intervalo de p debe estar por encima de cero", "l'intervalle de p doit etre au-dessus de zero"}},
        {ChartMessage::state_outside,
         {"state {w} lies outside the domain or has no solution",
          "Zustand {w} liegt ausserhalb des Gueltigkeitsbereichs oder hat keine Loesung",
          "el estado {w} esta fuera del dominio o no tiene solucion",
          "l'etat {w} est hors du domaine ou sans solution"}},
        {ChartMessage::picture_size,
         {"the picture must be 200 x 150 to 10000 x 10000 pixels",
          "das Bild muss 200 x 150 bis 10000 x 10000 Pixel gross sein",
          "la imagen debe tener de 200 x 150 a 10000 x 10000 pixeles",
          "l'image doit mesurer de 200 x 150 a 10000 x 10000 pixels"}},
        {ChartMessage::size_option,
         {"--size takes WIDTHxHEIGHT in pixels, not '{w}'", "--size erwartet BREITExHOEHE in Pixeln, nicht '{w}'",
          "--size espera ANCHOxALTO en pixeles, no '{w}'", "--size attend LARGEURxHAUTEUR en pixels, pas '{w}'"}},
        {ChartMessage::file_ending,
         {"-o needs a file ending in .svg, .png or .pdf: '{w}'",
          "-o braucht eine Datei mit der Endung .svg, .png oder .pdf: '{w}'",
          "-o necesita un archivo terminado en .svg, .png o .pdf: '{w}'",
          "-o demande un fichier en .svg, .png ou .pdf: '{w}'"}},
        {ChartMessage::one_output,
         {"give one of --svg, --png, --pdf or -o FILE", "genau eines von --svg, --png, --pdf oder -o DATEI angeben",
          "indique uno de --svg, --png, --pdf o -o ARCHIVO", "indiquez un seul de --svg, --png, --pdf ou -o FICHIER"}},
        {ChartMessage::isochore_flags,
         {"--isochores and --no-isochores exclude each other", "--isochores und --no-isochores schliessen sich aus",
          "--isochores y --no-isochores se excluyen", "--isochores et --no-isochores s'excluent"}},
        {ChartMessage::header_needed,
         {"{w}: the header must name two given variables, for example p[bar],h[kJ/kg]",
          "{w}: die Kopfzeile muss zwei gegebene Variablen nennen, zum Beispiel p[bar],h[kJ/kg]",
          "{w}: la cabecera debe nombrar dos variables dadas, por ejemplo p[bar],h[kJ/kg]",
          "{w}: l'en-tete doit nommer deux variables donnees, par exemple p[bar],h[kJ/kg]"}},
        {ChartMessage::missing_value,
         {"{w}: missing value", "{w}: Wert fehlt", "{w}: falta un valor", "{w}: valeur manquante"}},
        {ChartMessage::cannot_write,
         {"cannot write {w}", "kann {w} nicht schreiben", "no se puede escribir {w}", "impossible d'ecrire {w}"}},
    };
    for (const auto& [key, texts] : table) {
        if (key != id) continue;
        std::string text = pick(texts, language);
        const std::size_t at = text.find("{w}");
        // Replaces the first mark only, 3 being the length of "{w}". The inserted word is not
        // searched again, so a file name that itself contains "{w}" stays as typed. Rows without a
        // mark leave word unused.
        if (at != std::string::npos) text.replace(at, 3, word);
        return text;
    }
    // Reached when an id has no row in the table: the caller gets the bare word, which is empty by
    // default. A new ChartMessage therefore needs a row above.
    return word;
}

} // namespace vaplox::charts
