#pragma once

#include <QString>

// Where the build put what the tests use: the template database the build makes, and the
// backup program. The paths are compiled into one file of their own, made by the build, so
// that no other test file depends on where the checkout lies: a second checkout elsewhere
// compiles every other file to the same object, which ccache then finds.
namespace testsupport {

QString templateDatabasePath();
QString satchelryProgramPath();

} // namespace testsupport
