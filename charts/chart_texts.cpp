#include "chart_texts.h"

#include <array>
#include <string_view>

#include "h2olib.h"

namespace vaplox::charts {

namespace {

constexpr int kLanguages = 4;
using Texts = std::array<const char*, kLanguages>; // English, German, Spanish, French

// Code page 437 from 0x80 on, as Unicode code points.
constexpr std::array<char16_t, 128> kCp437High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
    0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1,
    0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
    0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
    0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
    0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
    0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

void append_utf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

const char* pick(const Texts& texts, short language)
{
    return texts[language >= 0 && language < kLanguages ? language : 0];
}

} // namespace

std::string cp437_to_utf8(const char* text)
{
    std::string out;
    if (!text) return out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        append_utf8(out, *p < 0x80 ? char32_t{*p} : char32_t{kCp437High[*p - 0x80]});
    return out;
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
