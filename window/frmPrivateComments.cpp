#include "window/frmPrivateComments.h"

#include "documents/documentsave.h"
#include "platform/messagebox.h"
#include "platform/recordset.h"
#include "shared/tables.h"
#include "startup/DiaUpdated.h"
#include "startup/frmCustomSetup.h"
#include "window/frmInvoiceHeader.h"

#include <QApplication>
#include <QStyle>

using namespace Qt::StringLiterals;

frmPrivateComments::frmPrivateComments()
{
    setCaption(u"Private Comments"_s);
    setClientSize(6375, 3945);
    setWindowOptions(NoControlBox | NotInTaskbar);
    Label2.setFont(u"Arial"_s, 18, platform::Control::Italic);
    txtPrivateComments.setForeColour(platform::colours::DarkRed);
    txtPrivateComments.setFont(u"Arial"_s, 9.75,
                               platform::Control::Bold | platform::Control::Italic);
    cmdMainMenu.setPicture(platform::standardPicture(QStyle::SP_ArrowBack));
    cmdMainMenu.setToolTip(u"Return to the work order"_s);
    cmdClearComment.onClick = [this] { cmdClearComment_Click(); };
    cmdMainMenu.onClick = [this] { cmdMainMenu_Click(); };
    setWayOut(&cmdMainMenu);
}

bool frmPrivateComments::showFor(const QString &recordNumber, const QString &comment)
{
    if (isVisible()) {
        // Opened while no document was shown yet, the comment goes to the one shown at the
        // return, as this one is.
        if (recordNumber_.isEmpty() || recordNumber_ == recordNumber) {
            showModeless();
            return true;
        }
        if (!storeToItsDocument()) {
            showModeless();
            return false;
        }
    }
    recordNumber_ = recordNumber;
    opened_ = comment;
    txtPrivateComments.setText(comment);
    centreOnScreen();
    showModeless();
    return true;
}

void frmPrivateComments::cmdClearComment_Click()
{
    txtPrivateComments.setText(QString());
}

void frmPrivateComments::cmdMainMenu_Click()
{
    frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
    const QString text = txtPrivateComments.text();
    // The window does not block the work-order window, which may show another document by
    // now: the comment belongs to the document it was opened for. Opened while no document
    // was shown yet (a new one being created), it goes to the one shown now.
    const bool sameDocument =
        recordNumber_.isEmpty() || recordNumber_ == main.txtInvoiceRecordNumber.text();
    if (sameDocument) {
        if (text != main.txtPrivateComments.text()) {
            main.txtPrivateComments.setText(text);
            qm::SaveOutcome outcome = qm::SaveOutcome::Written;
            const bool saved = main.saveShownDocument(&outcome);
            main.showModeless();
            // A document deleted meanwhile can hold the text no more: the save has said so
            // once, and the window goes as after a save.
            if (!saved && outcome != qm::SaveOutcome::Gone) {
                // Not stored (the save has said why): the text stays here to be stored again,
                // and the work-order window's box gets back what its showing of the document
                // put there, so that the next return sees the change again.
                const QStringList atLoad = main.documentFieldTextsAtLoad();
                const qsizetype comments =
                    qm::saveFieldIndex(qm::InvoiceTable::InvoicePrivateComments);
                if (main.txtPrivateComments.text() == text)
                    main.txtPrivateComments.setText(atLoad.value(comments));
                return;
            }
            if (saved)
                DiaUpdated::flash();
        } else {
            main.showModeless();
        }
        unload();
        return;
    }

    main.showModeless();
    if (!storeToItsDocument())
        return; // keep the window and its text, so nothing typed is lost
    unload();
}

bool frmPrivateComments::storeToItsDocument()
{
    const QString text = txtPrivateComments.text();
    if (text == opened_)
        return true;
    namespace I = qm::InvoiceTable;
    platform::Connection connection;
    platform::Recordset rs;
    const bool read =
        connection.open(platform::form<frmCustomSetup>().txtMyConnection.text()) &&
        rs.open(connection, u"Select * from InvoiceTable where InvoiceRecordNumber = ?"_s,
                {recordNumber_});
    if (read && rs.eof()) {
        // Deleted meanwhile: nothing can hold the text any more. Said once; the window may go.
        platform::msgBox(u"The private comments could not be stored: the document is no longer "
                         "on file."_s,
                         platform::IconCritical, u"Database Error"_s);
        return true;
    }
    const bool stored =
        read && rs.setValue(QString::fromLatin1(I::InvoicePrivateComments), text) && rs.update();
    if (!stored) {
        platform::msgBox(u"The private comments could not be stored."_s, platform::IconCritical,
                         u"Database Error"_s);
        return false;
    }
    DiaUpdated::flash();
    return true;
}
