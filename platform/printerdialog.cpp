/*
 * Asks how many copies to print, through the system print dialog or, when one is installed, a
 * function that answers in its place. showPrinter keeps the chosen count in m_copies and returns
 * false on cancel, leaving m_copies as it was; the dialog starts at that count and offers no
 * printing to a file and no choice of pages.
 */
#include "platform/printerdialog.h"

#include "platform/keyboard.h"

#include <QPrintDialog>
#include <QPrinter>

namespace platform {

namespace {

PrinterDialogAnswerer &answererSlot()
{
    static PrinterDialogAnswerer answerer;
    return answerer;
}

// No value means the person cancelled the dialog.
std::optional<int> askUser(int presetCopies, QWidget *parent)
{
    KeyboardReturn back;
    QPrinter printer;
    // A preset of 0 or less shows as 1.
    printer.setCopyCount(std::max(1, presetCopies));
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    back.giveBack();
    if (!accepted)
        return std::nullopt;
    return printer.copyCount();
}

} // namespace

bool PrinterDialog::showPrinter(QWidget *parent)
{
    const PrinterDialogAnswerer &answerer = answererSlot();
    // An empty answerer counts as none, so the real dialog is shown.
    const std::optional<int> chosen = answerer ? answerer(m_copies) : askUser(m_copies, parent);
    if (!chosen)
        return false;
    m_copies = *chosen;
    return true;
}

void setPrinterDialogAnswerer(PrinterDialogAnswerer answerer)
{
    // Installing an empty function brings back the real dialog.
    answererSlot() = std::move(answerer);
}

} // namespace platform
