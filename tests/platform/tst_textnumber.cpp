/*
 * Checks the text-to-number readers. leadingNumber takes the number at the start of the text and
 * yields 0 when there is none. strictNumber accepts only text that is wholly a number apart from
 * surrounding blanks. leadingNumberTooLarge tells an overflowing leading number from a real 0. The
 * last test sets a C locale with a decimal comma to show that reading ignores the locale.
 */
#include "platform/textnumber.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace {

// Puts the C library into a locale whose decimal point is a comma, as QApplication does on a
// German desktop; makes one with localedef when none is installed. False when neither works.
bool useCommaDecimalLocale(QTemporaryDir &folder)
{
    // German and French locales both use a comma as decimal point; any one installed will do.
    const char *names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};
    for (const char *name : names)
        if (std::setlocale(LC_ALL, name))
            return true;
    // Otherwise a de_DE locale is compiled into the given folder, which must outlive its use.
    const QString localedef = QStandardPaths::findExecutable("localedef");
    if (localedef.isEmpty() || !folder.isValid())
        return false;
    const QString made = folder.filePath("de_DE.UTF-8");
    if (QProcess::execute(localedef, {"-i", "de_DE", "-f", "UTF-8", made}) != 0)
        return false;
    // LOCPATH makes the C library look for locales in that folder; the caller unsets it again.
    qputenv("LOCPATH", QFile::encodeName(folder.path()));
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

} // namespace

class TextNumberTest : public QObject
{
    Q_OBJECT
private slots:
    void leadingNumber_data()
    {
        // Where reading stops: "1,200" gives 1 since a comma ends the number, "1e3" gives 1 since
        // there is no exponent, "1.2.3" ends at its second point, and a sign or point with no
        // digits gives 0.
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("digits") << "4001" << 4001.0;
        QTest::newRow("money") << "12.50" << 12.5;
        QTest::newRow("leading blanks") << "   7.25" << 7.25;
        QTest::newRow("negative") << "-5.00" << -5.0;
        QTest::newRow("plus sign") << "+3" << 3.0;
        QTest::newRow("stops at letters") << "3 pcs" << 3.0;
        QTest::newRow("thousands comma stops") << "1,200" << 1.0;
        QTest::newRow("dollar sign unreadable") << "$5" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("point only") << "." << 0.0;
        QTest::newRow("leading point") << ".065" << 0.065;
        QTest::newRow("trailing point") << "5." << 5.0;
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        QTest::newRow("no exponent") << "1e3" << 1.0;
        QTest::newRow("comma is no decimal point") << "2,5" << 2.0;
        QTest::newRow("leading zeros") << "0100" << 100.0;
        QTest::newRow("lone minus") << "-" << 0.0;
        QTest::newRow("tab before") << "\t9" << 9.0;
        // A non-ASCII digit ends the number after the 4, and a non-ASCII space before the digits
        // is not skipped.
        QTest::newRow("stops at a non-ASCII digit") << QString::fromUtf8("4\u0663") << 4.0;
        QTest::newRow("non-ASCII first") << QString::fromUtf8("\u00a012") << 0.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(platform::leadingNumber(text), expected);
        // Stored text read as its UTF-8 bytes gives the same number.
        const QByteArray utf8 = text.toUtf8();
        // Same check through the std::string_view overload.
        QCOMPARE(platform::leadingNumber(std::string_view(utf8.constData(), utf8.size())),
                 expected);
    }

    void strictNumber_data()
    {
        // Unlike leadingNumber, any character besides the number and blanks around it makes the
        // whole read fail.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("expected");
        QTest::newRow("digits") << "12" << true << 12.0;
        QTest::newRow("blanks around") << " 12.5 " << true << 12.5;
        QTest::newRow("negative") << "-0.50" << true << -0.5;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("letters after") << "12a" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("comma") << "1,200" << false << 0.0;
    }
    void strictNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, expected);
        // Preset to -1; checked only on success, since nothing is asserted about the value after a
        // failure.
        double value = -1;
        QCOMPARE(platform::strictNumber(text, &value), ok);
        if (ok)
            QCOMPARE(value, expected);
    }

    // A number beyond a double reads as 0 above; this tells it from a real 0, so that a typed
    // one is refused instead of stored as 0.
    void leadingNumberTooLarge_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("tooLarge");
        // One followed by 310 zeros, 10^310, past the double maximum of about 1.8 x 10^308, while
        // 10^308 a few rows below still fits.
        const QString beyond = "1" + QString(310, u'0');
        QTest::newRow("beyond a double") << beyond << true;
        QTest::newRow("negative beyond") << "-" + beyond << true;
        QTest::newRow("beyond, with cents and text after") << "  " + beyond + ".50 each" << true;
        QTest::newRow("largest power of ten") << "1" + QString(308, u'0') << false;
        // An underflow reads as 0 correctly and is not counted as too large, nor are 400 leading
        // zeros before 12.
        QTest::newRow("too small is 0 rightly") << "0." + QString(400, u'0') + "1" << false;
        QTest::newRow("leading zeros") << QString(400, u'0') + "12" << false;
        QTest::newRow("ordinary") << "12.50" << false;
        QTest::newRow("no number") << "abc" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("exponent is no part of it") << "1e400" << false;
    }
    void leadingNumberTooLarge()
    {
        QFETCH(QString, text);
        QFETCH(bool, tooLarge);
        QCOMPARE(platform::leadingNumberTooLarge(text), tooLarge);
    }

    void readingIgnoresTheDesktopsDecimalComma()
    {
        QTemporaryDir folder;
        if (!useCommaDecimalLocale(folder))
            QSKIP("no locale with a decimal comma can be made here");
        // Whether the locale switch really gave a comma decimal point; checked only after
        // restoring.
        const bool comma = std::strcmp(std::localeconv()->decimal_point, ",") == 0;
        const double leading = platform::leadingNumber(u"12.50");
        double strict = 0;
        const bool strictOk = platform::strictNumber(u"0.065", &strict);
        // Restored before any check, because a failing QVERIFY or QCOMPARE returns from the slot
        // and would leave later tests in the comma locale.
        std::setlocale(LC_ALL, "C");
        qunsetenv("LOCPATH");
        QVERIFY(comma);
        QCOMPARE(leading, 12.5);
        QVERIFY(strictOk);
        QCOMPARE(strict, 0.065);
    }
};

QTEST_MAIN(TextNumberTest)
#include "tst_textnumber.moc"
