#pragma once
// The call stack of the running program as text, for the one unrecoverable abort.

namespace app {

/// Writes the current call stack to `fd`, one frame a line, innermost first, in the form
/// "program(function+0xoffset)[0xaddress]". Names come from the dynamic linker where the
/// program is linked dynamically, else from the program's own symbol table; a frame whose
/// name is not found is written as "program[0xaddress]".
void WriteStackTrace(int fd);

} // namespace app
