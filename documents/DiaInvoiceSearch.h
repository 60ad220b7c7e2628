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
// The dialog is never closed by the program, only hidden, so it keeps the last number.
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

    // Shows the dialog with the focus in the box and its whole text selected.
    void showForTyping();

protected:
    // Closing by the title bar only hides the dialog, so it keeps the last number.
    void Form_QueryUnload(bool &cancel, UnloadMode mode) override;
};
