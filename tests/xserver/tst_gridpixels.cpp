// Under a real X server (CTest runs this one through xvfb-run): the data grid paints its cells
// itself, more cheaply than the style does. What reaches the screen must be the style's to the
// pixel: the work-in-process list is read back from the X server painted both ways.
#include "platform/forms.h"
#include "reports/frmInvoiceRegister.h"
#include "tests/reports/reportbusiness.h"
#include "tests/support/scriptedmessagebox.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

#include <set>

class tst_gridpixels : public QObject
{
    Q_OBJECT

    // The grid as the X server shows it, painted anew just before.
    static QImage onScreen(QTableView *view)
    {
        view->viewport()->repaint();
        QCoreApplication::processEvents();
        const QPoint at = view->mapTo(view->window(), QPoint(0, 0));
        return view->screen()
            ->grabWindow(view->window()->winId(), at.x(), at.y(), view->width(), view->height())
            .toImage();
    }

private slots:
    void workInProcessListLooksAsTheStylePaintsIt()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X server: run it through xvfb-run");
        ReportBusiness shop;
        QVERIFY(shop.open());
        // More orders than the list shows at once; names and vehicles short, long (cut short
        // in their columns) and missing; totals right-aligned.
        const char *const names[] = {"Hollis Orchard Supply and Equipment Rental", "Zeta Farms", "",
                                     "O'Brien"};
        const char *const makes[] = {"2019 Freightliner Cascadia", "Kubota", "", "John Deere"};
        for (int i = 0; i < 30; ++i) {
            const QString number = QString::number(1001 + i);
            QVERIFY(shop.addDocument(
                QString::number(2001 + i), number, "ORDER", "OPEN",
                {{"InvoiceBillToCustomerName", names[i % 4]},
                 {"InvoiceBillToCustomerNumber", QString::number(4001 + i % 4)},
                 {"InvoiceOpenDate", QString("2026-03-%1").arg(1 + i % 28, 2, 10, QChar('0'))},
                 {"InvoiceEquipmentMake", makes[i % 4]},
                 {"InvoiceEquipmentModel", i % 3 ? "M7-172 Premium KVT" : ""},
                 {"InvoiceEquipmentSerial", "1FUJGLDR7KLBL" + number},
                 {"InvoiceEquipmentUnitNumber", i % 2 ? "T-" + number : ""},
                 {"InvoiceTotalParts", QString::number(12.5 * i * i, 'f', 2)}}));
        }
        ScriptedMessageBox none;
        shop.main().mnuFileOpenInvoices_Click();
        frmInvoiceRegister &r = platform::form<frmInvoiceRegister>();
        QVERIFY(QTest::qWaitForWindowExposed(&r));
        QVERIFY(QTest::qWaitForWindowActive(&r));
        QVERIFY(none.allShown());
        auto *view = static_cast<QTableView *>(r.DataGridRegister.widget());
        // The style whose steps the grid repeats, whatever the desktop would choose.
        QStyle *fusion = QStyleFactory::create("Fusion");
        fusion->setParent(view);
        view->setStyle(fusion);
        // The third row current, the focus in the grid: a selected row and a focus frame.
        QVERIFY(r.AdodcRegister.moveTo(2));
        view->setFocus();
        QVERIFY(view->hasFocus());

        const QImage grid = onScreen(view);
        view->setItemDelegate(new QStyledItemDelegate(view));
        const QImage style = onScreen(view);

        // Not an empty picture: text, lines, a selection, a background.
        std::set<QRgb> colours;
        for (int y = 0; y < grid.height(); ++y)
            for (int x = 0; x < grid.width(); ++x)
                colours.insert(grid.pixel(x, y));
        QVERIFY2(colours.size() > 10, qPrintable(QString::number(colours.size())));
        QCOMPARE(grid, style);
    }
};

QTEST_MAIN(tst_gridpixels)
#include "tst_gridpixels.moc"
