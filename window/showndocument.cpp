/*
 * Reads the work-order window's record number, type label and number label into a ShownDocument,
 * names it for messages, and checks that a remembered document is still the one shown before a
 * side window writes into it. The check compares record numbers only, and on a mismatch it shows
 * the one box whose text qm::otherDocumentShownText builds.
 */
#include "window/showndocument.h"

#include "documents/documentmessages.h"
#include "platform/messagebox.h"
#include "window/frmInvoiceHeader.h"

using namespace Qt::StringLiterals;

ShownDocument ShownDocument::now()
{
    const frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
    return {main.txtInvoiceRecordNumber.text(), main.lblInvoiceType.caption(),
            main.lblInvoiceNumber.caption()};
}

QString ShownDocument::name() const
{
    if (recordNumber.isEmpty())
        return u"no document"_s;
    return qm::documentName(type, number);
}

bool ShownDocument::stillShown(const QString &title, const QString &openedFor,
                               const QString &again) const
{
    const ShownDocument shown = now();
    // Record numbers alone decide, so when both are empty (no document then and none now) the
    // check passes.
    if (shown.recordNumber == recordNumber)
        return true;
    platform::msgBox(qm::otherDocumentShownText(openedFor, name(), shown.name(), again),
                     platform::IconExclamation, title);
    return false;
}

namespace qm {

QString otherDocumentShownText(const QString &openedFor, const QString &intendedName,
                               const QString &shownName, const QString &again)
{
    return openedFor + u' ' + intendedName + u", but the work order window now shows "_s +
           shownName + u".\r\n\r\nNothing was changed.  Show "_s + intendedName + u" again to "_s +
           again + u'.';
}

} // namespace qm
