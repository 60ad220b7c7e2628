#pragma once

#include "platform/forms.h"

// "Retrieve Invoice": the user types a document number and the work-order window shows that
// document. It is also the loader by document number that other windows use without showing
// it (the open-by-number protocol):
//
//     DiaInvoiceSearch &search = platform::form<DiaInvoiceSearch>();
//     search.txtInvoiceSearch.setText(number);
//     search.OKButton_Click();   // shows the document, saved; or says it was not found
//
// A caller that goes on with the document it asked for asks retrieve() what came of it.
// Comments typed into the document shown are saved before another one replaces it; when
// that save fails the window stays on its document with the typed text (Stayed).
//
// The dialog is only hidden after each use, never unloaded, so it keeps the last number; a
// run that goes on in another business database discards it, and the number with it.
class DiaInvoiceSearch : public platform::Form
{
public:
    DiaInvoiceSearch();

    platform::Label Label2{this, {240, 120, 4935, 555}, QStringLiteral("Retrieve Invoice")};
    platform::Label Label1{this, {240, 900, 1815, 255}, QStringLiteral("Enter Invoice #")};
    platform::TextBox txtInvoiceSearch{this, {2100, 840, 1815, 375}};
    platform::CommandButton OKButton{this, {4080, 780, 1095, 375}, QStringLiteral("OK")};
    platform::CommandButton CancelButton{this, {4080, 1260, 1095, 375}, QStringLiteral("Cancel")};

    void OKButton_Click();
    void CancelButton_Click();

    enum class Outcome {
        Shown,    // the work-order window shows the document, saved and reloaded
        NotFound, // said so; the dialog is open for another try
        Stayed,   // the window keeps its document: typed comments could not be saved, or the
                  // database could not be read (said so)
    };
    // OK's work, for the number in the box.
    Outcome retrieve();

    // Shows the dialog with the focus in the box and its whole text selected.
    void showForTyping();

protected:
    // The title bar's close presses Cancel; a close asked for by code only hides the dialog
    // too, so it keeps the last number.
    void Form_QueryUnload(bool &cancel, UnloadMode mode) override;
};
