#pragma once

#include "platform/forms.h"

// The work-order window: the main window of the program and the holder of the shown
// document. It lives for the whole run.
//
// This is the part the start-up and the setup window need: the database label, the key
// fields of the shown document and the operations they call. The document panels, tabs,
// menus and the document operations come with the documents.
class frmInvoiceHeader : public platform::Form
{
public:
    frmInvoiceHeader();

    // The database in use; a click opens the setup window.
    platform::Label lblCurrentDatabase{
        this, {120, 60, 5000, 255}, QStringLiteral("Default Database \"Quillmere.mdb\"")};

    // Document-number frame.
    platform::Frame Frame8{this, {120, 420, 3255, 975}, QStringLiteral("Work Order Number")};
    platform::Label lblInvoiceNumber{&Frame8, {120, 300, 3015, 495}, QStringLiteral("0000000")};
    platform::TextBox txtInvoiceRecordNumber{&Frame8, {120, 300, 1095, 285}};

    // Key fields of the shown document ("" = none).
    platform::Label lblInvoiceType{this, {3600, 480, 1695, 255}};
    platform::Label lblInvoiceStatus{this, {3600, 780, 1695, 255}};

    // The labour and comments text, and its copy as last loaded (the unsaved-labour guard).
    platform::TextBox txtLabor{
        this, {120, 1560, 8055, 2835}, platform::TextBox::MultiLine, platform::TextBox::Vertical};
    platform::TextBox txtLaborHolder{this, {120, 1560, 8055, 2835}, platform::TextBox::MultiLine};

    // Empties the shown document out of the window; writes nothing.
    void cmdClearInvoice_Click();
    // "Clear Invoice Form" (F5), also a routine of other windows.
    void mnuFileClearForm_Click();
    // ">>": shows the document with the highest document number.
    void cmdLastInvoice_Click();
    // Saves the shown document.
    void cmdSave_Click();
    // "Setup - My Company && Database Connection": shows the setup window and loads it again.
    void mnuFileCustomizeSetup_Click();
    void lblCurrentDatabase_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
};
