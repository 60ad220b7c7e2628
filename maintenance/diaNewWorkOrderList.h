#pragma once

#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/printerdialog.h"

// "New Work Orders Created": the log of the PM work-order batch, one line per work order
// made, in the order made. It keeps its lines until its return button unloads it, so a
// further batch appends to them.
//
//     platform::form<diaNewWorkOrderList>().lstNewWorkOrders.addItem(line);
class diaNewWorkOrderList : public platform::Form
{
public:
    diaNewWorkOrderList();

    platform::Label lblTitle{
        this, {240, 240, 5895, 495}, QStringLiteral("New Work Orders Created")};
    platform::CommandButton OKButton{this, {9000, 120, 735, 735}};
    platform::Label lblPrintList{this, {8400, 900, 1935, 375}, QStringLiteral("Print List")};
    platform::CommandButton cmdMainMenu{this, {10560, 120, 735, 735}};
    platform::ListBox lstNewWorkOrders{this, {120, 1560, 11175, 6105}};
    platform::PrinterDialog CommonDialog1;

    void OKButton_Click();
    void cmdMainMenu_Click();

protected:
    void Form_Load() override;
};
