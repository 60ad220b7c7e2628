// The item grid and its entry row as a person drives them, by mouse and key: clicks on a line
// (also on the one already highlighted), key moves, Tax, Update Item, Remove Item, a button
// pressed twice in quick succession, and Enter in the boxes of the window. After each run of
// presses every stored line and the work order's stored totals are compared with figures worked
// out by hand.
#include "platform/recordset.h"
#include "tests/businesssupport/openbusiness.h"
#include "tests/support/scriptedmessagebox.h"
#include "window/frmInvoiceHeader.h"

#include <QApplication>
#include <QTableView>
#include <QTest>

using platform::Answer;

class tst_itemgrid : public QObject
{
    Q_OBJECT

    std::unique_ptr<OpenBusiness> shop;

    frmInvoiceHeader &main() { return shop->main(); }

    // Work order 1001 (record 2001), taxable at .065; OIL sells at 7.99, FLT at 12.50.
    void openWorkOrder()
    {
        QVERIFY(shop->addDocument("2001", "1001", "ORDER", "OPEN",
                                  {{"InvoiceBillToCustomerName", "Acme Farms"},
                                   {"InvoiceBillToCustomerNumber", "4001"},
                                   {"InvoiceTaxableYesNo", "Yes"},
                                   {"InvoiceTaxRate", ".065"},
                                   {"InvoiceLocalTaxRate", ".015"},
                                   {"InvoiceStateTaxRate", ".05"},
                                   {"InvoiceBalance", "0.00"},
                                   {"InvoiceLaborDescription", "Oil change"}}));
        QVERIFY(shop->addCatalogueItem("7001", "OIL", "Oil filter", "4.00", "7.99"));
        QVERIFY(shop->addCatalogueItem("7002", "FLT", "Fuel filter", "6.00", "12.50"));
        shop->rereadCounters();
        ScriptedMessageBox none;
        shop->show("2001");
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        frmInvoiceHeader &w = main();
        w.showModeless();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

    QTableView *grid() { return static_cast<QTableView *>(main().DataGridPartsOnInvoice.widget()); }

    // Puts the focus into a box as a click does (its text then selected) and types over it.
    void typeInto(platform::TextBox &box, const QString &text)
    {
        box.setFocus();
        QVERIFY(box.widget()->hasFocus());
        QTest::keyClicks(box.widget(), text);
    }
    void clickLine(int row)
    {
        QTableView *view = grid();
        int column = 0;
        while (view->isColumnHidden(column))
            ++column;
        const QRect cell = view->visualRect(view->model()->index(row, column));
        QVERIFY(cell.isValid());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }
    static void press(platform::CommandButton &button)
    {
        QVERIFY(button.widget()->isVisible() && button.widget()->isEnabled());
        QTest::mouseClick(button.widget(), Qt::LeftButton);
    }

    // One step as the person does it:
    //   "add OIL 2.25" or "add OIL 3 6.50"  item number, quantity (and a sell price typed over
    //                                       the catalogue's) typed, then Enter
    //   "click 1"                           a click on the grid's second line from the top
    //   "down", "up"                        a key move in the grid
    //   "qty 4"                             4 typed over the quantity
    //   "tax", "update", "remove"           a click on the button
    //   "update twice", "tax twice"         two quick presses of the button
    //   "enter on grid"                     Enter with the focus in the grid
    void step(const QString &text)
    {
        frmInvoiceHeader &w = main();
        const QStringList word = text.split(u' ');
        if (word[0] == "add") {
            typeInto(w.txtPartNumber, word[1]);
            typeInto(w.txtQty, word[2]);
            if (word.size() > 3)
                typeInto(w.txtSellRate, word[3]);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else if (word[0] == "click") {
            clickLine(word[1].toInt());
        } else if (word[0] == "down" || word[0] == "up") {
            grid()->setFocus();
            QTest::keyClick(grid(), word[0] == "down" ? Qt::Key_Down : Qt::Key_Up);
        } else if (word[0] == "qty") {
            typeInto(w.txtQty, word[1]);
        } else if (word[0] == "enter") {
            grid()->setFocus();
            QTest::keyClick(grid(), Qt::Key_Return);
        } else {
            platform::CommandButton &button = word[0] == "tax"      ? w.cmdTaxableYesNo
                                              : word[0] == "update" ? w.cmdUpdate
                                                                    : w.CmdDeletePart;
            press(button);
            if (word.size() > 1) // the second press at once, before anything else happens
                press(button);
        }
    }

    // The stored lines, oldest first: item, quantity, cost, sell price, total and flag.
    QStringList storedLines()
    {
        QStringList lines;
        platform::Connection connection;
        platform::Recordset rs;
        if (!connection.open(shop->connection) ||
            !rs.open(connection,
                     QStringLiteral("Select * from PartsOnInvoiceTable where "
                                    "PartsOnInvoiceInvoiceRecordNumber = '2001' order by "
                                    "VAL(PartsOnInvoiceRecordNumber)")))
            return {QStringLiteral("<unread>")};
        for (; !rs.eof(); rs.moveNext())
            lines << QStringList{rs.text(QStringLiteral("PartsOnInvoicePartNumber")),
                                 QString::number(
                                     rs.value(QStringLiteral("PartsOnInvoiceQty")).toDouble()),
                                 rs.text(QStringLiteral("PartsOnInvoicePartCost")),
                                 rs.text(QStringLiteral("PartsOnInvoicePartSellPrice")),
                                 rs.text(QStringLiteral("PartsOnInvoiceTotalSellPrice")),
                                 rs.text(QStringLiteral("PartsOnInvoiceTaxableYesNo"))}
                         .join(u' ');
        return lines;
    }
    // Taxable items, non-taxable items, sub total, tax and total as stored.
    QString storedTotals()
    {
        QStringList totals;
        for (const char *column : {"InvoiceTaxableItems", "InvoiceNonTaxableItems",
                                   "InvoiceTotalParts", "InvoiceTaxAmount", "InvoiceTotal"})
            totals << shop->value(
                QStringLiteral("Select %1 from InvoiceTable where InvoiceRecordNumber = '2001'")
                    .arg(QLatin1String(column)));
        return totals.join(u' ');
    }

private slots:
    void init()
    {
        shop = std::make_unique<OpenBusiness>();
        QVERIFY(shop->open());
    }
    void cleanup()
    {
        platform::destroyAllForms();
        shop.reset();
    }

    void pressesWriteOnlyWhatThePersonChose_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("boxes"); // expected, in order; questions answered Yes
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("totals");

        const QStringList twoOil{"add OIL 2", "add OIL 3 6.50"};
        QTest::newRow("tax on a clicked new line")
            << QStringList{"add OIL 2.25", "click 0", "tax"} << QStringList{}
            << QStringList{"OIL 2.25 4.00 7.99 17.98 N/T"} << "0.00 17.98 17.98 0.00 17.98";
        QTest::newRow("add item then tax with no click")
            << QStringList{"add OIL 2.25", "tax"} << QStringList{}
            << QStringList{"OIL 2.25 4.00 7.99 17.98 N/T"} << "0.00 17.98 17.98 0.00 17.98";
        QTest::newRow("tax on the lower of two lines of one item")
            << (twoOil + QStringList{"click 1", "tax"}) << QStringList{}
            << QStringList{"OIL 2 4.00 7.99 15.98 N/T", "OIL 3 4.00 6.50 19.50 T"}
            << "19.50 15.98 35.48 1.27 36.75";
        QTest::newRow("tax twice on the lower line takes it back")
            << (twoOil + QStringList{"click 1", "tax", "tax"}) << QStringList{}
            << QStringList{"OIL 2 4.00 7.99 15.98 T", "OIL 3 4.00 6.50 19.50 T"}
            << "35.48 0.00 35.48 2.31 37.79";
        QTest::newRow("tax pressed twice quickly on the lower line")
            << (twoOil + QStringList{"click 1", "tax twice"}) << QStringList{}
            << QStringList{"OIL 2 4.00 7.99 15.98 T", "OIL 3 4.00 6.50 19.50 T"}
            << "35.48 0.00 35.48 2.31 37.79";
        QTest::newRow("tax on the line of a typed price, twice")
            << (twoOil + QStringList{"click 0", "tax", "tax"}) << QStringList{}
            << QStringList{"OIL 2 4.00 7.99 15.98 T", "OIL 3 4.00 6.50 19.50 T"}
            << "35.48 0.00 35.48 2.31 37.79";
        QTest::newRow("update item then tax")
            << (twoOil + QStringList{"click 1", "qty 4", "update", "tax"}) << QStringList{}
            << QStringList{"OIL 4 4.00 7.99 31.96 N/T", "OIL 3 4.00 6.50 19.50 T"}
            << "19.50 31.96 51.46 1.27 52.73";
        QTest::newRow("update item twice")
            << (twoOil + QStringList{"click 1", "qty 4", "update twice"})
            << QStringList{"The item could not be updated because it is not correctly selected."}
            << QStringList{"OIL 4 4.00 7.99 31.96 T", "OIL 3 4.00 6.50 19.50 T"}
            << "51.46 0.00 51.46 3.34 54.80";
        QTest::newRow("update item of the line a key move reached")
            << (twoOil + QStringList{"click 0", "down", "qty 5", "update"}) << QStringList{}
            << QStringList{"OIL 5 4.00 7.99 39.95 T", "OIL 3 4.00 6.50 19.50 T"}
            << "59.45 0.00 59.45 3.86 63.31";
        QTest::newRow("update item after add item, no click")
            << QStringList{"add OIL 2", "qty 6", "update"}
            << QStringList{"The item could not be updated because it is not correctly selected."}
            << QStringList{"OIL 2 4.00 7.99 15.98 T"} << "15.98 0.00 15.98 1.04 17.02";
        QTest::newRow("remove item of a clicked line")
            << (twoOil + QStringList{"click 1", "remove"})
            << QStringList{"Are you sure you want to remove Item # OIL from this invoice?"}
            << QStringList{"OIL 3 4.00 6.50 19.50 T"} << "19.50 0.00 19.50 1.27 20.77";
        QTest::newRow("enter on the grid after a click adds the line again")
            << QStringList{"add FLT 3", "click 0", "enter on grid"} << QStringList{}
            << QStringList{"FLT 3 6.00 12.50 37.50 T", "FLT 3 6.00 12.50 37.50 T"}
            << "75.00 0.00 75.00 4.88 79.88";
    }
    void pressesWriteOnlyWhatThePersonChose()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, lines);
        QFETCH(QString, totals);
        openWorkOrder();
        ScriptedMessageBox shown;
        for (const QString &box : boxes)
            shown.expect(box, box.startsWith("Are you sure") ? Answer::Yes : Answer::Ok);
        for (const QString &text : steps) {
            step(text);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY2(shown.allShown(), qPrintable(shown.problems()));
        QCOMPARE(storedLines(), lines);
        QCOMPARE(storedTotals(), totals);
        // The window shows what was stored.
        frmInvoiceHeader &w = main();
        QCOMPARE(w.lblTotal.caption(),
                 QStringLiteral("Sub Total     $") + totals.split(u' ').at(2));
        QCOMPARE(w.AdodcPartsOnInvoice.recordCount(), lines.size());
    }

    // Update Item and Tax leave the line they wrote highlighted, and the entry row as the
    // catalogue fills it, with quantity 1.
    void writtenLineStaysHighlighted_data()
    {
        QTest::addColumn<QString>("press");
        QTest::newRow("update") << "update";
        QTest::newRow("tax") << "tax";
    }
    void writtenLineStaysHighlighted()
    {
        QFETCH(QString, press);
        openWorkOrder();
        ScriptedMessageBox none;
        for (const char *text : {"add OIL 2", "add OIL 3 6.50", "click 1", "qty 4"})
            step(QString::fromLatin1(text));
        frmInvoiceHeader &w = main();
        const QString lowerKey = w.txtPartsOnInvoiceRecordNumber.text();
        step(press);
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(w.DataGridPartsOnInvoice.row(), 1);
        QCOMPARE(w.AdodcPartsOnInvoice.text("PartsOnInvoiceRecordNumber"), lowerKey);
        QCOMPARE(w.txtPartsOnInvoiceRecordNumber.text(), lowerKey);
        QCOMPARE(w.txtPartNumber.text(), "OIL");
        QCOMPARE(w.txtQty.text(), "1");
        QCOMPARE(w.txtSellRate.text(), "7.99");
        QCOMPARE(w.txtTaxableYesNo.text(),
                 w.AdodcPartsOnInvoice.text("PartsOnInvoiceTaxableYesNo"));
    }

    // Update Item and Tax on a database that can no longer be read (replaced by a file that is
    // not one): one failure, one box, and nothing shown as done.
    void unreadableDatabaseGivesOneBox_data()
    {
        QTest::addColumn<QString>("press");
        QTest::newRow("update") << "update";
        QTest::newRow("tax") << "tax";
        QTest::newRow("tax on the line written last") << "update tax";
    }
    void unreadableDatabaseGivesOneBox()
    {
        QFETCH(QString, press);
        openWorkOrder();
        {
            ScriptedMessageBox none;
            step("add OIL 2");
            step("click 0");
            step("qty 3");
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        const QStringList presses = press.split(u' ');
        for (qsizetype i = 0; i + 1 < presses.size(); ++i) {
            ScriptedMessageBox none;
            step(presses.at(i));
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        QVERIFY(shop->folder->writeFile("Shop.mdb", "not a database, just text"));
        QList<platform::MessageRequest> boxes;
        platform::setMessageResponder([&boxes](const platform::MessageRequest &request) {
            boxes << request;
            return platform::MessageReply{};
        });
        step(presses.last());
        platform::setMessageResponder({});
        QStringList texts;
        for (const platform::MessageRequest &box : boxes)
            texts << box.title + ": " + box.text;
        QVERIFY2(boxes.size() == 1, qPrintable(texts.join("\n")));
        QCOMPARE(boxes.at(0).icon, int(platform::IconCritical));
        QVERIFY(main().Frame5.visible());
    }

    // Enter in a box of the document's header (or any box outside the entry row and the grid)
    // is no Add Item: nothing is stored, whether the entry row holds the catalogue's refill
    // after Add Item or the copy of a clicked line.
    void enterOutsideTheEntryRowAddsNoLine_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("clicked");
        for (const char *box : {"txtCustomerPurchaseOrder", "txtCustomerName",
                                "txtCustomerAddress1", "txtCustomerAddress2", "txtCustomerCity",
                                "txtCustomerState", "txtCustomerZip", "txtCustomerPhoneNumber",
                                "txtCustomerFaxNumber", "txtCustomerContactName", "txtShipVia"})
            for (bool clicked : {false, true})
                QTest::addRow("%s, after %s", box, clicked ? "a click on a line" : "add item")
                    << QString::fromLatin1(box) << clicked;
    }
    void enterOutsideTheEntryRowAddsNoLine()
    {
        QFETCH(QString, box);
        QFETCH(bool, clicked);
        openWorkOrder();
        frmInvoiceHeader &w = main();
        const std::map<QString, platform::TextBox *> boxes{
            {"txtCustomerPurchaseOrder", &w.txtCustomerPurchaseOrder},
            {"txtCustomerName", &w.txtCustomerName},
            {"txtCustomerAddress1", &w.txtCustomerAddress1},
            {"txtCustomerAddress2", &w.txtCustomerAddress2},
            {"txtCustomerCity", &w.txtCustomerCity},
            {"txtCustomerState", &w.txtCustomerState},
            {"txtCustomerZip", &w.txtCustomerZip},
            {"txtCustomerPhoneNumber", &w.txtCustomerPhoneNumber},
            {"txtCustomerFaxNumber", &w.txtCustomerFaxNumber},
            {"txtCustomerContactName", &w.txtCustomerContactName},
            {"txtShipVia", &w.txtShipVia}};
        ScriptedMessageBox none;
        step("add FLT 3");
        if (clicked)
            step("click 0");
        const QStringList before = storedLines();
        const QString totalsBefore = storedTotals();
        platform::TextBox &typed = *boxes.at(box);
        typeInto(typed, QStringLiteral("Dock 3"));
        QTest::keyClick(typed.widget(), Qt::Key_Return);
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(storedLines(), before);
        QCOMPARE(storedTotals(), totalsBefore);
        QCOMPARE(typed.text(), QStringLiteral("Dock 3"));
    }
};

QTEST_MAIN(tst_itemgrid)
#include "tst_itemgrid.moc"
