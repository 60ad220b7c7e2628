/*
 * Tests platform::wrapLines, which splits a text into the lines a printer font fills within a
 * width in twips. The data-driven test pairs each text and width with the lines it must yield
 * under the recording printer's fixed metrics. The last test instead measures with screen fonts,
 * so it checks only that the text breaks and loses no character.
 */
#include "platform/wordwrap.h"
#include "tests/support/recordingprinter.h"

#include <QTest>

// With the recording printer's metrics a character is 120 twips wide at 10 pt, so a width
// of 1200 holds ten characters.
class WordWrapTest : public QObject
{
    Q_OBJECT
private slots:
    void wrapsAsTheTextBoxDoes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty text is one empty line") << "" << 1200.0 << QStringList{""};
        QTest::newRow("short line") << "hello" << 1200.0 << QStringList{"hello"};
        QTest::newRow("exact fit") << "aaaaa bbbb" << 1200.0 << QStringList{"aaaaa bbbb"};
        // Ten characters fit, but the last blank within them follows "bbb", so the first line is
        // the eight characters "aaa bbb ", keeping its blank.
        QTest::newRow("breaks at the last blank that fits")
            << "aaa bbb ccc" << 1200.0 << QStringList{"aaa bbb ", "ccc"};
        // The first line is 13 characters (1560 twips) and still wider than the box: blanks at a
        // break stay on the line instead of opening the next one.
        QTest::newRow("blanks at the break hang")
            << "aaaaaaaaaa   bb" << 1200.0 << QStringList{"aaaaaaaaaa   ", "bb"};
        QTest::newRow("long word breaks inside")
            << "abcdefghijklmnopqrstuvwxy" << 1200.0
            << QStringList{"abcdefghij", "klmnopqrst", "uvwxy"};
        // "ab " leaves room for seven characters, too few for the long word, so the word starts a
        // fresh line and then breaks every ten characters.
        QTest::newRow("long word after a short one")
            << "ab abcdefghijklm" << 1200.0 << QStringList{"ab ", "abcdefghij", "klm"};
        QTest::newRow("CR LF ends a line") << "one\r\ntwo" << 1200.0 << QStringList{"one", "two"};
        QTest::newRow("LF ends a line") << "one\ntwo" << 1200.0 << QStringList{"one", "two"};
        QTest::newRow("blank line kept") << "a\r\n\r\nb" << 1200.0 << QStringList{"a", "", "b"};
        QTest::newRow("closing line break opens a last empty line")
            << "a\r\n"
            << 1200.0 << QStringList{"a", ""};
        QTest::newRow("wrapped paragraph then a hard break")
            << "aaa bbb ccc\r\ndd" << 1200.0 << QStringList{"aaa bbb ", "ccc", "dd"};
        // Even when no character fits, each line takes one, so wrapping still moves forward.
        QTest::newRow("narrower than one character") << "abc" << 50.0 << QStringList{"a", "b", "c"};
        // 10455 / 120 = 87.1, so 87 x's fill the first line, and the remaining three x's, the
        // blank and ten y's (14 characters) fit on the second.
        QTest::newRow("comment box width")
            << QString(90, 'x') + " " + QString(10, 'y') << 10455.0
            << QStringList{QString(87, 'x'), "xxx " + QString(10, 'y')};
    }
    void wrapsAsTheTextBoxDoes()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(QStringList, lines);
        // The object is never read; the test relies on it being alive while wrapLines measures.
        testsupport::RecordingPrinter metrics;
        QCOMPARE(platform::wrapLines(text, platform::PrinterFont{}, width), lines);
    }

    void widthFollowsTheFont()
    {
        testsupport::RecordingPrinter metrics;
        platform::PrinterFont large;
        large.size = 20; // 240 twips a character: five fit in 1200
        QCOMPARE(platform::wrapLines("aaaa bbbb", large, 1200), QStringList({"aaaa ", "bbbb"}));
    }

    void screenMetricsWrapToo()
    {
        // Without fixed metrics the screen's fonts measure: a long text still breaks, and
        // every character comes out once, in order.
        platform::setWordWrapMeasure({});
        const QString text =
            QStringLiteral("The quick brown fox jumps over the lazy dog. ").repeated(20);
        const QStringList lines =
            platform::wrapLines(text, platform::PrinterFont{"Arial", 9.75}, 5000);
        QVERIFY(lines.size() > 3);
        QCOMPARE(lines.join(QString()), text);
    }
};

QTEST_MAIN(WordWrapTest)
#include "tst_wordwrap.moc"
