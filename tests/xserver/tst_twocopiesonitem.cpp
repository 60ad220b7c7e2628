// Under a real X server (CTest runs this one through xvfb-run): two copies of the program, the
// bay's and the counter's, each started as the program starts from a program folder of its own,
// both folders holding the one business database file (the bay's links to the counter's), and
// worked with xdotool's keys and clicks as two people work them. Both show item BELT in the
// catalogue window; the counter sets its sell price to 22.00 and presses Update Item; then the
// bay changes only its description and presses Update Item. The database holds both changes,
// and the bay's window shows the counter's price.
//
// Each copy is this test executable started again (tests/xserver/programcopies.h). A copy
// ends with exit code 0 when its part is done. The test lets the counter start only once the
// bay shows BELT, and the bay go on only once the counter has ended.
#include "items/frmParts.h"
#include "startup/DiaUpdated.h"
#include "tests/xserver/programcopies.h"

#include <QAbstractItemView>

using namespace programcopies;
using platform::form;
using platform::isLoaded;

namespace {

constexpr const char *kBayShowsBelt = "bay-shows-belt";
constexpr const char *kCounterDone = "counter-done";

frmParts *catalogue()
{
    return isLoaded<frmParts>() ? &form<frmParts>() : nullptr;
}

// The grid row of an item number; -1 when it is not listed.
int rowOf(frmParts &parts, const QString &number)
{
    for (int row = 0; row < parts.AdodcPartsWarehouse.recordCount(); ++row)
        if (parts.DataGridPartsWarehouse.cellText(row, 2) == number)
            return row;
    return -1;
}

QString boxesOf(frmParts &parts)
{
    return QStringLiteral("\"%1\" \"%2\" \"%3\"")
        .arg(parts.txtPartsPartNumber.text(), parts.txtPartsPartDescription.text(),
             parts.txtPartsPartSellPrice.text());
}

// From the start-up to item BELT shown in the catalogue window, opened from the work-order
// window's Search menu and BELT's row clicked in its list.
void showBelt()
{
    frmInvoiceHeader &w = workOrderWindowUp();
    QList<XStep> steps = chooseFromMenu(w, w.mnuFileInquiry, w.mnuFileParts, w.windowTitle());
    steps += QList<XStep>{
        XStep(QStringLiteral("Search Items"),
              [] {
                  frmParts &parts = *catalogue();
                  auto *grid =
                      static_cast<QAbstractItemView *>(parts.DataGridPartsWarehouse.widget());
                  const QModelIndex cell = grid->model()->index(rowOf(parts, "BELT"), 1);
                  return clickAt(grid->viewport()->mapToGlobal(grid->visualRect(cell).center()));
              })
            .once(QStringLiteral("the catalogue listing BELT"),
                  [] {
                      return catalogue() && catalogue()->isVisible() &&
                             rowOf(*catalogue(), "BELT") >= 0;
                  }),
    };
    perform(steps);
    if (!QTest::qWaitFor(
            [] { return catalogue()->txtPartsPartNumber.text() == QLatin1String("BELT"); }, 10000))
        stop(kStepsFailed,
             QStringLiteral("BELT's row was clicked; the boxes show ") + boxesOf(*catalogue()));
}

// The counter: BELT's sell price set to 22.00, Update Item pressed.
void workTheCounter()
{
    showBelt();
    frmParts &parts = *catalogue();
    perform({
        XStep(QStringLiteral("Search Items"),
              [&parts] { return typeOver(parts.txtPartsPartSellPrice, QStringLiteral("22.00")); }),
        XStep(QStringLiteral("Search Items"), [&parts] { return clickOn(parts.cmdSave.widget()); })
            .once(
                QStringLiteral("22.00 typed"),
                [&parts] { return parts.txtPartsPartSellPrice.text() == QLatin1String("22.00"); }),
    });
    if (!QTest::qWaitFor([] { return isLoaded<DiaUpdated>(); }, 10000))
        stop(kStepsFailed, QStringLiteral("the counter's Update Item flashed no \"Updated\"; the "
                                          "keyboard is at \"%1\"")
                               .arg(keyboardAt()));
    std::_Exit(0);
}

// The bay: BELT shown before the counter stores; once the counter has ended, its description
// changed and Update Item pressed. Its boxes then show the item as stored.
void workTheBay()
{
    showBelt();
    raiseHandshake(kBayShowsBelt);
    waitForHandshake(kCounterDone, 120000, QStringLiteral("the counter never stored"));

    frmParts &parts = *catalogue();
    const QString description = QStringLiteral("Fan belt, long");
    perform({
        // The counter's windows have gone: the bay's window is clicked to take the keyboard.
        XStep(QString(), [&parts] { return clickOn(parts.Label1.widget()); }),
        XStep(
            QStringLiteral("Search Items"),
            [&parts, description] { return typeOver(parts.txtPartsPartDescription, description); }),
        XStep(QStringLiteral("Search Items"), [&parts] { return clickOn(parts.cmdSave.widget()); })
            .once(QStringLiteral("the description typed"),
                  [&parts, description] {
                      return parts.txtPartsPartDescription.text() == description;
                  }),
    });
    if (!QTest::qWaitFor([] { return isLoaded<DiaUpdated>(); }, 10000))
        stop(kStepsFailed, QStringLiteral("the bay's Update Item flashed no \"Updated\"; the "
                                          "keyboard is at \"%1\"")
                               .arg(keyboardAt()));
    if (parts.txtPartsPartDescription.text() != description ||
        parts.txtPartsPartSellPrice.text() != QLatin1String("22.00"))
        stop(kStepsFailed,
             QStringLiteral("after Update Item the bay's boxes show ") + boxesOf(parts));
    std::_Exit(0);
}

} // namespace

class tst_twocopiesonitem : public QObject
{
    Q_OBJECT

private slots:
    void counterPriceAndBayDescriptionAreBothStored()
    {
        if (const QString why = whyNoXKeyboard(); !why.isEmpty())
            QSKIP(qPrintable(why));
        // The counter's program folder holds the business database; the bay's links to it.
        OpenBusiness shop;
        QVERIFY(placeInProgramFolder(shop));
        QVERIFY(shop.execute("Update CustomSetupTable set TaxState = 'OH', TaxLocationCode = "
                             "'4410', LocalTaxRate = '.015', StateTaxRate = '.05', "
                             "TotalTaxRate = '.065'"));
        QVERIFY(shop.addCatalogueItem("7001", "AIR", "Air filter", "6.00", "11.00"));
        QVERIFY(shop.addCatalogueItem("7002", "BELT", "Fan belt", "10.00", "20.00"));
        QVERIFY(shop.addCatalogueItem("7003", "OIL", "Oil filter", "4.00", "9.50"));
        QVERIFY(shop.execute("Update PartsTable set PartsPartMarkUp = '0'"));

        testsupport::TemporaryProgramFolder bayFolder;
        QVERIFY(shareTheDatabase(shop, bayFolder));
        Copies copies;
        QVERIFY(copies.isValid());

        QProcess bay;
        copies.start(bay, "bay", bayFolder.path());
        QVERIFY(bay.waitForStarted());
        const QString bayShows = copies.waitFor(bay, "bay", kBayShowsBelt);
        QVERIFY2(bayShows.isEmpty(), qPrintable(bayShows));

        QProcess counter;
        copies.start(counter, "counter", shop.folder->path());
        QVERIFY(counter.waitForStarted());
        const QString counterEnd = copies.endOf(counter, "counter");
        QVERIFY2(counterEnd.isEmpty(), qPrintable(counterEnd));
        QCOMPARE(shop.value("Select PartsPartSellPrice from PartsTable where PartsPartNumber = "
                            "'BELT'"),
                 "22.00");

        QVERIFY(copies.raise(kCounterDone));
        const QString bayEnd = copies.endOf(bay, "bay");
        QVERIFY2(bayEnd.isEmpty(), qPrintable(bayEnd));
        QCOMPARE(shop.value("Select PartsPartDescription || ' ' || PartsPartCost || ' ' || "
                            "PartsPartMarkUp || ' ' || PartsPartSellPrice from PartsTable where "
                            "PartsPartNumber = 'BELT'"),
                 "Fan belt, long 10.00 0 22.00");
    }
};

int main(int argc, char **argv)
{
    if (isACopy())
        return runAsProgram(argv[0], [](const QString &part) {
            if (part == QLatin1String("bay"))
                workTheBay();
            else
                workTheCounter();
        });
    QApplication app(argc, argv);
    tst_twocopiesonitem test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_twocopiesonitem.moc"
