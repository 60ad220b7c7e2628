/*
 * Gives the vehicle tests short ways to insert customer and vehicle rows, to read one column of a
 * vehicle or document back as text through OpenBusiness's insert and value, and to check or
 * dismiss the "Updated" flash dialog.
 */
#pragma once

// A business open in a temporary program folder for the vehicle tests, with helpers that put
// customers, vehicles and documents in and read vehicle columns back.

#include "platform/forms.h"
#include "startup/DiaUpdated.h"
#include "tests/businesssupport/openbusiness.h"

#include <QDate>

class VehicleShop : public OpenBusiness
{
public:
    // Stores key as both the record number and the account number; the columns in more are
    // appended after the three fixed ones.
    bool addCustomer(const QString &key, const QString &name,
                     const QList<QPair<QString, QVariant>> &more = {})
    {
        QList<QPair<QString, QVariant>> columns{
            {"CustomerRecordNumber", key}, {"CustomerAccountNumber", key}, {"CustomerName", name}};
        columns += more;
        return insert("CustomerTable", columns);
    }

    bool addVehicle(const QString &key, const QString &make, const QString &owner = QString(),
                    const QString &ownerName = QString(),
                    const QList<QPair<QString, QVariant>> &more = {})
    {
        QList<QPair<QString, QVariant>> columns{{"EquipmentRecordNumber", key},
                                                {"EquipmentMake", make},
                                                {"EquipmentOwnerCustomerRecordNumber", owner},
                                                {"EquipmentOwnedByCustomer", ownerName}};
        columns += more;
        return insert("EquipmentTable", columns);
    }

    // The column name is joined into the SQL text while the key is bound as a parameter, so column
    // must name a real EquipmentTable column.
    QString vehicle(const QString &key, const QString &column)
    {
        return value("Select " + column + " from EquipmentTable where EquipmentRecordNumber = ?",
                     {key});
    }

    QString document(const QString &key, const QString &column)
    {
        return value("Select " + column + " from InvoiceTable where InvoiceRecordNumber = ?",
                     {key});
    }

    static bool flashShown()
    {
        // Short-circuits on isLoaded, so form<DiaUpdated>() is reached only for a dialog that is
        // already loaded; a flash that is unloaded or hidden counts as not shown.
        return platform::isLoaded<DiaUpdated>() && platform::form<DiaUpdated>().isVisible();
    }
    static void closeFlash() { platform::unload<DiaUpdated>(); }
};
