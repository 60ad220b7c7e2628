#pragma once

#include <QWidget>

#include <functional>
#include <optional>

namespace platform {

// The printer dialog a printout shows before it prints. The caller presets the copies,
// shows the dialog and reads the copies back; everything else chosen in it is ignored:
//
//     platform::PrinterDialog CommonDialog1;
//     CommonDialog1.setCopies(1);
//     if (!CommonDialog1.showPrinter(this))
//         return; // Cancel, or the dialog could not be shown: print nothing
//     for (int copy = 1; copy <= CommonDialog1.copies(); ++copy) { ... endDocument(); }
//
// The copies are printed by the caller, one job each: the system printer itself always
// prints one copy, so copies never come out on top of one another.
class PrinterDialog
{
public:
    void setCopies(int copies) { m_copies = copies; }
    int copies() const { return m_copies; }

    // True on OK, with copies() the number chosen; false on Cancel or failure, copies() kept.
    bool showPrinter(QWidget *parent = nullptr);

private:
    int m_copies = 1;
};

// Who answers the dialog. Tests put a scripted answer here: std::nullopt for Cancel, or the
// number of copies chosen with OK. An empty answerer brings back the real dialog.
using PrinterDialogAnswerer = std::function<std::optional<int>(int presetCopies)>;
void setPrinterDialogAnswerer(PrinterDialogAnswerer answerer);

} // namespace platform
