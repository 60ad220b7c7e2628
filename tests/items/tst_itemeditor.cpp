// The item editor: the look-up as the number is typed, Save as an update or an add, its
// refusals and below-cost question, the unseen add of the work-order window and the return.
#include "items/frmAddPartsToSystem.h"
#include "items/frmParts.h"
#include "shared/values.h"
#include "startup/DiaUpdated.h"
#include "startup/frmCustomSetup.h"
#include "tests/businesssupport/openbusiness.h"
#include "tests/support/formfixtures.h"
#include "tests/support/scriptedmessagebox.h"
#include "window/frmInvoiceHeader.h"

#include <QApplication>
#include <QTest>

#include <algorithm>

using platform::Answer;
using platform::form;

// Each test slot gets a fresh OpenBusiness from init, holding one catalogue item OIL at record
// 7001 with the next-record counter at 7002. Cleanup destroys every form before the business, so
// no form outlives the data it was opened against.
class tst_itemeditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<OpenBusiness> shop;

    // Reads one column of the item with the given part number. The column name is spliced into the
    // SQL text and only the number is bound as a parameter, so column must be a plain column name
    // like the ones these tests pass.
    QString item(const QString &number, const QString &column)
    {
        return shop->value(
            QStringLiteral("Select %1 from PartsTable where PartsPartNumber = ?").arg(column),
            {number});
    }
    // The editor as the catalogue window's Add or Edit Items leaves it.
    frmAddPartsToSystem &editor()
    {
        // Setting txtCameFrom to Parts is what the tests below rely on when Save and Main Menu
        // return to frmParts. addFromWorkOrder leaves it as frmInvoiceHeader instead.
        frmAddPartsToSystem &dialog = form<frmAddPartsToSystem>();
        dialog.txtCameFrom.setText("Parts");
        return dialog;
    }
    static void typeInto(platform::TextBox &box, const QString &text)
    {
        // Sets every prefix in turn, so "OIL" becomes "O", then "OI", then "OIL", and the change
        // handling runs as if each key were typed. An empty text sets nothing at all.
        for (int i = 1; i <= text.size(); ++i)
            box.setText(text.left(i));
    }

private slots:
    void init()
    {
        shop = std::make_unique<OpenBusiness>();
        QVERIFY(shop->open());
        // Record 7001 has number OIL, cost 4.00 and sell 9.50. The next statement gives it mark-up
        // 2 and a note that a later Save must leave alone.
        QVERIFY(shop->addCatalogueItem("7001", "OIL", "Oil filter", "4.00", "9.50"));
        QVERIFY(shop->execute("Update PartsTable set PartsPartMarkUp = '2', PartsPartNotes = "
                              "'Top shelf' where PartsPartRecordNumber = '7001'"));
        // With these counters a new item gets record 7002, and the counter then moves on to 7003.
        QVERIFY(shop->execute("Update CustomSetupTable set LastPartsRec = 7001, NextPartsRec = "
                              "7002"));
        // Reread after the SQL change, so that the setup counters the later checks read start from
        // 7001 and 7002.
        shop->rereadCounters();
    }
    void cleanup()
    {
        // Forms are destroyed while the business they read from still exists.
        platform::destroyAllForms();
        shop.reset();
    }

    void typingLooksTheNumberUpAtEveryChange()
    {
        // Nothing is expected, so any message box shown during the test is recorded as a problem
        // and fails the check at the end.
        ScriptedMessageBox none;
        frmAddPartsToSystem &w = editor();
        // Save starts disabled because the number box is still empty.
        QVERIFY(!w.cmdSave.enabled());
        // Left-over text that a look-up finding nothing must clear.
        w.txtPartsPartDescription.setText("left over");
        typeInto(w.txtPartsPartNumber, "OI");
        // After "O" and "OI" nothing matches. The item is not on file, the number is not bold and
        // the description is cleared, yet Save is enabled because a number is present.
        QVERIFY(!w.partOnFile());
        QVERIFY(!w.txtPartsPartNumber.fontBold());
        QCOMPARE(w.txtPartsPartDescription.text(), "");
        QVERIFY(w.cmdSave.enabled());
        // Completing the number to OIL finds record 7001 and fills every box from it, the last
        // record viewed included.
        w.txtPartsPartNumber.setText("OIL");
        QVERIFY(w.partOnFile());
        QVERIFY(w.txtPartsPartNumber.fontBold());
        QCOMPARE(w.txtPartsPartDescription.text(), "Oil filter");
        QCOMPARE(w.txtPartsPartCost.text(), "4.00");
        QCOMPARE(w.txtPartsPartMarkUp.text(), "2");
        QCOMPARE(w.txtPartsPartSellPrice.text(), "9.50");
        QCOMPARE(w.txtPartsPartRecordNumber.text(), "7001");
        QCOMPARE(w.txtLastRecordViewed.text(), "7001");

        // Emptying the number only disables Save.
        w.txtPartsPartNumber.setText("");
        QVERIFY(!w.cmdSave.enabled());
        // The previous look-up result stays: the item still counts as on file and its boxes keep
        // their text.
        QVERIFY(w.partOnFile());
        QCOMPARE(w.txtPartsPartDescription.text(), "Oil filter");

        // An apostrophe disappears at once.
        w.txtPartsPartNumber.setText("OI'L");
        // The box comes back without the apostrophe, and the stripped number OIL is found again.
        QCOMPARE(w.txtPartsPartNumber.text(), "OIL");
        QVERIFY(w.partOnFile());
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
    }

    void saveOfAFoundNumberUpdatesThatItem()
    {
        frmAddPartsToSystem &w = editor();
        {
            // The stored mark-up prices the new cost: Save says so.
            ScriptedMessageBox boxes;
            // Cost 5 with the stored mark-up 2 prices the item at 5 × 2 = 10.00. That differs from
            // the 9.50 still shown, so a correction box is expected.
            boxes.expect("will be saved as $10.00");
            typeInto(w.txtPartsPartNumber, "OIL");
            w.txtPartsPartDescription.setText("Oil filter, long");
            w.txtPartsPartCost.setText("5");
            w.cmdSave_Click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
            // The correction is the first box shown, under its own title.
            QCOMPARE(boxes.shown().at(0).title, "Sell Rate Correction");
        }
        // Still exactly one row: the found number was updated in place, not added again.
        QCOMPARE(shop->count("Select * from PartsTable"), 1);
        QCOMPARE(item("OIL", "PartsPartDescription"), "Oil filter, long");
        QCOMPARE(item("OIL", "PartsPartCost"), "5.00");
        QCOMPARE(item("OIL", "PartsPartSellPrice"), "10.00"); // stored mark-up 2 × 5
        QCOMPARE(item("OIL", "PartsPartNotes"), "Top shelf"); // not written
        // After an update the DiaUpdated notice stays loaded and the editor is unloaded.
        QVERIFY(platform::isLoaded<DiaUpdated>());
        QVERIFY(!platform::isLoaded<frmAddPartsToSystem>());
        // Back in the catalogue window with the item loaded.
        frmParts &parts = form<frmParts>();
        QVERIFY(parts.isVisible());
        // The catalogue shows record 7001 with the new description, so it reloaded the saved row.
        QCOMPARE(parts.txtPartsPartRecordNumber.text(), "7001");
        QCOMPARE(parts.txtPartsPartDescription.text(), "Oil filter, long");
    }

    void saveOfANewNumberAddsAnItemFromTheCounter()
    {
        frmAddPartsToSystem &w = editor();
        ScriptedMessageBox boxes;
        // The added message is the only box expected, and it has an empty title.
        boxes.expect("Item added to system.");
        typeInto(w.txtPartsPartNumber, "OILX");
        w.txtPartsPartDescription.setText("Oil filter XL");
        w.txtPartsPartCost.setText("10");
        w.txtPartsPartMarkUp.setText("1.5");
        // The lost-focus handler is called directly and prices the item: cost 10 × mark-up 1.5 =
        // 15.00 in the sell box.
        w.txtPartsPartMarkUp_LostFocus();
        QCOMPARE(w.txtPartsPartSellPrice.text(), "15.00");
        w.cmdSave_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().first().title, "");
        // The new item takes NextPartsRec 7002, and the counter then moves to 7003.
        QCOMPARE(item("OILX", "PartsPartRecordNumber"), "7002");
        QCOMPARE(item("OILX", "PartsPartMarkUp"), "1.5");
        QCOMPARE(item("OILX", "PartsPartSellPrice"), "15.00");
        // A new item starts with empty notes.
        QCOMPARE(item("OILX", "PartsPartNotes"), "");
        QCOMPARE(item("OIL", "PartsPartDescription"), "Oil filter"); // the old one as it was
        QCOMPARE(shop->setup().txtNextPartsRec.text(), "7003");
        // Unlike an update, an add leaves no DiaUpdated notice behind, and the catalogue opens on
        // the new record 7002.
        QVERIFY(!platform::isLoaded<DiaUpdated>());
        QCOMPARE(form<frmParts>().txtPartsPartRecordNumber.text(), "7002");
    }

    void refusalsAndTheBelowCostQuestion_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("markUp");
        QTest::addColumn<QString>("sell");
        QTest::addColumn<QStringList>("boxes"); // text part and answer ("Yes"/"No"/"")
        QTest::addColumn<bool>("stored");
        // Sell 4 is below cost 5, so the question is asked. No stops the save: nothing is stored
        // and no further box shows.
        QTest::newRow("below cost, No") << "Rag"
                                        << "5"
                                        << ""
                                        << "4" << QStringList{"BELOW", "No"} << false;
        // Yes goes on, and the item is stored with the typed price 4.
        QTest::newRow("below cost, Yes")
            << "Rag"
            << "5"
            << ""
            << "4" << QStringList{"BELOW", "Yes", "Item added", ""} << true;
        // An empty sell price still brings the question first. Only after Yes is the missing sell
        // price refused, and nothing is stored.
        QTest::newRow("question before the sell price refusal")
            << "Rag"
            << "5"
            << ""
            << "" << QStringList{"BELOW", "Yes", "You did not specify a Sell Price", ""} << false;
        // With every box empty only the description refusal shows, so that check comes before the
        // cost and sell price checks.
        QTest::newRow("description refused first")
            << ""
            << ""
            << ""
            << "" << QStringList{"You did not specify an Item Description", ""} << false;
        // A missing cost is refused on its own, without the below-cost question being asked first.
        QTest::newRow("cost refused")
            << "Rag"
            << ""
            << ""
            << "1" << QStringList{"You did not specify a Cost", ""} << false;
        // A description of one space is accepted and the item is stored.
        QTest::newRow("blank description passes") << " "
                                                  << "1"
                                                  << ""
                                                  << "2" << QStringList{"Item added", ""} << true;
        // Mark-up 0 does not price the item. The typed 0.00 stays, is below cost 3, and is stored
        // after Yes.
        QTest::newRow("mark-up 0 keeps a typed 0.00, after the question")
            << "Rag"
            << "3"
            << "0"
            << "0.00" << QStringList{"BELOW", "Yes", "Item added", ""} << true;
    }
    void refusalsAndTheBelowCostQuestion()
    {
        QFETCH(QString, description);
        QFETCH(QString, cost);
        QFETCH(QString, markUp);
        QFETCH(QString, sell);
        QFETCH(QStringList, boxes);
        QFETCH(bool, stored);
        frmAddPartsToSystem &w = editor();
        {
            ScriptedMessageBox none;
            // Typing the number with nothing expected proves RAG is not on file and that the
            // look-up shows no box.
            typeInto(w.txtPartsPartNumber, "RAG");
        }
        // The boxes are set after the look-up, because a look-up that finds nothing clears them.
        w.txtPartsPartDescription.setText(description);
        w.txtPartsPartCost.setText(cost);
        w.txtPartsPartMarkUp.setText(markUp);
        w.txtPartsPartSellPrice.setText(sell);
        ScriptedMessageBox script;
        // Entries are read in pairs of text part and answer. Yes and No map to those answers and
        // an empty answer to Ok; an odd last entry is ignored.
        for (int i = 0; i + 1 < boxes.size(); i += 2)
            script.expect(boxes.at(i), boxes.at(i + 1) == "Yes"  ? Answer::Yes
                                       : boxes.at(i + 1) == "No" ? Answer::No
                                                                 : Answer::Ok);
        w.cmdSave_Click();
        QVERIFY2(script.allShown(), qPrintable(script.problems()));
        QCOMPARE(shop->count("Select * from PartsTable where PartsPartNumber = 'RAG'"),
                 stored ? 1 : 0);
        // Only rows that start with the question check its title, its Yes/No buttons and its
        // critical icon.
        if (boxes.first() == "BELOW") {
            QCOMPARE(script.shown().first().title, "PART IS BELOW COST");
            QCOMPARE(script.shown().first().buttons, int(platform::YesNo));
            QCOMPARE(script.shown().first().icon, int(platform::IconCritical));
        }
        if (!stored) { // unchanged and still there
            QVERIFY(platform::isLoaded<frmAddPartsToSystem>());
            // A refused or declined save keeps the editor loaded with the description as typed.
            QCOMPARE(w.txtPartsPartDescription.text(), description);
        }
    }

    // Typed key by key in the shown editor, Enter saving from wherever the focus is: the
    // price stored is the typed one unless a mark-up prices it, and the below-cost question
    // is asked about that price, not about what the sell price box happens to show.
    void priceIsNeverChangedBehindTheUsersBack_data()
    {
        QTest::addColumn<QString>("storedMarkUp"); // of OIL (cost 4.00, sell 9.50) before
        QTest::addColumn<QStringList>("keys");     // "box:text" typed there, "Tab", "Enter"
        QTest::addColumn<QString>("answer");       // to the below-cost question; "" not asked
        QTest::addColumn<QString>("sell");
        QTest::addColumn<QString>("markUp");
        QTest::addColumn<QString>("correction"); // "" when the box shows the price stored
        // A stored mark-up of 0 stays as it is and does not reprice the 9.50 on Save, so no box
        // shows.
        QTest::newRow("mark-up 0 as Update Item stores it")
            << "0" << QStringList{"number:OIL", "Enter"} << ""
            << "9.50"
            << "0"
            << "";
        // The typed 0 replaces the stored mark-up 2. After Tab the 9.50 price is stored as typed.
        QTest::newRow("mark-up 0 typed")
            << "2" << QStringList{"number:OIL", "markup:0", "Tab", "Enter"} << ""
            << "9.50"
            << "0"
            << "";
        // Enter in the mark-up box saves while that box still has focus. Mark-up 0.5 prices cost
        // 4.00 at 2.00, which is below cost, so the question is asked. No stores nothing, leaving
        // 9.50 and mark-up 2.
        QTest::newRow("mark-up typed, Enter in its box: No")
            << "2" << QStringList{"number:OIL", "markup:0.5", "Enter"} << "No"
            << "9.50"
            << "2"
            << "";
        // Yes stores 4.00 × 0.5 = 2.00 with mark-up 0.5. The box still shows 9.50, so the
        // correction is reported as well.
        QTest::newRow("mark-up typed, Enter in its box: Yes")
            << "2" << QStringList{"number:OIL", "markup:0.5", "Enter"} << "Yes"
            << "2.00"
            << "0.5"
            << "will be saved as $2.00";
        // A later cost of 7 makes the stored price 7 × 1.5 = 10.50. That is not what the box
        // shows, so the correction names it.
        QTest::newRow("cost raised after the mark-up priced it")
            << "2" << QStringList{"number:OIL", "markup:1.5", "Tab", "cost:7", "Enter"} << ""
            << "10.50"
            << "1.5"
            << "will be saved as $10.50";
    }
    void priceIsNeverChangedBehindTheUsersBack()
    {
        QFETCH(QString, storedMarkUp);
        QFETCH(QStringList, keys);
        QFETCH(QString, answer);
        QFETCH(QString, sell);
        QFETCH(QString, markUp);
        QFETCH(QString, correction);
        // Sets the mark-up of every row, which here is only OIL.
        QVERIFY(shop->execute("Update PartsTable set PartsPartMarkUp = ?", {storedMarkUp}));
        frmAddPartsToSystem &w = editor();
        // Shown modeless and made the active window, so that real key clicks reach the focused
        // boxes.
        w.showModeless();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QHash<QString, platform::TextBox *> boxes{{"number", &w.txtPartsPartNumber},
                                                        {"cost", &w.txtPartsPartCost},
                                                        {"markup", &w.txtPartsPartMarkUp}};
        ScriptedMessageBox script;
        // The question, when asked, is queued first and the correction after it.
        if (!answer.isEmpty())
            script.expect("The sell price is BELOW Cost!",
                          answer == "Yes" ? Answer::Yes : Answer::No);
        if (!correction.isEmpty())
            script.expect(correction);
        for (const QString &key : keys) {
            // Tab and Enter go to whatever widget has focus, so Enter saves from the box last
            // typed into.
            if (key == "Tab" || key == "Enter") {
                QTest::keyClick(QApplication::focusWidget(),
                                key == "Tab" ? Qt::Key_Tab : Qt::Key_Return);
                continue;
            }
            // Any other key names a box and the text to type into it, split at the first colon.
            platform::TextBox *box = boxes.value(key.section(':', 0, 0));
            box->setFocus();
            // Fails the row if the box did not take focus, since the typing would otherwise go
            // somewhere else.
            QVERIFY(box->hasFocus());
            QTest::keyClicks(box->widget(), key.section(':', 1));
        }
        QVERIFY2(script.allShown(), qPrintable(script.problems()));
        QCOMPARE(item("OIL", "PartsPartSellPrice"), sell);
        QCOMPARE(item("OIL", "PartsPartMarkUp"), markUp);
    }

    // Cost, mark-up and sell price of a new item typed in every order, Tab after each box,
    // the cost perhaps changed last, then Enter: the sell price the person is shown at Save,
    // in its box or in the "Sell Rate Correction" box, is the one stored.
    void sellPriceShownAtSaveIsTheOneStored_data()
    {
        QTest::addColumn<QStringList>("keys"); // "box:text", each followed by Tab
        // Each of the 6 orders of these three entries gives two rows, one of them ending with cost
        // 3. That makes 12 rows, plus the emptied mark-up row.
        const QStringList typed{"cost:2.50", "markup:2", "sell:7.00"};
        QList<int> order{0, 1, 2};
        do {
            QStringList keys;
            for (int i : order)
                keys << typed.at(i);
            const QString name = keys.join(", ");
            QTest::newRow(qPrintable(name)) << keys;
            QTest::newRow(qPrintable(name + ", cost:3")) << keys + QStringList{"cost:3"};
        } while (std::next_permutation(order.begin(), order.end()));
        // Emptying the mark-up last leaves the typed 7.00 as the price.
        QTest::newRow("mark-up emptied: the typed price")
            << QStringList{"cost:2.50", "markup:2", "sell:7.00", "markup:"};
    }
    void sellPriceShownAtSaveIsTheOneStored()
    {
        QFETCH(QStringList, keys);
        frmAddPartsToSystem &w = editor();
        w.showModeless();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QHash<QString, platform::TextBox *> boxes{{"cost", &w.txtPartsPartCost},
                                                        {"markup", &w.txtPartsPartMarkUp},
                                                        {"sell", &w.txtPartsPartSellPrice}};
        ScriptedMessageBox none;
        w.txtPartsPartNumber.setFocus();
        // Number and description are typed key by key. RAG is not on file, so no box may show.
        QTest::keyClicks(w.txtPartsPartNumber.widget(), "RAG");
        w.txtPartsPartDescription.setFocus();
        QTest::keyClicks(w.txtPartsPartDescription.widget(), "Rag");
        for (const QString &key : keys) {
            platform::TextBox *box = boxes.value(key.section(':', 0, 0));
            box->setFocus();
            QVERIFY(box->hasFocus());
            // Ctrl+A then Delete clears the box first, so a box typed twice holds only the later
            // text. The Tab afterwards runs its lost-focus handling.
            QTest::keyClick(box->widget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box->widget(), Qt::Key_Delete);
            QTest::keyClicks(box->widget(), key.section(':', 1));
            QTest::keyClick(box->widget(), Qt::Key_Tab);
        }
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        // What the sell box shows just before Enter, after every Tab has been handled.
        const QString shown = w.txtPartsPartSellPrice.text();

        // Said when the box does not show the price the mark-up stores.
        const QString price = keys.contains("markup:")  ? "7.00"
                              : keys.last() == "cost:3" ? "6.00"
                                                        : "5.00";
        ScriptedMessageBox script;
        // The stored price is 2.50 × 2 = 5.00, or 3 × 2 = 6.00 when the cost ends as 3, or the
        // typed 7.00 when the mark-up is emptied. The correction is expected only when the box,
        // read as money text, shows something else.
        if (qm::toMoneyText(shown) != price)
            script.expect("will be saved as $" + price);
        script.expect("Item added to system.");
        // Enter goes to the widget that has focus after the last Tab.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY2(script.allShown(), qPrintable(script.problems()));
        // When the correction shows, it comes before the added message.
        if (script.shown().size() == 2)
            QCOMPARE(script.shown().at(0).title, "Sell Rate Correction");
        QCOMPARE(item("RAG", "PartsPartSellPrice"), price);
    }

    void unseenAddStoresTheEntryRowsItem()
    {
        frmInvoiceHeader &main = shop->main();
        // A quantity in the entry row that the add must leave unchanged.
        main.txtQty.setText("3");
        ScriptedMessageBox boxes;
        boxes.expect("Item added to system.");
        // Adds the item from the given number, description, cost and sell price, without ever
        // showing the editor.
        frmAddPartsToSystem::addFromWorkOrder("BELT", "Fan belt", "12.5", "20");
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(item("BELT", "PartsPartCost"), "12.50");
        // No mark-up is stored, so sell 20 stays as given, and cost 12.5 is stored as 12.50.
        QCOMPARE(item("BELT", "PartsPartMarkUp"), "");
        QCOMPARE(item("BELT", "PartsPartSellPrice"), "20.00");
        QVERIFY(!platform::isLoaded<frmAddPartsToSystem>());
        // The entry row's own look-up found it.
        QCOMPARE(main.txtPartNumber.text(), "BELT");
        QVERIFY(main.partOnFile());
        // BELT takes record 7002 from the counter.
        QCOMPARE(main.txtPartRecordNumber.text(), "7002");
        QCOMPARE(main.txtQty.text(), "3");
    }

    void unseenAddOfANumberOnFileKeepsIt()
    {
        // The entry row missed OIL, which is on file now: the catalogue keeps it, its mark-up 2
        // prices nothing, and the entry row goes on with its own figures.
        ScriptedMessageBox boxes;
        boxes.expect("Item # OIL was added to the system after this window looked it up.");
        frmAddPartsToSystem::addFromWorkOrder("OIL", "Oil filter 2", "3", "99");
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // Still one row and the counter still at 7002, so nothing was added or counted.
        QCOMPARE(shop->count("Select * from PartsTable"), 1);
        QCOMPARE(item("OIL", "PartsPartDescription"), "Oil filter");
        QCOMPARE(item("OIL", "PartsPartCost"), "4.00");
        QCOMPARE(item("OIL", "PartsPartSellPrice"), "9.50");
        QCOMPARE(shop->value("Select NextPartsRec from CustomSetupTable"), "7002");
        QVERIFY(!platform::isLoaded<DiaUpdated>());
        QVERIFY(!platform::isLoaded<frmAddPartsToSystem>());
        const frmInvoiceHeader &main = shop->main();
        QCOMPARE(main.txtPartNumber.text(), "OIL");
        QVERIFY(main.partOnFile());
        QCOMPARE(main.txtPartRecordNumber.text(), "7001");
        // The entry row keeps the figures passed in, formatted as money, while its record number
        // is the catalogue's 7001.
        QCOMPARE(main.txtDescription.text(), "Oil filter 2");
        QCOMPARE(main.txtCost.text(), "3.00");
        QCOMPARE(main.txtSellRate.text(), "99.00");
    }

    void declinedUnseenAddLeavesTheDialogAndALaterAddLooksTheNumberUpAgain()
    {
        {
            ScriptedMessageBox boxes;
            // Sell 20 is below cost 25, and answering No leaves BELT unstored.
            boxes.expect("The sell price is BELOW Cost!", Answer::No);
            frmAddPartsToSystem::addFromWorkOrder("BELT", "Fan belt", "25", "20");
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        QCOMPARE(shop->count("Select * from PartsTable where PartsPartNumber = 'BELT'"), 0);
        // The declined add leaves the editor loaded but hidden. It is marked as coming from the
        // work-order window and still holds the passed description.
        QVERIFY(platform::isLoaded<frmAddPartsToSystem>());
        frmAddPartsToSystem &w = form<frmAddPartsToSystem>();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.txtCameFrom.text(), "frmInvoiceHeader");
        QCOMPARE(w.txtPartsPartDescription.text(), "Fan belt");

        // Meanwhile the item reaches the catalogue another way; the dialog still holds its
        // number, so the next add must look it up afresh and keep it, never add it twice.
        QVERIFY(shop->addCatalogueItem("7050", "BELT", "Belt", "10.00", "15.00"));
        ScriptedMessageBox boxes;
        // The catalogue's record 7050, with its own description and price, is what remains. The
        // passed cost 12 is not written, and this time the editor is unloaded.
        boxes.expect("Item # BELT was added to the system after this window looked it up.");
        frmAddPartsToSystem::addFromWorkOrder("BELT", "Fan belt", "12", "20");
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(shop->count("Select * from PartsTable where PartsPartNumber = 'BELT'"), 1);
        QCOMPARE(item("BELT", "PartsPartRecordNumber"), "7050");
        QCOMPARE(item("BELT", "PartsPartDescription"), "Belt");
        QCOMPARE(item("BELT", "PartsPartSellPrice"), "15.00");
        QVERIFY(!platform::isLoaded<DiaUpdated>());
        QVERIFY(!platform::isLoaded<frmAddPartsToSystem>());
    }

    void returnWithoutSaveLoadsTheLastFoundItem()
    {
        ScriptedMessageBox none;
        frmAddPartsToSystem &w = editor();
        // OIL is found first and NOTHERE then fails. The return loads the last item found, not the
        // last number typed.
        w.txtPartsPartNumber.setText("OIL");
        w.txtPartsPartNumber.setText("NOTHERE");
        w.cmdMainMenu_Click();
        QVERIFY(!platform::isLoaded<frmAddPartsToSystem>());
        QCOMPARE(form<frmParts>().txtPartsPartNumber.text(), "OIL");

        // Opened and closed at once: the catalogue comes back with empty boxes.
        editor().cmdMainMenu_Click();
        QCOMPARE(form<frmParts>().txtPartsPartNumber.text(), "");
        // No box may have shown during either return.
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
    }

    // Neither the counter nor the setup window's box holds a number.
    void newItemWithoutANextRecordNumberIsRefused()
    {
        QVERIFY(shop->execute("Update CustomSetupTable set NextPartsRec = NULL"));
        platform::form<frmCustomSetup>().txtNextPartsRec.setText("");
        frmAddPartsToSystem &w = editor();
        {
            ScriptedMessageBox none;
            w.txtPartsPartNumber.setText("RAG");
        }
        // Description, cost 1 and sell 2 pass every other check, so only the missing record number
        // can refuse the save.
        w.txtPartsPartDescription.setText("Rag");
        w.txtPartsPartCost.setText("1");
        w.txtPartsPartSellPrice.setText("2");
        ScriptedMessageBox boxes;
        boxes.expect("holds no next record number");
        w.cmdSave_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // The refused add stores nothing, so the catalogue still holds only OIL.
        QCOMPARE(shop->count("Select * from PartsTable"), 1);
        QVERIFY(platform::isLoaded<frmAddPartsToSystem>());
    }

    void refusedUpdateIsReportedNotFlashed()
    {
        frmAddPartsToSystem &w = editor();
        {
            ScriptedMessageBox none;
            w.txtPartsPartNumber.setText("OIL");
        }
        // The item goes while the dialog shows it.
        QVERIFY(shop->execute("Delete from PartsTable"));
        w.txtPartsPartDescription.setText("Changed");
        ScriptedMessageBox boxes;
        // Mark-up 2 prices cost 4.00 at 8.00, so the correction comes first. The failed update is
        // then reported in a box.
        boxes.expect("will be saved as $8.00").expect("could not be updated");
        w.cmdSave_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // No DiaUpdated notice follows the failed update. The editor stays loaded with the edited
        // description.
        QVERIFY(!platform::isLoaded<DiaUpdated>());
        QVERIFY(platform::isLoaded<frmAddPartsToSystem>());
        QCOMPARE(w.txtPartsPartDescription.text(), "Changed");
    }
};

QTEST_MAIN(tst_itemeditor)
#include "tst_itemeditor.moc"
