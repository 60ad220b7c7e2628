#pragma once

#include <QString>

#include <functional>

namespace platform {

// A short notice that neither takes the focus nor waits for an answer: it stands over the
// lower part of the active window for a few seconds and then closes itself; a click on it
// closes it sooner. A new notice replaces one still shown. Typing and running work go on
// underneath, so it suits news the person may want but need not act on:
//
//     platform::showNotice("Saved as PDF:\n" + file);
void showNotice(const QString &text, int milliseconds = 8000);

// Tests: with a recorder installed no notice is shown; each goes to the recorder. An empty
// function brings back the real notices.
using NoticeRecorder = std::function<void(const QString &text)>;
void setNoticeRecorder(NoticeRecorder recorder);

} // namespace platform
