// The text-window layer's own messages (the error boxes of printing, the notice
// of a terminal too small) in the four languages, handed to the layer whenever
// the language is set. Code page 437, as the layer shows them.
#include "textwin.h"
#include "vaplox.h"

namespace {

// Marks the layer fills in: {spooler} lp or lpr, {status} its exit status,
// {reason} its own first line of complaint, {columns} x {rows} the terminal.
const WTEXTS layer_texts[LANGUAGES] = {
    // English
    {
        "Cannot print: no print spooler (lp or lpr) found",
        "Cannot print: {spooler} could not be started",
        "Printing failed: {reason}",
        "Printing failed: {spooler} ended with status {status}",
        "Printing failed: {spooler} was stopped by a signal",
        "Printing failed: {spooler} did not end in time and was stopped",
        "Printing failed: lost the print spooler {spooler}",
        "Printing failed: {spooler} did not take the whole page",
        "The terminal is too small.",
        "This program needs at least 80 x 25 characters.",
        "Please make the terminal larger to go on.",
        "(now {columns} x {rows})",
    },
    // German
    {
        "Drucken nicht m\x94glich: kein Druckspooler (lp oder lpr) gefunden",
        "Drucken nicht m\x94glich: {spooler} lie\xE1 sich nicht starten",
        "Drucken fehlgeschlagen: {reason}",
        "Drucken fehlgeschlagen: {spooler} endete mit Status {status}",
        "Drucken fehlgeschlagen: {spooler} wurde durch ein Signal beendet",
        "Drucken fehlgeschlagen: {spooler} brauchte zu lange und wurde abgebrochen",
        "Drucken fehlgeschlagen: Verbindung zum Druckspooler {spooler} verloren",
        "Drucken fehlgeschlagen: {spooler} hat nicht die ganze Seite \x81" "bernommen",
        "Das Terminal ist zu klein.",
        "Dieses Programm braucht mindestens 80 x 25 Zeichen.",
        "Bitte vergr\x94\xE1" "ern Sie das Terminal, um fortzufahren.",
        "(jetzt {columns} x {rows})",
    },
    // Spanish
    {
        "No se puede imprimir: no hay spooler de impresi\xA2n (lp o lpr)",
        "No se puede imprimir: no se pudo iniciar {spooler}",
        "Error al imprimir: {reason}",
        "Error al imprimir: {spooler} termin\xA2 con el c\xA2" "digo {status}",
        "Error al imprimir: {spooler} fue detenido por una se\xA4" "al",
        "Error al imprimir: {spooler} no termin\xA2 a tiempo y fue detenido",
        "Error al imprimir: se perdi\xA2 el spooler de impresi\xA2n {spooler}",
        "Error al imprimir: {spooler} no acept\xA2 la p\xA0gina completa",
        "El terminal es demasiado peque\xA4o.",
        "Este programa necesita al menos 80 x 25 caracteres.",
        "Agrande el terminal para continuar.",
        "(ahora {columns} x {rows})",
    },
    // French
    {
        "Impression impossible : aucun gestionnaire d'impression (lp ou lpr) trouv\x82",
        "Impression impossible : {spooler} n'a pas pu \x88tre lanc\x82",
        "\x90" "chec de l'impression : {reason}",
        "\x90" "chec de l'impression : {spooler} s'est termin\x82 avec le code {status}",
        "\x90" "chec de l'impression : {spooler} a \x82t\x82 arr\x88t\x82 par un signal",
        "\x90" "chec de l'impression : {spooler} n'a pas fini \x85 temps et a \x82t\x82 arr\x88t\x82",
        "\x90" "chec de l'impression : contact perdu avec le gestionnaire {spooler}",
        "\x90" "chec de l'impression : {spooler} n'a pas accept\x82 toute la page",
        "Le terminal est trop petit.",
        "Ce programme a besoin d'au moins 80 x 25 caract\x8Ares.",
        "Agrandissez le terminal pour continuer.",
        "(actuellement {columns} x {rows})",
    },
};

} // namespace

void SET_LAYER_TEXTS() { ERROR_HANDLER(static_cast<short>(WTXTSET(&layer_texts[setup]))); }
