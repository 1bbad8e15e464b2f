// One state or saturation state from given values, through the library's
// computation entry, with the requested properties in the output units.
#ifndef VAPLOX_CLI_EVALUATION_H
#define VAPLOX_CLI_EVALUATION_H

#include <cstddef>
#include <vector>

#include "h2olib.h"
#include "messages.h"
#include "names.h"

namespace vaplox_cli {

enum class Outcome { ok, bad_number, missing_value, wrong_fields, too_long, out_of_domain, no_solution };

// The status word of a row ("ok", "out-of-domain", ...) and its message.
const char *outcome_word(Outcome outcome);
Msg outcome_message(Outcome outcome);

struct Request {
    Pair pair;
    std::vector<short> properties;
    short units; // unit system of the results
};

// Evaluators of the workers stand side by side in a vector and every state
// writes their flags and record: each keeps cache lines of its own.
constexpr std::size_t cache_line_bytes = 64;

// Owns the records of its computations; one per worker thread.
class alignas(cache_line_bytes) Evaluator {
  public:
    explicit Evaluator(const Request &request);
    // given holds pair.count values in the output units; out receives one
    // value per requested property in them (NaN for one not computed).
    Outcome evaluate(const double *given, double *out);

  private:
    const Request &request_;
    computestruct request_flags_;
    h2ostruct record_;
};

} // namespace vaplox_cli

#endif
