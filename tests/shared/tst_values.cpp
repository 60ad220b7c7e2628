/*
 * Checks the qm value helpers against fixed cases: how money, percent and general numbers are
 * rounded and written, how typed figures are read or refused, how short and ISO dates are written
 * and read, and how a column is summed over a record set. Most tests are data-driven: each
 * name_data slot adds named rows, and the slot of the same name fetches them with QFETCH and
 * compares. The in-place appenders are checked against the general formatters over listed and
 * random values. initTestCase first sets a German default locale, so any output that followed the
 * locale would fail the comparisons. The last test builds a temporary database file and compares
 * columnSum with a walk over the rows.
 */
#include "shared/values.h"

#include "platform/recordset.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <random>

// Each private slot is a test; QtTest runs initTestCase before the others and uses every name_data
// slot as the table for the slot called name.
class ValuesTest : public QObject
{
    Q_OBJECT
private slots:
    // The forms made in place for long lists are the general ones, character for character
    // and to the last bit: halves, values that round to zero, carries, grouping, the limits.
    void formsMadeInPlaceAreTheGeneralOnes_data()
    {
        // One row per listed value, each named by the value printed with 17 significant digits, so
        // neighbouring doubles such as 0.005 and 0.0049999999999 are told apart in failure
        // reports.
        QTest::addColumn<double>("value");
        // The list mixes exact halves of a cent (0.125), values whose double lies just below the
        // half (2.675, 1.005), sums that carry into a new digit (999.995, 99999.995), tiny values
        // of either sign that round to zero, large values from 1e14 to 1e20 where a double keeps
        // few or no decimals, the largest and smallest doubles, and the non-finite values.
        const double values[] = {0.0, -0.0, 0.004, 0.005, -0.005, -0.004, 2.675, 1.005, 1234.5,
                                 -12.0, 999.995, -999.995, 0.125, 9.995, 99999.995,
                                 1234567.895, 12345678.901, 0.0049999999999, 1e-20, -1e-3,
                                 99999999999999.99, 999999999999999.0, 1e15, -1e15, 1e20,
                                 1.7976931348623157e308, 5e-324,
                                 std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN()};
        for (const double value : values)
            QTest::newRow(qPrintable(QString::number(value, 'g', 17))) << value;
    }
    // Both checks run for every row. After an existing prefix, the in-place currency text must
    // equal the general one, which shows that appendCurrency adds to the string rather than
    // replacing it. roundedToCents must equal the number read back from formatFixed's text.
    void formsMadeInPlaceAreTheGeneralOnes()
    {
        QFETCH(double, value);
        QString text = "x";
        qm::appendCurrency(text, value);
        QCOMPARE(text, "x" + qm::formatCurrency(value));
        // The reference is formatFixed's two-decimal text parsed back by readNumber. For NaN and
        // infinity formatFixed gives empty text, so those rows compare with whatever readNumber
        // returns for it.
        const double general = qm::readNumber(qm::formatFixed(value));
        QCOMPARE(qm::roundedToCents(value), general);
        // QCOMPARE treats 0.0 and -0.0 as equal, so the sign bit is compared on its own: a value
        // that rounds to zero, such as -0.004, must carry the same sign in both forms.
        QCOMPARE(std::signbit(qm::roundedToCents(value)), std::signbit(general));
    }
    // Sweeps far more values than the listed rows: four series over i from -40000 to 40000, then
    // 200000 random doubles from a fixed seed, then dates at and past the edges of the four-digit
    // year.
    void formsMadeInPlaceOverManyValues()
    {
        // Every half cent and odd fractions over a wide range, both signs.
        for (int i = -40000; i <= 40000; ++i) {
            // i * 0.005 walks every half cent from -200 to 200. The other three series give
            // fractions that are not short decimals; the third reaches about 4.9e8 in size (40000
            // * 12345.678901).
            for (const double value : {i * 0.005, i * 1.001 / 3, i * 12345.678901, i / 7.0}) {
                QString text;
                qm::appendCurrency(text, value);
                QCOMPARE(text, qm::formatCurrency(value));
                QCOMPARE(qm::roundedToCents(value), qm::readNumber(qm::formatFixed(value)));
            }
        }
        // Doubles of every size the shortcut takes and of its edges, and cents as stored.
        std::mt19937_64 random(7);
        // The generator has a constant seed, so every run draws the same values and a failure
        // repeats. Exponents from -3 to 13 give powers of ten from 0.001 up to 1e13.
        std::uniform_real_distribution<double> exponent(-3, 13);
        for (int i = 0; i < 200000; ++i) {
            // The low bit of each draw picks the sign, so both signs are covered.
            const double sign = (random() & 1) ? -1 : 1;
            // Odd rounds take a power of ten of random size. Even rounds take a whole number of
            // cents below 1e11 and divide by 100, giving amounts up to 999999999.99 with two
            // decimals, as stored money has.
            const double value = i % 2 ? sign * std::pow(10.0, exponent(random))
                                       : sign * double(random() % 100000000000) / 100;
            QString text;
            qm::appendCurrency(text, value);
            QCOMPARE(text, qm::formatCurrency(value));
            QCOMPARE(qm::roundedToCents(value), qm::readNumber(qm::formatFixed(value)));
        }
        // The dates include the first and last dates with a four-digit year, a null QDate, year 0
        // and year 10000.
        for (const QDate &date : {QDate(1, 1, 1), QDate(999, 12, 31), QDate(2026, 3, 2),
                                  QDate(2026, 11, 30), QDate(9999, 12, 31), QDate(), QDate(0, 1, 1),
                                  QDate(10000, 1, 1)}) {
            QString text = "x";
            qm::appendShortDate(text, date);
            // The expected text is month/day/year with the year padded to four digits. left(10)
            // keeps all of the longest such text (ten characters, as in 12/31/9999) for a valid
            // date in years 1 to 9999, and cuts the text to nothing otherwise. So appendShortDate
            // must add nothing for the other dates and leave the prefix as it was.
            QCOMPARE(text, "x" + QStringLiteral("%1/%2/%3")
                                     .arg(date.month())
                                     .arg(date.day())
                                     .arg(date.year(), 4, 10, QLatin1Char('0'))
                                     .left(date.isValid() && date.year() >= 1 &&
                                                   date.year() <= 9999
                                               ? 10
                                               : 0));
        }
    }

    // A German default writes a comma for decimals and a point between thousands, so any formatter
    // or reader that followed the default locale would break the expected texts below.
    void initTestCase()
    {
        // The stored and shown forms must not follow the machine's locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    void strictNumber_data()
    {
        // strictNumber must read the whole text, blanks around aside, as one number; a leading
        // point is allowed. Empty, blank or partly numeric text gives no value.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("expected");
        QTest::newRow("rate") << ".065" << true << 0.065;
        QTest::newRow("blanks around") << " 12.50 " << true << 12.5;
        QTest::newRow("negative") << "-3" << true << -3.0;
        QTest::newRow("empty fails") << "" << false << 0.0;
        QTest::newRow("blank fails") << "  " << false << 0.0;
        QTest::newRow("trailing text fails") << "12 pcs" << false << 0.0;
        QTest::newRow("letters fail") << "abc" << false << 0.0;
    }
    void strictNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, expected);
        // The value is dereferenced only when one is expected, since dereferencing an empty
        // std::optional is undefined.
        const std::optional<double> value = qm::strictNumber(text);
        QCOMPARE(value.has_value(), ok);
        if (ok)
            QCOMPARE(*value, expected);
    }

    void divide_data()
    {
        // divide gives no value when the denominator is zero, 0 / 0 included, or when the quotient
        // does not fit a double: 1e308 / 1e-308 would be 1e616.
        QTest::addColumn<double>("numerator");
        QTest::addColumn<double>("denominator");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("expected");
        QTest::newRow("plain") << 10.0 << 4.0 << true << 2.5;
        QTest::newRow("by zero fails") << 10.0 << 0.0 << false << 0.0;
        QTest::newRow("zero by zero fails") << 0.0 << 0.0 << false << 0.0;
        QTest::newRow("overflow fails") << 1e308 << 1e-308 << false << 0.0;
    }
    void divide()
    {
        QFETCH(double, numerator);
        QFETCH(double, denominator);
        QFETCH(bool, ok);
        QFETCH(double, expected);
        const std::optional<double> quotient = qm::divide(numerator, denominator);
        QCOMPARE(quotient.has_value(), ok);
        if (ok)
            QCOMPARE(*quotient, expected);
    }

    // Money text, percent and currency share one rounding: the cases that binary doubles
    // get wrong with a plain printf or qRound.
    void formatFixed_data()
    {
        // formatFixed writes two decimals with no grouping, rounds halves away from zero and puts
        // no minus on a result that rounds to zero. 2.675 and 1.005 must round up even though
        // their doubles lie just below the half, so the result follows the decimal the value was
        // written as.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << "0.00";
        QTest::newRow("negative zero") << -0.0 << "0.00";
        QTest::newRow("whole") << 125.0 << "125.00";
        QTest::newRow("one decimal") << 12.5 << "12.50";
        QTest::newRow("2.675 stored below the half") << 2.675 << "2.68";
        QTest::newRow("1.005 stored below the half") << 1.005 << "1.01";
        QTest::newRow("exact half") << 0.125 << "0.13";
        QTest::newRow("negative half away from zero") << -0.125 << "-0.13";
        QTest::newRow("negative 2.675") << -2.675 << "-2.68";
        QTest::newRow("below the half") << 0.65325 << "0.65";
        QTest::newRow("tiny negative is no minus") << -2.5e-3 << "0.00";
        QTest::newRow("negative rounding to zero") << -0.004999 << "0.00";
        QTest::newRow("half a cent up") << 0.005 << "0.01";
        // 0.1 + 0.2 is 0.30000000000000004 as a double; it must still print as 0.30.
        QTest::newRow("sum with binary error") << 0.1 + 0.2 << "0.30";
        QTest::newRow("balance settled by payments") << 131.5 - 100.0 - 31.5 << "0.00";
        // (0.1 + 0.2) - 0.3 is about 5.55e-17, a positive value far below a cent, so it prints as
        // 0.00.
        QTest::newRow("balance left in binary dust") << (0.1 + 0.2) - 0.3 << "0.00";
        QTest::newRow("negative") << -12.0 << "-12.00";
        QTest::newRow("no grouping") << 1234567.891 << "1234567.89";
        // 99999999.995 rounds up through every nine, so the text gains a digit: 100000000.00.
        QTest::newRow("carry into a new digit") << 99999999.995 << "100000000.00";
        QTest::newRow("carry from nines") << 9.999 << "10.00";
        QTest::newRow("large") << 123456789012.345 << "123456789012.35";
        // 1e20 is written out in full with no exponent, though a double holds only about 15 to 17
        // significant digits.
        QTest::newRow("beyond 15 digits") << 1e20 << "100000000000000000000.00";
        QTest::newRow("cost 3 x 0.333") << 3 * 0.333 << "1.00";
        // Non-finite values give empty text rather than a number.
        QTest::newRow("not finite") << std::numeric_limits<double>::infinity() << "";
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "";
    }
    void formatFixed()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(qm::formatFixed(value), expected);
    }

    void toMoneyText_data()
    {
        // toMoneyText reads the leading figure of any text and accepts grouping, a dollar sign and
        // the parentheses of a shown negative. It returns formatFixed's two-decimal form. Empty
        // text gives 0.00, and text after the figure is dropped, so "12.345 each" becomes 12.35.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << ""
                               << "0.00";
        QTest::newRow("typed amount") << "25"
                                      << "25.00";
        QTest::newRow("thousands as typed") << "1,200.00"
                                            << "1200.00";
        QTest::newRow("dollar sign as shown") << "$5"
                                              << "5.00";
        QTest::newRow("negative as shown") << "($1,234.56)"
                                           << "-1234.56";
        QTest::newRow("stored money text") << "-20.00"
                                           << "-20.00";
        QTest::newRow("text after the number") << "12.345 each"
                                               << "12.35";
    }
    void toMoneyText()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(qm::toMoneyText(text), expected);
    }

    void formatPercent_data()
    {
        // formatPercent multiplies a ratio by 100 and writes two decimals and a percent sign, with
        // formatFixed's rounding. For example, 0.28125 is 28.125 per cent, an exact half in
        // binary, which goes away from zero to 28.13.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ratio") << 0.2567 << "25.67%";
        QTest::newRow("quarter") << 20.0 / 80.0 << "25.00%";
        // 20 / 106.5 is 0.18779..., so the text is 18.78%.
        QTest::newRow("credit ratio") << 20.0 / 106.5 << "18.78%";
        QTest::newRow("zero") << 0.0 << "0.00%";
        QTest::newRow("negative") << -0.1 << "-10.00%";
        QTest::newRow("tiny negative is no minus") << -0.00001 << "0.00%";
        QTest::newRow("half away from zero") << 0.28125 << "28.13%";
        QTest::newRow("negative half away from zero") << -0.28125 << "-28.13%";
        // The row name marks the binary error in 0.285 times 100; the text must still be 28.50%
        // and not 28.49%.
        QTest::newRow("product with binary error") << 0.285 << "28.50%";
        QTest::newRow("above one") << 1.5 << "150.00%";
        QTest::newRow("not finite") << std::numeric_limits<double>::infinity() << "";
    }
    void formatPercent()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(qm::formatPercent(value), expected);
    }

    void formatGeneralNumber_data()
    {
        // formatGeneralNumber keeps at most 15 significant digits and drops trailing zeros and a
        // bare point. It uses no grouping and no exponent, and writes negative zero as 0. Cutting
        // to 15 digits is what turns 0.1 + 0.2 into 0.3.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("whole") << 26.0 << "26";
        QTest::newRow("record number") << 1006.0 << "1006";
        QTest::newRow("rate") << 0.065 << "0.065";
        QTest::newRow("sum of rates") << 0.065 + 0.015 << "0.08";
        QTest::newRow("binary error cut") << 0.1 + 0.2 << "0.3";
        QTest::newRow("fixed text times 100") << 0.26 * 100 << "26";
        QTest::newRow("0.29 times 100") << 0.29 * 100 << "29";
        QTest::newRow("rate in per cent") << 0.065 * 100 << "6.5";
        QTest::newRow("0.07 in per cent") << 0.07 * 100 << "7";
        QTest::newRow("0.0825 in per cent") << 0.0825 * 100 << "8.25";
        QTest::newRow("trailing zeros dropped") << 1.50 << "1.5";
        QTest::newRow("negative") << -12.25 << "-12.25";
        QTest::newRow("no grouping") << 1234567.0 << "1234567";
        QTest::newRow("small without exponent") << 1e-5 << "0.00001";
        QTest::newRow("large without exponent") << 1e15 << "1000000000000000";
        // Fifteen significant digits are nine before the point and six after, so the seventh
        // decimal rounds the sixth up to 7.
        QTest::newRow("15 significant digits") << 123456789.123456789 << "123456789.123457";
        QTest::newRow("quotient") << 23.0 / 10.0 << "2.3";
        // The leading 0 is not significant, so 1 / 3 shows fifteen 3s after the point.
        QTest::newRow("third") << 1.0 / 3.0 << "0.333333333333333";
        QTest::newRow("not finite") << std::numeric_limits<double>::infinity() << "";
    }
    void formatGeneralNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(qm::formatGeneralNumber(value), expected);
    }

    void toNumberForm_data()
    {
        // toNumberForm reads the leading figure of the text and writes it in formatGeneralNumber's
        // form. Units after it and grouping commas go, and text with no leading figure gives 0.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("trailing zeros") << "1.50"
                                        << "1.5";
        QTest::newRow("empty") << ""
                               << "0";
        QTest::newRow("whole stays") << "2"
                                     << "2";
        QTest::newRow("units dropped") << "12.50 hrs"
                                       << "12.5";
        QTest::newRow("letters") << "abc"
                                 << "0";
        QTest::newRow("thousands as typed") << "1,200"
                                            << "1200";
        QTest::newRow("leading zeros dropped") << "007"
                                               << "7";
        QTest::newRow("leading point") << ".5"
                                       << "0.5";
    }
    void toNumberForm()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(qm::toNumberForm(text), expected);
    }

    void formatCurrency_data()
    {
        // formatCurrency writes a dollar sign, commas between thousands and two decimals, and puts
        // a negative in parentheses. -0.004 rounds to zero and gets no parentheses. 999.995 rounds
        // first and then groups, giving $1,000.00.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("grouped") << 1234.5 << "$1,234.50";
        QTest::newRow("negative in parentheses") << -12.0 << "($12.00)";
        QTest::newRow("zero") << 0.0 << "$0.00";
        QTest::newRow("tiny negative is zero") << -0.004 << "$0.00";
        QTest::newRow("below a thousand") << 999.995 << "$1,000.00";
        QTest::newRow("millions") << -1234567.891 << "($1,234,567.89)";
        QTest::newRow("cents") << 0.05 << "$0.05";
        QTest::newRow("half away from zero") << 2.675 << "$2.68";
        QTest::newRow("average per ticket") << 10.0 / 3.0 << "$3.33";
        QTest::newRow("not finite") << std::numeric_limits<double>::quiet_NaN() << "";
    }
    void formatCurrency()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(qm::formatCurrency(value), expected);
    }

    // A typed amount is what the person typed, or nothing: never its leading number.
    void readTypedMoney_data()
    {
        // Accepted forms: plain or grouped digits, one dollar sign before them, a leading minus or
        // the parentheses of the shown form, and a point at either end. Refused forms: anything
        // left over, a comma group that is not three digits, a plus, an exponent, a blank inside,
        // or a minus together with parentheses.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("expected");
        QTest::newRow("plain") << "66.50" << true << 66.5;
        QTest::newRow("whole number") << "1500" << true << 1500.0;
        QTest::newRow("thousands") << "1,500.00" << true << 1500.0;
        QTest::newRow("millions") << "1,234,567.891" << true << 1234567.891;
        QTest::newRow("dollar sign") << "$66.50" << true << 66.5;
        QTest::newRow("as the program shows it") << "$1,234.50" << true << 1234.5;
        QTest::newRow("blanks around") << "  12.5 " << true << 12.5;
        QTest::newRow("cents only") << ".75" << true << 0.75;
        QTest::newRow("point last") << "12." << true << 12.0;
        QTest::newRow("refund") << "-25" << true << -25.0;
        QTest::newRow("refund with dollar") << "-$1,000.00" << true << -1000.0;
        QTest::newRow("negative as shown") << "($12.00)" << true << -12.0;
        QTest::newRow("zero") << "0" << true << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blank") << "   " << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("letters after") << "66.50x" << false << 0.0;
        QTest::newRow("dollar alone") << "$" << false << 0.0;
        QTest::newRow("point alone") << "." << false << 0.0;
        // The group after each comma must have exactly three digits. That refuses 1,50 and also
        // keeps a decimal comma such as 15,00 from reading as 1500.
        QTest::newRow("comma out of place") << "1,50" << false << 0.0;
        QTest::newRow("decimal comma") << "15,00" << false << 0.0;
        QTest::newRow("comma group too long") << "1,5000" << false << 0.0;
        QTest::newRow("leading comma") << ",500" << false << 0.0;
        QTest::newRow("comma in the cents") << "1.5,00" << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        QTest::newRow("dollar after") << "66.50$" << false << 0.0;
        QTest::newRow("blank inside") << "$ 66" << false << 0.0;
        QTest::newRow("two signs") << "--5" << false << 0.0;
        QTest::newRow("sign and parentheses") << "(-5)" << false << 0.0;
        QTest::newRow("plus") << "+5" << false << 0.0;
        QTest::newRow("exponent") << "1e3" << false << 0.0;
        // Out of range is no amount either: never 0, never cut to fifteen digits.
        QTest::newRow("beyond a double") << "1" + QString(310, u'0') << false << 0.0;
        QTest::newRow("negative beyond a double") << "-1" + QString(310, u'0') << false << 0.0;
        QTest::newRow("beyond cents") << "10000000000000" << false << 0.0;
        QTest::newRow("beyond cents as shown") << "($10,000,000,000,000.00)" << false << 0.0;
        QTest::newRow("largest") << "$9,999,999,999,999.99" << true << 9999999999999.99;
        QTest::newRow("largest refund") << "-9999999999999.99" << true << -9999999999999.99;
    }
    void readTypedMoney()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, expected);
        const std::optional<double> value = qm::readTypedMoney(text);
        QCOMPARE(value.has_value(), ok);
        if (ok)
            QCOMPARE(*value, expected);
    }

    // A figure typed into a box is read as meant, or not at all: never cut short to the
    // number it begins with.
    void readTypedFigure_data()
    {
        // Each row gives the text, the kind as an int so it fits a test column (cast back to
        // qm::FigureKind in the test), whether a figure comes out, and which.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind"); // qm::FigureKind
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("expected");
        const int money = int(qm::FigureKind::Money);
        const int number = int(qm::FigureKind::Number);
        const QString beyond = "1" + QString(310, u'0');
        // As the program shows figures, and as the payment amount reads them.
        QTest::newRow("grouped") << "1,234.56" << money << true << 1234.56;
        QTest::newRow("grouped millions") << "1,234,567" << number << true << 1234567.0;
        QTest::newRow("dollar") << "$7.99" << money << true << 7.99;
        QTest::newRow("as the grid shows it") << "$1,234.56" << money << true << 1234.56;
        QTest::newRow("parentheses") << "(25.00)" << money << true << -25.0;
        QTest::newRow("parentheses as shown") << "($1,234.56)" << money << true << -1234.56;
        QTest::newRow("minus") << "-25" << number << true << -25.0;
        QTest::newRow("minus and dollar") << "-$25.00" << money << true << -25.0;
        QTest::newRow("plus") << "+5" << number << true << 5.0;
        QTest::newRow("blanks around") << " 7.99 " << money << true << 7.99;
        QTest::newRow("zero in parentheses is 0") << "(0)" << money << true << 0.0;
        // The readings the boxes always had.
        QTest::newRow("cents only") << ".5" << number << true << 0.5;
        QTest::newRow("rate") << ".065" << number << true << 0.065;
        QTest::newRow("point last") << "12." << money << true << 12.0;
        // A unit or word after a complete figure is dropped. Text with no leading figure, empty
        // text and blank text all read as 0 with success, unlike readTypedMoney, which refuses
        // them.
        QTest::newRow("unit after") << "3 pcs" << number << true << 3.0;
        QTest::newRow("word right after") << "12.50each" << money << true << 12.5;
        QTest::newRow("grouped with a unit") << "1,500 hrs" << number << true << 1500.0;
        QTest::newRow("letters are 0") << "abc" << money << true << 0.0;
        QTest::newRow("words and figures are 0") << "n/a 5" << number << true << 0.0;
        QTest::newRow("empty is 0") << "" << money << true << 0.0;
        QTest::newRow("blank is 0") << "   " << number << true << 0.0;
        // Cut short by the leading number: no figure.
        QTest::newRow("decimal comma") << "2,5" << number << false << 0.0;
        QTest::newRow("decimal comma after 0") << "0,065" << number << false << 0.0;
        QTest::newRow("comma group too long") << "1,5000" << money << false << 0.0;
        QTest::newRow("fraction") << "1/2" << number << false << 0.0;
        QTest::newRow("exponent") << "1e3" << number << false << 0.0;
        QTest::newRow("negative exponent") << "2E-4" << number << false << 0.0;
        QTest::newRow("minus after") << "25-" << money << false << 0.0;
        QTest::newRow("percent") << "6.5%" << number << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << number << false << 0.0;
        QTest::newRow("blank inside") << "1 234" << number << false << 0.0;
        QTest::newRow("dollar after") << "7.99$" << money << false << 0.0;
        QTest::newRow("parenthesis not closed") << "(25.00" << money << false << 0.0;
        QTest::newRow("dollar alone") << "$" << money << false << 0.0;
        QTest::newRow("point alone") << "." << number << false << 0.0;
        QTest::newRow("minus alone") << "-" << number << false << 0.0;
        QTest::newRow("sign and parentheses") << "-(5)" << money << false << 0.0;
        QTest::newRow("number sign") << "#5" << number << false << 0.0;
        // Out of range, never 0 and never cut to fifteen digits.
        QTest::newRow("largest money")
            << "$9,999,999,999,999.99" << money << true << 9999999999999.99;
        QTest::newRow("money beyond cents") << "10,000,000,000,000" << money << false << 0.0;
        QTest::newRow("negative money beyond cents") << "-10000000000000" << money << false << 0.0;
        QTest::newRow("money beyond a double") << beyond << money << false << 0.0;
        // For Number the limit is fifteen digits, 999999999999999. One more digit fails even with
        // a unit after it, while a value below the smallest double reads as 0 rather than failing.
        QTest::newRow("largest number") << "999999999999999" << number << true << 999999999999999.0;
        QTest::newRow("number beyond") << "1000000000000000 km" << number << false << 0.0;
        QTest::newRow("number beyond a double") << "-" + beyond << number << false << 0.0;
        QTest::newRow("too small is 0") << "0." + QString(400, u'0') + "1" << number << true << 0.0;
    }
    void readTypedFigure()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(bool, ok);
        QFETCH(double, expected);
        // Besides the value, typedFigure must give the same figure for text that reads.
        // typedFigureRefusal must give empty text exactly when the figure reads, for the kind in
        // the row.
        const std::optional<double> value = qm::readTypedFigure(text, qm::FigureKind(kind));
        QCOMPARE(value.has_value(), ok);
        if (ok)
            QCOMPARE(*value, expected);
        // What a store takes from the box: the figure, or what a refusal has kept from it.
        if (ok)
            QCOMPARE(qm::typedFigure(text), expected);
        QCOMPARE(qm::typedFigureRefusal(text, "Quantity", qm::FigureKind(kind)).isEmpty(), ok);
    }

    void typedFigureRefusals()
    {
        // The refusal quotes the text without the blanks around it and explains the expected form.
        QCOMPARE(qm::typedFigureRefusal(" 2,5 ", "Quantity", qm::FigureKind::Number),
                 "The Quantity \"2,5\" cannot be read as a number.\r\n\r\nType it with a point "
                 "before the decimals and commas only between thousands, such as 1,234.56.");
        // Out-of-range refusals use the same wording as moneyTooLargeText and numberTooLargeText
        // for the same field name.
        QCOMPARE(qm::typedFigureRefusal("10000000000000", "Cost", qm::FigureKind::Money),
                 qm::moneyTooLargeText("Cost"));
        QCOMPARE(qm::typedFigureRefusal("1000000000000000", "Quantity", qm::FigureKind::Number),
                 qm::numberTooLargeText("Quantity"));
        // A box that takes no negative figure says so; the others take it.
        QCOMPARE(
            qm::typedFigureRefusal("(1,500)", "Current Odometer", qm::FigureKind::Number, false),
            "The Current Odometer cannot be negative.");
        // When the fourth argument is left out, a negative reads without complaint. Zero passes
        // even where negatives are refused.
        QCOMPARE(qm::typedFigureRefusal("-2", "Quantity", qm::FigureKind::Number), "");
        QCOMPARE(qm::typedFigureRefusal("0", "Current Odometer", qm::FigureKind::Number, false),
                 "");
    }

    void tooLargeTexts()
    {
        // Both limits are written in the shown form: the money limit with a dollar sign, grouping
        // and cents, the number limit grouped with no decimals.
        QCOMPARE(qm::moneyTooLargeText("Cost"),
                 "The Cost is too large: the largest amount is $9,999,999,999,999.99.");
        QCOMPARE(qm::numberTooLargeText("Quantity"),
                 "The Quantity is too large: the largest number is 999,999,999,999,999.");
        // moneyInRange takes either sign up to the largest cents amount and refuses 1e13, infinity
        // and NaN.
        QVERIFY(qm::moneyInRange(-9999999999999.99));
        QVERIFY(!qm::moneyInRange(1e13));
        QVERIFY(!qm::moneyInRange(std::numeric_limits<double>::infinity()));
        QVERIFY(!qm::moneyInRange(std::numeric_limits<double>::quiet_NaN()));
    }

    // A credit document's percentage is "-" put before the figure; a figure that is negative
    // itself must not end up with two minus signs.
    void negateFigure_data()
    {
        // negateFigure flips the sign of a figure held as text. It adds a minus to a positive
        // figure, removes one already there, leaves zero (0 or 0.00%) unsigned, and keeps any
        // percent sign after the digits.
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("expected");
        QTest::newRow("positive percent") << "18.78%"
                                          << "-18.78%";
        QTest::newRow("negative percent never doubles") << "-10.00%"
                                                        << "10.00%";
        QTest::newRow("zero percent stays unsigned") << "0.00%"
                                                     << "0.00%";
        QTest::newRow("whole figure") << "40"
                                      << "-40";
        QTest::newRow("negative whole figure") << "-20"
                                               << "20";
        QTest::newRow("zero figure") << "0"
                                     << "0";
        QTest::newRow("money") << "12.50"
                               << "-12.50";
    }
    void negateFigure()
    {
        QFETCH(QString, figure);
        QFETCH(QString, expected);
        QCOMPARE(qm::negateFigure(figure), expected);
    }

    void negativeSalesPercentHasOneSign_data()
    {
        // With negative sales the ratio's sign is already reversed, and the shown percent is
        // negated once more. For example, -20 / -100 is 0.2, which is 20.00%, shown as -20.00%.
        QTest::addColumn<double>("grossProfit");
        QTest::addColumn<double>("sales");
        QTest::addColumn<QString>("expected");
        QTest::newRow("loss on a credit") << -20.0 << -100.0 << "-20.00%";
        QTest::newRow("profit on a credit") << 10.0 << -100.0 << "10.00%";
        QTest::newRow("nothing on a credit") << 0.0 << -100.0 << "0.00%";
    }
    void negativeSalesPercentHasOneSign()
    {
        QFETCH(double, grossProfit);
        QFETCH(double, sales);
        QFETCH(QString, expected);
        // divide is dereferenced unchecked because every row has nonzero sales; the check below it
        // requires that no double minus appears in any row.
        const QString shown = qm::negateFigure(qm::formatPercent(*qm::divide(grossProfit, sales)));
        QCOMPARE(shown, expected);
        QVERIFY(!shown.contains(QLatin1String("--")));
    }

    void formatShortDate_data()
    {
        // Month and day have no leading zeros, the year is padded to four digits, and a null date
        // gives empty text.
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no leading zeros") << QDate(2026, 3, 4) << "3/4/2026";
        QTest::newRow("two-digit parts") << QDate(2025, 12, 31) << "12/31/2025";
        QTest::newRow("four-digit year") << QDate(2001, 1, 1) << "1/1/2001";
        QTest::newRow("early year padded") << QDate(999, 5, 6) << "5/6/0999";
        QTest::newRow("no date") << QDate() << "";
    }
    void formatShortDate()
    {
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        QCOMPARE(qm::formatShortDate(date), expected);
    }

    void parseShortDate_data()
    {
        // parseShortDate takes month/day/year with one- or two-digit parts and a four-digit year,
        // blanks around allowed, and the date must exist. Empty text is a successful null date;
        // other text that is not such a date fails and gives a null date.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("short") << "3/4/2026" << true << QDate(2026, 3, 4);
        QTest::newRow("leading zeros") << "03/04/2026" << true << QDate(2026, 3, 4);
        QTest::newRow("blanks around") << " 12/31/2025 " << true << QDate(2025, 12, 31);
        QTest::newRow("leap day") << "2/29/2024" << true << QDate(2024, 2, 29);
        QTest::newRow("empty is no date") << "" << true << QDate();
        QTest::newRow("no leap day") << "2/29/2025" << false << QDate();
        QTest::newRow("day-first out of range") << "31/12/2025" << false << QDate();
        QTest::newRow("two-digit year") << "3/4/26" << false << QDate();
        QTest::newRow("iso") << "2026-03-04" << false << QDate();
        QTest::newRow("trailing time") << "3/4/2026 10:00" << false << QDate();
        QTest::newRow("letters") << "today" << false << QDate();
    }
    void parseShortDate()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QDate, expected);
        // The flag starts as the opposite of the expected result, so the test fails if
        // parseShortDate leaves it unset.
        bool parsed = !ok;
        QCOMPARE(qm::parseShortDate(text, &parsed), expected);
        QCOMPARE(parsed, ok);
    }

    void shortDateRoundTrip_data()
    {
        // Both the shown form and the stored form must read back to the same date, the null date
        // included.
        QTest::addColumn<QDate>("date");
        QTest::newRow("first of year") << QDate(2026, 1, 1);
        QTest::newRow("last of year") << QDate(1999, 12, 31);
        QTest::newRow("leap day") << QDate(2000, 2, 29);
        QTest::newRow("no date") << QDate();
    }
    void shortDateRoundTrip()
    {
        QFETCH(QDate, date);
        QCOMPARE(qm::parseShortDate(qm::formatShortDate(date)), date);
        QCOMPARE(qm::fromIsoDate(qm::toIsoDate(date)), date);
    }

    void formatTime_data()
    {
        // Times use a 12-hour clock with no leading zero on the hour, two-digit minutes and
        // seconds, and AM or PM. Hour 0 shows as 12 AM and hour 12 as 12 PM, and an invalid time
        // gives empty text.
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("expected");
        QTest::newRow("afternoon") << QTime(15, 7, 9) << "3:07:09 PM";
        QTest::newRow("morning") << QTime(9, 30, 0) << "9:30:00 AM";
        QTest::newRow("midnight") << QTime(0, 0, 0) << "12:00:00 AM";
        QTest::newRow("noon") << QTime(12, 0, 5) << "12:00:05 PM";
        QTest::newRow("before midnight") << QTime(23, 59, 59) << "11:59:59 PM";
        QTest::newRow("invalid") << QTime() << "";
    }
    void formatTime()
    {
        QFETCH(QTime, time);
        QFETCH(QString, expected);
        QCOMPARE(qm::formatTime(time), expected);
    }

    void isoDate_data()
    {
        // fromIsoDate takes only yyyy-MM-dd with a two-digit month and day and nothing after it.
        // Anything else gives a null date, including the short form and impossible days. For each
        // valid date, toIsoDate must give back the same text.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("date") << "2026-03-04" << QDate(2026, 3, 4);
        QTest::newRow("empty is no date") << "" << QDate();
        QTest::newRow("short date is not storage") << "3/4/2026" << QDate();
        QTest::newRow("single-digit month") << "2026-3-04" << QDate();
        QTest::newRow("impossible day") << "2026-02-30" << QDate();
        QTest::newRow("trailing time") << "2026-03-04T10:00:00" << QDate();
    }
    void isoDate()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        QCOMPARE(qm::fromIsoDate(text), expected);
        if (expected.isValid())
            QCOMPARE(qm::toIsoDate(expected), text);
    }

    void inDateRange_data()
    {
        // Both ends of the range count, and a null date is in no range.
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("expected");
        QTest::newRow("first day counts") << QDate(2026, 3, 1) << true;
        QTest::newRow("last day counts") << QDate(2026, 3, 31) << true;
        QTest::newRow("inside") << QDate(2026, 3, 15) << true;
        QTest::newRow("day before") << QDate(2026, 2, 28) << false;
        QTest::newRow("day after") << QDate(2026, 4, 1) << false;
        QTest::newRow("no date") << QDate() << false;
    }
    void inDateRange()
    {
        QFETCH(QDate, date);
        QFETCH(bool, expected);
        QCOMPARE(qm::inDateRange(date, QDate(2026, 3, 1), QDate(2026, 3, 31)), expected);
    }

    void reversedRangeHoldsNothing()
    {
        // A range whose start is after its end holds no date, while a range of a single day holds
        // that day.
        QVERIFY(!qm::inDateRange(QDate(2026, 3, 15), QDate(2026, 3, 31), QDate(2026, 3, 1)));
        QVERIFY(qm::inDateRange(QDate(2026, 3, 15), QDate(2026, 3, 15), QDate(2026, 3, 15)));
    }

    void removeApostrophes_data()
    {
        // Only single quotes are removed; double quotes and all other characters stay, and text
        // made only of apostrophes becomes empty.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("name") << "O'Brien's Garage"
                              << "OBriens Garage";
        QTest::newRow("only apostrophes") << "''"
                                          << "";
        QTest::newRow("none") << "Smith"
                              << "Smith";
        QTest::newRow("double quotes kept") << "5\" pipe"
                                            << "5\" pipe";
        QTest::newRow("empty") << ""
                               << "";
    }
    void removeApostrophes()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(qm::removeApostrophes(text), expected);
    }

    // A list's total is read from its rows in one pass; it must come out exactly as adding
    // the column up row by row, moving through the list, did.
    void columnSumEqualsTheRowByRowSum()
    {
        // The database file lives in a temporary folder, which QTemporaryDir removes when folder
        // goes out of scope at the end of the test.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath("Sums.mdb");
        {
            // The setup Database is destroyed at the closing brace, before platform::Connection
            // opens the same file.
            platform::sqlite::Database db;
            QVERIFY(db.open(path, platform::sqlite::Database::OpenMode::ReadWriteCreate));
            // The Amount column mixes text forms (grouped, with a dollar sign, with words after,
            // with an exponent, empty) with NULL, stored numbers and a blob. So the total meets
            // every kind of value a column can hold.
            QVERIFY(db.executeScript(
                "CREATE TABLE Amounts (Amount TEXT, Other TEXT);"
                "INSERT INTO Amounts VALUES ('12.50', 'a'), ('', 'b'), (NULL, 'c'), "
                "('1,200.75', 'd'), ('$5', 'e'), ('-3.10', 'f'), (' 7.5 each', 'g'), "
                "('0.1', 'h'), ('0.2', 'i'), ('0.3', 'j'), ('1e3', 'k'), (4, 'l'), "
                "(2.25, 'm'), ('-0.00', 'n'), ('99999999.99', 'o'), ('.005', 'p'), "
                "(0.1 + 0.2, 'q'), (x'31322e35', 'r');"));
        }
        platform::Connection connection;
        QVERIFY(connection.openFile(path));
        platform::Recordset rows;
        QVERIFY(rows.open(connection, "Select * from Amounts"));
        // rows is moved off its first row before summing, so the test can check that columnSum
        // leaves the position where it was.
        QVERIFY(rows.moveTo(3));

        // The reference total reads each row's Amount text with readNumber, in list order, through
        // a second Recordset so that rows keeps its position.
        double byRows = 0;
        platform::Recordset walk;
        QVERIFY(walk.open(connection, "Select * from Amounts"));
        for (walk.moveFirst(); !walk.eof(); walk.moveNext())
            byRows += qm::readNumber(walk.text("Amount"));
        // The column is named here in lower case, against Amount in the table, so the test
        // requires the column lookup to ignore case.
        const double sum = qm::columnSum(rows, "amount");
        // Plain == is used instead of QCOMPARE's fuzzy comparison, so the one-pass total must
        // match the row-by-row total bit for bit. The message prints both with 17 digits.
        QVERIFY2(sum == byRows, qPrintable(QString::number(sum, 'g', 17) + " against " +
                                           QString::number(byRows, 'g', 17)));
        QCOMPARE(qm::formatFixed(sum), QString("100000038.55"));
        QCOMPARE(rows.position(), 3); // summing moves nothing
        // An unknown column sums to 0 rather than failing.
        QCOMPARE(qm::columnSum(rows, "NoSuchColumn"), 0.0);

        // No row has Other set to 'none', so this reopens rows on an empty set, which must also
        // sum to 0.
        QVERIFY(rows.open(connection, "Select * from Amounts where Other = 'none'"));
        QCOMPARE(qm::columnSum(rows, "Amount"), 0.0);
    }
};

// QTEST_APPLESS_MAIN runs the test slots without creating an application object.
QTEST_APPLESS_MAIN(ValuesTest)
#include "tst_values.moc"
