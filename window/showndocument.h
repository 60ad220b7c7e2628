#pragma once

#include <QString>

// The windows that stay open beside the work-order window and write into its document (the
// tax-rate window's copy, the vehicles picker) remember the document they were opened for.
// By the time the person presses, the work-order window may show another one (stepped to,
// retrieved, made new): the write must not land there unseen.
//
//     openedFor_ = ShownDocument::now();                       // when opened
//     ...
//     if (!openedFor_.stillShown(u"Vehicle Not Posted"_s, u"These vehicles were listed for"_s,
//                                u"post a vehicle to it"_s))
//         return;                                              // one box said so
struct ShownDocument
{
    QString recordNumber; // empty: no document shown
    QString type;
    QString number;

    // What the work-order window shows now.
    static ShownDocument now();

    // As the person names it: "Work Order 1003", "Estimate 1004"; "no document".
    QString name() const;

    // Whether the work-order window still shows this document. When it shows another one or
    // none, one box (OK, exclamation icon, titled `title`) says what the window was opened
    // for, what is shown now, that nothing was changed and what to do `again`; then false.
    bool stillShown(const QString &title, const QString &openedFor, const QString &again) const;
};

namespace qm {

// The text of that box: "<openedFor> Work Order 1004, but the work order window now shows
// Work Order 1003.", an empty line, "Nothing was changed.  Show Work Order 1004 again to
// <again>.", lines joined by CR LF.
QString otherDocumentShownText(const QString &openedFor, const QString &intendedName,
                               const QString &shownName, const QString &again);

} // namespace qm
