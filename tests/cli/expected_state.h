// What the library itself answers for a state, for comparison with what
// vaplox-cli prints.
#ifndef TESTS_CLI_EXPECTED_STATE_H
#define TESTS_CLI_EXPECTED_STATE_H

#include <map>
#include <string>
#include <vector>

#include "h2olib.h"
#include "names.h"

// Every property of the 38 (or the saturation line's 15) by its column name
// "symbol[unit]", computed by h2o_func in the unit system itself.
inline std::map<std::string, double> library_state(short code, double given1, double given2, short units) {
    const bool saturation = code >= GIVEN_PSAT;
    const std::vector<short> &properties =
        saturation ? vaplox_cli::saturation_properties() : vaplox_cli::state_properties();
    computestruct request;
    comp_struct_init(&request);
    for (char &flag : request.compute) flag = 0;
    for (short index : properties) setcompute(&request, index);
    h2ostruct record{};
    short status = 0;
    h2o_func(given1, given2, code, units, &record, &request, &status);
    std::map<std::string, double> values;
    for (short index : properties) {
        const std::string unit = vaplox_cli::unit_name(units, index);
        const std::string name = vaplox_cli::short_name(index) + (unit.empty() ? "" : "[" + unit + "]");
        if (request.computed[index]) values[name] = record.prop[index];
    }
    return values;
}

#endif
