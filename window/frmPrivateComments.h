#pragma once

#include "platform/forms.h"

// The private comment of a document: a note no printout shows. Opened by the work-order
// window's "Private" button (and while a new document is created); its return button stores
// a changed comment in the document it was opened for and closes the window; a comment that
// could not be stored stays in the window, which has said so. The window does not block the
// work-order window, so that one may show another document meanwhile.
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

    // Shows the comment of a document and remembers which document it belongs to. Open
    // already for that document, the window comes forward as it is, with what was typed;
    // open for another, what was typed there is stored to that one first. False, with the
    // window kept as it was, when that could not be stored (the user has been told).
    bool showFor(const QString &recordNumber, const QString &comment);
    QString documentRecordNumber() const { return recordNumber_; }

    void cmdClearComment_Click();
    void cmdMainMenu_Click();

private:
    // Stores a changed comment to the document the window was opened for, which the
    // work-order window no longer shows; false when that failed (said) and may be tried again.
    bool storeToItsDocument();

    QString recordNumber_;
    QString opened_;
};
