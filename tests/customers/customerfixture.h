#pragma once

// A business open in a temporary program folder, for the customer and tax-rate window tests:
// the setup window loaded on Shop.mdb, with helpers to put rows in and read them back.

#include "platform/forms.h"
#include "platform/recordset.h"
#include "shared/connection.h"
#include "startup/DiaUpdated.h"
#include "startup/frmCustomSetup.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/support/temporaryprogramfolder.h"

#include <QMap>
#include <QString>
#include <QVariantList>
#include <QTest>

#include <memory>

class CustomerBusiness
{
public:
    const QString shop = qm::connectionStringFor("Shop.mdb");

    CustomerBusiness()
    {
        folder = std::make_unique<testsupport::TemporaryProgramFolder>();
        ok = folder->copyTemplateDatabase() && folder->copyTemplateDatabase("Shop.mdb") &&
             folder->writeFile("ConnectionString.txt", (shop + "\r\n").toUtf8());
        if (ok) {
            // Loading the setup window reads the connection file and shows the work-order
            // window, as the start-up leaves the program.
            ScriptedMessageBox none;
            platform::form<frmCustomSetup>();
        }
    }
    ~CustomerBusiness()
    {
        platform::destroyAllForms();
        folder.reset();
    }

    bool execute(const QString &sql, const QVariantList &values = {}) const
    {
        platform::Connection connection;
        return connection.open(shop) && connection.execute(sql, values);
    }

    // Inserts a row: column -> value.
    bool insert(const QString &table, const QMap<QString, QVariant> &row) const
    {
        platform::Connection connection;
        platform::Recordset rs;
        if (!connection.open(shop) || !rs.open(connection, table) || !rs.addNew())
            return false;
        for (auto it = row.begin(); it != row.end(); ++it)
            if (!rs.setValue(it.key(), it.value()))
                return false;
        return rs.update();
    }

    bool addCustomer(const QString &key, const QString &name,
                     const QMap<QString, QVariant> &more = {}) const
    {
        QMap<QString, QVariant> row = more;
        row.insert("CustomerRecordNumber", key);
        row.insert("CustomerAccountNumber", key);
        row.insert("CustomerName", name);
        return insert("CustomerTable", row);
    }

    // A column of the first row a query gives; "<none>" when there is no row, "<null>" for
    // no value.
    QString stored(const QString &sql, const QString &column, const QVariantList &values = {}) const
    {
        platform::Connection connection;
        platform::Recordset rs;
        if (!connection.open(shop) || !rs.open(connection, sql, values))
            return "<no database>";
        if (rs.eof())
            return "<none>";
        return rs.isNull(column) ? "<null>" : rs.text(column);
    }

    QString customer(const QString &key, const QString &column) const
    {
        return stored("Select * from CustomerTable where CustomerRecordNumber = ?", column, {key});
    }

    int count(const QString &sql, const QVariantList &values = {}) const
    {
        platform::Connection connection;
        platform::Recordset rs;
        if (!connection.open(shop) || !rs.open(connection, sql, values))
            return -1;
        return rs.recordCount();
    }

    static bool flashShown()
    {
        return platform::isLoaded<DiaUpdated>() && platform::form<DiaUpdated>().isVisible();
    }

    std::unique_ptr<testsupport::TemporaryProgramFolder> folder;
    bool ok = false;
};
