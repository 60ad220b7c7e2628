#pragma once

#include <QString>

class frmInvoiceHeader;

// The printed work order, estimate or invoice: the document the work-order window shows, on
// the program's printer, one job per copy. frmInvoiceHeader::cmdPrint_Click runs it:
//
//     qm::printShownDocument(window, qm::pmBatchPrinting());
//
// Outside batch mode it asks for the copies in the window's printer dialog (preset to 1;
// Cancel prints nothing). In batch mode it prints one copy without asking, and a failure
// before the first item line is read comes back as Failed for the PM batch to handle.
namespace qm {

enum class PrintRunOutcome {
    Printed,   // every copy went to the printer (a copy may have skipped a failed output)
    Cancelled, // the dialog was cancelled or asked for no copies: nothing printed
    Failed,    // the setup record, the item lines or the printer failed early: job thrown away
};

PrintRunOutcome printShownDocument(frmInvoiceHeader &window, bool batchMode);

// The PM-due window's flag frmEquipmentDue.txtPrintAll as text; reading it creates that
// window unseen when it does not exist yet.
QString pmBatchPrintAllText();
// Whether a print run starting now is in batch mode.
bool pmBatchPrinting();

} // namespace qm
