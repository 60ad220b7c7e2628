#pragma once

#include <QStringList>

#include <memory>

namespace testsupport {

// Records the programs and text files the program would start, instead of starting them:
//
//     testsupport::RecordingProgramStarter starter;
//     ... the backup entry ...
//     QCOMPARE(starter.calls(), QStringList{"start /tmp/x/Satchelry"});
//
// Calls read "start <path> <argument> ..." and "open <path>". setResult(false) makes every
// start fail.
class RecordingProgramStarter
{
public:
    RecordingProgramStarter();
    ~RecordingProgramStarter();
    RecordingProgramStarter(const RecordingProgramStarter &) = delete;
    RecordingProgramStarter &operator=(const RecordingProgramStarter &) = delete;

    QStringList calls() const;
    void setResult(bool works);

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace testsupport
