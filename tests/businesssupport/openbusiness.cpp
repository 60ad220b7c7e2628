/*
 * Sets up and queries the business the window tests share. open prepares a temporary program
 * folder with the template database copied twice (one copy as Shop.mdb), the connection file and
 * tax defaults. It then loads the setup window and succeeds only if no message box came up and the
 * work-order window is loaded. Each data helper opens its own platform::Connection from the
 * Shop.mdb connection string and binds values as parameters, and insert builds the placeholder
 * list that the add helpers rely on. show and rereadCounters replay window actions on forms found
 * through platform::form.
 */
#include "tests/businesssupport/openbusiness.h"

#include "platform/forms.h"
#include "startup/frmCustomSetup.h"
#include "tests/support/scriptedmessagebox.h"
#include "window/frmInvoiceHeader.h"

OpenBusiness::OpenBusiness() = default;
OpenBusiness::~OpenBusiness() = default;

bool OpenBusiness::open()
{
    // Each open makes a new folder; the unique_ptr releases any earlier one.
    folder = std::make_unique<testsupport::TemporaryProgramFolder>();
    if (!folder->isValid() || !folder->copyTemplateDatabase() ||
        !folder->copyTemplateDatabase(QStringLiteral("Shop.mdb")) ||
        !folder->writeFile(QStringLiteral("ConnectionString.txt"), (connection + "\r\n").toUtf8()))
        return false;
    // Runs before the setup window loads, so that the load reads these tax values.
    if (!execute(QStringLiteral("Update CustomSetupTable set TaxState = 'OH', "
                                "TaxLocationCode = '4410', LocalTaxRate = '.015', "
                                "StateTaxRate = '.05', TotalTaxRate = '.065'")))
        return false;
    // Made before the form, so it is in place for every box the load raises.
    ScriptedMessageBox none;
    platform::form<frmCustomSetup>();
    return none.allShown() && platform::isLoaded<frmInvoiceHeader>();
}

frmInvoiceHeader &OpenBusiness::main()
{
    return platform::form<frmInvoiceHeader>();
}

frmCustomSetup &OpenBusiness::setup()
{
    return platform::form<frmCustomSetup>();
}

// A fresh connection per call; false when either opening it or the statement fails.
bool OpenBusiness::execute(const QString &sql, const QVariantList &values)
{
    platform::Connection db;
    return db.open(connection) && db.execute(sql, values);
}

QString OpenBusiness::value(const QString &sql, const QVariantList &values)
{
    platform::Connection db;
    platform::Recordset rs;
    if (!db.open(connection) || !rs.open(db, sql, values) || rs.eof())
        return QStringLiteral("<none>");
    return rs.text(0);
}

// -1 keeps a failure apart from a query that gives no rows.
int OpenBusiness::count(const QString &sql, const QVariantList &values)
{
    platform::Connection db;
    platform::Recordset rs;
    if (!db.open(connection) || !rs.open(db, sql, values))
        return -1;
    return rs.recordCount();
}

// Table and column names are pasted into the text and only the values are bound. For example,
// {{"A", 1}, {"B", "x"}} on T gives "Insert into T (A, B) values (?, ?)" with the values 1 and
// "x".
bool OpenBusiness::insert(const QString &table, const QList<QPair<QString, QVariant>> &columns)
{
    QStringList names;
    QVariantList values;
    for (const auto &column : columns) {
        names << column.first;
        values << column.second;
    }
    return execute(QStringLiteral("Insert into %1 (%2) values (%3)")
                       .arg(table, names.join(u", "),
                            QStringList(names.size(), QStringLiteral("?")).join(u", ")),
                   values);
}

bool OpenBusiness::addDocument(const QString &record, const QString &number, const QString &type,
                               const QString &status,
                               const QList<QPair<QString, QVariant>> &columns)
{
    // The four key columns come first; any extra columns are appended after them.
    QList<QPair<QString, QVariant>> all{{QStringLiteral("InvoiceRecordNumber"), record},
                                        {QStringLiteral("InvoiceNumber"), number},
                                        {QStringLiteral("InvoiceType"), type},
                                        {QStringLiteral("InvoiceStatus"), status}};
    all += columns;
    if (!insert(QStringLiteral("InvoiceTable"), all))
        return false;
    // The counters move only when one of them is not yet past the new row. Adding number 1001 with
    // record 2001 sets Last to 1001/2001 and Next to 1002/2002; adding a lower pair afterwards
    // leaves them as they are.
    return execute(QStringLiteral("Update CustomSetupTable set LastInvoiceNumber = ?, "
                                  "NextInvoiceNumber = ?, LastInvoiceRec = ?, NextInvoiceRec = ? "
                                  "where NextInvoiceNumber <= ? or NextInvoiceRec <= ?"),
                   {number.toLongLong(), number.toLongLong() + 1, record.toLongLong(),
                    record.toLongLong() + 1, number.toLongLong(), record.toLongLong()});
}

bool OpenBusiness::addCatalogueItem(const QString &record, const QString &number,
                                    const QString &description, const QString &cost,
                                    const QString &sellPrice)
{
    return insert(QStringLiteral("PartsTable"),
                  {{QStringLiteral("PartsPartRecordNumber"), record},
                   {QStringLiteral("PartsPartNumber"), number},
                   {QStringLiteral("PartsPartDescription"), description},
                   {QStringLiteral("PartsPartCost"), cost},
                   {QStringLiteral("PartsPartSellPrice"), sellPrice}});
}

// One LABOR unit at zero cost, with the sell price and the line total both equal to amount, marked
// N/T.
bool OpenBusiness::addLabourLine(const QString &record, const QString &document,
                                 const QString &amount)
{
    return insert(QStringLiteral("PartsOnInvoiceTable"),
                  {{QStringLiteral("PartsOnInvoiceRecordNumber"), record},
                   {QStringLiteral("PartsOnInvoiceInvoiceRecordNumber"), document},
                   {QStringLiteral("PartsOnInvoicePartNumber"), QStringLiteral("LABOR")},
                   {QStringLiteral("PartsOnInvoiceQty"), 1},
                   {QStringLiteral("PartsOnInvoicePartCost"), QStringLiteral("0.00")},
                   {QStringLiteral("PartsOnInvoicePartSellPrice"), amount},
                   {QStringLiteral("PartsOnInvoiceTotalSellPrice"), amount},
                   {QStringLiteral("PartsOnInvoiceTaxableYesNo"), QStringLiteral("N/T")}});
}

void OpenBusiness::rereadCounters()
{
    // Running Form_Load again reloads the counters; no box is expected while it runs.
    ScriptedMessageBox none;
    setup().Form_Load();
}

// The order matters: the record number is keyed before the load reads it, the lines load after the
// document, and main menu returns to the window as a calling window would.
void OpenBusiness::show(const QString &recordNumber)
{
    frmInvoiceHeader &window = main();
    window.txtInvoiceRecordNumber.setText(recordNumber);
    window.cmdGetCurrentInvoice_Click();
    window.cmdParts_Click();
    window.cmdMainMenu_Click();
}
