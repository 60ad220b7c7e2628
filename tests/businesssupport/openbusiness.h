#pragma once

// Shared fixture of the window tests (work-order window, documents, customers and the
// rest): a business open in a temporary program folder, as the start-up leaves it. The
// setup window is loaded on Shop.mdb (its txtMyConnection set, counters read) and the
// work-order window exists, cleared. Rows go in and come back with plain SQL, values bound.
//
//     OpenBusiness shop;
//     QVERIFY(shop.open());
//     QVERIFY(shop.addDocument("2001", "1001", "ORDER", "OPEN"));
//     QVERIFY(shop.addCatalogueItem("5001", "OIL", "Oil filter", "4.00", "9.50"));
//     shop.show("2001");                           // the open-a-document protocol
//     QCOMPARE(shop.value("Select InvoiceTotal from InvoiceTable where InvoiceRecordNumber = ?",
//                         {"2001"}), "0.00");

#include "platform/recordset.h"
#include "shared/connection.h"
#include "tests/support/temporaryprogramfolder.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class frmInvoiceHeader;
class frmCustomSetup;

class OpenBusiness
{
public:
    OpenBusiness();
    ~OpenBusiness();

    const QString connection = qm::connectionStringFor(QStringLiteral("Shop.mdb"));
    std::unique_ptr<testsupport::TemporaryProgramFolder> folder;

    // Copies the template as Shop.mdb, writes the connection file, sets the company default
    // tax (OH, 4410, .015 + .05 = .065) and loads the setup window, which clears and shows
    // the work-order window. False when any step failed or a message box came up.
    bool open();

    frmInvoiceHeader &main();
    frmCustomSetup &setup();

    bool execute(const QString &sql, const QVariantList &values = {});
    // The first column of the first row as text; "<none>" when there is no row.
    QString value(const QString &sql, const QVariantList &values = {});
    // How many rows a query gives.
    int count(const QString &sql, const QVariantList &values = {});

    // A row of a table with the given columns (the others NULL).
    bool insert(const QString &table, const QList<QPair<QString, QVariant>> &columns);
    // A document row; the setup counters are moved past its record number and number.
    bool addDocument(const QString &record, const QString &number, const QString &type,
                     const QString &status, const QList<QPair<QString, QVariant>> &columns = {});
    bool addCatalogueItem(const QString &record, const QString &number, const QString &description,
                          const QString &cost, const QString &sellPrice);
    // A line of one LABOR, not taxable, at `amount`, on a document.
    bool addLabourLine(const QString &record, const QString &document, const QString &amount);
    // Reads the counters into the setup window again (after rows were put in by SQL).
    void rereadCounters();

    // Shows a document as another window would: key, load, lines, return to the window.
    void show(const QString &recordNumber);
};
