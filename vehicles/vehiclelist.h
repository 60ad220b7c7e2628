#pragma once

#include <QDate>
#include <QString>

namespace platform {
class Adodc;
}

// The printed vehicle list: the vehicles of the search window's grid, in its order, 13 cards a
// page, each line at X 2000 right below the one before.
namespace qm {

inline constexpr int kVehicleCardsPerPage = 13;

// The page head's words for a search key caption ("Make" gives
// " VEHICLE LIST   (sorted by ''Make'')     Page # ").
QString vehicleListHeadText(const QString &keyCaption);

// Prints one copy as a job of its own, reading the source's records from the first without
// moving through them, and leaving it on the first record. When an output fails before the first
// card is complete (the head included) the job is thrown away and it returns false; after that a
// failing output is skipped and the copy goes on.
bool printVehicleListCopy(platform::Adodc &source, const QString &headText, const QDate &today);

} // namespace qm
