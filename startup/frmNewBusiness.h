/*
 * Declares the new-business window: three labels explain what a new business is, a back button
 * leaves, and a name box with its Create button and tips below it makes the business. The
 * constructor connects the two buttons to the two click handlers.
 */
#pragma once

#include "platform/forms.h"

// "Start a New Business": makes a business database from the template, connects the
// program to it and ends the program, so that the next start works in the new business.
class frmNewBusiness : public platform::Form
{
public:
    // Sets the caption, size and window options, and connects both buttons to the handlers below.
    frmNewBusiness();

    platform::Label lblIntro1{
        this,
        {240, 120, 6255, 615},
        QStringLiteral("You can create additional business profiles by typing a name for the "
                       "new business below and pressing the \"Create\" button.")};
    platform::Label lblIntro2{
        this,
        {240, 780, 6255, 615},
        QStringLiteral("Pressing \"Create\" creates a new database and connects to it; the "
                       "company defaults (name and address, starting invoice number) can be "
                       "edited afterwards.")};
    platform::Label lblIntro3{
        this,
        {240, 1440, 7185, 1035},
        QStringLiteral("When you exit the Quillmere program, the last database you were "
                       "connected to will be the same database that you will be automatically "
                       "conneted to when you start-up the Quillmere program again.  So keep "
                       "this in mind when you are managing more than one business with this "
                       "Quillmere program.")};
    // Carries only a back-arrow picture and a tooltip, both set in the constructor, and no
    // caption.
    platform::CommandButton cmdMainMenu{this, {6720, 120, 735, 615}};
    platform::Label lblFileName{this, {240, 2640, 3495, 255}, QStringLiteral("File Name")};
    // Holds the business name; Create overwrites it with the cleaned name before any check.
    platform::TextBox txtNewBusinessName{this, {240, 2910, 4815, 345}};
    platform::CommandButton cmdCreateNewBusiness{
        this, {5220, 2880, 1215, 405}, QStringLiteral("Create")};
    platform::Label lblTip{
        this, {240, 3390, 4815, 255}, QStringLiteral("Tip:  Enter a short-name for your business")};
    platform::Label lblTipExample{
        this, {240, 3660, 4815, 255}, QStringLiteral("Such as:  Acme Services")};
    platform::Label lblTipNote{
        this,
        {240, 3960, 7185, 795},
        QStringLiteral("This is only a file name, not the company name printed on your "
                       "invoices.  You can edit your company defaults after pressing "
                       "\"Create\".")};

    // Creates the business from txtNewBusinessName and ends the program when every step succeeds.
    void cmdCreateNewBusiness_Click();
    // Leaves by unloading this window.
    void cmdMainMenu_Click();
};
