#include "window/frmPrivateComments.h"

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
        const QString before = main.txtPrivateComments.text();
        if (text != before) {
            main.txtPrivateComments.setText(text);
            const bool saved = main.saveShownDocument();
            main.showModeless();
            if (!saved) {
                // Not stored (the save has said why): the text stays here to be stored again,
                // and the work-order window's box gets back what it held, so that the next
                // return sees the change again.
                if (main.txtPrivateComments.text() == text)
                    main.txtPrivateComments.setText(before);
                return;
            }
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
    const bool stored =
        connection.open(platform::form<frmCustomSetup>().txtMyConnection.text()) &&
        rs.open(connection, u"Select * from InvoiceTable where InvoiceRecordNumber = ?"_s,
                {recordNumber_}) &&
        !rs.eof() && rs.setValue(QString::fromLatin1(I::InvoicePrivateComments), text) &&
        rs.update();
    if (!stored) {
        platform::msgBox(u"The private comments could not be stored."_s, platform::IconCritical,
                         u"Database Error"_s);
        return false;
    }
    DiaUpdated::flash();
    return true;
}
