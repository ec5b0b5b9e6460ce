/*
 * Opens the organizer, the presets editor and the scanner from the real main window through
 * tdMainRig, each test starting from its own rig built on the same Bank. OnDialog stands for the
 * editor's run: it reads the window's state inside the editor, edits the editor's data or presses
 * its buttons, and returns a result. The checks after the call cover what the window brings back
 * (alarm, sleep, timers, the presets menu, the tuned frequency, the mute). The last test writes a
 * bad Korvalo.db before Start, then expects a single warning and an untouched file, with no editor
 * opened.
 */
#include "tst_tdmain_support.h"

#include "controls/MessageService.h"
#include "data/NumberText.h"
#include "data/StationFile.h"
#include "editors/tdEditFavorites.h"
#include "editors/tdOrganizer.h"
#include "editors/tdScanner.h"

#include <QDateTime>
#include <QFileInfo>

#include <QPushButton>

/// The organizer, presets editor and scanner opened from the real main window
/// on the simulated card: the menus reach them, and the window's steps around
/// them (alarm and sleep disarmed and given back, the menus rebuilt, the glyphs,
/// the retune, the unmute) run in their order.
class tst_tdmain_editors : public QObject
{
    Q_OBJECT

private slots:
    void itemsOpenTheirEditors_data();
    void itemsOpenTheirEditors();
    void organizerDisarmsAndRetunes();
    void retuneRules_data();
    void retuneRules();
    void scannerHandsBackOnlyOnOk();
    void presetsEditorNeedsAPresetAndTakesItsOk();
    void aStationFileThatDoesNotReadIsReported_data();
    void aStationFileThatDoesNotReadIsReported();
};

namespace {

// Three presets are used (3, 12 and 25, with 25 current), shown in the presets menu as m03, m12
// and m25. The card starts at 94.000.
const QByteArray Bank = CardIni(1, 1) + "[Audio]\nVolume=128\n[Frequency]\nFrequency=M 094.000\n"
                        + "[Presets]\nCurrent=25\nList=3,12,25,\nStation03=M 088.000 Three\n"
                        + "Station12=M 099.000 Twelve\nStation25=M 101.100 Quarter\n";

// Formats with '.' as the decimal sign, so a comparison such as "101.100" or "099.000" does not
// depend on the locale.
QString Tuned(const TRadioCard &Card) { return FormatFrequency(Card.Frequency(), QLatin1Char('.')); }

} // namespace

void tst_tdmain_editors::itemsOpenTheirEditors_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dialog");
    // Each editor is reached from both prefixes, giving six rows such as "msOrganize" and
    // "tmScanner".
    for (const char *prefix : {"ms", "tm"}) {
        const QString p = QString::fromLatin1(prefix);
        QTest::addRow("%sOrganize", prefix) << p + "Organize" << "tdOrganizer";
        QTest::addRow("%sEditPresets", prefix) << p + "EditPresets" << "tdEditFavorites";
        QTest::addRow("%sScanner", prefix) << p + "Scanner" << "tdScanner";
    }
}

void tst_tdmain_editors::itemsOpenTheirEditors()
{
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    tdMainRig r(Bank);
    QVERIFY(r.Start());
    QAction *action = r.Item(item);
    QVERIFY(action && action->isEnabled());
    action->trigger();
    QCOMPARE(r.Dialogs, QStringList{dialog});
    QCOMPARE(r.Beeps, 0);

    // Nothing opens while a seek runs (but the scanner, which needs only FM).
    Fields(r.W()).Scanning = true;
    action->trigger();
    // During a seek only the scanner opens a second time; the organizer and the presets editor
    // stay at one dialog.
    QCOMPARE(r.Dialogs.size(), dialog == u"tdScanner" ? 2 : 1);
    Fields(r.W()).Scanning = false;
}

void tst_tdmain_editors::organizerDisarmsAndRetunes()
{
    tdMainRig r(Bank);
    QVERIFY(r.Start());
    tdMain &w = r.W();
    // Alarm and sleep are armed, with a one-minute sleep timer running, and the visible row is set
    // to 1, so that each one's return can be seen after the organizer.
    Fields(w).AlarmArmed = true;
    Fields(w).SleepArmed = true;
    tdMainProbe::TSleep(w).SetInterval(60000);
    tdMainProbe::TSleep(w).SetEnabled(true);
    Fields(w).VisibleRow = 1;
    bool disarmed = false;
    bool mutedInside = false;
    r.OnDialog = [&](QDialog &) -> int {
        // Inside the organizer, the alarm and sleep must be disarmed, the dialog marked open and
        // both the sleep timer and the clock stopped.
        disarmed = !Fields(w).AlarmArmed && !Fields(w).SleepArmed && Fields(w).DialogOpen && !tdMainProbe::TSleep(w).Enabled() && !tdMainProbe::Clock(w).Enabled();
        mutedInside = r.Card().Muted(); // the root is selected: a folder mutes
        // The organizer works on the live bank: a preset stored meanwhile shows in the menus.
        Fields(w).Presets[7] = {QStringLiteral("Seven"), 95.0, bFM, false, true};
        return QDialog::Rejected;
    };
    // The card is moved to 90.0 first, so ending on 101.100 proves the window retuned to current
    // preset 25.
    r.Card().Tune(true, bFM, 90.0);
    r.Item(QStringLiteral("msOrganize"))->trigger();
    QVERIFY(disarmed);
    QVERIFY(mutedInside);
    QVERIFY(Fields(w).AlarmArmed && Fields(w).SleepArmed);
    QVERIFY(tdMainProbe::TSleep(w).Enabled() && tdMainProbe::Clock(w).Enabled());
    QVERIFY(!Fields(w).DialogOpen);
    QCOMPARE(r.ItemNames(QStringLiteral("msPresets")), (QStringList{"m03", "m07", "m12", "m25"}));
    // The current preset is selected again on its own row, and the card unmuted.
    QCOMPARE(Fields(w).VisibleRow, std::uint8_t{3});
    QCOMPARE(Tuned(r.Card()), QStringLiteral("101.100"));
    QVERIFY(!r.Card().Muted());
}

void tst_tdmain_editors::retuneRules_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("emptied");
    QTest::addColumn<bool>("muted");
    QTest::addColumn<QString>("tuned");
    QTest::addColumn<int>("currentAfter");
    QTest::newRow("current preset") << 12 << false << false << "099.000" << 12;
    // When the current preset is emptied, the card stays at the 90.0 set inside the dialog and the
    // current preset becomes 0. With no current preset the card goes to 087.000, the band's start.
    QTest::newRow("current preset emptied: the card's frequency") << 12 << true << false << "090.000" << 0;
    QTest::newRow("no current preset: the band's start") << 0 << false << false << "087.000" << 0;
    QTest::newRow("muted stays muted") << 12 << false << true << "099.000" << 12;
}

void tst_tdmain_editors::retuneRules()
{
    QFETCH(int, current);
    QFETCH(bool, emptied);
    QFETCH(bool, muted);
    QFETCH(QString, tuned);
    QFETCH(int, currentAfter);
    tdMainRig r(Bank);
    QVERIFY(r.Start());
    tdMain &w = r.W();
    Fields(w).CurrentPreset = std::uint8_t(current);
    // Muting before the organizer checks that the unmute after it leaves a card the user muted
    // still muted.
    if (muted)
        w.Volume_Mute();
    QCOMPARE(Fields(w).Muted, muted);
    r.OnDialog = [&](QDialog &dialog) {
        r.Card().Tune(true, bFM, 90.0);
        if (emptied) {
            // Clear all leaves the current preset's number; the window deals with it.
            auto &organizer = static_cast<tdOrganizer &>(dialog);
            // The Yes answer replaces the confirmation only while this object lives, that is, for
            // the Clear all call.
            const MessageService::Replacement yes([](QWidget *, const UserMessage &) { return MessageAnswer::Yes; });
            organizer.iClearAllClick();
        }
        return int(QDialog::Rejected);
    };
    w.Stations_Organize();
    QCOMPARE(Tuned(r.Card()), tuned);
    QCOMPARE(int(Fields(w).CurrentPreset), currentAfter);
    QCOMPARE(r.Card().Muted(), muted);
}

void tst_tdmain_editors::scannerHandsBackOnlyOnOk()
{
    tdMainRig r(Bank);
    QVERIFY(r.Start());
    tdMain &w = r.W();
    Fields(w).AlarmArmed = true;
    int answer = QDialog::Rejected;
    r.OnDialog = [&](QDialog &dialog) {
        auto &scanner = static_cast<tdScanner &>(dialog);
        // The preset is cleared on the scanner's own copy. On cancel the window's bank keeps
        // preset 3, and only an accept hands the copy back.
        scanner.ClearPreset(3); // on the scanner's copy
        if (answer == QDialog::Accepted)
            scanner.accept();
        return answer;
    };
    w.Stations_Scanner();
    // Cancel: the bank stays, the menus are as they were; alarm back, current preset retuned.
    QVERIFY(Fields(w).Presets[3].Used);
    QCOMPARE(r.ItemNames(QStringLiteral("msPresets")), (QStringList{"m03", "m12", "m25"}));
    QVERIFY(Fields(w).AlarmArmed);
    QCOMPARE(Tuned(r.Card()), QStringLiteral("101.100"));

    // On the accepted run preset 3 is gone from both the bank and the menu. The card is still at
    // 101.100, since preset 25 is unchanged.
    answer = QDialog::Accepted;
    w.Stations_Scanner();
    QVERIFY(!Fields(w).Presets[3].Used);
    QCOMPARE(r.ItemNames(QStringLiteral("msPresets")), (QStringList{"m12", "m25"}));
    QCOMPARE(Tuned(r.Card()), QStringLiteral("101.100"));
}

void tst_tdmain_editors::presetsEditorNeedsAPresetAndTakesItsOk()
{
    {
        tdMainRig r(CardIni(1, 1));
        QVERIFY(r.Start());
        r.W().Stations_EditPresets();
        // Without a used preset the presets editor is not opened at all.
        QVERIFY(r.Dialogs.isEmpty()); // no preset is used
    }
    tdMainRig r(Bank);
    QVERIFY(r.Start());
    r.OnDialog = [&](QDialog &dialog) {
        dialog.findChild<QPushButton *>(QStringLiteral("btDelete"))->click(); // entry 1 is empty: 3 moves to 2
        dialog.findChild<QPushButton *>(QStringLiteral("btOk"))->click();
        return dialog.result();
    };
    r.W().Stations_EditPresets();
    // After the delete each preset moves down one place, 3→2, 12→11 and 25→24, and the current
    // preset follows to 24 on the same frequency.
    QCOMPARE(r.ItemNames(QStringLiteral("msPresets")), (QStringList{"m02", "m11", "m24"}));
    QCOMPARE(int(Fields(r.W()).CurrentPreset), 24);
    QCOMPARE(Tuned(r.Card()), QStringLiteral("101.100"));
}

void tst_tdmain_editors::aStationFileThatDoesNotReadIsReported_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<qint64>("size"); ///< grown to this size (sparse) when not 0
    QTest::addColumn<QString>("said"); ///< the reader's own words; %1 the file
    QTest::newRow("a bad ID") << QByteArray("[Archive]\r\nRows=1\r\nRow1=1 a 0 X 000.000 N\r\n") << qint64(0)
                              << "'a' is not a valid integer value";
    QTest::newRow("a bad frequency") << QByteArray("[Archive]\r\nRows=1\r\nRow1=2 1 0 M 98,5 N\r\n") << qint64(0)
                                     << "'98,5' is not a valid floating point value";
    // The file is grown to one byte over StationFile::MaxFileSize, so the size alone is enough for
    // the read to be refused.
    QTest::newRow("over the size limit") << QByteArray("[Archive]\r\nRows=0\r\n")
                                         << qint64(StationFile::MaxFileSize + 1) << "%1 is too large";
}

void tst_tdmain_editors::aStationFileThatDoesNotReadIsReported()
{
    QFETCH(QByteArray, contents);
    QFETCH(qint64, size);
    QFETCH(QString, said);
    tdMainRig r(Bank);
    // The station file is written into the rig's directory before Start, and its time is noted so
    // that a rewrite would show.
    const QString path = r.Dir.filePath(QStringLiteral("Korvalo.db"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    if (size > 0)
        QVERIFY(file.resize(size));
    file.close();
    const QDateTime written = QFileInfo(path).lastModified();
    QVERIFY(r.Start());
    Fields(r.W()).AlarmArmed = true;
    const QString before = Tuned(r.Card());
    const int beepsBefore = r.Beeps;

    r.Item(QStringLiteral("msOrganize"))->trigger(); // Stations > Organize
    QVERIFY(r.Dialogs.isEmpty()); // the organizer never opens
    // Exactly one message is expected: a "Warning" with only an Ok button and its own beep. Its
    // text starts with the reader's words, with %1 filled by the full path.
    QCOMPARE(r.Messages.size(), 1);
    const UserMessage &message = r.Messages.first();
    QCOMPARE(message.Caption, QStringLiteral("Warning"));
    QCOMPARE(message.Buttons, MessageButtons::Ok);
    QVERIFY(message.Beep);
    QVERIFY2(message.Text.startsWith(said.arg(path)), qPrintable(message.Text));
    QVERIFY(message.Text.endsWith(QStringLiteral("\rKorvalo.db is kept as it is.")));
    QCOMPARE(r.Beeps, beepsBefore + 1); // the message's own, no other

    // The file as it was, and the window as before the command.
    QFileInfo info(path);
    // The size and the modification time must be unchanged, and a file that was not grown must
    // still hold the same bytes.
    QCOMPARE(info.size(), size > 0 ? size : qint64(contents.size()));
    QCOMPARE(info.lastModified(), written);
    if (size == 0) {
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), contents);
    }
    // The window ends as it was before the command: the alarm armed, no dialog open, the clock
    // running, the same frequency and no mute.
    QVERIFY(Fields(r.W()).AlarmArmed && !Fields(r.W()).DialogOpen && tdMainProbe::Clock(r.W()).Enabled());
    QCOMPARE(Tuned(r.Card()), before);
    QVERIFY(!r.Card().Muted());
}

QTEST_MAIN(tst_tdmain_editors)
#include "tst_tdmain_editors.moc"
