#pragma once

namespace kestrune {

// Turns on, for this process, Windows' guard against redirection (the
// redirection trust policy of Windows 10 22H2 and Windows 11, enforced): a
// junction or other file-system redirection created by a user without
// administrator rights is then not followed, so that an elevated clean
// cannot be sent into a folder a standard user pointed it at. Called first
// thing by both programs. True when the guard is on; false where the system
// has no such guard (older Windows, other systems), which changes nothing.
bool guard_against_redirection();

}  // namespace kestrune
