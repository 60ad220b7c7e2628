#pragma once

#include "platform/forms.h"
#include "platform/recordset.h"
#include "shared/recordmerge.h"

#include <utility>
#include <vector>

// "Add / Edit Items": one item of the catalogue, found by its item number as it is typed.
// Save changes the item found, or adds a new one numbered from the item counter. The
// catalogue window opens it modally (came-from "Parts"); the work-order window uses it
// without showing it to store an item typed on an entry row:
//
//     frmAddPartsToSystem::addFromWorkOrder(number, description, cost, sellPrice);
//
// It returns to the catalogue window, or to the work-order window's entry row (whose look-up
// then finds the stored item), as txtCameFrom says.
class frmAddPartsToSystem : public platform::Form
{
public:
    frmAddPartsToSystem();

    // The unseen add: the boxes filled in the order that keeps the number's look-up from
    // emptying them, then Save. The dialog stays loaded and hidden when nothing was stored.
    // An item of the number stored since the entry row looked it up stays as it is stored,
    // found again then or inside the add's write; the entry row shows it with its own figures.
    // False when the add was refused or failed (said so): the item line must not follow it.
    // True otherwise, also where the person chose not to store an item sold below cost.
    static bool addFromWorkOrder(const QString &partNumber, const QString &description,
                                 const QString &cost, const QString &sellPrice);

    platform::Label Label1{this, {240, 120, 4815, 495}, QStringLiteral("Add / Edit Items")};
    platform::CommandButton cmdMainMenu{this, {5640, 120, 615, 615}};
    platform::Frame Frame1{this, {240, 840, 5955, 3975}, QStringLiteral("Add / Edit Items")};
    platform::Label lblPartNumber{&Frame1, {240, 300, 1935, 255}, QStringLiteral("Item Number")};
    platform::TextBox txtPartsPartNumber{&Frame1, {240, 540, 1935, 285}};
    platform::Label Label2{&Frame1, {240, 960, 1935, 255}, QStringLiteral("Description")};
    platform::TextBox txtPartsPartDescription{&Frame1, {240, 1200, 5475, 285}};
    platform::Label Label3{&Frame1, {240, 1620, 1095, 255}, QStringLiteral("Cost")};
    platform::TextBox txtPartsPartCost{&Frame1, {240, 1860, 1095, 285}};
    platform::Label Label4{&Frame1, {1500, 1620, 1215, 255}, QStringLiteral("Mark-Up Rate")};
    platform::TextBox txtPartsPartMarkUp{&Frame1, {1500, 1860, 1095, 285}};
    platform::Label Label5{&Frame1, {1500, 2160, 1500, 255}, QStringLiteral("example  1.5")};
    platform::Label Label6{&Frame1, {2760, 1620, 1095, 255}, QStringLiteral("Sell Rate")};
    platform::TextBox txtPartsPartSellPrice{&Frame1, {2760, 1860, 1095, 285}};
    platform::CommandButton cmdSave{&Frame1, {4200, 1620, 1095, 735}, QStringLiteral("Save")};
    platform::TextBox txtPartsPartRecordNumber{&Frame1, {0, 0, 15, 15}};
    platform::TextBox txtLastRecordViewed{&Frame1, {0, 0, 15, 15}};
    platform::TextBox txtCameFrom{&Frame1, {0, 0, 15, 15}};
    platform::CommandButton cmdFindEquipment{&Frame1, {0, 0, 15, 15}, QStringLiteral("Find")};

    void txtPartsPartNumber_Change();
    void txtPartsPartMarkUp_LostFocus();
    // False when it refused what the boxes hold, or the write failed (either said so); true
    // when it stored the item, the item was found stored meanwhile, or the person declined to
    // sell it below cost.
    bool cmdSave_Click();
    void cmdFindEquipment_Click();
    void cmdMainMenu_Click();
    void txtPartsPartNumber_GotFocus();
    void txtPartsPartDescription_GotFocus();
    void txtPartsPartCost_GotFocus();
    void txtPartsPartMarkUp_GotFocus();
    void txtPartsPartSellPrice_GotFocus();

    // Whether the number in the box is an item of the catalogue (the existence mark).
    bool partOnFile() const { return lblPartNumber.fontBold(); }

private:
    QString connectionString() const;
    void setPartOnFile(bool onFile);
    // The update of the item found: what the boxes showed at Save (`shownNow`) over the item as
    // stored now. False when nothing was stored (and said).
    bool updateExistingItem(const QStringList &shownNow);
    // The item of this row in the boxes: it is shown, and an update stores what changes since.
    void showFoundItem(const QStringList &texts);
    // The same with the existence mark on: the look-up's finding.
    void showItemOnFile(const QStringList &texts);
    // The number's item (`stored`) was added since the look-up missed it: nothing is stored,
    // and it is said. The editor shows the item as stored; the unseen add returns to the
    // entry row, which goes on with its own figures.
    void keepItemStoredMeanwhile(const QStringList &stored);
    void returnToEntryRowAsTyped();
    // The add, and the return showing the item, as it went: read back, stored but not read
    // back (a lock, said), found stored meanwhile (said), or not stored (said).
    enum class ItemAdd { ReadBack, StoredUnread, StoredMeanwhile, Failed };
    ItemAdd addNewItem();
    // The return to the opener, showing the item of txtLastRecordViewed: read from the
    // catalogue, or the values written (in the order of frmParts::showItem), reading nothing.
    void returnToOpener(const QStringList *written);
    std::vector<std::pair<const char *, QString>> editedFields() const;
    bool assignEditedFields(platform::Recordset &rs);
    // Refuses, with its message and the focus in its box, a cost, mark-up or sell price that
    // cannot be stored as typed; true when there is none.
    bool pricesStorable();
    // The sell price Save stores: the editor's mark-up rule over the boxes as they stand.
    QString priceToStore() const;

    // The item found as its showing left the boxes.
    qm::ShownRecord shown_;
};
