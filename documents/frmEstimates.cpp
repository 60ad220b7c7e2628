/*
 * Lists estimates for the customer record number held in a hidden label and opens the chosen one
 * in the work-order window. The constructor styles the controls, wires the click handlers and
 * keeps Retrieve disabled until the list is clicked. Form_Load places the window over the
 * work-order window. The hidden fill button's handler reads the list. A double click and Retrieve
 * both go through lstEstimates_DblClick, which opens the record there and unloads this window; the
 * return button goes back without opening anything.
 */
#include "documents/frmEstimates.h"

#include "documents/documentstore.h"
#include "platform/messagebox.h"
#include "startup/frmCustomSetup.h"
#include "window/frmInvoiceHeader.h"

#include <QApplication>
#include <QMenu>
#include <QStyle>

using namespace Qt::StringLiterals;

frmEstimates::frmEstimates()
{
    setCaption(u"Estimates"_s);
    setClientSize(10770, 7800);
    setWindowOptions(NoControlBox);

    lblTitle.setFont(u"Arial"_s, 21.75, platform::Control::Bold | platform::Control::Italic);
    lblSearchHeader.setFont(u"Arial"_s, 21.75, platform::Control::Bold | platform::Control::Italic);
    lblSearchHeader.setForeColour(platform::colours::DarkRed);
    lblSearchHeader.setUseMnemonic(false);
    lblCustomerRecordNumber.setVisible(false);
    lblCustomerAccountNumber.setVisible(false);
    for (platform::Label *heading :
         {&lblHeadDate, &lblHeadType, &lblHeadNumber, &lblHeadAmount, &lblHeadCustomer})
        heading->setFontBold(true);
    lstEstimates.setFont(u"MS Sans Serif"_s, 9.75);
    for (platform::Label *note : {&lblNote1, &lblNote2}) {
        note->setFontBold(true);
        note->setForeColour(platform::colours::DarkRed);
        note->setWordWrap(true);
    }
    cmdSelect.setFontBold(true);
    // Stays disabled until a click on a non-empty list enables it in lstEstimates_Click.
    cmdSelect.setEnabled(false);
    // Never clicked by the user; its handler runs only when called as a member.
    cmdGetEstimates.setVisible(false);
    cmdMainMenu.setToolTip(u"Return to the Work Order"_s);
    cmdMainMenu.setPicture(platform::standardPicture(QStyle::SP_ArrowBack));

    lstEstimates.onClick = [this] { lstEstimates_Click(); };
    lstEstimates.onDblClick = [this] { lstEstimates_DblClick(); };
    cmdSelect.onClick = [this] { cmdSelect_Click(); };
    cmdGetEstimates.onClick = [this] { cmdGetEstimates_Click(); };
    cmdMainMenu.onClick = [this] { cmdMainMenu_Click(); };
    setWayOut(&cmdMainMenu);
    setDefaultButton(&cmdSelect);
}

void frmEstimates::Form_Load()
{
    frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
    // Over the work-order window, as wide as it; the height stays as designed.
    setClientSize(main.clientWidth(), clientHeight());
    // The work-order window's x is in pixels and is converted before the move; the top is pinned
    // to 0.
    moveTo(platform::pixelsToTwips(main.x()), 0);
}

void frmEstimates::cmdGetEstimates_Click()
{
    // Cleared before the read, so a failed read leaves an empty list rather than another
    // customer's estimates.
    lstEstimates.clear();
    const auto entries = qm::listEstimates(platform::form<frmCustomSetup>().txtMyConnection.text(),
                                           lblCustomerRecordNumber.caption());
    // Not "no estimates": the estimates could not be looked at.
    if (!entries) {
        platform::msgBox(u"The estimates could not be read from the business database."_s,
                         platform::OkOnly | platform::IconCritical, u"Database Error"_s);
        return;
    }
    for (const qm::EstimateEntry &entry : *entries)
        lstEstimates.addItem(entry.text, entry.itemData);
}

void frmEstimates::lstEstimates_Click()
{
    // An empty list leaves Retrieve off, since there is nothing to open.
    cmdSelect.setEnabled(lstEstimates.listCount() > 0);
}

void frmEstimates::cmdSelect_Click()
{
    // Retrieve takes the same path as a double click.
    lstEstimates_DblClick();
}

void frmEstimates::lstEstimates_DblClick()
{
    if (lstEstimates.listCount() == 0)
        return;
    frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
    const int selected = lstEstimates.listIndex();
    // With no selection, listIndex is -1, so the record number the work-order window already holds
    // is opened again.
    const QString record = selected >= 0 ? QString::number(lstEstimates.itemData(selected))
                                         : main.txtInvoiceRecordNumber.text();
    // Typed comments of the document shown that cannot be saved keep it there, and this open.
    if (!main.openDocument(record))
        return;
    // The tab switch and the unload come only after openDocument succeeded, so a refusal leaves
    // both windows as they were.
    main.SSTab1.setTab(0);
    platform::unload<frmEstimates>();
}

void frmEstimates::cmdMainMenu_Click()
{
    platform::form<frmInvoiceHeader>().showModeless();
    platform::unload<frmEstimates>();
}
