// Two computers on one item: the counter's copy of the program stores a change of an item (or
// deletes it) while this one, the bay's, shows the item in the catalogue window or the item
// editor; then the bay changes a box of its own and saves. What the counter stored stays unless
// the bay typed over the same box, a price a mark-up works out from both is said, a deleted item
// is never brought back, and the bay's window shows the item as stored.
#include "items/frmAddPartsToSystem.h"
#include "items/frmParts.h"
#include "items/itemstore.h"
#include "platform/recordset.h"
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

    // The work-order window's unseen add of an item on file writes the entry row's description,
    // cost and sell price together: stored whole from the entry row, also a box that holds what
    // the editor's look-up showed while the counter stored another text meanwhile.
    void unseenAddStoresTheEntryRowWhole_data()
    {
        QTest::addColumn<QString>("otherColumn");
        QTest::addColumn<QString>("otherText");
        QTest::addColumn<QString>("stored");
        QTest::newRow("the counter's description") << C::PartsPartDescription << "Belt, other"
                                                   << "BELT|Fan belt|10.00|0|8.00|Top shelf";
        QTest::newRow("the counter's cost") << C::PartsPartCost << "7"
                                            << "BELT|Fan belt|10.00|0|8.00|Top shelf";
        QTest::newRow("the counter's mark-up stays: no box of the entry row")
            << C::PartsPartMarkUp << "0.5"
            << "BELT|Fan belt|10.00|0.5|5.00|Top shelf";
    }
    void unseenAddStoresTheEntryRowWhole()
    {
        QFETCH(QString, otherColumn);
        QFETCH(QString, otherText);
        QFETCH(QString, stored);
        OtherComputer<frmAddPartsToSystem> counter(shop->connection, qm::editorFields(),
                                                   qm::updateEditedItem);
        frmInvoiceHeader &main = shop->main();
        // The entry row sells BELT below its cost; while the person is asked about it, the
        // counter stores its change.
        ScriptedMessageBox boxes;
        boxes.expect("The sell price is BELOW Cost!", Answer::Yes, [&] {
            QVERIFY(counter.show("7001"));
            counter.set(otherColumn, otherText);
            QVERIFY(counter.save());
        });
        if (otherColumn == C::PartsPartMarkUp)
            boxes.expect("mark-up rate of 0.5 the Sell Rate you specified is not accurate.  The "
                         "Sell Rate has been re-calculated and will be saved as $5.00");
        frmAddPartsToSystem::addFromWorkOrder("BELT", "Fan belt", "10", "8");
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(this->stored("7001"), stored);
        // The entry row shows the item as stored.
        QCOMPARE(main.txtPartNumber.text(), "BELT");
        QCOMPARE(main.txtDescription.text(), "Fan belt");
        QCOMPARE(main.txtSellRate.text(), stored.section('|', 4, 4));
    }
};

QTEST_MAIN(tst_itemtwocomputers)
#include "tst_itemtwocomputers.moc"
