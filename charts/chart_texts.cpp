#include "chart_texts.h"

#include <array>
#include <string_view>

#include "cp437.h"
#include "h2olib.h"

namespace vaplox::charts {

namespace {

constexpr int kLanguages = 4;
using Texts = std::array<const char*, kLanguages>; // English, German, Spanish, French

const char* pick(const Texts& texts, short language)
{
    return texts[language >= 0 && language < kLanguages ? language : 0];
}

} // namespace

std::string cp437_to_utf8(const char* text)
{
    return text ? textwin::cp437_to_utf8(text) : std::string();
}

std::string chart_unit_text(short units, short idx)
{
    short status = 0;
    const std::string raw = cp437_to_utf8(unit_txt(units, idx, &status));
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        const bool starts = i == 0 || raw[i - 1] == '/';
        const bool ends = i + 1 == raw.size() || raw[i + 1] == '/' || raw[i + 1] == '^';
        if (c == '^' && i + 1 < raw.size() && (raw[i + 1] == '2' || raw[i + 1] == '3')) {
            out += raw[i + 1] == '2' ? "\u00B2" : "\u00B3";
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

} // namespace vaplox::charts
