// The library's texts for the Python package, as the bytes the library keeps
// (code page 437); an empty result stands for a text the library refused.
#ifndef VAPLOX_PYTHON_TEXTS_H
#define VAPLOX_PYTHON_TEXTS_H

#include <optional>
#include <string>

namespace vaplox_py {

std::optional<std::string> short_text(short idx);
std::optional<std::string> long_text(short language, short idx);
std::optional<std::string> unit_text(short unitsys, short idx);
std::optional<std::string> derivative_text(short x, short y, short z);
std::optional<std::string> derivative_unit_text(short x, short y, short unitsys);
std::optional<std::string> outcome_text(short language, short outcome);

} // namespace vaplox_py

#endif
