#include "platform/program.h"

#include <QtGlobal>

#include <cstdlib>

namespace platform {

namespace {
EndProgramHandler &endHandler()
{
    static EndProgramHandler handler;
    return handler;
}
} // namespace

QString programTitle()
{
    return QStringLiteral("Quillmere");
}

void endProgram()
{
    if (EndProgramHandler handler = endHandler()) {
        handler();
        qFatal("The end-of-program handler returned; the program cannot go on past an end.");
    }
    // At once: no closing operations, no buffered output, no destructors.
    std::_Exit(0);
}

void setEndProgramHandler(EndProgramHandler handler)
{
    endHandler() = std::move(handler);
}

} // namespace platform
