// Under a real X server (CTest runs this one through xvfb-run, with no window manager, and once
// more under one where one is installed): a window the work order opens has the keyboard, the
// first time and every time after, by whatever path it is opened: a menu by its keys or by
// clicks, a function key, a button. Each row opens a window, leaves it its usual way (a click on
// its back arrow or Cancel), opens it again the same way and types: the keys go to the window
// in front, and the work order behind does not change. Keys and clicks come from xdotool, with
// the pointer off the windows, as a person's do.
#include "customers/frmCustomerSetup.h"
#include "documents/DiaInvoiceSearch.h"
#include "items/frmAddPartsToSystem.h"
#include "items/frmParts.h"
#include "maintenance/frmEquipmentDue.h"
#include "platform/clock.h"
#include "platform/menus.h"
#include "receivables/DiaPostPayment.h"
#include "receivables/frmPayments.h"
#include "startup/frmCustomSetup.h"
#include "tests/support/xkeyboard.h"
#include "tests/vehicles/vehiclefixture.h"
#include "vehicles/frmEquipment.h"
#include "vehicles/frmEquipmentSearch.h"
#include "vehicles/frmFindEquipmentForInvoice.h"
#include "window/frmInvoiceHeader.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>

#include <functional>

using platform::form;

namespace {

// No pause after it: xdotool ends once X has moved the pointer, and X hands the program the
// pointer's leaving before any key pressed after.
const QString pointerOff = QStringLiteral("xdotool mousemove 1270 1010");

// The pointer leaves at once: X gives the press and release to the window they were made over.
QString clickAt(const QPoint &global)
{
    return QStringLiteral("xdotool mousemove %1 %2 click 1 mousemove 1270 1010")
        .arg(global.x())
        .arg(global.y());
}

// A click on a control of a window, aimed where it is when the step starts.
std::function<QString()> clickOn(std::function<platform::CommandButton &()> button)
{
    return [button] {
        QWidget *widget = button().widget();
        return clickAt(widget->mapToGlobal(widget->rect().center()));
    };
}

template <class Window> std::function<QString()> backArrowOf()
{
    return clickOn([]() -> platform::CommandButton & { return form<Window>().cmdMainMenu; });
}

// The windows of the keys typed last: where each key press was taken in.
class KeysTakenIn : public QObject
{
public:
    KeysTakenIn() { qApp->installEventFilter(this); }
    void start() { recording_ = true; }
    QStringList windows() const { return windows_.values(); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (recording_ && event->type() == QEvent::KeyPress && watched->isWidgetType())
            windows_.insert(static_cast<QWidget *>(watched)->window()->windowTitle());
        return false;
    }

private:
    bool recording_ = false;
    QSet<QString> windows_;
};

// How a window is opened: the steps from the work order having the keyboard to the click or
// the last key that opens it.
using Opening = std::function<QList<XStep>(const QString &main)>;

Opening byKeys(const QString &keys)
{
    return [keys](const QString &main) {
        return QList<XStep>{{main, pointerOff + QStringLiteral("; xdotool key ") + keys}};
    };
}

// The menu's title on the bar, then its entry in the menu that drops down.
Opening byMenuClicks(std::function<platform::MenuItem &()> menu,
                     std::function<platform::MenuItem &()> entry)
{
    return [menu, entry](const QString &main) {
        const auto onBar = [menu] {
            QMenuBar *bar = form<frmInvoiceHeader>().menuBar();
            return QStringLiteral("xdotool mousemove %1 %2 click 1")
                .arg(bar->mapToGlobal(bar->actionGeometry(menu().action()).center()).x())
                .arg(bar->mapToGlobal(bar->actionGeometry(menu().action()).center()).y());
        };
        const auto inMenu = [menu, entry] {
            QMenu *dropped = menu().menu();
            return clickAt(
                dropped->mapToGlobal(dropped->actionGeometry(entry().action()).center()));
        };
        // On the screen, where the click aims.
        const auto dropped = [menu] {
            QMenu *dropped = menu().menu();
            return dropped->isVisible() && dropped->windowHandle() &&
                   dropped->windowHandle()->isExposed();
        };
        // The dropped menu has the keyboard while it is open: it has no title.
        return QList<XStep>{{main, onBar},
                            XStep{QString(), inMenu}.once("its menu dropped down", dropped)};
    };
}

// A button of the work order on one of its tabs, the tab chosen first.
Opening byButton(int tab, std::function<platform::CommandButton &()> button)
{
    return [tab, button](const QString &main) {
        return QList<XStep>{
            {main, QString(), [tab] { form<frmInvoiceHeader>().SSTab1.setTab(tab); }},
            {main, clickOn(button)}};
    };
}

// How a window is left: each window that must have the keyboard, and the click it takes.
using Leaving = QList<std::pair<QString, std::function<QString()>>>;

} // namespace

Q_DECLARE_METATYPE(Opening)
Q_DECLARE_METATYPE(Leaving)

class tst_openedagain : public QObject
{
    Q_OBJECT

    std::unique_ptr<VehicleShop> shop;

private slots:
    void initTestCase()
    {
        if (const QString why = whyNoXKeyboard(); !why.isEmpty())
            QSKIP(qPrintable(why));
    }

    void init()
    {
        platform::setClock([] { return QDateTime(QDate(2026, 3, 14), QTime(9, 0)); });
        shop = std::make_unique<VehicleShop>();
        QVERIFY(shop->open());
        QVERIFY(shop->addCustomer("4001", "Acme Farms", {{"CustomerTotalTaxRate", ".065"}}));
        QVERIFY(shop->addVehicle("3001", "2017 Rig", "4001", "Acme Farms"));
        QVERIFY(shop->addVehicle("3002", "2019 Hauler", "4001", "Acme Farms"));
        QVERIFY(shop->addDocument("2001", "1001", "ORDER", "OPEN",
                                  {{"InvoiceBillToCustomerName", "Acme Farms"},
                                   {"InvoiceBillToCustomerNumber", "4001"},
                                   {"InvoiceShipToCustomerNumber", "4001"},
                                   {"InvoiceTotal", "100.00"},
                                   {"InvoiceBalance", "100.00"}}));
        QVERIFY(shop->addLabourLine("8001", "2001", "100.00"));
        QVERIFY(shop->addCatalogueItem("7001", "OIL", "Oil filter", "4.00", "9.50"));
        shop->rereadCounters();
    }
    void cleanup()
    {
        platform::destroyAllForms();
        shop.reset();
        platform::setClock({});
    }

    void windowOpenedAgainHasTheKeyboard_data()
    {
        QTest::addColumn<Opening>("open");
        QTest::addColumn<QString>("window");
        QTest::addColumn<Leaving>("leave");

        const auto main = [] { return std::ref(form<frmInvoiceHeader>()); };
        const auto menu = [main](platform::MenuItem frmInvoiceHeader::*item) {
            return [main, item]() -> platform::MenuItem & { return main().get().*item; };
        };
        const auto back = [](const QString &window, std::function<QString()> click) {
            return Leaving{{window, std::move(click)}};
        };
        const QString customers = QStringLiteral("Setup Customers");
        const QString vehicles = QStringLiteral("Search for Vehicles");
        const QString due = QStringLiteral("Search Vehicles Coming Due for Service");

        QTest::newRow("Setup - Customers, by the menu's keys")
            << byKeys("alt+e Down Return") << customers
            << back(customers, backArrowOf<frmCustomerSetup>());
        QTest::newRow("Setup - Customers, by clicks on the menu")
            << byMenuClicks(menu(&frmInvoiceHeader::mnuFileSetup),
                            menu(&frmInvoiceHeader::mnuFileSetupCustomers))
            << customers << back(customers, backArrowOf<frmCustomerSetup>());
        QTest::newRow("Search - for Customers, by the menu's keys")
            << byKeys("alt+s Return") << customers
            << back(customers, backArrowOf<frmCustomerSetup>());
        QTest::newRow("Setup - Vehicles, by the menu's keys")
            << byKeys("alt+e Down Down Return") << "Setup Vehicle"
            << back("Setup Vehicle", backArrowOf<frmEquipment>());
        QTest::newRow("Setup - Items, by the menu's keys: the item editor, then the catalogue")
            << byKeys("alt+e Return") << "Add / Edit Items"
            << Leaving{{"Add / Edit Items", backArrowOf<frmAddPartsToSystem>()},
                       {"Search Items", backArrowOf<frmParts>()}};
        QTest::newRow("Setup - My Company, by the menu's keys")
            << byKeys("alt+e Up Return") << "Setup - My Company & Database Connection"
            << back("Setup - My Company", backArrowOf<frmCustomSetup>());
        QTest::newRow("Search - for Vehicles, by the menu's keys")
            << byKeys("alt+s Down Return") << vehicles
            << back(vehicles, backArrowOf<frmEquipmentSearch>());
        QTest::newRow("Search - for Vehicles, by clicks on the menu")
            << byMenuClicks(menu(&frmInvoiceHeader::mnuFileInquiry),
                            menu(&frmInvoiceHeader::mnuFileFindEquipment))
            << vehicles << back(vehicles, backArrowOf<frmEquipmentSearch>());
        QTest::newRow("Search - for Vehicles Due for Service, by the menu's keys")
            << byKeys("alt+s Down Down Down Return") << due
            << back(due, backArrowOf<frmEquipmentDue>());
        QTest::newRow("Search - for Vehicles Due for Service, by clicks on the menu")
            << byMenuClicks(menu(&frmInvoiceHeader::mnuFileInquiry),
                            menu(&frmInvoiceHeader::mnuFileFindPms))
            << due << back(due, backArrowOf<frmEquipmentDue>());
        QTest::newRow("Search - for Items, by the menu's keys")
            << byKeys("alt+s Up Return") << "Search Items"
            << back("Search Items", backArrowOf<frmParts>());
        QTest::newRow("Retrieve Invoice, by F2")
            << byKeys("F2") << "Retrieve Invoice"
            << back("Retrieve Invoice", clickOn([]() -> platform::CommandButton & {
                        return form<DiaInvoiceSearch>().CancelButton;
                    }));
        QTest::newRow("Accounts Receivable, by F8")
            << byKeys("F8") << "Accounts Receivable"
            << back("Accounts Receivable", backArrowOf<frmPayments>());
        QTest::newRow("the vehicles picker, by its button")
            << byButton(
                   2,
                   [main]() -> platform::CommandButton & { return main().get().cmdFindEquipment; })
            << "Customer Owned Vehicles"
            << back("Customer Owned Vehicles", backArrowOf<frmFindEquipmentForInvoice>());
        QTest::newRow("the payments dialog, by its button")
            << byButton(
                   0,
                   [main]() -> platform::CommandButton & { return main().get().cmdMakeAPayment; })
            << "Payments" << back("Payments", backArrowOf<DiaPostPayment>());
    }
    void windowOpenedAgainHasTheKeyboard()
    {
        QFETCH(Opening, open);
        QFETCH(QString, window);
        QFETCH(Leaving, leave);

        frmInvoiceHeader &w = shop->main();
        w.cmdLastInvoice_Click();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QString main = w.windowTitle();
        const QString itemBox = w.txtPartNumber.text();
        const QString lines = QStringLiteral("Select * from PartsOnInvoiceTable");
        const int lineCount = shop->count(lines);

        KeysTakenIn taken;
        QList<XStep> steps = open(main);
        for (const auto &[from, click] : leave)
            steps << XStep{from, click};
        steps << open(main);
        steps << XStep{window, QStringLiteral("xdotool type --delay 60 OIL"),
                       [&taken] { taken.start(); }};
        // Where the keyboard is once the keys are in; a modal window is then closed, as its
        // loop holds the test's own until it is.
        QString keyboardAfter;
        steps << XStep{window, QString(), [&keyboardAfter] {
                           keyboardAfter = keyboardAt();
                           if (QWidget *modal = QApplication::activeModalWidget())
                               modal->hide();
                       }};
        QString stopped;
        QVERIFY2(performXSteps(steps, &stopped), qPrintable(stopped));

        QCOMPARE(keyboardAfter, window);
        QCOMPARE(taken.windows(), QStringList{window});
        QCOMPARE(w.txtPartNumber.text(), itemBox);
        QCOMPARE(shop->count(lines), lineCount);
    }
};

QTEST_MAIN(tst_openedagain)
#include "tst_openedagain.moc"
