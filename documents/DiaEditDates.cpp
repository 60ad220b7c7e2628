#include "documents/DiaEditDates.h"

#include "documents/documentmessages.h"
#include "documents/documentrules.h"
#include "documents/documentstore.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "shared/tables.h"
#include "shared/values.h"
#include "startup/DiaUpdated.h"
#include "startup/frmCustomSetup.h"
#include "window/frmInvoiceHeader.h"

#include <QApplication>
#include <QMenu>
#include <QStyle>

using namespace Qt::StringLiterals;

DiaEditDates::DiaEditDates()
{
    setCaption(u"Edit Dates"_s);
    setClientSize(8625, 4290);
    setWindowOptions(NoControlBox | NotInTaskbar);
    centreOnScreen();

    for (platform::Label *title : {&lblTitleOpened, &lblTitleClosed, &lblTitlePaid})
        title->setFont(u"Arial"_s, 15.75, platform::Control::Bold);
    for (platform::Label *words : {&lblChangeFrom1, &lblChangeTo1, &lblChangeFrom2, &lblChangeTo2,
                                   &lblChangeFrom3, &lblChangeTo3})
        words->setFont(u"Arial"_s, 12, platform::Control::Bold);
    for (platform::Label *date : {&lblInvoiceOpenDate, &lblInvoiceClosedDate, &lblDatePaid}) {
        date->setBorder(true);
        date->setAlignment(Qt::AlignCenter);
        date->setFont(u"MS Sans Serif"_s, 8.25, platform::Control::Bold);
    }

    cmdSaveNewOpenedDate.onClick = [this] { cmdSaveNewOpenedDate_Click(); };
    cmdSaveNewClosedDate.onClick = [this] { cmdSaveNewClosedDate_Click(); };
    cmdSaveNewPaidDate.onClick = [this] { cmdSaveNewPaidDate_Click(); };
    cmdMainMenu.onClick = [this] { cmdMainMenu_Click(); };
    setWayOut(&cmdMainMenu);
    cmdMainMenu.setToolTip(u"Return to the Work Order"_s);
    cmdMainMenu.setPicture(platform::standardPicture(QStyle::SP_ArrowBack));
}

void DiaEditDates::Form_Load()
{
    const QDate today = platform::today();
    DTPickerOpened.setValue(today);
    DTPickerClosed.setValue(today);
    DTPickerPaid.setValue(today);
}

void DiaEditDates::copyDatesFromWindow()
{
    frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
    recordNumber_ = main.txtInvoiceRecordNumber.text();
    lblInvoiceOpenDate.setCaption(main.lblInvoiceOpenDate.caption());
    lblInvoiceClosedDate.setCaption(main.lblInvoiceClosedDate.caption());
    lblDatePaid.setCaption(main.lblDatePaid.caption());
}

void DiaEditDates::openFor()
{
    showModeless();
    copyDatesFromWindow();
}

void DiaEditDates::cmdSaveNewOpenedDate_Click()
{
    saveDate(platform::form<frmInvoiceHeader>().lblInvoiceOpenDate,
             qm::InvoiceTable::InvoiceOpenDate, DTPickerOpened, lblTitleOpened);
}

void DiaEditDates::cmdSaveNewClosedDate_Click()
{
    saveDate(platform::form<frmInvoiceHeader>().lblInvoiceClosedDate,
             qm::InvoiceTable::InvoiceCloseDate, DTPickerClosed, lblTitleClosed);
}

void DiaEditDates::cmdSaveNewPaidDate_Click()
{
    saveDate(platform::form<frmInvoiceHeader>().lblDatePaid, qm::InvoiceTable::InvoiceDatePaid,
             DTPickerPaid, lblTitlePaid);
}

void DiaEditDates::saveDate(platform::Label &windowLabel, const char *column,
                            platform::DatePicker &picker, const platform::Label &title)
{
    frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
    // The dialog is modeless: the work-order window may have moved on to another document
    // since the dialog was opened. Its dates must never land on that other row unseen, and
    // the user is told even when that other document has no such date.
    if (main.txtInvoiceRecordNumber.text() != recordNumber_) {
        const qm::MessageText message = qm::editDatesOtherDocumentMessage();
        platform::msgBox(message.text, platform::IconExclamation, message.title);
        if (qm::canEditDates(main.lblInvoiceStatus.caption(), main.lblInvoiceNumber.caption()))
            copyDatesFromWindow();
        else
            hide();
        return;
    }

    // A date is only corrected, never set where the document has none. A document re-opened
    // in the window since the dialog showed it is corrected all the same: it keeps its open and
    // paid dates, and its close date is gone from the window, so that Save ends here.
    if (windowLabel.caption().isEmpty())
        return;

    const QString connectionString = platform::form<frmCustomSetup>().txtMyConnection.text();
    const QString shownStatus = main.lblInvoiceStatus.caption();
    const QString shownType = main.lblInvoiceType.caption();
    const QString number = main.lblInvoiceNumber.caption();
    qm::StoredDocument now;
    QString error;
    switch (qm::correctDocumentDate(connectionString, recordNumber_, column, picker.value(), &now,
                                    &error)) {
    case qm::DateOutcome::Written:
        break;
    case qm::DateOutcome::NoSuchDate: {
        // Another computer emptied the date the window showed (re-opening empties the close
        // date). Both windows show the document as it is now, the dialog staying beside it
        // for the dates it still has, and then it is said.
        main.cmdGetCurrentInvoice_Click();
        main.cmdParts_Click();
        if (main.lblInvoiceNumber.caption().isEmpty())
            hide();
        else
            copyDatesFromWindow();
        const qm::MessageText message = qm::editDatesNoSuchDateMessage(
            shownType, number, title.caption().toLower(), now.text(qm::InvoiceTable::InvoiceStatus),
            now.text(qm::InvoiceTable::InvoiceType), now.text(qm::InvoiceTable::InvoiceCloseDate));
        platform::msgBox(message.text, platform::IconExclamation, message.title);
        return;
    }
    case qm::DateOutcome::ReadFailed:
    case qm::DateOutcome::Gone:
    case qm::DateOutcome::Refused: {
        const qm::MessageText message = qm::documentNotSavedMessage(number, error);
        platform::msgBox(message.text, platform::IconCritical, message.title);
        return;
    }
    }
    main.cmdGetCurrentInvoice_Click();
    // Another computer changed the document's status (re-opened it, say), which left it the
    // date: the window now shows it as stored, and its item part must follow.
    if (now.text(qm::InvoiceTable::InvoiceStatus) != shownStatus ||
        now.text(qm::InvoiceTable::InvoiceType) != shownType)
        main.cmdParts_Click();
    copyDatesFromWindow();
    DiaUpdated::flash();
}

void DiaEditDates::cmdMainMenu_Click()
{
    platform::form<frmInvoiceHeader>().showModeless();
    hide();
}
