#include "redirection_guard.h"

namespace kestrune {

// Linux has no such guard: the walk and the clean refuse links themselves.
bool guard_against_redirection() { return false; }

}  // namespace kestrune
