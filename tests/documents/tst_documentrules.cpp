#include "documents/documentmessages.h"
#include "documents/documentrules.h"

#include <QTest>

namespace {

std::optional<QString> stored(const QString &text)
{
    return text == u"(none)" ? std::nullopt : std::optional<QString>(text);
}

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
    return {};
}

} // namespace

class DocumentRulesTest : public QObject
{
    Q_OBJECT
private slots:
    // The four stepping buttons. "(none)" is a query that returned no row.
    void stepping_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("lastIssued");
        QTest::addColumn<QString>("firstStored");
        QTest::addColumn<QString>("lastStored");
        QTest::addColumn<QString>("expected");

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
        QTest::newRow("first on the first") << "<<"
                                            << "1001"
                                            << "1050"
                                            << "1001"
                                            << "1049"
                                            << "first 1001";
        QTest::newRow("first with no documents") << "<<"
                                                 << ""
                                                 << "1050"
                                                 << "(none)"
                                                 << "(none)"
                                                 << "load 0";
        QTest::newRow("first stored with a leading zero is quoted as stored, loaded as digits")
            << "<<"
            << "1042"
            << "1050"
            << "0007"
            << "1049"
            << "load 7";
        QTest::newRow("previous steps down without asking") << "<"
                                                            << "1042"
                                                            << "1050"
                                                            << "1001"
                                                            << "1049"
                                                            << "load 1041";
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
        QTest::newRow("next at the last number issued") << ">"
                                                        << "1050"
                                                        << "1050"
                                                        << "1001"
                                                        << "1050"
                                                        << "offer";
        QTest::newRow("next past the highest document when later ones were deleted") << ">"
                                                                                     << "1049"
                                                                                     << "1050"
                                                                                     << "1001"
                                                                                     << "1049"
                                                                                     << "load 1050";
        QTest::newRow("last at the last number issued") << ">>"
                                                        << "1050"
                                                        << "1050"
                                                        << "1001"
                                                        << "1050"
                                                        << "offer";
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
        QTest::newRow("last with no documents") << ">>"
                                                << ""
                                                << "0"
                                                << "(none)"
                                                << "(none)"
                                                << "load 0";
    }
    void stepping()
    {
        QFETCH(QString, button);
        QFETCH(QString, shown);
        QFETCH(QString, lastIssued);
        QFETCH(QString, firstStored);
        QFETCH(QString, lastStored);
        bool queried = false;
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
        QTEST(describe(choice), "expected");
        // ">>" asks the database only past its end-of-numbering test.
        QCOMPARE(queried, button == u">>" && choice.kind != qm::StepChoice::EndOfNumbering);
    }

    void newDocumentTax_data()
    {
        QTest::addColumn<QStringList>("window"); // rate, state, location, local, state rate
        QTest::addColumn<bool>("takesWindow");
        QTest::newRow("all four filled") << QStringList{".065", "OH", "12", ".02", ".045"} << true;
        QTest::newRow("tax state not part of the test")
            << QStringList{".065", "", "12", ".02", ".045"} << true;
        QTest::newRow("location code only") << QStringList{"", "", "12", "", ""} << false;
        QTest::newRow("total rate missing") << QStringList{"", "OH", "12", ".02", ".045"} << false;
        QTest::newRow("emptied window") << QStringList{"", "", "", "", ""} << false;
    }
    void newDocumentTax()
    {
        QFETCH(QStringList, window);
        QFETCH(bool, takesWindow);
        const qm::DocumentTax fromWindow{window[0], window[1], window[2], window[3], window[4]};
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
        QVERIFY(qm::labourNeedsSave("OPEN", "changed", "as loaded"));
        QVERIFY(!qm::labourNeedsSave("CLOSED", "changed", "as loaded"));
        QVERIFY(!qm::labourNeedsSave("OPEN", "same", "same"));

        QVERIFY(qm::closeAsksNegativeGrossProfit("-0.01"));
        QVERIFY(!qm::closeAsksNegativeGrossProfit("0.00"));
        QVERIFY(!qm::closeAsksNegativeGrossProfit(""));
        QVERIFY(!qm::closeAsksNegativeGrossProfit("-5 x"));

        QVERIFY(qm::canConvertEstimate("OPEN", "ESTIMATE", "77"));
        QVERIFY(!qm::canConvertEstimate("OPEN", "ORDER", "77"));
        QVERIFY(!qm::canConvertEstimate("OPEN", "ESTIMATE", ""));
        QVERIFY(qm::canReopen("1042", "CLOSED"));
        QVERIFY(!qm::canReopen("", "CLOSED"));
        QVERIFY(!qm::canReopen("1042", "OPEN"));
        QVERIFY(qm::canEditDates("CLOSED", "1042"));
        QVERIFY(!qm::canEditDates("OPEN", "1042"));

        QCOMPARE(qm::newDocumentBillToName("", "Acme"), QString("Select a ''Bill-To'' Customer"));
        QCOMPARE(qm::newDocumentBillToName("4001", "Acme"), QString("Acme"));
    }

    void estimatesList()
    {
        QCOMPARE(qm::estimateListRow(QString("3/14/2026"), QString("ESTIMATE"), QString("1234"),
                                     QString("125.50"), QString("Acme")),
                 QString("3/14/2026     \tESTIMATE\t1234\t$125.50\tAcme"));
        QCOMPARE(qm::estimateListRow(std::nullopt, QString("ESTIMATE"), QString("7"), std::nullopt,
                                     std::nullopt),
                 QString("     \tESTIMATE\t7\t$\t"));
        QCOMPARE(qm::listItemData("4001"), 4001);
        QCOMPARE(qm::listItemData(""), 0);
        QCOMPARE(qm::listItemData("12a"), 0);
        // Record numbers past 32 bits, and past a double's exact digits, keep every digit.
        QCOMPARE(qm::listItemData("99999999999"), Q_INT64_C(99999999999));
        QCOMPARE(qm::listItemData("9007199254740993"), Q_INT64_C(9007199254740993));
    }

    void finalCheckMessage()
    {
        const qm::MessageText message = qm::closeFinalCheckQuestion("125.00", "45.00", "36 %");
        const QStringList lines = message.text.split("\r\n");
        QCOMPARE(lines.size(), 16);
        QCOMPARE(lines[0].size(), 65);
        QCOMPARE(lines[0], lines[2]);
        QCOMPARE(lines[4], QString("The Sales Total is  $125.00"));
        QCOMPARE(lines[5], QString("The Gross Profit is $45.00\t\t36 % GP Percent"));
        QCOMPARE(lines[6], QString(50, '_'));
        QCOMPARE(lines[13], QString("          OR"));
    }
};

QTEST_MAIN(DocumentRulesTest)
#include "tst_documentrules.moc"
