#include "window/frmInvoiceHeader.h"

#include "platform/program.h"
#include "shared/values.h"
#include "startup/frmCustomSetup.h"

frmInvoiceHeader::frmInvoiceHeader()
{
    setCaption(QStringLiteral("Invoice Program"));
    setClientSize(11715, 7980);

    lblCurrentDatabase.setFont(QStringLiteral("Arial"), 9.75,
                               platform::Control::Bold | platform::Control::Italic |
                                   platform::Control::Underline);
    lblCurrentDatabase.setForeColour(platform::colours::Blue);
    lblCurrentDatabase.setToolTip(QStringLiteral("Click: Your Company and Database Connection"));
    // A business name may hold "&"; show it as typed.
    lblCurrentDatabase.setUseMnemonic(false);
    lblCurrentDatabase.onClick = [this] { lblCurrentDatabase_Click(); };

    lblInvoiceNumber.setFont(QStringLiteral("Arial"), 18, platform::Control::Bold);
    lblInvoiceNumber.setAlignment(Qt::AlignCenter);
    txtInvoiceRecordNumber.setVisible(false);
    txtLaborHolder.setVisible(false);
}

void frmInvoiceHeader::Form_Load()
{
    // The item grid and its data source come with the documents.
}

void frmInvoiceHeader::Form_Unload(bool &cancel)
{
    // Closing the main window ends the program; saving the shown document on the way out
    // comes with the documents.
    platform::endProgram();
}

void frmInvoiceHeader::cmdClearInvoice_Click()
{
    // Only the fields this window holds so far; the rest of the document comes with the
    // documents.
    txtInvoiceRecordNumber.setText(QString());
    lblInvoiceNumber.setCaption(QString());
    txtLabor.setText(QString());
    lblInvoiceType.setCaption(QString());
    lblInvoiceStatus.setCaption(QString());
}

void frmInvoiceHeader::mnuFileClearForm_Click()
{
    cmdClearInvoice_Click();
}

void frmInvoiceHeader::cmdLastInvoice_Click()
{
    // Stepping to the newest document comes with the documents.
}

void frmInvoiceHeader::cmdSave_Click()
{
    // The document save comes with the documents.
}

void frmInvoiceHeader::mnuFileCustomizeSetup_Click()
{
    if (lblInvoiceStatus.caption() == qm::kStatusOpen && txtLabor.text() != txtLaborHolder.text())
        cmdSave_Click();
    frmCustomSetup &setup = platform::form<frmCustomSetup>();
    setup.showModeless();
    setup.Form_Load();
}

void frmInvoiceHeader::lblCurrentDatabase_Click()
{
    mnuFileCustomizeSetup_Click();
}
