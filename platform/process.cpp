/*
 * Sends both process functions through one replaceable ProgramStarter kept in a function-local
 * slot. The first call that finds the slot empty fills it with SystemProgramStarter, which checks
 * the path with QFileInfo before handing it to QProcess or QDesktopServices. setProgramStarter
 * replaces the slot's content, so a test's starter takes over from the next call on, and nullptr
 * makes the next call create the system starter again.
 */
#include "platform/process.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace platform {

namespace {

class SystemProgramStarter : public ProgramStarter
{
public:
    bool startProgram(const QString &absolutePath, const QStringList &arguments) override
    {
        const QFileInfo program(absolutePath);
        // A relative path, a folder or a file without execute permission gives false without any
        // attempt to start, so nothing is looked up on the search path.
        if (!program.isAbsolute() || !program.isFile() || !program.isExecutable())
            return false;
        return QProcess::startDetached(absolutePath, arguments);
    }

    bool openTextFile(const QString &path) override
    {
        const QFileInfo file(path);
        if (!file.isAbsolute() || !file.isFile())
            return false;
        // The path is made absolute and turned into a file URL, so the desktop chooses the program
        // for the file.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
    }
};

std::unique_ptr<ProgramStarter> &starterSlot()
{
    // Created on first use and kept until the program ends; setProgramStarter and starter() share
    // this one object.
    static std::unique_ptr<ProgramStarter> starter;
    return starter;
}

ProgramStarter &starter()
{
    std::unique_ptr<ProgramStarter> &slot = starterSlot();
    if (!slot)
        slot = std::make_unique<SystemProgramStarter>();
    return *slot;
}

} // namespace

bool startProgram(const QString &absolutePath, const QStringList &arguments)
{
    return starter().startProgram(absolutePath, arguments);
}

bool openTextFile(const QString &path)
{
    return starter().openTextFile(path);
}

void setProgramStarter(std::unique_ptr<ProgramStarter> starter)
{
    starterSlot() = std::move(starter);
}

} // namespace platform
