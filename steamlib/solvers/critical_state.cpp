// The critical point as the state of its own that IFC-67 makes it, and the
// test of given values against it.
#include <cmath>
#include <initializer_list>
#include <utility>

#include "solvers/solvers.h"

using namespace ifc67;

namespace {

// The critical point is a state of its own: IFC-67 gives it the critical
// volume (chi = 1) at exactly the critical pressure and temperature, while
// every state beside it takes its volume from the flat critical isotherm,
// about 1.6e-3 larger. Its h, s and v are therefore met by no neighbour, and
// no search or Newton step lands on the one point that has them. A pair that
// holds the critical pressure or temperature exactly (or neither, for (h,s))
// and the critical state's other values to within their rounding is that
// state.
struct CriticalValues {
    double epsilon, chi, sigma;
};

const CriticalValues& critical_values()
{
    // Constants of the formulation, evaluated once as the state's own, in the
    // thread of the call that first asks for them. That thread's flags and
    // stores are given back as they were, so that no answer depends on which
    // call came first.
    static const CriticalValues values = [] {
        const EvaluationContext saved = context();
        Scratch s(IDX_H);
        s.cs.compute[IDX_V] = s.cs.compute[IDX_S] = 1;
        evaluate_at(&s.rec, &s.cs, 1.0, 1.0, 0.0);
        context() = saved;
        return CriticalValues{s.rec.prop[IDX_H], s.rec.prop[IDX_V], s.rec.prop[IDX_S]};
    }();
    return values;
}

double critical_value(short z)
{
    const CriticalValues& c = critical_values();
    return z == IDX_H ? c.epsilon : z == IDX_V ? c.chi : c.sigma;
}

bool is_critical_value(short z, double given)
{
    return std::fabs(given - critical_value(z)) <= value_tolerance(0.0, 0.0, given, accuracy_of(z));
}

} // namespace

namespace ifc67 {

bool critical_state_evaluated(h2ostruct* rec, computestruct* cs, std::initializer_list<std::pair<short, double>> given)
{
    for (const auto& [z, target] : given)
        if (!is_critical_value(z, target)) return false;
    evaluate_at(rec, cs, 1.0, 1.0, 0.0);
    return true;
}

} // namespace ifc67
