#pragma once

namespace kestrune {

// A whole percentage of `part` out of `whole`: the quotient in double
// precision, times 100, truncated toward zero (100 files: the 29th is 28).
inline int percent(double part, double whole) { return static_cast<int>(part / whole * 100.0); }

}  // namespace kestrune
