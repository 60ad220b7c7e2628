#include "documents/DiaInvoiceSearch.h"
#include "printout/workorderprintout.h"
#include "tests/documents/documentbusiness.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/fixedclock.h"
#include "tests/support/formfixtures.h"
#include "tests/support/recordednotices.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/scriptedprinterdialog.h"

#include <QTest>

#include <cmath>

using platform::form;
using testsupport::PrintRecord;

namespace {

// The records of every page of every job, in order.
QList<QList<PrintRecord>> pagesOf(const testsupport::RecordingPrinter &printer)
{
    QList<QList<PrintRecord>> pages;
    for (const PrintRecord &record : printer.records()) {
        if (record.kind == PrintRecord::BeginDocument || record.kind == PrintRecord::NewPage)
            pages.append(QList<PrintRecord>());
        else if (!pages.isEmpty())
            pages.last().append(record);
    }
    return pages;
}

QList<PrintRecord> textsOf(const QList<PrintRecord> &page)
{
    QList<PrintRecord> texts;
    for (const PrintRecord &record : page)
        if (record.kind == PrintRecord::Text)
            texts.append(record);
    return texts;
}

QStringList linesOf(const QList<PrintRecord> &page)
{
    QStringList lines;
    for (const PrintRecord &record : page)
        lines.append(record.toString());
    return lines;
}

// The first text record whose text starts with `start`; kind Abort when there is none.
PrintRecord findText(const QList<PrintRecord> &page, const QString &start)
{
    for (const PrintRecord &record : page)
        if (record.kind == PrintRecord::Text && record.text.startsWith(start))
            return record;
    PrintRecord none;
    none.kind = PrintRecord::Abort;
    return none;
}

int countTexts(const QList<PrintRecord> &page, const QString &start)
{
    int count = 0;
    for (const PrintRecord &record : page)
        count += record.kind == PrintRecord::Text && record.text.startsWith(start);
    return count;
}

// A printer on which one horizontal line fails, and which keeps what it was given.
class OneLineFails : public platform::PrinterBackEnd
{
public:
    explicit OneLineFails(double failingY) : failingY(failingY) {}
    QList<double> ruleYs; // the horizontal lines drawn
    QStringList texts;

    bool beginDocument(platform::PageOrientation) override { return true; }
    bool drawText(double, double, const QString &text, const platform::PrinterFont &) override
    {
        texts << text;
        return true;
    }
    bool drawLine(double, double y1, double, double y2) override
    {
        if (y1 != y2)
            return true;
        if (y1 == failingY)
            return false;
        ruleYs << y1;
        return true;
    }
    bool newPage(platform::PageOrientation) override { return true; }
    bool endDocument() override { return true; }
    void abortDocument() override {}
    double textWidth(const QString &text, const platform::PrinterFont &font) override
    {
        return testsupport::fixedTextWidth(text, font);
    }
    double lineHeight(const platform::PrinterFont &font) override
    {
        return testsupport::fixedLineHeight(font);
    }

private:
    double failingY;
};

} // namespace

// The printed work order, estimate and invoice: the page header, the comments, the item
// table with its page breaks, the totals on the last page, and one job per copy.
class tst_printout : public QObject
{
    Q_OBJECT

    std::unique_ptr<DocumentBusiness> shop;
    std::unique_ptr<testsupport::FixedClock> clock;

    frmInvoiceHeader &w() { return shop->main(); }

    void addItem(int n, const QString &each, const QString &total, const QString &partNumber,
                 const QString &description)
    {
        QVERIFY(shop->execute(
            "Insert into PartsOnInvoiceTable (PartsOnInvoiceRecordNumber, "
            "PartsOnInvoiceInvoiceRecordNumber, PartsOnInvoicePartNumber, "
            "PartsOnInvoicePartDescription, PartsOnInvoiceQty, PartsOnInvoicePartSellPrice, "
            "PartsOnInvoiceTotalSellPrice, PartsOnInvoiceTaxableYesNo, PartsOnInvoicePartCost) "
            "values (?, '2001', ?, ?, 2, ?, ?, 'T', '1.00')",
            {QString::number(8000 + n), partNumber, description, each, total}));
    }
    // Invoice 1001 with a customer, a ship-to, a vehicle, a comment and `items` lines.
    void addInvoice(int items, const QString &labour = "Replaced the hydraulic hose.",
                    const QList<QPair<QString, QVariant>> &extra = {})
    {
        QList<QPair<QString, QVariant>> columns{
            {"InvoiceBillToCustomerNumber", "A-17"},
            {"InvoiceBillToCustomerName", "Acme Hauling"},
            {"InvoiceBillToCustomerAddress1", "12 Dock Road"},
            {"InvoiceBillToCustomerCity", "Erie"},
            {"InvoiceBillToCustomerState", "PA"},
            {"InvoiceBillToCustomerZip", "16501"},
            {"InvoiceBillToCustomerPhoneNumber", "814-555-0100"},
            {"InvoiceShipToCustomerName", "Acme Yard"},
            {"InvoiceCustomerPONumber", "PO-7"},
            {"InvoiceCustomerShipVia", "Truck"},
            {"InvoiceEquipmentMake", "2019 Hauler"},
            {"InvoiceEquipmentHourMeter", "4410"},
            {"InvoiceLaborDescription", labour},
            {"InvoiceTaxableYesNo", "Yes"},
            {"InvoiceTaxRate", ".065"},
            {"InvoiceOpenDate", "2026-03-01"},
            {"InvoiceCloseDate", "2026-03-10"}};
        for (const auto &column : extra) {
            columns.removeIf([&](const auto &given) { return given.first == column.first; });
            columns << column;
        }
        QVERIFY(shop->addDocument("2001", "1001", "INVOICE", "CLOSED", columns));
        for (int i = 1; i <= items; ++i)
            addItem(i, "10.00", "20.00", QString("P-%1").arg(i), QString("Part number %1").arg(i));
    }
    void show()
    {
        ScriptedMessageBox none;
        DiaInvoiceSearch &search = form<DiaInvoiceSearch>();
        search.txtInvoiceSearch.setText("1001");
        search.OKButton_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(w().lblInvoiceNumber.caption(), "1001");
    }
    // Prints the shown document in one copy; nothing may be said to the user.
    void printOnce(testsupport::RecordingPrinter &printer)
    {
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(1);
        ScriptedMessageBox none;
        printer.clear();
        w().cmdPrint.click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(dialog.shown(), 1);
    }
    void verifyCommentBoxPutBack()
    {
        QCOMPARE(w().txtLabor.width(), 8055);
        QVERIFY(w().txtLabor.visible());
        QVERIFY(w().List1.visible());
        QVERIFY(w().cmdCreateNewTextFile.visible());
        QVERIFY(w().cmdDeleteTextFile.visible());
        QVERIFY(w().cmdCopyTextFile.visible());
    }

private slots:
    void init()
    {
        clock =
            std::make_unique<testsupport::FixedClock>(QDateTime(QDate(2026, 3, 14), QTime(9, 30)));
        shop = std::make_unique<DocumentBusiness>();
        QVERIFY(shop->open("1000", "2000"));
        QVERIFY(shop->execute("Update CustomSetupTable set MyCompanyName = 'Quill Motors', "
                              "MyCompanyAddress1 = '1 Main St', MyCompanyAddress2 = 'Erie PA', "
                              "MyCompanyPhoneNumber = '814-555-0199', "
                              "Footer1 = 'Thank you for your business'"));
    }
    void cleanup()
    {
        platform::destroyAllForms();
        shop.reset();
        clock.reset();
    }

    void cancelPrintsNothing()
    {
        addInvoice(2);
        show();
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCancel();
        w().txtTempX.setText("7");
        w().txtTempY.setText("9");
        ScriptedMessageBox none;
        w().cmdPrint.click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(dialog.presets(), QList<int>{1});
        QVERIFY(printer.records().isEmpty());
        QCOMPARE(w().txtTempX.text(), "7");
        QCOMPARE(w().txtTempY.text(), "9");
    }

    // Header, document box, comments, table and totals of a one-page invoice, at their places.
    void onePageInvoice()
    {
        addInvoice(2);
        show();
        testsupport::RecordingPrinter printer;
        printOnce(printer);
        QCOMPARE(printer.jobCount(), 1);
        const QList<QList<PrintRecord>> pages = pagesOf(printer);
        QCOMPARE(pages.size(), 1);
        const QStringList lines = linesOf(pages.at(0));

        // Company block under an empty first line of the printer's font (Arial 10: 240).
        const QStringList header{
            R"(text 200,240 "Quill Motors" Arial 16 bold italic)",
            R"(text 200,624 "1 Main St" Arial 12)",
            R"(text 200,912 "Erie PA" Arial 12)",
            R"(text 200,1200 "814-555-0199" Arial 12)",
            R"(text 3500,2000 "Status: Un-Paid" Arial 12 bold)",
            R"(text 7000,1400 "Invoice # 1001" Arial 20 bold italic)",
            R"(text 200,2050 "Printed 3/14/2026" Arial 8 italic)",
            R"(text 7000,2050 "Invoice Date 3/10/2026" Arial 12)",
            "line 130,2400 to 11490,2400",
            "line 130,2420 to 11490,2420",
            R"(text 200,2650 "BILL TO:" Arial 12)",
            R"(text 6500,2650 "SHIP TO:" Arial 12)",
            R"(text 200,2900 "Acc #A-17" Arial 8)",
            R"(text 6500,2900 "Acc #" Arial 8)",
            R"(text 500,3150 "Acme Hauling" Arial 12)",
            R"(text 7000,3150 "Acme Yard" Arial 12)",
            R"(text 500,3900 "Erie, PA  16501" Arial 12)",
            R"(text 7000,3900 ",   " Arial 12)",
            // The bill-to phone and fax as the labels hold them, three blanks between.
            QString(R"(text 500,4200 "%1   %2" Arial 8)")
                .arg(w().lblCustomerPhoneNumber.caption(), w().lblCustomerFaxNumber.caption()),
            R"(text 7000,4200 "Ph #    Fax # " Arial 8)",
            R"(text 500,4400 "Contact " Arial 8)",
            // The document box: rules, the order cells and the vehicle cells that are set.
            "line 130,4900 to 11490,4900",
            "line 130,4920 to 130,5370",
            "line 150,4920 to 150,5370",
            R"(text 200,4910 "P.O. #" Arial 8 bold)",
            R"(text 200,5160 "PO-7" Arial 8)",
            R"(text 1800,4910 "Ship Via" Arial 8 bold)",
            "line 1730,4910 to 1730,5360",
            R"(text 1800,5160 "Truck" Arial 8)",
            R"(text 3500,4910 "Year, Make" Arial 8 bold)",
            R"(text 3500,5160 "2019 Hauler" Arial 8)",
            R"(text 10300,4910 "Odometer" Arial 8 bold)",
            R"(text 10300,5160 "4410" Arial 8)",
            "line 11470,4910 to 11470,5360",
            "line 130,5335 to 11490,5335",
            "line 130,5355 to 11490,5355",
        };
        for (const QString &line : header)
            QVERIFY2(lines.contains(line), qPrintable(line));
        QVERIFY(lines.contains(R"(text 1832,2050 "  9:30:00 AM" Arial 8 italic)"));
        for (const char *caption : {"Model", "Serial or Vin", "Unit #"})
            QVERIFY2(findText(pages.at(0), caption).kind == PrintRecord::Abort, caption);
        QCOMPARE(w().txtFooter1.text(), "Thank you for your business");

        // Comments: heading 250 below the header, the line two heading lines lower.
        QVERIFY(lines.contains(
            R"(text 200,5745 "Misc Comments, Labor and Services Provided..." Arial 10 bold)"));
        QVERIFY(
            lines.contains(R"(text 1000,6225 "Replaced the hydraulic hose." Arial 9.75 italic)"));
        // The line moves on 1.25 lines (292.5), then italic off and one more line (234).
        const double headingY = std::nearbyint(6225.0) + 292.5 + 234;
        const PrintRecord titles = findText(pages.at(0), "Item Number");
        QCOMPARE(titles.x, 200.0);
        QCOMPARE(titles.y, headingY);
        QVERIFY(lines.contains(QString("line 130,%1 to 11490,%1").arg(headingY - 25)));
        QVERIFY(lines.contains(QString("line 130,%1 to 11490,%1").arg(headingY + 245)));
        QVERIFY(lines.contains(QString("line 11470,%1 to 11470,12700").arg(headingY)));
        QVERIFY(lines.contains("line 130,12720 to 11490,12720"));

        // Rows 250 apart from 250 below the titles; figures end at their columns.
        const PrintRecord first = findText(pages.at(0), "P-1");
        QCOMPARE(first.y, headingY + 250);
        QCOMPARE(findText(pages.at(0), "P-2").y, headingY + 500);
        QVERIFY(lines.contains(QString(R"(text 2500,%1 "Part number 1" Arial 10)").arg(first.y)));
        QVERIFY(lines.contains(QString(R"(text 8680,%1 "2" Arial 10)").arg(first.y)));
        const PrintRecord each = findText(pages.at(0), "$10.00");
        QCOMPARE(each.x + 120 * each.text.size(), 10000.0);
        const PrintRecord amount = findText(pages.at(0), "$20.00");
        QVERIFY(amount.font.bold);
        QCOMPARE(amount.x + 120 * amount.text.size(), 11300.0);

        // Totals on the one page, no continuation footer.
        QVERIFY(lines.contains(R"(text 200,13000 "Thank you for your business" Arial 8 italic)"));
        QVERIFY(lines.contains(R"(text 8000,13000 "Taxable Items" Arial 10 bold)"));
        QVERIFY(lines.contains(R"(text 8500,14000 "Sales Tax 6.5%" Arial 10 bold)"));
        QVERIFY(lines.contains(R"(text 8500,14500 "Balance Due" Arial 10 bold)"));
        QVERIFY(lines.contains(R"(text 400,14500 "Page 1" Arial 10)"));
        QVERIFY(lines.contains("line 130,13520 to 11490,13520"));
        QCOMPARE(countTexts(pages.at(0), "Continued on next page"), 0);
        QCOMPARE(w().txtTempX.text(), "0");
        QCOMPARE(w().txtTempY.text(), "0");
        verifyCommentBoxPutBack();
    }

    // The totals block reads the window: paid-in-full and exemption lines, right-aligned
    // amounts, the total alone underlined.
    void totalsBlock()
    {
        addInvoice(1, "x",
                   {{"InvoiceTaxableYesNo", "No"},
                    {"InvoiceCustomerTaxExemptState", "WA"},
                    {"InvoiceCustomerTaxExemptNumber", "889"}});
        show();
        w().lblBalanceDue.setCaption("0.00");
        w().lblDatePaid.setCaption("3/12/2026");
        w().lblTotalApplied.setCaption("1234.5");
        testsupport::RecordingPrinter printer;
        printOnce(printer);
        const QList<PrintRecord> page = pagesOf(printer).at(0);
        const QStringList lines = linesOf(page);
        QVERIFY(lines.contains(
            R"(text 200,13750 "Thank You - Paid in Full on  3/12/2026" Arial 12 bold)"));
        QVERIFY(lines.contains(R"(text 1500,14000 "WA Tax Exempt #889" Arial 10 bold)"));
        QVERIFY(lines.contains(R"(text 6000,14500 "Amount Paid $1,234.50" Arial 10)"));
        QVERIFY(lines.contains(
            R"(text 1500,14500 "Signature _______________________________" Arial 10 italic)"));
        int underlined = 0;
        for (const PrintRecord &text : textsOf(page)) {
            underlined += text.font.underline;
            if (text.y >= 13000 && text.x > 9000) // the amounts of the totals block
                QCOMPARE(text.x + 12 * text.font.size * text.text.size(), 11300.0);
        }
        QCOMPARE(underlined, 1);
        QVERIFY(findText(page, "$20.00").font.bold);
    }

    void documentBoxWithoutVehicle()
    {
        addInvoice(0, "",
                   {{"InvoiceEquipmentMake", QVariant()},
                    {"InvoiceEquipmentHourMeter", QVariant()},
                    {"InvoiceCustomerPONumber", QVariant()},
                    {"InvoiceCustomerShipVia", QVariant()}});
        show();
        testsupport::RecordingPrinter printer;
        printOnce(printer);
        const QList<PrintRecord> page = pagesOf(printer).at(0);
        for (const char *caption : {"Year, Make", "Model", "Serial or Vin", "Unit #", "Odometer"})
            QVERIFY2(findText(page, caption).kind == PrintRecord::Abort, caption);
        QVERIFY(findText(page, "P.O. #").kind == PrintRecord::Text);
        QVERIFY(findText(page, "Ship Via").kind == PrintRecord::Text);
        // 50 lines of the box, whatever it holds.
        int boxLines = 0;
        for (const PrintRecord &record : page)
            boxLines += record.kind == PrintRecord::Line && record.y >= 4900 && record.y <= 5355;
        QCOMPARE(boxLines, 50);
        // Without text no heading: the one empty comment line at 5745, the table below it.
        QCOMPARE(findText(page, "Misc Comments").kind, PrintRecord::Abort);
        QCOMPARE(findText(page, "Item Number").y, 5745 + 292.5 + 234);
        QCOMPARE(countTexts(page, "P-"), 0);
    }

    // Each copy is a job of its own, numbering its pages from 1; the dialog proposes 1 each time.
    void copies()
    {
        addInvoice(2);
        show();
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(3);
        dialog.answerCopies(1);
        w().cmdPrint_Click();
        QCOMPARE(printer.jobCount(), 3);
        QCOMPARE(printer.pageCount(), 3);
        QCOMPARE(printer.printedTexts().count("Page 1"), 3);
        QCOMPARE(printer.printedTexts().count("Invoice # 1001"), 3);
        w().mnuFilePrint_Click();
        QCOMPARE(printer.jobCount(), 4);
        QCOMPARE(dialog.presets(), QList<int>({1, 1}));
    }

    void batchModePrintsOneCopyWithoutDialog()
    {
        addInvoice(2);
        show();
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        QCOMPARE(qm::printShownDocument(w(), true), qm::PrintRunOutcome::Printed);
        QCOMPARE(dialog.shown(), 0);
        QCOMPARE(printer.jobCount(), 1);
        // No PM batch runs in this program yet, so the Print button always asks.
        QVERIFY(!qm::pmBatchPrinting());
    }

    // A long comment and many lines: breaks at the foot of each page, the continuation footer,
    // the header and table heading again, the totals only on the last page.
    void longDocumentBreaksPages()
    {
        QStringList comment;
        for (int i = 1; i <= 40; ++i)
            comment << QString("Comment line %1").arg(i);
        addInvoice(60, comment.join("\r\n"));
        show();
        testsupport::RecordingPrinter printer;
        printOnce(printer);
        QCOMPARE(printer.jobCount(), 1);
        const QList<QList<PrintRecord>> pages = pagesOf(printer);
        QCOMPARE(printer.pageCount(), pages.size());
        QVERIFY(pages.size() >= 3);

        // Page 1: comment lines 1.25 lines apart until the next would stand at 12250.
        const QList<PrintRecord> page1 = pages.at(0);
        QList<double> commentYs;
        for (const PrintRecord &text : textsOf(page1))
            if (text.text.startsWith("Comment line"))
                commentYs << text.y;
        QVERIFY(commentYs.size() > 10);
        for (qsizetype i = 1; i < commentYs.size(); ++i)
            QVERIFY(std::abs(commentYs[i] - commentYs[i - 1] - 292.5) <= 0.5);
        const double nextY = std::nearbyint(commentYs.last()) + 292.5;
        QVERIFY(nextY >= 12250 && nextY - 292.5 < 12250);
        const PrintRecord continued = findText(page1, "Continued on next page >>>");
        QCOMPARE(continued.x, 8000.0);
        QCOMPARE(continued.y, nextY + 234);
        QCOMPARE(continued.font.italic, true);
        const PrintRecord pageNumber = findText(page1, "Page 1");
        QCOMPARE(pageNumber.x, 5000.0);
        QCOMPARE(pageNumber.y, nextY + 468);
        QCOMPARE(countTexts(page1, "Item Number"), 0);
        QCOMPARE(countTexts(page1, "Taxable Items"), 0);

        // Page 2 starts with the header; the comments go on one comment line below 5495.
        const QList<PrintRecord> page2 = pages.at(1);
        QCOMPARE(countTexts(page2, "Quill Motors"), 1);
        QCOMPARE(countTexts(page2, "Invoice # 1001"), 1);
        const PrintRecord resumed = findText(page2, "Comment line");
        QCOMPARE(resumed.x, 1000.0);
        QCOMPARE(resumed.y, 5495.0 + 234);
        QCOMPARE(resumed.text, QString("Comment line %1").arg(commentYs.size() + 1));
        QVERIFY(resumed.font.italic);

        // Every page the table breaks on: the row at 12250 or more is the last of the page.
        int itemRows = 0;
        for (qsizetype n = 0; n < pages.size(); ++n) {
            QList<double> rowYs;
            for (const PrintRecord &text : textsOf(pages.at(n)))
                if (text.x == 200 && text.text.startsWith("P-"))
                    rowYs << text.y;
            itemRows += rowYs.size();
            const bool last = n == pages.size() - 1;
            QCOMPARE(countTexts(pages.at(n), "Taxable Items"), last ? 1 : 0);
            QCOMPARE(countTexts(pages.at(n), "Continued on next page >>>"), last ? 0 : 1);
            if (rowYs.isEmpty())
                continue;
            if (!last) {
                QVERIFY(rowYs.last() >= 12250 && rowYs.last() - 250 < 12250);
                const PrintRecord footer = findText(pages.at(n), "Continued on next page >>>");
                QCOMPARE(footer.y, rowYs.last() + 480);
                QCOMPARE(findText(pages.at(n), QString("Page %1").arg(n + 1)).y,
                         rowYs.last() + 720);
            }
            if (n >= 2) {
                // A page the table's break began: titles at 5495, rows from 5990.
                QCOMPARE(findText(pages.at(n), "Item Number").y, 5495.0);
                QCOMPARE(rowYs.first(), 5990.0);
                if (!last) {
                    QCOMPARE(rowYs.size(), 27);
                    QCOMPARE(rowYs.last(), 12490.0);
                }
            }
        }
        QCOMPARE(itemRows, 60);
        QVERIFY(linesOf(pages.last())
                    .contains(QString(R"(text 400,14500 "Page %1" Arial 10)").arg(pages.size())));
        verifyCommentBoxPutBack();
    }

    // A paragraph prints in the lines of the box made 2400 twips wider (at 9.75 pt a word of
    // "abcd " is 585 twips: 17 words fit the wider box, 13 the box as shown).
    void longParagraphWrapsAtWidenedBox()
    {
        addInvoice(0, QString("abcd ").repeated(40).trimmed());
        show();
        testsupport::RecordingPrinter printer;
        printOnce(printer);
        QStringList printed;
        for (const PrintRecord &text : textsOf(pagesOf(printer).at(0)))
            if (text.text.startsWith("abcd"))
                printed << text.text;
        QCOMPARE(printed.size(), 3);
        QCOMPARE(printed.at(0), QString("abcd ").repeated(17));
        QCOMPARE(printed.at(2), QString("abcd ").repeated(6).trimmed());
        verifyCommentBoxPutBack();
    }

    // A failure before the item lines are read ends the run: its job is thrown away, the
    // comment box comes back, the PM batch hears of it.
    void earlyFailureEndsTheRun_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("setup unreadable") << "setup";
        QTest::newRow("item lines unreadable") << "items";
        QTest::newRow("printer fails in the comments") << "printer";
    }
    void earlyFailureEndsTheRun()
    {
        QFETCH(QString, failure);
        addInvoice(3);
        show();
        testsupport::RecordingPrinter printer;
        if (failure == "setup")
            QVERIFY(shop->execute("Drop table CustomSetupTable"));
        else if (failure == "items")
            QVERIFY(shop->execute("Drop table PartsOnInvoiceTable"));
        else {
            // Everything up to the comments heading works; the first comment line fails.
            qm::printShownDocument(w(), true);
            const QStringList done = printer.lines();
            const int heading = int(done.indexOf(QRegularExpression(".*Misc Comments.*")));
            QVERIFY(heading > 0);
            printer.clear();
            printer.failAfter(heading + 1);
        }
        ScriptedMessageBox none;
        QCOMPARE(qm::printShownDocument(w(), true), qm::PrintRunOutcome::Failed);
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(printer.jobCount(), 0);
        QVERIFY(!platform::printer().documentOpen());
        if (failure == "items")
            QCOMPARE(findText(printer.records(), "Misc Comments").kind, PrintRecord::Text);
        verifyCommentBoxPutBack();

        // The next run starts a fresh job and prints whole.
        printer.failAfter(std::nullopt);
        printer.clear();
        if (failure == "printer") {
            QCOMPARE(qm::printShownDocument(w(), true), qm::PrintRunOutcome::Printed);
            QCOMPARE(printer.jobCount(), 1);
            QCOMPARE(printer.records().first().kind, PrintRecord::BeginDocument);
        }
    }

    // Once the first copy has read its item lines, a failing output is skipped: the run goes
    // on to the end of every copy instead of throwing a copy away.
    void laterFailuresAreSkipped()
    {
        addInvoice(3);
        show();
        testsupport::RecordingPrinter printer;
        qm::printShownDocument(w(), true);
        const int oneCopy = int(printer.records().size());
        printer.clear();
        printer.failAfter(oneCopy + 40); // the second copy's printer fails in its header
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(2);
        QCOMPARE(qm::printShownDocument(w(), false), qm::PrintRunOutcome::Printed);
        QCOMPARE(printer.jobCount(), 1);
        QVERIFY(!printer.lines().contains("abort"));
        QCOMPARE(w().txtTempX.text(), "0");
        QCOMPARE(w().txtTempY.text(), "0");
        verifyCommentBoxPutBack();
    }

    // Comments that end too low for a row inside the frame: the table begins on the next
    // page instead of printing its first row through the frame's foot.
    void tableTooLowForARowStartsOnTheNextPage_data()
    {
        QTest::addColumn<int>("commentLines");
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("tableOnFirstPage");
        QTest::newRow("first row at 12266.5 fits") << 19 << 2 << true;
        QTest::newRow("first row at 12559 would not") << 20 << 2 << false;
        // The last line is the row at the foot: the break still comes, and the next page
        // carries the heading with its empty frame and the totals.
        QTest::newRow("last row at the foot") << 19 << 1 << true;
    }
    void tableTooLowForARowStartsOnTheNextPage()
    {
        QFETCH(int, commentLines);
        QFETCH(int, items);
        QFETCH(bool, tableOnFirstPage);
        QStringList comment;
        for (int i = 1; i <= commentLines; ++i)
            comment << QString("Comment line %1").arg(i);
        addInvoice(items, comment.join("\r\n"));
        show();
        testsupport::RecordingPrinter printer;
        printOnce(printer);
        const QList<QList<PrintRecord>> pages = pagesOf(printer);
        QCOMPARE(pages.size(), 2);
        QCOMPARE(countTexts(pages.at(0), QString("Comment line %1").arg(commentLines)), 1);
        QCOMPARE(countTexts(pages.at(0), "Item Number"), tableOnFirstPage ? 1 : 0);
        QCOMPARE(countTexts(pages.at(0), "Continued on next page >>>"), 1);
        QCOMPARE(countTexts(pages.at(0), "Taxable Items"), 0);
        for (const PrintRecord &text : textsOf(pages.at(0)))
            if (text.text.startsWith("P-"))
                QVERIFY(text.y + 240 <= 12700); // inside the frame
        const QList<PrintRecord> second = pages.at(1);
        QCOMPARE(findText(second, "Item Number").y, 5495.0);
        QVERIFY(linesOf(second).contains("line 130,12720 to 11490,12720"));
        const int rowsOnSecond = items - (tableOnFirstPage ? 1 : 0);
        QCOMPARE(countTexts(second, "P-"), rowsOnSecond);
        if (rowsOnSecond > 0)
            QCOMPARE(findText(second, tableOnFirstPage ? "P-2" : "P-1").y, 5990.0);
        QVERIFY(linesOf(second).contains(R"(text 400,14500 "Page 2" Arial 10)"));
    }

    // The header prints in the printer's typeface of the moment; the comment box's typeface
    // takes over at the first comment line and stays for the rest of the copy, later headers
    // included.
    void typefaceComesFromTheCommentBox()
    {
        QStringList comment;
        for (int i = 1; i <= 30; ++i)
            comment << QString("Comment line %1").arg(i);
        addInvoice(2, comment.join("\r\n"));
        show();
        testsupport::RecordingPrinter printer;
        platform::printer().setFontName("Times New Roman");
        printOnce(printer);
        const QList<QList<PrintRecord>> pages = pagesOf(printer);
        QCOMPARE(pages.size(), 2);
        for (const char *text : {"Quill Motors", "Invoice # 1001", "P.O. #", "Misc Comments"})
            QCOMPARE(findText(pages.at(0), text).font.name, "Times New Roman");
        QCOMPARE(findText(pages.at(0), "Comment line 1").font.name, "Arial");
        for (const char *text : {"Quill Motors", "Comment line 30", "Item Number", "P-1", "Total"})
            QCOMPARE(findText(pages.at(1), text).font.name, "Arial");
        platform::printer().restoreStartState();
    }

    // What the header and the table heading leave behind, for the steps that follow them.
    void headerAndHeadingLeaveCursorFontAndPosition()
    {
        addInvoice(0);
        show();
        testsupport::RecordingPrinter printer;
        platform::Printer &p = platform::printer();
        p.setFontItalic(true);
        w().cmdPrintHeader_Click();
        QCOMPARE(w().txtTempX.text(), "200");
        QCOMPARE(w().txtTempY.text(), "5495");
        QCOMPARE(p.currentX(), 11490.0);
        QCOMPARE(p.currentY(), 5355.0);
        QCOMPARE(p.fontSize(), 14.0);
        QVERIFY(p.fontBold());
        QVERIFY(!p.fontItalic());

        w().txtTempY.setText("6000");
        w().cmdPrintPartNumbersHeader_Click();
        QCOMPARE(w().txtTempX.text(), "11490");
        QCOMPARE(w().txtTempY.text(), "6245");
        QCOMPARE(p.currentX(), 11490.0);
        QCOMPARE(p.currentY(), 12720.0);
        QCOMPARE(p.fontSize(), 14.0);
        QVERIFY(p.fontBold());
        p.abortDocument();
    }

    // A line that fails is skipped in the page header, which goes on with the rest; the table
    // heading gives its frame up at the first failed line.
    void failedRuleLine()
    {
        addInvoice(0);
        show();
        testsupport::RecordingPrinter printer;
        auto header = std::make_unique<OneLineFails>(2405);
        OneLineFails *headerPrinted = header.get();
        platform::printer().setBackEnd(std::move(header));
        w().cmdPrintHeader_Click();
        QCOMPARE(headerPrinted->ruleYs.mid(0, 4), QList<double>({2400, 2410, 2415, 2420}));
        QVERIFY(headerPrinted->texts.contains("BILL TO:"));
        QCOMPARE(w().txtTempY.text(), "5495");

        auto heading = std::make_unique<OneLineFails>(5980);
        OneLineFails *headingPrinted = heading.get();
        platform::printer().setBackEnd(std::move(heading));
        w().txtTempY.setText("6000");
        w().cmdPrintPartNumbersHeader_Click();
        QCOMPARE(headingPrinted->ruleYs, QList<double>{5975});
        QVERIFY(headingPrinted->texts.isEmpty());
        platform::printer().abortDocument();
    }

    // Through the real printer (PDF files in a folder): each copy is a file of its own.
    void realPrinterWritesOneFilePerCopy()
    {
        addInvoice(3);
        show();
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        platform::printer().setBackEnd(std::make_unique<platform::QtPrinterBackEnd>(folder.path()));
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(2);
        w().cmdPrint_Click();
        platform::printer().setBackEnd(nullptr);
        platform::printer().restoreStartState();
        const QFileInfoList files = QDir(folder.path()).entryInfoList({"*.pdf"}, QDir::Files);
        QCOMPARE(files.size(), 2);
        for (const QFileInfo &file : files)
            QVERIFY(file.size() > 1000);
    }

    // A sixty-line work order printed twice onto a disk that holds neither file whole: the run
    // says "Print Error" once, and no broken file is left or named as saved.
    void workOrderCutShortOnDiskIsAPrintError()
    {
        addInvoice(60);
        show();
        QTemporaryDir measured;
        QVERIFY(measured.isValid());
        RecordedNotices notices;
        testsupport::ScriptedPrinterDialog dialog;
        platform::printer().setBackEnd(
            std::make_unique<platform::QtPrinterBackEnd>(measured.path()));
        dialog.answerCopies(1);
        w().cmdPrint_Click();
        QCoreApplication::processEvents();
        const QFileInfoList whole = QDir(measured.path()).entryInfoList({"*.pdf"}, QDir::Files);
        QCOMPARE(whole.size(), 1);
        QCOMPARE(notices.texts().size(), 1);

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        platform::printer().setBackEnd(std::make_unique<platform::QtPrinterBackEnd>(folder.path()));
        ScriptedMessageBox boxes;
        boxes.expect("could not be written whole; the disk may be full.");
        dialog.answerCopies(2);
        {
            testsupport::FileSizeLimit limit(whole.first().size() / 2);
            QVERIFY(limit.isSet());
            w().cmdPrint_Click();
        }
        QCoreApplication::processEvents();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().first().title, "Print Error");
        QVERIFY2(!boxes.shown().first().text.contains("Saved before the failure"),
                 qPrintable(boxes.shown().first().text));
        QCOMPARE(notices.texts().size(), 1);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        platform::printer().setBackEnd(nullptr);
        platform::printer().restoreStartState();
        verifyCommentBoxPutBack();
    }
};

QTEST_MAIN(tst_printout)
#include "tst_printout.moc"
