#pragma once

// A business open in a temporary program folder for the receivables tests, with documents,
// their item lines and payments put in by plain SQL, and every window destroyed at the end.
//
//     ReceivablesBusiness shop;
//     QVERIFY(shop.open());
//     QVERIFY(shop.addDocument("2001", "1001", "INVOICE", "CLOSED", "4001", "Acme", "100.00"));
//     shop.show("2001");   // the save sets total and balance from the line and payments

#include "platform/forms.h"
#include "startup/frmCustomSetup.h"
#include "tests/businesssupport/openbusiness.h"
#include "tests/support/scriptedmessagebox.h"
#include "window/frmInvoiceHeader.h"

#include <QDate>
#include <QString>

class ReceivablesBusiness : public OpenBusiness
{
public:
    ~ReceivablesBusiness() { platform::destroyAllForms(); }

    // A document with one non-taxable item line of the total; total and balance stored as
    // given (the balance is the total unless told).
    bool addDocument(const QString &record, const QString &number, const QString &type,
                     const QString &status, const QString &customer, const QString &name,
                     const QString &total, const QString &balance = QString(),
                     const QDate &closed = QDate(2026, 3, 1))
    {
        static int line = 8000;
        return OpenBusiness::addDocument(
                   record, number, type, status,
                   {{"InvoiceBillToCustomerNumber", customer},
                    {"InvoiceBillToCustomerName", name},
                    {"InvoiceTaxableYesNo", "No"},
                    {"InvoiceTotal", total},
                    {"InvoiceBalance", balance.isNull() ? total : balance},
                    {"InvoiceOpenDate", "2026-02-20"},
                    {"InvoiceCloseDate",
                     closed.isValid() ? closed.toString(Qt::ISODate) : QVariant()}}) &&
               insert("PartsOnInvoiceTable",
                      {{"PartsOnInvoiceRecordNumber", QString::number(++line)},
                       {"PartsOnInvoiceInvoiceRecordNumber", record},
                       {"PartsOnInvoicePartNumber", "LABOR"},
                       {"PartsOnInvoiceQty", 1},
                       {"PartsOnInvoicePartCost", "0.00"},
                       {"PartsOnInvoicePartSellPrice", total},
                       {"PartsOnInvoiceTotalSellPrice", total},
                       {"PartsOnInvoiceTaxableYesNo", "N/T"}});
    }

    bool addPayment(const QString &key, const QString &customer, const QString &number,
                    const QString &record, const QString &amount,
                    const QString &date = "2026-03-02", const QString &method = "Check",
                    const QString &check = "100")
    {
        return insert("CustomerInvoicePaymentTable", {{"CustomerInvoicePaymentRecordNumber", key},
                                                      {"CustomerRecordNumber", customer},
                                                      {"InvoiceNumberToPay", number},
                                                      {"InvoiceRecordToPay", record},
                                                      {"PaymentAmount", amount},
                                                      {"PaymentDate", date},
                                                      {"PaymentMethod", method},
                                                      {"CheckOrPaymentNumber", check}});
    }

    // Puts the payment counter at a number and reads the counters into the setup window.
    void setPaymentCounter(int next)
    {
        execute("Update CustomSetupTable set LastPaymentsRec = ?, NextPaymentsRec = ?",
                {next - 1, next});
        rereadCounters();
    }

    QString nextPaymentKey() { return setup().txtNextPaymentsRec.text(); }

    QString stored(const QString &record, const QString &column)
    {
        return value("Select " + column + " from InvoiceTable where InvoiceRecordNumber = ?",
                     {record});
    }

    int payments(const QString &number)
    {
        return count("Select * from CustomerInvoicePaymentTable where InvoiceNumberToPay = ?",
                     {number});
    }
};
