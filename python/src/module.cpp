// The extension module vaplox._core: the loops of batch.cpp and the texts of
// texts.cpp for the Python layer, which checks names and shapes and builds the
// output records. The loops run with the interpreter released.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <stdexcept>
#include <string>

#include "batch.h"
#include "h2olib.h"
#include "texts.h"

namespace py = pybind11;
using vaplox_py::Inputs;
using vaplox_py::RecordLayout;

namespace {

using InputArray = py::array_t<double, py::array::c_style | py::array::forcecast>;

// Throws std::invalid_argument, which pybind11 turns into a Python ValueError, so a failed check
// reaches the caller as an ordinary exception.
void require(bool condition, const char* message)
{
    if (!condition)
        throw std::invalid_argument(message);
}

// Borrows the arrays' memory without copying, so both arrays must outlive the returned Inputs. The
// argument type may already have converted the caller's data to contiguous doubles. The second
// array must match in length even for the saturation line, whose loop does not read it.
Inputs inputs_of(const InputArray& first, const InputArray& second)
{
    require(first.ndim() == 1 && second.ndim() == 1, "given values must be flat arrays");
    require(first.size() == second.size(), "given values must have the same length");
    return Inputs{first.data(), second.data(), static_cast<std::size_t>(first.size())};
}

// Checks the raw memory that the loops fill with memcpy and no bounds checks of their own. The
// array is taken as it is, so results land in the caller's own records.
RecordLayout layout_of(py::array& out, std::size_t count, const std::vector<std::size_t>& offsets,
                       std::size_t status_offset)
{
    require(out.writeable(), "the output must be writeable");
    // Record i is addressed as base + i * record_size, which holds only without gaps or strides
    // between records.
    require((out.flags() & py::array::c_style) != 0, "the output must be C-contiguous");
    require(static_cast<std::size_t>(out.size()) == count, "the output must hold one record per state");
    const auto record_size = static_cast<std::size_t>(out.itemsize());
    // A field must end within its record: with records of 42 bytes, a value at offset 32 ends at
    // 40 and passes, while one at 40 would end at 48 and is refused. A two-byte status at 40 just
    // fits.
    for (std::size_t offset : offsets)
        require(offset + sizeof(double) <= record_size, "a value field lies outside the record");
    require(status_offset + sizeof(std::int16_t) <= record_size, "the status field lies outside the record");
    return RecordLayout{static_cast<unsigned char*>(out.mutable_data()), record_size, offsets,
                        status_offset};
}

void check_codes(short type, short unitsys)
{
    require(type >= GIVEN_PT && type <= GIVEN_SVAPSAT, "given-pair code outside 0 to 25");
    require(unitsys >= UNITS_SI && unitsys <= UNITS_BRIT, "unit system outside 0 to 3");
}

// The sign is tested before the cast, since -1 would turn into a huge unsigned count. No upper
// limit is needed here, because the loops clamp the count to the number of states.
unsigned thread_count(int threads)
{
    require(threads >= 1, "threads must be at least 1");
    return static_cast<unsigned>(threads);
}

// All checks, and all access to Python objects, come before the interpreter is released; after
// that the loop works on raw pointers and C++ copies only.
void states(short type, short unitsys, const InputArray& first, const InputArray& second,
            const std::vector<short>& props, py::array out, const std::vector<std::size_t>& offsets,
            std::size_t status_offset, int threads)
{
    check_codes(type, unitsys);
    // The loop walks props and offsets with the same index k, so the lengths must agree.
    require(props.size() == offsets.size(), "one offset per property");
    // Each index subscripts the library's fixed compute, computed and prop arrays directly.
    for (short idx : props)
        require(idx >= 0 && idx < H2O_NPROP, "property index outside 0 to 106");
    const Inputs in = inputs_of(first, second);
    const RecordLayout layout = layout_of(out, in.count, offsets, status_offset);
    const vaplox_py::StateRequest request{type, unitsys, props};
    const unsigned chunks = thread_count(threads);
    // Released until the function returns; the destructor takes the interpreter back before the
    // array arguments are let go, also when the loop throws.
    py::gil_scoped_release released;
    vaplox_py::solve_states(request, in, layout, chunks);
}

void derivatives(short x, short y, short z, short type, short unitsys, const InputArray& first,
                 const InputArray& second, py::array out, std::size_t value_offset,
                 std::size_t status_offset, int threads)
{
    check_codes(type, unitsys);
    // The derivative loop reads both given values of each state, so the one-value saturation codes
    // above GIVEN_XP are refused.
    require(type <= GIVEN_XP, "derivatives need a pair of given values");
    for (short var : {x, y, z})
        require(var >= H2O_P && var <= H2O_X, "derivative variable outside 15 to 24");
    // With a repeated variable there is nothing to solve: dx/dx is 1, dx/dy at constant x is 0,
    // and a change of y at constant y has no meaning.
    require(x != y && x != z && y != z, "the variables of a derivative must differ");
    const Inputs in = inputs_of(first, second);
    // One value per record, so the layout has a single offset, the one the loop writes as k = 0.
    const RecordLayout layout = layout_of(out, in.count, {value_offset}, status_offset);
    const vaplox_py::DerivativeRequest request{x, y, z, type, unitsys};
    const unsigned chunks = thread_count(threads);
    py::gil_scoped_release released;
    vaplox_py::solve_derivatives(request, in, layout, chunks);
}

// Returns bytes because pybind11 would decode a std::string as UTF-8, and code page 437 is not
// that: its degree sign, 0xF8, is no valid UTF-8 byte. None marks a refused text, as distinct from
// an empty one.
py::object as_bytes(const std::optional<std::string>& text)
{
    if (!text)
        return py::none();
    return py::bytes(*text);
}

} // namespace

PYBIND11_MODULE(_core, m)
{
    m.doc() = "Loops and texts of the water and steam property library (IFC-67, IAPS 1986).";
    // Runs at import, before Python can call any function of the module.
    h2o_init();

    // Cast to int because the enum is not registered with pybind11, which could not convert it to
    // a Python object.
    m.attr("OK") = static_cast<int>(vaplox_py::OUTCOME_OK);
    m.attr("NO_SOLUTION") = static_cast<int>(vaplox_py::OUTCOME_NO_SOLUTION);
    m.attr("OUT_OF_DOMAIN") = static_cast<int>(vaplox_py::OUTCOME_OUT_OF_DOMAIN);
    m.attr("UNDEFINED") = static_cast<int>(vaplox_py::OUTCOME_UNDEFINED);

    m.def("states", &states, py::arg("type"), py::arg("unitsys"), py::arg("first"),
          py::arg("second"), py::arg("props"), py::arg("out"), py::arg("offsets"),
          py::arg("status_offset"), py::arg("threads"),
          "Solve every state of the given values into the records of out.");
    m.def("derivatives", &derivatives, py::arg("x"), py::arg("y"), py::arg("z"), py::arg("type"),
          py::arg("unitsys"), py::arg("first"), py::arg("second"), py::arg("out"),
          py::arg("value_offset"), py::arg("status_offset"), py::arg("threads"),
          "dx/dy at constant z of every state of the given values into the records of out.");

    // The text functions check no codes here; a code the library refuses comes back as None
    // instead of an exception. They keep the interpreter held throughout.
    m.def("short_text", [](short idx) { return as_bytes(vaplox_py::short_text(idx)); });
    m.def("long_text", [](short language, short idx) {
        return as_bytes(vaplox_py::long_text(language, idx));
    });
    m.def("unit_text", [](short unitsys, short idx) {
        return as_bytes(vaplox_py::unit_text(unitsys, idx));
    });
    m.def("derivative_text", [](short x, short y, short z) {
        return as_bytes(vaplox_py::derivative_text(x, y, z));
    });
    m.def("derivative_unit_text", [](short x, short y, short unitsys) {
        return as_bytes(vaplox_py::derivative_unit_text(x, y, unitsys));
    });
    m.def("outcome_text", [](short language, short outcome) {
        return as_bytes(vaplox_py::outcome_text(language, outcome));
    });
}
