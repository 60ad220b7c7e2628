/*
 * Replaces the platform's program starter with one that writes each start or open request as a
 * line of text into a State and answers with the fixture's current result. The State is owned
 * jointly, through a shared pointer, by the fixture and the Starter installed in the platform; the
 * destructor removes the Starter again.
 */
#include "tests/support/recordingprogramstarter.h"

#include "platform/process.h"

namespace testsupport {

struct RecordingProgramStarter::State
{
    QStringList calls;
    bool works = true;
};

namespace {

class Starter : public platform::ProgramStarter
{
public:
    explicit Starter(std::shared_ptr<RecordingProgramStarter::State> state)
        : m_state(std::move(state))
    {
    }
    bool startProgram(const QString &absolutePath, const QStringList &arguments) override
    {
        m_state->calls
            << (QStringList{QStringLiteral("start"), absolutePath} + arguments).join(' ');
        // works is read at each call, so setResult affects only later calls.
        return m_state->works;
    }
    bool openTextFile(const QString &path) override
    {
        m_state->calls << QStringLiteral("open ") + path;
        return m_state->works;
    }

private:
    std::shared_ptr<RecordingProgramStarter::State> m_state;
};

} // namespace

RecordingProgramStarter::RecordingProgramStarter() : m_state(std::make_shared<State>())
{
    platform::setProgramStarter(std::make_unique<Starter>(m_state));
}

RecordingProgramStarter::~RecordingProgramStarter()
{
    platform::setProgramStarter(nullptr);
}

QStringList RecordingProgramStarter::calls() const
{
    return m_state->calls;
}

void RecordingProgramStarter::setResult(bool works)
{
    m_state->works = works;
}

} // namespace testsupport
