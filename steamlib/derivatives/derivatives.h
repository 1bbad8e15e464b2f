// Internal header of the derivative layer: the derivative engine works on the
// sub-region functions of the formulation.
#ifndef VAPLOX_DERIVATIVES_H
#define VAPLOX_DERIVATIVES_H

#include "formulation/formulation.h"

#include <cmath>

namespace ifc67 {

// The derivative engine returns results smaller in magnitude than this as 0.
inline constexpr double negligible_derivative = 1e-100;
inline double settle_derivative(double r) { return std::fabs(r) < negligible_derivative ? 0.0 : r; }

} // namespace ifc67

#endif
