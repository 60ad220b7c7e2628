/*
 * Qt Test cases that pin down the rules of a document window in the qm namespace: stepping between
 * stored document numbers, choosing the tax of a new document, the guards on close, convert,
 * reopen and date edits, merging a save with what another computer stored, judging whether the
 * stored row still matches what was loaded, composing the saved row, and building list rows and
 * messages. Rows are built from "Column=text" pairs by row(), and fieldTexts() turns a row into
 * one text per save field in qm::saveFields() order, with optional edits laid over it, so
 * expectations name columns instead of positions. Each *_data slot declares columns and rows for
 * the slot of the same name, which fetches them; the other slots check fixed values directly.
 */
#include "documents/documentmessages.h"
#include "documents/documentrules.h"
#include "documents/documentsave.h"
#include "shared/tables.h"

#include <QTest>

namespace {

// Lets a data row stand for a query that found no row: only the marker "(none)" becomes an empty
// optional, while any other text, an empty one included, is kept as a stored value.
std::optional<QString> stored(const QString &text)
{
    return text == u"(none)" ? std::nullopt : std::optional<QString>(text);
}

// Turns a StepChoice into one short text so each stepping row can give its expected result as a
// string; a LoadNumber of 1041 reads "load 1041", and EndOfNumbering reads "offer" without its
// number.
QString describe(const qm::StepChoice &choice)
{
    switch (choice.kind) {
    case qm::StepChoice::LoadNumber:
        return QStringLiteral("load ") + choice.number;
    case qm::StepChoice::BeginningOfFile:
        return QStringLiteral("first ") + choice.number;
    case qm::StepChoice::EndOfNumbering:
        return QStringLiteral("offer");
    }
    // Reached only for a kind the switch does not name; the empty text then matches no expected
    // string, so the row fails.
    return {};
}

// A document row from "Column=text" pairs.
qm::StoredDocument row(const QStringList &pairs)
{
    // Each pair is split at its first '=': the column is the text before it and the value is
    // everything after, so a value may itself hold '='. A pair without '=' gives that column an
    // empty value.
    qm::StoredDocument document;
    for (const QString &pair : pairs)
        document.values.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    return document;
}

// The texts of the save's fields as a load of the row shows them, then changed by "Column=text"
// pairs (the field stored in that column).
QStringList fieldTexts(const qm::StoredDocument &document, const QStringList &changes = {})
{
    // Each text is read through the field's shownFrom(), so the list matches what a freshly loaded
    // window shows before any edit, in the same order as saveFields().
    QStringList texts;
    for (const qm::SaveField &field : qm::saveFields())
        texts << document.text(field.shownFrom());
    for (const QString &change : changes) {
        // Latin-1 bytes because saveFieldIndex takes a C string and the result is also printed by
        // qFatal.
        const QByteArray column = change.section(u'=', 0, 0).toLatin1();
        const qsizetype at = qm::saveFieldIndex(column.constData());
        // A column that is no save field aborts the whole run; skipping it would let a misspelt
        // expectation pass while checking nothing.
        if (at < 0)
            qFatal("no field %s", column.constData());
        texts[at] = change.section(u'=', 1);
    }
    return texts;
}

} // namespace

// Every private slot is run by QTest in turn; slots with a _data twin run once per row that twin
// adds.
class DocumentRulesTest : public QObject
{
    Q_OBJECT
private slots:
    // The four stepping buttons. "(none)" is a query that returned no row.
    void stepping_data()
    {
        // button is one of "<<", "<", ">" or ">>"; shown is the number in the window, empty when
        // none is shown; lastIssued is the last number the numbering gave out; firstStored and
        // lastStored are the lowest and highest stored numbers, or "(none)".
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("lastIssued");
        QTest::addColumn<QString>("firstStored");
        QTest::addColumn<QString>("lastStored");
        QTest::addColumn<QString>("expected");

        // "<<" loads the first stored number, whatever is shown, unless the window already shows
        // it.
        QTest::newRow("first from the middle") << "<<"
                                               << "1042"
                                               << "1050"
                                               << "1001"
                                               << "1049"
                                               << "load 1001";
        QTest::newRow("first with nothing shown") << "<<"
                                                  << ""
                                                  << "1050"
                                                  << "1001"
                                                  << "1049"
                                                  << "load 1001";
        // Showing the first stored number already gives BeginningOfFile with that number instead
        // of a reload.
        QTest::newRow("first on the first") << "<<"
                                            << "1001"
                                            << "1050"
                                            << "1001"
                                            << "1049"
                                            << "first 1001";
        // With no stored documents the first step still loads, with number 0.
        QTest::newRow("first with no documents") << "<<"
                                                 << ""
                                                 << "1050"
                                                 << "(none)"
                                                 << "(none)"
                                                 << "load 0";
        // The expected result drops the leading zeros: stored "0007" is loaded as 7.
        QTest::newRow("first stored with a leading zero is quoted as stored, loaded as digits")
            << "<<"
            << "1042"
            << "1050"
            << "0007"
            << "1049"
            << "load 7";
        // "<" takes one off the shown number (1042 to 1041) and is given no query for whether 1041
        // is stored.
        QTest::newRow("previous steps down without asking") << "<"
                                                            << "1042"
                                                            << "1050"
                                                            << "1001"
                                                            << "1049"
                                                            << "load 1041";
        // Stepping back from the first stored number stops there with BeginningOfFile, as "<<"
        // does.
        QTest::newRow("previous on the first") << "<"
                                               << "1001"
                                               << "1050"
                                               << "1001"
                                               << "1049"
                                               << "first 1001";
        QTest::newRow("next steps up") << ">"
                                       << "1042"
                                       << "1050"
                                       << "1001"
                                       << "1049"
                                       << "load 1043";
        // ">" compares against the last number issued, not the highest stored: at 1050 of 1050 it
        // offers a new document instead of loading.
        QTest::newRow("next at the last number issued") << ">"
                                                        << "1050"
                                                        << "1050"
                                                        << "1001"
                                                        << "1050"
                                                        << "offer";
        // 1049 steps to 1050 although the highest stored is 1049, since only lastIssued bounds the
        // step.
        QTest::newRow("next past the highest document when later ones were deleted") << ">"
                                                                                     << "1049"
                                                                                     << "1050"
                                                                                     << "1001"
                                                                                     << "1049"
                                                                                     << "load 1050";
        // ">>" gives the offer at the last issued number without reading the highest stored row;
        // the check after QTEST makes sure of this.
        QTest::newRow("last at the last number issued") << ">>"
                                                        << "1050"
                                                        << "1050"
                                                        << "1001"
                                                        << "1050"
                                                        << "offer";
        // Below the last issued number, ">>" loads the highest stored row, here 1049 although 1050
        // was issued.
        QTest::newRow("last reloads the highest document") << ">>"
                                                           << "1049"
                                                           << "1050"
                                                           << "1001"
                                                           << "1049"
                                                           << "load 1049";
        QTest::newRow("last with nothing shown") << ">>"
                                                 << ""
                                                 << "1050"
                                                 << "1001"
                                                 << "1050"
                                                 << "load 1050";
        // Nothing shown and lastIssued "0" do not count as the end of numbering; the query runs,
        // finds no row and the step loads 0.
        QTest::newRow("last with no documents") << ">>"
                                                << ""
                                                << "0"
                                                << "(none)"
                                                << "(none)"
                                                << "load 0";
    }
    // The first two steps get the lowest stored number up front, ">" gets only texts, and ">>"
    // gets a callback so the test can see whether it read the highest stored number.
    void stepping()
    {
        QFETCH(QString, button);
        QFETCH(QString, shown);
        QFETCH(QString, lastIssued);
        QFETCH(QString, firstStored);
        QFETCH(QString, lastStored);
        bool queried = false;
        // Records the call so the end check can tell a skipped query from one made.
        const auto readLast = [&] {
            queried = true;
            return stored(lastStored);
        };
        qm::StepChoice choice;
        if (button == u"<<")
            choice = qm::firstStep(stored(firstStored), shown);
        else if (button == u"<")
            choice = qm::previousStep(stored(firstStored), shown);
        else if (button == u">")
            choice = qm::nextStep(shown, lastIssued);
        else
            choice = qm::lastStep(shown, lastIssued, readLast);
        // QTEST compares against the "expected" column of the current data row.
        QTEST(describe(choice), "expected");
        // ">>" asks the database only past its end-of-numbering test.
        QCOMPARE(queried, button == u">>" && choice.kind != qm::StepChoice::EndOfNumbering);
    }

    // The five texts fill a DocumentTax in its member order at the line that builds fromWindow.
    void newDocumentTax_data()
    {
        QTest::addColumn<QStringList>("window"); // rate, state, location, local, state rate
        QTest::addColumn<bool>("takesWindow");
        QTest::newRow("all four filled") << QStringList{".065", "OH", "12", ".02", ".045"} << true;
        // The tax state is empty here yet the window is still taken.
        QTest::newRow("tax state not part of the test")
            << QStringList{".065", "", "12", ".02", ".045"} << true;
        // Rows where the total rate is empty fall back to the company default, even when a
        // location code or the other rates are filled.
        QTest::newRow("location code only") << QStringList{"", "", "12", "", ""} << false;
        QTest::newRow("total rate missing") << QStringList{"", "OH", "12", ".02", ".045"} << false;
        QTest::newRow("emptied window") << QStringList{"", "", "", "", ""} << false;
    }
    // Every one of the five members is compared, so a tax mixing window and default values fails
    // both expectations.
    void newDocumentTax()
    {
        QFETCH(QStringList, window);
        QFETCH(bool, takesWindow);
        const qm::DocumentTax fromWindow{window[0], window[1], window[2], window[3], window[4]};
        // The default differs from the window in every member, so each comparison shows which
        // source was used.
        const qm::DocumentTax companyDefault{".07", "KY", "99", ".01", ".06"};
        const qm::DocumentTax chosen = qm::newDocumentTax(fromWindow, companyDefault);
        const qm::DocumentTax &expected = takesWindow ? fromWindow : companyDefault;
        QCOMPARE(chosen.totalTaxRate, expected.totalTaxRate);
        QCOMPARE(chosen.taxState, expected.taxState);
        QCOMPARE(chosen.locationCode, expected.locationCode);
        QCOMPARE(chosen.localTaxRate, expected.localTaxRate);
        QCOMPARE(chosen.stateTaxRate, expected.stateTaxRate);
    }

    void guards()
    {
        // Only a value that reads as a negative number asks: zero, empty text and text with
        // trailing junk do not.
        QVERIFY(qm::closeAsksNegativeGrossProfit("-0.01"));
        QVERIFY(!qm::closeAsksNegativeGrossProfit("0.00"));
        QVERIFY(!qm::closeAsksNegativeGrossProfit(""));
        QVERIFY(!qm::closeAsksNegativeGrossProfit("-5 x"));

        // Converting needs the type ESTIMATE and a non-empty third argument; the status is OPEN in
        // every case shown.
        QVERIFY(qm::canConvertEstimate("OPEN", "ESTIMATE", "77"));
        QVERIFY(!qm::canConvertEstimate("OPEN", "ORDER", "77"));
        QVERIFY(!qm::canConvertEstimate("OPEN", "ESTIMATE", ""));
        // Reopening needs a document number and the status CLOSED.
        QVERIFY(qm::canReopen("1042", "CLOSED"));
        QVERIFY(!qm::canReopen("", "CLOSED"));
        QVERIFY(!qm::canReopen("1042", "OPEN"));
        // Dates can be edited on a CLOSED document here, not on an OPEN one.
        QVERIFY(qm::canEditDates("CLOSED", "1042"));
        QVERIFY(!qm::canEditDates("OPEN", "1042"));

        // Without a bill-to customer number the name is a prompt with doubled single quotes around
        // Bill-To; with one, the given name is used as is.
        QCOMPARE(qm::newDocumentBillToName("", "Acme"), QString("Select a ''Bill-To'' Customer"));
        QCOMPARE(qm::newDocumentBillToName("4001", "Acme"), QString("Acme"));
    }

    // What a save stores of each field when another computer changed the row after this
    // window loaded it. The document as loaded is an open work order of Acme with a PO, a
    // vehicle and a rate; `here` is what this window changed, `there` what the other stored.
    void mergedFieldTexts_data()
    {
        // here holds this window's edits, plus the marker "(closed)" for a row loaded as a closed
        // invoice; there holds what the other computer stored; stored lists only the fields to
        // check; written is a mask of DocumentGroup bits.
        QTest::addColumn<QStringList>("here");
        QTest::addColumn<QStringList>("there");
        QTest::addColumn<QStringList>("stored"); // the fields to check, as the save stores them
        QTest::addColumn<uint>("written");       // the groups an action here wrote together

        QTest::newRow("changed nowhere")
            << QStringList{} << QStringList{}
            << QStringList{"InvoiceCustomerPONumber=PO-1", "InvoiceDatePaid="} << 0u;
        // A field typed here and untouched there keeps the typed text.
        QTest::newRow("typed here") << QStringList{"InvoiceCustomerPONumber=PO-2"} << QStringList{}
                                    << QStringList{"InvoiceCustomerPONumber=PO-2"} << 0u;
        // Edits of different fields from both sides are kept together.
        QTest::newRow("stored there, not typed here")
            << QStringList{"InvoiceLaborDescription=Oil change, brakes"}
            << QStringList{"InvoiceCustomerPONumber=PO-77"}
            << QStringList{"InvoiceCustomerPONumber=PO-77",
                           "InvoiceLaborDescription=Oil change, brakes"}
            << 0u;
        // When both sides changed one field, this window's text is stored.
        QTest::newRow("typed in both, the later save wins")
            << QStringList{"InvoiceCustomerPONumber=PO-2"}
            << QStringList{"InvoiceCustomerPONumber=PO-77"}
            << QStringList{"InvoiceCustomerPONumber=PO-2"} << 0u;
        QTest::newRow("paid there") << QStringList{} << QStringList{"InvoiceDatePaid=3/14/2026"}
                                    << QStringList{"InvoiceDatePaid=3/14/2026"} << 0u;
        // Only number and name were stored there, yet the record-number field expects 4002 too,
        // since it is shown from the same customer data; City stays as loaded.
        QTest::newRow("customer changed there, shown in both bill-to labels")
            << QStringList{}
            << QStringList{"InvoiceBillToCustomerNumber=4002", "InvoiceBillToCustomerName=Bell"}
            << QStringList{"InvoiceBillToCustomerRecordNumber=4002",
                           "InvoiceBillToCustomerNumber=4002", "InvoiceBillToCustomerName=Bell",
                           "InvoiceBillToCustomerCity=Dayton"}
            << 0u;
        // With the CustomerBillTo bit set, the block's fields are this window's, so City keeps the
        // loaded Dayton over Xenia stored there.
        QTest::newRow("customer applied here: its whole block")
            << QStringList{"InvoiceBillToCustomerRecordNumber=4003",
                           "InvoiceBillToCustomerNumber=4003", "InvoiceBillToCustomerName=Cole"}
            << QStringList{"InvoiceBillToCustomerCity=Xenia"}
            << QStringList{"InvoiceBillToCustomerNumber=4003", "InvoiceBillToCustomerName=Cole",
                           "InvoiceBillToCustomerCity=Dayton"}
            << uint(qm::DocumentGroup::CustomerBillTo);
        // Applied here over another computer's customer: every field the apply writes is this
        // window's, also those whose text is as loaded, so no row carries another customer's
        // tax exemption or rate.
        QTest::newRow("customer applied here, its tax as loaded")
            << QStringList{"InvoiceBillToCustomerNumber=4003", "InvoiceBillToCustomerName=Cole"}
            << QStringList{"InvoiceBillToCustomerNumber=4009",
                           "InvoiceTaxableYesNo=No",
                           "InvoiceCustomerTaxExemptNumber=EX-77",
                           "InvoiceCustomerTaxExemptState=OR",
                           "InvoiceTaxRate=.000",
                           "InvoiceShipToCustomerName=Exempt Farms Yard"}
            << QStringList{"InvoiceBillToCustomerNumber=4003",
                           "InvoiceTaxableYesNo=",
                           "InvoiceCustomerTaxExemptNumber=",
                           "InvoiceCustomerTaxExemptState=",
                           "InvoiceTaxRate=.065",
                           "InvoiceShipToCustomerName="}
            << uint(qm::DocumentGroup::CustomerBillTo);
        // A bill-to edit without the group bit merges field by field: the typed name and the City
        // stored there both survive.
        QTest::newRow("a bill-to label changed here without an action: that label alone")
            << QStringList{"InvoiceBillToCustomerName=Cole"}
            << QStringList{"InvoiceBillToCustomerCity=Xenia"}
            << QStringList{"InvoiceBillToCustomerName=Cole", "InvoiceBillToCustomerCity=Xenia"}
            << 0u;
        // With the Vehicle bit, the hour meter stays at the loaded 1200 though 1500 was stored
        // there.
        QTest::newRow("vehicle picked here: its whole block")
            << QStringList{"InvoiceEquipmentRecordNumber=3002", "InvoiceEquipmentMake=Kubota"}
            << QStringList{"InvoiceEquipmentHourMeter=1500"}
            << QStringList{"InvoiceEquipmentRecordNumber=3002", "InvoiceEquipmentMake=Kubota",
                           "InvoiceEquipmentHourMeter=1200"}
            << uint(qm::DocumentGroup::Vehicle);
        // With RateCopied, the state rate .05 and location 4410 as loaded win over .06 and 9
        // stored there.
        QTest::newRow("rate copied here: the whole rate")
            << QStringList{"InvoiceTaxRate=.07", "InvoiceLocalTaxRate=.02"}
            << QStringList{"InvoiceStateTaxRate=.06", "CustomerTaxLocationCode=9"}
            << QStringList{"InvoiceTaxRate=.07", "InvoiceLocalTaxRate=.02",
                           "InvoiceStateTaxRate=.05", "CustomerTaxLocationCode=4410"}
            << uint(qm::DocumentGroup::RateCopied);
        // Without the bit, rate fields stored there are kept field by field.
        QTest::newRow("rate stored there")
            << QStringList{} << QStringList{"InvoiceStateTaxRate=.06", "InvoiceTaxRate=.075"}
            << QStringList{"InvoiceTaxRate=.075", "InvoiceStateTaxRate=.06"} << 0u;
        // Loaded as a closed invoice (after a save another computer's close refused, with the
        // typed text put back into the window).
        QTest::newRow("closed: text put back into locked boxes is not stored")
            << QStringList{"(closed)", "InvoiceLaborDescription=typed",
                           "InvoiceCustomerPONumber=PO-2"}
            << QStringList{}
            << QStringList{"InvoiceLaborDescription=Oil change", "InvoiceCustomerPONumber=PO-1"}
            << 0u;
        // Typing OPEN and ORDER here reopens the document, so the typed labor text is stored with
        // it.
        QTest::newRow("closed, re-opened here: the text is stored with it")
            << QStringList{"(closed)", "InvoiceLaborDescription=typed", "InvoiceStatus=OPEN",
                           "InvoiceType=ORDER"}
            << QStringList{} << QStringList{"InvoiceLaborDescription=typed"} << 0u;
    }
    void mergedFieldTexts()
    {
        QFETCH(QStringList, here);
        QFETCH(QStringList, there);
        QFETCH(QStringList, stored);
        QFETCH(uint, written);
        // The loaded row: an open work order with the values the expectations above refer to.
        const QStringList asLoaded{"InvoiceStatus=OPEN",
                                   "InvoiceType=ORDER",
                                   "InvoiceNumber=1002",
                                   "InvoiceBillToCustomerNumber=4001",
                                   "InvoiceBillToCustomerName=Acme",
                                   "InvoiceBillToCustomerCity=Dayton",
                                   "InvoiceCustomerPONumber=PO-1",
                                   "InvoiceEquipmentRecordNumber=3001",
                                   "InvoiceEquipmentMake=Hauler",
                                   "InvoiceEquipmentHourMeter=1200",
                                   "InvoiceLaborDescription=Oil change",
                                   "InvoiceTaxRate=.065",
                                   "CustomerTaxLocationCode=4410",
                                   "InvoiceLocalTaxRate=.015",
                                   "InvoiceStateTaxRate=.05"};
        const QStringList closed{"InvoiceStatus=CLOSED", "InvoiceType=INVOICE"};
        // removeAll returns how many markers it took out; when nonzero the closed pairs are added
        // after the open ones. Taking the marker out also keeps it away from fieldTexts, where as
        // an unknown column it would abort the run.
        const qm::StoredDocument loaded =
            row(here.removeAll("(closed)") ? asLoaded + closed : asLoaded);
        // The window as loaded is the baseline the merge compares the edited window against.
        const QStringList shownAtLoad = fieldTexts(loaded);
        const QStringList shown = fieldTexts(loaded, here);
        // now is the loaded row with the other computer's pairs laid over it.
        qm::StoredDocument now = loaded;
        now.values.insert(row(there).values);
        const QStringList texts = qm::mergedFieldTexts(shown, shownAtLoad, loaded, now, written);
        // One text per save field, whatever the row held.
        QCOMPARE(texts.size(), qm::saveFields().size());
        for (const QString &expected : stored) {
            const QByteArray column = expected.section(u'=', 0, 0).toLatin1();
            // Comparing "column=text" strings makes a failure name the column that differs.
            QCOMPARE(column + '=' + texts.at(qm::saveFieldIndex(column.constData())).toLatin1(),
                     expected.toLatin1());
        }
    }

    // Nothing is stored from a window that shows a document another computer closed,
    // re-opened, converted or deleted since; any other change of the row is merged.
    void documentStanding_data()
    {
        // Each change is a "Column=text" pair laid over the loaded row; "(gone)" means the query
        // found no row.
        QTest::addColumn<QStringList>("now"); // changes of the row since it was loaded
        QTest::addColumn<int>("standing");
        const int asLoaded = int(qm::DocumentStanding::AsLoaded);
        const int elsewhere = int(qm::DocumentStanding::ChangedElsewhere);
        QTest::newRow("as loaded") << QStringList{} << asLoaded;
        // A new PO, totals and a payment do not change the standing, so such changes are merged.
        QTest::newRow("a PO, a line's totals, a payment")
            << QStringList{"InvoiceCustomerPONumber=PO-77", "InvoiceTotal=27.15",
                           "InvoiceBalance=0.00", "InvoiceDatePaid=3/14/2026"}
            << asLoaded;
        // A changed status and type together count as changed elsewhere.
        QTest::newRow("closed") << QStringList{"InvoiceStatus=CLOSED", "InvoiceType=INVOICE",
                                               "InvoiceCloseDate=3/14/2026"}
                                << elsewhere;
        // The type alone differing from the loaded ESTIMATE is enough.
        QTest::newRow("converted") << QStringList{"InvoiceType=ORDER"} << elsewhere;
        // A close date alone differing from the loaded one is enough too.
        QTest::newRow("closed again on another day")
            << QStringList{"InvoiceCloseDate=3/15/2026"} << elsewhere;
        QTest::newRow("deleted") << QStringList{"(gone)"} << int(qm::DocumentStanding::Gone);
    }
    void documentStanding()
    {
        QFETCH(QStringList, now);
        QFETCH(int, standing);
        const QStringList loaded{"InvoiceStatus=OPEN", "InvoiceType=ESTIMATE",
                                 "InvoiceCloseDate=3/14/2026", "InvoiceCustomerPONumber=PO-1"};
        // The changes follow the loaded pairs in the list row() reads; "(gone)" hands the rule no
        // row at all.
        const std::optional<qm::StoredDocument> stored =
            now.contains("(gone)") ? std::nullopt : std::optional(row(loaded + now));
        QCOMPARE(int(qm::documentStanding(row(loaded), stored)), standing);
    }

    // The guard before another document is shown saves what was typed into any box the save
    // writes, on an open document only.
    void typedTextNeedsSave_data()
    {
        // status is the document's status; changed names the one column typed into, empty for
        // none; save is whether the guard must save.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("changed");
        QTest::addColumn<bool>("save");
        QTest::newRow("nothing typed") << "OPEN"
                                       << "" << false;
        // Each of these seven boxes needs a save when typed into on an open document and none on a
        // closed one.
        for (const char *typed : {"InvoiceCustomerPONumber", "InvoiceShipToCustomerName",
                                  "InvoiceShipToCustomerContactName", "InvoiceCustomerShipVia",
                                  "InvoiceCustomerTaxExemptNumber", "InvoiceCustomerTaxExemptState",
                                  "InvoiceLaborDescription"}) {
            QTest::addRow("%s typed", typed) << "OPEN" << typed << true;
            QTest::addRow("%s typed, closed", typed) << "CLOSED" << typed << false;
        }
        // Put there by an operation that saves at once.
        QTest::newRow("vehicle") << "OPEN"
                                 << "InvoiceEquipmentMake" << false;
        QTest::newRow("bill-to") << "OPEN"
                                 << "InvoiceBillToCustomerName" << false;
    }
    void typedTextNeedsSave()
    {
        QFETCH(QString, status);
        QFETCH(QString, changed);
        QFETCH(bool, save);
        // The loaded row holds only the status, so every other field is empty and the text "typed"
        // always differs from it.
        const qm::StoredDocument loaded = row({"InvoiceStatus=" + status});
        const QStringList changes =
            changed.isEmpty() ? QStringList() : QStringList{changed + "=typed"};
        // The guard gets the status, the texts as shown after typing, and the texts as loaded.
        QCOMPARE(qm::typedTextNeedsSave(status, fieldTexts(loaded, changes), fieldTexts(loaded)),
                 save);
    }

    // The row a save writes: every field, the totals of the lines given (never of any text),
    // in the save's order; a date that is no date leaves its column alone.
    void composeSave()
    {
        // "not a date" in the date-paid column is what the save must leave alone.
        const qm::StoredDocument loaded =
            row({"InvoiceStatus=OPEN", "InvoiceType=ORDER", "InvoiceNumber=1002",
                 "InvoiceOpenDate=3/2/2026", "InvoiceTaxableYesNo=Yes", "InvoiceTaxRate=.065",
                 "InvoiceLocalTaxRate=.015", "InvoiceStateTaxRate=.05",
                 "InvoiceDatePaid=not a date", "InvoiceCustomerPONumber=PO-1"});
        // The expected totals fit these two lines: taxable items 25.00, non-taxable 5.00, parts
        // 30.00; tax 25.00 × .065 = 1.625, stored as 1.63; total 31.63; cost of sales 2 × 5.00 + 1
        // × 1.00 = 11.00; gross profit 30.00 − 11.00 = 19.00; balance 31.63 − 10.00 = 21.63.
        const QList<qm::ItemLine> lines{{"2", "5.00", "25.00", "T"}, {"1", "1.00", "5.00", "N/T"}};
        const qm::SaveRow saved =
            qm::composeSave("2002", fieldTexts(loaded), lines, {"10.00", std::nullopt});
        // Column order and values are kept apart, so order and content are checked separately.
        QStringList columns;
        QHash<QString, QVariant> values;
        for (const qm::ColumnValue &value : saved.values) {
            columns << value.column;
            values.insert(value.column, value.value);
        }
        QCOMPARE(columns.first(), "InvoiceRecordNumber");
        QCOMPARE(columns.last(), "InvoiceStateTaxAmount");
        // The PO column appears once, though its text comes from the field texts.
        QCOMPARE(columns.count("InvoiceCustomerPONumber"), 1);
        // The date that is no date leaves its column out of the row instead of writing an empty
        // date.
        QVERIFY(!columns.contains("InvoiceDatePaid"));
        QVERIFY(!columns.contains("InvoiceSubTotal"));
        QCOMPARE(values.value("InvoiceOpenDate").toDate(), QDate(2026, 3, 2));
        // An empty close date is written as a null QDate.
        QCOMPARE(values.value("InvoiceCloseDate").toDate(), QDate());
        QCOMPARE(values.value("InvoiceTaxableItems").toString(), "25.00");
        QCOMPARE(values.value("InvoiceNonTaxableItems").toString(), "5.00");
        QCOMPARE(values.value("InvoiceTotalParts").toString(), "30.00");
        QCOMPARE(values.value("InvoiceTaxAmount").toString(), "1.63");
        QCOMPARE(values.value("InvoiceTotal").toString(), "31.63");
        QCOMPARE(values.value("InvoiceCostOfSales").toString(), "11.00");
        QCOMPARE(values.value("InvoiceGrossProfit").toString(), "19.00");
        QCOMPARE(values.value("InvoiceBalance").toString(), "21.63");
        // An empty record number stays an empty string rather than becoming 0.
        QCOMPARE(values.value("InvoiceBillToCustomerRecordNumber").toString(), "");
    }

    void estimatesList()
    {
        // The date is padded with five spaces and a tab; fields are tab-separated and the amount
        // gets a "$".
        QCOMPARE(qm::estimateListRow(QString("3/14/2026"), QString("ESTIMATE"), QString("1234"),
                                     QString("125.50"), QString("Acme")),
                 QString("3/14/2026     \tESTIMATE\t1234\t$125.50\tAcme"));
        // Missing values become empty text, with the "$" and the date padding still written.
        QCOMPARE(qm::estimateListRow(std::nullopt, QString("ESTIMATE"), QString("7"), std::nullopt,
                                     std::nullopt),
                 QString("     \tESTIMATE\t7\t$\t"));
        // Plain digits give the number; empty text or text with other characters gives 0.
        QCOMPARE(qm::listItemData("4001"), 4001);
        QCOMPARE(qm::listItemData(""), 0);
        QCOMPARE(qm::listItemData("12a"), 0);
        // Record numbers past 32 bits, and past a double's exact digits, keep every digit.
        QCOMPARE(qm::listItemData("99999999999"), Q_INT64_C(99999999999));
        QCOMPARE(qm::listItemData("9007199254740993"), Q_INT64_C(9007199254740993));
    }

    void finalCheckMessage()
    {
        // The message lines are split at CRLF.
        const qm::MessageText message = qm::closeFinalCheckQuestion("125.00", "45.00", "36 %");
        const QStringList lines = message.text.split("\r\n");
        QCOMPARE(lines.size(), 16);
        // The first line holds 65 characters and is repeated as the third line.
        QCOMPARE(lines[0].size(), 65);
        QCOMPARE(lines[0], lines[2]);
        QCOMPARE(lines[4], QString("The Sales Total is  $125.00"));
        QCOMPARE(lines[5], QString("The Gross Profit is $45.00\t\t36 % GP Percent"));
        // A rule of 50 underscores sits between the totals and the choices.
        QCOMPARE(lines[6], QString(50, '_'));
        QCOMPARE(lines[13], QString("          OR"));
    }
};

// QTEST_MAIN supplies main() and runs the test object; the .moc include is needed because a class
// with Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(DocumentRulesTest)
#include "tst_documentrules.moc"
