#pragma once

#include "platform/colors.h"

#include <QString>
#include <QStringList>

#include <optional>

// The plain rules of the work-order window: captions, badges, the values an item line is
// written with, and the comment-snippet names. No widgets; the window reads its controls,
// calls these and writes the results back.
namespace qm {

// The window caption for a document type and number ("Work Order - 1001"); "Invoice Program"
// with no type; nullopt for a type outside the four, which changes nothing.
std::optional<QString> windowCaptionFor(const QString &type, const QString &number);

// The caption of the document-number frame for a type; nullopt for an unknown type.
std::optional<QString> numberFrameCaptionFor(const QString &type);

// The payments button by document type: enabled, and its caption (empty = unchanged).
struct PaymentButtonLook
{
    bool enabled = false;
    QString caption;
};
std::optional<PaymentButtonLook> paymentButtonFor(const QString &type);

// The payment badge of a closed document: hidden, or its caption and text colour.
struct PaymentBadge
{
    bool visible = false;
    QString caption;
    platform::Colour colour = 0;
};
// A balance that is not a number (blank included) shows no badge.
PaymentBadge paymentBadgeFor(const QString &status, const QString &balance,
                             const QString &datePaid);

// The five menu captions that carry the bill-to name, in the order WIP, register,
// receivables, sales, estimates; the design captions for an empty name.
QStringList customerMenuCaptions(const QString &billToName);

// The heading of the tax amount: "Tax Amount", or the total rate and " Tax".
QString taxHeaderFor(const QString &totalRate);

// The banner rule by the tax amount: shown when the amount is a number equal to 0 and a
// document is shown. An amount that is not a number hides it.
bool nonTaxableBannerByAmount(const QString &taxAmount, const QString &recordNumber);

// The line tax flag after "Tax": "T" becomes "N/T", anything else "T".
QString flippedLineTaxFlag(const QString &flag);

// What an item line stores from the entry row's boxes, each read as typed (qm::typedFigure).
struct LineValues
{
    double quantity = 0; // the quantity as a number
    QString cost;        // money text
    QString sellPrice;   // money text
    QString total;       // sell price × quantity, money text
};
LineValues lineValuesFrom(const QString &quantity, const QString &cost, const QString &sellPrice);

// A number of the item entry row that cannot be stored as typed (qm::typedFigureRefusal: one
// cut short by its leading number, such as "2,5" or "1/2", or one out of range): the box to
// put the focus in and the refusal's text and title. Letters and an empty box pass (they are
// 0), and so does a negative figure (a return, a discount).
struct EntryRefusal
{
    enum Box { Quantity, Cost, SellRate };
    Box box = Quantity;
    QString text;
    QString title;
};
std::optional<EntryRefusal> lineEntryRefusal(const QString &quantity, const QString &cost,
                                             const QString &sellPrice);

// The total box of the entry row: sell price × quantity in money text; empty when the
// quantity cannot be stored as typed or the total is too large (lineEntryRefusal).
QString entryTotal(const QString &sellPrice, const QString &quantity);

// The header of the register window.
QString registerHeader(const QString &billToName, const QString &make, const QString &model,
                       const QString &serial, const QString &unitNumber);

// ---- Comment snippets -----------------------------------------------------------------------

// Whether a file of the folder is listed as a snippet (the connection file is not).
bool isListedSnippet(const QString &fileName);

// The characters a snippet name may not hold, removed in this order.
QString strippedSnippetName(const QString &name);

// Whether a (stripped) name can name a snippet file inside the program folder: not empty,
// not "." or "..", no control characters, nothing that leaves the folder.
bool isUsableSnippetName(const QString &name);

// The text that inserting a snippet puts at the cursor: each line and CR LF, then a blank.
QString snippetInsertText(const QStringList &lines);

} // namespace qm
