/*
 * While it lives, every notice text is appended to texts_, and the destructor removes the recorder
 * again.
 */
#include "tests/support/recordednotices.h"

#include "platform/notice.h"

RecordedNotices::RecordedNotices()
{
    platform::setNoticeRecorder([this](const QString &text) { texts_ << text; });
}

RecordedNotices::~RecordedNotices()
{
    platform::setNoticeRecorder({});
}
