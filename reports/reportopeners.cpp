/*
 * Prepares and shows the report windows from what the work-order window currently shows.
 * openRegister serves both the closed-invoice register and work in process. It sets the register
 * window's caption and status text and runs its Open or Closed handler. It then builds the
 * register's header from the work-order window's customer and equipment labels. openSalesReport
 * copies the bill-to customer into the Sales window, and the Sales Tax window opens as it is.
 */
#include "reports/reportopeners.h"

#include "reports/frmInvoiceRegister.h"
#include "reports/frmSalesReport.h"
#include "reports/frmSalesTaxReport.h"
#include "reports/reportrules.h"
#include "window/frmInvoiceHeader.h"
#include "window/workorderrules.h"

using namespace Qt::StringLiterals;

namespace reports {

namespace {

void openRegister(bool workInProcess)
{
    frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
    frmInvoiceRegister &registerWindow = platform::form<frmInvoiceRegister>();
    registerWindow.setCaption(workInProcess ? u"Work in Process (open orders)"_s
                                            : u"Invoice Register (closed invoices)"_s);
    registerWindow.txtInvoiceStatus.setText(workInProcess ? QString(qm::kRegisterWorkInProcess)
                                                          : QString(qm::kRegisterClosed));
    // Which handler runs decides the register's mode; both paths end in showing the same window.
    if (workInProcess)
        registerWindow.cmdOpen_Click();
    else
        registerWindow.cmdClosed_Click();
    registerWindow.lblHeader.setCaption(qm::registerHeader(
        main.lblCustomerName.caption(), main.lblMake.caption(), main.lblModel.caption(),
        main.lblSerial.caption(), main.lblUnitNumber.caption()));
    registerWindow.lableTitleHeader.setCaption(workInProcess ? u"Work In Process"_s
                                                             : u"Invoice Register"_s);
    registerWindow.lblTotalInProcess.setVisible(true);
    registerWindow.showModeless();
}

} // namespace

void openInvoiceRegister()
{
    openRegister(false);
}

void openWorkInProcess()
{
    openRegister(true);
}

void openSalesReport()
{
    frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
    frmSalesReport &sales = platform::form<frmSalesReport>();
    sales.lblSearchHeader.setCaption(main.lblCustomerName.caption());
    sales.lblCustomerRecordNumber.setCaption(main.lblCustomerRecordNumber.caption());
    sales.lblCustomerAccountNumber.setCaption(main.lblCustomerAccountNumber.caption());
    // Either number being empty switches the header to All Customers. The number labels still take
    // the captions as they are, empty or not.
    if (main.lblCustomerRecordNumber.caption().isEmpty() ||
        main.lblCustomerAccountNumber.caption().isEmpty())
        sales.lblSearchHeader.setCaption(u"All Customers"_s);
    sales.showModeless();
}

void openSalesTaxReport()
{
    platform::form<frmSalesTaxReport>().showModeless();
}

} // namespace reports
