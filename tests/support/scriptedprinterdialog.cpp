/*
 * Installs a printer-dialog answerer that logs the preset copies of every show and takes the next
 * scripted answer, a copy count or nullopt for Cancel. With no answer left, it returns nullopt and
 * counts the show as unexpected; the destructor removes the answerer again.
 */
#include "tests/support/scriptedprinterdialog.h"

#include "platform/printerdialog.h"

namespace testsupport {

ScriptedPrinterDialog::ScriptedPrinterDialog()
{
    platform::setPrinterDialogAnswerer([this](int presetCopies) -> std::optional<int> {
        m_presets << presetCopies;
        if (m_answers.isEmpty()) {
            ++m_unexpected;
            return std::nullopt;
        }
        return m_answers.takeFirst();
    });
}

ScriptedPrinterDialog::~ScriptedPrinterDialog()
{
    platform::setPrinterDialogAnswerer({});
}

void ScriptedPrinterDialog::answerCopies(int copies)
{
    m_answers << copies;
}

void ScriptedPrinterDialog::answerCancel()
{
    m_answers << std::nullopt;
}

} // namespace testsupport
