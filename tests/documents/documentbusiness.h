#pragma once

// A business open in a temporary program folder, as the start-up leaves it: the setup window
// loaded on Shop.mdb (counters read, company default tax set) and the work-order window shown
// empty. Rows are put in and read back with plain SQL, values bound.
//
//     DocumentBusiness shop;
//     QVERIFY(shop.open());
//     shop.addDocument("2001", "1001", "ORDER", "OPEN", {{"InvoiceTaxableItems", "10.00"}});
//     shop.showByRecordNumber("2001");
//     QCOMPARE(shop.stored("2001", "InvoiceTotal"), "10.65");

#include "platform/forms.h"
#include "platform/recordset.h"
#include "shared/connection.h"
#include "startup/frmCustomSetup.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/support/temporaryprogramfolder.h"
#include "window/frmInvoiceHeader.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <memory>

class DocumentBusiness
{
public:
    const QString connection = qm::connectionStringFor(QStringLiteral("Shop.mdb"));

    // Copies the template, sets the company default tax and the counters, and loads the
    // setup window, which brings up the empty work-order window.
    bool open(const QString &lastNumber = QStringLiteral("1000"),
              const QString &lastRecord = QStringLiteral("2000"))
    {
        folder = std::make_unique<testsupport::TemporaryProgramFolder>();
        if (!folder->isValid() || !folder->copyTemplateDatabase() ||
            !folder->copyTemplateDatabase(QStringLiteral("Shop.mdb")) ||
            !folder->writeFile(QStringLiteral("ConnectionString.txt"),
                               (connection + "\r\n").toUtf8()))
            return false;
        if (!execute(
                QStringLiteral(
                    "Update CustomSetupTable set TaxState = 'OH', TaxLocationCode = '4410', "
                    "LocalTaxRate = '.015', StateTaxRate = '.05', TotalTaxRate = '.065', "
                    "LastInvoiceNumber = ?, NextInvoiceNumber = ?, LastInvoiceRec = ?, "
                    "NextInvoiceRec = ?"),
                {lastNumber, lastNumber.toLongLong() + 1, lastRecord, lastRecord.toLongLong() + 1}))
            return false;
        ScriptedMessageBox none;
        platform::form<frmCustomSetup>();
        return none.allShown() && platform::isLoaded<frmInvoiceHeader>();
    }

    frmInvoiceHeader &main() { return platform::form<frmInvoiceHeader>(); }
    frmCustomSetup &setup() { return platform::form<frmCustomSetup>(); }

    bool execute(const QString &sql, const QVariantList &values = {})
    {
        platform::Connection db;
        return db.open(connection) && db.execute(sql, values);
    }

    // A document row; the other columns as given (NULL when not given).
    bool addDocument(const QString &record, const QString &number, const QString &type,
                     const QString &status, const QList<QPair<QString, QVariant>> &columns = {})
    {
        QStringList names{QStringLiteral("InvoiceRecordNumber"), QStringLiteral("InvoiceNumber"),
                          QStringLiteral("InvoiceType"), QStringLiteral("InvoiceStatus")};
        QVariantList values{record, number, type, status};
        for (const auto &column : columns) {
            names << column.first;
            values << column.second;
        }
        return execute(
            QStringLiteral("Insert into InvoiceTable (%1) values (%2)")
                .arg(names.join(u", "), QStringList(names.size(), QStringLiteral("?")).join(u", ")),
            values);
    }

    bool addLine(const QString &record, const QString &documentRecord, double quantity,
                 const QString &unitCost, const QString &sellTotal, const QVariant &flag,
                 const QString &partNumber = QStringLiteral("P-1"))
    {
        return execute(
            QStringLiteral("Insert into PartsOnInvoiceTable (PartsOnInvoiceRecordNumber, "
                           "PartsOnInvoiceInvoiceRecordNumber, PartsOnInvoiceQty, "
                           "PartsOnInvoicePartCost, PartsOnInvoiceTotalSellPrice, "
                           "PartsOnInvoiceTaxableYesNo, PartsOnInvoicePartNumber) values "
                           "(?, ?, ?, ?, ?, ?, ?)"),
            {record, documentRecord, quantity, unitCost, sellTotal, flag, partNumber});
    }

    bool addPayment(const QString &record, const QString &invoiceNumber, const QString &amount,
                    const QString &invoiceRecord = QString())
    {
        return execute(QStringLiteral("Insert into CustomerInvoicePaymentTable "
                                      "(CustomerInvoicePaymentRecordNumber, InvoiceNumberToPay, "
                                      "PaymentAmount, InvoiceRecordToPay) values (?, ?, ?, ?)"),
                       {record, invoiceNumber, amount, invoiceRecord});
    }

    // A column of the document with the record number: "<null>" for no value, "<no row>".
    QString stored(const QString &record, const QString &column)
    {
        platform::Connection db;
        platform::Recordset rs;
        if (!db.open(connection) ||
            !rs.open(db, QStringLiteral("Select * from InvoiceTable where InvoiceRecordNumber = ?"),
                     {record}))
            return QStringLiteral("<no database>");
        if (rs.eof())
            return QStringLiteral("<no row>");
        return rs.isNull(column) ? QStringLiteral("<null>") : rs.text(column);
    }

    // The value of the first column of a query's first row, as text.
    QString query(const QString &sql, const QVariantList &values = {})
    {
        platform::Connection db;
        platform::Recordset rs;
        if (!db.open(connection) || !rs.open(db, sql, values))
            return QStringLiteral("<no database>");
        if (rs.eof())
            return QStringLiteral("<no row>");
        const QVariant value = rs.value(0);
        return value.isNull() ? QStringLiteral("<null>") : rs.text(0);
    }

    int documentCount()
    {
        return query(QStringLiteral("Select count(*) as Total from InvoiceTable")).toInt();
    }

    // The open-a-document protocol, as a list window runs it.
    void showByRecordNumber(const QString &record)
    {
        frmInvoiceHeader &w = main();
        w.txtInvoiceRecordNumber.setText(record);
        w.cmdGetCurrentInvoice_Click();
        w.cmdParts_Click();
        w.cmdMainMenu_Click();
    }

    // Refuses every change of the document row from now on, as a database would that
    // cannot write it.
    bool refuseUpdates()
    {
        return execute(QStringLiteral(
            "Create trigger RefuseInvoiceUpdates before update on InvoiceTable begin "
            "select raise(abort, 'the row is locked'); end"));
    }

    std::unique_ptr<testsupport::TemporaryProgramFolder> folder;
};
