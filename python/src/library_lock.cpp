#include "library_lock.h"

namespace vaplox_py {

std::unique_lock<std::mutex> hold_library()
{
    static std::mutex library; // owned here because the library it guards is process-wide
    return std::unique_lock<std::mutex>(library);
}

} // namespace vaplox_py
