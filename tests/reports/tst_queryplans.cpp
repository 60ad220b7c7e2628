#include "documents/documentstore.h"
#include "platform/recordset.h"
#include "receivables/receivablesrules.h"
#include "reports/reportrules.h"
#include "tests/support/buildpaths.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// One customer's lists find the customer's documents through the bill-to index. Without
// statistics SQLite judges an index by its shape alone, so the plan on the empty template is
// the plan on a shop of ten years; the status index it would otherwise take walks nearly
// every document of every customer.
class tst_queryplans : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    platform::Connection connection;

    // SQLite's words for how it reads the query, one line per step.
    QString plan(const QString &sql, const QVariantList &parameters)
    {
        platform::Recordset rs;
        if (!rs.open(connection, "EXPLAIN QUERY PLAN " + sql, parameters))
            return "failed: " + rs.errorText();
        QStringList steps;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            steps << rs.text("detail");
        return steps.join('\n');
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        const QString copy = folder.filePath("Shop.mdb");
        QVERIFY(QFile::copy(testsupport::templateDatabasePath(), copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY2(connection.openFile(copy), qPrintable(connection.errorText()));
    }

    void oneCustomersListUsesTheBillToIndex_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("parameters");
        const auto add = [](const char *name, const auto &query) {
            QTest::newRow(name) << query.sql << query.parameters;
        };
        add("register, closed", qm::registerQuery(QString(qm::kRegisterClosed), false, "4001", ""));
        add("register, work in process",
            qm::registerQuery(QString(qm::kRegisterWorkInProcess), true, "4001", ""));
        add("receivables by number",
            qm::unpaidInvoicesQuery("4001", qm::ReceivablesOrder::InvoiceNumber));
        add("receivables by aging",
            qm::unpaidInvoicesQuery("4001", qm::ReceivablesOrder::DateClosed));
        add("receivables by balance",
            qm::unpaidInvoicesQuery("4001", qm::ReceivablesOrder::BalanceDue));
    }
    void oneCustomersListUsesTheBillToIndex()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, parameters);
        const QString steps = plan(sql, parameters);
        QVERIFY2(steps.contains("USING INDEX InvoiceTableBillTo (InvoiceBillToCustomerNumber=?)"),
                 qPrintable(steps));
    }

    // A document's save sums its lines as stored, inside its write: found through the index on
    // the line's document key, not by a walk over every line of every document.
    void aDocumentsLinesAreFoundThroughTheirDocumentIndex()
    {
        const QString steps = plan(qm::documentLinesSql(), {"2002"});
        QVERIFY2(steps.contains("USING INDEX PartsOnInvoiceTableDocument "
                                "(PartsOnInvoiceInvoiceRecordNumber=?)"),
                 qPrintable(steps));
    }
};

QTEST_GUILESS_MAIN(tst_queryplans)
#include "tst_queryplans.moc"
