/*
 * Prints the customer list on the program's printer from every customer row, sorted by name. It
 * prints a dated, page-numbered heading, then one card per customer, and starts a new page with a
 * fresh heading after each tenth card. Each card has the bold name, then four lines that pair a
 * bill-to column with its ship-to column. The ship-to column has the same column name with "Ship"
 * appended. printTwoBlocks keeps the pair on one line.
 */
#include "customers/customerlist.h"

#include "platform/printer.h"
#include "platform/recordset.h"
#include "shared/tables.h"
#include "shared/values.h"

using namespace Qt::StringLiterals;

namespace qm {

namespace {

namespace C = CustomerTable;

// Horizontal positions in the printer's units: the left margin and the start of the ship-to
// column.
constexpr double kLeft = 1000;
constexpr double kShipToLeft = 7500;
constexpr int kCardsPerPage = 10;
// The underscore rule printed under the heading and under each card.
const QString kRule = QString(97, u'_');

void printHeading(platform::Printer &p, const QDate &today, int page)
{
    p.endLine();
    p.setFontSize(11);
    p.setFontBold(false);
    p.setCurrentX(kLeft);
    p.print(formatShortDate(today) + u" CUSTOMER LIST     Page # "_s + QString::number(page));
    p.setCurrentX(kLeft);
    p.endLine();
    p.setCurrentX(kLeft);
    p.print(kRule);
}

// A line with the bill-to text at the left and the ship-to text beside it.
void printTwoBlocks(platform::Printer &p, const QString &billTo, const QString &shipTo)
{
    p.setFontSize(8);
    p.setFontBold(false);
    p.setCurrentX(kLeft);
    // Restoring this y after the bill-to text puts the ship-to text on the same line rather than
    // below it.
    const double y = p.currentY();
    p.print(billTo);
    p.setCurrentX(kShipToLeft);
    p.setCurrentY(y);
    p.print(shipTo);
}

QString cityLine(const platform::Recordset &rs, const QString &suffix)
{
    return rs.text(C::CustomerCity + suffix) + u", "_s + rs.text(C::CustomerState + suffix) +
           u"  "_s + rs.text(C::CustomerZip + suffix);
}

QString phoneLine(const platform::Recordset &rs, const QString &suffix)
{
    return u"Phone # "_s + rs.text(C::CustomerPhoneNumber + suffix) + u"     Fax # "_s +
           rs.text(C::CustomerFaxNumber + suffix) + u"     Contact "_s +
           rs.text(C::CustomerContactName + suffix);
}

void printCard(platform::Printer &p, const platform::Recordset &rs)
{
    // Appended to a column name, this picks the ship-to column; an empty suffix picks the bill-to
    // one.
    const QString ship = u"Ship"_s;
    p.setFontSize(11);
    p.setFontBold(true);
    p.setCurrentX(kLeft);
    p.print(rs.text(C::CustomerName));
    printTwoBlocks(p, rs.text(C::CustomerAddress1), rs.text(C::CustomerAddress1Ship));
    printTwoBlocks(p, rs.text(C::CustomerAddress2), rs.text(C::CustomerAddress2Ship));
    printTwoBlocks(p, cityLine(rs, {}), cityLine(rs, ship));
    printTwoBlocks(p, phoneLine(rs, {}), phoneLine(rs, ship));
    // printTwoBlocks leaves the font at 8, so the rule is set back to 11, not bold.
    p.setFontSize(11);
    p.setFontBold(false);
    p.setCurrentX(kLeft);
    p.print(kRule);
}

} // namespace

bool printCustomerListCopy(const QString &connectionString, const QDate &today, QString *error)
{
    // The rows are read before anything is printed, so a database that cannot be read
    // leaves no half-made job behind.
    platform::Connection connection;
    platform::Recordset rs;
    if (!connection.open(connectionString) ||
        !rs.open(connection, u"Select * from CustomerTable order by CustomerName"_s)) {
        if (error)
            *error = connection.isOpen() ? rs.errorText() : connection.errorText();
        return false;
    }
    connection.close();

    platform::Printer &p = platform::printer();
    int page = 1;
    printHeading(p, today, page);
    int cards = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        printCard(p, rs);
        // With 25 customers, pages 1 and 2 hold ten cards each and page 3 holds five.
        if (++cards == kCardsPerPage) {
            cards = 0;
            ++page;
            p.newPage();
            printHeading(p, today, page);
        }
    }
    p.endDocument();
    return true;
}

} // namespace qm
