#pragma once

// Under a real X server with no window manager (CTest runs these through xvfb-run): dates typed
// into the date boxes of real windows as people write them, with slashes, leading zeros or none,
// short years, by keys from xdotool. The keyboard enters the box by Tab or by a click on its
// month; the date stored or used is the one typed, and Tab leaves the box for the next control,
// never a typed "/". The table is long, so each window's rows are a test program of their own:
//
//     class tst_datetypingthings : public DateTyping
//     {
//         Q_OBJECT
//     private slots:
//         void initTestCase() { skipWithoutXKeyboard(); }
//         void init() { setUpShop(); }
//         void cleanup() { tearDownShop(); }
//         void dateTypedStaysInItsBox_data() { dateRows("Payments"); }
//         void dateTypedStaysInItsBox() { DateTyping::dateTypedStaysInItsBox(); }
//     };

#include "documents/DiaEditDates.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "receivables/DiaPostPayment.h"
#include "reports/frmSalesTaxReport.h"
#include "tests/businesssupport/openbusiness.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/support/xkeyboard.h"
#include "window/frmInvoiceHeader.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

namespace datetyping {

// A click on the month of a date box, through the X server. The keys after it wait for X's events
// to have been handled (performXSteps), so the click has chosen the part by then.
inline QString clickOnMonth(platform::DatePicker &picker)
{
    auto *edit = picker.widget()->findChild<QLineEdit *>();
    const int y = edit->height() / 2;
    int x = 0;
    while (x < edit->width() && edit->cursorPositionAt(QPoint(x, y)) < 1)
        ++x;
    const QPoint at = edit->mapToGlobal(QPoint(x, y));
    return QStringLiteral("xdotool mousemove %1 %2 click 1").arg(at.x()).arg(at.y());
}

// The name of the control with the keyboard, among the window's.
inline QString focusedControl(const std::vector<std::pair<QString, platform::Control *>> &controls)
{
    for (const auto &[name, control] : controls)
        if (control->hasFocus())
            return name;
    QWidget *focus = QApplication::focusWidget();
    return focus ? QStringLiteral("another control (%1)").arg(focus->metaObject()->className())
                 : QStringLiteral("<none>");
}

} // namespace datetyping

class DateTyping : public QObject
{
protected:
    std::unique_ptr<OpenBusiness> shop;

    static void skipWithoutXKeyboard()
    {
        if (const QString why = whyNoXKeyboard(); !why.isEmpty())
            QSKIP(qPrintable(why));
    }

    // A closed invoice of 11/2 to 11/20/2026 shown in the work-order window, today 12/13/2026.
    void setUpShop()
    {
        platform::setClock([] { return QDateTime(QDate(2026, 12, 13), QTime(9, 0)); });
        shop = std::make_unique<OpenBusiness>();
        QVERIFY(shop->open());
        QVERIFY(shop->addDocument("2001", "1001", "INVOICE", "CLOSED",
                                  {{"InvoiceBillToCustomerName", "Acme Farms"},
                                   {"InvoiceBillToCustomerNumber", "4001"},
                                   {"InvoiceOpenDate", "2026-11-02"},
                                   {"InvoiceCloseDate", "2026-11-20"},
                                   {"InvoiceTotal", "100.00"},
                                   {"InvoiceBalance", "100.00"}}));
        QVERIFY(shop->addLabourLine("8001", "2001", "100.00"));
        shop->rereadCounters();
        ScriptedMessageBox none;
        shop->main().cmdLastInvoice_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QVERIFY(QTest::qWaitForWindowActive(&shop->main()));
    }

    void tearDownShop()
    {
        platform::destroyAllForms();
        shop.reset();
        platform::setClock({});
    }

    // The rows of the table for one window.
    static void dateRows(const char *window)
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("byClick");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        const struct
        {
            const char *typed;
            QDate date;
        } written[] = {
            {"1/15/2024", {2024, 1, 15}},
            {"01/15/2024", {2024, 1, 15}},
            {"3/1/2026", {2026, 3, 1}},
            {"03/01/2026", {2026, 3, 1}},
            {"12/31/2026", {2026, 12, 31}},
            {"03012026", {2026, 3, 1}},
            {"3/1/26", {2026, 3, 1}},
            // No such day: the box holds the month's last, never a day of March.
            {"2/30/2026", {2026, 2, 28}},
        };
        for (const bool byClick : {false, true})
            for (const auto &[typed, date] : written)
                QTest::addRow("%s, %s, %s", window, byClick ? "click" : "Tab", typed)
                    << QString::fromLatin1(window) << byClick << QString::fromLatin1(typed) << date;
    }
    // The body of the table: the row's date typed into its window's box.
    void dateTypedStaysInItsBox()
    {
        QFETCH(QString, window);
        QFETCH(bool, byClick);
        QFETCH(QString, typed);
        QFETCH(QDate, date);

        frmInvoiceHeader &w = shop->main();
        ScriptedMessageBox boxes;
        QString focusAfterTab;
        QList<XStep> steps;
        platform::DatePicker *picker = nullptr;
        std::vector<std::pair<QString, platform::Control *>> controls;
        QString expectedFocus;
        // Into the box: from the control before it by Tab, or a click on its month.
        const auto enter = [&](const QString &title, const QString &tabIn) {
            steps << XStep{title, [&, tabIn] {
                               return byClick ? datetyping::clickOnMonth(*picker)
                                              : QStringLiteral("xdotool key ") + tabIn;
                           }};
            steps << XStep{title, [&] {
                               return QStringLiteral(
                                          "xdotool type --delay 12 '%1'; xdotool key Tab")
                                   .arg(typed);
                           }};
        };
        // Where the keyboard went on Tab, then what the person does next.
        const auto then = [&](const QString &title, const QString &keys) {
            steps << XStep{title, [&, keys] {
                               focusAfterTab = datetyping::focusedControl(controls);
                               return keys;
                           }};
        };

        if (window == "Edit Dates") {
            w.mnuFileEditDatesOnClosedInvoice_Click();
            DiaEditDates &dates = platform::form<DiaEditDates>();
            picker = &dates.DTPickerOpened;
            controls = {{"DTPickerOpened", &dates.DTPickerOpened},
                        {"cmdSaveNewOpenedDate", &dates.cmdSaveNewOpenedDate},
                        {"DTPickerClosed", &dates.DTPickerClosed},
                        {"cmdMainMenu", &dates.cmdMainMenu}};
            expectedFocus = "cmdSaveNewOpenedDate";
            enter(window, "shift+Tab Tab");
            then(window, "xdotool key space");
        } else if (window == "Payments") {
            boxes.expect("Are you sure you want to post this amount $10.00 ?",
                         platform::Answer::Yes);
            steps << XStep{w.windowTitle(), QString(), [&w] { w.cmdMakeAPayment.click(); }};
            DiaPostPayment *dialog = nullptr;
            steps << XStep{window, [&] {
                               dialog = &platform::form<DiaPostPayment>();
                               picker = &dialog->DTPickerDateOfPayment;
                               controls = {{"DTPickerDateOfPayment", picker},
                                           {"txtPaymentMethod", &dialog->txtPaymentMethod},
                                           {"cboPaymentMethod", &dialog->cboPaymentMethod},
                                           {"txtPaymentAmount", &dialog->txtPaymentAmount},
                                           {"cmdAdd", &dialog->cmdAdd}};
                               return QString(":"); // the dialog shown, before it is used
                           }};
            expectedFocus = "txtPaymentMethod";
            enter(window, "shift+Tab Tab");
            then(window, "xdotool type 57; xdotool key Tab; xdotool type R; xdotool key Tab; "
                         "xdotool type 10; xdotool key Tab space");
        } else {
            frmSalesTaxReport &report = platform::form<frmSalesTaxReport>();
            report.showModeless();
            picker = &report.DTPickerFromDate;
            controls = {{"DTPickerFromDate", &report.DTPickerFromDate},
                        {"DTPickerToDate", &report.DTPickerToDate},
                        {"cmdGo", &report.cmdGo}};
            expectedFocus = "DTPickerToDate";
            enter(window, "shift+Tab Tab");
            then(window, "xdotool key Tab space");
        }

        QString stopped;
        QVERIFY2(performXSteps(steps, &stopped), qPrintable(stopped));
        // The last key's work, once it has shown.
        QTRY_VERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(focusAfterTab, expectedFocus);

        const QString iso = date.toString(Qt::ISODate);
        if (window == "Edit Dates") {
            QTRY_COMPARE(shop->value("Select InvoiceOpenDate from InvoiceTable"), iso);
            QCOMPARE(shop->value("Select InvoiceCloseDate from InvoiceTable"),
                     QString("2026-11-20"));
        } else if (window == "Payments") {
            QTRY_COMPARE(shop->value("Select PaymentDate || '|' || CheckOrPaymentNumber || '|' || "
                                     "PaymentAmount from CustomerInvoicePaymentTable"),
                         iso + "|57|10.00");
        } else {
            QTRY_COMPARE(platform::form<frmSalesTaxReport>().lblSearchHeader.caption(),
                         "From " + date.toString("M/d/yyyy") + "      To 12/13/2026");
        }
    }
};
