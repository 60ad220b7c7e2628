#include "shared/recordmerge.h"

#include "platform/recordset.h"

namespace qm {

bool changedHere(qsizetype index, const QStringList &shown, const QStringList &shownAtShowing,
                 const QList<FieldGroups> &groups, FieldGroups writtenTogether)
{
    return (groups.value(index) & writtenTogether) != 0 ||
           shown.value(index) != shownAtShowing.value(index);
}

QStringList mergedTexts(const QStringList &shown, const QStringList &shownAtShowing,
                        const QStringList &storedAtShowing, const QStringList &storedNow,
                        const QList<FieldGroups> &groups, FieldGroups writtenTogether)
{
    QStringList texts;
    texts.reserve(shown.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (!changedHere(i, shown, shownAtShowing, groups, writtenTogether) &&
            storedNow.value(i) != storedAtShowing.value(i))
            texts << storedNow.value(i);
        else
            texts << shown.at(i);
    }
    return texts;
}

RecordWrite
rewriteRecord(const QString &connectionString, const QString &sql, const QVariantList &parameters,
              const std::function<bool(platform::Connection &, platform::Recordset &row)> &assign)
{
    RecordWrite result;
    platform::Connection connection;
    const auto failed = [&result](const auto &source) {
        result.error = source.errorText();
        result.busy = source.wasBusy();
        return false;
    };
    // Reads the row and lets `assign` set what is to be stored: false when nothing may be.
    const auto fill = [&](platform::Recordset &row) {
        if (!row.open(connection, sql, parameters))
            return failed(row);
        if (row.eof()) {
            result.outcome = RecordWriteOutcome::Gone;
            return false;
        }
        if (!assign(connection, row)) {
            result.outcome = RecordWriteOutcome::Declined;
            result.error = row.errorText();
            row.cancelUpdate();
            return false;
        }
        return true;
    };
    if (!connection.open(connectionString)) {
        failed(connection);
        result.outcome = RecordWriteOutcome::NoDatabase;
        return result;
    }

    // A first look under a read lock only: a record that already holds every value is not
    // written, so a save with nothing to store takes no write lock from another computer, nor
    // fails on a database that cannot be written.
    {
        if (!connection.beginReadTransaction()) {
            failed(connection);
            return result;
        }
        platform::Recordset row;
        const bool filled = fill(row);
        const bool differs = filled && row.pendingDiffers();
        row.cancelUpdate();
        connection.commit();
        if (!filled)
            return result;
        if (!differs) {
            result.outcome = RecordWriteOutcome::Written;
            return result;
        }
    }

    // The write: read again under the write lock, so that what is stored is worked out from the
    // row as it stands at the write, and nothing another computer stores comes between.
    platform::Transaction transaction(connection);
    if (!transaction.isActive()) {
        failed(connection);
        result.outcome = RecordWriteOutcome::Refused;
        return result;
    }
    platform::Recordset row;
    if (!fill(row))
        return result;
    if (!row.update()) {
        failed(row);
        result.outcome = RecordWriteOutcome::Refused;
        return result;
    }
    if (!transaction.commit()) {
        failed(connection);
        result.outcome = RecordWriteOutcome::Refused;
        return result;
    }
    result.outcome = RecordWriteOutcome::Written;
    return result;
}

} // namespace qm
