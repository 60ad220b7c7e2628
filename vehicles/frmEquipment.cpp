#include "vehicles/frmEquipment.h"

#include "customers/customerrecords.h"
#include "maintenance/frmEquipmentDue.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/recordset.h"
#include "shared/tables.h"
#include "shared/values.h"
#include "startup/DiaUpdated.h"
#include "startup/failedread.h"
#include "startup/frmCustomSetup.h"
#include "vehicles/frmEquipmentSearch.h"
#include "vehicles/vehiclesave.h"
#include "window/frmInvoiceHeader.h"

#include <QStyle>
#include <QWidget>

#include <tuple>

using namespace Qt::StringLiterals;
using platform::msgBox;
namespace C = qm::CustomerTable;
namespace P = qm::PartsOnEquipmentTable;

frmEquipment::frmEquipment()
{
    setCaption(u"Setup Vehicle"_s);
    setClientSize(11400, 7965);
    setWindowOptions(NoControlBox);

    txtEquipmentMake.setMaxLength(18);
    txtEquipmentModel.setMaxLength(12);
    txtEquipmentSerial.setMaxLength(18);
    txtEquipmentUnit.setMaxLength(14);
    txtNewHourMeter.setMaxLength(14);
    txtOldHourMeter.setBackColour(platform::rgb(224, 224, 224));
    lblCommonPartsNote.setFont(u"Arial"_s, 6.75);
    lblCommonPartsNote.setForeColour(platform::colours::Red);
    lblCommonPartsNote.setWordWrap(true);
    cmdOpenPMWorkOrder.setToolTip(u"Open New Work Order"_s);
    cmdConvertHourMeter.setToolTip(
        u"Updates the previous odometer reading, and sets the next PM Service due date"_s);
    for (int interval = 0; interval <= 12; ++interval)
        cboEquipmentServiceInterval.addItem(QString::number(interval));
    for (const QString &unit : {u"Hours"_s, u"Days"_s, u"Weeks"_s, u"Months"_s, u"Miles"_s})
        cboEquipmentServiceIntervalTime.addItem(unit);
    for (platform::Control *box : std::initializer_list<platform::Control *>{
             &txtNewHourMeter, &txtOldHourMeter, &cboEquipmentServiceInterval,
             &cboEquipmentServiceIntervalTime})
        box->setFontBold(true);
    lblDateDue.setBorder(true);
    lblDateDue.setFontBold(true);
    lblDaysLeft.setForeColour(platform::colours::Red);
    lblDaysLeft.setFontBold(true);
    lblDaysLeft.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblDueForService.setFont(u"Arial"_s, 15.75, platform::Control::Bold);
    lblDueForService.setForeColour(platform::colours::Red);
    lblDueForService.setVisible(false);
    imgDueForService.setVisible(false);

    txtSearchCustomer.setBackColour(platform::colours::Yellow);
    cmdMainMenu.setPicture(platform::standardPicture(QStyle::SP_ArrowBack));
    for (platform::Label *label : ownerLabels())
        label->setUseMnemonic(false);
    for (platform::Label *label : {&lblCustomerName, &lblCustomerAddress1, &lblCustomerAddress2}) {
        label->setForeColour(platform::colours::Red);
        label->setFontBold(true);
    }

    for (platform::Control *hidden : std::initializer_list<platform::Control *>{
             &DataGridTruckParts, &DTPickerEquipmentNextServiceDate, &txtCameFrom, &cmdCalcDayValue,
             &txtDayValue, &DTPickerDateDue, &lblCustomerRecordNumber, &cmdClearCustomerInfo,
             &txtEquipmentRecordNumber, &txtLastRecordViewed, &cmdClearResidual, &cmdFindEquipment})
        hidden->setVisible(false);

    cmdClearResidual.onClick = [this] { cmdClearResidual_Click(); };
    cmdFindEquipment.onClick = [this] { cmdFindEquipment_Click(); };
    cmdAdd.onClick = [this] { cmdAdd_Click(); };
    cmdSave.onClick = [this] { cmdSave_Click(); };
    cmdDelete.onClick = [this] { cmdDelete_Click(); };
    cmdMainMenu.onClick = [this] { cmdMainMenu_Click(); };
    setWayOut(&cmdMainMenu);
    txtEquipmentRecordNumber.onChange = [this] { txtEquipmentRecordNumber_Change(); };
    cmdCalcDayValue.onClick = [this] { cmdCalcDayValue_Click(); };
    cmdConvertHourMeter.onClick = [this] { cmdConvertHourMeter_Click(); };
    cmdOpenPMWorkOrder.onClick = [this] { cmdOpenPMWorkOrder_Click(); };
    cmdClearCustomerInfo.onClick = [this] { cmdClearCustomerInfo_Click(); };
    cboEquipmentOwnedBy.onClick = [this] { cboEquipmentOwnedBy_Click(); };
    lblCustomerRecordNumber.onChange = [this] { lblCustomerRecordNumber_Change(); };
    txtSearchCustomer.onChange = [this] { txtSearchCustomer_Change(); };
    cmdRemoveCustomerFromEquipment.onClick = [this] { cmdRemoveCustomerFromEquipment_Click(); };
}

QString frmEquipment::connectionString() const
{
    return platform::form<frmCustomSetup>().txtMyConnection.text();
}

std::vector<platform::Label *> frmEquipment::ownerLabels()
{
    return {&lblCustomerAccountNumber, &lblCustomerName,  &lblCustomerAddress1,
            &lblCustomerAddress2,      &lblCustomerCity,  &lblCustomerState,
            &lblCustomerZip,           &lblCustomerPhone, &lblCustomerFax,
            &lblCustomerContact};
}

void frmEquipment::Form_Load()
{
    AdodcTruckParts.setConnectionString(connectionString());
    setTop(0);
    DTPickerEquipmentLastServiceDate.setValue(platform::today());
    DTPickerEquipmentNextServiceDate.setValue(platform::today());
    for (platform::Label *label : ownerLabels())
        label->setCaption(QString());
    cmdClearResidual_Click();
    cmdClearCustomerInfo_Click();

    platform::Connection connection;
    platform::Recordset rs;
    if (!connection.open(connectionString()) ||
        !rs.open(connection, u"Select * from EquipmentTable where EquipmentRecordNumber = ?"_s,
                 {QString()})) {
        // A database another computer keeps busy has been said; the window still starts
        // empty, ready for when it is free.
        if (qm::answerFailedRead() == qm::FailedRead::CannotConnect)
            return;
    }
    cmdSave.setEnabled(false);
    cmdDelete.setEnabled(false);
    Frame1.setEnabled(false);
    Frame2.setEnabled(false);
    Frame3.setEnabled(false);
}

// ---- loading and clearing ---------------------------------------------------------------------

qm::VehicleRead frmEquipment::readVehicleOnFile(const QString &key,
                                                std::optional<qm::VehicleRecord> *vehicle,
                                                const QString &consequence)
{
    frmCustomSetup &setup = platform::form<frmCustomSetup>();
    const qm::VehicleRead read = qm::readVehicle(setup.txtMyConnection.text(), key, vehicle);
    if (read == qm::VehicleRead::Failed)
        qm::answerFailedRead();
    else if (read == qm::VehicleRead::NotFound && !consequence.isEmpty())
        msgBox(qm::vehicleNotOnFileText(consequence), platform::IconCritical,
               qm::kVehicleNotOnFileTitle);
    return read;
}

void frmEquipment::cmdClearResidual_Click()
{
    for (platform::TextBox *box :
         {&txtEquipmentRecordNumber, &txtEquipmentMake, &txtEquipmentModel, &txtEquipmentSerial,
          &txtEquipmentUnit, &txtEquipmentEngine, &txtEquipmentMast, &txtEquipmentAttachments,
          &txtEquipmentCommonParts, &txtOldHourMeter, &txtNewHourMeter})
        box->setText(QString());
    DTPickerEquipmentLastServiceDate.setValue(platform::today());
    cboEquipmentServiceInterval.setText(QString());
    cboEquipmentServiceIntervalTime.setText(QString());
    DTPickerEquipmentNextServiceDate.setValue(platform::today());
    lblCustomerRecordNumber.setCaption(QString());
    lblDateDue.setCaption(QString());
    lblDaysLeft.setCaption(QString());
    shown_.forget();
}

void frmEquipment::loadVehicle(const qm::VehicleRecord &vehicle)
{
    cmdClearResidual_Click();
    showVehicle(vehicle);
    enableForVehicle();
    cmdCalcDayValue_Click();
    rememberShown();
}

void frmEquipment::showVehicle(const qm::VehicleRecord &vehicle)
{
    // Until the showing is complete a Save has no showing to compare with.
    shown_.forget();
    storedAtShowing_ = qm::vehicleTexts(vehicle);
    const QList<qm::VehicleField> &fields = qm::vehicleFields();
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const qm::VehicleField &field = fields.at(i);
        if (field.flags.testFlag(qm::VehicleField::NotLoaded) ||
            (field.date() && storedAtShowing_.at(i).isEmpty()))
            continue;
        field.control.setText(*this, storedAtShowing_.at(i));
    }
}

void frmEquipment::enableForVehicle()
{
    cmdSave.setEnabled(true);
    cmdDelete.setEnabled(true);
    for (platform::Frame *frame : {&Frame1, &Frame2, &Frame3, &Frame4})
        frame->setEnabled(true);
}

void frmEquipment::rememberShown()
{
    const qsizetype key = qm::vehicleFieldIndex(qm::EquipmentTable::EquipmentRecordNumber);
    if (storedAtShowing_.value(key) != txtEquipmentRecordNumber.text()) {
        shown_.forget();
        return;
    }
    shown_.remember(vehicleFieldTexts());
}

QStringList frmEquipment::vehicleFieldTexts() const
{
    return platform::fieldTexts(*this, qm::vehicleFields());
}

void frmEquipment::txtEquipmentRecordNumber_Change()
{
    const QString key = txtEquipmentRecordNumber.text();
    const bool loaded = !key.isEmpty();
    Frame1.setEnabled(loaded);
    Frame2.setEnabled(loaded);
    Frame3.setEnabled(loaded);
    if (!loaded)
        cmdClearCustomerInfo_Click();
    // The items listed for the vehicle; nothing shows or reads them.
    AdodcTruckParts.setRecordSource(
        u"Select * from PartsOnEquipmentTable where "_s +
            QLatin1StringView(P::PartsOnEquipmentEquipmentRecordNumber) + u" = ?"_s,
        {key});
    AdodcTruckParts.refresh();
}

void frmEquipment::cmdFindEquipment_Click()
{
    cmdClearResidual_Click();
    std::optional<qm::VehicleRecord> vehicle;
    if (qm::readVehicle(connectionString(), txtLastRecordViewed.text(), &vehicle) ==
        qm::VehicleRead::Found)
        showVehicle(*vehicle);
}

// ---- New, Save, Delete --------------------------------------------------------------------------

void frmEquipment::cmdAdd_Click()
{
    addNewVehicle();
}

qm::NumberedRow frmEquipment::addNewVehicle(const NewVehicleFrom &from)
{
    frmCustomSetup &setup = platform::form<frmCustomSetup>();
    if (!setup.companySetupRead())
        return qm::NumberedRow();
    // The maintenance template as the write finds it stored, where this computer did not change
    // it: one stored on another computer since start-up is the one taken.
    QString commonParts;
    const QDate today = platform::today();
    // The vehicle loaded, read back or as written: ready to edit, its PM state worked out, and
    // what was typed for it put in, for the save.
    const auto loaded = [this, &from] {
        enableForVehicle();
        cmdCalcDayValue_Click();
        // The row as stored is the showing: what was typed for it is this window's change.
        rememberShown();
        if (!from.typed)
            return;
        from.typed();
        cmdCalcDayValue_Click();
    };
    bool saving = false;
    bool saved = false;
    bool restDone = false;
    bool ownerGone = false;
    const qm::NumberedRow added = setup.addNumberedRow(
        {qm::Counter::Equipment},
        [&](platform::Connection &connection, const QStringList &keys, QString *error) {
            // A vehicle made for an owner is made only while its customer is on file: its save
            // would refuse that owner after the row and its number were taken.
            if (!from.owner.isEmpty()) {
                switch (qm::readOwnerOnFile(connection, from.owner, error)) {
                case qm::OwnerRead::Found:
                    break;
                case qm::OwnerRead::NotFound:
                    *error =
                        qm::ownerNotOnFileText(from.ownerName, u"no new vehicle was made for it"_s);
                    ownerGone = true;
                    return false;
                case qm::OwnerRead::Failed:
                    return false;
                }
            }
            const std::optional<frmCustomSetup::NewRecordDefaults> setupNow =
                setup.newRecordDefaults(connection, error);
            if (!setupNow)
                return false;
            commonParts = setupNow->commonPartsList;
            *error = qm::addVehicle(connection, keys.at(0), commonParts, today);
            return error->isEmpty();
        },
        {[](const QStringList &keys) { return u"Vehicle "_s + keys.at(0); },
         [&](const QStringList &keys) {
             txtLastRecordViewed.setText(keys.at(0));
             cmdFindEquipment_Click();
             loaded();
         },
         [&](const QStringList &keys) {
             // Over what the window showed, without emptying it first: an emptied record
             // number would read the owner list again.
             txtLastRecordViewed.setText(keys.at(0));
             lblDateDue.setCaption(QString());
             lblDaysLeft.setCaption(QString());
             showVehicle(qm::newVehicleRecord(keys.at(0), commonParts, today));
             loaded();
         },
         // The save stores what the window computed, and what was typed for it.
         {[&](const QStringList &) {
              saving = true;
              saved = saveShownVehicle();
          },
          [&](const QStringList &) { restDone = !from.rest || (saved && from.rest()); }},
         [&] {
             if (saved)
                 return restDone ? QString() : from.restUnsaved;
             if (from.typed)
                 return u"the details typed for it"_s +
                        (from.rest ? u" and "_s + from.restUnsaved : QString());
             return saving ? u"the PM dates worked out for it"_s : QString();
         }});
    if (!added.ok) {
        // No counter moved, so the number is offered again.
        msgBox(added.error, platform::IconCritical,
               ownerGone ? QString(qm::kOwnerNotOnFileTitle) : u"Database Error"_s);
        return added;
    }
    txtEquipmentMake.setFocus();
    txtEquipmentMake.selectAll();
    return added;
}

void frmEquipment::cmdSave_Click()
{
    saveShownVehicle();
}

bool frmEquipment::saveShownVehicle()
{
    // The boxes as the person left them: a box that only the stored form below changes (a
    // reading stored as "" shown as "0") is no change made here, and keeps what another
    // computer stores meanwhile.
    QStringList shown = vehicleFieldTexts();
    for (platform::TextBox *box : {&txtEquipmentMake, &txtEquipmentModel, &txtEquipmentSerial,
                                   &txtEquipmentUnit, &txtEquipmentMast, &txtEquipmentAttachments})
        box->setText(qm::removeApostrophes(box->text()));
    if (txtEquipmentMake.text().isEmpty()) {
        msgBox(u"You must enter at least a MAKE to save the record."_s, platform::IconExclamation,
               u"No Make"_s);
        txtEquipmentMake.setFocus();
        return false;
    }
    // Rewritten in number form, a reading or interval that its leading number would cut short
    // ("1,500" as 1) or that is too large (as 0: an interval of 0 is no schedule at all) would
    // be stored as another figure.
    const std::tuple<platform::Control *, QString, QString, QString> numbers[] = {
        {&txtNewHourMeter, txtNewHourMeter.text(), u"Current Odometer"_s, u"Invalid Odometer"_s},
        {&txtOldHourMeter, txtOldHourMeter.text(), u"Previous Odometer"_s, u"Invalid Odometer"_s},
        {&cboEquipmentServiceInterval, cboEquipmentServiceInterval.text(), u"PM Interval"_s,
         u"Invalid PM Interval"_s}};
    for (const auto &[box, text, what, title] : numbers) {
        const QString why = qm::typedFigureRefusal(text, what, qm::FigureKind::Number);
        if (!why.isEmpty()) {
            msgBox(why, platform::IconExclamation, title);
            box->setFocus();
            return false;
        }
    }
    txtNewHourMeter.setText(qm::toNumberForm(txtNewHourMeter.text()));
    txtOldHourMeter.setText(qm::toNumberForm(txtOldHourMeter.text()));
    cboEquipmentServiceInterval.setText(qm::toNumberForm(cboEquipmentServiceInterval.text()));
    const bool scheduled = cboEquipmentServiceInterval.text() != qm::kNoSchedule;
    if (scheduled)
        cmdCalcDayValue_Click();

    // An owner a lock kept from being read is read now: the row keeps its owner's name. While
    // it cannot be read the row keeps the owner it has, and nothing else is stored either.
    if (!lblCustomerRecordNumber.caption().isEmpty() && lblCustomerName.caption().isEmpty()) {
        if (!ownerReadForSave())
            return false;
        ownerNameRead(&shown);
    }
    // Over the row as it stands at the write: the fields changed here since the showing, and
    // what another computer stored in the others.
    const QString key = txtEquipmentRecordNumber.text();
    const QDate today = platform::today();
    qm::VehicleRecord stored;
    qm::VehicleGone notThere = qm::VehicleGone::None;
    const QString error = qm::rewriteVehicle(
        connectionString(), key,
        [&](const qm::VehicleRecord &now) {
            return qm::composeVehicleSave(mergedOver(shown, now), today);
        },
        &stored, &notThere);
    // The save that follows New leaves a lock to New, which says the vehicle was stored.
    if (!error.isEmpty() && platform::lockToldByOperation())
        return false;
    if (!scheduled) {
        lblDueForService.setVisible(false);
        imgDueForService.setVisible(false);
        lblDateDue.setVisible(false);
    }
    if (notThere == qm::VehicleGone::Owner) {
        // Named as the window shows the owner: a pick from the list read before the customer
        // was deleted shows no labels, only the list's name.
        const QString name = lblCustomerName.caption().isEmpty() ? cboEquipmentOwnedBy.text()
                                                                 : lblCustomerName.caption();
        msgBox(qm::ownerNotOnFileText(name, qm::kOwnerNotSaved), platform::IconCritical,
               qm::kOwnerNotOnFileTitle);
        return false;
    }
    if (!error.isEmpty()) {
        // The boxes keep what was typed; "Updated" would say otherwise. Another computer's
        // lock is titled as a read that meets it is.
        msgBox(error, platform::IconCritical,
               error == qm::databaseBusyText() ? u"Database Busy"_s : u"Database Error"_s);
        return false;
    }
    showStored(stored);
    if (stored.make != qm::kNewVehicleMake)
        DiaUpdated::flash();
    return true;
}

QStringList frmEquipment::mergedOver(const QStringList &shown,
                                     const qm::VehicleRecord &storedNow) const
{
    const bool fromShowing = shown_.known() && shown_.textsAtShowing().value(qm::vehicleFieldIndex(
                                                   qm::EquipmentTable::EquipmentRecordNumber)) ==
                                                   txtEquipmentRecordNumber.text();
    if (!fromShowing)
        return shown;
    return qm::mergedVehicleTexts(shown, shown_.textsAtShowing(), storedAtShowing_,
                                  qm::vehicleTexts(storedNow), shown_.writtenTogether());
}

QStringList frmEquipment::fieldTextsOver(const qm::VehicleRecord &storedNow) const
{
    return mergedOver(vehicleFieldTexts(), storedNow);
}

frmEquipment::TypedOver frmEquipment::typedOver() const
{
    TypedOver typed;
    typed.recordNumber = txtEquipmentRecordNumber.text();
    if (!shown_.known())
        return typed;
    const QStringList texts = vehicleFieldTexts();
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (qm::changedHere(i, texts, shown_.textsAtShowing(), qm::vehicleFieldGroups(),
                            shown_.writtenTogether()))
            typed.fields.append({i, texts.at(i)});
    typed.written = shown_.writtenTogether();
    return typed;
}

void frmEquipment::vehicleStoredElsewhere(const QString &key, const std::optional<TypedOver> &typed)
{
    if (key.isEmpty() || !platform::isLoaded<frmEquipment>())
        return;
    frmEquipment &window = platform::form<frmEquipment>();
    // Without a showing nothing tells what was typed from what was shown: the boxes stay.
    if (window.txtEquipmentRecordNumber.text() != key || !window.shown_.known())
        return;
    const TypedOver kept = typed && typed->recordNumber == key ? *typed : window.typedOver();
    std::optional<qm::VehicleRecord> stored;
    if (qm::readVehicle(window.connectionString(), key, &stored) != qm::VehicleRead::Found)
        return;
    window.showStored(*stored);
    // Over the new showing, what was typed stays this window's change.
    const QList<qm::VehicleField> &fields = qm::vehicleFields();
    for (const auto &[index, text] : kept.fields)
        fields.at(index).control.setText(window, text);
    window.shown_.markWrittenTogether(kept.written);
}

void frmEquipment::showStored(const qm::VehicleRecord &stored)
{
    // Over the boxes, without emptying them first: what this Save stored from them reads the
    // same, and an emptied record number would read the owner list again.
    const QString ownerShown = lblCustomerRecordNumber.caption();
    showVehicle(stored);
    // As the Save's own PM computation: none without a schedule.
    if (stored.serviceInterval != qm::kNoSchedule) {
        cmdCalcDayValue_Click();
    } else {
        lblDueForService.setVisible(false);
        imgDueForService.setVisible(false);
        lblDateDue.setVisible(false);
    }
    // The owner's labels follow its customer row: read again when the name stored differs from
    // the one shown (another owner has had them read by its change).
    if (lblCustomerRecordNumber.caption() == ownerShown && !stored.ownerRecordNumber.isEmpty() &&
        stored.ownedByCustomer != lblCustomerName.caption())
        lblCustomerRecordNumber_Change();
    rememberShown();
}

void frmEquipment::cmdDelete_Click()
{
    if (msgBox(u"THE CURRENT VEHICLE WILL BE DELETED!\r\n\r\nAre you sure you want to delete "
               "this record?"_s,
               platform::YesNo | platform::IconCritical, u"DELETE"_s) != platform::Answer::Yes)
        return;
    const QString error = qm::deleteVehicle(connectionString(), txtEquipmentRecordNumber.text());
    if (!error.isEmpty()) {
        msgBox(error + u"\r\n\r\nNothing was changed."_s, platform::IconCritical,
               u"Database Error"_s);
        return;
    }
    cmdSave.setEnabled(false);
    cmdDelete.setEnabled(false);
    unload();
}

void frmEquipment::cmdMainMenu_Click()
{
    platform::form<frmEquipmentSearch>().cmdGetCustomerData_Click();
    txtSearchCustomer.setText(QString());
    const QString cameFrom = txtCameFrom.text();
    if (cameFrom == u"frmInvoiceHeader"_s)
        platform::form<frmInvoiceHeader>().showModeless();
    else if (cameFrom == u"frmEquipmentSearch"_s)
        platform::form<frmEquipmentSearch>().showModeless();
    else if (cameFrom == u"frmEquipmentDue"_s)
        platform::form<frmEquipmentDue>().showModeless();
    txtCameFrom.setText(QString());
    hide();
}

// ---- PM procedures ------------------------------------------------------------------------------

// ---- the owner ----------------------------------------------------------------------------------

void frmEquipment::clearOwnerLabels()
{
    for (platform::Label *label : ownerLabels())
        label->setCaption(QString());
}

void frmEquipment::cmdClearCustomerInfo_Click()
{
    shown_.markWrittenTogether(qm::VehicleGroup::Owner);
    lblCustomerRecordNumber.setCaption(QString());
    clearOwnerLabels();
    cboEquipmentOwnedBy.clear();
    const auto customers = qm::listCustomers(connectionString());
    if (!customers) {
        qm::answerFailedRead();
        return;
    }
    for (const qm::ListEntry &entry : *customers)
        cboEquipmentOwnedBy.addItem(entry.text, entry.itemData);
}

void frmEquipment::cboEquipmentOwnedBy_Click()
{
    shown_.markWrittenTogether(qm::VehicleGroup::Owner);
    const int index = cboEquipmentOwnedBy.listIndex();
    if (index >= 0)
        lblCustomerRecordNumber.setCaption(QString::number(cboEquipmentOwnedBy.itemData(index)));
}

void frmEquipment::lblCustomerRecordNumber_Change()
{
    // Whatever set it, the owner is stored whole from here: the number with its name.
    shown_.markWrittenTogether(qm::VehicleGroup::Owner);
    if (showOwner() == qm::OwnerRead::Failed)
        qm::answerFailedRead();
}

bool frmEquipment::ownerReadForSave()
{
    if (showOwner() != qm::OwnerRead::Failed)
        return true;
    // Said as Save's own failure, in its one box: a read answered as such would say to try
    // again, and Save would go on to store the owner's number without the name.
    if (platform::lockToldByOperation())
        return false;
    qm::answerFailedRead(qm::ConnectionFault::SayAndShowSetupWindow,
                         u"The database is busy: another computer is saving to it. The vehicle's "
                         "owner could not be read, so nothing was saved; please try again in a "
                         "moment."_s);
    return false;
}

void frmEquipment::ownerNameRead(QStringList *shown)
{
    const qsizetype number =
        qm::vehicleFieldIndex(qm::EquipmentTable::EquipmentOwnerCustomerRecordNumber);
    const qsizetype name = qm::vehicleFieldIndex(qm::EquipmentTable::EquipmentOwnedByCustomer);
    (*shown)[name] = lblCustomerName.caption();
    // The owner shown is the one the showing had: its name, read only now, completes that
    // showing rather than changing the owner, which stays another computer's to change.
    if (!shown_.known() || shown_.textsAtShowing().value(number) != shown->value(number))
        return;
    QStringList atShowing = shown_.textsAtShowing();
    atShowing[name] = lblCustomerName.caption();
    const qm::FieldGroups written = shown_.writtenTogether();
    shown_.remember(atShowing);
    shown_.markWrittenTogether(written);
}

qm::OwnerRead frmEquipment::showOwner()
{
    clearOwnerLabels();
    const QString key = lblCustomerRecordNumber.caption();
    if (key.isEmpty())
        return qm::OwnerRead::NotFound; // no owner: nothing to look up
    QHash<QString, QString> owner;
    const qm::OwnerRead read = qm::readOwner(connectionString(), key, &owner);
    if (read != qm::OwnerRead::Found)
        return read;
    const auto column = [&owner](const char *name) { return owner.value(QLatin1StringView(name)); };
    lblCustomerAccountNumber.setCaption(column(C::CustomerAccountNumber));
    lblCustomerName.setCaption(column(C::CustomerName));
    lblCustomerAddress1.setCaption(column(C::CustomerAddress1));
    lblCustomerAddress2.setCaption(column(C::CustomerAddress2));
    lblCustomerCity.setCaption(column(C::CustomerCity));
    lblCustomerState.setCaption(column(C::CustomerState));
    lblCustomerZip.setCaption(column(C::CustomerZip));
    lblCustomerPhone.setCaption(column(C::CustomerPhoneNumber));
    lblCustomerFax.setCaption(column(C::CustomerFaxNumber));
    lblCustomerContact.setCaption(u"Contact: "_s + column(C::CustomerContactName));
    return read;
}

void frmEquipment::txtSearchCustomer_Change()
{
    const QString stripped = qm::removeApostrophes(txtSearchCustomer.text());
    if (stripped != txtSearchCustomer.text()) {
        txtSearchCustomer.setText(stripped); // its change runs the search
        return;
    }
    const QString name = qm::firstCustomerNameStartingWith(connectionString(), stripped);
    if (!name.isEmpty())
        cboEquipmentOwnedBy.setText(name); // a pick: the owner follows
}

void frmEquipment::cmdRemoveCustomerFromEquipment_Click()
{
    if (msgBox(u"This action will clear the customer from this vehicle.\r\n\r\nAre you sure you "
               "want to do this?"_s,
               platform::YesNo | platform::IconCritical,
               u"Clear Customer"_s) != platform::Answer::Yes)
        return;
    lblCustomerRecordNumber.setCaption(QString());
    clearOwnerLabels();
    shown_.markWrittenTogether(qm::VehicleGroup::Owner);
    cmdSave_Click();
}
