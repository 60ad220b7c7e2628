#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

// Starting other programs. No shell is involved: the program is started by its absolute path
// with its arguments as a list, so no text can turn into a command. Both report whether the
// start worked; neither waits for the program.
//
//     platform::startProgram(platform::programFilePath("Satchelry"), {});
//     platform::openTextFile(platform::programFilePath("Brakes.txt"));
bool startProgram(const QString &absolutePath, const QStringList &arguments);
// Opens a text file in the desktop's text editor.
bool openTextFile(const QString &path);

// Does the starting. Tests install a recording one with setProgramStarter(); nullptr brings
// back the system's.
class ProgramStarter
{
public:
    virtual ~ProgramStarter() = default;
    virtual bool startProgram(const QString &absolutePath, const QStringList &arguments) = 0;
    virtual bool openTextFile(const QString &path) = 0;
};

void setProgramStarter(std::unique_ptr<ProgramStarter> starter);

} // namespace platform
