// Two computers on one item: the counter's copy of the program stores a change of an item (or
// deletes it) while this one, the bay's, shows the item in the catalogue window or the item
// editor; then the bay changes a box of its own and saves. What the counter stored stays unless
// the bay typed over the same box, a price a mark-up works out from both is said, a deleted item
// is never brought back, and the bay's window shows the item as stored. When both add an item of
// one number, the catalogue keeps the one stored first.
#include "items/frmAddPartsToSystem.h"
#include "items/frmParts.h"
#include "items/itemstore.h"
#include "platform/recordset.h"
#include "shared/counters.h"
#include "shared/tables.h"
#include "startup/DiaUpdated.h"
#include "tests/businesssupport/openbusiness.h"
#include "tests/support/scriptedmessagebox.h"
#include "window/frmInvoiceHeader.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

using platform::Answer;
using platform::form;
namespace C = qm::PartsTable;

namespace {

// The counter's item window on one item, on its own connection: the texts its showing of the
// item leaves in its boxes, and its save through the routine the program's window calls.
template <class Form> class OtherComputer
{
public:
    using Update = qm::ItemUpdate (*)(const QString &, const QString &, const QStringList &,
                                      const qm::ShownRecord &);
    OtherComputer(const QString &connection, const QList<qm::ItemField<Form>> &fields,
                  Update update)
        : connection_(connection), fields_(fields), update_(update)
    {
    }

    bool show(const QString &key)
    {
        platform::Connection connection;
        platform::Recordset rs;
        if (!connection.open(connection_) ||
            !rs.open(connection, "Select * from PartsTable where PartsPartRecordNumber = ?",
                     {key}) ||
            rs.eof())
            return false;
        key_ = key;
        texts_ = qm::itemTexts(fields_, rs);
        shown_.remember(texts_);
        return true;
    }
    void set(const QString &column, const QString &text)
    {
        texts_[platform::fieldIndex(fields_, column.toLatin1().constData())] = text;
    }
    bool save() { return update_(connection_, key_, texts_, shown_).write.ok(); }

private:
    QString connection_;
    QList<qm::ItemField<Form>> fields_;
    Update update_;
    QString key_;
    QStringList texts_;
    qm::ShownRecord shown_;
};

// A box typed over as a person does it: clicked into, its text selected, the new text typed.
void typeOver(platform::TextBox &box, const QString &text)
{
    box.setFocus();
    QVERIFY(box.hasFocus());
    QTest::keyClick(box.widget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box.widget(), text);
}

} // namespace

class tst_itemtwocomputers : public QObject
{
    Q_OBJECT

    std::unique_ptr<OpenBusiness> shop;

    // Item number, description, cost, mark-up, sell price and notes as stored; "<none>" for
    // no row.
    QString stored(const QString &key)
    {
        return shop->value("Select PartsPartNumber || '|' || PartsPartDescription || '|' || "
                           "PartsPartCost || '|' || PartsPartMarkUp || '|' || PartsPartSellPrice "
                           "|| '|' || ifnull(PartsPartNotes, '') from PartsTable where "
                           "PartsPartRecordNumber = ?",
                           {key});
    }
    template <class Form>
    static QString shownIn(const QList<qm::ItemField<Form>> &fields, const Form &window)
    {
        return platform::fieldTexts(window, fields).join('|');
    }
    static void activate(platform::Form &window)
    {
        window.showModeless();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    // The other computer's change of `column` to `text`, through its own item window's save;
    // "delete" deletes the item.
    template <class Form>
    void otherStores(OtherComputer<Form> &other, const QString &key, const QString &column,
                     const QString &text)
    {
        if (column == "delete") {
            QVERIFY(shop->execute("Delete from PartsTable where PartsPartRecordNumber = ?", {key}));
            return;
        }
        QVERIFY(other.show(key));
        other.set(column, text);
        QVERIFY(other.save());
    }
    static QHash<QString, platform::TextBox *> catalogueBoxes(frmParts &w)
    {
        return {{"description", &w.txtPartsPartDescription},
                {"cost", &w.txtPartsPartCost},
                {"markup", &w.txtPartsPartMarkUp},
                {"sell", &w.txtPartsPartSellPrice}};
    }

private slots:
    void init()
    {
        shop = std::make_unique<OpenBusiness>();
        QVERIFY(shop->open());
        // BELT sells at the typed price (the mark-up Update Item stores for none); OIL at its
        // mark-up of 2.
        QVERIFY(shop->addCatalogueItem("7001", "BELT", "Fan belt", "10.00", "20.00"));
        QVERIFY(shop->addCatalogueItem("7002", "OIL", "Oil filter", "4.00", "8.00"));
        QVERIFY(shop->execute("Update PartsTable set PartsPartMarkUp = '0', PartsPartNotes = "
                              "'Top shelf' where PartsPartRecordNumber = '7001'"));
        QVERIFY(shop->execute("Update PartsTable set PartsPartMarkUp = '2', PartsPartNotes = "
                              "'' where PartsPartRecordNumber = '7002'"));
        QVERIFY(
            shop->execute("Update CustomSetupTable set LastPartsRec = 7002, NextPartsRec = 7003"));
        shop->rereadCounters();
    }
    void cleanup()
    {
        platform::destroyAllForms();
        shop.reset();
    }

    // The catalogue window shows the item, the counter stores, then the bay types over one box
    // and presses Update Item.
    void updateItemKeepsTheOtherComputersChange_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("otherColumn"); // "delete": the counter deletes the item
        QTest::addColumn<QString>("otherText");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("said"); // the boxes, in order
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown"); // the edit boxes after the save

        QTest::newRow("the counter's price, the bay's description")
            << "7001" << C::PartsPartSellPrice << "22.00"
            << "description"
            << "Fan belt, long" << QStringList{} << "BELT|Fan belt, long|10.00|0|22.00|Top shelf"
            << "7001|BELT|Fan belt, long|10.00|0|22.00|Top shelf";
        QTest::newRow("both change the description: the later save")
            << "7001" << C::PartsPartDescription << "Belt A"
            << "description"
            << "Belt B" << QStringList{} << "BELT|Belt B|10.00|0|20.00|Top shelf"
            << "7001|BELT|Belt B|10.00|0|20.00|Top shelf";
        QTest::newRow("the counter's cost, the bay's description: its mark-up prices it")
            << "7002" << C::PartsPartCost << "5"
            << "description"
            << "Oil filter XL" << QStringList{} << "OIL|Oil filter XL|5.00|2|10.00|"
            << "7002|OIL|Oil filter XL|5.00|2|10.00|";
        QTest::newRow("the counter's mark-up, the bay's cost: priced from both, and said")
            << "7002" << C::PartsPartMarkUp << "3"
            << "cost"
            << "5"
            << QStringList{"mark-up rate of 2 the Sell Rate you specified is not accurate.  The "
                           "Sell Rate has been re-calculated and will be saved as $10.00",
                           "mark-up rate of 3 the Sell Rate you specified is not accurate.  The "
                           "Sell Rate has been re-calculated and will be saved as $15.00"}
            << "OIL|Oil filter|5.00|3|15.00|"
            << "7002|OIL|Oil filter|5.00|3|15.00|";
        QTest::newRow("the bay's price under the counter's new mark-up: said")
            << "7001" << C::PartsPartMarkUp << "2"
            << "sell"
            << "25.00"
            << QStringList{"mark-up rate of 2 the Sell Rate you specified is not "
                           "accurate.  The Sell Rate has been re-calculated and will "
                           "be saved as $20.00"}
            << "BELT|Fan belt|10.00|2|20.00|Top shelf"
            << "7001|BELT|Fan belt|10.00|2|20.00|Top shelf";
        QTest::newRow("deleted: not brought back")
            << "7001"
            << "delete"
            << ""
            << "description"
            << "Fan belt, long"
            << QStringList{"The item could not be updated.\r\n\r\nThe item is no longer in the "
                           "system."}
            << "<none>"
            << "7001|BELT|Fan belt, long|10.00|0|20.00|Top shelf";
    }
    void updateItemKeepsTheOtherComputersChange()
    {
        QFETCH(QString, key);
        QFETCH(QString, otherColumn);
        QFETCH(QString, otherText);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QStringList, said);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        OtherComputer<frmParts> counter(shop->connection, qm::catalogueFields(),
                                        qm::updateCatalogueItem);

        // The bay: the catalogue from the menu, the item's row clicked.
        {
            ScriptedMessageBox none;
            shop->main().mnuFileParts_Click();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        frmParts &w = form<frmParts>();
        activate(w);
        auto *grid = static_cast<QAbstractItemView *>(w.DataGridPartsWarehouse.widget());
        int row = 0;
        while (row < w.AdodcPartsWarehouse.recordCount() &&
               w.DataGridPartsWarehouse.cellText(row, 0) != key)
            ++row;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 1)).center());
        QCOMPARE(w.txtPartsPartRecordNumber.text(), key);

        otherStores(counter, key, otherColumn, otherText);

        typeOver(*catalogueBoxes(w).value(box), typed);
        ScriptedMessageBox boxes;
        for (const QString &text : said)
            boxes.expect(text);
        w.cmdSave.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        for (const platform::MessageRequest &request : boxes.shown())
            QCOMPARE(request.title,
                     otherColumn == "delete" ? "Database Error" : "Sell Rate Correction");
        QCOMPARE(this->stored(key), stored);
        QCOMPARE(shownIn(qm::catalogueFields(), w), shown);
        QCOMPARE(platform::isLoaded<DiaUpdated>(), otherColumn != "delete");
    }

    // The item editor shows the item found by its number as typed, the counter stores, then the
    // bay types over one box and presses Save; the catalogue window it returns to shows the item.
    void editorSaveKeepsTheOtherComputersChange_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("otherColumn"); // "delete": the counter deletes the item
        QTest::addColumn<QString>("otherText");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown"); // the catalogue's edit boxes after the return

        QTest::newRow("the counter's price, the bay's description")
            << "BELT" << C::PartsPartSellPrice << "22.00"
            << "description"
            << "Fan belt, long" << QStringList{} << "BELT|Fan belt, long|10.00|0|22.00|Top shelf"
            << "7001|BELT|Fan belt, long|10.00|0|22.00|Top shelf";
        QTest::newRow("both change the description: the later save")
            << "BELT" << C::PartsPartDescription << "Belt A"
            << "description"
            << "Belt B" << QStringList{} << "BELT|Belt B|10.00|0|20.00|Top shelf"
            << "7001|BELT|Belt B|10.00|0|20.00|Top shelf";
        QTest::newRow("the counter's mark-up, the bay's cost: priced from both, and said")
            << "OIL" << C::PartsPartMarkUp << "3"
            << "cost"
            << "5"
            << QStringList{"mark-up rate of 2 the Sell Rate you specified is not accurate.  The "
                           "Sell Rate has been re-calculated and will be saved as $10.00",
                           "mark-up rate of 3 the Sell Rate you specified is not accurate.  The "
                           "Sell Rate has been re-calculated and will be saved as $15.00"}
            << "OIL|Oil filter|5.00|3|15.00|"
            << "7002|OIL|Oil filter|5.00|3|15.00|";
        QTest::newRow("deleted: not brought back")
            << "BELT"
            << "delete"
            << ""
            << "description"
            << "Fan belt, long"
            << QStringList{"The item could not be updated.\r\n\r\nThe item is no longer in the "
                           "system."}
            << "<none>"
            << "";
    }
    void editorSaveKeepsTheOtherComputersChange()
    {
        QFETCH(QString, number);
        QFETCH(QString, otherColumn);
        QFETCH(QString, otherText);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QStringList, said);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        OtherComputer<frmAddPartsToSystem> counter(shop->connection, qm::editorFields(),
                                                   qm::updateEditedItem);
        const QString key = number == "BELT" ? "7001" : "7002";

        // The bay: the editor as Add or Edit Items opens it, the number typed key by key.
        frmAddPartsToSystem &w = form<frmAddPartsToSystem>();
        w.txtCameFrom.setText("Parts");
        activate(w);
        {
            ScriptedMessageBox none;
            w.txtPartsPartNumber.setFocus();
            QTest::keyClicks(w.txtPartsPartNumber.widget(), number);
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        QVERIFY(w.partOnFile());

        otherStores(counter, key, otherColumn, otherText);

        const QHash<QString, platform::TextBox *> boxes{{"description", &w.txtPartsPartDescription},
                                                        {"cost", &w.txtPartsPartCost}};
        typeOver(*boxes.value(box), typed);
        ScriptedMessageBox script;
        for (const QString &text : said)
            script.expect(text);
        w.cmdSave.click();
        QVERIFY2(script.allShown(), qPrintable(script.problems()));
        QCOMPARE(this->stored(key), stored);
        if (otherColumn == "delete") {
            QCOMPARE(script.shown().first().title, "Database Error");
            QVERIFY(!platform::isLoaded<DiaUpdated>());
            QVERIFY(platform::isLoaded<frmAddPartsToSystem>());
            QCOMPARE(w.txtPartsPartDescription.text(), typed); // nothing typed is lost
            return;
        }
        for (const platform::MessageRequest &request : script.shown())
            QCOMPARE(request.title, "Sell Rate Correction");
        QVERIFY(platform::isLoaded<DiaUpdated>());
        QVERIFY(!platform::isLoaded<frmAddPartsToSystem>());
        QCOMPARE(shownIn(qm::catalogueFields(), form<frmParts>()), shown);
    }

    // Both computers type a number the catalogue does not hold; the counter stores its item
    // first (through the new-key protocol, as its editor does), then the bay saves its own: in the
    // item editor, or by Add Item of a work order, whose "not in the system" OK adds the item
    // through the editor unseen. The catalogue keeps the counter's item, nothing else is stored in
    // it and no record counter moves; the work order's line takes the figures typed in its entry
    // row. An item of another number is added as with one computer.
    void newItemStoredMeanwhileStaysAsStored_data()
    {
        QTest::addColumn<QString>("path");        // "editor" or "work order"
        QTest::addColumn<QString>("otherNumber"); // the counter's item
        QTest::addColumn<QString>("cost");        // typed by the bay, as the sell price
        QTest::addColumn<QString>("sell");
        QTest::addColumn<bool>("duringQuestion"); // the counter stores while below cost is asked
        QTest::addColumn<QStringList>("said");
        // The rows after 7002: key|number|description|cost|mark-up|sell price.
        QTest::addColumn<QStringList>("catalogue");
        // The work order's line: number|description|qty|cost|sell|total|item key.
        QTest::addColumn<QString>("line");
        // In the window the bay is back in.
        QTest::addColumn<QString>("shownDescription");

        const QString editorSaid = "Item # WIPER was added to the system after this window "
                                   "looked it up.\r\n\r\nNothing was stored from this window.  "
                                   "The item is shown as it is stored.";
        const QString lineSaid = "Item # WIPER was added to the system after this window looked "
                                 "it up.\r\n\r\nThe item was left as it is stored.  The work "
                                 "order's line takes the description, cost and sell rate you "
                                 "entered.";
        const QString notInSystem = "You have entered an item that is not in the system.";
        const QString countersItem = "7003|WIPER|Wiper 22in B|6.00||11.00";

        QTest::newRow("editor: the counter's item stored before Save")
            << "editor"
            << "WIPER"
            << "5"
            << "9" << false << QStringList{editorSaid} << QStringList{countersItem} << ""
            << "Wiper 22in B";
        // The look-up ignores letter case, and so does the add's.
        QTest::newRow("editor: the counter's item stored as wiper")
            << "editor"
            << "wiper"
            << "5"
            << "9" << false << QStringList{editorSaid}
            << QStringList{"7003|wiper|Wiper 22in B|6.00||11.00"} << ""
            << "Wiper 22in B";
        QTest::newRow("editor: another number stored, WIPER added")
            << "editor"
            << "WIPER-B"
            << "5"
            << "9" << false << QStringList{"Item added to system."}
            << QStringList{"7003|WIPER-B|Wiper 22in B|6.00||11.00",
                           "7004|WIPER|Wiper blade A|5.00||9.00"}
            << ""
            << "Wiper blade A";
        // The editor's own look-up of the unseen add finds the counter's item.
        QTest::newRow("work order: the counter's item stored before Add Item")
            << "work order"
            << "WIPER"
            << "5"
            << "9" << false << QStringList{notInSystem, lineSaid} << QStringList{countersItem}
            << "WIPER|Wiper blade A|2.0|5.00|9.00|18.00|7003" // 2 x 9.00
            << "Wiper 22in B";
        // The editor's look-up missed it too: found inside the add's write.
        QTest::newRow("work order: the counter's item stored while below cost is asked")
            << "work order"
            << "WIPER"
            << "10"
            << "8" << true << QStringList{notInSystem, "The sell price is BELOW Cost!", lineSaid}
            << QStringList{countersItem}
            << "WIPER|Wiper blade A|2.0|10.00|8.00|16.00|7003" // 2 x 8.00
            << "Wiper 22in B";
        QTest::newRow("work order: another number stored, WIPER added")
            << "work order"
            << "WIPER-B"
            << "5"
            << "9" << false << QStringList{notInSystem, "Item added to system."}
            << QStringList{"7003|WIPER-B|Wiper 22in B|6.00||11.00",
                           "7004|WIPER|Wiper blade A|5.00||9.00"}
            << "WIPER|Wiper blade A|2.0|5.00|9.00|18.00|7004"
            << "Wiper blade A";
    }
    void newItemStoredMeanwhileStaysAsStored()
    {
        QFETCH(QString, path);
        QFETCH(QString, otherNumber);
        QFETCH(QString, cost);
        QFETCH(QString, sell);
        QFETCH(bool, duringQuestion);
        QFETCH(QStringList, said);
        QFETCH(QStringList, catalogue);
        QFETCH(QString, line);
        QFETCH(QString, shownDescription);
        const bool editor = path == "editor";
        // The counter's add: numbered from the stored record counter in its own transaction.
        const auto counterStores = [&] {
            const qm::NumberedRow added = qm::addNumberedRow(
                shop->connection, {qm::Counter::Parts},
                [&](platform::Connection &connection, const QStringList &keys, QString *) {
                    return connection.execute(
                        "Insert into PartsTable (PartsPartRecordNumber, PartsPartNumber, "
                        "PartsPartDescription, PartsPartCost, PartsPartMarkUp, "
                        "PartsPartSellPrice) values (?, ?, 'Wiper 22in B', '6.00', '', '11.00')",
                        {keys.at(0), otherNumber});
                });
            QVERIFY(added.ok);
            QCOMPARE(added.keys, QStringList{"7003"});
        };

        // The bay types the number key by key, then the rest of the item.
        frmAddPartsToSystem *w = nullptr;
        frmInvoiceHeader &main = shop->main();
        if (editor) {
            w = &form<frmAddPartsToSystem>();
            w->txtCameFrom.setText("Parts");
            activate(*w);
            ScriptedMessageBox none;
            w->txtPartsPartNumber.setFocus();
            QTest::keyClicks(w->txtPartsPartNumber.widget(), "WIPER");
            QVERIFY(!w->partOnFile());
            typeOver(w->txtPartsPartDescription, "Wiper blade A");
            typeOver(w->txtPartsPartCost, cost);
            typeOver(w->txtPartsPartSellPrice, sell);
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        } else {
            QVERIFY(shop->addDocument("2001", "1001", "ORDER", "OPEN",
                                      {{"InvoiceBillToCustomerName", "Kim Lee"}}));
            ScriptedMessageBox none;
            shop->show("2001");
            activate(main);
            main.txtPartNumber.setFocus();
            QTest::keyClicks(main.txtPartNumber.widget(), "WIPER");
            QVERIFY(!main.partOnFile());
            typeOver(main.txtDescription, "Wiper blade A");
            typeOver(main.txtQty, "2");
            typeOver(main.txtCost, cost);
            typeOver(main.txtSellRate, sell);
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        if (!duringQuestion)
            counterStores();

        ScriptedMessageBox boxes;
        for (const QString &text : said) {
            if (text.startsWith("The sell price is BELOW"))
                boxes.expect(text, Answer::Yes, counterStores);
            else
                boxes.expect(text);
        }
        if (editor)
            w->cmdSave.click();
        else
            main.cmdAddPartToInvoice.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // The new boxes are plain: OK, no icon, no title.
        const platform::MessageRequest &last = boxes.shown().last();
        QCOMPARE(last.buttons, int(platform::OkOnly));
        QCOMPARE(last.icon, 0);
        QCOMPARE(last.title, "");

        QCOMPARE(shop->value("Select group_concat(PartsPartRecordNumber || '|' || PartsPartNumber "
                             "|| '|' || PartsPartDescription || '|' || PartsPartCost || '|' || "
                             "PartsPartMarkUp || '|' || PartsPartSellPrice, ',') from (Select * "
                             "from PartsTable where PartsPartRecordNumber > '7002' order by "
                             "PartsPartRecordNumber)")
                     .split(','),
                 catalogue);
        // The counter's add moved the record counter once; the bay's moves it only when it adds.
        QCOMPARE(shop->value("Select NextPartsRec from CustomSetupTable"),
                 catalogue.size() == 1 ? "7004" : "7005");
        if (editor) {
            const bool kept = catalogue.size() == 1;
            QCOMPARE(platform::isLoaded<frmAddPartsToSystem>(), kept);
            if (kept) {
                // Shown as stored, ready to be changed by Save.
                QVERIFY(w->partOnFile());
                QCOMPARE(w->txtPartsPartRecordNumber.text(), "7003");
                QCOMPARE(w->txtPartsPartDescription.text(), shownDescription);
                QCOMPARE(w->txtPartsPartSellPrice.text(), "11.00");
            } else {
                QCOMPARE(form<frmParts>().txtPartsPartDescription.text(), shownDescription);
            }
            return;
        }
        QCOMPARE(shop->value("Select PartsOnInvoicePartNumber || '|' || "
                             "PartsOnInvoicePartDescription || '|' || PartsOnInvoiceQty || '|' || "
                             "PartsOnInvoicePartCost || '|' || PartsOnInvoicePartSellPrice || '|' "
                             "|| PartsOnInvoiceTotalSellPrice || '|' || "
                             "PartsOnInvoicePartRecordNumber from PartsOnInvoiceTable where "
                             "PartsOnInvoiceInvoiceRecordNumber = '2001'"),
                 line);
        QCOMPARE(shop->count("Select * from PartsOnInvoiceTable"), 1);
        // The entry row shows the number again, looked up in the catalogue.
        QVERIFY(!platform::isLoaded<frmAddPartsToSystem>());
        QCOMPARE(main.txtPartNumber.text(), "WIPER");
        QVERIFY(main.partOnFile());
        QCOMPARE(main.txtDescription.text(), shownDescription);
    }
};

QTEST_MAIN(tst_itemtwocomputers)
#include "tst_itemtwocomputers.moc"
