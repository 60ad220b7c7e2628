#pragma once

#include "platform/forms.h"

// The private comment of a document: a note no printout shows. Opened by the work-order
// window's "Private" button (and while a new document is created); its return button stores
// a changed comment in the document it was opened for and closes the window.
class frmPrivateComments : public platform::Form
{
public:
    frmPrivateComments();

    platform::Label Label2{this, {240, 60, 4500, 495}, QStringLiteral("Private Comments")};
    platform::CommandButton cmdMainMenu{this, {5520, 60, 615, 555}};
    platform::TextBox txtPrivateComments{
        this, {240, 660, 5895, 2655}, platform::TextBox::MultiLine, platform::TextBox::Vertical};
    platform::CommandButton cmdClearComment{
        this, {240, 3420, 1455, 375}, QStringLiteral("Clear Comment")};

    // Takes the shown document's comment and remembers which document it belongs to.
    void openFor(const QString &recordNumber, const QString &comment);
    QString documentRecordNumber() const { return recordNumber_; }

    void cmdClearComment_Click();
    void cmdMainMenu_Click();

private:
    QString recordNumber_;
    QString opened_;
};
