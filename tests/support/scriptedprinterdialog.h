#pragma once

#include <QList>

#include <optional>

namespace testsupport {

// Answers the printer dialog from a script while it lives, instead of showing it:
//
//     testsupport::ScriptedPrinterDialog dialog;
//     dialog.answerCopies(3);      // the next show: OK with 3 copies
//     dialog.answerCancel();       // the one after: Cancel
//     ... QCOMPARE(dialog.presets(), QList<int>({1, 1}));
//
// A show with no answer left is answered Cancel and counted in unexpectedShows().
class ScriptedPrinterDialog
{
public:
    ScriptedPrinterDialog();
    ~ScriptedPrinterDialog();
    ScriptedPrinterDialog(const ScriptedPrinterDialog &) = delete;
    ScriptedPrinterDialog &operator=(const ScriptedPrinterDialog &) = delete;

    void answerCopies(int copies);
    void answerCancel();

    int shown() const { return int(m_presets.size()); }
    QList<int> presets() const { return m_presets; } // the copies preset at each show
    int unexpectedShows() const { return m_unexpected; }

private:
    QList<std::optional<int>> m_answers;
    QList<int> m_presets;
    int m_unexpected = 0;
};

} // namespace testsupport
