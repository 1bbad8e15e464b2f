/*
 * Runs one computation at a time through h2o_func and sorts its result into an Outcome. The
 * constructor turns the requested properties into compute flags once, and evaluate then reuses
 * those flags and the record for each set of given values. An outcome other than ok leaves NaN in
 * the whole output row. The two free functions translate an Outcome into its status word and its
 * message.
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
    case Outcome::too_long: return "too-long";
    case Outcome::out_of_domain: return "out-of-domain";
    case Outcome::no_solution: return "no-solution";
    }
    return "";
}

// ok has no message of its own and shares the return of no_solution, so test for ok before asking
// for a text.
Msg outcome_message(Outcome outcome) {
    switch (outcome) {
    case Outcome::bad_number: return Msg::bad_number;
    case Outcome::missing_value: return Msg::missing_value;
    case Outcome::wrong_fields: return Msg::wrong_fields;
    case Outcome::too_long: return Msg::too_long;
    case Outcome::out_of_domain: return Msg::out_of_domain;
    case Outcome::ok:
    case Outcome::no_solution: break;
    }
    return Msg::no_solution;
}

// The request is kept by reference and read again in every evaluate call, so it must outlive the
// evaluator.
Evaluator::Evaluator(const Request &request) : request_(request), request_flags_{}, record_{} {
    comp_struct_init(&request_flags_);
    for (char &flag : request_flags_.compute) flag = 0;
    for (short index : request.properties) setcompute(&request_flags_, index);
}

Outcome Evaluator::evaluate(const double *given, double *out) {
    // The flags outlive the call, so marks left from the previous state would make a property
    // missing now look computed.
    for (char &done : request_flags_.computed) done = 0;
    short status = 0;
    // A saturation pair has one given value, so given[1] is not read then.
    const double second = request_.pair.count == 2 ? given[1] : 0.0;
    h2o_func(given[0], second, request_.pair.code, request_.units, &record_, &request_flags_, &status);

    // The library tells a state outside the table from one it could not find.
    // Like the calculator's saturation window, a saturation line that was not
    // computed reads as having no solution.
    Outcome outcome = Outcome::ok;
    const short library_outcome = h2o_outcome();
    if (library_outcome == H2O_OUTCOME_OUT_OF_DOMAIN && request_.pair.count == 2)
        outcome = Outcome::out_of_domain;
    else if (library_outcome != H2O_OUTCOME_FOUND)
        outcome = Outcome::no_solution;
    // One requested property without its mark turns the whole row into no_solution, even where the
    // others were computed.
    for (short index : request_.properties)
        if (outcome == Outcome::ok && !request_flags_.computed[index]) outcome = Outcome::no_solution;
    for (std::size_t k = 0; k < request_.properties.size(); ++k) {
        const short index = request_.properties[k];
        out[k] = outcome == Outcome::ok ? record_.prop[index] : std::numeric_limits<double>::quiet_NaN();
    }
    return outcome;
}

} // namespace vaplox_cli
