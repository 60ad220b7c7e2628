#pragma once

// The program as a whole: its name and ending it.
//
// endProgram() ends the program at once, with exit code 0: no window's closing operation
// runs, nothing is saved on the way out and no statement after the call runs. Tests install
// a handler that throws, so that nothing after the call runs there either:
//
//     platform::setEndProgramHandler([] { throw ProgramEnded{}; });
//     ... code that ends the program ...
//     platform::setEndProgramHandler({}); // back to really ending

#include <QString>

#include <functional>

namespace platform {

// The program's name; message boxes without a title carry it.
QString programTitle();

[[noreturn]] void endProgram();

// The handler must not return (it throws); one that does return stops the program with a
// fatal error, so a test cannot silently go on past an end.
using EndProgramHandler = std::function<void()>;
void setEndProgramHandler(EndProgramHandler handler);

} // namespace platform
