// Two computers on one business database, both showing work order 1002: the counter's copy of
// the program and this one, the bay's. Whatever the counter stores first (a line added or
// removed, a PO, a close into an invoice, a close and a re-opening, a full payment, a purge),
// what the bay then does to 1002 as a person does it stores the totals of the lines stored,
// loses nothing the counter stored that the bay did not type over, never opens a closed invoice
// again, and says where the bay's change was not stored. A line the bay writes while the counter
// closes, purges or applies a customer to 1002 is written from 1002 as stored at its write.
#include "customers/customerrecords.h"
#include "customers/frmCustomerSearch.h"
#include "documents/DiaEditDates.h"
#include "documents/documentmessages.h"
#include "documents/documentsave.h"
#include "documents/documentstore.h"
#include "items/frmParts.h"
#include "platform/clock.h"
#include "platform/recordset.h"
#include "receivables/DiaPostPayment.h"
#include "receivables/frmPaymentHistory.h"
#include "reports/reportrules.h"
#include "shared/counters.h"
#include "shared/tables.h"
#include "shared/values.h"
#include "tests/support/atnextwrite.h"
#include "tests/support/fixedclock.h"
#include "tests/support/formfixtures.h"
#include "tests/support/lockatcommit.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/vehicles/vehiclefixture.h"
#include "vehicles/DiaOverrideVehicle.h"
#include "vehicles/frmEquipmentSearch.h"
#include "vehicles/frmFindEquipmentForInvoice.h"
#include "vehicles/vehiclerecords.h"
#include "window/frmInvoiceHeader.h"

#include <QApplication>
#include <QTableView>
#include <QTest>

using platform::Answer;

namespace {

namespace T = qm::InvoiceTable;

// The counter's copy of the program, on its own connection: the fields of its work-order window
// as its load of the document leaves them, and its operations, each storing what the program's
// operation stores, through the routines the program's window calls.
class OtherComputer
{
public:
    explicit OtherComputer(const QString &connection) : connection_(connection) {}

    bool show(const QString &record, const QString &number)
    {
        record_ = record;
        number_ = number;
        return load();
    }
    void set(const char *column, const QString &text) { texts_[qm::saveFieldIndex(column)] = text; }
    // Its customer search applies a customer as the bill-to: what that writes into the window,
    // and the save.
    bool applyCustomer(const QHash<QString, QString> &customer)
    {
        const auto field = [&customer](const char *column) {
            return customer.value(QString::fromLatin1(column));
        };
        namespace C = qm::CustomerTable;
        for (const auto &[to, from] : std::initializer_list<std::pair<const char *, const char *>>{
                 {T::InvoiceShipToCustomerName, C::CustomerNameShip},
                 {T::InvoiceShipToCustomerAddress1, C::CustomerAddress1Ship},
                 {T::InvoiceShipToCustomerAddress2, C::CustomerAddress2Ship},
                 {T::InvoiceShipToCustomerCity, C::CustomerCityShip},
                 {T::InvoiceShipToCustomerState, C::CustomerStateShip},
                 {T::InvoiceShipToCustomerZip, C::CustomerZipShip},
                 {T::InvoiceShipToCustomerPhoneNumber, C::CustomerPhoneNumberShip},
                 {T::InvoiceShipToCustomerFaxNumber, C::CustomerFaxNumberShip},
                 {T::InvoiceShipToCustomerContactName, C::CustomerContactNameShip},
                 {T::InvoiceShipToCustomerNumber, C::CustomerAccountNumber},
                 {T::InvoiceBillToCustomerRecordNumber, C::CustomerRecordNumber},
                 {T::InvoiceBillToCustomerNumber, C::CustomerAccountNumber},
                 {T::InvoiceBillToCustomerName, C::CustomerName},
                 {T::InvoiceBillToCustomerAddress1, C::CustomerAddress1},
                 {T::InvoiceBillToCustomerAddress2, C::CustomerAddress2},
                 {T::InvoiceBillToCustomerCity, C::CustomerCity},
                 {T::InvoiceBillToCustomerState, C::CustomerState},
                 {T::InvoiceBillToCustomerZip, C::CustomerZip},
                 {T::InvoiceBillToCustomerContactName, C::CustomerContactName},
                 {T::InvoiceTaxableYesNo, C::CustomerDefaultTaxableYesNo},
                 {T::InvoiceCustomerTaxExemptNumber, C::CustomerSalesTaxExemptNumber},
                 {T::InvoiceCustomerTaxExemptState, C::CustomerSalesTaxExemptState},
                 {T::InvoiceTaxState, C::CustomerTaxState},
                 {T::InvoiceTaxRate, C::CustomerTotalTaxRate},
                 {T::CustomerTaxLocationCode, C::CustomerTaxLocationCode},
                 {T::InvoiceLocalTaxRate, C::CustomerLocalTaxRate},
                 {T::InvoiceStateTaxRate, C::CustomerStateTaxRate}})
            set(to, field(from));
        set(T::InvoiceBillToCustomerPhoneNumber, "Ph # " + field(C::CustomerPhoneNumber));
        set(T::InvoiceBillToCustomerFaxNumber, "Fax # " + field(C::CustomerFaxNumber));
        written_ |= qm::DocumentGroup::AppliedBillTo;
        return save();
    }
    // A vehicle picked from its customer's vehicles.
    bool pickVehicle(const QString &record, const QString &make, const QString &reading,
                     const QString &model = QString())
    {
        set(T::InvoiceEquipmentRecordNumber, record);
        set(T::InvoiceEquipmentMake, make);
        set(T::InvoiceEquipmentModel, model);
        set(T::InvoiceEquipmentSerial, QString());
        set(T::InvoiceEquipmentUnitNumber, QString());
        set(T::InvoiceEquipmentHourMeter, reading);
        written_ |= qm::DocumentGroup::Vehicle;
        return save();
    }
    // The work-order window's save, and its reload.
    bool save()
    {
        qm::DocumentNow now;
        const qm::SaveOutcome outcome = qm::saveDocument(
            connection_, record_, number_, &loaded_, {},
            [this](const qm::DocumentNow &stored) {
                const QStringList texts =
                    qm::mergedFieldTexts(texts_, shownAtLoad_, loaded_, stored.row, written_);
                return qm::composeSave(record_, texts, stored.lines, stored.payments).values;
            },
            &now);
        return outcome == qm::SaveOutcome::Written && load();
    }
    // Add Item: the line numbered from its counter, then the document's save.
    bool addLine(const QString &part, const QString &description, double quantity,
                 const QString &cost, const QString &sellPrice)
    {
        namespace P = qm::PartsOnInvoiceTable;
        const QString total = qm::formatFixed(quantity * qm::readNumber(sellPrice));
        const qm::NumberedRow added = qm::addNumberedRow(
            connection_, {qm::Counter::PartsOnInvoice},
            [&](platform::Connection &connection, const QStringList &keys, QString *error) {
                const bool stored = connection.execute(
                    QStringLiteral("Insert into PartsOnInvoiceTable (%1, %2, %3, %4, %5, %6, %7, "
                                   "%8, %9, %10) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                        .arg(P::PartsOnInvoiceRecordNumber, P::PartsOnInvoicePartNumber,
                             P::PartsOnInvoiceQty, P::PartsOnInvoiceTotalSellPrice,
                             P::PartsOnInvoicePartDescription, P::PartsOnInvoicePartCost,
                             P::PartsOnInvoicePartSellPrice, P::PartsOnInvoiceInvoiceNumber,
                             P::PartsOnInvoiceInvoiceRecordNumber, P::PartsOnInvoiceTaxableYesNo),
                    {keys.at(0), part, quantity, total, description, cost, sellPrice, number_,
                     record_, QString(qm::kTaxableLine)});
                if (!stored)
                    *error = connection.errorText();
                return stored;
            });
        return added.ok && save();
    }
    // Remove Item, then the save.
    bool removeLine(const QString &key)
    {
        platform::Connection connection;
        return connection.open(connection_) &&
               connection.execute(
                   "Delete from PartsOnInvoiceTable where PartsOnInvoiceRecordNumber = ?", {key}) &&
               save();
    }
    // Update Item or Tax on a line: the columns it changed (its total among them), then the
    // save.
    bool changeLine(const QString &key, const QVariantMap &columns)
    {
        QStringList assignments;
        for (auto column = columns.begin(); column != columns.end(); ++column)
            assignments << column.key() + " = ?";
        platform::Connection connection;
        return connection.open(connection_) &&
               connection.execute("Update PartsOnInvoiceTable set " + assignments.join(", ") +
                                      " where PartsOnInvoiceRecordNumber = ?",
                                  columns.values() << key) &&
               save();
    }
    bool closeToInvoice()
    {
        set(T::InvoiceType, QString(qm::kTypeInvoice));
        set(T::InvoiceStatus, QString(qm::kStatusClosed));
        set(T::InvoiceCloseDate, qm::formatShortDate(platform::today()));
        return save();
    }
    bool convert()
    {
        set(T::InvoiceType, QString(qm::kTypeOrder));
        return save();
    }
    bool reopen()
    {
        set(T::InvoiceStatus, QString(qm::kStatusOpen));
        set(T::InvoiceType, QString(qm::kTypeOrder));
        set(T::InvoiceCloseDate, QString());
        return save();
    }
    // A payment of the whole balance: the payment row, the document's balance and date paid,
    // then the reload by number and its save.
    bool postFullPayment()
    {
        const QString amount = loaded_.text(T::InvoiceBalance);
        const qm::NumberedRow added = qm::addNumberedRow(
            connection_, {qm::Counter::Payments},
            [&](platform::Connection &connection, const QStringList &keys, QString *error) {
                const bool stored = connection.execute(
                    "Insert into CustomerInvoicePaymentTable (CustomerInvoicePaymentRecordNumber, "
                    "CustomerRecordNumber, InvoiceNumberToPay, PaymentAmount, PaymentDate, "
                    "PaymentMethod, CheckOrPaymentNumber, InvoiceRecordToPay) values "
                    "(?, ?, ?, ?, ?, 'Check', '101', ?)",
                    {keys.at(0), loaded_.text(T::InvoiceBillToCustomerNumber), number_, amount,
                     platform::today(), record_});
                if (!stored)
                    *error = connection.errorText();
                return stored;
            });
        platform::Connection connection;
        return added.ok && connection.open(connection_) &&
               connection.execute("Update InvoiceTable set InvoiceBalance = '0.00', "
                                  "InvoiceDatePaid = ? where InvoiceRecordNumber = ?",
                                  {platform::today().toString(Qt::ISODate), record_}) &&
               load() && save();
    }
    // Closed, then purged from the sales-tax report's list.
    bool purge()
    {
        return closeToInvoice() && qm::purgeInvoices(connection_, {record_.toLongLong()},
                                                     platform::today(), platform::today())
                                           .purged == 1;
    }

private:
    bool load()
    {
        qm::DocumentNow now;
        if (qm::readDocumentNow(connection_, record_, number_, &now) != qm::ReadOutcome::Found)
            return false;
        loaded_ = now.row;
        texts_.clear();
        for (const qm::SaveField &field : qm::saveFields())
            texts_ << loaded_.text(field.shownFrom());
        shownAtLoad_ = texts_;
        written_ = 0;
        return true;
    }

    QString connection_;
    QString record_;
    QString number_;
    qm::StoredDocument loaded_;
    QStringList texts_;
    QStringList shownAtLoad_;
    qm::FieldGroups written_ = 0;
};

} // namespace

class tst_twocomputers : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::FixedClock> clock;
    std::unique_ptr<VehicleShop> shop;
    std::unique_ptr<OtherComputer> counter;

    frmInvoiceHeader &bay() { return shop->main(); }

    QString stored(const char *column) { return shop->document("2002", column); }
    QString lines(const QString &where = QString())
    {
        return shop->value("Select printf('%.2f', total(PartsOnInvoiceTotalSellPrice)) from "
                           "PartsOnInvoiceTable where PartsOnInvoiceInvoiceRecordNumber = '2002'" +
                           where);
    }
    int lineCount(const QString &where = QString())
    {
        return shop->count("Select * from PartsOnInvoiceTable where "
                           "PartsOnInvoiceInvoiceRecordNumber = '2002'" +
                           where);
    }

    void typeLabour()
    {
        frmInvoiceHeader &w = bay();
        w.SSTab1.setTab(1);
        w.txtLabor.setFocus();
        QTest::keyClick(w.txtLabor.widget(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w.txtLabor.widget(), ", brakes bled");
    }

    QHash<QString, QString> customer(const QString &key)
    {
        QHash<QString, QString> columns;
        for (const qm::Column &column : qm::CustomerTable::Columns)
            columns.insert(QString::fromLatin1(column.name),
                           shop->value(QStringLiteral("Select %1 from CustomerTable where "
                                                      "CustomerRecordNumber = ?")
                                           .arg(QLatin1StringView(column.name)),
                                       {key}));
        return columns;
    }

    // The bay's customer search as a person opens it: Bill To and its question, or Ship To.
    void openCustomerSearchAsTheBay(const QString &mode = "Bill To")
    {
        ScriptedMessageBox boxes;
        if (mode == "Bill To") {
            boxes.expect("Are you sure you want to change the Bill To information on this form?");
            bay().cmdFindBillToCustomer.click();
        } else {
            bay().cmdGetShipToCustomer.click(); // 1002 has no ship-to customer: no question
        }
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
    }
    // Then the customer's row clicked and "Apply to Work Order" (the ship-to question answered
    // Yes), with the boxes that follow.
    void selectCustomerAsTheBay(const QString &key, ScriptedMessageBox &boxes)
    {
        frmCustomerSearch &search = platform::form<frmCustomerSearch>();
        for (int row = 0; row < search.AdodcCustomer.recordCount(); ++row) {
            search.AdodcCustomer.moveTo(row);
            if (search.AdodcCustomer.text("CustomerRecordNumber") == key)
                break;
        }
        QCOMPARE(search.AdodcCustomer.text("CustomerRecordNumber"), key);
        search.DataGridCustomer_Click();
        search.cmdSelect.click();
    }
    void applyAsTheBay(const QString &key)
    {
        openCustomerSearchAsTheBay();
        ScriptedMessageBox none;
        selectCustomerAsTheBay(key, none);
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
    }

    // Ray Pole, with a bill-to and a ship-to of his own, taxed at the rates 1002 has (so its
    // total stays 17.35) but in another state and location.
    void addRayPole()
    {
        QVERIFY(shop->addCustomer("4003", "Ray Pole",
                                  {{"CustomerAddress1", "4 Mill Rd"},
                                   {"CustomerCity", "Yakima"},
                                   {"CustomerState", "WA"},
                                   {"CustomerZip", "98901"},
                                   {"CustomerPhoneNumber", "509-555-0104"},
                                   {"CustomerFaxNumber", "509-555-0105"},
                                   {"CustomerContactName", "Ray"},
                                   {"CustomerDefaultTaxableYesNo", "Yes"},
                                   {"CustomerTaxState", "WA"},
                                   {"CustomerTotalTaxRate", ".086"},
                                   {"CustomerTaxLocationCode", "1705"},
                                   {"CustomerLocalTaxRate", ".011"},
                                   {"CustomerStateTaxRate", ".075"},
                                   {"CustomerNameShip", "Pole Farm"},
                                   {"CustomerAddress1Ship", "88 Orchard Ln"},
                                   {"CustomerCityShip", "Selah"},
                                   {"CustomerStateShip", "WA"},
                                   {"CustomerZipShip", "98942"},
                                   {"CustomerPhoneNumberShip", "509-555-0106"},
                                   {"CustomerContactNameShip", "Rae"}}));
    }

    // The bay's Find Vehicle on its document's customer, with its picker listing the vehicles.
    frmFindEquipmentForInvoice &openPickerAsTheBay()
    {
        ScriptedMessageBox none;
        bay().SSTab1.setTab(2);
        bay().cmdFindEquipment.click();
        [&] { QVERIFY2(none.allShown(), qPrintable(none.problems())); }();
        return platform::form<frmFindEquipmentForInvoice>();
    }
    void selectVehicleAsTheBay(frmFindEquipmentForInvoice &picker, const QString &key)
    {
        for (int row = 0; row < picker.AdodcEquipment.recordCount(); ++row) {
            picker.AdodcEquipment.moveTo(row);
            if (picker.AdodcEquipment.text("EquipmentRecordNumber") == key)
                break;
        }
        QCOMPARE(picker.AdodcEquipment.text("EquipmentRecordNumber"), key);
        picker.DataGridEquipment_Click();
        picker.cmdSelect.click();
    }

    // Ray Pole, taxed at .086 with no reminder, and Kim Lee with one; and their vehicles: the
    // Dodge (3001) and the Ford (3002) of Acme, 1002's customer, and Ray Pole's Kubota (3003).
    void addCustomersAndVehicles()
    {
        QVERIFY(shop->addCustomer("4003", "Ray Pole",
                                  {{"CustomerDefaultTaxableYesNo", "Yes"},
                                   {"CustomerTaxState", "OH"},
                                   {"CustomerTotalTaxRate", ".086"},
                                   {"CustomerTaxLocationCode", "4410"},
                                   {"CustomerLocalTaxRate", ".011"},
                                   {"CustomerStateTaxRate", ".075"}}));
        QVERIFY(shop->addCustomer("4004", "Kim Lee",
                                  {{"CustomerDefaultTaxableYesNo", "Yes"},
                                   {"CustomerTotalTaxRate", ".086"},
                                   {"MiscCustomerInformation", "Pays cash only"}}));
        QVERIFY(shop->addVehicle("3001", "2001 Dodge", "4001", "Acme",
                                 {{"EquipmentModel", "Ram"},
                                  {"EquipmentLastHourMeter", "30000"},
                                  {"EquipmentCurrentHourMeter", "34000"}}));
        QVERIFY(shop->addVehicle("3002", "2019 Ford", "4001", "Acme",
                                 {{"EquipmentModel", "F-150"},
                                  {"EquipmentLastHourMeter", "10000"},
                                  {"EquipmentCurrentHourMeter", "12000"}}));
        QVERIFY(shop->addVehicle(
            "3003", "Kubota", "4003", "Ray Pole",
            {{"EquipmentLastHourMeter", "1000"}, {"EquipmentCurrentHourMeter", "1500"}}));
    }

    // What the bay does, as a person does it.
    void doAsTheBay(const QString &what)
    {
        frmInvoiceHeader &w = bay();
        if (what == "closes the window") {
            ScriptedMessageBox none;
            EndProgramTrap trap;
            try {
                closeAsWindowSystem(&w);
            } catch (const ProgramEnded &) {
            }
            QCOMPARE(trap.count(), 1);
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
            return;
        }
        if (what == "Update") {
            typeLabour();
            w.cmdFakeUpdate.click();
        } else if (what == "steps away with changed labour") {
            typeLabour();
            w.cmdNextInvoice.click();
        } else if (what == "adds an item") {
            w.SSTab1.setTab(0);
            w.txtPartNumber.setFocus();
            QTest::keyClicks(w.txtPartNumber.widget(), "OIL");
            w.cmdAddPartToInvoice.click();
        } else {
            // A click on the oil line, then its quantity typed over, or its tax switched.
            w.SSTab1.setTab(0);
            platform::Adodc &grid = w.AdodcPartsOnInvoice;
            for (int row = 0; row < grid.recordCount(); ++row) {
                grid.moveTo(row);
                if (grid.text("PartsOnInvoiceRecordNumber") == "8001")
                    break;
            }
            w.DataGridPartsOnInvoice_RowColChange();
            QCOMPARE(w.txtPartNumber.text(), "OIL");
            if (what == "switches a line's tax") {
                w.cmdTaxableYesNo.click();
                return;
            }
            typeOver(w.txtQty, "3");
            w.cmdUpdate.click();
        }
    }

    // The bay writes a line of 1002 as a person does it: Add Item of OIL (on file) or of WIPER
    // (not on file: added to the catalogue at 5.00, sold at 9.00), OIL posted from the catalogue,
    // or a click on the OIL line and then Update Item with a quantity of 3, Tax, or Remove Item.
    // What the counter does (`meanwhile`, when given) comes between the bay's look at 1002 and
    // its write: as the write begins or, for WIPER, while the bay is asked whether to add it to
    // the catalogue. `said` is the box the bay is shown last ("" for none).
    void bayWritesALine(const QString &path, const std::function<void()> &meanwhile,
                        const QString &said)
    {
        frmInvoiceHeader &w = bay();
        w.showModeless();
        w.SSTab1.setTab(0);
        const bool changesLine =
            path == "changes a line" || path == "switches a line's tax" || path == "removes a line";
        if (changesLine) {
            auto *grid = static_cast<QTableView *>(w.DataGridPartsOnInvoice.widget());
            int column = 0;
            while (grid->isColumnHidden(column))
                ++column;
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(0, column)).center());
            QCOMPARE(w.txtPartsOnInvoiceRecordNumber.text(), "8001");
            if (path == "changes a line")
                typeOver(w.txtQty, "3");
        } else if (path == "posts from the catalogue") {
            ScriptedMessageBox none;
            w.cmdSearchForParts.click();
            frmParts &parts = platform::form<frmParts>();
            parts.txtSearchPartNumber.setFocus();
            QTest::keyClicks(parts.txtSearchPartNumber.widget(), "OIL");
            QCOMPARE(parts.txtPartsPartNumber.text(), "OIL");
            int entry = 0;
            while (entry < parts.cboWorkOrderToPostTo.listCount() &&
                   !parts.cboWorkOrderToPostTo.list(entry).startsWith("1002 "))
                ++entry;
            parts.cboWorkOrderToPostTo.setListIndex(entry);
            QCOMPARE(parts.lblInvoiceNumberToPost.caption(), "1002");
            typeOver(parts.txtQtyToPost, "1");
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        } else {
            w.txtPartNumber.setFocus();
            const bool onFile = path == "adds an item on file";
            QTest::keyClicks(w.txtPartNumber.widget(), onFile ? "OIL" : "WIPER");
            QCOMPARE(w.partOnFile(), onFile);
            if (!onFile) {
                typeOver(w.txtDescription, "Wiper blade");
                typeOver(w.txtCost, "5.00");
                typeOver(w.txtSellRate, "9.00");
            }
        }

        const bool askedToAdd = path == "adds an item not on file";
        std::optional<testsupport::AtNextWrite> atWrite;
        if (meanwhile && !askedToAdd)
            atWrite.emplace(meanwhile);
        shop->closeFlash();
        ScriptedMessageBox boxes;
        if (askedToAdd) {
            boxes.expect("You have entered an item that is not in the system.", Answer::Ok,
                         meanwhile ? meanwhile : std::function<void()>());
            boxes.expect("Item added to system.");
        } else if (path == "posts from the catalogue") {
            boxes.expect("Are you sure you want to post 1 Each OIL Oil to Work Order # 1002 ",
                         Answer::Yes);
        } else if (path == "removes a line") {
            boxes.expect("Are you sure you want to remove Item # OIL from this invoice?",
                         Answer::Yes);
        }
        if (!said.isEmpty())
            boxes.expect(said);
        if (changesLine && path != "changes a line") {
            (path == "removes a line" ? w.CmdDeletePart : w.cmdTaxableYesNo).click();
        } else if (changesLine) {
            w.cmdUpdate.click();
        } else if (path == "posts from the catalogue") {
            platform::form<frmParts>().cmdPostToWorkOrder.click();
        } else {
            w.cmdAddPartToInvoice.click();
        }
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        if (atWrite)
            QVERIFY2(atWrite->ran(), "the counter's change never came");
    }

    // 1002 carries the Dodge at 34000, shown on both computers.
    void showTheDodgeOn1002()
    {
        addCustomersAndVehicles();
        QVERIFY(shop->execute("Update InvoiceTable set InvoiceEquipmentRecordNumber = '3001', "
                              "InvoiceEquipmentMake = '2001 Dodge', InvoiceEquipmentModel = 'Ram', "
                              "InvoiceEquipmentHourMeter = '34000' where InvoiceRecordNumber = "
                              "'2002'"));
        {
            ScriptedMessageBox none;
            shop->show("2002");
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        QVERIFY(counter->show("2002", "1002"));
    }

private slots:
    void init()
    {
        clock =
            std::make_unique<testsupport::FixedClock>(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
        shop = std::make_unique<VehicleShop>();
        QVERIFY(shop->open());
        QVERIFY(shop->addCustomer("4001", "Acme"));
        const QList<QPair<QString, QVariant>> acme{{"InvoiceBillToCustomerNumber", "4001"},
                                                   {"InvoiceBillToCustomerName", "Acme"},
                                                   {"InvoiceOpenDate", "2026-03-02"},
                                                   {"InvoiceTaxableYesNo", "Yes"},
                                                   {"InvoiceTaxRate", ".086"},
                                                   {"InvoiceTaxState", "OH"},
                                                   {"CustomerTaxLocationCode", "4410"},
                                                   {"InvoiceLocalTaxRate", ".011"},
                                                   {"InvoiceStateTaxRate", ".075"}};
        QVERIFY(shop->addDocument(
            "2002", "1002", "ORDER", "OPEN",
            acme + QList<QPair<QString, QVariant>>{{"InvoiceLaborDescription", "Oil change"}}));
        QVERIFY(shop->addDocument("2003", "1003", "ORDER", "OPEN", acme));
        QVERIFY(shop->insert("PartsOnInvoiceTable", {{"PartsOnInvoiceRecordNumber", "8001"},
                                                     {"PartsOnInvoiceInvoiceRecordNumber", "2002"},
                                                     {"PartsOnInvoiceInvoiceNumber", "1002"},
                                                     {"PartsOnInvoicePartNumber", "OIL"},
                                                     {"PartsOnInvoicePartDescription", "Oil"},
                                                     {"PartsOnInvoiceQty", 2},
                                                     {"PartsOnInvoicePartCost", "4.00"},
                                                     {"PartsOnInvoicePartSellPrice", "7.99"},
                                                     {"PartsOnInvoiceTotalSellPrice", "15.98"},
                                                     {"PartsOnInvoiceTaxableYesNo", "T"}}));
        QVERIFY(shop->addCatalogueItem("7001", "OIL", "Oil", "4.00", "7.99"));
        QVERIFY(shop->execute("Update CustomSetupTable set LastPartsOnInvoiceRec = 8001, "
                              "NextPartsOnInvoiceRec = 8002, LastPartsRec = 7001, "
                              "NextPartsRec = 7002"));
        shop->rereadCounters();
        ScriptedMessageBox none;
        shop->show("2003");
        shop->show("2002");
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(stored(T::InvoiceTotal), "17.35");
        counter = std::make_unique<OtherComputer>(shop->connection);
        QVERIFY(counter->show("2002", "1002"));
    }
    void cleanup()
    {
        platform::destroyAllForms();
        counter.reset();
        shop.reset();
        clock.reset();
    }

    void theBaysChangeNeverUndoesTheCounters_data()
    {
        QTest::addColumn<QString>("counterDid");
        QTest::addColumn<QString>("bayDoes");
        for (const char *counterDid :
             {"adds a line", "removes a line", "saves a PO", "closes to an invoice",
              "closes and re-opens", "posts a full payment", "closes and purges"})
            for (const char *bayDoes : {"Update", "steps away with changed labour", "adds an item",
                                        "changes a line", "switches a line's tax"})
                QTest::addRow("%s; the bay %s", counterDid, bayDoes) << counterDid << bayDoes;
    }
    void theBaysChangeNeverUndoesTheCounters()
    {
        QFETCH(QString, counterDid);
        QFETCH(QString, bayDoes);
        if (counterDid == "adds a line")
            QVERIFY(counter->addLine("FLT", "Oil filter", 2, "6.00", "12.50"));
        else if (counterDid == "removes a line")
            QVERIFY(counter->removeLine("8001"));
        else if (counterDid == "saves a PO") {
            counter->set(T::InvoiceCustomerPONumber, "PO-77");
            QVERIFY(counter->save());
        } else if (counterDid == "closes to an invoice")
            QVERIFY(counter->closeToInvoice());
        else if (counterDid == "closes and re-opens")
            QVERIFY(counter->closeToInvoice() && counter->reopen());
        else if (counterDid == "posts a full payment")
            QVERIFY(counter->postFullPayment());
        else
            QVERIFY(counter->purge());
        const bool closed = counterDid == "closes to an invoice";
        const bool purged = counterDid == "closes and purges";
        const bool changesLine = bayDoes == "changes a line" || bayDoes == "switches a line's tax";
        const bool lineGone = counterDid == "removes a line" && changesLine;
        const QString datePaid = stored(T::InvoiceDatePaid);
        const QString closeDate = stored(T::InvoiceCloseDate);
        const int oilLines = lineCount(" and PartsOnInvoicePartNumber = 'OIL'");

        ScriptedMessageBox boxes;
        if (closed)
            boxes.expect("Work Order 1002 was changed on another computer after this window "
                         "showed it: it is now Invoice 1002, CLOSED on 3/14/2026.");
        else if (purged)
            boxes.expect("Document number 1002 could not be saved; nothing was changed.");
        else if (lineGone)
            boxes.expect("The item could not be updated.");
        doAsTheBay(bayDoes);
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        const bool refused = closed || purged;

        // What the counter stored stands.
        if (purged) {
            QCOMPARE(shop->count("Select * from InvoiceTable where InvoiceRecordNumber = '2002'"),
                     0);
            QCOMPARE(lineCount(), 0);
            return;
        }
        if (counterDid == "adds a line")
            QCOMPARE(lineCount(" and PartsOnInvoicePartNumber = 'FLT'"), 1);
        if (counterDid == "removes a line")
            QCOMPARE(lineCount(" and PartsOnInvoiceRecordNumber = '8001'"), 0);
        QCOMPARE(stored(T::InvoiceCustomerPONumber), counterDid == "saves a PO" ? "PO-77" : "");
        QCOMPARE(stored(T::InvoiceStatus), closed ? "CLOSED" : "OPEN");
        QCOMPARE(stored(T::InvoiceType), closed ? "INVOICE" : "ORDER");
        QCOMPARE(stored(T::InvoiceCloseDate), closeDate);
        QCOMPARE(stored(T::InvoiceCloseDate), closed ? "2026-03-14" : "");
        QCOMPARE(stored(T::InvoiceDatePaid), datePaid);
        QCOMPARE(stored(T::InvoiceDatePaid),
                 counterDid == "posts a full payment" ? "2026-03-14" : "");

        // The totals stored are those of the lines stored.
        const QString taxable = lines(" and PartsOnInvoiceTaxableYesNo = 'T'");
        QCOMPARE(stored(T::InvoiceTaxableItems), taxable);
        QCOMPARE(stored(T::InvoiceTotalParts), lines());
        const double total = qm::readNumber(lines()) +
                             qm::readNumber(qm::formatFixed(qm::readNumber(taxable) * .086));
        QCOMPARE(stored(T::InvoiceTotal), qm::formatFixed(total));
        const double paid = qm::readNumber(
            shop->value("Select total(PaymentAmount) from CustomerInvoicePaymentTable where "
                        "InvoiceNumberToPay = '1002'"));
        QCOMPARE(stored(T::InvoiceBalance), qm::formatFixed(total - paid));

        // The bay's change, stored where nothing refused it.
        const bool labourTyped = bayDoes == "Update" || bayDoes == "steps away with changed labour";
        QCOMPARE(stored(T::InvoiceLaborDescription),
                 labourTyped && !refused ? "Oil change, brakes bled" : "Oil change");
        QCOMPARE(lineCount(" and PartsOnInvoicePartNumber = 'OIL'"),
                 oilLines + (bayDoes == "adds an item" && !refused ? 1 : 0));
        if (counterDid != "removes a line") {
            QCOMPARE(shop->value("Select PartsOnInvoiceQty from PartsOnInvoiceTable where "
                                 "PartsOnInvoiceRecordNumber = '8001'"),
                     bayDoes == "changes a line" && !refused ? "3" : "2");
            QCOMPARE(shop->value("Select PartsOnInvoiceTaxableYesNo from PartsOnInvoiceTable "
                                 "where PartsOnInvoiceRecordNumber = '8001'"),
                     bayDoes == "switches a line's tax" && !refused ? "N/T" : "T");
        }
        if (closed) {
            // Shown as it is now, with what was typed still in the window.
            frmInvoiceHeader &w = bay();
            QCOMPARE(w.lblInvoiceNumber.caption(), "1002");
            QCOMPARE(w.lblInvoiceStatus.caption(), "CLOSED");
            QCOMPARE(w.lblInvoiceType.caption(), "INVOICE");
            QCOMPARE(w.txtLabor.text(), labourTyped ? "Oil change, brakes bled" : "Oil change");
            QVERIFY(!w.txtPartNumber.visible());
        }
    }

    // Both computers close, convert or re-open 1002; the bay's is refused, and what the bay does
    // next (Update, a step away with typed labour, an item added, the window closed) stores
    // only what the bay typed since: the status, type and close date stay as the counter stored
    // them, and a closed invoice is never opened again without its question.
    void aRefusedCloseConversionOrReopeningStaysRefused_data()
    {
        QTest::addColumn<QString>("both");
        QTest::addColumn<QString>("bayThen");
        for (const char *both : {"close", "convert", "re-open"})
            for (const char *then :
                 {"Update", "steps away with changed labour", "adds an item", "closes the window"})
                QTest::addRow("both %s; the bay then %s", both, then) << both << then;
    }
    void aRefusedCloseConversionOrReopeningStaysRefused()
    {
        QFETCH(QString, both);
        QFETCH(QString, bayThen);
        frmInvoiceHeader &w = bay();
        if (both != "close") {
            // 1002 as an estimate, or as an invoice closed the day before, on both computers.
            QVERIFY(shop->execute(
                both == "convert"
                    ? "Update InvoiceTable set InvoiceType = 'ESTIMATE' where "
                      "InvoiceRecordNumber = '2002'"
                    : "Update InvoiceTable set InvoiceType = 'INVOICE', InvoiceStatus = 'CLOSED', "
                      "InvoiceCloseDate = '2026-03-13' where InvoiceRecordNumber = '2002'"));
            ScriptedMessageBox none;
            shop->show("2002");
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
            QVERIFY(counter->show("2002", "1002"));
        }
        if (both == "close")
            QVERIFY(counter->closeToInvoice());
        else if (both == "convert")
            QVERIFY(counter->convert());
        else
            QVERIFY(counter->reopen());
        const QString status = stored(T::InvoiceStatus);
        const QString type = stored(T::InvoiceType);
        const QString closeDate = stored(T::InvoiceCloseDate);
        QCOMPARE(status, both == "close" ? "CLOSED" : "OPEN");
        QCOMPARE(type, both == "close" ? "INVOICE" : "ORDER");

        {
            ScriptedMessageBox boxes;
            if (both == "close") {
                boxes.expect("Are you satisfied with both the Sales AND the Misc Comments",
                             Answer::Yes);
                boxes.expect("Work Order 1002 was changed on another computer after this window "
                             "showed it: it is now Invoice 1002, CLOSED on 3/14/2026.");
                w.mnuFileCloseInvoice.click();
            } else if (both == "convert") {
                boxes.expect("will be converted into a Work Order", Answer::Yes);
                boxes.expect("was changed on another computer after this window showed it");
                w.mnuFileConvertEstimateToWorkOrder.click();
            } else {
                boxes.expect("Are you sure you want to re-open this closed invoice?", Answer::Yes);
                boxes.expect("was changed on another computer after this window showed it");
                w.mnuFileReOpen.click();
            }
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        // The window shows the document as the counter stored it.
        QCOMPARE(w.lblInvoiceStatus.caption(), status);
        QCOMPARE(w.lblInvoiceType.caption(), type);
        QCOMPARE(w.lblInvoiceClosedDate.caption(), closeDate.isEmpty() ? "" : "3/14/2026");

        const bool open = status == "OPEN";
        doAsTheBay(bayThen);
        QCOMPARE(stored(T::InvoiceStatus), status);
        QCOMPARE(stored(T::InvoiceType), type);
        QCOMPARE(stored(T::InvoiceCloseDate), closeDate);
        // What the bay typed since is stored where the document is open.
        const bool typed = bayThen == "Update" || bayThen == "steps away with changed labour";
        QCOMPARE(stored(T::InvoiceLaborDescription),
                 typed && open ? "Oil change, brakes bled" : "Oil change");
        QCOMPARE(lineCount(" and PartsOnInvoicePartNumber = 'OIL'"),
                 bayThen == "adds an item" && open ? 2 : 1);
    }

    // Both computers apply a customer to 1002, or one applies a customer while the other
    // changes only the PO or the vehicle. A customer is stored whole from the later save that
    // applied one, its tax with it (never one customer with another's exemption); what the
    // other computer changed besides stays.
    void aCustomerAppliedIsStoredWhole_data()
    {
        QTest::addColumn<QString>("counterDoes");
        QTest::addColumn<QString>("bayDoes");
        QTest::addColumn<QString>("customer"); // stored as the bill-to, whole
        QTest::addColumn<QString>("po");
        QTest::addColumn<QString>("vehicle");
        QTest::newRow("Exempt Farms, then Ray Pole") << "applies 4002"
                                                     << "applies 4003"
                                                     << "4003"
                                                     << ""
                                                     << "";
        QTest::newRow("Ray Pole, then Exempt Farms") << "applies 4003"
                                                     << "applies 4002"
                                                     << "4002"
                                                     << ""
                                                     << "";
        QTest::newRow("Exempt Farms, then a PO") << "applies 4002"
                                                 << "types a PO"
                                                 << "4002"
                                                 << "PO-9"
                                                 << "";
        QTest::newRow("a PO, then Exempt Farms") << "saves a PO"
                                                 << "applies 4002"
                                                 << "4002"
                                                 << "PO-77"
                                                 << "";
        QTest::newRow("Exempt Farms, then a vehicle") << "applies 4002"
                                                      << "picks a vehicle"
                                                      << "4002"
                                                      << ""
                                                      << "3001";
        QTest::newRow("a vehicle, then Exempt Farms") << "picks a vehicle"
                                                      << "applies 4002"
                                                      << "4002"
                                                      << ""
                                                      << "3002";
    }
    void aCustomerAppliedIsStoredWhole()
    {
        QFETCH(QString, counterDoes);
        QFETCH(QString, bayDoes);
        QFETCH(QString, customer);
        QVERIFY(shop->addCustomer("4002", "Exempt Farms",
                                  {{"CustomerDefaultTaxableYesNo", "No"},
                                   {"CustomerSalesTaxExemptNumber", "EX-77"},
                                   {"CustomerSalesTaxExemptState", "OR"},
                                   {"CustomerTaxState", "OR"},
                                   {"CustomerTotalTaxRate", ".000"},
                                   {"CustomerTaxLocationCode", "9700"},
                                   {"CustomerLocalTaxRate", "0"},
                                   {"CustomerStateTaxRate", "0"},
                                   {"CustomerNameShip", "Exempt Farms Yard"},
                                   {"CustomerAddress1Ship", "12 Silo Rd"},
                                   {"CustomerCityShip", "Salem"}}));
        QVERIFY(shop->addCustomer("4003", "Ray Pole",
                                  {{"CustomerDefaultTaxableYesNo", "Yes"},
                                   {"CustomerTaxState", "OH"},
                                   {"CustomerTotalTaxRate", ".086"},
                                   {"CustomerTaxLocationCode", "4410"},
                                   {"CustomerLocalTaxRate", ".011"},
                                   {"CustomerStateTaxRate", ".075"}}));
        // The bay's picker lists the vehicles of the customer the window shows when it opens:
        // by then its save has shown the counter's customer.
        QVERIFY(shop->addVehicle("3001", "Hauler", "4002", "Exempt Farms",
                                 {{"EquipmentCurrentHourMeter", "1500"}}));

        if (counterDoes.startsWith("applies"))
            QVERIFY(counter->applyCustomer(this->customer(counterDoes.section(' ', 1))));
        else if (counterDoes == "saves a PO") {
            counter->set(T::InvoiceCustomerPONumber, "PO-77");
            QVERIFY(counter->save());
        } else {
            QVERIFY(counter->pickVehicle("3002", "Tractor", "800"));
        }

        frmInvoiceHeader &w = bay();
        if (bayDoes.startsWith("applies")) {
            applyAsTheBay(bayDoes.section(' ', 1));
        } else if (bayDoes == "types a PO") {
            ScriptedMessageBox none;
            typeOver(w.txtCustomerPurchaseOrder, "PO-9");
            w.cmdFakeUpdate.click();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        } else {
            ScriptedMessageBox none;
            w.cmdFindEquipment.click();
            frmFindEquipmentForInvoice &picker = platform::form<frmFindEquipmentForInvoice>();
            QCOMPARE(picker.AdodcEquipment.recordCount(), 1);
            picker.AdodcEquipment.moveTo(0);
            picker.DataGridEquipment_Click();
            picker.cmdSelect.click();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }

        // The customer whole, worked out by hand from its row.
        const bool exempt = customer == "4002";
        QCOMPARE(stored(T::InvoiceBillToCustomerNumber), customer);
        QCOMPARE(stored(T::InvoiceBillToCustomerName), exempt ? "Exempt Farms" : "Ray Pole");
        QCOMPARE(stored(T::InvoiceShipToCustomerNumber), customer);
        QCOMPARE(stored(T::InvoiceShipToCustomerName), exempt ? "Exempt Farms Yard" : "");
        QCOMPARE(stored(T::InvoiceShipToCustomerAddress1), exempt ? "12 Silo Rd" : "");
        QCOMPARE(stored(T::InvoiceTaxableYesNo), exempt ? "No" : "Yes");
        QCOMPARE(stored(T::InvoiceCustomerTaxExemptNumber), exempt ? "EX-77" : "");
        QCOMPARE(stored(T::InvoiceCustomerTaxExemptState), exempt ? "OR" : "");
        QCOMPARE(stored(T::InvoiceTaxRate), exempt ? ".000" : ".086");
        QCOMPARE(stored(T::InvoiceTaxState), exempt ? "OR" : "OH");
        QCOMPARE(stored(T::CustomerTaxLocationCode), exempt ? "9700" : "4410");
        // 2 x 7.99 taxable: 15.98, and at .086 a tax of 1.37.
        QCOMPARE(stored(T::InvoiceTaxAmount), exempt ? "0.00" : "1.37");
        QCOMPARE(stored(T::InvoiceTotal), exempt ? "15.98" : "17.35");
        QCOMPARE(stored(T::InvoiceBalance), exempt ? "15.98" : "17.35");
        // And what the other computer changed besides.
        QFETCH(QString, vehicle);
        QTEST(stored(T::InvoiceCustomerPONumber), "po");
        QCOMPARE(stored(T::InvoiceEquipmentRecordNumber), vehicle);
        QCOMPARE(stored(T::InvoiceEquipmentHourMeter), vehicle == "3001"   ? "1500"
                                                       : vehicle == "3002" ? "800"
                                                                           : "");
    }

    // 1002 closed on 3/5 and paid on 3/10, its Edit Dates open on the bay; then nothing
    // happens, or the bay re-opens it in its own window (one computer), or the counter re-opens
    // or purges it. The bay saves 2/27 as one of its dates. A date is stored wherever the
    // document as stored has it, whatever its status; a close date is never set on a work order
    // (re-opened, it has none). Where the bay's window showed a date the stored document no
    // longer has, one box says so; a Save whose window shows no such date ends in silence.
    void editDatesDecidesFromTheDocumentAsStored_data()
    {
        QTest::addColumn<QString>("happened");
        QTest::addColumn<int>("date");          // 0 opened, 1 closed, 2 paid
        QTest::addColumn<QStringList>("dated"); // opened, closed, paid as stored after; none: gone
        QTest::addColumn<bool>("updated");      // the "Updated" flash
        QTest::addColumn<QString>("told");
        const QString closed = "closed";
        const QString here = "re-opened here";
        const QString elsewhere = "re-opened elsewhere";
        const QString deleted = "deleted elsewhere";
        const QString notSaved = "Document number 1002 could not be saved; nothing was changed.";
        QTest::newRow("closed; the open date")
            << closed << 0 << QStringList{"2026-02-27", "2026-03-05", "2026-03-10"} << true << "";
        QTest::newRow("closed; the close date")
            << closed << 1 << QStringList{"2026-03-02", "2026-02-27", "2026-03-10"} << true << "";
        QTest::newRow("closed; the paid date")
            << closed << 2 << QStringList{"2026-03-02", "2026-03-05", "2026-02-27"} << true << "";
        QTest::newRow("re-opened here; the open date")
            << here << 0 << QStringList{"2026-02-27", "", "2026-03-10"} << true << "";
        QTest::newRow("re-opened here; the close date (silent)")
            << here << 1 << QStringList{"2026-03-02", "", "2026-03-10"} << false << "";
        QTest::newRow("re-opened here; the paid date")
            << here << 2 << QStringList{"2026-03-02", "", "2026-02-27"} << true << "";
        QTest::newRow("re-opened elsewhere; the open date")
            << elsewhere << 0 << QStringList{"2026-02-27", "", "2026-03-10"} << true << "";
        QTest::newRow("re-opened elsewhere; the close date")
            << elsewhere << 1 << QStringList{"2026-03-02", "", "2026-03-10"} << false
            << "Invoice 1002 was changed on another computer after this window showed it: it is "
               "now Work Order 1002, OPEN, and it has no date closed.\r\n\r\nNo date was stored.  "
               "The document is shown as it is now.";
        QTest::newRow("re-opened elsewhere; the paid date")
            << elsewhere << 2 << QStringList{"2026-03-02", "", "2026-02-27"} << true << "";
        QTest::newRow("deleted elsewhere; the open date")
            << deleted << 0 << QStringList{} << false << notSaved;
        QTest::newRow("deleted elsewhere; the close date")
            << deleted << 1 << QStringList{} << false << notSaved;
        QTest::newRow("deleted elsewhere; the paid date")
            << deleted << 2 << QStringList{} << false << notSaved;
    }
    void editDatesDecidesFromTheDocumentAsStored()
    {
        QFETCH(QString, happened);
        QFETCH(int, date);
        QFETCH(QStringList, dated);
        QFETCH(bool, updated);
        QFETCH(QString, told);
        QVERIFY(shop->execute("Update InvoiceTable set InvoiceType = 'INVOICE', InvoiceStatus = "
                              "'CLOSED', InvoiceCloseDate = '2026-03-05', InvoiceDatePaid = "
                              "'2026-03-10' where InvoiceRecordNumber = '2002'"));
        frmInvoiceHeader &w = bay();
        {
            ScriptedMessageBox none;
            shop->show("2002");
            w.mnuFileEditDatesOnClosedInvoice.click();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        DiaEditDates &dates = platform::form<DiaEditDates>();
        QVERIFY(dates.isVisible());
        QCOMPARE(dates.lblInvoiceClosedDate.caption(), "3/5/2026");
        if (happened == "re-opened here") {
            ScriptedMessageBox boxes;
            boxes.expect("Are you sure you want to re-open this closed invoice?",
                         platform::Answer::Yes);
            w.mnuFileReOpen.click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
            QCOMPARE(w.lblInvoiceStatus.caption(), "OPEN");
            QCOMPARE(w.lblInvoiceClosedDate.caption(), "");
            QVERIFY(dates.isVisible());
        } else if (happened != "closed") {
            QVERIFY(counter->show("2002", "1002"));
            if (happened == "re-opened elsewhere")
                QVERIFY(counter->reopen());
            else
                QVERIFY(counter->purge());
        }
        VehicleShop::closeFlash();

        const char *columns[] = {T::InvoiceOpenDate, T::InvoiceCloseDate, T::InvoiceDatePaid};
        platform::DatePicker *pickers[] = {&dates.DTPickerOpened, &dates.DTPickerClosed,
                                           &dates.DTPickerPaid};
        platform::CommandButton *saves[] = {&dates.cmdSaveNewOpenedDate,
                                            &dates.cmdSaveNewClosedDate, &dates.cmdSaveNewPaidDate};
        typeDate(*pickers[date], "2/27/2026");
        QCOMPARE(pickers[date]->value(), QDate(2026, 2, 27));
        {
            ScriptedMessageBox boxes;
            if (!told.isEmpty())
                boxes.expect(told);
            saves[date]->click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
            if (!told.isEmpty()) {
                QCOMPARE(boxes.shown().size(), 1);
                QCOMPARE(boxes.shown().at(0).title, happened == "deleted elsewhere"
                                                        ? "Database Error"
                                                        : "Changed on Another Computer");
            }
        }
        QCOMPARE(VehicleShop::flashShown(), updated);
        // Whatever happened, the dialog stays beside the window for the next date.
        QVERIFY(dates.isVisible());

        if (dated.isEmpty()) {
            QCOMPARE(shop->count("Select * from InvoiceTable where InvoiceRecordNumber = '2002'"),
                     0);
            return;
        }
        for (int i = 0; i < 3; ++i)
            QCOMPARE(stored(columns[i]), dated.at(i));
        const bool closed = happened == "closed";
        QCOMPARE(stored(T::InvoiceStatus), closed ? "CLOSED" : "OPEN");
        QCOMPARE(stored(T::InvoiceType), closed ? "INVOICE" : "ORDER");
        // The work-order window shows the document as stored, its item entry row with it, and
        // after a save or a box the dialog speaks of the same dates.
        QCOMPARE(w.lblInvoiceStatus.caption(), closed ? "CLOSED" : "OPEN");
        QCOMPARE(w.lblInvoiceType.caption(), closed ? "INVOICE" : "ORDER");
        QCOMPARE(w.txtPartNumber.visible(), !closed);
        platform::Label *windowLabels[] = {&w.lblInvoiceOpenDate, &w.lblInvoiceClosedDate,
                                           &w.lblDatePaid};
        platform::Label *dialogLabels[] = {&dates.lblInvoiceOpenDate, &dates.lblInvoiceClosedDate,
                                           &dates.lblDatePaid};
        for (int i = 0; i < 3; ++i) {
            const QString shown =
                dated.at(i).isEmpty()
                    ? QString()
                    : qm::formatShortDate(QDate::fromString(dated.at(i), Qt::ISODate));
            QCOMPARE(windowLabels[i]->caption(), shown);
            if (updated || !told.isEmpty())
                QCOMPARE(dialogLabels[i]->caption(), shown);
        }
    }

    // The bay ticks Duplicate on 1002 and closes it, after the counter applied Ray Pole to it,
    // or with nothing changed elsewhere. The invoice is stored as Ray Pole's, and the duplicate,
    // work order 1004, takes its header from the invoice as stored: the customer the counter
    // applied, whole, where the bay's window still showed Acme. Its vehicle is text only.
    void aDuplicateTakesTheHeaderTheCloseStored_data()
    {
        QTest::addColumn<bool>("rayPole"); // applied by the counter first
        QTest::newRow("one computer") << false;
        QTest::newRow("Ray Pole applied elsewhere") << true;
    }
    void aDuplicateTakesTheHeaderTheCloseStored()
    {
        QFETCH(bool, rayPole);
        // 1002 with a whole header: Acme's bill-to and ship-to, a PO, a vehicle, comments.
        QVERIFY(shop->execute(
            "Update InvoiceTable set InvoiceBillToCustomerRecordNumber = '4001', "
            "InvoiceBillToCustomerAddress1 = '1 Main St', InvoiceBillToCustomerCity = 'Dayton', "
            "InvoiceBillToCustomerState = 'OH', InvoiceBillToCustomerZip = '45402', "
            "InvoiceBillToCustomerPhoneNumber = 'Ph # 937-555-0101', "
            "InvoiceBillToCustomerFaxNumber = 'Fax # 937-555-0102', "
            "InvoiceBillToCustomerContactName = 'Kim', InvoiceShipToCustomerNumber = '4001', "
            "InvoiceShipToCustomerRecordNumber = '4001', InvoiceShipToCustomerName = 'Acme Yard', "
            "InvoiceShipToCustomerAddress1 = '9 Dock St', InvoiceShipToCustomerCity = 'Dayton', "
            "InvoiceShipToCustomerState = 'OH', InvoiceShipToCustomerZip = '45403', "
            "InvoiceShipToCustomerPhoneNumber = '937-555-0109', "
            "InvoiceShipToCustomerContactName = 'Lou', InvoiceCustomerPONumber = 'PO-12', "
            "InvoiceCustomerShipVia = 'UPS', InvoiceEquipmentRecordNumber = '3001', "
            "InvoiceEquipmentMake = '2019 Hauler', InvoiceEquipmentModel = 'H2', "
            "InvoiceEquipmentSerial = 'VIN9', InvoiceEquipmentUnitNumber = 'U7', "
            "InvoiceEquipmentHourMeter = '34000', InvoicePrivateComments = 'Gate code 4412' "
            "where InvoiceRecordNumber = '2002'"));
        addRayPole();
        frmInvoiceHeader &w = bay();
        {
            ScriptedMessageBox none;
            shop->show("2002");
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        QVERIFY(counter->show("2002", "1002"));
        if (rayPole)
            QVERIFY(counter->applyCustomer(customer("4003")));

        {
            ScriptedMessageBox explanation;
            explanation.expect("");
            QTest::mouseClick(w.chkDuplicateInvoice.widget(), Qt::LeftButton);
            QVERIFY2(explanation.allShown(), qPrintable(explanation.problems()));
        }
        QCOMPARE(w.chkDuplicateInvoice.value(), 1);
        ScriptedMessageBox boxes;
        boxes.expect("F I N A L   C H E C K", Answer::Yes)
            .expect("a new invoice will be created with a duplicate header", Answer::Yes)
            .expect("A New 'DUPLICATE' Work Order will be created now.")
            .expect("Would you like to print the new Work Order 1004 now?", Answer::No);
        w.mnuFileCloseInvoice.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));

        // The header as stored: Acme's as loaded, or Ray Pole's as the counter applied it (his
        // phone and fax with the bill-to's words in front).
        const QList<QPair<const char *, QString>> acme{
            {T::InvoiceBillToCustomerNumber, "4001"},
            {T::InvoiceBillToCustomerRecordNumber, "4001"},
            {T::InvoiceBillToCustomerName, "Acme"},
            {T::InvoiceBillToCustomerAddress1, "1 Main St"},
            {T::InvoiceBillToCustomerAddress2, ""},
            {T::InvoiceBillToCustomerCity, "Dayton"},
            {T::InvoiceBillToCustomerState, "OH"},
            {T::InvoiceBillToCustomerZip, "45402"},
            {T::InvoiceBillToCustomerPhoneNumber, "Ph # 937-555-0101"},
            {T::InvoiceBillToCustomerFaxNumber, "Fax # 937-555-0102"},
            {T::InvoiceBillToCustomerContactName, "Kim"},
            {T::InvoiceShipToCustomerNumber, "4001"},
            {T::InvoiceShipToCustomerName, "Acme Yard"},
            {T::InvoiceShipToCustomerAddress1, "9 Dock St"},
            {T::InvoiceShipToCustomerAddress2, ""},
            {T::InvoiceShipToCustomerCity, "Dayton"},
            {T::InvoiceShipToCustomerState, "OH"},
            {T::InvoiceShipToCustomerZip, "45403"},
            {T::InvoiceShipToCustomerPhoneNumber, "937-555-0109"},
            {T::InvoiceShipToCustomerFaxNumber, ""},
            {T::InvoiceShipToCustomerContactName, "Lou"},
            {T::InvoiceTaxableYesNo, "Yes"},
            {T::InvoiceCustomerTaxExemptNumber, ""},
            {T::InvoiceCustomerTaxExemptState, ""},
            {T::InvoiceTaxState, "OH"},
            {T::InvoiceTaxRate, ".086"},
            {T::CustomerTaxLocationCode, "4410"},
            {T::InvoiceLocalTaxRate, ".011"},
            {T::InvoiceStateTaxRate, ".075"}};
        const QList<QPair<const char *, QString>> ray{
            {T::InvoiceBillToCustomerNumber, "4003"},
            {T::InvoiceBillToCustomerRecordNumber, "4003"},
            {T::InvoiceBillToCustomerName, "Ray Pole"},
            {T::InvoiceBillToCustomerAddress1, "4 Mill Rd"},
            {T::InvoiceBillToCustomerAddress2, ""},
            {T::InvoiceBillToCustomerCity, "Yakima"},
            {T::InvoiceBillToCustomerState, "WA"},
            {T::InvoiceBillToCustomerZip, "98901"},
            {T::InvoiceBillToCustomerPhoneNumber, "Ph # 509-555-0104"},
            {T::InvoiceBillToCustomerFaxNumber, "Fax # 509-555-0105"},
            {T::InvoiceBillToCustomerContactName, "Ray"},
            {T::InvoiceShipToCustomerNumber, "4003"},
            {T::InvoiceShipToCustomerName, "Pole Farm"},
            {T::InvoiceShipToCustomerAddress1, "88 Orchard Ln"},
            {T::InvoiceShipToCustomerAddress2, ""},
            {T::InvoiceShipToCustomerCity, "Selah"},
            {T::InvoiceShipToCustomerState, "WA"},
            {T::InvoiceShipToCustomerZip, "98942"},
            {T::InvoiceShipToCustomerPhoneNumber, "509-555-0106"},
            {T::InvoiceShipToCustomerFaxNumber, ""},
            {T::InvoiceShipToCustomerContactName, "Rae"},
            {T::InvoiceTaxableYesNo, "Yes"},
            {T::InvoiceCustomerTaxExemptNumber, ""},
            {T::InvoiceCustomerTaxExemptState, ""},
            {T::InvoiceTaxState, "WA"},
            {T::InvoiceTaxRate, ".086"},
            {T::CustomerTaxLocationCode, "1705"},
            {T::InvoiceLocalTaxRate, ".011"},
            {T::InvoiceStateTaxRate, ".075"}};
        const QList<QPair<const char *, QString>> rest{
            {T::InvoiceCustomerPONumber, "PO-12"},
            {T::InvoiceCustomerShipVia, "UPS"},
            {T::InvoiceEquipmentMake, "2019 Hauler"},
            {T::InvoiceEquipmentModel, "H2"},
            {T::InvoiceEquipmentSerial, "VIN9"},
            {T::InvoiceEquipmentUnitNumber, "U7"},
            {T::InvoiceEquipmentHourMeter, "34000"},
            {T::InvoiceLaborDescription, "Oil change"},
            {T::InvoicePrivateComments, "Gate code 4412"}};
        const auto &header = rayPole ? ray : acme;

        // The invoice, closed: 2 x 7.99 = 15.98 taxable at .086, tax 1.37, 17.35.
        QCOMPARE(stored(T::InvoiceStatus), "CLOSED");
        QCOMPARE(stored(T::InvoiceType), "INVOICE");
        QCOMPARE(stored(T::InvoiceTotal), "17.35");
        for (const auto &[column, text] : header + rest)
            QCOMPARE(stored(column), text);
        QCOMPARE(stored(T::InvoiceEquipmentRecordNumber), "3001");
        // The window shows the ship-to's number as its record's, and the save keeps the number
        // the counter stored.
        QCOMPARE(stored(T::InvoiceShipToCustomerRecordNumber), rayPole ? "4003" : "4001");

        // The duplicate: that header, without the vehicle's record, its ship-to's record or
        // any line.
        const auto duplicate = [this](const char *column) {
            return shop->document("2004", column);
        };
        QCOMPARE(duplicate(T::InvoiceNumber), "1004");
        QCOMPARE(duplicate(T::InvoiceStatus), "OPEN");
        QCOMPARE(duplicate(T::InvoiceType), "ORDER");
        for (const auto &[column, text] : header + rest)
            QCOMPARE(duplicate(column), text);
        QCOMPARE(duplicate(T::InvoiceEquipmentRecordNumber), "");
        QCOMPARE(duplicate(T::InvoiceShipToCustomerRecordNumber), "");
        QCOMPARE(duplicate(T::InvoiceTotal), "0.00");
        QCOMPARE(shop->count("Select * from PartsOnInvoiceTable where "
                             "PartsOnInvoiceInvoiceRecordNumber = '2004'"),
                 0);
        QCOMPARE(w.lblInvoiceNumber.caption(), "1004");
        QCOMPARE(w.lblCustomerName.caption(), rayPole ? "Ray Pole" : "Acme");
    }

    // The bay posts 5.00 on 1002 (17.35 due) through its payment dialog; the counter applied
    // Ray Pole to 1002 before the dialog opened, or while it is open, or nothing happened. The
    // payment is filed under the customer 1002 bills as stored at the post, and it is in that
    // customer's payment history, not the other's.
    void aPaymentIsFiledUnderTheCustomerAsStored_data()
    {
        QTest::addColumn<QString>("applied"); // when the counter applied Ray Pole, "" never
        QTest::addColumn<QString>("customer");
        QTest::newRow("one computer") << ""
                                      << "4001";
        QTest::newRow("Ray Pole applied before the dialog opens") << "before"
                                                                  << "4003";
        QTest::newRow("Ray Pole applied while the dialog is open") << "while"
                                                                   << "4003";
    }
    void aPaymentIsFiledUnderTheCustomerAsStored()
    {
        QFETCH(QString, applied);
        QFETCH(QString, customer);
        addRayPole();
        if (applied == "before")
            QVERIFY(counter->applyCustomer(this->customer("4003")));
        QString shownCustomer;
        ScriptedMessageBox boxes;
        boxes.expect("The payment amount will not bring the invoice balance to zero (0.00)\r\n"
                     "\r\nAre you sure you want to post this amount $5.00 ?",
                     Answer::Yes);
        ModalShowRecorder modal([&](platform::Form &shown) {
            auto &dialog = static_cast<DiaPostPayment &>(shown);
            dialog.showModeless();
            QApplication::setActiveWindow(&dialog);
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            shownCustomer = dialog.lblCreateNewPayment.caption();
            if (applied == "while")
                QVERIFY(counter->applyCustomer(this->customer("4003")));
            dialog.txtPaymentMethod.setFocus();
            QTest::keyClicks(dialog.txtPaymentMethod.widget(), "1042");
            dialog.txtPaymentAmount.setFocus();
            QTest::keyClicks(dialog.txtPaymentAmount.widget(), "5");
            QTest::mouseClick(dialog.cmdAdd.widget(), Qt::LeftButton);
        });
        bay().cmdMakeAPayment.click();
        QVERIFY(modal.wasShown<DiaPostPayment>());
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // The bay's window showed Acme when the dialog opened, whatever was stored.
        QCOMPARE(shownCustomer, "Acme");

        QCOMPARE(shop->value("Select CustomerRecordNumber || '|' || InvoiceNumberToPay || '|' || "
                             "InvoiceRecordToPay || '|' || PaymentAmount from "
                             "CustomerInvoicePaymentTable"),
                 customer + "|1002|2002|5.00");
        QCOMPARE(stored(T::InvoiceBillToCustomerNumber), customer);
        // 17.35 - 5.00
        QCOMPARE(stored(T::InvoiceBalance), "12.35");
        frmPaymentHistory &history = platform::form<frmPaymentHistory>();
        QCOMPARE(history.listPaymentsOf("4003"), customer == "4003" ? 1 : 0);
        QCOMPARE(history.listPaymentsOf("4001"), customer == "4001" ? 1 : 0);
    }

    // The bay's Update on the invoice the counter closed is refused and says so; what the bay
    // typed stays in the window. It is not stored into the closed invoice by a save of it
    // (closing the program saves the document shown), and it is stored when the bay re-opens
    // the invoice by its own question.
    void textRefusedByAnotherComputersCloseWaitsForTheReopening_data()
    {
        QTest::addColumn<bool>("reopened");
        QTest::newRow("saved as the program closes") << false;
        QTest::newRow("re-opened by its question") << true;
    }
    void textRefusedByAnotherComputersCloseWaitsForTheReopening()
    {
        QFETCH(bool, reopened);
        QVERIFY(counter->closeToInvoice());
        {
            ScriptedMessageBox boxes;
            boxes.expect("was changed on another computer after this window showed it");
            doAsTheBay("Update");
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
            QCOMPARE(boxes.shown().at(0).title, "Changed on Another Computer");
            QCOMPARE(boxes.shown().at(0).icon, int(platform::IconExclamation));
        }
        frmInvoiceHeader &w = bay();
        QCOMPARE(w.txtLabor.text(), "Oil change, brakes bled");

        ScriptedMessageBox boxes;
        if (reopened) {
            boxes.expect("Are you sure you want to re-open this closed invoice?", Answer::Yes);
            w.mnuFileReOpen_Click();
        } else {
            w.cmdSave_Click();
        }
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(stored(T::InvoiceStatus), reopened ? "OPEN" : "CLOSED");
        QCOMPARE(stored(T::InvoiceType), reopened ? "ORDER" : "INVOICE");
        QCOMPARE(stored(T::InvoiceCloseDate), reopened ? "" : "2026-03-14");
        QCOMPARE(stored(T::InvoiceLaborDescription),
                 reopened ? "Oil change, brakes bled" : "Oil change");
    }

    // The bay clicks the oil line (2 x 7.99 at 4.00, taxable), which copies it into its entry
    // row; then the counter changes that line (or removes it); then the bay types over its copy
    // and presses Update Item, or presses only Tax. Stored: what the bay changed in its copy
    // over the line as the counter left it, the line total from the quantity and price so
    // merged, and 1002's totals from that line, taxed at .086.
    void aLineChangedOnTheCopyKeepsTheOtherComputersChange_data()
    {
        // The columns of the line the counter changes; none: it removes the line.
        QTest::addColumn<QVariantMap>("counterChanges");
        QTest::addColumn<QString>("bayDoes");
        // Quantity, cost, sell price, total, flag and description as stored; "" for no line.
        QTest::addColumn<QString>("line");
        // Taxable, non-taxable, sub total, tax and total of 1002 as stored.
        QTest::addColumn<QString>("totals");
        QTest::addColumn<QString>("box"); // the one box the bay is shown; "" for none
        const QVariantMap price{{"PartsOnInvoicePartSellPrice", "5.00"},
                                {"PartsOnInvoiceTotalSellPrice", "10.00"}};
        const QVariantMap description{{"PartsOnInvoicePartDescription", "Oil, 5W-30"}};
        QVariantMap priceAndDescription = price;
        priceAndDescription.insert(description);
        // 3 x 5.00 = 15.00; 15.00 x .086 = 1.29.
        QTest::newRow("price there, quantity here") << price << "qty 3"
                                                    << "3 4.00 5.00 15.00 T Oil"
                                                    << "15.00 0.00 15.00 1.29 16.29"
                                                    << "";
        // Only the flag flips over 2 x 5.00: 10.00 not taxed.
        QTest::newRow("price there, Tax alone here") << price << "tax"
                                                     << "2 4.00 5.00 10.00 N/T Oil"
                                                     << "0.00 10.00 10.00 0.00 10.00"
                                                     << "";
        // 3 x 7.99 = 23.97, not taxed.
        QTest::newRow("tax there, quantity here")
            << QVariantMap{{"PartsOnInvoiceTaxableYesNo", "N/T"}} << "qty 3"
            << "3 4.00 7.99 23.97 N/T Oil"
            << "0.00 23.97 23.97 0.00 23.97"
            << "";
        // 2 x 6.50 = 13.00; 13.00 x .086 = 1.118, 1.12.
        QTest::newRow("description there, price here") << description << "sell 6.50"
                                                       << "2 4.00 6.50 13.00 T Oil, 5W-30"
                                                       << "13.00 0.00 13.00 1.12 14.12"
                                                       << "";
        // The price changed on both: the bay's, the later; 2 x 6.00 = 12.00, tax 1.032, 1.03.
        QTest::newRow("price and description there, price here")
            << priceAndDescription << "sell 6.00"
            << "2 4.00 6.00 12.00 T Oil, 5W-30"
            << "12.00 0.00 12.00 1.03 13.03"
            << "";
        QTest::newRow("removed there, quantity here")
            << QVariantMap() << "qty 3"
            << ""
            << "0.00 0.00 0.00 0.00 0.00"
            << "The item could not be updated.\r\n\r\nThe item is no longer on this work order.";
        // 20000 x 1,000,000,000.00 is beyond the largest amount; the counter's line stands:
        // 2 x 1,000,000,000.00, taxed 172,000,000.00.
        QTest::newRow("price there too large for the quantity here")
            << QVariantMap{{"PartsOnInvoicePartSellPrice", "1000000000.00"},
                           {"PartsOnInvoiceTotalSellPrice", "2000000000.00"}}
            << "qty 20000"
            << "2 4.00 1000000000.00 2000000000.00 T Oil"
            << "2000000000.00 0.00 2000000000.00 172000000.00 2172000000.00"
            << "The Total (Qty times Sell Rate) is too large";
    }
    void aLineChangedOnTheCopyKeepsTheOtherComputersChange()
    {
        QFETCH(QVariantMap, counterChanges);
        QFETCH(QString, bayDoes);
        QFETCH(QString, box);
        frmInvoiceHeader &w = bay();
        w.showModeless();
        w.SSTab1.setTab(0);
        auto *grid = static_cast<QTableView *>(w.DataGridPartsOnInvoice.widget());
        QCOMPARE(w.AdodcPartsOnInvoice.recordCount(), 1);
        int column = 0;
        while (grid->isColumnHidden(column))
            ++column;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(0, column)).center());
        QCOMPARE(w.txtQty.text(), "2");
        QCOMPARE(w.txtSellRate.text(), "7.99");

        if (counterChanges.isEmpty())
            QVERIFY(counter->removeLine("8001"));
        else
            QVERIFY(counter->changeLine("8001", counterChanges));
        const int linesBefore = lineCount();

        shop->closeFlash();
        ScriptedMessageBox boxes;
        if (!box.isEmpty())
            boxes.expect(box);
        if (bayDoes == "tax") {
            w.cmdTaxableYesNo.click();
        } else {
            typeOver(bayDoes.startsWith("qty") ? w.txtQty : w.txtSellRate, bayDoes.section(' ', 1));
            w.cmdUpdate.click();
        }
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(shop->flashShown(), box.isEmpty());

        QCOMPARE(lineCount(), linesBefore);
        QTEST(shop->value("Select printf('%g', PartsOnInvoiceQty) || ' ' || "
                          "PartsOnInvoicePartCost || ' ' || PartsOnInvoicePartSellPrice || ' ' || "
                          "PartsOnInvoiceTotalSellPrice || ' ' || PartsOnInvoiceTaxableYesNo || "
                          "' ' || PartsOnInvoicePartDescription from PartsOnInvoiceTable where "
                          "PartsOnInvoiceRecordNumber = '8001'")
                  .replace("<none>", ""),
              "line");
        QStringList totals;
        for (const char *column : {T::InvoiceTaxableItems, T::InvoiceNonTaxableItems,
                                   T::InvoiceTotalParts, T::InvoiceTaxAmount, T::InvoiceTotal})
            totals << stored(column);
        QTEST(totals.join(' '), "totals");
        // The window shows the totals as stored; a refused figure stays typed in its box.
        if (box.contains("too large"))
            QCOMPARE(w.txtQty.text(), "20000");
        else
            QCOMPARE(w.lblTotalParts.caption(), stored(T::InvoiceTotalParts));
    }

    // The counter stores a private comment on 1002 after the bay's window showed it; the bay
    // then applies a customer. The comment stays: a customer without a reminder leaves the
    // comments alone, and a reminder goes before the comments as stored, once.
    void anAppliedCustomerKeepsTheOtherComputersComments_data()
    {
        QTest::addColumn<QString>("counterStores");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("reminderTitle"); // "" for no reminder box
        QTest::addColumn<QString>("comments");      // as stored
        QTest::newRow("Ray Pole, no reminder, as the bill-to") << "Gate code 4412"
                                                               << "Bill To"
                                                               << "4003"
                                                               << ""
                                                               << "Gate code 4412";
        QTest::newRow("Kim Lee's reminder, as the bill-to")
            << "Gate code 4412"
            << "Bill To"
            << "4004"
            << "PRIVATE COMMENTS ON FILE FOR: Kim Lee"
            << "Pays cash only\r\n\r\nGate code 4412";
        // The bill-to stays Acme, whose name the reminder's box carries.
        QTest::newRow("Kim Lee's reminder, as the ship-to")
            << "Gate code 4412"
            << "Ship To"
            << "4004"
            << "PRIVATE COMMENTS ON FILE FOR: Acme"
            << "Pays cash only\r\n\r\nGate code 4412";
        QTest::newRow("Kim Lee's reminder, already before the counter's comment")
            << "Pays cash only\r\n\r\nGate code 4412"
            << "Bill To"
            << "4004"
            << "PRIVATE COMMENTS ON FILE FOR: Kim Lee"
            << "Pays cash only\r\n\r\nGate code 4412";
    }
    void anAppliedCustomerKeepsTheOtherComputersComments()
    {
        QFETCH(QString, counterStores);
        QFETCH(QString, mode);
        QFETCH(QString, customer);
        QFETCH(QString, reminderTitle);
        addCustomersAndVehicles();
        openCustomerSearchAsTheBay(mode);
        counter->set(T::InvoicePrivateComments, counterStores);
        QVERIFY(counter->save());

        ScriptedMessageBox boxes;
        if (mode == "Ship To")
            boxes.expect("Are you sure you want to change the customer ''Ship To'' information",
                         Answer::Yes);
        if (!reminderTitle.isEmpty())
            boxes.expect("Pays cash only");
        selectCustomerAsTheBay(customer, boxes);
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        if (!reminderTitle.isEmpty())
            QCOMPARE(boxes.shown().constLast().title, reminderTitle);

        QTEST(stored(T::InvoicePrivateComments), "comments");
        QTEST(bay().txtPrivateComments.text(), "comments");
        // The customer applied, stored with it.
        const QString name = customer == "4003" ? "Ray Pole" : "Kim Lee";
        QCOMPARE(stored(T::InvoiceShipToCustomerNumber), customer);
        QCOMPARE(stored(T::InvoiceBillToCustomerName), mode == "Bill To" ? name : "Acme");
    }

    // 1002 carries the Dodge at 34000 in both windows. The counter puts the Ford (12000) on it,
    // or takes the vehicle off, before the bay presses Edit Odometer or while the bay's
    // question is open. The bay's reading is never stored on the work order beside another
    // vehicle: one box says the work order carries another one now, and shows it. The Dodge's
    // own record keeps a reading the bay confirmed for it.
    void editOdometerNeverStoresAReadingBesideAnotherVehicle_data()
    {
        QTest::addColumn<QString>("counterDoes");
        QTest::addColumn<QString>("when");
        // The vehicle block of 1002 as the counter stored it: key, make and reading.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("make");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("dodgeReading");
        QTest::addColumn<QString>("said");
        const QString ford = "it now carries another vehicle, the 2019 Ford F-150.\r\n\r\n";
        QTest::newRow("Ford picked before the press")
            << "picks the Ford"
            << "before"
            << "3002"
            << "2019 Ford"
            << "12000"
            << "34000" << ford + "No odometer reading was stored.";
        QTest::newRow("Ford picked before the press, labour typed in the bay")
            << "picks the Ford"
            << "before, with labour typed"
            << "3002"
            << "2019 Ford"
            << "12000"
            << "34000" << ford + "No odometer reading was stored.";
        QTest::newRow("vehicle taken off before the press")
            << "takes the vehicle off"
            << "before"
            << ""
            << ""
            << ""
            << "34000"
            << "it now carries no vehicle.\r\n\r\nNo odometer reading was stored.";
        QTest::newRow("Ford picked while the reading is confirmed")
            << "picks the Ford"
            << "while asked"
            << "3002"
            << "2019 Ford"
            << "12000"
            << "35000"
            << ford + "The new reading 35000 was stored for the 2001 Dodge Ram only, not on "
                      "this document.";
    }
    void editOdometerNeverStoresAReadingBesideAnotherVehicle()
    {
        QFETCH(QString, counterDoes);
        QFETCH(QString, when);
        QFETCH(QString, said);
        showTheDodgeOn1002();
        if (QTest::currentTestFailed())
            return;
        frmInvoiceHeader &w = bay();
        QCOMPARE(w.lblMake.caption(), "2001 Dodge");
        const auto counterActs = [&] {
            if (counterDoes == "picks the Ford") {
                QVERIFY(counter->pickVehicle("3002", "2019 Ford", "12000", "F-150"));
            } else {
                QVERIFY(counter->pickVehicle("", "", ""));
            }
        };
        if (when.startsWith("before"))
            counterActs();
        if (when.endsWith("labour typed"))
            typeLabour();

        ScriptedMessageBox boxes;
        if (when == "while asked") {
            boxes.expectInput("Current Odometer Reading: 34000", "35000");
            boxes.expect("Are you sure you want to change the Odometer from 34000 to 35000",
                         Answer::Yes, counterActs);
        }
        boxes.expect(said);
        w.SSTab1.setTab(2);
        w.cmdEditMeterOnly.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        const platform::MessageRequest &box = boxes.shown().constLast();
        QCOMPARE(box.title, "Changed on Another Computer");
        QCOMPARE(box.icon, int(platform::IconExclamation));
        QVERIFY(box.text.startsWith("Work Order 1002 was changed on another computer"));
        QVERIFY(!VehicleShop::flashShown());

        // The vehicle block as the counter stored it, whole, and shown so.
        QTEST(stored(T::InvoiceEquipmentRecordNumber), "key");
        QTEST(stored(T::InvoiceEquipmentMake), "make");
        QTEST(stored(T::InvoiceEquipmentHourMeter), "reading");
        QTEST(w.txtEquipmentRecordNumber.text(), "key");
        QTEST(w.lblMake.caption(), "make");
        QTEST(w.lblHourMeter.caption(), "reading");
        QCOMPARE(stored(T::InvoiceLaborDescription),
                 when.endsWith("labour typed") ? "Oil change, brakes bled" : "Oil change");
        // The vehicles' own readings: the Dodge's as confirmed for it, the Ford's untouched.
        QTEST(shop->vehicle("3001", "EquipmentCurrentHourMeter"), "dodgeReading");
        QCOMPARE(shop->vehicle("3002", "EquipmentCurrentHourMeter"), "12000");
    }

    // 1002 carries the Dodge at 34000. The bay's Edit Odometer stores 35000 for the Dodge, then
    // the work order's save stores nothing: the counter keeps the database locked from the
    // moment the Dodge's reading is stored, or deletes or closes 1002 while the bay's question
    // is open. The one box says that the reading was stored for the Dodge only, not on the
    // work order, and why the work order was not saved; no "Updated".
    void editOdometerSaysTheReadingStoredForTheVehicleOnlyWhenTheDocumentIsNotSaved_data()
    {
        QTest::addColumn<QString>("counterDoes");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("said");
        // 1002's reading afterwards, stored and shown.
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("shownReading");
        const QString notSaved = "Document number 1002 could not be saved.  The new reading "
                                 "35000 was stored for the 2001 Dodge Ram only, not on this "
                                 "document.\r\n\r\n";
        QTest::newRow("database locked once the reading is stored")
            << "locks the database"
            << "Database Busy" << notSaved + qm::databaseBusyReadText() << "34000"
            << "35000";
        QTest::newRow("work order deleted while the reading is confirmed")
            << "deletes 1002"
            << "Database Error" << notSaved + "No document has the record number 2002."
            << "<none>"
            << "35000";
        QTest::newRow("work order closed while the reading is confirmed")
            << "closes 1002"
            << "Changed on Another Computer"
            << "Work Order 1002 was changed on another computer after this window showed it: it "
               "is now Invoice 1002, CLOSED on 3/14/2026.\r\n\r\nThe new reading 35000 was "
               "stored for the 2001 Dodge Ram only, not on this document.  The document is shown "
               "as it is now; what you typed is still in the window."
            << "34000"
            << "34000";
    }
    void editOdometerSaysTheReadingStoredForTheVehicleOnlyWhenTheDocumentIsNotSaved()
    {
        QFETCH(QString, counterDoes);
        QFETCH(QString, title);
        QFETCH(QString, said);
        showTheDodgeOn1002();
        if (QTest::currentTestFailed())
            return;
        frmInvoiceHeader &w = bay();
        QCOMPARE(w.lblHourMeter.caption(), "34000");
        const auto counterActs = [&] {
            if (counterDoes == "deletes 1002")
                QVERIFY(shop->execute("Delete from InvoiceTable where InvoiceRecordNumber = "
                                      "'2002'"));
            else if (counterDoes == "closes 1002")
                QVERIFY(counter->closeToInvoice());
        };

        ScriptedMessageBox boxes;
        boxes.expectInput("Current Odometer Reading: 34000", "35000");
        boxes.expect("Are you sure you want to change the Odometer from 34000 to 35000",
                     Answer::Yes, counterActs);
        boxes.expect(said);
        platform::Connection::setBusyTimeout(20);
        {
            std::unique_ptr<testsupport::LockAtCommit> lock;
            if (counterDoes == "locks the database")
                lock = std::make_unique<testsupport::LockAtCommit>(
                    shop->folder->filePath("Shop.mdb"), "EquipmentTable", 0,
                    testsupport::LockAtCommit::Changes::RowsChanged);
            w.SSTab1.setTab(2);
            w.cmdEditMeterOnly.click();
            QVERIFY(!lock || lock->taken());
        }
        platform::Connection::setBusyTimeout(5000);
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().size(), 3);
        const platform::MessageRequest &box = boxes.shown().constLast();
        QCOMPARE(box.text, said);
        QTEST(box.title, "title");
        QVERIFY(!VehicleShop::flashShown());

        // The Dodge's own record holds the reading confirmed for it; the work order does not.
        QCOMPARE(shop->vehicle("3001", "EquipmentCurrentHourMeter"), "35000");
        QCOMPARE(shop->vehicle("3001", "EquipmentLastHourMeter"), "30000");
        QTEST(stored(T::InvoiceEquipmentHourMeter), "reading");
        QTEST(w.lblHourMeter.caption(), "shownReading");
        QCOMPARE(w.lblInvoiceNumber.caption(), "1002");
    }

    // 1002 carries the Dodge (or vehicle text typed for it only, "Loaner") in both windows. The
    // counter puts the Ford on it, takes the vehicle off or types other text over it: before
    // the bay presses, while the bay's question is open, or as the bay's write begins. The
    // bay's Remove Vehicle, Edit Vehicle Info's Update or New, or Completed a PM Service never
    // acts on a vehicle the bay did not see: nothing is stored, one box says the work order
    // carries another vehicle now, and the window shows it. Edit Vehicle Info stays open with
    // what was typed while nothing was made, showing the vehicle as it is now. With nobody
    // else, each stores what it always did.
    void aVehicleActionNeverTouchesAVehicleTheBayDidNotSee_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("counterDoes");
        QTest::addColumn<QString>("when");
        // 1002's vehicle block afterwards, stored and shown: record number and make.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("make");
        QTest::addColumn<QString>("said");
        // Vehicles on file afterwards: the Dodge, the Ford and the Kubota, and a new one.
        QTest::addColumn<int>("vehicles");
        // The Dodge's reading at its last PM: 30000, or its current 34000 once recorded.
        QTest::addColumn<QString>("dodgeLastPm");
        const QString ford = "it now carries another vehicle, the 2019 Ford F-150.\r\n\r\n";
        const QString none = "it now carries no vehicle.\r\n\r\n";
        const QString removed = "No vehicle was removed.";
        const QString typedKept = "Nothing typed was stored; it is still in Edit Vehicle Info.";
        const QString noneMade =
            "No new vehicle was made; what was typed is still in Edit Vehicle Info.";
        const QString noPm = "No PM service was recorded.";
        const QString ford3002 = "3002", fordMake = "2019 Ford";
        QTest::newRow("Remove; the Ford picked before the press")
            << "removes the vehicle"
            << "picks the Ford"
            << "before" << ford3002 << fordMake << ford + removed << 3 << "30000";
        QTest::newRow("Remove; the vehicle taken off before the press")
            << "removes the vehicle"
            << "takes the vehicle off"
            << "before"
            << ""
            << "" << none + removed << 3 << "30000";
        QTest::newRow("Remove; the Ford picked while asked")
            << "removes the vehicle"
            << "picks the Ford"
            << "while asked" << ford3002 << fordMake << ford + removed << 3 << "30000";
        QTest::newRow("Remove; one computer") << "removes the vehicle"
                                              << ""
                                              << ""
                                              << ""
                                              << ""
                                              << "" << 3 << "30000";
        QTest::newRow("Update; the Ford picked before the press")
            << "types vehicle text"
            << "picks the Ford"
            << "before" << ford3002 << fordMake << ford + typedKept << 3 << "30000";
        QTest::newRow("Update; the vehicle taken off while asked")
            << "types vehicle text"
            << "takes the vehicle off"
            << "while asked"
            << ""
            << "" << none + typedKept << 3 << "30000";
        QTest::newRow("Update; the Ford picked as the write begins")
            << "types vehicle text"
            << "picks the Ford"
            << "at the write" << ford3002 << fordMake
            << ford + "The vehicle information typed was not stored." << 3 << "30000";
        QTest::newRow("Update; other text typed over the typed vehicle before the press")
            << "types vehicle text"
            << "types other vehicle text"
            << "before"
            << ""
            << "Rental van"
            << "it now carries another vehicle, the Rental van.\r\n\r\n" + typedKept << 3
            << "30000";
        QTest::newRow("Update; one computer") << "types vehicle text"
                                              << ""
                                              << ""
                                              << ""
                                              << "Dodge Ram 2500"
                                              << "" << 3 << "30000";
        QTest::newRow("New; the Ford picked before the press")
            << "makes a new vehicle"
            << "picks the Ford"
            << "before" << ford3002 << fordMake << ford + noneMade << 3 << "30000";
        // The vehicle counter's next is 3001; 3001 to 3003 are taken, so the new one is 3004.
        QTest::newRow("New; the Ford picked as the vehicle is made")
            << "makes a new vehicle"
            << "picks the Ford"
            << "at the write" << ford3002 << fordMake
            << ford + "The new vehicle 3004 was stored on file only, not on this document." << 4
            << "30000";
        QTest::newRow("New; one computer") << "makes a new vehicle"
                                           << ""
                                           << ""
                                           << "3004"
                                           << "Dodge Ram 2500"
                                           << "" << 4 << "30000";
        QTest::newRow("PM; the Ford picked before the press")
            << "completes a PM service"
            << "picks the Ford"
            << "before" << ford3002 << fordMake << ford + noPm << 3 << "30000";
        QTest::newRow("PM; the Ford picked before the press, labour typed in the bay")
            << "completes a PM service"
            << "picks the Ford"
            << "before, with labour typed" << ford3002 << fordMake << ford + noPm << 3 << "30000";
        QTest::newRow("PM; the vehicle taken off while asked") << "completes a PM service"
                                                               << "takes the vehicle off"
                                                               << "while asked"
                                                               << ""
                                                               << "" << none + noPm << 3 << "30000";
        QTest::newRow("PM; one computer") << "completes a PM service"
                                          << ""
                                          << ""
                                          << "3001"
                                          << "2001 Dodge"
                                          << "" << 3 << "34000";
    }
    void aVehicleActionNeverTouchesAVehicleTheBayDidNotSee()
    {
        QFETCH(QString, action);
        QFETCH(QString, counterDoes);
        QFETCH(QString, when);
        QFETCH(QString, said);
        addCustomersAndVehicles();
        const bool typedOnly = counterDoes == "types other vehicle text";
        QVERIFY(shop->execute(
            "Update InvoiceTable set InvoiceEquipmentRecordNumber = ?, InvoiceEquipmentMake = ?, "
            "InvoiceEquipmentModel = ?, InvoiceEquipmentHourMeter = ? where InvoiceRecordNumber "
            "= '2002'",
            typedOnly ? QVariantList{"", "Loaner", "", "500"}
                      : QVariantList{"3001", "2001 Dodge", "Ram", "34000"}));
        {
            ScriptedMessageBox none;
            shop->show("2002");
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        QVERIFY(counter->show("2002", "1002"));
        frmInvoiceHeader &w = bay();
        const auto counterActs = [&] {
            if (counterDoes == "picks the Ford")
                QVERIFY(counter->pickVehicle("3002", "2019 Ford", "12000", "F-150"));
            else if (counterDoes == "takes the vehicle off")
                QVERIFY(counter->pickVehicle("", "", ""));
            else
                QVERIFY(counter->pickVehicle("", "Rental van", "20"));
        };
        if (!counterDoes.isEmpty() && when.startsWith("before"))
            counterActs();
        if (when.endsWith("labour typed"))
            typeLabour();
        std::optional<testsupport::AtNextWrite> atWrite;
        if (when == "at the write")
            atWrite.emplace(counterActs);
        const std::function<void()> whileAsked =
            when == "while asked" ? std::function<void()>(counterActs) : std::function<void()>();
        shop->closeFlash();

        ScriptedMessageBox boxes;
        w.SSTab1.setTab(2);
        bool dialogOpen = false;
        QString existingMake;
        QString typedMake;
        if (action == "removes the vehicle") {
            // Asked only while the window's look finds the vehicle it shows.
            if (counterDoes.isEmpty() || !when.startsWith("before"))
                boxes.expect("Are you sure you want to clear the current vehicle from this "
                             "invoice?",
                             Answer::Yes, whileAsked);
            if (!said.isEmpty())
                boxes.expect(said);
            w.cmdClearTruck.click();
        } else if (action == "completes a PM service") {
            boxes.expect("You have indicated that a PM Service has been completed", Answer::Ok,
                         whileAsked);
            // Recorded, it is told as "Next PM Service".
            boxes.expect(said);
            w.cmdCompletePmService.click();
        } else {
            const bool update = action == "types vehicle text";
            ModalShowRecorder modal([&](platform::Form &shown) {
                auto &dialog = dynamic_cast<DiaOverrideVehicle &>(shown);
                typeOver(dialog.txtMake, "Dodge Ram 2500");
                (update ? dialog.cmdUpdate : dialog.cmdNewVehicle).click();
                dialogOpen = platform::isLoaded<DiaOverrideVehicle>() && dialog.isVisible();
                if (!dialogOpen)
                    return;
                existingMake = dialog.lblMake.caption();
                typedMake = dialog.txtMake.text();
                dialog.cmdMainMenu.click();
            });
            boxes.expect(update ? "You are about to comit the current vehicle information"
                                : "You are about to create a new vehicle",
                         Answer::Yes, whileAsked);
            if (!said.isEmpty())
                boxes.expect(said);
            w.cmdOverrideVehicle.click();
            QVERIFY(modal.wasShown<DiaOverrideVehicle>());
        }
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        if (atWrite)
            QVERIFY2(atWrite->ran(), "the counter's change never came");
        if (!said.isEmpty()) {
            const platform::MessageRequest &box = boxes.shown().constLast();
            QCOMPARE(box.title, "Changed on Another Computer");
            QCOMPARE(box.icon, int(platform::IconExclamation));
            QVERIFY(box.text.startsWith("Work Order 1002 was changed on another computer"));
            // "Updated" only for a new vehicle stored on file, by its own save.
            QCOMPARE(VehicleShop::flashShown(), said.contains("stored on file only"));
        } else if (action == "completes a PM service") {
            QCOMPARE(boxes.shown().constLast().title, "Next PM Service");
        }

        QTEST(stored(T::InvoiceEquipmentRecordNumber), "key");
        QTEST(stored(T::InvoiceEquipmentMake), "make");
        QTEST(w.txtEquipmentRecordNumber.text(), "key");
        QTEST(w.lblMake.caption(), "make");
        QTEST(shop->count("Select * from EquipmentTable"), "vehicles");
        QTEST(shop->vehicle("3001", "EquipmentLastHourMeter"), "dodgeLastPm");
        QCOMPARE(shop->vehicle("3002", "EquipmentLastHourMeter"), "10000");
        // Edit Vehicle Info stays open with what was typed only where nothing was made or
        // stored at its look; it then shows the work order's vehicle as it is now.
        const bool keptOpen = said.endsWith("still in Edit Vehicle Info.");
        QCOMPARE(dialogOpen, keptOpen);
        if (keptOpen) {
            QTEST(existingMake, "make");
            QCOMPARE(typedMake, "Dodge Ram 2500");
        }
    }

    // 1002 shows no customer and no vehicle in the bay. The counter applies Kim Lee to it, or
    // posts the Ford, before the bay presses or while the bay's customer or vehicle search is
    // open. The questions that guard a change over a customer or vehicle already on the work
    // order are asked of 1002 as stored, so the counter's choice is never replaced unasked:
    // each question is answered Cancel or No, and the counter's choice stays. With nobody else,
    // no question, and the bay's choice is stored.
    void aQuestionIsAskedOfTheDocumentAsStored_data()
    {
        QTest::addColumn<QString>("bayDoes");
        QTest::addColumn<QString>("counterDoes");
        QTest::addColumn<QStringList>("asked");
        // 1002 afterwards: bill-to and ship-to customer numbers, and its vehicle.
        QTest::addColumn<QString>("billTo");
        QTest::addColumn<QString>("shipTo");
        QTest::addColumn<QString>("vehicle");
        const QString billToQuestion =
            "Are you sure you want to change the Bill To information on this form?";
        QTest::newRow("Find Bill To; Kim Lee applied before")
            << "applies Ray Pole as the bill-to"
            << "applies Kim Lee before" << QStringList{billToQuestion} << "4004"
            << "4004"
            << "";
        QTest::newRow("Apply to Work Order; Kim Lee applied while the search was open")
            << "applies Ray Pole as the bill-to"
            << "applies Kim Lee meanwhile" << QStringList{billToQuestion} << "4004"
            << "4004"
            << "";
        QTest::newRow("bill-to; one computer") << "applies Ray Pole as the bill-to"
                                               << "" << QStringList() << "4003"
                                               << "4003"
                                               << "";
        QTest::newRow("Find Ship To and Apply; Kim Lee applied before")
            << "applies Ray Pole as the ship-to"
            << "applies Kim Lee before"
            << QStringList{"Are you sure you want to change the Ship To information on this form?",
                           "Are you sure you want to change the customer ''Ship To'' information "
                           "on the Work Order?"}
            << "4004"
            << "4004"
            << "";
        // Without a bill-to customer the ship-to search does not open.
        QTest::newRow("ship-to; one computer") << "applies Ray Pole as the ship-to"
                                               << "" << QStringList() << ""
                                               << ""
                                               << "";
        QTest::newRow("Post Vehicle; the Ford posted while the search was open")
            << "posts the Dodge"
            << "posts the Ford meanwhile"
            << QStringList{"THE CURRENT INVOICE ALREADY HAS A VEHICLE POSTED TO IT!"} << ""
            << ""
            << "3002";
        QTest::newRow("Post Vehicle; one computer") << "posts the Dodge"
                                                    << "" << QStringList() << ""
                                                    << ""
                                                    << "3001";
    }
    void aQuestionIsAskedOfTheDocumentAsStored()
    {
        QFETCH(QString, bayDoes);
        QFETCH(QString, counterDoes);
        QFETCH(QStringList, asked);
        addCustomersAndVehicles();
        QVERIFY(shop->execute("Update InvoiceTable set InvoiceBillToCustomerNumber = '', "
                              "InvoiceBillToCustomerRecordNumber = '', InvoiceBillToCustomerName "
                              "= '' where InvoiceRecordNumber = '2002'"));
        {
            ScriptedMessageBox none;
            shop->show("2002");
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        QVERIFY(counter->show("2002", "1002"));
        frmInvoiceHeader &w = bay();
        QCOMPARE(w.lblCustomerRecordNumber.caption(), "");
        const auto counterActs = [&] {
            if (counterDoes.startsWith("applies Kim Lee"))
                QVERIFY(counter->applyCustomer(customer("4004")));
            else
                QVERIFY(counter->pickVehicle("3002", "2019 Ford", "12000", "F-150"));
        };
        if (counterDoes.endsWith("before"))
            counterActs();

        ScriptedMessageBox boxes;
        // Each question answered Cancel or No, but the ship-to search's own, answered OK so
        // that the search opens.
        for (const QString &question : asked)
            boxes.expect(question, question.contains("Ship To information on this form")
                                       ? Answer::Ok
                                   : question.contains("''Ship To''") ? Answer::No
                                   : question.contains("VEHICLE")     ? Answer::No
                                                                      : Answer::Cancel);
        if (bayDoes == "posts the Dodge") {
            w.SSTab1.setTab(2);
            w.cmdFindEquipment.click(); // no bill-to customer: the vehicle search
            frmEquipmentSearch &search = platform::form<frmEquipmentSearch>();
            QVERIFY(search.isVisible());
            if (!counterDoes.isEmpty())
                counterActs();
            for (int row = 0; row < search.AdodcEquipment.recordCount(); ++row) {
                search.AdodcEquipment.moveTo(row);
                if (search.AdodcEquipment.text("EquipmentRecordNumber") == "3001")
                    break;
            }
            search.DataGridEquipment_Click();
            search.cmdPostTruck.click();
        } else {
            const bool billTo = bayDoes.endsWith("bill-to");
            (billTo ? w.cmdFindBillToCustomer : w.cmdGetShipToCustomer).click();
            // A search refused at its opening, by the question or for want of a bill-to
            // customer, is not there to apply from.
            if (platform::isLoaded<frmCustomerSearch>()) {
                if (counterDoes.endsWith("meanwhile"))
                    counterActs();
                selectCustomerAsTheBay("4003", boxes);
            }
        }
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().size(), asked.size());

        QTEST(stored(T::InvoiceBillToCustomerNumber), "billTo");
        QTEST(stored(T::InvoiceShipToCustomerNumber), "shipTo");
        QTEST(stored(T::InvoiceEquipmentRecordNumber), "vehicle");
    }

    // The bay's customer list, or its picker of Acme's vehicles, was read before the counter
    // changed or deleted the record; the bay then applies it. 1002 takes the record as stored
    // when the bay applies it; a record deleted meanwhile is said once and nothing is stored.
    void anApplyFromAListReadEarlierTakesTheRecordAsStored_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("counterDoes");
        QTest::newRow("Ray Pole made tax-exempt") << "customers"
                                                  << "changes it";
        QTest::newRow("Ray Pole deleted") << "customers"
                                          << "deletes it";
        QTest::newRow("the Dodge's new reading") << "vehicles"
                                                 << "changes it";
        QTest::newRow("the Dodge deleted") << "vehicles"
                                           << "deletes it";
    }
    void anApplyFromAListReadEarlierTakesTheRecordAsStored()
    {
        QFETCH(QString, list);
        QFETCH(QString, counterDoes);
        addCustomersAndVehicles();
        const bool deleted = counterDoes == "deletes it";
        frmInvoiceHeader &w = bay();
        if (list == "customers") {
            openCustomerSearchAsTheBay();
            // The counter's customer window: Save of the exemption typed, or Delete.
            if (deleted) {
                QVERIFY(qm::deleteCustomer(shop->connection, "4003").error.isEmpty());
            } else {
                QCOMPARE(qm::saveCustomer(shop->connection, "4003",
                                          [](const qm::CustomerFields &) {
                                              return qm::CustomerFields{
                                                  {"CustomerDefaultTaxableYesNo", "No"},
                                                  {"CustomerSalesTaxExemptNumber", "EX-77"},
                                                  {"CustomerSalesTaxExemptState", "WA"}};
                                          }),
                         QString());
            }
            ScriptedMessageBox boxes;
            if (deleted)
                boxes.expect("The customer is no longer on file.");
            selectCustomerAsTheBay("4003", boxes);
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
            if (deleted) {
                QCOMPARE(boxes.shown().size(), 1);
                QCOMPARE(boxes.shown().at(0).title, "Customer Not on File");
                QCOMPARE(boxes.shown().at(0).icon, int(platform::IconCritical));
                // Nothing stored or shown of Ray Pole; the list stays for another choice.
                QCOMPARE(stored(T::InvoiceBillToCustomerName), "Acme");
                QCOMPARE(stored(T::InvoiceShipToCustomerNumber), "");
                QCOMPARE(stored(T::InvoiceTotal), "17.35");
                QCOMPARE(w.lblCustomerName.caption(), "Acme");
                QCOMPARE(w.txtCustomerAccountNumber.text(), "");
                QCOMPARE(w.txtTotalTaxRate.text(), ".086");
                QVERIFY(platform::isLoaded<frmCustomerSearch>());
                return;
            }
            QCOMPARE(stored(T::InvoiceBillToCustomerName), "Ray Pole");
            QCOMPARE(stored(T::InvoiceTaxableYesNo), "No");
            QCOMPARE(stored(T::InvoiceCustomerTaxExemptNumber), "EX-77");
            QCOMPARE(stored(T::InvoiceCustomerTaxExemptState), "WA");
            QCOMPARE(stored(T::InvoiceTaxRate), ".086");
            // 2 x 7.99 = 15.98, none of it taxed.
            QCOMPARE(stored(T::InvoiceTaxAmount), "0.00");
            QCOMPARE(stored(T::InvoiceTotal), "15.98");
            QCOMPARE(stored(T::InvoiceBalance), "15.98");
            QCOMPARE(w.lblInvoiceAmount.caption(), "15.98");
            return;
        }

        frmFindEquipmentForInvoice &picker = openPickerAsTheBay();
        QCOMPARE(picker.AdodcEquipment.recordCount(), 2); // Acme's Dodge and Ford
        // The counter's Edit Odometer on the Dodge, or its Delete in the vehicle window.
        if (deleted)
            QCOMPARE(qm::deleteVehicle(shop->connection, "3001"), QString());
        else
            QCOMPARE(qm::setCurrentReading(shop->connection, "3001", "34500"), QString());
        ScriptedMessageBox boxes;
        if (deleted)
            boxes.expect(
                "This vehicle is no longer on file, so it cannot be posted to the work order.");
        selectVehicleAsTheBay(picker, "3001");
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        if (deleted) {
            QCOMPARE(boxes.shown().size(), 1);
            QCOMPARE(boxes.shown().at(0).title, "Vehicle Not on File");
            QCOMPARE(stored(T::InvoiceEquipmentRecordNumber), "");
            QCOMPARE(stored(T::InvoiceEquipmentMake), "");
            QCOMPARE(w.txtEquipmentRecordNumber.text(), "");
            QCOMPARE(w.lblMake.caption(), "");
            QVERIFY(platform::isLoaded<frmFindEquipmentForInvoice>());
            return;
        }
        QCOMPARE(stored(T::InvoiceEquipmentRecordNumber), "3001");
        QCOMPARE(stored(T::InvoiceEquipmentMake), "2001 Dodge");
        QCOMPARE(stored(T::InvoiceEquipmentModel), "Ram");
        QCOMPARE(stored(T::InvoiceEquipmentHourMeter), "34500");
        QCOMPARE(w.lblHourMeter.caption(), "34500");
    }

    // The counter closes 1002 into an invoice, or closes and purges it, after the bay's look at
    // 1002 and before its line write. Nothing is stored from the bay (no line added, changed or
    // removed, no line number used up), one box says why, and the bay's window shows 1002 as it
    // is now; the closed invoice's stored totals stay those of its one line when it is shown
    // again (a showing saves it).
    void aLineIsNeverWrittenIntoADocumentChangedAsItIsWritten_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("counterDoes");
        for (const char *path :
             {"adds an item on file", "adds an item not on file", "posts from the catalogue",
              "changes a line", "switches a line's tax", "removes a line"})
            for (const char *counterDoes : {"closes", "purges"})
                QTest::addRow("the counter %s 1002 as the bay %s", counterDoes, path)
                    << path << counterDoes;
    }
    void aLineIsNeverWrittenIntoADocumentChangedAsItIsWritten()
    {
        QFETCH(QString, path);
        QFETCH(QString, counterDoes);
        const bool purged = counterDoes == "purges";
        const QString said =
            purged ? "Document number 1002 could not be saved; nothing was changed.\r\n\r\nNo "
                     "document has the record number 2002."
                   : "Work Order 1002 was changed on another computer after this window showed "
                     "it: it is now Invoice 1002, CLOSED on 3/14/2026.";
        bayWritesALine(
            path, [&] { QVERIFY(purged ? counter->purge() : counter->closeToInvoice()); }, said);
        frmInvoiceHeader &w = bay();
        QVERIFY(!shop->flashShown());
        // No line number was used up.
        QCOMPARE(shop->value("Select NextPartsOnInvoiceRec from CustomSetupTable"), "8002");
        if (purged) {
            QCOMPARE(shop->count("Select * from InvoiceTable where InvoiceRecordNumber = '2002'"),
                     0);
            QCOMPARE(shop->count("Select * from PartsOnInvoiceTable"), 0);
            return;
        }
        // The one line as it was: 2 x 7.99 = 15.98, taxable.
        QCOMPARE(shop->value("Select group_concat(PartsOnInvoiceRecordNumber || ' ' || "
                             "printf('%g', PartsOnInvoiceQty) || ' ' || "
                             "PartsOnInvoiceTotalSellPrice || ' ' || PartsOnInvoiceTaxableYesNo) "
                             "from PartsOnInvoiceTable"),
                 "8001 2 15.98 T");
        QCOMPARE(w.lblInvoiceStatus.caption(), "CLOSED");
        QCOMPARE(w.lblInvoiceType.caption(), "INVOICE");
        QCOMPARE(w.lblInvoiceClosedDate.caption(), "3/14/2026");
        QVERIFY(!w.txtPartNumber.visible());
        QCOMPARE(w.AdodcPartsOnInvoice.recordCount(), 1);

        ScriptedMessageBox none;
        shop->show("2002");
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        // 15.98 taxed at .086: 1.37, so 17.35, unpaid.
        QStringList totals;
        for (const char *column :
             {T::InvoiceStatus, T::InvoiceTaxableItems, T::InvoiceNonTaxableItems,
              T::InvoiceTotalParts, T::InvoiceTaxAmount, T::InvoiceTotal, T::InvoiceBalance})
            totals << stored(column);
        QCOMPARE(totals.join(' '), "CLOSED 15.98 0.00 15.98 1.37 17.35 17.35");
    }

    // The counter applies Exempt Farms as 1002's bill-to before the bay adds a line, or while
    // the bay adds it (as the write begins; for an item not on file, while the bay is asked
    // whether to add it to the catalogue). The new line keeps the bill-to stored at its write,
    // not the one the bay's window showed, and 1002 keeps Exempt Farms.
    void aNewLineKeepsTheBillToStoredAtItsWrite_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("duringTheAdd");
        for (const char *path :
             {"adds an item on file", "adds an item not on file", "posts from the catalogue"})
            for (const bool during : {false, true})
                QTest::addRow("the bay %s; the counter's customer applied %s", path,
                              during ? "meanwhile" : "before")
                    << path << during;
    }
    void aNewLineKeepsTheBillToStoredAtItsWrite()
    {
        QFETCH(QString, path);
        QFETCH(bool, duringTheAdd);
        QVERIFY(shop->addCustomer("4002", "Exempt Farms"));
        const auto apply = [&] { QVERIFY(counter->applyCustomer(customer("4002"))); };
        if (!duringTheAdd)
            apply();
        QCOMPARE(bay().lblCustomerName.caption(), "Acme");
        bayWritesALine(path, duringTheAdd ? std::function<void()>(apply) : nullptr, "");
        QCOMPARE(shop->value("Select PartsOnInvoiceCustomerName from PartsOnInvoiceTable where "
                             "PartsOnInvoiceRecordNumber = '8002'"),
                 "Exempt Farms");
        QCOMPARE(stored(T::InvoiceBillToCustomerName), "Exempt Farms");
        QCOMPARE(bay().lblCustomerName.caption(), "Exempt Farms");
    }

    // The counter changes 1002's lines (2 x 7.99 at 4.00, taxable) after the bay's window showed
    // them, or while the bay's final check waits; then the bay closes 1002. Each question is
    // asked of the lines and totals as stored when Close is pressed, and a close whose lines
    // changed after its questions stores nothing: one box says so, and the window shows 1002
    // as stored. Each box is "answer|text": answered in turn; the counter's change while one
    // waits is made at the final check.
    void theCloseAsksOfTheLinesAsStored_data()
    {
        QTest::addColumn<QString>("counterDoes");
        QTest::addColumn<bool>("whileAsked");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("closed");
        // Sub total, tax and total of 1002 as stored at the end.
        QTest::addColumn<QString>("totals");
        const QString printNo = "No|Would you like to print invoice number 1002 now?";
        const auto finalCheck = [](const QString &sales, const QString &profit,
                                   const QString &percent) {
            return "Yes|The Sales Total is  $" + sales + "\r\nThe Gross Profit is $" + profit +
                   "\t\t" + percent + " GP Percent";
        };
        // 15.98 taxed at .086: 1.37, 17.35; cost 2 x 4.00 = 8.00, profit 7.98, 7.98 / 15.98.
        QTest::newRow("one computer")
            << "" << false << QStringList{finalCheck("15.98", "7.98", "49.94%"), printNo} << true
            << "15.98 1.37 17.35";
        QTest::newRow("every line removed before Close")
            << "removes the line" << false
            << QStringList{"No|This Work Order has no items sold on it."} << false
            << "0.00 0.00 0.00";
        // 15.98 + 2 x 12.50 = 40.98, taxed 3.52428: 3.52, 44.50; cost 8.00 + 2 x 6.00 = 20.00,
        // profit 20.98, 20.98 / 40.98 = 51.1957 %.
        QTest::newRow("a line added before Close")
            << "adds a line" << false
            << QStringList{finalCheck("40.98", "20.98", "51.20%"), printNo} << true
            << "40.98 3.52 44.50";
        // 2 x 1.50 = 3.00, taxed .258: 0.26, 3.26; profit 3.00 - 8.00 = -5.00, -5.00 / 3.00.
        QTest::newRow("a price making a loss before Close")
            << "sells at 1.50" << false
            << QStringList{"Yes|This Work Order has a NEGATIVE GROSS PROFIT!.",
                           finalCheck("3.00", "-5.00", "-166.67%"), printNo}
            << true << "3.00 0.26 3.26";
        // 3 x 7.99 = 23.97, taxed 2.06142: 2.06, 26.03, as the counter's save stored them.
        QTest::newRow("a quantity changed while the final check waits")
            << "sells 3" << true
            << QStringList{finalCheck("15.98", "7.98", "49.94%"),
                           "Ok|Work Order 1002 was changed on another computer while it was "
                           "being closed: its items are no longer those the questions before "
                           "closing showed."}
            << false << "23.97 2.06 26.03";
    }
    void theCloseAsksOfTheLinesAsStored()
    {
        QFETCH(QString, counterDoes);
        QFETCH(bool, whileAsked);
        QFETCH(QStringList, boxes);
        QFETCH(bool, closed);
        const auto counterChanges = [this, counterDoes] {
            if (counterDoes == "removes the line")
                QVERIFY(counter->removeLine("8001"));
            else if (counterDoes == "adds a line")
                QVERIFY(counter->addLine("FLT", "Oil filter", 2, "6.00", "12.50"));
            else if (counterDoes == "sells at 1.50")
                QVERIFY(counter->changeLine("8001", {{"PartsOnInvoicePartSellPrice", "1.50"},
                                                     {"PartsOnInvoiceTotalSellPrice", "3.00"}}));
            else if (counterDoes == "sells 3")
                QVERIFY(counter->changeLine(
                    "8001", {{"PartsOnInvoiceQty", 3}, {"PartsOnInvoiceTotalSellPrice", "23.97"}}));
        };
        if (!whileAsked)
            counterChanges();
        const int linesStored = lineCount();

        frmInvoiceHeader &w = bay();
        ScriptedMessageBox script;
        for (const QString &box : boxes) {
            const QString answer = box.section('|', 0, 0);
            const Answer given = answer == "Yes"  ? Answer::Yes
                                 : answer == "No" ? Answer::No
                                                  : Answer::Ok;
            const QString text = box.section('|', 1);
            if (whileAsked && text.startsWith("The Sales Total"))
                script.expect(text, given, counterChanges);
            else
                script.expect(text, given);
        }
        w.mnuFileCloseInvoice.click();
        QVERIFY2(script.allShown(), qPrintable(script.problems()));

        QCOMPARE(stored(T::InvoiceStatus), closed ? "CLOSED" : "OPEN");
        QCOMPARE(stored(T::InvoiceType), closed ? "INVOICE" : "ORDER");
        QCOMPARE(stored(T::InvoiceCloseDate), closed ? "2026-03-14" : "");
        QCOMPARE(lineCount(), linesStored);
        QTEST(QStringList({stored(T::InvoiceTotalParts), stored(T::InvoiceTaxAmount),
                           stored(T::InvoiceTotal)})
                  .join(' '),
              "totals");
        if (closed)
            return;
        // Still open and shown as stored: its lines, its totals, the labels the close changed
        // put back.
        QCOMPARE(w.lblInvoiceNumber.caption(), "1002");
        QCOMPARE(w.lblInvoiceStatus.caption(), "OPEN");
        QCOMPARE(w.lblInvoiceType.caption(), "ORDER");
        QCOMPARE(w.lblInvoiceClosedDate.caption(), "");
        QVERIFY(w.mnuFileCloseInvoice.enabled());
        QCOMPARE(w.AdodcPartsOnInvoice.recordCount(), linesStored);
        QCOMPARE(w.lblTotalSales.caption(), stored(T::InvoiceTotalParts));
        QCOMPARE(w.lblInvoiceAmount.caption(), stored(T::InvoiceTotal));
        if (whileAsked) {
            QCOMPARE(script.shown().last().title, "Changed on Another Computer");
            QCOMPARE(script.shown().last().icon, int(platform::IconExclamation));
            QCOMPARE(w.AdodcPartsOnInvoice.text("PartsOnInvoiceQty"), "3");
        }
    }
};

QTEST_MAIN(tst_twocomputers)
#include "tst_twocomputers.moc"
