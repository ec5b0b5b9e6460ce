// The hundred preset buttons the organizer and the scanner share, checked
// through both windows where they must differ: the organizer changes the main
// window's bank at once, the scanner a copy handed back on OK; each takes its
// own station (a tree node by its name, a found row named "????" without a
// description); only the organizer's Clear needs a used preset; each window's
// scan keeps the buttons out.

#include "controls/MessageService.h"
#include "controls/PlainText.h"
#include "data/NumberText.h"
#include "editors/PresetButtonGrid.h"
#include "editors/tdOrganizer.h"
#include "editors/tdScanner.h"
#include "platform/StationTable.h"
#include "radio/TRadioCard.h"
#include "resources/Glyphs.h"
#include "support/SimulatedCard.h"
#include "support/TabKey.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using korvalo::StationTable;

/// One of the two windows, driven the same way.
struct Window {
    std::unique_ptr<QDialog> Dialog;
    std::function<void()> OfferStation;  ///< selects a station no preset holds
    std::function<void()> OfferNothing;  ///< selects what no button takes
    std::function<bool(int)> DropOn;
    std::function<void(int)> Clear;
    /// The popup's Clear all, its question answered Yes; answers how often that question, in
    /// its own words, was put.
    std::function<int()> ClearAllYes;
    std::function<void(const std::function<void()> &)> WhileBusy;
    std::function<void()> Ok;            ///< OK, and what the main window takes back
};

/// A preset button by its object name, once the grid has made its buttons (after its first
/// paint, or when one is asked for).
QPushButton *ButtonNamed(QDialog &D, const QString &Name)
{
    D.findChild<PresetButtonGrid *>()->Button(1);
    return D.findChild<QPushButton *>(Name);
}

/// Whether the button shows the glyph of that set, lit or not.
bool ShowsGlyph(const QPushButton *Button, int Set, bool Lit)
{
    const QImage glyph = Glyph(ButtonGlyphName(Set, Lit)).convertToFormat(QImage::Format_RGB32);
    return Button && Button->icon().pixmap(glyph.size()).toImage().convertToFormat(QImage::Format_RGB32) == glyph;
}

/// Opens the popup of preset n's button and reads whether Clear is enabled.
int ClearAllAnsweredYes(QDialog &D)
{
    int asked = 0;
    const MessageService::Replacement yes([&asked](QWidget *, const UserMessage &m) {
        asked += m.Caption == u"Clear all favorites" && m.Text == u"Are you sure ?" && m.Icon == MessageIcon::Stop
                 && m.Buttons == MessageButtons::YesNo && m.Beep;
        return MessageAnswer::Yes;
    });
    D.findChild<PresetButtonGrid *>()->ClearAllClick();
    return asked;
}

bool ClearEnabledOn(QDialog &D, QPushButton *Button)
{
    auto *menu = D.findChild<QMenu *>(QStringLiteral("BtMenu"));
    auto *clear = D.findChild<QAction *>(QStringLiteral("iClear"));
    if (!menu || !clear)
        qFatal("no BtMenu");
    bool enabled = false;
    QTimer::singleShot(0, menu, [&] {
        enabled = clear->isEnabled();
        menu->close();
    });
    emit Button->customContextMenuRequested(QPoint(2, 2));
    return enabled;
}

} // namespace

class tst_PresetButtons : public QObject {
    Q_OBJECT

    QTemporaryDir fDir;
    std::unique_ptr<TRadioCard> fCard;
    tFavorites fBank;          ///< the main window's bank
    std::uint8_t fCurrent = 0; ///< and its current preset

    Window Organizer();
    Window Scanner();
    Window Open(const QString &Kind) { return Kind == u"organizer" ? Organizer() : Scanner(); }

private slots:
    void init();
    void cleanup();
    void opensWithTheBanksHints_data();
    void opensWithTheBanksHints();
    void dropChangesTheRightBank_data();
    void dropChangesTheRightBank();
    void clearOnAnEmptyPreset_data();
    void clearOnAnEmptyPreset();
    void nothingWhileBusy_data() { windows(); }
    void nothingWhileBusy();
    void facesBeforeTheButtonsAreTheButtons_data() { windows(); }
    void facesBeforeTheButtonsAreTheButtons();
    void buttonsStandWhereTheGridStandsInTheFocusChain_data();
    void buttonsStandWhereTheGridStandsInTheFocusChain();

private:
    void windows();
};

void tst_PresetButtons::init()
{
    StationTable::setActive(StationTable({{88.0, StationTable::Band::FM, StationTable::Reception::Stereo},
                                          {95.5, StationTable::Band::FM, StationTable::Reception::Mono}}));
    fCard = SimulatedCard(mAztech);
    fBank = ClearedFavorites();
    fBank[5] = {QStringLiteral("Jazz"), 95.5, bFM, true, true};
    fBank[9] = {QStringLiteral("<b>Talk</b>"), 0.531, bAM, false, true};
    fCurrent = 5;
}

void tst_PresetButtons::cleanup()
{
    fCard.reset();
    StationTable::resetActive();
}

Window tst_PresetButtons::Organizer()
{
    const QString path = fDir.filePath(QStringLiteral("Korvalo.db"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the station file");
    file.write("[Archive]\r\nRows=2\r\nRow1=1 3 0 X 000.000 Classical\r\nRow2=2 4 3 M 098.500 Morning news\r\n");
    file.close();
    tOrganizerSetup setup;
    setup.StationFile = path;
    auto dialog = std::make_unique<tdOrganizer>(*fCard, fBank, fCurrent, setup);
    tdOrganizer *d = dialog.get();
    auto select = [d](const QString &text) {
        for (OrganizerNode *node : d->Model().PreOrder())
            if (node->Text == text)
                d->SelectNode(node);
    };
    Window w;
    w.OfferStation = [select] { select(QStringLiteral("Morning news")); };
    w.OfferNothing = [select] { select(QStringLiteral("Classical")); };
    w.DropOn = [d](int n) { return d->DropOnPreset(n); };
    w.Clear = [d](int n) { d->iClearClick(n); };
    w.ClearAllYes = [d] { return ClearAllAnsweredYes(*d); };
    w.WhileBusy = [d](const std::function<void()> &f) {
        // f runs while the tuner panel's scan is under way, then Halt scanning ends it.
        bool ran = false;
        d->Tuner.SetPump([d, f, &ran] {
            ran = true;
            f();
            d->findChild<QAbstractButton *>(QStringLiteral("btStopScan"))->click();
        });
        d->findChild<QAbstractButton *>(QStringLiteral("btScanNext"))->click();
        d->Tuner.SetPump({});
        QVERIFY(ran);
    };
    w.Ok = [] {}; // nothing to hand back: the bank is the main window's
    w.Dialog = std::move(dialog);
    return w;
}

Window tst_PresetButtons::Scanner()
{
    auto dialog = std::make_unique<tdScanner>(*fCard, fBank, fCurrent, tScannerSetup{});
    tdScanner *d = dialog.get();
    d->Scan();
    auto *found = d->findChild<QTreeWidget *>(QStringLiteral("Found"));
    Window w;
    w.OfferStation = [found] { found->setCurrentItem(found->topLevelItem(0)); }; // 88.0, no description
    w.OfferNothing = [found] { found->clearSelection(); };
    w.DropOn = [d](int n) { return d->DropOnPreset(n); };
    w.Clear = [d](int n) { d->ClearPreset(n); };
    w.ClearAllYes = [d] { return ClearAllAnsweredYes(*d); };
    w.WhileBusy = [d, found](const std::function<void()> &f) {
        // Once the scan has found its first row again, that row is offered and f runs.
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, d, [&poll, d, found, f] {
            if (found->topLevelItemCount() == 0)
                return;
            poll.stop();
            found->setCurrentItem(found->topLevelItem(0));
            f();
            d->findChild<QPushButton *>(QStringLiteral("btStop"))->click();
        });
        poll.start();
        d->Scan();
    };
    w.Ok = [this, d] {
        d->accept();
        fBank = d->Favorites;
        fCurrent = d->Current;
    };
    w.Dialog = std::move(dialog);
    return w;
}

void tst_PresetButtons::windows()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("organizer") << QStringLiteral("organizer");
    QTest::newRow("scanner") << QStringLiteral("scanner");
}

void tst_PresetButtons::opensWithTheBanksHints_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QPoint>("first"); // btRadio01 and btRadio00 in their group box
    QTest::addColumn<QPoint>("last");
    QTest::newRow("organizer") << QStringLiteral("organizer") << QPoint(8, 18) << QPoint(251, 207);
    QTest::newRow("scanner") << QStringLiteral("scanner") << QPoint(10, 20) << QPoint(235, 218);
}

void tst_PresetButtons::opensWithTheBanksHints()
{
    QFETCH(QString, kind);
    QFETCH(QPoint, first);
    QFETCH(QPoint, last);
    Window w = Open(kind);
    auto *b05 = ButtonNamed(*w.Dialog, QStringLiteral("btRadio05"));
    auto *b09 = ButtonNamed(*w.Dialog, QStringLiteral("btRadio09"));
    auto *b00 = ButtonNamed(*w.Dialog, QStringLiteral("btRadio00"));
    QVERIFY(b05 && b09 && b00);
    QCOMPARE(b05->toolTip(), QStringLiteral("Jazz - ") + FormatFrequency(95.5));
    QCOMPARE(b09->toolTip(), PlainTextForDisplay(QStringLiteral("<b>Talk</b> - ") + FormatFrequency(0.531)));
    QVERIFY(b00->toolTip().isEmpty());
    QCOMPARE(b00->text(), QStringLiteral("00"));
    // Each window keeps its own spacing of the ten rows of ten.
    auto *b01 = ButtonNamed(*w.Dialog, QStringLiteral("btRadio01"));
    auto *group = qobject_cast<QWidget *>(b01->parent()->parent());
    QCOMPARE(b01->mapTo(group, QPoint(0, 0)), first);
    QCOMPARE(b00->mapTo(group, QPoint(0, 0)), last);
    QCOMPARE(b00->size(), QSize(25, 22));
    QVERIFY(!b05->icon().isNull() && !b00->icon().isNull());
    // A drag that does not come from the window's own list is refused.
    QMimeData mime;
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(b00, &enter);
    QVERIFY(!enter.isAccepted());
}

void tst_PresetButtons::dropChangesTheRightBank_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("live");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("freq");
    QTest::newRow("organizer: the main window's bank at once") << QStringLiteral("organizer") << true
                                                                << QStringLiteral("Morning news") << 98.5;
    QTest::newRow("scanner: a copy, handed back on OK") << QStringLiteral("scanner") << false
                                                         << QStringLiteral("????") << 88.0;
}

void tst_PresetButtons::dropChangesTheRightBank()
{
    QFETCH(QString, kind);
    QFETCH(bool, live);
    QFETCH(QString, name);
    QFETCH(double, freq);
    const tFavorites before = fBank;
    Window w = Open(kind);
    w.OfferNothing();
    QVERIFY(!w.DropOn(12));
    w.OfferStation();
    QVERIFY(w.DropOn(12));
    auto *b12 = ButtonNamed(*w.Dialog, QStringLiteral("btRadio12"));
    QCOMPARE(b12->toolTip(), name + QStringLiteral(" - ") + FormatFrequency(freq));
    QVERIFY(!w.DropOn(13)); // that station is preset 12 now
    // The band's glyph, lit on the dropped button; an empty button shows the unassigned one.
    const tPresetGlyphSets sets;
    QVERIFY(ShowsGlyph(b12, sets.FM, true));
    QVERIFY(ShowsGlyph(ButtonNamed(*w.Dialog, QStringLiteral("btRadio09")), sets.AM, false));
    QVERIFY(ShowsGlyph(ButtonNamed(*w.Dialog, QStringLiteral("btRadio13")), sets.NotAssigned, false));
    QCOMPARE(fBank[12].Used, live);
    QCOMPARE(fBank[5].Active, !live);
    QCOMPARE(int(fCurrent), live ? 12 : 5);
    w.Clear(5);
    QCOMPARE(fBank[5].Used, !live);

    w.Ok();
    QCOMPARE(fBank[12], (tFavorite{name, freq, bFM, true, true}));
    QVERIFY(!fBank[5].Used && !fBank[5].Active);
    QCOMPARE(int(fCurrent), 12);
    QCOMPARE(fBank[9], before[9]);
}

void tst_PresetButtons::clearOnAnEmptyPreset_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("organizer: only on a used preset") << QStringLiteral("organizer") << false;
    QTest::newRow("scanner: on every button") << QStringLiteral("scanner") << true;
}

void tst_PresetButtons::clearOnAnEmptyPreset()
{
    QFETCH(QString, kind);
    QFETCH(bool, enabled);
    Window w = Open(kind);
    auto *b05 = ButtonNamed(*w.Dialog, QStringLiteral("btRadio05"));
    auto *b20 = ButtonNamed(*w.Dialog, QStringLiteral("btRadio20"));
    QVERIFY(ClearEnabledOn(*w.Dialog, b05));
    QCOMPARE(ClearEnabledOn(*w.Dialog, b20), enabled);
}

void tst_PresetButtons::nothingWhileBusy()
{
    QFETCH(QString, kind);
    Window w = Open(kind);
    w.OfferStation();
    bool dropped = true;
    w.WhileBusy([&] {
        dropped = w.DropOn(12);
        w.Clear(5);
        QCOMPARE(w.ClearAllYes(), 0);
    });
    QVERIFY(!dropped);
    w.Ok();
    QVERIFY(!fBank[12].Used);
    QVERIFY(fBank[5].Used && fBank[9].Used);
    QCOMPARE(int(fCurrent), 5);
    auto *b05 = ButtonNamed(*w.Dialog, QStringLiteral("btRadio05"));
    QCOMPARE(b05->toolTip(), QStringLiteral("Jazz - ") + FormatFrequency(95.5));

    // Idle again, Clear all empties every button.
    QCOMPARE(w.ClearAllYes(), 1);
    QVERIFY(b05->toolTip().isEmpty());
}

void tst_PresetButtons::facesBeforeTheButtonsAreTheButtons()
{
    // The grid paints the buttons' faces until it has made them: the window shows the same
    // either way, used and empty presets alike, auto default buttons (the scanner's) or not.
    QFETCH(QString, kind);
    Window w = Open(kind);
    auto *grid = w.Dialog->findChild<PresetButtonGrid *>();
    w.Dialog->show();
    const QImage faces = grid->grab().toImage();
    QVERIFY(!grid->ButtonsMade());
    QTRY_VERIFY(grid->ButtonsMade()); // made right after that paint
    QVERIFY(QTest::qWaitForWindowExposed(w.Dialog.get()));
    QVERIFY(grid->Button(100)->isVisible());
    QCOMPARE(grid->grab().toImage(), faces);
}

void tst_PresetButtons::buttonsStandWhereTheGridStandsInTheFocusChain_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("before"); // the control the Tab key leaves for btRadio01
    QTest::addColumn<QString>("after");  // and the one it reaches from btRadio00
    QTest::newRow("organizer") << QStringLiteral("organizer") << QStringLiteral("RadioTree") << QStringLiteral("btCancel");
    QTest::newRow("scanner") << QStringLiteral("scanner") << QStringLiteral("StepSlider") << QStringLiteral("btCancel");
}

void tst_PresetButtons::buttonsStandWhereTheGridStandsInTheFocusChain()
{
    QFETCH(QString, kind);
    QFETCH(QString, before);
    QFETCH(QString, after);
    Window w = Open(kind);
    auto *grid = w.Dialog->findChild<PresetButtonGrid *>();
    w.Dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(w.Dialog.get()));
    QTRY_VERIFY(grid->ButtonsMade());
    w.Dialog->findChild<QWidget *>(before)->setFocus(Qt::OtherFocusReason);
    QCOMPARE(PressTab(Qt::Key_Tab), QStringLiteral("btRadio01"));
    QCOMPARE(PressTab(Qt::Key_Tab), QStringLiteral("btRadio02"));
    QCOMPARE(PressTab(Qt::Key_Backtab), QStringLiteral("btRadio01"));
    QCOMPARE(PressTab(Qt::Key_Backtab), before);
    grid->Button(100)->setFocus(Qt::OtherFocusReason);
    QCOMPARE(PressTab(Qt::Key_Tab), after);
    QCOMPARE(PressTab(Qt::Key_Backtab), QStringLiteral("btRadio00"));
}

QTEST_MAIN(tst_PresetButtons)
#include "tst_presetbuttons.moc"
