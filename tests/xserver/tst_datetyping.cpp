// The date boxes of Edit Dates, typed into under a real X server (see datetyping.h), and what
// else the keyboard does there: a date typed right after a box closes, and the calendar dropped
// down from the keys.
#include "tests/xserver/datetyping.h"

using platform::Answer;
using platform::form;

class tst_datetyping : public DateTyping
{
    Q_OBJECT

private slots:
    void initTestCase() { skipWithoutXKeyboard(); }
    void init() { setUpShop(); }
    void cleanup() { tearDownShop(); }

    void dateTypedStaysInItsBox_data() { dateRows("Edit Dates"); }
    void dateTypedStaysInItsBox() { DateTyping::dateTypedStaysInItsBox(); }

    // A box that opens while the date box has the keyboard gives it back with the part it had:
    // the day, chosen with Right, takes what is typed right after Enter closes the box.
    void dateTypedRightAfterABoxCloses()
    {
        shop->main().mnuFileEditDatesOnClosedInvoice_Click();
        DiaEditDates &dates = form<DiaEditDates>();
        const QString title = QStringLiteral("Edit Dates");
        QString focusAfterTab;
        QString stopped;
        QVERIFY2(performXSteps(
                     {{title, QStringLiteral("xdotool mousemove 1270 1010; xdotool key Right")},
                      {title, QString(),
                       [] {
                           platform::msgBox(QStringLiteral("Check the date."), platform::OkOnly,
                                            QStringLiteral("Date"));
                       }},
                      {QStringLiteral("Check the date."), QStringLiteral("xdotool key Return")},
                      XStep{title, QStringLiteral("xdotool type --delay 12 '15/2024'; "
                                                  "xdotool key Tab")}
                          .once("the date box has the keyboard again",
                                [&dates] { return dates.DTPickerOpened.hasFocus(); }),
                      {title,
                       [&] {
                           focusAfterTab = dates.cmdSaveNewOpenedDate.hasFocus()
                                               ? QStringLiteral("cmdSaveNewOpenedDate")
                                               : QStringLiteral("elsewhere");
                           return QStringLiteral("xdotool key space");
                       }}},
                     &stopped),
                 qPrintable(stopped));
        QCOMPARE(focusAfterTab, QString("cmdSaveNewOpenedDate"));
        QTRY_COMPARE(shop->value("Select InvoiceOpenDate from InvoiceTable"),
                     QString("2024-12-15"));
    }

    // The calendar drops down from the keys X sends, also right after a box has closed: a day
    // picked in it with the arrows and Enter is the date saved, Esc leaves the date as it was,
    // and either way Tab goes on from the date box to the next control.
    void calendarDropsDownFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("close");
        QTest::addColumn<bool>("afterABox");
        QTest::addColumn<int>("daysMoved");
        for (const bool afterABox : {false, true})
            for (const char *open : {"F4", "alt+Down"}) {
                QTest::addRow("%s%s, Esc", open, afterABox ? " after a box" : "")
                    << open << "Escape" << afterABox << 0;
                QTest::addRow("%s%s, a day picked", open, afterABox ? " after a box" : "")
                    << open << "Return" << afterABox << 8;
            }
    }
    void calendarDropsDownFromTheKeyboard()
    {
        QFETCH(QString, open);
        QFETCH(QString, close);
        QFETCH(bool, afterABox);
        QFETCH(int, daysMoved);
        shop->main().mnuFileEditDatesOnClosedInvoice_Click();
        DiaEditDates &dates = form<DiaEditDates>();
        const QDate before = dates.DTPickerOpened.value();
        QVERIFY(before.isValid());
        const QString title = QStringLiteral("Edit Dates");
        QList<XStep> steps{{title, QStringLiteral("xdotool mousemove 1270 1010")}};
        if (afterABox)
            steps << XStep{title, QString(),
                           [] {
                               platform::msgBox(QStringLiteral("Check the date."), platform::OkOnly,
                                                QStringLiteral("Date"));
                           }}
                  << XStep{QStringLiteral("Check the date."), QStringLiteral("xdotool key Return")};
        // The calendar's drop-down on the screen: the keys go to it now.
        auto *box = static_cast<QDateEdit *>(dates.DTPickerOpened.widget());
        const auto calendarOpen = [box] {
            QWidget *popup = QApplication::activePopupWidget();
            return popup && popup == box->calendarWidget()->window() && popup->windowHandle() &&
                   popup->windowHandle()->isExposed();
        };
        QString focusAfterTab;
        // The drop-down has no title, as the keyboard is at it.
        steps << XStep{title, QStringLiteral("xdotool key %1").arg(open)}
              << XStep{QString(), QStringLiteral("xdotool key Right Down %1").arg(close)}.once(
                     "the calendar dropped down", calendarOpen)
              << XStep{title, QStringLiteral("xdotool key Tab")}.once(
                     "the calendar gone, the date box with the keyboard again",
                     [&dates] {
                         return !QApplication::activePopupWidget() &&
                                dates.DTPickerOpened.hasFocus();
                     })
              << XStep{title, [&] {
                           focusAfterTab = dates.cmdSaveNewOpenedDate.hasFocus()
                                               ? QStringLiteral("cmdSaveNewOpenedDate")
                                               : QStringLiteral("elsewhere");
                           return QStringLiteral("xdotool key space");
                       }};
        QString stopped;
        QVERIFY2(performXSteps(steps, &stopped), qPrintable(stopped));
        QCOMPARE(focusAfterTab, QString("cmdSaveNewOpenedDate"));
        QTRY_COMPARE(shop->value("Select InvoiceOpenDate from InvoiceTable"),
                     before.addDays(daysMoved).toString(Qt::ISODate));
    }
};

QTEST_MAIN(tst_datetyping)
#include "tst_datetyping.moc"
