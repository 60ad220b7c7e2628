#include "maintenance/pmworkorder.h"

#include "documents/documentmessages.h"
#include "documents/documentsave.h"
#include "platform/recordset.h"
#include "shared/tables.h"
#include "startup/frmCustomSetup.h"
#include "vehicles/frmEquipment.h"
#include "window/frmInvoiceHeader.h"

using namespace Qt::StringLiterals;

namespace {

namespace E = qm::EquipmentTable;

// The owner's row, column -> text, only the columns that hold a value (a Null one leaves its
// target as it is). Empty when there is no such customer or it cannot be read.
QHash<QString, QString> ownerColumns(const QString &key)
{
    QHash<QString, QString> columns;
    platform::Connection connection;
    platform::Recordset rs;
    if (!connection.open(platform::form<frmCustomSetup>().txtMyConnection.text()) ||
        !rs.open(connection, u"Select * from CustomerTable where CustomerRecordNumber = ?"_s,
                 {key}) ||
        rs.eof())
        return columns;
    for (int column = 0; column < rs.fieldCount(); ++column) {
        const QString name = rs.fieldName(column);
        if (!rs.isNull(name))
            columns.insert(name, rs.text(column));
    }
    return columns;
}

void fillFromOwner(frmInvoiceHeader &w, const QHash<QString, QString> &owner)
{
    const auto copy = [&owner](const char *column, auto &target) {
        const auto found = owner.constFind(QString::fromLatin1(column));
        if (found == owner.constEnd())
            return;
        if constexpr (requires { target.setCaption(QString()); })
            target.setCaption(*found);
        else
            target.setText(*found);
    };
    if (owner.isEmpty())
        return;
    copy("CustomerRecordNumber", w.lblCustomerRecordNumber);
    copy("CustomerAccountNumber", w.lblCustomerAccountNumber);
    copy("CustomerName", w.lblCustomerName);
    copy("CustomerAddress1", w.lblCustomerAddress1);
    copy("CustomerAddress2", w.lblCustomerAddress2);
    copy("CustomerCity", w.lblCustomerCity);
    copy("CustomerState", w.lblCustomerState);
    copy("CustomerZip", w.lblCustomerZip);
    w.lblCustomerPhoneNumber.setCaption(u"Ph # "_s + owner.value(u"CustomerPhoneNumber"_s));
    w.lblCustomerFaxNumber.setCaption(u"Fax # "_s + owner.value(u"CustomerFaxNumber"_s));
    copy("CustomerContactName", w.lblCustomerContact);

    copy("CustomerDefaultTaxableYesNo", w.txtCustomerDefaultTaxableYesNo);
    copy("CustomerSalesTaxExemptNumber", w.txtCustomerSalesTaxExemptNumber);
    copy("CustomerSalesTaxExemptState", w.txtCustomerSalesTaxExemptState);

    copy("CustomerRecordNumber", w.txtCustomerRecordNumber);
    copy("CustomerAccountNumber", w.txtCustomerAccountNumber);
    copy("CustomerName", w.txtCustomerName);
    copy("CustomerAddress1", w.txtCustomerAddress1);
    copy("CustomerAddress2", w.txtCustomerAddress2);
    copy("CustomerCity", w.txtCustomerCity);
    copy("CustomerState", w.txtCustomerState);
    copy("CustomerZip", w.txtCustomerZip);
    copy("CustomerPhoneNumber", w.txtCustomerPhoneNumber);
    copy("CustomerFaxNumber", w.txtCustomerFaxNumber);
    copy("CustomerContactName", w.txtCustomerContactName);

    // The owner's whole rate: its local and state parts with its total, so that the local and
    // state tax stored add up to the tax charged and report under the owner's location. A row
    // made outside the program may hold one part without the other: the parts are the owner's
    // as a pair, the missing one 0 (as a stored 0 rate reads), never the company's part beside
    // the owner's.
    copy("CustomerTaxState", w.txtTaxState);
    copy("CustomerTotalTaxRate", w.txtTotalTaxRate);
    copy("CustomerTaxLocationCode", w.lblTaxLocationCode);
    const QString local = u"CustomerLocalTaxRate"_s;
    const QString state = u"CustomerStateTaxRate"_s;
    if (owner.contains(local) || owner.contains(state)) {
        w.txtLocalTaxRate.setText(owner.value(local, u"0"_s));
        w.txtStateTaxRate.setText(owner.value(state, u"0"_s));
    }

    const QString setAside = w.txtPrivateComments.text();
    const QString reminder = owner.value(u"MiscCustomerInformation"_s);
    w.txtPrivateComments.setText(reminder.isEmpty() ? setAside
                                                    : reminder + u"\r\n\r\n"_s + setAside);
}

} // namespace

bool openPmWorkOrder(frmEquipment &vehicle)
{
    // The vehicle and its owner as stored now, but for what was typed in the vehicle window
    // since it showed the vehicle: a reading or an owner stored elsewhere meanwhile is the one
    // the work order takes. A vehicle no longer on file gets none, and nothing is stored.
    std::optional<qm::VehicleRecord> stored;
    if (frmEquipment::readVehicleOnFile(vehicle.txtEquipmentRecordNumber.text(), &stored,
                                        u"no PM work order can be made for it"_s) !=
        qm::VehicleRead::Found)
        return false;
    const QStringList texts = vehicle.fieldTextsOver(*stored);
    const auto field = [&texts](const char *column) {
        return texts.value(qm::vehicleFieldIndex(column));
    };

    frmInvoiceHeader &w = platform::form<frmInvoiceHeader>();
    // Comments typed into the document shown are saved before the window is emptied, as
    // every other way of leaving a document does.
    if (!w.typedTextSavedFirst())
        return false;
    w.mnuFileClearForm_Click();
    // A work order that could not be made has said why; nothing is filled or saved then.
    if (!w.cmdAdd_Click())
        return false;
    w.txtTaxState.setText(QString());
    w.txtTotalTaxRate.setText(QString());
    w.lblTaxLocationCode.setCaption(QString());
    w.txtPrivateComments.setText(QString());

    fillFromOwner(w, ownerColumns(field(E::EquipmentOwnerCustomerRecordNumber)));

    w.txtLabor.setText(field(E::EquipmentCommonPartsList));
    w.txtEquipmentRecordNumber.setText(field(E::EquipmentRecordNumber));
    w.lblMake.setCaption(field(E::EquipmentMake));
    w.lblModel.setCaption(field(E::EquipmentModel));
    w.lblSerial.setCaption(field(E::EquipmentSerial));
    w.lblUnitNumber.setCaption(field(E::EquipmentUnitNumber));
    const QString current = field(E::EquipmentCurrentHourMeter);
    w.lblHourMeter.setCaption(current.isEmpty() ? field(E::EquipmentLastHourMeter) : current);
    // The owner and the vehicle are the work order's whole, whatever they replace.
    w.markWrittenTogether(qm::DocumentGroup::CustomerBillTo | qm::DocumentGroup::Vehicle);

    // A save that stores nothing says the work order was made all the same, without them.
    const bool saved = w.saveShownDocument(
        nullptr, {}, {},
        qm::createdEmptyText(w.lblInvoiceNumber.caption(), u"its customer and vehicle"_s));
    w.showModeless();
    vehicle.unload();
    return saved;
}
