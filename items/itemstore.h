#pragma once

#include <QString>

// The catalogue's database steps that are rules of their own: the delete guard and the
// delete of one item.
namespace qm {

// Whether an item may go: an item line of an OPEN document (work order or estimate) that
// carries the item number, letter case included, keeps it. Closed invoices never do.
struct ItemUse
{
    enum Outcome { Free, InUse, Failed };
    Outcome outcome = Failed;
    QString invoiceNumber; // InUse: the first such document found
    QString customerName;  //   and its bill-to name
    QString error;         // Failed: why
};
ItemUse openDocumentUsingItem(const QString &connectionString, const QString &partNumber);

// The catalogue row of this key, read whole; false (with `error`) when it cannot be read,
// and false with an empty error when there is no such item.
struct CatalogueItem
{
    QString recordNumber;
    QString partNumber;
    QString description;
};
bool readCatalogueItem(const QString &connectionString, const QString &recordNumber,
                       CatalogueItem *item, QString *error = nullptr);

// Deletes the catalogue row of this key; item lines stay as they are.
bool deleteCatalogueItem(const QString &connectionString, const QString &recordNumber,
                         QString *error = nullptr);

} // namespace qm
