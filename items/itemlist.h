#pragma once

#include <QDate>

namespace platform {
class Adodc;
}

// The printed item list: the rows of the catalogue window's grid, in its order, as cards
// (item number and description in bold, a line of prices, a rule), 20 a page under a head
// with the date and the page number.
namespace qm {

// Prints one copy as a job of its own. It reads the source's rows from the first without
// moving through them, and leaves the source on its first row. For the first copy, a failure
// before its first card is done throws the job away and returns false; any other failing
// output is skipped and the copy goes on.
bool printItemListCopy(platform::Adodc &source, const QDate &today, bool firstCopy);

} // namespace qm
