#pragma once

// Records the notices the program shows (platform::showNotice) instead of showing them:
//
//     RecordedNotices notices;
//     ... run the code ...
//     QCOMPARE(notices.texts().size(), 1);
//     QVERIFY(notices.texts().first().contains("Printout 1.pdf"));

#include <QStringList>

class RecordedNotices
{
public:
    RecordedNotices();
    ~RecordedNotices();
    RecordedNotices(const RecordedNotices &) = delete;
    RecordedNotices &operator=(const RecordedNotices &) = delete;

    const QStringList &texts() const { return texts_; }

private:
    QStringList texts_;
};
