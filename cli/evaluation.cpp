/*
 * Runs one state at a time through h2o_func and judges it by the marks the library leaves. The
 * constructor sets once which properties to compute; evaluate clears the computed marks, makes the
 * call and derives an Outcome. Flags and record are overwritten by each call, so an Evaluator must
 * not be shared between threads.
 */
#include "evaluation.h"

#include <cmath>
#include <limits>

namespace vaplox_cli {

const char *outcome_word(Outcome outcome) {
    switch (outcome) {
    case Outcome::ok: return "ok";
    case Outcome::bad_number: return "bad-number";
    case Outcome::missing_value: return "missing-value";
    case Outcome::wrong_fields: return "wrong-fields";
    case Outcome::out_of_domain: return "out-of-domain";
    case Outcome::no_solution: return "no-solution";
    }
    return "";
}

// ok has no message of its own and shares the fallback with no_solution, so the result has a
// meaning only for a failed row.
Msg outcome_message(Outcome outcome) {
    switch (outcome) {
    case Outcome::bad_number: return Msg::bad_number;
    case Outcome::missing_value: return Msg::missing_value;
    case Outcome::wrong_fields: return Msg::wrong_fields;
    case Outcome::out_of_domain: return Msg::out_of_domain;
    case Outcome::ok:
    case Outcome::no_solution: break;
    }
    return Msg::no_solution;
}

Evaluator::Evaluator(const Request &request) : request_(request), request_flags_{}, record_{} {
    comp_struct_init(&request_flags_);
    for (char &flag : request_flags_.compute) flag = 0;
    for (short index : request.properties) setcompute(&request_flags_, index);
    if (request.pair.count == 2) {
        // The region and the convergence mark tell a failed state.
        setcompute(&request_flags_, H2O_REG);
        setcompute(&request_flags_, H2O_CONV);
    }
}

Outcome Evaluator::evaluate(const double *given, double *out) {
    // Marks left from the previous state would let its old values pass as results of this one.
    for (char &done : request_flags_.computed) done = 0;
    short status = 0;
    const double second = request_.pair.count == 2 ? given[1] : 0.0;
    h2o_func(given[0], second, request_.pair.code, request_.units, &record_, &request_flags_, &status);

    // A state outside the table carries no region; a search that found no
    // state marks the convergence entry.
    Outcome outcome = Outcome::ok;
    if (request_.pair.count == 2) {
        if (!request_flags_.computed[H2O_REG] || record_.prop[H2O_REG] <= 0.0)
            outcome = Outcome::out_of_domain;
        else if (request_flags_.computed[H2O_CONV] && record_.prop[H2O_CONV] == -1.0)
            outcome = Outcome::no_solution;
    }
    // A saturation request skips the region test above, so a property that was not computed is its
    // only sign of failure.
    for (short index : request_.properties)
        if (outcome == Outcome::ok && !request_flags_.computed[index]) outcome = Outcome::no_solution;
    for (std::size_t k = 0; k < request_.properties.size(); ++k) {
        const short index = request_.properties[k];
        // One missing property fails the whole state: all outputs become NaN, even those that were
        // computed.
        out[k] = outcome == Outcome::ok ? record_.prop[index] : std::numeric_limits<double>::quiet_NaN();
    }
    return outcome;
}

} // namespace vaplox_cli
