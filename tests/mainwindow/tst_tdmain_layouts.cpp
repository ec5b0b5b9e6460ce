#include "tst_window_support.h"

#include <QMenuBar>

/// The six layouts on the real main window: taken from the settings at start,
/// switched from the menus, kept through resizes; and the always-on-top option.
class tst_tdmain_layouts : public QObject
{
    Q_OBJECT

private slots:
    void layoutFromTheSettings_data();
    void layoutFromTheSettings();
    void fromVolumeButtonsToWithPresetsByTheMenu();
    void aResizeFromOutsideComesBackToTheLayout();
    void relayoutKeepsSleepAndAlarmLockedWhileProgramming();
    void alwaysOnTopKeepsTheWindowShown();
};

namespace {

const QStringList Groups{"gpTuner", "gpPresets", "gpVolume"};
const QStringList Buttons{"btMute", "btAlarm", "btSleep", "btProg", "btClr", "btMem", "btStr", "OnOff"};

QStringList Shown(const WindowRig &rig, const QStringList &names)
{
    QStringList shown;
    for (const QString &name : names)
        if (rig.Find(qPrintable(name))->isVisibleTo(rig.Window.get()))
            shown << name;
    return shown;
}

QStringList Checked(const WindowRig &rig)
{
    QStringList checked;
    for (const char *name : {"msComplete", "msMinimal", "msMinTuner", "msMinPresets", "msMinVolBtn", "msMinVolBtnPre",
                             "tsmComplete", "tsmMinimal", "tsmMinTuner", "tsmMinPresets", "tsmMinVolBtn",
                             "tsmMinVolBtnPre"})
        if (rig.Item(name)->isChecked())
            checked << QString::fromLatin1(name);
    return checked;
}

QByteArray LayoutIni(int type)
{
    return RadiotrackIni({}, "[DisplayMode]\nDisplayType=" + QByteArray::number(type) + "\n");
}

} // namespace

void tst_tdmain_layouts::layoutFromTheSettings_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<QStringList>("marked");
    QTest::addColumn<QPoint>("volumeAt");

    QTest::newRow("complete") << 0 << QSize(615, 121) << Groups << true
                              << QStringList{"msComplete", "tsmComplete"} << QPoint(301, 73);
    QTest::newRow("display") << 1 << QSize(301, 74) << QStringList() << false
                             << QStringList{"msMinimal", "tsmMinimal"} << QPoint();
    QTest::newRow("tuner") << 2 << QSize(615, 73) << QStringList{"gpTuner"} << false
                           << QStringList{"msMinTuner", "tsmMinTuner"} << QPoint();
    QTest::newRow("presets") << 3 << QSize(300, 121) << QStringList{"gpPresets"} << false
                             << QStringList{"msMinPresets", "tsmMinPresets"} << QPoint();
    QTest::newRow("volume+buttons") << 4 << QSize(301, 121) << QStringList{"gpVolume"} << true
                                    << QStringList{"msMinVolBtn", "tsmMinVolBtn"} << QPoint(0, 73);
    QTest::newRow("volume+buttons+presets") << 5 << QSize(301, 169) << QStringList{"gpPresets", "gpVolume"} << true
                                            << QStringList{"msMinVolBtnPre", "tsmMinVolBtnPre"} << QPoint(0, 121);
}

void tst_tdmain_layouts::layoutFromTheSettings()
{
    QFETCH(int, type);
    QFETCH(QSize, client);
    QFETCH(QStringList, groups);
    QFETCH(bool, buttons);
    QFETCH(QStringList, marked);
    QFETCH(QPoint, volumeAt);

    WindowRig rig(LayoutIni(type));
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    QCOMPARE(w.DisplayType, type);
    QCOMPARE(w.centralWidget()->size(), client);
    // The window fits the client area under the menu bar, and the user cannot resize it.
    QCOMPARE(w.size(), QSize(client.width(), client.height() + w.menuBar()->height()));
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QCOMPARE(Shown(rig, Groups), groups);
    QCOMPARE(Shown(rig, Buttons), buttons ? Buttons : QStringList());
    QCOMPARE(rig.Find("Panel")->geometry(), QRect(0, 4, 300, 69));
    QVERIFY(rig.Find("Panel")->isVisibleTo(&w));
    if (!volumeAt.isNull())
        QCOMPARE(rig.Find("gpVolume")->pos(), volumeAt);
    QCOMPARE(Checked(rig), marked);
    // The buttons shown lie inside the client area.
    for (const QString &name : buttons ? Buttons : QStringList())
        QVERIFY2(QRect(QPoint(), client).contains(rig.Find(qPrintable(name))->geometry()), qPrintable(name));
}

void tst_tdmain_layouts::fromVolumeButtonsToWithPresetsByTheMenu()
{
    WindowRig rig(LayoutIni(4));
    QVERIFY(rig.Start());
    QWidget *volume = rig.Find("gpVolume");
    QCOMPARE(volume->y(), 73);
    QList<int> tops;
    for (const QString &name : Buttons)
        tops << rig.Find(qPrintable(name))->y();

    rig.Item("msMinVolBtnPre")->trigger();
    QCOMPARE(rig.W().DisplayType, 5);
    QCOMPARE(volume->y(), 121);
    for (int i = 0; i < Buttons.size(); ++i)
        QCOMPARE(rig.Find(qPrintable(Buttons[i]))->y(), tops[i] + 48);
    QCOMPARE(rig.Find("gpPresets")->pos(), QPoint(0, 73));
    QVERIFY(rig.Find("gpPresets")->isVisibleTo(rig.Window.get()));
    QCOMPARE(Checked(rig), (QStringList{"msMinVolBtnPre", "tsmMinVolBtnPre"}));

    // The tray menu's items switch too, and "Complete" brings everything back.
    rig.Item("tsmComplete")->trigger();
    QCOMPARE(rig.W().DisplayType, 0);
    QCOMPARE(rig.W().centralWidget()->size(), QSize(615, 121));
    QCOMPARE(volume->geometry(), QRect(301, 73, 133, 47));
    QCOMPARE(rig.Find("OnOff")->pos(), QPoint(571, 99));
    QCOMPARE(Shown(rig, Buttons), Buttons);
    QCOMPARE(Checked(rig), (QStringList{"msComplete", "tsmComplete"}));
}

void tst_tdmain_layouts::aResizeFromOutsideComesBackToTheLayout()
{
    WindowRig rig(LayoutIni(3));
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    const QSize layout = w.size();
    // As a window manager might do it, past the fixed size.
    w.setMinimumSize(0, 0);
    w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    w.resize(500, 400);
    QCoreApplication::processEvents();
    QCOMPARE(w.size(), layout);
    QCOMPARE(w.centralWidget()->size(), QSize(300, 121));
    QCOMPARE(Shown(rig, Groups), QStringList{"gpPresets"});
}

void tst_tdmain_layouts::relayoutKeepsSleepAndAlarmLockedWhileProgramming()
{
    WindowRig rig(LayoutIni(0));
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    // As their commands will be bound.
    for (const char *name : {"btSleep", "btAlarm"})
        rig.Find(name)->setProperty("korvaloBound", true);
    w.Programming = true;
    w.UpdateProgIndicator();
    rig.Item("msMinVolBtn")->trigger();
    QVERIFY(!rig.Find("btSleep")->isEnabled());
    QVERIFY(!rig.Find("btAlarm")->isEnabled());
    QVERIFY(rig.Find("btMute")->isEnabled());
    QVERIFY(rig.Find("OnOff")->isEnabled());
    w.Programming = false;
    w.UpdateProgIndicator();
    QVERIFY(rig.Find("btSleep")->isEnabled());
    QVERIFY(rig.Find("btAlarm")->isEnabled());
}

void tst_tdmain_layouts::alwaysOnTopKeepsTheWindowShown()
{
    WindowRig rig(RadiotrackIni({}, "[DisplayMode]\nAlwaysOnTop=1\n"));
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(rig.Item("msAlwaysOnTop")->isChecked());
    QVERIFY(rig.Item("tsmAlwaysOnTop")->isChecked());
    QVERIFY(w.isVisible());

    rig.Item("tsmAlwaysOnTop")->trigger();
    QVERIFY(!w.AlwaysOnTop);
    QVERIFY(!w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!rig.Item("msAlwaysOnTop")->isChecked());
    QVERIFY(!rig.Item("tsmAlwaysOnTop")->isChecked());
    QVERIFY(w.isVisible());

    // In the tray it stays hidden.
    w.MinimizeApp();
    rig.Item("msAlwaysOnTop")->trigger();
    QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!w.isVisible());
}

QTEST_MAIN(tst_tdmain_layouts)
#include "tst_tdmain_layouts.moc"
