/*
 * Tests ApplyDisplayLayout and its helpers against a widget tree built like the main window's
 * client area in its complete form. Each layout number from 0 to 5 shows a set of groups and
 * square buttons, moves and resizes controls, and sizes the client. The result reports the client
 * size and the name of each control it could not find, while an unknown number yields no result
 * and changes nothing. Shown counts a control only when it is visible and enabled, Seen only when
 * it is visible, which tells the programming flag apart from hiding. Further tests check that
 * marking a layout checks its main and tray menu items, and that RelayoutReentryGuard lets one
 * resize start only one relayout.
 */
#include "mainwindow/DisplayLayouts.h"
#include "mainwindow/RelayoutReentryGuard.h"

#include <QAction>
#include <QGroupBox>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The main window's client area as its stored form lays it out: the complete layout.
std::unique_ptr<QWidget> MakeClient()
{
    auto client = std::make_unique<QWidget>();
    // Sets the parent, name and place of a control and returns it, so that a group can then take
    // its own children.
    auto add = [](QWidget *w, QWidget *parent, const char *name, QRect geometry) {
        w->setParent(parent);
        w->setObjectName(QString::fromLatin1(name));
        w->setGeometry(geometry);
        return w;
    };
    // Panel sits at (0, 4) in every layout; layoutShowsItsGroupsAndButtons checks that no layout
    // moves it.
    add(new QFrame, client.get(), "Panel", {0, 4, 300, 69});
    add(new QGroupBox, client.get(), "gpTuner", {301, -2, 314, 75});
    add(new QGroupBox, client.get(), "gpPresets", {0, 73, 300, 48});
    QWidget *volume = add(new QGroupBox, client.get(), "gpVolume", {301, 73, 133, 47});
    add(new QSlider(Qt::Horizontal), volume, "sVolume", {3, 15, 85, 20});
    add(new QPushButton, volume, "btMixer", {90, 19, 38, 20});
    const char *top[] = {"btMute", "btAlarm", "btSleep", "btProg"};
    const char *bottom[] = {"btClr", "btMem", "btStr", "OnOff"};
    // Two rows of four 44 x 21 buttons at x = 436, 481, 526 and 571, the top row at y 78 and the
    // bottom row at y 99.
    for (int i = 0; i < 4; ++i) {
        add(new QToolButton, client.get(), top[i], {436 + 45 * i, 78, 44, 21});
        add(new QToolButton, client.get(), bottom[i], {436 + 45 * i, 99, 44, 21});
    }
    // Shown so that isVisible follows the layout's own hide and show calls; in a tree never shown,
    // every child would report itself invisible.
    client->show();
    return client;
}

// Finds a control by object name anywhere below the client; a missing one ends the run at once,
// since every later check would read through a null pointer.
QWidget *W(QWidget *client, const char *name)
{
    QWidget *w = client->findChild<QWidget *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

// The given names whose controls are visible and enabled, in the order given; a button that the
// programming flag disables but leaves on screen is dropped here but kept by Seen.
QStringList Shown(QWidget *client, std::span<const char *const> names)
{
    QStringList shown;
    for (const char *name : names)
        if (W(client, name)->isVisible() && W(client, name)->isEnabled())
            shown << QString::fromLatin1(name);
    return shown;
}

QStringList Seen(QWidget *client, std::span<const char *const> names)
{
    QStringList seen;
    for (const char *name : names)
        if (W(client, name)->isVisible())
            seen << QString::fromLatin1(name);
    return seen;
}

// The top row, then the bottom row: the order in which SquareButtonNames is expected to list them,
// since Seen keeps the order of the names it is given.
const QStringList AllButtons{"btMute", "btAlarm", "btSleep", "btProg",
                             "btClr",  "btMem",   "btStr",   "OnOff"};

} // namespace

class tst_layouts : public QObject
{
    Q_OBJECT

private slots:
    void layoutShowsItsGroupsAndButtons_data();
    void layoutShowsItsGroupsAndButtons();
    void formsHoldTheirPlaces_data();
    void formsHoldTheirPlaces();
    void fromVolumeButtonsToWithPresets();
    void displayOnlyAndBackToComplete();
    void programmingKeepsSleepAndAlarmDisabled();
    void unknownLayoutChangesNothing();
    void missingControlsAreReported();
    void marksTheLayoutsTwoItems();
    void resizeStartsOneRelayout();
};

void tst_layouts::layoutShowsItsGroupsAndButtons_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<bool>("buttons");
    // Layout 5 is layout 4 with the presets row added: its client is 121 + 48 = 169 high, 48 being
    // the height of gpPresets.
    QTest::newRow("0 Complete") << 0 << QSize(615, 121)
                                << QStringList{"gpTuner", "gpPresets", "gpVolume"} << true;
    QTest::newRow("1 Display") << 1 << QSize(301, 74) << QStringList{} << false;
    QTest::newRow("2 + tuner") << 2 << QSize(615, 73) << QStringList{"gpTuner"} << false;
    QTest::newRow("3 + presets") << 3 << QSize(300, 121) << QStringList{"gpPresets"} << false;
    QTest::newRow("4 + volume + buttons") << 4 << QSize(301, 121) << QStringList{"gpVolume"}
                                          << true;
    QTest::newRow("5 + volume + buttons + presets")
        << 5 << QSize(301, 169) << QStringList{"gpPresets", "gpVolume"} << true;
}

void tst_layouts::layoutShowsItsGroupsAndButtons()
{
    QFETCH(int, type);
    QFETCH(QSize, client);
    QFETCH(QStringList, groups);
    QFETCH(bool, buttons);

    // From a layout with everything hidden and one with everything shown.
    for (int from : {1, 0}) {
        auto tree = MakeClient();
        ApplyDisplayLayout(from, tree.get(), false);
        // Only the second call is checked; starting from layout 1 and from layout 0 means each
        // layout must both show and hide controls on its own.
        const std::optional<LayoutResult> result = ApplyDisplayLayout(type, tree.get(), false);
        QVERIFY(result);
        QVERIFY(result->Missing.isEmpty());
        // The returned size, the client's actual size and the LayoutClientSize lookup must all
        // agree.
        QCOMPARE(result->ClientSize, client);
        QCOMPARE(tree->size(), client);
        QCOMPARE(LayoutClientSize(type), client);
        QCOMPARE(Shown(tree.get(), LayoutGroupNames()), groups);
        QCOMPARE(Seen(tree.get(), SquareButtonNames()), buttons ? AllButtons : QStringList());
        QVERIFY(W(tree.get(), "Panel")->isVisible());
        QCOMPARE(W(tree.get(), "Panel")->geometry(), QRect(0, 4, 300, 69));
    }
}

// In layout 4, for example, the volume group moves from x 301 to x 0 and narrows from 133 to 119,
// and the buttons follow it from x 436 to x 121.
void tst_layouts::formsHoldTheirPlaces_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("place");
    // Sizes not copied are the client tree's own (sVolume 20 high, buttons 44 x 21).
    const struct {
        int type;
        const char *control;
        QRect place;
    } rows[] = {
        {0, "gpVolume", {301, 73, 133, 47}}, {0, "sVolume", {3, 15, 85, 20}},
        {0, "btMixer", {90, 19, 38, 20}},    {0, "gpPresets", {0, 73, 300, 48}},
        {0, "gpTuner", {301, -2, 314, 75}},  {0, "btMute", {436, 78, 44, 21}},
        {0, "btProg", {571, 78, 44, 21}},    {0, "btClr", {436, 99, 44, 21}},
        {0, "OnOff", {571, 99, 44, 21}},     {2, "gpTuner", {301, -2, 314, 75}},
        {3, "gpPresets", {0, 73, 300, 48}},  {4, "gpVolume", {0, 73, 119, 47}},
        {4, "sVolume", {3, 15, 75, 20}},     {4, "btMixer", {80, 19, 38, 20}},
        {4, "btMute", {121, 78, 44, 21}},    {4, "btAlarm", {166, 78, 44, 21}},
        {4, "btSleep", {211, 78, 44, 21}},   {4, "btProg", {256, 78, 44, 21}},
        {4, "btClr", {121, 99, 44, 21}},     {4, "btMem", {166, 99, 44, 21}},
        {4, "btStr", {211, 99, 44, 21}},     {4, "OnOff", {256, 99, 44, 21}},
        {5, "gpVolume", {0, 121, 119, 47}},  {5, "sVolume", {3, 15, 75, 20}},
        {5, "btMixer", {80, 19, 38, 20}},    {5, "btMute", {121, 126, 44, 21}},
        {5, "OnOff", {256, 147, 44, 21}},    {5, "gpPresets", {0, 73, 300, 48}},
    };
    for (const auto &row : rows)
        QTest::addRow("%d %s", row.type, row.control)
            << row.type << QString::fromLatin1(row.control) << row.place;
}

void tst_layouts::formsHoldTheirPlaces()
{
    QFETCH(int, type);
    QFETCH(QString, control);
    QFETCH(QRect, place);
    // Every control is first moved by (7, 5), so a place the layout fails to set shows as a
    // mismatch.
    auto tree = MakeClient();
    // Start from places no layout uses, so that every copied attribute shows.
    for (QWidget *w : tree->findChildren<QWidget *>())
        w->move(w->x() + 7, w->y() + 5);
    if (type == 5)
        W(tree.get(), "gpPresets")->move(0, 73); // layout 5 leaves it where the last one put it
    // Only the controls in this row are checked; the others may end anywhere.
    ApplyDisplayLayout(type, tree.get(), false);
    QCOMPARE(W(tree.get(), qPrintable(control))->geometry(), place);
}

void tst_layouts::fromVolumeButtonsToWithPresets()
{
    auto tree = MakeClient();
    ApplyDisplayLayout(4, tree.get(), false);
    QCOMPARE(W(tree.get(), "gpVolume")->y(), 73);
    QList<int> before;
    for (const QString &name : AllButtons)
        before << W(tree.get(), qPrintable(name))->y();

    // Layout 5 puts the 48-high presets row above the volume row, so the volume group goes from y
    // 73 to y 121 and each button drops by the same 48, btMute from y 78 to y 126.
    ApplyDisplayLayout(5, tree.get(), false);
    QCOMPARE(W(tree.get(), "gpVolume")->y(), 121);
    for (int i = 0; i < AllButtons.size(); ++i)
        QCOMPARE(W(tree.get(), qPrintable(AllButtons[i]))->y(), before[i] + 48);
    QVERIFY(W(tree.get(), "gpPresets")->isVisible());
    QCOMPARE(W(tree.get(), "gpPresets")->pos(), QPoint(0, 73));
}

void tst_layouts::displayOnlyAndBackToComplete()
{
    auto tree = MakeClient();
    ApplyDisplayLayout(4, tree.get(), false);
    // Going through layout 4 first checks that layout 1 also hides what layout 4 moved and showed.
    ApplyDisplayLayout(1, tree.get(), false);
    QCOMPARE(tree->size(), QSize(301, 74));
    QVERIFY(Seen(tree.get(), LayoutGroupNames()).isEmpty());
    QVERIFY(Seen(tree.get(), SquareButtonNames()).isEmpty());

    // Layout 0 must restore every place of the complete form, including the sVolume width that
    // layout 4 cut to 75.
    ApplyDisplayLayout(0, tree.get(), false);
    QCOMPARE(tree->size(), QSize(615, 121));
    QCOMPARE(Shown(tree.get(), LayoutGroupNames()).size(), 3);
    QCOMPARE(Shown(tree.get(), SquareButtonNames()), AllButtons);
    QCOMPARE(W(tree.get(), "gpVolume")->geometry(), QRect(301, 73, 133, 47));
    QCOMPARE(W(tree.get(), "sVolume")->width(), 85);
    QCOMPARE(W(tree.get(), "OnOff")->pos(), QPoint(571, 99));
}

void tst_layouts::programmingKeepsSleepAndAlarmDisabled()
{
    auto tree = MakeClient();
    // The programming flag is set: on the way back to the complete form, alarm and sleep come into
    // view but stay disabled.
    ApplyDisplayLayout(1, tree.get(), true);
    ApplyDisplayLayout(0, tree.get(), true);
    QCOMPARE(Seen(tree.get(), SquareButtonNames()), AllButtons);
    QCOMPARE(Shown(tree.get(), SquareButtonNames()),
             (QStringList{"btMute", "btProg", "btClr", "btMem", "btStr", "OnOff"}));
    // With the flag off, the same layout enables them again.
    ApplyDisplayLayout(0, tree.get(), false);
    QCOMPARE(Shown(tree.get(), SquareButtonNames()), AllButtons);
}

void tst_layouts::unknownLayoutChangesNothing()
{
    auto tree = MakeClient();
    // 6 lies above the tested layouts and -1 below them; neither yields a result, a size or a
    // layout record.
    for (int type : {6, -1}) {
        QVERIFY(!ApplyDisplayLayout(type, tree.get(), false));
        QVERIFY(!LayoutClientSize(type));
        QVERIFY(!DisplayLayoutOf(type));
    }
    // The controls keep the places and states of the complete form.
    QCOMPARE(Shown(tree.get(), SquareButtonNames()), AllButtons);
    QCOMPARE(W(tree.get(), "gpVolume")->pos(), QPoint(301, 73));
}

void tst_layouts::missingControlsAreReported()
{
    auto tree = MakeClient();
    // A deleted child is no longer found by name, so the layout has to report each lookup that
    // fails.
    delete W(tree.get(), "btStr");
    delete W(tree.get(), "gpTuner");
    const std::optional<LayoutResult> result = ApplyDisplayLayout(0, tree.get(), false);
    QVERIFY(result);
    // A name appears once for each failed lookup, here twice each, and the layout goes on past
    // them: OnOff is still placed.
    QCOMPARE(result->Missing, (QStringList{"gpTuner", "gpTuner", "btStr", "btStr"}));
    QCOMPARE(W(tree.get(), "OnOff")->pos(), QPoint(571, 99));
}

void tst_layouts::marksTheLayoutsTwoItems()
{
    QObject owner;
    // Twelve checkable actions under one owner, one for each menu item name, so that
    // MarkLayoutItems can find them by name.
    const QStringList names = LayoutMenuItemNames();
    QCOMPARE(names.size(), 12);
    for (const QString &name : names) {
        auto *item = new QAction(&owner);
        item->setObjectName(name);
        item->setCheckable(true);
    }
    for (int type = 0; type < DisplayTypeCount; ++type) {
        // An empty list means every item was found; only the layout's main and tray items end up
        // checked, so marking a layout also unchecks the items of the one marked before it.
        QVERIFY(MarkLayoutItems(type, &owner).isEmpty());
        QStringList checked;
        for (const QString &name : names)
            if (owner.findChild<QAction *>(name)->isChecked())
                checked << name;
        const DisplayLayout layout = *DisplayLayoutOf(type);
        QCOMPARE(checked, (QStringList{layout.MainItem, layout.TrayItem}));
    }
    QCOMPARE(MarkLayoutItems(3, &owner), QStringList());
    QCOMPARE(DisplayLayoutOf(3)->MainItem, "msMinPresets");
    QCOMPARE(DisplayLayoutOf(1)->TrayItem, "tsmMinimal");
    delete owner.findChild<QAction *>("msComplete");
    // With msComplete deleted, marking layout 0 returns that one name as not found.
    QCOMPARE(MarkLayoutItems(0, &owner), QStringList{"msComplete"});
}

namespace {

// A window whose resize handler relayouts through the guard, as the main window's does.
class Resizing : public QWidget
{
public:
    RelayoutReentryGuard guard;
    int relayouts = 0;
    QSize layoutSize{301, 121};

    void Relayout()
    {
        // The guard takes the size the lambda returns, so a later resize event with that same size
        // starts no relayout.
        guard.Run([this] {
            ++relayouts;
            resize(layoutSize); // raises a resize event inside the relayout
            return layoutSize;
        });
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // The resize done inside Relayout comes back here; the guard must let only the first one
        // through, so one resize from outside gives one relayout.
        if (guard.ShouldRelayout(event->size()))
            Relayout();
    }
};

} // namespace

void tst_layouts::resizeStartsOneRelayout()
{
    Resizing window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Reset after showing, since the first show may already have started a relayout.
    window.relayouts = 0;
    window.resize(400, 300);
    // Delivers any resize events still waiting, so that the count includes them.
    QCoreApplication::processEvents();
    QCOMPARE(window.relayouts, 1);
    // The window ends at the layout's size, not at the 400 x 300 that was asked for.
    QCOMPARE(window.size(), QSize(301, 121));
    // The window system's later answer with the size just set starts none either.
    QVERIFY(!window.guard.ShouldRelayout(QSize(301, 121)));
    // Any other size still starts a relayout.
    QVERIFY(window.guard.ShouldRelayout(QSize(302, 121)));
}

QTEST_MAIN(tst_layouts)
#include "tst_layouts.moc"
