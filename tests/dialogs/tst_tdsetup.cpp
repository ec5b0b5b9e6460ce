/*
 * Tests the setup dialog through its widgets. Each dialog is built from a `tSetupSettings` record
 * and a `SetupMachine` environment, which stands in for the sound card, the free serial ports and
 * the port-access checks. The tests cover the widget names and texts, the tab pages, and the walk
 * from the model list through ports, sources and check boxes to OK or Cancel. They also cover a
 * typed interval inside a modal `exec()`, the port-access gate on OK, the capability message, and
 * Help. Widgets are found by object name through `child`, which ends the whole run if one is
 * missing.
 */
#include "dialogs/tdSetup.h"

#include "controls/TComCombo.h"
#include "tst_tdsetup_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

/// The setup dialog's widgets: names and texts, and the user's way through the
/// model list, the port list and the buttons.
class TestSetupDialog : public QObject
{
    Q_OBJECT

private slots:
    void namesAndTexts_data();
    void namesAndTexts();
    void pagesAndFrame();
    void browsingByTheWidgetsThenOk();
    void cancelAndEscapeReturnNothing();
    void typedIntervalIsTakenWhole_data();
    void typedIntervalIsTakenWhole();
    void portGateDisablesOk();
    void capabilityTextIsPlainLines();
    void helpOpensItsTopic();

private:
    // A missing widget stops the entire test program with `qFatal`, instead of letting a null
    // pointer reach the checks.
    template<typename T>
    static T *child(QWidget &dlg, const char *name)
    {
        T *w = dlg.findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no child %s", name);
        return w;
    }
};

void TestSetupDialog::namesAndTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    // Each port group box and radio button name carries the hexadecimal addresses it stands for,
    // and the button texts match those addresses.
    QTest::newRow("gPort_030C_020C") << "gPort_030C_020C" << "Connected to";
    QTest::newRow("Port_030C") << "Port_030C" << "30Ch (default)";
    QTest::newRow("Port_020C") << "Port_020C" << "20Ch (alternate)";
    QTest::newRow("gPort_0350_0358") << "gPort_0350_0358" << "Connected to";
    QTest::newRow("Port_0350") << "Port_0350" << "350h (default)";
    QTest::newRow("Port_0358") << "Port_0358" << "358h (alternate)";
    QTest::newRow("gPort_Serial") << "gPort_Serial" << "Connected to";
    QTest::newRow("gWinNT") << "gWinNT" << "Warning";
    QTest::newRow("LWinNT") << "LWinNT"
                            << "The operating system installed in\nthis computer is WinNT and the\n"
                               "driver Giveio.sys is not loaded";
    QTest::newRow("gNoSerials") << "gNoSerials" << "Warning";
    QTest::newRow("LNoSerials") << "LNoSerials"
                                << "In your computer seems that\nthere aren't free serial ports.\n"
                                   "In this case you can't use this\ndevice. If a serial radio device\n"
                                   "was installed, try launch to\nlaunch the Reconfigure\n"
                                   "program from the Korvalo\ngroup.";
    const QString installedText = "This radio card is currently\ninstalled in your computer";
    QTest::newRow("Installed_030C_020C") << "Installed_030C_020C" << installedText;
    QTest::newRow("Installed_0350_0358") << "Installed_0350_0358" << installedText;
    QTest::newRow("Installed_Serial") << "Installed_Serial" << installedText;
    QTest::newRow("xCheckIfTuned") << "xCheckIfTuned" << "Check signal strenght every";
    QTest::newRow("LStrenght") << "LStrenght" << "Strenght";
    QTest::newRow("LWeak") << "LWeak" << "wk";
    QTest::newRow("LStrong") << "LStrong" << "st";
    QTest::newRow("xJapFM") << "xJapFM" << "Japanese FM frequencies";
    QTest::newRow("btOk") << "btOk" << "OK";
    QTest::newRow("btCancel") << "btCancel" << "Cancel";
    QTest::newRow("btHelp") << "btHelp" << "Help";
}

void TestSetupDialog::namesAndTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);

    // An empty settings record with the fixture's default machine is enough to build every widget
    // named in the rows.
    tdSetup dlg(tSetupSettings{}, SetupMachine{}.environment());
    QWidget *w = dlg.findChild<QWidget *>(name);
    QVERIFY2(w, qPrintable(name));
    // Group boxes are compared by their title and labels and buttons by their text; any other kind
    // of widget fails the row.
    if (auto *g = qobject_cast<QGroupBox *>(w))
        QCOMPARE(g->title(), text);
    else if (auto *l = qobject_cast<QLabel *>(w))
        QCOMPARE(l->text(), text);
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
        QCOMPARE(b->text(), text);
    else
        QFAIL("unexpected widget kind");
}

void TestSetupDialog::pagesAndFrame()
{
    tdSetup dlg(tSetupSettings{}, SetupMachine{}.environment());
    QCOMPARE(dlg.objectName(), QStringLiteral("dSetup"));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Settings"));
    auto *pages = child<QTabWidget>(dlg, "sSetup");
    QStringList titles;
    for (int i = 0; i < pages->count(); ++i)
        titles << pages->tabText(i);
    // The dialog opens on the first page, the radio card page.
    QCOMPARE(titles, (QStringList{"Radio card", "Volume control", "General", "Colors", "Buttons", "Keys"}));
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(child<QSpinBox>(dlg, "StTime")->minimum(), 1);
    QCOMPARE(child<QSpinBox>(dlg, "StTime")->maximum(), 60);
    QCOMPARE(child<QSlider>(dlg, "SStrenght")->maximum(), 3);
    QVERIFY(child<TComCombo>(dlg, "Port_Serial"));
    // Row 7 is the last of the eight models that the fixture's `StandardDevCaps()` supplies.
    QCOMPARE(child<QListWidget>(dlg, "HwList")->item(7)->text(), QStringLiteral("Aztech/PB/Express FM radio card"));
    // No model tests the signal: the slider is off and its labels grey.
    QVERIFY(!child<QSlider>(dlg, "SStrenght")->isEnabled());
    // The weak and strong labels are greyed by palette colour, not by disabling them.
    QCOMPARE(child<QLabel>(dlg, "LWeak")->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));
}

void TestSetupDialog::browsingByTheWidgetsThenOk()
{
    // Port 2 for an I/O card selects its alternate address, so the `020C` radio button is expected
    // to be checked.
    const tSetupSettings main = installed(mRadioTrack, 2, vlNative);
    tdSetup dlg(main, SetupMachine{}.environment());
    dlg.show();
    auto *models = child<QListWidget>(dlg, "HwList");
    auto *ports = child<TComCombo>(dlg, "Port_Serial");
    auto *sources = child<QListWidget>(dlg, "ScList");
    // The installed note shows only while the installed model is the one displayed.
    QVERIFY(child<QRadioButton>(dlg, "Port_020C")->isChecked());
    QVERIFY(child<QLabel>(dlg, "Installed_030C_020C")->isVisible());

    // The serial model replaces the I/O port group with the serial group; its note stays hidden
    // because the installed card is a different model.
    models->setCurrentRow(mWizard);
    QVERIFY(child<QGroupBox>(dlg, "gPort_Serial")->isVisible());
    QVERIFY(!child<QGroupBox>(dlg, "gPort_030C_020C")->isVisible());
    QVERIFY(!child<QLabel>(dlg, "Installed_Serial")->isVisible());
    QCOMPARE(ports->currentText(), QStringLiteral("Com2"));
    // The free ports are Com1 to Com3 and the list starts on Com2, so one Down key selects Com3.
    QTest::keyClick(ports, Qt::Key_Down); // the user picks Com3
    QCOMPARE(ports->currentText(), QStringLiteral("Com3"));
    QVERIFY(!child<QSpinBox>(dlg, "StTime")->isEnabled());
    QTest::mouseClick(child<QCheckBox>(dlg, "xCheckIfTuned"), Qt::LeftButton);
    QVERIFY(child<QSpinBox>(dlg, "StTime")->isEnabled());

    // Going back to the installed model restores its own port and its own volume source.
    models->setCurrentRow(mRadioTrack);
    QVERIFY(child<QRadioButton>(dlg, "Port_020C")->isChecked());
    QCOMPARE(sources->currentItem()->text(), QStringLiteral("Radio card"));

    // The Wizard's Com3 and its default Line In are remembered from the first visit.
    models->setCurrentRow(mWizard);
    QCOMPARE(ports->currentText(), QStringLiteral("Com3"));
    QCOMPARE(sources->currentItem()->text(), QStringLiteral("Line In"));

    // OK returns the values of the model shown last, including the check box set while it was
    // displayed.
    QTest::mouseClick(child<QPushButton>(dlg, "btOk"), Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.settings().Model, mWizard);
    QCOMPARE(dlg.settings().Port, 3);
    QCOMPARE(dlg.settings().VolumeLine, vlLineIn);
    QCOMPARE(dlg.settings().CheckIfTuned, true);
}

void TestSetupDialog::cancelAndEscapeReturnNothing()
{
    const tSetupSettings main = installed(mRadioTrack, 2, vlNative);
    // Both ways out are run against fresh dialogs; neither may accept the model change made before
    // leaving.
    for (const bool escape : {false, true}) {
        tdSetup dlg(main, SetupMachine{}.environment());
        dlg.show();
        child<QListWidget>(dlg, "HwList")->setCurrentRow(mAztech);
        if (escape)
            QTest::keyClick(&dlg, Qt::Key_Escape);
        else
            QTest::mouseClick(child<QPushButton>(dlg, "btCancel"), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(!dlg.isVisible());
    }
}

void TestSetupDialog::typedIntervalIsTakenWhole_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("seconds");
    QTest::newRow("above 60") << "75" << 60;
    QTest::newRow("below 1") << "0" << 1;
    QTest::newRow("in range") << "15" << 15;
}

void TestSetupDialog::typedIntervalIsTakenWhole()
{
    // "Check signal strenght every" 75 seconds, typed, then OK at once.
    QFETCH(QString, typed);
    QFETCH(int, seconds);
    tSetupSettings main = installed(mRadioTrack, 1, vlNative);
    main.CheckIfTuned = true;
    tdSetup dlg(main, SetupMachine{}.environment());
    // `exec()` blocks in its own event loop, so the typing must be driven from a timer parented to
    // the dialog.
    auto *poll = new QTimer(&dlg);
    poll->setInterval(10);
    connect(poll, &QTimer::timeout, &dlg, [&, poll] {
        QWidget *focus = QApplication::focusWidget();
        // Keeps waiting until the dialog is visible and holds focus, because keys sent earlier
        // would go nowhere.
        if (!dlg.isVisible() || !focus || !dlg.isAncestorOf(focus))
            return;
        poll->stop();
        auto *interval = child<QSpinBox>(dlg, "StTime");
        interval->setFocus(Qt::TabFocusReason);
        // Keys go to whatever widget took the focus, then OK is pressed at once, with no further
        // event in between to commit the typed text.
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QTest::mouseClick(child<QPushButton>(dlg, "btOk"), Qt::LeftButton);
    });
    poll->start();
    // Rejects the dialog after five seconds, so that a poll that never fires fails the compare
    // instead of hanging the run.
    QTimer::singleShot(5000, &dlg, [&dlg] { dlg.done(QDialog::Rejected); });
    // Captures by reference stay valid because `exec()` returns only after the lambdas have run.
    QCOMPARE(dlg.exec(), int(QDialog::Accepted));
    // A typed value outside the spin box's range of 1..60 comes back clamped: 75 gives 60 and 0
    // gives 1.
    QCOMPARE(dlg.settings().CheckIfTunedSec, seconds);
}

void TestSetupDialog::portGateDisablesOk()
{
    SetupMachine machine;
    // On WinNT without Giveio.sys loaded, the I/O port cards cannot reach their ports.
    machine.giveIO = false;
    tdSetup dlg(installed(mRadioTrack, 1, vlNative), machine.environment());
    dlg.show();
    auto *ok = child<QPushButton>(dlg, "btOk");
    QVERIFY(child<QGroupBox>(dlg, "gWinNT")->isVisible());
    QVERIFY(!child<QGroupBox>(dlg, "gPort_030C_020C")->isVisible());
    QVERIFY(!child<QLabel>(dlg, "Installed_030C_020C")->isVisible());
    // The warning replaces the port group and the installed note, and OK is disabled while an I/O
    // card is shown.
    QVERIFY(!ok->isEnabled());

    // The serial model needs no port access, so OK comes back.
    child<QListWidget>(dlg, "HwList")->setCurrentRow(mRadioMan);
    QVERIFY(!child<QGroupBox>(dlg, "gWinNT")->isVisible());
    QVERIFY(child<QGroupBox>(dlg, "gPort_Serial")->isVisible());
    QVERIFY(ok->isEnabled());

    // With no free serial port, the serial model shows its warning, yet OK stays enabled.
    machine.freeComs.clear();
    tdSetup none(installed(mWizard, 2, vlLineIn), machine.environment());
    none.show();
    QVERIFY(child<QGroupBox>(none, "gNoSerials")->isVisible());
    QVERIFY(!child<QGroupBox>(none, "gPort_Serial")->isVisible());
    QVERIFY(child<QPushButton>(none, "btOk")->isEnabled());
}

void TestSetupDialog::capabilityTextIsPlainLines()
{
    SetupMachine machine;
    // Without a sound card, the message explains that volume can be set only through the radio
    // card.
    machine.soundCard = false;
    tdSetup dlg(installed(mWizard, 2, vlLineIn), machine.environment());
    auto *message = child<QLabel>(dlg, "LMessage");
    // Plain text keeps the newlines as line breaks and shows the text exactly as written.
    QCOMPARE(message->textFormat(), Qt::PlainText);
    QCOMPARE(message->text(), QStringLiteral("Your radio card can't control volume sound.\n"
                                             "Your radio card can mute/unmute.\n"
                                             "In your computer no sound cards are installed.\n"
                                             "You can set volume sound only through the radio card."));
}

void TestSetupDialog::helpOpensItsTopic()
{
    tSetupEnvironment env = SetupMachine{}.environment();
    QStringList topics;
    // Help is enabled only when the environment supplies this callback.
    env.ShowHelp = [&topics](const QString &topic) { topics << topic; };
    tdSetup dlg(tSetupSettings{}, env);
    dlg.show();
    QTest::mouseClick(child<QPushButton>(dlg, "btHelp"), Qt::LeftButton);
    QCOMPARE(topics, QStringList{"Tuning_the_configuration"});
    // Pressing Help must not close the dialog.
    QVERIFY(dlg.isVisible());

    tdSetup noHelp(tSetupSettings{}, SetupMachine{}.environment());
    // The default environment gives no help callback, so the button is disabled.
    QVERIFY(!child<QPushButton>(noHelp, "btHelp")->isEnabled());
}

QTEST_MAIN(TestSetupDialog)
#include "tst_tdsetup.moc"
