// Property catalogue: the short symbol, the long name in four languages and
// the unit text in four unit systems of every property index; the message of
// each outcome of a calculation in four languages; and the functions that hand
// them out. All texts are constant and encoded in code
// page 437; characters outside ASCII are written as byte escapes (a literal is
// split where the escape would otherwise swallow a following hex digit).
#include <cstring>

#include "entry/entry.h"

namespace {

// Second dimension of the outcome and long-name tables, in the order English 0, German 1, Spanish
// 2, French 3. A further language needs a new column in both tables, a further entry in
// longest_long_text and a wider inner loop in texts_complete_and_bounded.
constexpr int language_count = 4;
// Second dimension of the unit table: SI is column 0, SI engineering 1, technical 2 and British 3.
// The unitsys argument is used directly as this column number, so the columns can't be reordered
// without changing what callers get.
constexpr int unit_system_count = 4;

// Longest text of each kind; a caller of the "_fort" functions sizes its
// buffer by these.
constexpr unsigned longest_short_text = 9;
// One limit per language, in bytes and without a terminating null. Each is reached exactly: index
// 94 gives 43 in English and 48 in Spanish and French, index 90 gives 43 in German. A buffer of 48
// bytes therefore holds any long name in any language.
constexpr unsigned longest_long_text[language_count] = {43, 43, 48, 48};
// One limit for all four unit systems. It is reached by index 61, where "kcal/kg/C/at" and
// "Btu/lb/F/psi" are both 12 bytes; the middle dot counts as one byte because the texts use a
// single-byte code page.
constexpr unsigned longest_unit_text = 12;
// Reached by the German out-of-domain message, which is exactly 50 bytes. Its umlauts are spelled
// out as "ue", so a longer wording or another language has no spare room unless this limit, and
// the buffers callers size by it, grow as well.
constexpr unsigned longest_outcome_text = 50;

// Number of rows in outcome_text and the exclusive upper bound in valid_outcome. The "none" code
// has a row of its own, so 3 is a valid argument and 4 is the first one refused.
constexpr int outcome_count = 4;

// By outcome code, then language. A state that was found, and no calculation,
// have no message.
constexpr const char *const outcome_text[outcome_count][language_count] = {
    {"", "", "", ""}, // found
    {"No solution or more than one solution", "Keine Loesung oder mehr als eine Loesung",
     "Ningun solucion o mas que una solucion", "Sans solution ou plus de une solution"},
    {"Out of domain of steam table", "Ausserhalb des Gueltigkeitsbereichs der Dampftafel",
     "Afuera de la validez de la Tabla", "Hors de validite du Tableau d'Eau et Vapeur"},
    {"", "", "", ""}, // none
};
// An outcome code is used as the row number of outcome_text without translation. If the codes were
// renumbered, say with 1 and 2 exchanged, the lookup would still compile and hand out the wrong
// message; this stops the build instead.
static_assert(H2O_OUTCOME_FOUND == 0 && H2O_OUTCOME_NO_SOLUTION == 1 &&
              H2O_OUTCOME_OUT_OF_DOMAIN == 2 && H2O_OUTCOME_NONE == 3);

} // namespace

// Indices 25 to 84 are the partial derivatives dx/dy|z, x outermost, then y,
// then z, each over p, v, T, s, h without the variables already taken.
extern "C" constexpr const char *const h2o_short_text[H2O_NPROP] = {
    "p",                // 0
    "T",                // 1
    "rho'",             // 2
    "rho''",            // 3
    "h'",               // 4
    "h''",              // 5
    "s'",               // 6
    "s''",              // 7
    "u'",               // 8
    "u''",              // 9
    "v'",               // 10
    "v''",              // 11
    "r",                // 12
    "\xE8",             // 13
    "dp/dT|sat",        // 14
    "p",                // 15
    "T",                // 16
    "g",                // 17
    "f",                // 18
    "h",                // 19
    "v",                // 20
    "rho",              // 21
    "s",                // 22
    "u",                // 23
    "X",                // 24
    "dp/dv|T",          // 25
    "dp/dv|s",          // 26
    "dp/dv|h",          // 27
    "dp/dT|v",          // 28
    "dp/dT|s",          // 29
    "dp/dT|h",          // 30
    "dp/ds|v",          // 31
    "dp/ds|T",          // 32
    "dp/ds|h",          // 33
    "dp/dh|v",          // 34
    "dp/dh|T",          // 35
    "dp/dh|s",          // 36
    "dv/dp|T",          // 37
    "dv/dp|s",          // 38
    "dv/dp|h",          // 39
    "dv/dT|p",          // 40
    "dv/dT|s",          // 41
    "dv/dT|h",          // 42
    "dv/ds|p",          // 43
    "dv/ds|T",          // 44
    "dv/ds|h",          // 45
    "dv/dh|p",          // 46
    "dv/dh|T",          // 47
    "dv/dh|s",          // 48
    "dT/dp|v",          // 49
    "dT/dp|s",          // 50
    "dT/dp|h",          // 51
    "dT/dv|p",          // 52
    "dT/dv|s",          // 53
    "dT/dv|h",          // 54
    "dT/ds|p",          // 55
    "dT/ds|v",          // 56
    "dT/ds|h",          // 57
    "dT/dh|p",          // 58
    "dT/dh|v",          // 59
    "dT/dh|s",          // 60
    "ds/dp|v",          // 61
    "ds/dp|T",          // 62
    "ds/dp|h",          // 63
    "ds/dv|p",          // 64
    "ds/dv|T",          // 65
    "ds/dv|h",          // 66
    "ds/dT|p",          // 67
    "ds/dT|v",          // 68
    "ds/dT|h",          // 69
    "ds/dh|p",          // 70
    "ds/dh|v",          // 71
    "ds/dh|T",          // 72
    "dh/dp|v",          // 73
    "dh/dp|T",          // 74
    "dh/dp|s",          // 75
    "dh/dv|p",          // 76
    "dh/dv|T",          // 77
    "dh/dv|s",          // 78
    "dh/dT|p",          // 79
    "dh/dT|v",          // 80
    "dh/dT|s",          // 81
    "dh/ds|p",          // 82
    "dh/ds|v",          // 83
    "dh/ds|T",          // 84
    "cp",               // 85
    "cv",               // 86
    "Z",                // 87
    "gamma",            // 88
    "beta",             // 89
    "alpha",            // 90
    "a",                // 91
    "\xEB",             // 92
    "\xE6",             // 93
    "\xE1",             // 94
    "k",                // 95
    "\xE5",             // 96
    "La",               // 97
    "\xEE",             // 98
    "-log10(k)",        // 99
    "vdyn",             // 100
    "vkin",             // 101
    "lambda",           // 102
    "Pr",               // 103
    "CPU",              // 104
    "Reg",              // 105
    "C",                // 106
};

// [property index][language]: English, German, Spanish, French. Derivatives and
// the slope of the saturation line carry their symbol in every language.
extern "C" constexpr const char *const h2o_long_text[H2O_NPROP][language_count] = {
    {"Pressure",                                            // 0
     "Druck",
     "Pres\xA1on",
     "Pression"},
    {"Temperature",                                         // 1
     "Temperatur",
     "Temperatura",
     "Temp\x82rature"},
    {"Specific Density Saturated Water",                    // 2
     "Spezifische Dichte Ges\x84ttigtes Wasser",
     "Densidad Espec\xA1" "fica Agua Saturada",
     "Densit\x82 Sp\x82" "cifique d' Eau Satur\x82" "e"},
    {"Specific Density Saturated Steam",                    // 3
     "Spezifische Dichte Ges\x84ttigter Dampf",
     "Densidad Espec\xA1" "fica Vapor Saturado",
     "Densit\x82 Sp\x82" "cifique d' Vapeur Satur\x82" "e"},
    {"Specific Enthalpy Saturated Water",                   // 4
     "Spezifische Enthalpie Ges\x84ttigtes Wasser",
     "Enthalp\xA1" "a Espec\xA1" "fica Agua Saturada",
     "Enthalpie Sp\x82" "cifique d' Eau Satur\x82" "e"},
    {"Specific Enthalpy Saturated Steam",                   // 5
     "Spezifische Enthalpie Ges\x84ttigter Dampf",
     "Enthalp\xA1" "a Espec\xA1" "fica Vapor Saturado",
     "Enthalpie Sp\x82" "cifique d' Vapeur Satur\x82" "e"},
    {"Specific Entropy Saturated Water",                    // 6
     "Spezifische Entropie Ges\x84ttigtes Wasser",
     "Entrop\xA1" "a Espec\xA1" "fica Agua Saturada",
     "Entropie Sp\x82" "cifique d' Eau Satur\x82" "e"},
    {"Specific Entropy Saturated Steam",                    // 7
     "Spezifische Entropie Ges\x84ttigter Dampf",
     "Entrop\xA1" "a Espec\xA1" "fica Vapor Saturado",
     "Entropie Sp\x82" "cifique d' Vapeur Satur\x82" "e"},
    {"Specific Energy Saturated Water",                     // 8
     "Spezifische Energie Ges\x84ttigtes Wasser",
     "Energ\xA1" "a Espec\xA1" "fica Agua Saturada",
     "\x90nergie Sp\x82" "cifique d' Eau Satur\x82" "e"},
    {"Specific Energy Saturated Steam",                     // 9
     "Spezifische Energie Ges\x84ttigter Dampf",
     "Energ\xA1" "a Espec\xA1" "fica Vapor Saturado",
     "\x90nergie Sp\x82" "cifique d' Vapeur Satur\x82" "e"},
    {"Specific Volume Saturated Water",                     // 10
     "Spezifisches Volumen Ges\x84ttigtes Wasser",
     "Volumen Espec\xA1" "fica Agua Saturada",
     "Volume Sp\x82" "cifique d' Eau Satur\x82" "e"},
    {"Specific Volume Saturated Steam",                     // 11
     "Spezifisches Volumen Ges\x84ttigter Dampf",
     "Volumen Espec\xA1" "fica Vapor Saturado",
     "Volume Sp\x82" "cifique d' Vapeur Satur\x82" "e"},
    {"Specific Evaporation Heat",                           // 12
     "Spezifische Verdampfungsw\x84rme",
     "Energ\xA1" "a Espec\xA1" "fica de Evaporaci\xA2n",
     "Chaleur Sp\x82" "cifique d' \x90vaporation"},
    {"Specific Evaporation Entropy",                        // 13
     "Spezifische Verdampfungsentropie",
     "Entrop\xA1" "a Espec\xA1" "fica de Evaporaci\xA2n",
     "Entropie Sp\x82" "cifique d' \x90vaporation"},
    {"dp/dT|sat", "dp/dT|sat", "dp/dT|sat", "dp/dT|sat"},   // 14
    {"Pressure",                                            // 15
     "Druck",
     "Pres\xA1on",
     "Pression"},
    {"Temperature",                                         // 16
     "Temperatur",
     "Temperatura",
     "Temp\x82rature"},
    {"Gibbs Enthalpy",                                      // 17
     "Gibbs Enthalpie",
     "Enthalp\xA1" "a de Gibbs",
     "Enthalpie de Gibbs"},
    {"Helmholtz Energy",                                    // 18
     "Helmholtz Energie",
     "Energ\xA1" "a de Helmholtz",
     "Energie de Helmholtz"},
    {"Specific Enthalpy",                                   // 19
     "Spezifische Enthalpie",
     "Enthalpia Espec\xA1" "fica",
     "Enthalpie Sp\x82" "cifique"},
    {"Specific Volume",                                     // 20
     "Spezifisches Volumen",
     "Volumen Espec\xA1" "fico",
     "Volume Sp\x82" "cifique"},
    {"Specific Density",                                    // 21
     "Spezifische Dichte",
     "Densidad Espec\xA1" "fica",
     "Densit\x82 Sp\x82" "cifique"},
    {"Specific Entropy",                                    // 22
     "Spezifische Entropie",
     "Entrop\xA1" "a Espec\xA1" "fica",
     "Entropie Sp\x82" "cifique"},
    {"Specific Energy",                                     // 23
     "Spezifische Energie",
     "Energ\xA1" "a Espec\xA1" "fica",
     "\x90nergie Sp\x82" "cifique"},
    {"Dryness",                                             // 24
     "Dampfgehalt",
     "Contenido del Vapor",
     "Degr\x82 d' Humidit\x82"},
    {"dp/dv|T", "dp/dv|T", "dp/dv|T", "dp/dv|T"},           // 25
    {"dp/dv|s", "dp/dv|s", "dp/dv|s", "dp/dv|s"},           // 26
    {"dp/dv|h", "dp/dv|h", "dp/dv|h", "dp/dv|h"},           // 27
    {"dp/dT|v", "dp/dT|v", "dp/dT|v", "dp/dT|v"},           // 28
    {"dp/dT|s", "dp/dT|s", "dp/dT|s", "dp/dT|s"},           // 29
    {"dp/dT|h", "dp/dT|h", "dp/dT|h", "dp/dT|h"},           // 30
    {"dp/ds|v", "dp/ds|v", "dp/ds|v", "dp/ds|v"},           // 31
    {"dp/ds|T", "dp/ds|T", "dp/ds|T", "dp/ds|T"},           // 32
    {"dp/ds|h", "dp/ds|h", "dp/ds|h", "dp/ds|h"},           // 33
    {"dp/dh|v", "dp/dh|v", "dp/dh|v", "dp/dh|v"},           // 34
    {"dp/dh|T", "dp/dh|T", "dp/dh|T", "dp/dh|T"},           // 35
    {"dp/dh|s", "dp/dh|s", "dp/dh|s", "dp/dh|s"},           // 36
    {"dv/dp|T", "dv/dp|T", "dv/dp|T", "dv/dp|T"},           // 37
    {"dv/dp|s", "dv/dp|s", "dv/dp|s", "dv/dp|s"},           // 38
    {"dv/dp|h", "dv/dp|h", "dv/dp|h", "dv/dp|h"},           // 39
    {"dv/dT|p", "dv/dT|p", "dv/dT|p", "dv/dT|p"},           // 40
    {"dv/dT|s", "dv/dT|s", "dv/dT|s", "dv/dT|s"},           // 41
    {"dv/dT|h", "dv/dT|h", "dv/dT|h", "dv/dT|h"},           // 42
    {"dv/ds|p", "dv/ds|p", "dv/ds|p", "dv/ds|p"},           // 43
    {"dv/ds|T", "dv/ds|T", "dv/ds|T", "dv/ds|T"},           // 44
    {"dv/ds|h", "dv/ds|h", "dv/ds|h", "dv/ds|h"},           // 45
    {"dv/dh|p", "dv/dh|p", "dv/dh|p", "dv/dh|p"},           // 46
    {"dv/dh|T", "dv/dh|T", "dv/dh|T", "dv/dh|T"},           // 47
    {"dv/dh|s", "dv/dh|s", "dv/dh|s", "dv/dh|s"},           // 48
    {"dT/dp|v", "dT/dp|v", "dT/dp|v", "dT/dp|v"},           // 49
    {"dT/dp|s", "dT/dp|s", "dT/dp|s", "dT/dp|s"},           // 50
    {"dT/dp|h", "dT/dp|h", "dT/dp|h", "dT/dp|h"},           // 51
    {"dT/dv|p", "dT/dv|p", "dT/dv|p", "dT/dv|p"},           // 52
    {"dT/dv|s", "dT/dv|s", "dT/dv|s", "dT/dv|s"},           // 53
    {"dT/dv|h", "dT/dv|h", "dT/dv|h", "dT/dv|h"},           // 54
    {"dT/ds|p", "dT/ds|p", "dT/ds|p", "dT/ds|p"},           // 55
    {"dT/ds|v", "dT/ds|v", "dT/ds|v", "dT/ds|v"},           // 56
    {"dT/ds|h", "dT/ds|h", "dT/ds|h", "dT/ds|h"},           // 57
    {"dT/dh|p", "dT/dh|p", "dT/dh|p", "dT/dh|p"},           // 58
    {"dT/dh|v", "dT/dh|v", "dT/dh|v", "dT/dh|v"},           // 59
    {"dT/dh|s", "dT/dh|s", "dT/dh|s", "dT/dh|s"},           // 60
    {"ds/dp|v", "ds/dp|v", "ds/dp|v", "ds/dp|v"},           // 61
    {"ds/dp|T", "ds/dp|T", "ds/dp|T", "ds/dp|T"},           // 62
    {"ds/dp|h", "ds/dp|h", "ds/dp|h", "ds/dp|h"},           // 63
    {"ds/dv|p", "ds/dv|p", "ds/dv|p", "ds/dv|p"},           // 64
    {"ds/dv|T", "ds/dv|T", "ds/dv|T", "ds/dv|T"},           // 65
    {"ds/dv|h", "ds/dv|h", "ds/dv|h", "ds/dv|h"},           // 66
    {"ds/dT|p", "ds/dT|p", "ds/dT|p", "ds/dT|p"},           // 67
    {"ds/dT|v", "ds/dT|v", "ds/dT|v", "ds/dT|v"},           // 68
    {"ds/dT|h", "ds/dT|h", "ds/dT|h", "ds/dT|h"},           // 69
    {"ds/dh|p", "ds/dh|p", "ds/dh|p", "ds/dh|p"},           // 70
    {"ds/dh|v", "ds/dh|v", "ds/dh|v", "ds/dh|v"},           // 71
    {"ds/dh|T", "ds/dh|T", "ds/dh|T", "ds/dh|T"},           // 72
    {"dh/dp|v", "dh/dp|v", "dh/dp|v", "dh/dp|v"},           // 73
    {"dh/dp|T", "dh/dp|T", "dh/dp|T", "dh/dp|T"},           // 74
    {"dh/dp|s", "dh/dp|s", "dh/dp|s", "dh/dp|s"},           // 75
    {"dh/dv|p", "dh/dv|p", "dh/dv|p", "dh/dv|p"},           // 76
    {"dh/dv|T", "dh/dv|T", "dh/dv|T", "dh/dv|T"},           // 77
    {"dh/dv|s", "dh/dv|s", "dh/dv|s", "dh/dv|s"},           // 78
    {"dh/dT|p", "dh/dT|p", "dh/dT|p", "dh/dT|p"},           // 79
    {"dh/dT|v", "dh/dT|v", "dh/dT|v", "dh/dT|v"},           // 80
    {"dh/dT|s", "dh/dT|s", "dh/dT|s", "dh/dT|s"},           // 81
    {"dh/ds|p", "dh/ds|p", "dh/ds|p", "dh/ds|p"},           // 82
    {"dh/ds|v", "dh/ds|v", "dh/ds|v", "dh/ds|v"},           // 83
    {"dh/ds|T", "dh/ds|T", "dh/ds|T", "dh/ds|T"},           // 84
    {"Specific Heat at Constant Pressure",                  // 85
     "Spezifische W\x84rme bei konstantem Druck",
     "Energ\xA1" "a Espec\xA1" "fica de Presi\xA2n Constante",
     "Chaleur Sp\x82" "cifique Isobare"},
    {"Specific Heat at Constant Volume",                    // 86
     "Spezifische W\x84rme bei konstantem Volumen",
     "Energ\xA1" "a Espec\xA1" "fica de Volumen Constante",
     "Chaleur Sp\x82" "cifique Isochore"},
    {"Real Gas Factor",                                     // 87
     "Realgasfactor",
     "Factor de Gaso Real",
     "Facteur du Gas Reell"},
    {"Isothermic Compressibility",                          // 88
     "Isotherme Kompressibilit\x84t",
     "compresibilidad isothermica",
     "Coefficient Isothermique de Compression"},
    {"Isochoric Tension Coefficient",                       // 89
     "Isothermer Spannungskoeffizient",
     "Coeficiente Isotermico de Tensi\xA2n",
     "Coefficient Isochorique de Tension"},
    {"Isobaric Thermic Expansion Coefficient",              // 90
     "Isobarer Thermischer Ausdehnungskoeffizient",
     "Coeficiente Isobarico de Expansion Termico",
     "Coefficient Isobarique de Expansion Thermique"},
    {"Speed of Sound",                                      // 91
     "Schallgeschwindigkeit",
     "Velocidad del Sonido",
     "Vitesse du Son"},
    {"Isothermic Joule Thomson Coefficient",                // 92
     "Isothermer Joule Thomson Koeffizient",
     "Coeficiente Isotermico de Joule Thomson",
     "Coefficient Isothermique de Joule Thomson"},
    {"Isenthalpic Joule Thomson Coefficient",               // 93
     "Isenthalper Joule Thomson Koeffizient",
     "Coeficiente Isentalpico de Joule Thomson",
     "Coefficent Isenthalpic de Joule Thomson"},
    {"Isentropic Temperature Pressure Coefficient",         // 94
     "Isentroper Temperatur Druck Koeffizient",
     "Coeficiente Isentropico de Presi\xA2n y Temperatura",
     "Coefficient Isentropique de Temp\x82rature-Pression"},
    {"Isentropic Exponent",                                 // 95
     "Isentropenexponent",
     "Exponente Isentropico",
     "Exponente Isentropique"},
    {"Surface Tension",                                     // 96
     "Oberfl\x84" "chenspannung",
     "Tensi\xA2n de Superficie",
     "Tension Superficielle"},
    {"Laplace Coefficient",                                 // 97
     "Laplace Coefficient",
     "Coeficiente de Laplace",
     "Coefficient de Laplace"},
    {"Static Dielectric Constant",                          // 98
     "Statische Dielektrische Konstante",
     "Constante Statico Dielectrico",
     "Constante Statique Dielectrique"},
    {"Ion Product",                                         // 99
     "Ionenprodukt",
     "Producto Ionico",
     "Produit d' Ion"},
    {"Dynamic Viscosity",                                   // 100
     "Dynamische Viskosit\x84t",
     "Viscosidad Dinamica",
     "Viscosit\x82 Dynamique"},
    {"Kinematic Viscosity",                                 // 101
     "Kinematische Viskosit\x84t",
     "Viscosidad Kinematica",
     "Viscosit\x82 Cin\x82matique"},
    {"Thermal Conductivity",                                // 102
     "W\x84rmeleitf\x84higkeit",
     "Conductibilidad Thermal",
     "Conductivit\x82 Thermique"},
    {"Prandtl Number",                                      // 103
     "Prandtl Zahl",
     "N\xA3mero de Prandtl",
     "Nombre de Prandtl"},
    {"CPU Time",                                            // 104
     "CPU Zeit",
     "Tiempo de CPU",
     "Temps de CPU"},
    {"Region",                                              // 105
     "Bereich",
     "Regi\xA2n",
     "Sous-Region de la Table d' Eau et de Vapeur"},
    {"Convergence",                                         // 106
     "Konvergenz",
     "Convergencia",
     "Convergence"},
};

// [property index][unit system]: SI, SI engineering, technical, British. The
// dot is the code page 437 middle dot; a dimensionless property has one blank.
extern "C" constexpr const char *const h2o_unit_text[H2O_NPROP][unit_system_count] = {
    {"Pa", "bar", "at", "psi"},                                         // 0
    {"K", "C", "C", "F"},                                               // 1
    {"kg/m^3", "kg/m^3", "kg/m^3", "lb/ft^3"},                          // 2
    {"kg/m^3", "kg/m^3", "kg/m^3", "lb/ft^3"},                          // 3
    {"J/kg", "kJ/kg", "kcal/kg", "Btu/lb"},                             // 4
    {"J/kg", "kJ/kg", "kcal/kg", "Btu/lb"},                             // 5
    {"J/kg/K", "kJ/kg/C", "kcal/kg/C", "Btu/lb/F"},                     // 6
    {"J/kg/K", "kJ/kg/C", "kcal/kg/C", "Btu/lb/F"},                     // 7
    {"J/kg", "kJ/kg", "kcal/kg", "Btu/lb"},                             // 8
    {"J/kg", "kJ/kg", "kcal/kg", "Btu/lb"},                             // 9
    {"m^3/kg", "m^3/kg", "m^3/kg", "ft^3/lb"},                          // 10
    {"m^3/kg", "m^3/kg", "m^3/kg", "ft^3/lb"},                          // 11
    {"J/kg", "kJ/kg", "kcal/kg", "Btu/lb"},                             // 12
    {"J/kg/K", "kJ/kg/C", "kcal/kg/C", "Btu/lb/F"},                     // 13
    {"Pa/K", "bar/C", "at/C", "psi/F"},                                 // 14
    {"Pa", "bar", "at", "psi"},                                         // 15
    {"K", "C", "C", "F"},                                               // 16
    {"J/kg", "kJ/kg", "kcal/kg", "Btu/lb"},                             // 17
    {"J/kg", "kJ/kg", "kcal/kg", "Btu/lb"},                             // 18
    {"J/kg", "kJ/kg", "kcal/kg", "Btu/lb"},                             // 19
    {"m^3/kg", "m^3/kg", "m^3/kg", "ft^3/lb"},                          // 20
    {"kg/m^3", "kg/m^3", "kg/m^3", "lb/ft^3"},                          // 21
    {"J/kg/K", "kJ/kg/C", "kcal/kg/C", "Btu/lb/F"},                     // 22
    {"J/kg", "kJ/kg", "kcal/kg", "Btu/lb"},                             // 23
    {"kg/kg", "kg/kg", "kg/kg", "lb/lb"},                               // 24
    {"Pa\xFAkg/m^3", "bar\xFAkg/m^3", "at\xFAkg/m^3", "psi\xFAlb/ft^3"},// 25
    {"Pa\xFAkg/m^3", "bar\xFAkg/m^3", "at\xFAkg/m^3", "psi\xFAlb/ft^3"},// 26
    {"Pa\xFAkg/m^3", "bar\xFAkg/m^3", "at\xFAkg/m^3", "psi\xFAlb/ft^3"},// 27
    {"Pa/K", "bar/C", "at/C", "psi/F"},                                 // 28
    {"Pa/K", "bar/C", "at/C", "psi/F"},                                 // 29
    {"Pa/K", "bar/C", "at/C", "psi/F"},                                 // 30
    {"Pa\xFAkg\xFAK/J", "bar\xFAkg\xFA" "C/kJ", "at\xFAkg\xFA" "C/kcal", "psi\xFAlb\xFA" "F/Btu"},// 31
    {"Pa\xFAkg\xFAK/J", "bar\xFAkg\xFA" "C/kJ", "at\xFAkg\xFA" "C/kcal", "psi\xFAlb\xFA" "F/Btu"},// 32
    {"Pa\xFAkg\xFAK/J", "bar\xFAkg\xFA" "C/kJ", "at\xFAkg\xFA" "C/kcal", "psi\xFAlb\xFA" "F/Btu"},// 33
    {"Pa\xFAkg/J", "bar\xFAkg/kJ", "at\xFAkg/kcal", "psi\xFAlb/Btu"},   // 34
    {"Pa\xFAkg/J", "bar\xFAkg/kJ", "at\xFAkg/kcal", "psi\xFAlb/Btu"},   // 35
    {"Pa\xFAkg/J", "bar\xFAkg/kJ", "at\xFAkg/kcal", "psi\xFAlb/Btu"},   // 36
    {"m^3/kg/Pa", "m^3/kg/bar", "m^3/kg/at", "ft^3/lb/psi"},            // 37
    {"m^3/kg/Pa", "m^3/kg/bar", "m^3/kg/at", "ft^3/lb/psi"},            // 38
    {"m^3/kg/Pa", "m^3/kg/bar", "m^3/kg/at", "ft^3/lb/psi"},            // 39
    {"m^3/kg/K", "m^3/kg/C", "m^3/kg/C", "ft^3/lb/F"},                  // 40
    {"m^3/kg/K", "m^3/kg/C", "m^3/kg/C", "ft^3/lb/F"},                  // 41
    {"m^3/kg/K", "m^3/kg/C", "m^3/kg/C", "ft^3/lb/F"},                  // 42
    {"m^3\xFAK/J", "m^3\xFA" "C/kJ", "m^3\xFA" "C/kcal", "ft^3\xFA" "F/Btu"},// 43
    {"m^3\xFAK/J", "m^3\xFA" "C/kJ", "m^3\xFA" "C/kcal", "ft^3\xFA" "F/Btu"},// 44
    {"m^3\xFAK/J", "m^3\xFA" "C/kJ", "m^3\xFA" "C/kcal", "ft^3\xFA" "F/Btu"},// 45
    {"m^3/J", "m^3/kJ", "m^3/kcal", "ft^3/Btu"},                        // 46
    {"m^3/J", "m^3/kJ", "m^3/kcal", "ft^3/Btu"},                        // 47
    {"m^3/J", "m^3/kJ", "m^3/kcal", "ft^3/Btu"},                        // 48
    {"K/Pa", "C/bar", "C/at", "F/psi"},                                 // 49
    {"K/Pa", "C/bar", "C/at", "F/psi"},                                 // 50
    {"K/Pa", "C/bar", "C/at", "F/psi"},                                 // 51
    {"K\xFAkg/m^3", "C\xFAkg/m^3", "C\xFAkg/m^3", "F\xFAlb/ft^3"},      // 52
    {"K\xFAkg/m^3", "C\xFAkg/m^3", "C\xFAkg/m^3", "F\xFAlb/ft^3"},      // 53
    {"K\xFAkg/m^3", "C\xFAkg/m^3", "C\xFAkg/m^3", "F\xFAlb/ft^3"},      // 54
    {"K^2\xFAkg/J", "C^2\xFAkg/kJ", "C^2\xFAkg/kcal", "F^2\xFAlb/Btu"}, // 55
    {"K^2\xFAkg/J", "C^2\xFAkg/kJ", "C^2\xFAkg/kcal", "F^2\xFAlb/Btu"}, // 56
    {"K^2\xFAkg/J", "C^2\xFAkg/kJ", "C^2\xFAkg/kcal", "F^2\xFAlb/Btu"}, // 57
    {"K\xFAkg/J", "C\xFAkg/kJ", "C\xFAkg/kcal", "F\xFAlb/Btu"},         // 58
    {"K\xFAkg/J", "C\xFAkg/kJ", "C\xFAkg/kcal", "F\xFAlb/Btu"},         // 59
    {"K\xFAkg/J", "C\xFAkg/kJ", "C\xFAkg/kcal", "F\xFAlb/Btu"},         // 60
    {"J/kg/K/Pa", "kJ/kg/C/bar", "kcal/kg/C/at", "Btu/lb/F/psi"},       // 61
    {"J/kg/K/Pa", "kJ/kg/C/bar", "kcal/kg/C/at", "Btu/lb/F/psi"},       // 62
    {"J/kg/K/Pa", "kJ/kg/C/bar", "kcal/kg/C/at", "Btu/lb/F/psi"},       // 63
    {"J/K/m^3", "kJ/C/m^3", "kcal/C/m^3", "Btu/F/ft^3"},                // 64
    {"J/K/m^3", "kJ/C/m^3", "kcal/C/m^3", "Btu/F/ft^3"},                // 65
    {"J/K/m^3", "kJ/C/m^3", "kcal/C/m^3", "Btu/F/ft^3"},                // 66
    {"J/kg/K^2", "kJ/kg/C^2", "kcal/kg/C^2", "Btu/lb/F^2"},             // 67
    {"J/kg/K^2", "kJ/kg/C^2", "kcal/kg/C^2", "Btu/lb/F^2"},             // 68
    {"J/kg/K^2", "kJ/kg/C^2", "kcal/kg/C^2", "Btu/lb/F^2"},             // 69
    {"1/K", "1/C", "1/C", "1/F"},                                       // 70
    {"1/K", "1/C", "1/C", "1/F"},                                       // 71
    {"1/K", "1/C", "1/C", "1/F"},                                       // 72
    {"J/kg/Pa", "kJ/kg/bar", "kcal/kg/at", "Btu/lb/psi"},               // 73
    {"J/kg/Pa", "kJ/kg/bar", "kcal/kg/at", "Btu/lb/psi"},               // 74
    {"J/kg/Pa", "kJ/kg/bar", "kcal/kg/at", "Btu/lb/psi"},               // 75
    {"J/m^3", "kJ/m^3", "kcal/m^3", "Btu/ft^3"},                        // 76
    {"J/m^3", "kJ/m^3", "kcal/m^3", "Btu/ft^3"},                        // 77
    {"J/m^3", "kJ/m^3", "kcal/m^3", "Btu/ft^3"},                        // 78
    {"J/kg/K", "kJ/kg/C", "kcal/kg/C", "Btu/lb/F"},                     // 79
    {"J/kg/K", "kJ/kg/C", "kcal/kg/C", "Btu/lb/F"},                     // 80
    {"J/kg/K", "kJ/kg/C", "kcal/kg/C", "Btu/lb/F"},                     // 81
    {"K", "C", "C", "F"},                                               // 82
    {"K", "C", "C", "F"},                                               // 83
    {"K", "C", "C", "F"},                                               // 84
    {"J/kg/K", "kJ/kg/C", "kcal/kg/C", "Btu/lb/F"},                     // 85
    {"J/kg/K", "kJ/kg/C", "kcal/kg/C", "Btu/lb/F"},                     // 86
    {" ", " ", " ", " "},                                               // 87
    {"1/Pa", "1/bar", "1/at", "1/psi"},                                 // 88
    {"1/K", "1/C", "1/C", "1/F"},                                       // 89
    {"1/K", "1/C", "1/C", "1/F"},                                       // 90
    {"m/s", "m/s", "m/s", "ft/s"},                                      // 91
    {"J/kg/Pa", "kJ/kg/bar", "kcal/kg/at", "Btu/lb/psi"},               // 92
    {"K/Pa", "C/bar", "C/at", "F/psi"},                                 // 93
    {"K/Pa", "C/bar", "C/at", "F/psi"},                                 // 94
    {" ", " ", " ", " "},                                               // 95
    {"Pa\xFAm", "bar\xFAm", "at\xFAm", "psi\xFA" "ft"},                 // 96
    {"m", "m", "m", "ft"},                                              // 97
    {" ", " ", " ", " "},                                               // 98
    {" ", " ", " ", " "},                                               // 99
    {"kg/s/m", "kg/s/m", "kg/s/m", "lb/ft/s"},                          // 100
    {"m^2/s", "m^2/s", "m^2/s", "ft^2/s"},                              // 101
    {"W/m/K", "kW/m/C", "kcal/s/m/C", "Btu/s/ft/F"},                    // 102
    {" ", " ", " ", " "},                                               // 103
    {"s", "s", "s", "s"},                                               // 104
    {" ", " ", " ", " "},                                               // 105
    {" ", " ", " ", " "},                                               // 106
};

namespace {

// Counts bytes up to the terminating null. It is written out as a loop because std::strlen is not
// guaranteed to be usable in a constant expression, and the check below runs at compile time. The
// text must not be null, so each use there tests for null first.
constexpr unsigned text_length(const char *text)
{
    // Unsigned like the length limits, so the comparisons with them don't mix signed and unsigned
    // values.
    unsigned n = 0;
    while (text[n] != '\0') ++n;
    // The terminating null is left out of the count: "rho'" gives 4. This matches the number of
    // bytes copy_to_descriptor copies, so the limits can be compared with buffer sizes directly.
    return n;
}

// A missing initializer would leave a null entry; an overlong text would
// overflow the buffer a "_fort" caller sized by the published maximum.
constexpr bool texts_complete_and_bounded()
{
    // The tables list rows 0 to 106. A larger H2O_NPROP would leave null rows that this loop
    // finds, and a smaller one would give the arrays too many initializers, so a build that
    // succeeds has exactly 107 properties in all three tables.
    for (int k = 0; k < H2O_NPROP; ++k) {
        // The null test has to come first: || stops there, and text_length would otherwise read
        // through a null pointer. A text that just meets the limit passes, as "dp/dT|sat" at index
        // 14 does with 9 bytes against 9.
        if (h2o_short_text[k] == nullptr || text_length(h2o_short_text[k]) > longest_short_text)
            return false;
        // One loop covers languages and unit systems together, which works because both counts are
        // 4. Changing either count means giving each table its own loop, or the bound would miss a
        // column of one table or run past the end of the other.
        for (int j = 0; j < 4; ++j) {
            // Here j is a language, and the limit is chosen by it. The Spanish name at index 94
            // has 48 bytes and passes against 48, while the same length in the English column
            // would fail against 43.
            if (h2o_long_text[k][j] == nullptr ||
                text_length(h2o_long_text[k][j]) > longest_long_text[j])
                return false;
            // Here the same j is a unit system, and all columns share one limit. A dimensionless
            // property must still have a text, its single blank, since a null entry is refused.
            if (h2o_unit_text[k][j] == nullptr ||
                text_length(h2o_unit_text[k][j]) > longest_unit_text)
                return false;
        }
    }
    // The reference keeps each row an array of four pointers. Taken by value, the row would decay
    // to a plain pointer and the inner range loop would not compile. Unlike the loops above, this
    // one follows the table's own dimensions, so new outcomes or languages are covered without an
    // edit.
    for (const auto &texts : outcome_text)
        for (const char *text : texts)
            if (text == nullptr || text_length(text) > longest_outcome_text) return false;
    // What has been shown is presence and length, not order. Two rows exchanged by mistake, or a
    // name placed beside the wrong index, would still pass, so the row numbers written next to the
    // entries have to be compared by eye when a table is edited.
    return true;
}
// Runs the whole check during compilation, at no cost at run time. It needs the tables to be
// constexpr with their initializers visible here; declaring them merely const would make their
// pointers unreadable in a constant expression. When it fails it does not tell which text is at
// fault.
static_assert(texts_complete_and_bounded());

// The index is a signed short, so a negative value has to be refused explicitly: -1 would
// otherwise read before the table. The last index accepted is 106.
bool valid_index(short idx) { return idx >= 0 && idx < H2O_NPROP; }
// Accepts 0 to 3, the columns of the tables that have one text per language. There is no fallback
// to English: another value makes the lookup fail.
bool valid_language(short language) { return language >= 0 && language < language_count; }
// Accepts 0 to 3, the columns of h2o_unit_text. The numbers are the same ones that derive_unit_txt
// passes on unchanged, so it relies on this test for its own unit system argument.
bool valid_unit_system(short unitsys) { return unitsys >= 0 && unitsys < unit_system_count; }
// Accepts 0 to 3. Both outcomes without a message are inside the range, so asking for their text
// is a success and not an error.
bool valid_outcome(short outcome) { return outcome >= 0 && outcome < outcome_count; }

// Common exit of every refused lookup: it stores the reason and yields the null pointer that the
// lookup returns, so each check fits in one return statement. The null result is also what tells
// copy_to_descriptor and the derivative texts that there is nothing to use.
const char *fail(short *status, short code)
{
    // A status pointer is optional. A caller that passes null loses the reason but still sees the
    // failure in the null result.
    if (status != nullptr) *status = code;
    // Every text in the tables is known to be non-null from the compile-time check, so a null
    // result can't be confused with a text that was found.
    return nullptr;
}

// Counterpart of fail for a text that was found. It overwrites whatever the status held, so a
// status word reused over several lookups shows the last one. derive_txt shares one word among
// three lookups and keeps the first error because its && chain stops at the first null text.
const char *succeed(short *status, const char *text)
{
    // The success code is written explicitly, so callers need not initialize their status word
    // before a lookup.
    if (status != nullptr) *status = H2O_OK;
    // Hands back the table's own pointer, not a copy. The text is constant and exists for the
    // whole run of the program, so the caller must neither write to it nor free it.
    return text;
}

} // namespace

namespace ifc67 {

// Last step of each "_fort" function, here and for the derivative texts: copies a text that was
// looked up into the caller's buffer and returns its length in bytes. No buffer size is passed in,
// so the caller must provide room for the longest text of the kind. On failure it returns 0 and
// leaves buffer and length as they were.
short copy_to_descriptor(h2o_string_descriptor *descriptor, const char *text, short *status)
{
    // The lookup has failed and has already stored its reason, so the status is left alone.
    // Testing this before the descriptor lets the lookup's error win: an unknown language together
    // with a null descriptor reports H2O_ERR_LANGUAGE, not the missing buffer.
    if (text == nullptr) return 0;
    // The order matters: the buffer member may be read only after the descriptor itself is known
    // to be non-null.
    if (descriptor == nullptr || descriptor->buffer == nullptr) {
        // Replaces the success code that the lookup has just written, since the text was found but
        // can't be delivered. The code is the same as for a bad index, as in prprty_fort when it
        // gets no place for its result. The null pointer that fail returns is not needed here.
        fail(status, H2O_ERR_INDEX);
        return 0;
    }
    // The narrowing to short loses nothing for the texts handed out here and for derivatives. The
    // catalogue's longest is 50 bytes, a derivative name has at most 4 + 3 * 9 = 31, and a
    // derivative unit at most 5 + 2 * 12 = 29.
    const auto length = static_cast<short>(std::strlen(text));
    // Copies the characters without the terminating null, so the caller must go by the length. If
    // the buffer held "dp/dv|T" and "rho" is copied over it, it then reads "rhodv|T", of which
    // just the first 3 bytes belong to the new text.
    std::memcpy(descriptor->buffer, text, static_cast<std::size_t>(length));
    // Set after the copy and on success alone, so a descriptor that is reused after a failed call
    // still describes the text of the last successful one.
    descriptor->length = length;
    // Makes success explicit for any text passed in, whether or not its source has set the status
    // itself. The null test is needed because the "_fort" functions pass the caller's pointer
    // through unchanged.
    if (status != nullptr) *status = H2O_OK;
    // The same number as in the descriptor, so a caller can test the return value for failure
    // without looking at the descriptor or the status.
    return length;
}

} // namespace ifc67

using ifc67::copy_to_descriptor;

extern "C" {

// Gives the symbol of a property, the same in every language. Symbols are not unique: 0 and 15 are
// both "p", 1 and 16 both "T", so an index can't be recovered from its symbol. derive_txt joins
// three of these into a name; that result lives in a buffer reused by the thread's next call,
// while the pointer returned here stays valid.
const char *prop_short_txt(short idx, short *status)
{
    // Checked before the table is touched, since the index comes straight from the caller.
    // derive_txt does no range check of its own and depends on the null returned here to stop.
    if (!valid_index(idx)) return fail(status, H2O_ERR_INDEX);
    // Index 21 gives "rho", and index 25 gives the ready-made "dp/dv|T".
    return succeed(status, h2o_short_text[idx]);
}

// The language comes first in the arguments but second in the table. Both are short, so exchanged
// arguments compile without complaint, and for values of 0 to 3 they even pass both checks and
// return the name of another property.
const char *prop_long_txt(short language, short idx, short *status)
{
    // With both arguments out of range this test decides, and the status is H2O_ERR_INDEX.
    if (!valid_index(idx)) return fail(status, H2O_ERR_INDEX);
    // Reached with a good index, so H2O_ERR_LANGUAGE tells the caller that the language alone was
    // wrong.
    if (!valid_language(language)) return fail(status, H2O_ERR_LANGUAGE);
    // Language 1 with index 20 gives "Spezifisches Volumen". Accented letters come out as code
    // page 437 bytes, so a display that uses another encoding has to convert them.
    return succeed(status, h2o_long_text[idx][language]);
}

// Gives the unit of a property in one of the four systems, with the system as the first argument.
// derive_unit_txt calls it twice and places the two results in parentheses around a slash, for
// example "(bar)/(C)".
const char *unit_txt(short unitsys, short idx, short *status)
{
    // The unit system is tested before the index, so when both are wrong the status is
    // H2O_ERR_UNITS, whereas prop_long_txt and h2o_outcome_txt test the row first.
    if (!valid_unit_system(unitsys)) return fail(status, H2O_ERR_UNITS);
    // Reached with a good unit system. A dimensionless property is not an error here; it has a
    // text of its own.
    if (!valid_index(idx)) return fail(status, H2O_ERR_INDEX);
    // System 1 with index 19 gives "kJ/kg"; system 3 with the same index gives "Btu/lb".
    return succeed(status, h2o_unit_text[idx][unitsys]);
}

// Turns an outcome code of a calculation into a message. The outcome is an argument here and is
// not read from the last calculation, so the caller has to keep the code it wants explained.
const char *h2o_outcome_txt(short language, short outcome, short *status)
{
    // An unknown outcome is reported with the same code as an unknown property index; there is no
    // separate error for it. It is tested before the language, so it also wins when both are
    // wrong.
    if (!valid_outcome(outcome)) return fail(status, H2O_ERR_INDEX);
    // Kept apart from the outcome test so that the status says which of the two arguments has to
    // be corrected.
    if (!valid_language(language)) return fail(status, H2O_ERR_LANGUAGE);
    // Language 3 with outcome 2 gives "Hors de validite du Tableau d'Eau et Vapeur".
    return succeed(status, outcome_text[outcome][language]);
}

// Variant for callers that can't take a C string pointer: the symbol goes into the descriptor's
// buffer, which needs at least 9 bytes, and the return value is its length, or 0 on failure.
short prop_short_txt_fort(h2o_string_descriptor *descriptor, short idx, short *status)
{
    // The inner call is finished before the copy starts, so the lookup writes the status first and
    // the copy may then replace it. Passing the same pointer to both leaves one final result for
    // the caller.
    return copy_to_descriptor(descriptor, prop_short_txt(idx, status), status);
}

// The buffer needs 43 bytes for English or German and 48 for Spanish or French. A caller that lets
// the user switch the language should provide 48, because the copy can't tell how much room there
// is.
short prop_long_txt_fort(h2o_string_descriptor *descriptor, short language, short idx,
                         short *status)
{
    // The arguments keep the order of prop_long_txt, language before index. A failed lookup
    // arrives at the copy as null and leaves the buffer untouched.
    return copy_to_descriptor(descriptor, prop_long_txt(language, idx, status), status);
}

// The buffer needs at least 12 bytes. A dimensionless property returns a length of 1 for its
// blank, which keeps it distinct from the 0 of a failed call.
short unit_txt_fort(h2o_string_descriptor *descriptor, short unitsys, short idx, short *status)
{
    // Errors of the lookup keep their precedence: a bad unit system is reported ahead of a bad
    // index, and both ahead of a missing buffer.
    return copy_to_descriptor(descriptor, unit_txt(unitsys, idx, status), status);
}

// The buffer needs at least 50 bytes, the largest of the catalogue's text kinds, so one buffer of
// that size serves all four of these functions.
short h2o_outcome_txt_fort(h2o_string_descriptor *descriptor, short language, short outcome,
                           short *status)
{
    // For outcome 1 in English the copy delivers 37 bytes, "No solution or more than one
    // solution", and the same number as length and return value.
    return copy_to_descriptor(descriptor, h2o_outcome_txt(language, outcome, status), status);
}

} // extern "C"
