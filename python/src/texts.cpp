/*
 * Fetches texts from the library by code and turns each returned pointer and status into a string
 * of its own or an empty optional.
 */
#include "texts.h"

#include "h2olib.h"

namespace vaplox_py {

namespace {

// Null is tested as well as the status, because building a std::string from null is undefined. The
// copy frees the result from the library's buffer.
std::optional<std::string> checked(const char* text, short status)
{
    if (status != H2O_OK || text == nullptr)
        return std::nullopt;
    return std::string(text);
}

} // namespace

std::optional<std::string> short_text(short idx)
{
    short status = H2O_OK;
    // The call stands in its own statement: nested in the argument list of checked, status might
    // be read before the library sets it, as the order of evaluation is unspecified.
    const char* text = prop_short_txt(idx, &status);
    return checked(text, status);
}

std::optional<std::string> long_text(short language, short idx)
{
    short status = H2O_OK;
    const char* text = prop_long_txt(language, idx, &status);
    return checked(text, status);
}

std::optional<std::string> unit_text(short unitsys, short idx)
{
    short status = H2O_OK;
    const char* text = unit_txt(unitsys, idx, &status);
    return checked(text, status);
}

// The derivative texts are built in a buffer of the calling thread, copied out
// before the next call.
std::optional<std::string> derivative_text(short x, short y, short z)
{
    short status = H2O_OK;
    const char* text = derive_txt(x, y, z, &status);
    return checked(text, status);
}

// Takes no z, since the unit of dx/dy does not depend on what is held constant.
std::optional<std::string> derivative_unit_text(short x, short y, short unitsys)
{
    short status = H2O_OK;
    const char* text = derive_unit_txt(x, y, unitsys, &status);
    return checked(text, status);
}

std::optional<std::string> outcome_text(short language, short outcome)
{
    short status = H2O_OK;
    const char* text = h2o_outcome_txt(language, outcome, &status);
    return checked(text, status);
}

} // namespace vaplox_py
