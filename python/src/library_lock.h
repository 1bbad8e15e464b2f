// The one lock of the Python package: the library keeps its working state in
// process-wide globals, so one computation at a time may use it, whichever
// Python thread (the interpreter released) started it.
#ifndef VAPLOX_PYTHON_LIBRARY_LOCK_H
#define VAPLOX_PYTHON_LIBRARY_LOCK_H

#include <mutex>

namespace vaplox_py {

std::unique_lock<std::mutex> hold_library();

} // namespace vaplox_py

#endif
