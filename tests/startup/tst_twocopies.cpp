// Two copies of the program on one business database: every creator takes its numbers from
// the stored counters inside its own write transaction, so it never hands out a number the
// other copy has used since this copy read its counters, purged or not; and a database the
// other copy keeps busy is said so, with nothing stored. A counter that holds no number
// (emptied or overwritten from outside) is mended by the next creator, from its box. A row
// stored the moment the other copy takes the database is said as stored, and shown as stored.
#include "customers/frmCustomerSearch.h"
#include "customers/frmCustomerSetup.h"
#include "customers/frmSalesTaxSetup.h"
#include "documents/DiaInvoiceSearch.h"
#include "items/frmAddPartsToSystem.h"
#include "items/frmParts.h"
#include "platform/recordset.h"
#include "platform/sqlite.h"
#include "receivables/DiaPostPayment.h"
#include "shared/counters.h"
#include "startup/DiaUpdated.h"
#include "startup/frmCustomSetup.h"
#include "tests/support/fixedclock.h"
#include "tests/support/formfixtures.h"
#include "tests/support/lockatcommit.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/vehicles/vehiclefixture.h"
#include "vehicles/DiaOverrideVehicle.h"
#include "vehicles/frmEquipment.h"
#include "vehicles/frmEquipmentSearch.h"
#include "window/frmInvoiceHeader.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <limits>
#include <map>

using platform::Answer;
using platform::form;
using qm::Counter;

class tst_twocopies : public QObject
{
    Q_OBJECT

    std::unique_ptr<VehicleShop> shop;
    std::unique_ptr<testsupport::FixedClock> clock;

    // A creator as the user runs it in this copy, the counters it numbers from, and the
    // boxes it brings up when it works (questions answered Yes) and before it can fail.
    struct Creator
    {
        QList<Counter> counters;
        std::function<void()> create;
        QList<std::pair<QString, Answer>> boxes = {};
        QList<std::pair<QString, Answer>> boxesBeforeStoring = {};
    };

    static std::map<QString, Creator> creators()
    {
        std::map<QString, Creator> all;
        const auto main = [] { return std::ref(form<frmInvoiceHeader>()); };
        all["work order"] = {{Counter::InvoiceNumber, Counter::InvoiceRecord},
                             [main] { main().get().mnuFileNewWorkOrder_Click(); }};
        const std::pair<QString, Answer> estimateQuestion{
            "Are you sure you want to create a new Estimate?", Answer::Yes};
        all["estimate"] = {{Counter::InvoiceNumber, Counter::InvoiceRecord},
                           [main] { main().get().mnuFileOpenEstimate_Click(); },
                           {estimateQuestion, {"A new Estimate has been created", Answer::Ok}},
                           {estimateQuestion}};
        all["item line"] = {{Counter::PartsOnInvoice}, [main] {
                                frmInvoiceHeader &w = main();
                                QTest::keyClicks(w.txtPartNumber.widget(), "OIL");
                                w.cmdAddPartToInvoice.click();
                            }};
        all["item line, Enter"] = {{Counter::PartsOnInvoice}, [main] {
                                       frmInvoiceHeader &w = main();
                                       w.txtPartNumber.setFocus();
                                       QTest::keyClicks(w.txtPartNumber.widget(), "OIL");
                                       QTest::keyClick(w.txtPartNumber.widget(), Qt::Key_Return);
                                   }};
        const std::pair<QString, Answer> postQuestion{"Are you sure you want to post 1 Each OIL",
                                                      Answer::Yes};
        all["item line, Post to Work Order"] = {
            {Counter::PartsOnInvoice},
            [main] {
                main().get().cmdSearchForParts_Click();
                frmParts &parts = form<frmParts>();
                QTest::keyClicks(parts.txtSearchPartNumber.widget(), "OIL");
                for (int i = 0; i < parts.cboWorkOrderToPostTo.listCount(); ++i)
                    if (parts.cboWorkOrderToPostTo.list(i).startsWith("1002 "))
                        parts.cboWorkOrderToPostTo.setListIndex(i);
                parts.cmdPostToWorkOrder_Click();
            },
            {postQuestion},
            {postQuestion}};
        all["customer"] = {{Counter::Customer}, [] { form<frmCustomerSetup>().cmdAdd_Click(); }};
        all["vehicle"] = {{Counter::Equipment}, [] { form<frmEquipment>().cmdAdd_Click(); }};
        // New in the work order's Edit Vehicle Info, with a make, model and reading typed.
        const std::pair<QString, Answer> newVehicleQuestion{"You are about to create a new vehicle",
                                                            Answer::Yes};
        all["vehicle, from Edit Vehicle Info"] = {
            {Counter::Equipment},
            [main] {
                ModalShowRecorder modal([](platform::Form &shown) {
                    auto &dialog = static_cast<DiaOverrideVehicle &>(shown);
                    typeOver(dialog.txtMake, "Big Rig");
                    typeOver(dialog.txtModel, "T7");
                    typeOver(dialog.txtHourMeter, "1250");
                    dialog.cmdNewVehicle_Click();
                });
                main().get().cmdOverrideVehicle_Click();
            },
            {newVehicleQuestion},
            {newVehicleQuestion}};
        all["tax rate"] = {{Counter::SalesTax}, [] { form<frmSalesTaxSetup>().cmdAdd_Click(); }};
        all["payment"] = {{Counter::Payments},
                          [main] {
                              frmInvoiceHeader &w = main();
                              w.txtInvoiceRecordNumber.setText("2001");
                              w.cmdGetCurrentInvoice_Click();
                              ModalShowRecorder modal([](platform::Form &shown) {
                                  auto &dialog = static_cast<DiaPostPayment &>(shown);
                                  QTest::keyClicks(dialog.txtPaymentMethod.widget(), "100");
                                  dialog.txtPaymentAmount.selectAll();
                                  QTest::keyClicks(dialog.txtPaymentAmount.widget(), "100.00");
                                  dialog.cmdAdd_Click();
                                  if (platform::isLoaded<DiaPostPayment>())
                                      dialog.cmdMainMenu_Click();
                              });
                              w.cmdMakeAPayment_Click();
                          },
                          {{"has been paid in full", Answer::Ok}}};
        all["item"] = {{Counter::Parts},
                       [] {
                           // The editor is opened from the catalogue window.
                           form<frmParts>();
                           frmAddPartsToSystem &editor = form<frmAddPartsToSystem>();
                           editor.txtCameFrom.setText("Parts");
                           QTest::keyClicks(editor.txtPartsPartNumber.widget(), "RAG");
                           QTest::keyClicks(editor.txtPartsPartDescription.widget(), "Rag");
                           QTest::keyClicks(editor.txtPartsPartCost.widget(), "1");
                           QTest::keyClicks(editor.txtPartsPartSellPrice.widget(), "2");
                           editor.cmdSave_Click();
                       },
                       {{"Item added to system.", Answer::Ok}}};
        return all;
    }

    // The other copy's creator: the same protocol, a bare row with the keys it took.
    QStringList otherCopyAdds(const QList<Counter> &counters)
    {
        const qm::NumberedRow added = qm::addNumberedRow(
            shop->connection, counters,
            [&counters](platform::Connection &connection, const QStringList &keys, QString *error) {
                std::map<QString, std::pair<QStringList, QVariantList>> rows;
                for (qsizetype i = 0; i < counters.size(); ++i) {
                    const qm::CounterColumns &c = qm::counterColumns(counters.at(i));
                    auto &row = rows[QString(c.table)];
                    row.first << QString(c.keyColumn);
                    row.second << keys.at(i);
                }
                for (const auto &[table, row] : rows) {
                    const QString sql = QString("Insert into %1 (%2) values (%3)")
                                            .arg(table, row.first.join(", "),
                                                 QStringList(row.first.size(), "?").join(", "));
                    if (!connection.execute(sql, row.second)) {
                        *error = connection.errorText();
                        return false;
                    }
                }
                return true;
            });
        if (!added.ok)
            qWarning() << added.error;
        return added.keys;
    }

    // The rows a grid or list shows, each as its cells' texts.
    static QStringList rowsOf(const QAbstractItemView *view)
    {
        QStringList rows;
        const QAbstractItemModel *model = view->model();
        for (int row = 0; model && row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells << model->index(row, column).data().toString();
            rows << cells.join(" | ");
        }
        return rows;
    }

    // What a window shows: the text, visibility and enabling of its boxes, labels and buttons,
    // and the rows of its grids and lists.
    static QStringList shownState(QWidget *window)
    {
        QStringList state;
        const QList<QWidget *> children = window->findChildren<QWidget *>();
        for (qsizetype i = 0; i < children.size(); ++i) {
            QWidget *child = children.at(i);
            QString text;
            if (auto *box = qobject_cast<QLineEdit *>(child)) {
                if (qobject_cast<QAbstractSpinBox *>(child->parentWidget()))
                    continue; // a date box's text: its date below
                text = box->text();
            } else if (auto *label = qobject_cast<QLabel *>(child)) {
                text = label->text();
            } else if (auto *lines = qobject_cast<QPlainTextEdit *>(child)) {
                text = lines->toPlainText();
            } else if (auto *date = qobject_cast<QDateEdit *>(child)) {
                text = date->date().toString(Qt::ISODate);
            } else if (auto *button = qobject_cast<QAbstractButton *>(child)) {
                text = button->text();
            } else if (auto *grid = qobject_cast<QAbstractItemView *>(child)) {
                text = rowsOf(grid).join(" / ");
            } else {
                continue;
            }
            state << QString("%1 %2 \"%3\" %4 %5")
                         .arg(i)
                         .arg(child->metaObject()->className(), text)
                         .arg(child->isVisibleTo(window) ? "shown" : "hidden")
                         .arg(child->isEnabledTo(window) ? "enabled" : "disabled");
        }
        return state;
    }

    int rowsWithKey(Counter counter, const QString &key)
    {
        const qm::CounterColumns &c = qm::counterColumns(counter);
        return shop->count(QString("Select * from %1 where %2 = ?").arg(c.table, c.keyColumn),
                           {key});
    }
    QString stored(const QLatin1StringView column)
    {
        return shop->value(QString("Select %1 from CustomSetupTable").arg(column));
    }

    // Types over the whole text of a box, as the person does in the box New leaves ready.
    static void typeOver(platform::TextBox &box, const QString &text)
    {
        box.setFocus();
        box.selectAll();
        QTest::keyClicks(box.widget(), text);
    }

    // How the row a creator stored is said, the window that shows it, how that window reads it
    // again, and the next natural action with it (checking what that stored).
    struct StoredRow
    {
        QString table;
        std::function<QString(const QString &key)> name;
        std::function<QWidget *()> window;
        std::function<void()> readAgain;
        std::function<void(const QString &key, ScriptedMessageBox &next)> goOn;
        // Said after the row was stored, whatever the reads after it met.
        QStringList alsoSaid;
        // What is compared with the window read again, when not every control of it.
        std::function<QStringList()> shown;
        // The saves that follow the read-back, in order, and what the box says each could not
        // store when the lock stops it: taken from the connection the save opens (or, with
        // `fromBefore`, from the statement after the save before it) up to its write.
        struct Unsaved
        {
            QString write; // how its write starts
            QString what;
            bool fromBefore = false;
        };
        QList<Unsaved> unsaved;
        // Done in the window before the creator.
        std::function<void()> before;
        // The box the creator leaves ready to type over, as after every New.
        std::function<platform::TextBox &()> ready;
        // The creator as the user runs it, when another row of the table's: this row is that
        // creator after `before`.
        QString creator;
        // What the statement holds that reads what `before` changed, when a lock at it or
        // before it leaves the window showing what it had: then only `consistent` is checked.
        QString readFrom;
        std::function<void()> consistent;
    };
    std::map<QString, StoredRow> storedRows()
    {
        std::map<QString, StoredRow> all;
        const auto main = [] { return static_cast<QWidget *>(&form<frmInvoiceHeader>()); };
        const auto readDocumentAgain = [] {
            frmInvoiceHeader &w = form<frmInvoiceHeader>();
            w.cmdGetCurrentInvoice_Click();
            w.cmdParts_Click();
        };
        const auto linesOf = [this](const QString &document) {
            return shop->count("Select * from PartsOnInvoiceTable p join InvoiceTable i on "
                               "p.PartsOnInvoiceInvoiceRecordNumber = i.InvoiceRecordNumber "
                               "where i.InvoiceNumber = ?",
                               {document});
        };

        StoredRow &customer = all["customer"];
        customer.table = "CustomerTable";
        customer.name = [](const QString &key) { return "Customer " + key; };
        customer.window = [] { return static_cast<QWidget *>(&form<frmCustomerSetup>()); };
        customer.readAgain = [] { form<frmCustomerSetup>().cmdFindCustomer_Click(); };
        customer.ready = []() -> platform::TextBox & {
            return form<frmCustomerSetup>().txtCustomerName;
        };
        customer.goOn = [this](const QString &key, ScriptedMessageBox &) {
            frmCustomerSetup &customers = form<frmCustomerSetup>();
            typeOver(customers.txtCustomerName, "Bolt Farms");
            customers.cmdSave_Click();
            QCOMPARE(shop->value("Select CustomerName from CustomerTable where "
                                 "CustomerRecordNumber = ?",
                                 {key}),
                     "Bolt Farms");
        };

        StoredRow &vehicle = all["vehicle"];
        vehicle.table = "EquipmentTable";
        vehicle.name = [](const QString &key) { return "Vehicle " + key; };
        vehicle.window = [] { return static_cast<QWidget *>(&form<frmEquipment>()); };
        vehicle.readAgain = [] {
            form<frmEquipment>().cmdFindEquipment_Click();
            form<frmEquipment>().cmdCalcDayValue_Click();
        };
        vehicle.goOn = [this](const QString &key, ScriptedMessageBox &) {
            frmEquipment &equipment = form<frmEquipment>();
            typeOver(equipment.txtEquipmentMake, "Rig");
            equipment.cmdSave_Click();
            QCOMPARE(shop->vehicle(key, "EquipmentMake"), "Rig");
        };
        vehicle.ready = []() -> platform::TextBox & {
            return form<frmEquipment>().txtEquipmentMake;
        };
        vehicle.unsaved = {{"UPDATE \"EquipmentTable\"", "the PM dates worked out for it"}};

        StoredRow &typedVehicle = all["vehicle, from Edit Vehicle Info"];
        typedVehicle = vehicle;
        // What was typed is saved with the vehicle, then the work order takes the vehicle.
        typedVehicle.unsaved = {{"UPDATE \"EquipmentTable\"",
                                 "the details typed for it and the work order's vehicle", true},
                                {"UPDATE \"InvoiceTable\"", "the work order's vehicle", true}};
        // The vehicle with what was typed, and the work order with the vehicle, shown whether
        // stored or not ...
        typedVehicle.shown = [] {
            const frmEquipment &equipment = form<frmEquipment>();
            const frmInvoiceHeader &w = form<frmInvoiceHeader>();
            return QStringList{equipment.txtEquipmentRecordNumber.text(),
                               equipment.txtEquipmentMake.text(),
                               equipment.txtEquipmentModel.text(),
                               equipment.txtNewHourMeter.text(),
                               w.txtEquipmentRecordNumber.text(),
                               w.lblMake.caption(),
                               w.lblModel.caption(),
                               w.lblHourMeter.caption()};
        };
        // ... are what the Saves the box asks for store, read back.
        typedVehicle.readAgain = [] {
            frmEquipment &equipment = form<frmEquipment>();
            frmInvoiceHeader &w = form<frmInvoiceHeader>();
            equipment.cmdSave_Click();
            w.cmdFakeUpdate_Click();
            equipment.txtLastRecordViewed.setText(equipment.txtEquipmentRecordNumber.text());
            equipment.cmdFindEquipment_Click();
            w.cmdGetCurrentInvoice_Click();
        };
        typedVehicle.goOn = [this](const QString &key, ScriptedMessageBox &) {
            QVERIFY(!platform::isLoaded<DiaOverrideVehicle>());
            QCOMPARE(shop->vehicle(key, "EquipmentMake"), "Big Rig");
            QCOMPARE(shop->vehicle(key, "EquipmentModel"), "T7");
            QCOMPARE(shop->vehicle(key, "EquipmentCurrentHourMeter"), "1250");
            QCOMPARE(shop->vehicle(key, "EquipmentOwnedByCustomer"), "Acme");
            QCOMPARE(shop->document("2002", "InvoiceEquipmentRecordNumber"), key);
            QCOMPARE(shop->document("2002", "InvoiceEquipmentMake"), "Big Rig");
        };

        for (const char *kind : {"work order", "estimate"}) {
            StoredRow &document = all[kind];
            document.table = "InvoiceTable";
            document.name = [kind](const QString &key) {
                return QString(kind == QString("estimate") ? "Estimate " : "Work Order ") + key;
            };
            document.window = main;
            document.readAgain = readDocumentAgain;
            document.goOn = [linesOf](const QString &key, ScriptedMessageBox &) {
                frmInvoiceHeader &w = form<frmInvoiceHeader>();
                // Bill To lists the customers to choose from.
                w.cmdFindBillToCustomer_Click();
                QCOMPARE(form<frmCustomerSearch>().AdodcCustomer.recordCount(), 1);
                QTest::keyClicks(w.txtPartNumber.widget(), "OIL");
                w.cmdAddPartToInvoice.click();
                QCOMPARE(linesOf(key), 1);
            };
            // An item number typed into the document shown before.
            document.before = [] {
                QTest::keyClicks(form<frmInvoiceHeader>().txtPartNumber.widget(), "OIL");
            };
        }
        // With nothing typed the entry row's Add Item is as the grid's refresh leaves it.
        StoredRow &untyped = all["estimate, nothing typed"];
        untyped = all["estimate"];
        untyped.creator = "estimate";
        untyped.before = {};

        // The document and its lines read again, and the item shown again in the entry row, as
        // after every Add Item.
        const auto readLinesAgain = [readDocumentAgain] {
            readDocumentAgain();
            frmInvoiceHeader &w = form<frmInvoiceHeader>();
            w.txtPartNumber.setText(QString());
            w.txtPartNumber.setText("OIL");
        };
        for (const char *way : {"item line", "item line, Enter", "item line, Post to Work Order"}) {
            StoredRow &line = all[way];
            line.table = "PartsOnInvoiceTable";
            line.name = [](const QString &key) {
                return "Item # OIL (line " + key + ") on Work Order 1002";
            };
            line.window = main;
            line.readAgain = readLinesAgain;
            // The document's own save stores its totals with the new line.
            line.unsaved = {{"UPDATE \"InvoiceTable\"", "the work order's totals", true}};
            line.goOn = [this, linesOf](const QString &, ScriptedMessageBox &) {
                // Save stores the totals with the line the window shows.
                form<frmInvoiceHeader>().cmdSave_Click();
                QCOMPARE(linesOf("1002"), 1);
                QCOMPARE(shop->document("2002", "InvoiceTotalParts"), "10.00");
            };
        }

        // Another computer added a labour line of 50.00 to the open work order before this one
        // adds its item of 10.00. Once the grid has read the lines, the totals are those of
        // both, and the Save the box asks for stores them; before, the window holds the lines
        // it showed, and its totals are theirs.
        StoredRow &afterOther = all["item line, after another computer's line"];
        afterOther = all["item line"];
        afterOther.creator = "item line";
        afterOther.before = [this] { QVERIFY(shop->addLabourLine("7995", "2002", "50.00")); };
        afterOther.readFrom =
            "from PartsOnInvoiceTable where PartsOnInvoiceInvoiceRecordNumber = ? ORDER BY";
        afterOther.shown = [] {
            const frmInvoiceHeader &w = form<frmInvoiceHeader>();
            return QStringList{w.lblTaxableItems.caption(),
                               w.lblNonTaxableItems.caption(),
                               w.lblCostOfSales.caption(),
                               w.lblTotalGrossProfit.caption(),
                               w.lblGPPercent.caption(),
                               w.txtPartNumber.text(),
                               w.txtDescription.text(),
                               w.txtSellRate.text(),
                               w.txtTotal.text()}
                   << rowsOf(static_cast<QAbstractItemView *>(w.DataGridPartsOnInvoice.widget()));
        };
        afterOther.readAgain = [readLinesAgain] {
            form<frmInvoiceHeader>().cmdSave_Click();
            readLinesAgain();
        };
        afterOther.goOn = [this, linesOf](const QString &, ScriptedMessageBox &) {
            QCOMPARE(linesOf("1002"), 2);
            QCOMPARE(shop->document("2002", "InvoiceTaxableItems"), "10.00");
            QCOMPARE(shop->document("2002", "InvoiceNonTaxableItems"), "50.00");
            QCOMPARE(shop->document("2002", "InvoiceTotalParts"), "60.00");
        };
        afterOther.consistent = [] {
            const frmInvoiceHeader &w = form<frmInvoiceHeader>();
            const bool both = w.AdodcPartsOnInvoice.recordCount() == 2;
            QCOMPARE(w.lblTaxableItems.caption(), "10.00");
            QCOMPARE(w.lblNonTaxableItems.caption(), both ? "50.00" : "0.00");
        };

        StoredRow &item = all["item"];
        item.table = "PartsTable";
        item.name = [](const QString &key) { return "Item # RAG (record " + key + ")"; };
        item.window = [] { return static_cast<QWidget *>(&form<frmParts>()); };
        item.readAgain = [] {
            frmParts &parts = form<frmParts>();
            const QString key = parts.txtPartsPartRecordNumber.text();
            parts.cmdRefresh_Click();
            parts.txtPartsPartRecordNumber.setText(key);
            parts.cmdFindPart_Click();
        };
        item.goOn = [this](const QString &key, ScriptedMessageBox &) {
            frmParts &parts = form<frmParts>();
            typeOver(parts.txtPartsPartDescription, "Shop rag");
            parts.cmdSave_Click();
            QCOMPARE(shop->value("Select PartsPartDescription from PartsTable "
                                 "where PartsPartRecordNumber = ?",
                                 {key}),
                     "Shop rag");
        };

        StoredRow &rate = all["tax rate"];
        rate.table = "TaxRateTable";
        rate.name = [](const QString &key) { return "Tax Rate " + key; };
        rate.window = [] { return static_cast<QWidget *>(&form<frmSalesTaxSetup>()); };
        rate.readAgain = [] {
            // The list read again, the new rate chosen in it.
            frmSalesTaxSetup &rates = form<frmSalesTaxSetup>();
            const QString key = rates.txtSalesTaxRecordNumber.text();
            rates.cmdRefresh_Click();
            for (int i = 0; i < rates.lstAllTaxRates.listCount(); ++i)
                if (QString::number(rates.lstAllTaxRates.itemData(i)) == key)
                    rates.lstAllTaxRates.setListIndex(i);
        };
        // New leaves the list as it was (Save lists the rate): what the list read again shows is
        // not what New shows.
        rate.shown = [] {
            QStringList shown = shownState(&form<frmSalesTaxSetup>());
            shown.removeIf([](const QString &line) { return line.contains(" QListWidget "); });
            return shown;
        };
        rate.ready = []() -> platform::TextBox & {
            return form<frmSalesTaxSetup>().txtSalesTaxLocation;
        };
        rate.goOn = [this](const QString &key, ScriptedMessageBox &) {
            frmSalesTaxSetup &rates = form<frmSalesTaxSetup>();
            typeOver(rates.txtSalesTaxLocation, "Dayton");
            rates.cmdSave_Click();
            QCOMPARE(shop->value("Select TaxRateLocation from TaxRateTable "
                                 "where TaxRateRecordNumber = ?",
                                 {key}),
                     "Dayton");
        };

        StoredRow &payment = all["payment"];
        payment.table = "CustomerInvoicePaymentTable";
        payment.name = [](const QString &key) {
            return "Payment " + key + " of $100.00 on invoice # 1001";
        };
        payment.window = main;
        payment.readAgain = [] {
            frmInvoiceHeader &w = form<frmInvoiceHeader>();
            w.txtInvoiceRecordNumber.setText("2001");
            w.cmdGetCurrentInvoice_Click();
        };
        payment.goOn = [](const QString &, ScriptedMessageBox &next) {
            // The dialog starts from the balance as posted: nothing left to pay.
            next.expect("The current balance is $0.00", Answer::No);
            ModalShowRecorder modal([](platform::Form &shown) {
                auto &dialog = static_cast<DiaPostPayment &>(shown);
                QTest::keyClicks(dialog.txtPaymentMethod.widget(), "101");
                QTest::keyClicks(dialog.txtPaymentAmount.widget(), "100.00");
                dialog.cmdAdd_Click();
                dialog.cmdMainMenu_Click();
            });
            form<frmInvoiceHeader>().cmdMakeAPayment_Click();
        };
        payment.alsoSaid = {"has been paid in full"};
        payment.shown = [] {
            // What the post changes of the document.
            const frmInvoiceHeader &w = form<frmInvoiceHeader>();
            return QStringList{w.lblBalanceDue.caption(), w.lblTotalApplied.caption(),
                               w.lblDatePaid.caption()};
        };
        return all;
    }

private slots:
    void init()
    {
        // Each test is a new action of the person, begun with the program idle: nothing of the
        // last test's busy waits carries over.
        runUntilIdle();
        platform::Connection::setBusyTimeout(50);
        clock =
            std::make_unique<testsupport::FixedClock>(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
        shop = std::make_unique<VehicleShop>();
        QVERIFY(shop->open());
        QVERIFY(shop->addCustomer("4001", "Acme"));
        QVERIFY(shop->addDocument("2001", "1001", "INVOICE", "CLOSED",
                                  {{"InvoiceBillToCustomerNumber", "4001"},
                                   {"InvoiceBillToCustomerName", "Acme"},
                                   {"InvoiceTotal", "100.00"},
                                   {"InvoiceBalance", "100.00"}}));
        // Its total is its line's, as every save of it computes it again.
        QVERIFY(shop->insert("PartsOnInvoiceTable", {{"PartsOnInvoiceRecordNumber", "7990"},
                                                     {"PartsOnInvoiceInvoiceRecordNumber", "2001"},
                                                     {"PartsOnInvoiceInvoiceNumber", "1001"},
                                                     {"PartsOnInvoicePartNumber", "OIL"},
                                                     {"PartsOnInvoiceQty", 1},
                                                     {"PartsOnInvoicePartCost", "40.00"},
                                                     {"PartsOnInvoicePartSellPrice", "100.00"},
                                                     {"PartsOnInvoiceTotalSellPrice", "100.00"},
                                                     {"PartsOnInvoiceTaxableYesNo", "N/T"}}));
        QVERIFY(shop->addDocument(
            "2002", "1002", "ORDER", "OPEN",
            {{"InvoiceBillToCustomerNumber", "4001"}, {"InvoiceBillToCustomerName", "Acme"}}));
        QVERIFY(shop->addCatalogueItem("7001", "OIL", "Engine oil", "4.00", "10.00"));
        QVERIFY(shop->execute("Update CustomSetupTable set LastCustomerRec = 4001, "
                              "NextCustomerRec = 4002, LastPartsRec = 7001, NextPartsRec = 7002"));
        // This copy reads its counters (as at its start-up) and shows the open work order.
        shop->rereadCounters();
        ScriptedMessageBox none;
        shop->show("2002");
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
    }
    void cleanup()
    {
        platform::destroyAllForms();
        shop.reset();
        clock.reset();
        platform::Connection::setBusyTimeout(5000);
    }

    void eachCopyNumbersPastTheOthers_data()
    {
        QTest::addColumn<QString>("creator");
        QTest::addColumn<bool>("purged");
        for (const auto &[name, creator] : creators()) {
            QTest::newRow(qPrintable(name + ", after the other copy made one")) << name << false;
            QTest::newRow(qPrintable(name + ", after the other copy made one and purged it"))
                << name << true;
        }
    }
    void eachCopyNumbersPastTheOthers()
    {
        QFETCH(QString, creator);
        QFETCH(bool, purged);
        const Creator made = creators().at(creator);
        const QStringList others = otherCopyAdds(made.counters);
        QCOMPARE(others.size(), made.counters.size());
        if (purged)
            for (qsizetype i = 0; i < others.size(); ++i) {
                const qm::CounterColumns &c = qm::counterColumns(made.counters.at(i));
                QVERIFY(
                    shop->execute(QString("Delete from %1 where %2 = ?").arg(c.table, c.keyColumn),
                                  {others.at(i)}));
            }

        ScriptedMessageBox boxes;
        for (const auto &[text, answer] : made.boxes)
            boxes.expect(text, answer);
        made.create();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));

        frmCustomSetup &setup = form<frmCustomSetup>();
        for (qsizetype i = 0; i < others.size(); ++i) {
            const Counter counter = made.counters.at(i);
            const QString mine = qm::counterText(qm::counterNumber(others.at(i)) + 1);
            const QString next = qm::counterText(qm::counterNumber(mine) + 1);
            QCOMPARE(rowsWithKey(counter, mine), 1);
            QCOMPARE(rowsWithKey(counter, others.at(i)), purged ? 0 : 1);
            QCOMPARE(stored(qm::counterColumns(counter).lastColumn), mine);
            QCOMPARE(stored(qm::counterColumns(counter).nextColumn), next);
            // The window's counter boxes follow the stored pair.
            QCOMPARE(setup.lastBox(counter).text(), mine);
            QCOMPARE(setup.nextBox(counter).text(), next);
        }
    }

    // The end of the numbering is where the stored counter says, not where this copy's
    // setup window last read it: > and >> reach the other copy's newer document.
    void steppingReachesTheOtherCopysDocuments_data()
    {
        QTest::addColumn<bool>("last");
        QTest::newRow(">") << false;
        QTest::newRow(">>") << true;
    }
    void steppingReachesTheOtherCopysDocuments()
    {
        QFETCH(bool, last);
        const QStringList others = otherCopyAdds({Counter::InvoiceNumber, Counter::InvoiceRecord});
        QCOMPARE(others, QStringList({"1003", "2003"}));
        frmInvoiceHeader &w = form<frmInvoiceHeader>();
        QCOMPARE(w.lblInvoiceNumber.caption(), "1002");
        ScriptedMessageBox none;
        if (last)
            w.cmdLastInvoice_Click();
        else
            w.cmdNextInvoice_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(w.lblInvoiceNumber.caption(), "1003");
        QCOMPARE(form<frmCustomSetup>().txtLastInvoiceNumber.text(), "1003");
    }

    // A counter that holds no number, NULL or text, reads as none: the setup window's boxes
    // keep the numbers they had. Each creator numbers from its box, past the keys in use, and
    // stores the pair with its row, which mends the counter.
    void counterWithoutNumberGoesOnFromItsBox_data()
    {
        QTest::addColumn<QString>("creator");
        QTest::addColumn<QString>("held");
        for (const auto &[name, creator] : creators()) {
            QTest::newRow(qPrintable(name + ", no value")) << name << "NULL";
            QTest::newRow(qPrintable(name + ", text")) << name << "'none'";
        }
    }
    void counterWithoutNumberGoesOnFromItsBox()
    {
        QFETCH(QString, creator);
        QFETCH(QString, held);
        const Creator made = creators().at(creator);
        frmCustomSetup &setup = form<frmCustomSetup>();
        QStringList keys;
        for (Counter counter : made.counters) {
            const qm::CounterColumns &c = qm::counterColumns(counter);
            keys << setup.nextBox(counter).text();
            QVERIFY(shop->execute(QString("Update CustomSetupTable set %1 = %3, %2 = %3")
                                      .arg(c.lastColumn, c.nextColumn, held)));
        }
        // The other copy used the number after the box's: it is skipped, not reissued.
        const Counter last = made.counters.last();
        const QString used = qm::counterText(qm::counterNumber(keys.last()) + 1);
        QVERIFY(shop->execute(
            QString("Insert into %1 (%2) values (?)")
                .arg(qm::counterColumns(last).table, qm::counterColumns(last).keyColumn),
            {used}));
        shop->rereadCounters();
        for (qsizetype i = 0; i < keys.size(); ++i)
            QCOMPARE(setup.nextBox(made.counters.at(i)).text(), keys.at(i));

        ScriptedMessageBox boxes;
        for (const auto &[text, answer] : made.boxes)
            boxes.expect(text, answer);
        made.create();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));

        for (qsizetype i = 0; i < keys.size(); ++i) {
            const Counter counter = made.counters.at(i);
            const qm::CounterColumns &c = qm::counterColumns(counter);
            const QString next =
                qm::counterText(qm::counterNumber(keys.at(i)) + (counter == last ? 2 : 1));
            QCOMPARE(rowsWithKey(counter, keys.at(i)), 1);
            QCOMPARE(stored(c.lastColumn), keys.at(i));
            QCOMPARE(stored(c.nextColumn), next);
            QCOMPARE(setup.lastBox(counter).text(), keys.at(i));
            QCOMPARE(setup.nextBox(counter).text(), next);
        }
    }

    // The other copy takes the database the moment the new row is committed, or as any later
    // statement of the operation starts: the row is said as stored, once, by its number (never
    // as a connection fault, a missing record or a read to try again), the window shows it as
    // it shows the row read again, and the next natural action stores no second row.
    void rowStoredAsTheDatabaseIsTakenIsSaidAsStored_data()
    {
        QTest::addColumn<QString>("creator");
        // How many statements of the operation run before the lock is taken.
        QTest::addColumn<int>("letPass");
        // The lock stops the save that follows the read-back.
        QTest::addColumn<QString>("unsaved");
        // The window has read what the row changed before the creator (see readFrom).
        QTest::addColumn<bool>("read");
        for (const auto &[name, row] : storedRows()) {
            // Every statement the operation runs after its commit, seen once without a lock.
            QStringList statements;
            init();
            {
                const Creator made = creators().at(row.creator.isEmpty() ? name : row.creator);
                if (row.before)
                    row.before();
                testsupport::LockAtCommit count(shop->folder->filePath("Shop.mdb"), row.table,
                                                std::numeric_limits<int>::max());
                ScriptedMessageBox boxes;
                boxes.idleWhileShown();
                for (const auto &[text, answer] : made.boxes)
                    boxes.expect(text, answer);
                made.create();
                QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
                statements = count.statementsAfterCommit();
            }
            cleanup();
            QVERIFY2(!statements.isEmpty(), qPrintable(name));
            // Each save, from where it starts to its write (what follows the write reads the
            // row back: the row is stored then).
            QStringList unsavedAt(statements.size());
            qsizetype after = -1;
            for (const StoredRow::Unsaved &save : row.unsaved) {
                qsizetype write = after + 1;
                while (write < statements.size() && !statements.at(write).startsWith(save.write))
                    ++write;
                QVERIFY2(write < statements.size(), qPrintable(name + ": " + save.write));
                const qsizetype from = save.fromBefore
                                           ? after + 1
                                           : statements.lastIndexOf("(connection opened)", write);
                for (qsizetype at = from; at <= write; ++at)
                    unsavedAt[at] = save.what;
                after = write;
            }
            qsizetype readAt = -1;
            if (!row.readFrom.isEmpty()) {
                while (++readAt < statements.size() &&
                       !statements.at(readAt).contains(row.readFrom)) {
                }
                QVERIFY2(readAt < statements.size(), qPrintable(name + ": " + row.readFrom));
            }
            for (int letPass = 0; letPass < statements.size(); ++letPass)
                QTest::addRow("%s, taken at statement %d of %d", qPrintable(name), letPass + 1,
                              int(statements.size()))
                    << name << letPass << unsavedAt.at(letPass) << (letPass > readAt);
        }
    }
    void rowStoredAsTheDatabaseIsTakenIsSaidAsStored()
    {
        QFETCH(QString, creator);
        QFETCH(int, letPass);
        QFETCH(QString, unsaved);
        QFETCH(bool, read);
        const StoredRow path = storedRows().at(creator);
        const Creator made = creators().at(path.creator.isEmpty() ? creator : path.creator);
        if (path.before)
            path.before();
        frmCustomSetup &setup = form<frmCustomSetup>();
        const QString key = setup.nextBox(made.counters.first()).text();
        const QString all = "Select * from " + path.table;
        const int rows = shop->count(all);

        ScriptedMessageBox boxes;
        boxes.idleWhileShown();
        for (const auto &[text, answer] : made.boxesBeforeStoring)
            boxes.expect(text, answer);
        for (const QString &text : path.alsoSaid)
            boxes.expect(text);
        const QString stored = !unsaved.isEmpty()
                                   ? qm::storedButNotSavedText(path.name(key), unsaved)
                                   : qm::storedButNotReadText(path.name(key));
        boxes.expect(stored);
        const int waits = platform::sqlite::busyWaitsRunOut();
        QStringList shownAsStored;
        {
            testsupport::LockAtCommit lock(shop->folder->filePath("Shop.mdb"), path.table, letPass);
            QVERIFY(lock.isValid());
            made.create();
            QVERIFY(lock.taken());
            shownAsStored = path.shown ? path.shown() : shownState(path.window());
            if (path.ready) {
                const platform::TextBox &box = path.ready();
                QCOMPARE(static_cast<QLineEdit *>(box.widget())->selectedText(), box.text());
                QVERIFY(!box.text().isEmpty());
            }
        }
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().last().text, stored);
        QCOMPARE(boxes.shown().last().title, "Database Busy");
        QCOMPARE(platform::sqlite::busyWaitsRunOut() - waits, 1);
        QVERIFY(!setup.isVisible());
        QCOMPARE(shop->count(all), rows + 1);
        if (!read) {
            path.consistent();
            return;
        }

        // Read now, the window shows what it showed.
        ScriptedMessageBox next;
        path.readAgain();
        QCOMPARE(shownAsStored, path.shown ? path.shown() : shownState(path.window()));

        // The next natural action goes on with the stored row.
        path.goOn(key, next);
        QVERIFY2(next.allShown(), qPrintable(next.problems()));
        QCOMPARE(shop->count(all), rows + 1);
    }

    // Add Item with a number the catalogue lacks stores the item first, then the line. Another
    // computer taking the database the moment the item is stored: the item is said as stored,
    // in the one box, after one wait, and nothing more is tried; the entry row holds the item
    // as on file, so the next Add Item adds the line and asks for no second item.
    void newItemStoredAsTheDatabaseIsTakenIsOnFileForTheLine()
    {
        frmInvoiceHeader &w = form<frmInvoiceHeader>();
        const QString key = form<frmCustomSetup>().nextBox(Counter::Parts).text();
        const QString items = "Select * from PartsTable";
        const QString lines = "Select * from PartsOnInvoiceTable where "
                              "PartsOnInvoiceInvoiceRecordNumber = '2002'";
        const int itemCount = shop->count(items);
        for (const auto &[box, text] : {std::pair{&w.txtPartNumber, "BELT"},
                                        {&w.txtDescription, "V-belt"},
                                        {&w.txtCost, "2"},
                                        {&w.txtSellRate, "5"}})
            QTest::keyClicks(box->widget(), text);

        ScriptedMessageBox boxes;
        boxes.idleWhileShown();
        boxes.expect("You have entered an item that is not in the system", Answer::Ok)
            .expect(qm::storedButNotReadText("Item # BELT (record " + key + ")"));
        const int waits = platform::sqlite::busyWaitsRunOut();
        {
            testsupport::LockAtCommit lock(shop->folder->filePath("Shop.mdb"), "PartsTable");
            QVERIFY(lock.isValid());
            w.cmdAddPartToInvoice.click();
            QVERIFY(lock.taken());
        }
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(platform::sqlite::busyWaitsRunOut() - waits, 1);
        QVERIFY(!form<frmCustomSetup>().isVisible());
        QCOMPARE(shop->count(items), itemCount + 1);
        QCOMPARE(shop->count(lines), 0);
        QVERIFY(w.partOnFile());
        QCOMPARE(w.txtPartRecordNumber.text(), key);

        runUntilIdle();
        ScriptedMessageBox none;
        w.cmdAddPartToInvoice.click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(shop->count(items), itemCount + 1);
        QCOMPARE(shop->count(lines), 1);
        QCOMPARE(
            shop->value("Select PartsOnInvoicePartNumber || '|' || PartsOnInvoicePartSellPrice "
                        "from PartsOnInvoiceTable where PartsOnInvoiceInvoiceRecordNumber = "
                        "'2002'"),
            "BELT|5.00");
    }

    // The item lines that another computer's lock keeps from being read leave the totals as the
    // document holds them: the save after it, once the lock is gone, stores the same totals, not
    // those of a document without lines.
    void unreadLinesKeepTheTotals()
    {
        frmInvoiceHeader &w = form<frmInvoiceHeader>();
        {
            ScriptedMessageBox none;
            w.txtInvoiceRecordNumber.setText("2001");
            w.cmdGetCurrentInvoice_Click();
            w.cmdParts_Click();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        QCOMPARE(w.lblNonTaxableItems.caption(), "100.00");
        auto other = shop->folder->lockedBy("Shop.mdb");
        QVERIFY(other);
        {
            ScriptedMessageBox none;
            w.cmdRefresh_Click();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        QCOMPARE(w.lblNonTaxableItems.caption(), "100.00");
        QCOMPARE(w.lblCostOfSales.caption(), "40.00");
        other.reset();
        ScriptedMessageBox none;
        w.cmdSave_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(shop->document("2001", "InvoiceTotal"), "100.00");
        QCOMPARE(shop->document("2001", "InvoiceNonTaxableItems"), "100.00");
    }

    // Another computer writing, or committing what it wrote, keeps a customer or a vehicle from
    // being saved: said in plain words, nothing stored, no "Updated", the typed text kept.
    void busySaveSaysSoAndStoresNothing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("lock");
        for (const char *window : {"customer", "vehicle"}) {
            QTest::addRow("%s Save, another writes", window) << window << "BEGIN IMMEDIATE";
            QTest::addRow("%s Save, another commits", window) << window << "BEGIN EXCLUSIVE";
        }
    }
    void busySaveSaysSoAndStoresNothing()
    {
        QFETCH(QString, window);
        QFETCH(QString, lock);
        QVERIFY(shop->addVehicle("3001", "Rig", "4001", "Acme"));
        platform::TextBox *name = nullptr;
        std::function<void()> save;
        QString stored;
        {
            ScriptedMessageBox none;
            if (window == "customer") {
                frmCustomerSetup &customers = form<frmCustomerSetup>();
                customers.txtLastRecordViewed.setText("4001");
                customers.cmdFindCustomer_Click();
                name = &customers.txtCustomerName;
                save = [&customers] { customers.cmdSave_Click(); };
                stored =
                    "Select CustomerName from CustomerTable where CustomerRecordNumber = '4001'";
            } else {
                frmEquipment &vehicle = form<frmEquipment>();
                vehicle.txtLastRecordViewed.setText("3001");
                vehicle.cmdFindEquipment_Click();
                vehicle.enableForVehicle();
                name = &vehicle.txtEquipmentMake;
                save = [&vehicle] { vehicle.cmdSave_Click(); };
                stored =
                    "Select EquipmentMake from EquipmentTable where EquipmentRecordNumber = '3001'";
            }
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        const QString before = shop->value(stored);
        QTest::keyClicks(name->widget(), " 2");
        const QString typed = name->text();
        auto other = shop->folder->lockedBy("Shop.mdb", lock);
        QVERIFY(other);

        ScriptedMessageBox boxes;
        boxes.expect(qm::databaseBusyText());
        save();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).text, qm::databaseBusyText());
        QCOMPARE(boxes.shown().at(0).title,
                 window == "vehicle" ? "Database Busy" : "Database Error");
        QCOMPARE(boxes.shown().at(0).icon, int(platform::IconCritical));
        QVERIFY(!platform::isLoaded<DiaUpdated>());
        QCOMPARE(name->text(), typed);
        other.reset();
        QCOMPARE(shop->value(stored), before);
    }

    // An owner picked while another computer holds the database is not read: Save reads it
    // first, and while it cannot, stores nothing and says so in its one box. Let go while a
    // box is open, the lock never leaves the vehicle stored with its owner's number and
    // without the name.
    void ownerUnreadAtSaveStoresNothing_data()
    {
        QTest::addColumn<QString>("letGo");
        for (const char *at : {"at the pick's box", "at Save's box", "after the first Save"})
            QTest::newRow(at) << at;
    }
    void ownerUnreadAtSaveStoresNothing()
    {
        QFETCH(QString, letGo);
        QVERIFY(shop->addCustomer("4002", "Bolt Farms"));
        QVERIFY(shop->addVehicle("3001", "Rig", "4001", "Acme"));
        frmEquipment &vehicle = form<frmEquipment>();
        {
            ScriptedMessageBox none;
            vehicle.txtLastRecordViewed.setText("3001");
            vehicle.cmdFindEquipment_Click();
            vehicle.enableForVehicle();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        int bolt = -1;
        for (int i = 0; i < vehicle.cboEquipmentOwnedBy.listCount(); ++i)
            if (vehicle.cboEquipmentOwnedBy.list(i) == "Bolt Farms")
                bolt = i;
        QVERIFY(bolt >= 0);
        const auto owner = [this] {
            return shop->vehicle("3001", "EquipmentOwnerCustomerRecordNumber") + "|" +
                   shop->vehicle("3001", "EquipmentOwnedByCustomer");
        };

        auto other = shop->folder->lockedBy("Shop.mdb");
        QVERIFY(other);
        const auto letGoNow = [&other] { other.reset(); };
        {
            ScriptedMessageBox boxes;
            boxes.idleWhileShown();
            if (letGo == "at the pick's box")
                boxes.expect(qm::databaseBusyReadText(), Answer::Ok, letGoNow);
            else
                boxes.expect(qm::databaseBusyReadText());
            vehicle.cboEquipmentOwnedBy.setListIndex(bolt);
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        QCOMPARE(vehicle.lblCustomerRecordNumber.caption(), "4002");
        QCOMPARE(vehicle.lblCustomerName.caption(), QString());
        runUntilIdle();

        ScriptedMessageBox boxes;
        boxes.idleWhileShown();
        const QString unsaved = "The vehicle's owner could not be read, so nothing was saved";
        if (letGo == "at Save's box")
            boxes.expect(unsaved, Answer::Ok, letGoNow);
        else if (letGo == "after the first Save")
            boxes.expect(unsaved);
        vehicle.cmdSave_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        other.reset();
        if (letGo != "at the pick's box") {
            QCOMPARE(boxes.shown().at(0).title, "Database Busy");
            QVERIFY(!platform::isLoaded<DiaUpdated>());
            QCOMPARE(owner(), "4001|Acme");
            // Once the database is free, Save stores the owner with the name.
            runUntilIdle();
            ScriptedMessageBox none;
            vehicle.cmdSave_Click();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        QCOMPARE(owner(), "4002|Bolt Farms");
        QCOMPARE(vehicle.lblCustomerName.caption(), "Bolt Farms");
    }

    // The setup's load stopped by another computer's lock leaves the company block unread: the
    // first creation that copies it (the default tax, the maintenance template) reads it again,
    // or stops and says so while the lock lasts; nothing is stored with empty defaults.
    void unreadCompanySetupIsReadBeforeCreating_data()
    {
        QTest::addColumn<QString>("creator");
        QTest::addColumn<bool>("stillLocked");
        for (const char *creator : {"work order", "customer", "vehicle"}) {
            QTest::addRow("%s", creator) << creator << false;
            QTest::addRow("%s, still locked", creator) << creator << true;
        }
    }
    void unreadCompanySetupIsReadBeforeCreating()
    {
        QFETCH(QString, creator);
        QFETCH(bool, stillLocked);
        QVERIFY(shop->execute("Update CustomSetupTable set EquipmentCommonPartsList = 'Oil:'"));
        const Creator made = creators().at(creator);
        const qm::CounterColumns &c = qm::counterColumns(made.counters.last());
        const QString all = QString("Select * from %1").arg(c.table);
        const int rows = shop->count(all);

        platform::unload<frmCustomSetup>();
        auto other = shop->folder->lockedBy("Shop.mdb");
        QVERIFY(other);
        {
            ScriptedMessageBox boxes;
            boxes.expect("The company setup could not be read; please try again in a moment.");
            form<frmCustomSetup>();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        QCOMPARE(form<frmCustomSetup>().txtTotalTaxRate.text(), QString());
        if (!stillLocked)
            other.reset();

        ScriptedMessageBox boxes;
        if (stillLocked) {
            // Opened for the first time, the window says its own reads met the lock.
            if (creator != "work order")
                boxes.expect(qm::databaseBusyReadText());
            for (const auto &[text, answer] : made.boxesBeforeStoring)
                boxes.expect(text, answer);
            boxes.expect("The company setup could not be read, so nothing was stored");
        } else {
            for (const auto &[text, answer] : made.boxes)
                boxes.expect(text, answer);
        }
        made.create();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        other.reset();
        if (stillLocked) {
            QCOMPARE(shop->count(all), rows);
            return;
        }
        QCOMPARE(shop->count(all), rows + 1);
        if (creator == "work order")
            QCOMPARE(shop->value("Select InvoiceTaxState || '|' || InvoiceTaxRate || '|' || "
                                 "CustomerTaxLocationCode || '|' || InvoiceLocalTaxRate || '|' || "
                                 "InvoiceStateTaxRate from InvoiceTable where InvoiceNumber = "
                                 "(Select max(InvoiceNumber) from InvoiceTable)"),
                     "OH|.065|4410|.015|.05");
        else if (creator == "customer")
            QCOMPARE(shop->value("Select CustomerTaxState || '|' || CustomerTotalTaxRate || '|' || "
                                 "CustomerTaxLocationCode || '|' || CustomerLocalTaxRate || '|' || "
                                 "CustomerStateTaxRate from CustomerTable where "
                                 "CustomerName = 'New Customer'"),
                     "OH|.065|4410|.015|.05");
        else
            QCOMPARE(shop->value("Select EquipmentCommonPartsList from EquipmentTable where "
                                 "EquipmentMake = 'New Vehicle'"),
                     "Oil:");
    }

    // A read the other copy's lock stops is said as such: never as a connection to be mended in
    // the setup window.
    void busyReadIsNoConnectionFault_data()
    {
        QTest::addColumn<QString>("path");
        for (const char *path : {"reload", "retrieve", "make a payment"})
            QTest::newRow(path) << path;
    }
    void busyReadIsNoConnectionFault()
    {
        QFETCH(QString, path);
        frmInvoiceHeader &w = form<frmInvoiceHeader>();
        if (path == "make a payment") {
            ScriptedMessageBox none;
            w.txtInvoiceRecordNumber.setText("2001");
            w.cmdGetCurrentInvoice_Click();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        auto other = shop->folder->lockedBy("Shop.mdb");
        QVERIFY(other);
        ScriptedMessageBox boxes;
        boxes.expect(qm::databaseBusyReadText());
        if (path == "reload") {
            w.cmdGetCurrentInvoice_Click();
        } else if (path == "retrieve") {
            DiaInvoiceSearch &search = form<DiaInvoiceSearch>();
            search.txtInvoiceSearch.setText("1001");
            search.OKButton_Click();
        } else {
            w.cmdMakeAPayment_Click();
        }
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "Database Busy");
        QVERIFY(!form<frmCustomSetup>().isVisible());
    }

    // A window's read that the other copy's lock stops says so in plain words, once for the whole
    // operation however many reads it makes, and brings up no setup window: that window is for
    // a database that cannot be opened, where it still comes up.
    void readThatMeetsALockIsSaidOnce_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("setupShown");
        for (const char *place :
             {"Setup - Vehicles", "Setup - Customers", "vehicle window's owner list",
              "vehicle window's owner", "vehicle check, work order's Edit Vehicle",
              "vehicle check, vehicle search's Edit Vehicle", "catalogue"})
            QTest::addRow("%s, busy", place) << place << true << false;
        // The customer window has never brought up the setup window; it shows what it read.
        for (const char *place :
             {"Setup - Vehicles", "vehicle check, work order's Edit Vehicle", "catalogue"})
            QTest::addRow("%s, database missing", place) << place << false << true;
        QTest::addRow("Setup - Customers, database missing")
            << "Setup - Customers" << false << false;
    }
    void readThatMeetsALockIsSaidOnce()
    {
        QFETCH(QString, place);
        QFETCH(bool, busy);
        QFETCH(bool, setupShown);
        QVERIFY(shop->addVehicle("3001", "Rig"));
        frmInvoiceHeader &main = form<frmInvoiceHeader>();
        std::function<void()> read;
        {
            ScriptedMessageBox none;
            if (place == "Setup - Vehicles") {
                read = [&main] { main.mnuFileSetupEquipment_Click(); };
            } else if (place == "Setup - Customers") {
                read = [&main] { main.mnuFileSetupCustomers_Click(); };
            } else if (place == "vehicle window's owner list") {
                // As the vehicle search's New Vehicle fills it.
                frmEquipment &vehicle = form<frmEquipment>();
                read = [&vehicle] { vehicle.cmdClearCustomerInfo_Click(); };
            } else if (place == "vehicle window's owner") {
                frmEquipment &vehicle = form<frmEquipment>();
                vehicle.txtLastRecordViewed.setText("3001");
                vehicle.cmdFindEquipment_Click();
                vehicle.enableForVehicle();
                QCOMPARE(vehicle.cboEquipmentOwnedBy.list(0), "Acme");
                read = [&vehicle] { vehicle.cboEquipmentOwnedBy.setListIndex(0); };
            } else if (place == "vehicle check, work order's Edit Vehicle") {
                QVERIFY(shop->execute("Update InvoiceTable set InvoiceEquipmentRecordNumber = "
                                      "'3001' where InvoiceRecordNumber = '2002'"));
                shop->show("2002");
                QCOMPARE(main.txtEquipmentRecordNumber.text(), "3001");
                read = [&main] { main.cmdEditEquipment_Click(); };
            } else if (place == "vehicle check, vehicle search's Edit Vehicle") {
                frmEquipmentSearch &search = form<frmEquipmentSearch>();
                QCOMPARE(search.AdodcEquipment.recordCount(), 1);
                read = [&search] { search.cmdEquipment_Click(); };
            } else {
                QVERIFY(!platform::isLoaded<frmParts>());
                read = [&main] { main.cmdSearchForParts_Click(); };
            }
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }

        std::unique_ptr<platform::sqlite::Database> other;
        if (busy) {
            other = shop->folder->lockedBy("Shop.mdb");
            QVERIFY(other);
        } else {
            QVERIFY(QFile::rename(shop->folder->filePath("Shop.mdb"),
                                  shop->folder->filePath("Shop.away")));
        }
        ScriptedMessageBox boxes;
        boxes.idleWhileShown(); // as a real box, which lets the lock's wait start over
        if (busy)
            boxes.expect(qm::databaseBusyReadText());
        const int waits = platform::sqlite::busyWaitsRunOut();
        read();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        if (busy) {
            QCOMPARE(boxes.shown().at(0).title, "Database Busy");
            QCOMPARE(boxes.shown().at(0).icon, int(platform::IconCritical));
            QCOMPARE(platform::sqlite::busyWaitsRunOut() - waits, 1);
        }
        QCOMPARE(form<frmCustomSetup>().isVisible(), setupShown);
        if (busy && place == "Setup - Vehicles") {
            // Empty and ready for when the database is free, as after every opening.
            frmEquipment &vehicle = form<frmEquipment>();
            QVERIFY(vehicle.isVisible());
            QVERIFY(!vehicle.cmdSave.enabled());
            QVERIFY(!vehicle.Frame1.enabled());
        }
    }

    void busyDatabaseStoresNothing_data()
    {
        QTest::addColumn<QString>("creator");
        for (const auto &[name, creator] : creators())
            QTest::newRow(qPrintable(name)) << name;
    }
    void busyDatabaseStoresNothing()
    {
        QFETCH(QString, creator);
        const Creator made = creators().at(creator);
        const qm::CounterColumns &c = qm::counterColumns(made.counters.last());
        const QString all = QString("Select * from %1").arg(c.table);
        const int rows = shop->count(all);
        const QString next = stored(c.nextColumn);

        // The other copy is in the middle of its own write.
        platform::Connection other;
        QVERIFY(other.open(shop->connection));
        QVERIFY(other.beginTransaction());
        ScriptedMessageBox boxes;
        for (const auto &[text, answer] : made.boxesBeforeStoring)
            boxes.expect(text, answer);
        boxes.expect("The database is busy");
        made.create();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().last().icon, int(platform::IconCritical));
        QVERIFY(other.rollback());

        QCOMPARE(shop->count(all), rows);
        QCOMPARE(stored(c.nextColumn), next);
        QCOMPARE(form<frmCustomSetup>().nextBox(made.counters.last()).text(), next);
    }
};

QTEST_MAIN(tst_twocopies)
#include "tst_twocopies.moc"
