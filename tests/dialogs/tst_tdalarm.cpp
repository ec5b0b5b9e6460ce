/*
 * Tests tdAlarm, the dialog that sets an alarm time and picks the preset to play. It is built from
 * a preset table, the number of the current preset, a description of the card's bands and an
 * optional help callback. It lists only the used presets the card can tune, and shows the time on
 * four digit displays driven by the HH and MM spin boxes. Hour and Minute are public fields, set
 * before the dialog is shown. OK writes the chosen time and preset number back into Hour, Minute
 * and Station, while Cancel leaves all three as they were.
 */
#include "dialogs/tdAlarm.h"
#include "tst_focus_support.h"

#include "controls/TDisplay.h"
#include "data/NumberText.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Builds a preset with Used set. Preset 5 in Fixture has a name and an in-range frequency but not
// this flag, and it appears in no list.
tFavorite Preset(const char *name, double freq, tBand band)
{
    tFavorite preset;
    preset.Name = QString::fromLatin1(name);
    preset.Freq = freq;
    preset.Band = band;
    preset.Used = true;
    return preset;
}

// Used presets on both bands and on both FM ranges; preset 5 is an unused entry.
tFavorites Fixture()
{
    // Preset 3 is the only AM entry, and preset 2 at 100 MHz is the only FM entry above the
    // Japanese range. Preset 100 is listed after 1 to 3 and shows as "00".
    tFavorites presets = ClearedFavorites();
    presets[1] = Preset("One", 88.0, bFM);
    presets[2] = Preset("Two", 100.0, bFM);
    presets[3] = Preset("Talk", 0.999, bAM);
    presets[5].Name = QStringLiteral("Unused");
    presets[5].Freq = 90.0;
    presets[100] = Preset("Hundred", 89.5, bFM);
    return presets;
}

// Only the FM limits are set. HasFM keeps its default, under which FM presets are listed.
tCardBands Card(bool hasAM, bool japanese)
{
    tCardBands card;
    card.HasAM = hasAM;
    card.FMMin = japanese ? JapanFMLowLimit : FMLowLimit;
    card.FMMax = japanese ? JapanFMHighLimit : FMHighLimit;
    return card;
}

QStringList Items(const tdAlarm &dialog)
{
    auto *list = dialog.findChild<QComboBox *>("Favorites");
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// Reads the four digit displays in hour-then-minute order, giving "HHMM", for example "0705" for
// 7:05.
QString ClockText(const tdAlarm &dialog)
{
    QString text;
    for (const char *name : {"H1", "H2", "M1", "M2"})
        text += dialog.findChild<TDisplay *>(name)->Digit();
    return text;
}

} // namespace

class tst_tdalarm : public QObject
{
    Q_OBJECT

private slots:
    void showsItsTexts();
    void listsThePlayablePresets_data();
    void listsThePlayablePresets();
    void currentPresetHundredIsSelectedAndReturned();
    void okWaitsForAPreset();
    void minutesCarryIntoTheHour_data();
    void minutesCarryIntoTheHour();
    void cancelHandsNothingBack();
    void typedTimeIsTakenWhole_data();
    void typedTimeIsTakenWhole();
};

void tst_tdalarm::showsItsTexts()
{
    tdAlarm dialog(Fixture(), 1, Card(true, false));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Alarm setting"));
    QCOMPARE(dialog.findChild<QGroupBox *>("gAlarmTime")->title(), QStringLiteral("Set alarm time"));
    QCOMPARE(dialog.findChild<QLabel *>("LHour")->text(), QStringLiteral("Hour"));
    QCOMPARE(dialog.findChild<QLabel *>("LMinutes")->text(), QStringLiteral("Minutes"));
    QCOMPARE(dialog.findChild<QLabel *>("LJumpTo")->text(), QStringLiteral("Jump to"));
    QCOMPARE(dialog.findChild<QPushButton *>("btHelp")->text(), QStringLiteral("Help"));
    QCOMPARE(dialog.findChild<QPushButton *>("btCancel")->text(), QStringLiteral("Cancel"));
    QVERIFY(dialog.findChild<QPushButton *>("btOk")->isDefault());
    QVERIFY(!dialog.findChild<QComboBox *>("Favorites")->isEditable());
    const TDisplay *digit = dialog.findChild<TDisplay *>("H1");
    QCOMPARE(digit->OnColor(), QColor(0, 255, 0));
    QCOMPARE(digit->OffColor(), QColor(0, 128, 0));
    QCOMPARE(digit->SegWidth(), 3);
    QCOMPARE(digit->Margin(), 3);

    QStringList topics;
    // The fourth constructor argument receives the help topic when Help is clicked.
    tdAlarm help(Fixture(), 0, Card(true, false), [&topics](const QString &t) { topics << t; });
    help.findChild<QPushButton *>("btHelp")->click();
    QCOMPARE(topics, QStringList{QStringLiteral("The_Alarm_function")});

    // Hour and Minute are set after construction, and the clock shows them once the dialog is
    // shown.
    dialog.Hour = 7;
    dialog.Minute = 5;
    dialog.show();
    QCOMPARE(ClockText(dialog), QStringLiteral("0705"));
    QVERIFY(!dialog.grab().isNull());   // it paints
}

void tst_tdalarm::listsThePlayablePresets_data()
{
    QTest::addColumn<bool>("hasAM");
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<QStringList>("items");
    // Entries read as the two-digit preset number, " - ", then the name, in preset order. Without
    // AM, Talk is dropped. With the Japanese card, Two at 100 MHz is dropped, while One at 88 and
    // Hundred at 89.5 stay.
    QTest::newRow("both bands") << true << false
                                << QStringList{"01 - One", "02 - Two", "03 - Talk", "00 - Hundred"};
    QTest::newRow("no AM") << false << false
                           << QStringList{"01 - One", "02 - Two", "00 - Hundred"};
    QTest::newRow("Japanese FM") << true << true
                                 << QStringList{"01 - One", "03 - Talk", "00 - Hundred"};
}

void tst_tdalarm::listsThePlayablePresets()
{
    QFETCH(bool, hasAM);
    QFETCH(bool, japanese);
    QFETCH(QStringList, items);
    tdAlarm dialog(Fixture(), 0, Card(hasAM, japanese));
    QCOMPARE(Items(dialog), items);

    // The limits themselves are playable, and a card without FM lists no FM preset.
    tFavorites edges = ClearedFavorites();
    edges[1] = Preset("Low", 76.0, bFM);
    edges[2] = Preset("High", 91.0, bFM);
    edges[3] = Preset("Above", 91.001, bFM);
    // 91.001 is just past the Japanese top limit and is the only edge preset dropped.
    tdAlarm limits(edges, 0, Card(hasAM, true));
    QCOMPARE(Items(limits), (QStringList{"01 - Low", "02 - High"}));
    tCardBands amOnly = Card(true, false);
    amOnly.HasFM = false;
    tdAlarm noFM(Fixture(), 0, amOnly);
    QCOMPARE(Items(noFM), QStringList{"03 - Talk"});
}

void tst_tdalarm::currentPresetHundredIsSelectedAndReturned()
{
    // The second constructor argument, not the Station field, picks the selected entry. OK then
    // writes that entry's preset number into Station and keeps Hour and Minute as set.
    tdAlarm dialog(Fixture(), 100, Card(true, false));
    dialog.Hour = 23;
    dialog.Minute = 15;
    dialog.Station = 1;   // the alarm's old preset is not what the dialog offers
    dialog.show();
    QCOMPARE(dialog.findChild<QComboBox *>("Favorites")->currentText(), QStringLiteral("00 - Hundred"));
    auto *ok = dialog.findChild<QPushButton *>("btOk");
    QVERIFY(ok->isEnabled());
    ok->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(int(dialog.Station), 100);
    QCOMPARE(int(dialog.Hour), 23);
    QCOMPARE(int(dialog.Minute), 15);
}

void tst_tdalarm::okWaitsForAPreset()
{
    tdAlarm dialog(Fixture(), 0, Card(true, false));
    dialog.show();
    auto *list = dialog.findChild<QComboBox *>("Favorites");
    auto *ok = dialog.findChild<QPushButton *>("btOk");
    // With current preset 0, nothing is selected, and OK stays disabled until an entry is chosen.
    QCOMPARE(list->currentIndex(), -1);
    QVERIFY(!ok->isEnabled());
    list->setCurrentIndex(1);
    QVERIFY(ok->isEnabled());
    ok->click();
    // Index 1 is "02 - Two", so Station receives the preset number, not the list index.
    QCOMPARE(int(dialog.Station), 2);

    // A current preset that is not listed selects nothing; an empty list keeps OK off.
    tdAlarm unlisted(Fixture(), 2, Card(true, true));
    // Preset 2 lies above the Japanese FM range, so it is not listed and no entry is selected.
    QCOMPARE(unlisted.findChild<QComboBox *>("Favorites")->currentIndex(), -1);
    tdAlarm empty(ClearedFavorites(), 0, Card(true, false));
    empty.show();
    QVERIFY(!empty.findChild<QPushButton *>("btOk")->isEnabled());
    // Changing the time does not enable OK while there is no preset to choose.
    empty.findChild<QSpinBox *>("HH")->stepUp();
    QVERIFY(!empty.findChild<QPushButton *>("btOk")->isEnabled());
}

void tst_tdalarm::minutesCarryIntoTheHour_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("clock");
    // Stepping the minutes up from 59 carries one into the hour and wraps 23 to 00. Stepping down
    // from 00 stays at 00 and leaves the hour alone.
    QTest::newRow("23:59 up wraps the hour") << 23 << 59 << true << "0000";
    QTest::newRow("10:59 up") << 10 << 59 << true << "1100";
    QTest::newRow("8:00 down does not borrow") << 8 << 0 << false << "0800";
    QTest::newRow("8:30 down") << 8 << 30 << false << "0829";
}

void tst_tdalarm::minutesCarryIntoTheHour()
{
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(bool, up);
    QFETCH(QString, clock);
    tdAlarm dialog(Fixture(), 1, Card(true, false));
    dialog.Hour = std::uint8_t(hour);
    dialog.Minute = std::uint8_t(minute);
    dialog.show();
    auto *mm = dialog.findChild<QSpinBox *>("MM");
    up ? mm->stepUp() : mm->stepDown();
    QCOMPARE(ClockText(dialog), clock);
    QVERIFY(dialog.findChild<QPushButton *>("btOk")->isEnabled());
    dialog.findChild<QPushButton *>("btOk")->click();
    // OK hands back the same time the clock shows, with TwoDigits padding each part to two digits.
    QCOMPARE(TwoDigits(dialog.Hour) + TwoDigits(dialog.Minute), clock);
}

void tst_tdalarm::cancelHandsNothingBack()
{
    tdAlarm dialog(Fixture(), 1, Card(true, false));
    dialog.Hour = 6;
    dialog.Minute = 30;
    dialog.Station = 3;
    dialog.show();
    // These edits reach Hour, Minute and Station only through OK, so Cancel discards them.
    dialog.findChild<QSpinBox *>("HH")->setValue(9);
    dialog.findChild<QComboBox *>("Favorites")->setCurrentIndex(1);
    dialog.findChild<QPushButton *>("btCancel")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(int(dialog.Hour), 6);
    QCOMPARE(int(dialog.Minute), 30);
    QCOMPARE(int(dialog.Station), 3);
}

void tst_tdalarm::typedTimeIsTakenWhole_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("standing"); // the clock while the typed text stands
    QTest::addColumn<bool>("okWhileStanding");
    QTest::addColumn<QString>("alarm");    // hour and minute handed back
    // 06:30 to start with; each field is left with Tab, then OK is clicked.
    QTest::newRow("hour above 23") << "HH" << "99" << "9930" << false << "2330";
    QTest::newRow("hour in range") << "HH" << "17" << "1730" << true << "1730";
    QTest::newRow("one-digit hour") << "HH" << "8" << "0830" << true << "0830";
    QTest::newRow("minute in range") << "MM" << "45" << "0645" << true << "0645";
    // Taken as the largest minute, 60, which carries into the hour as a step up does.
    QTest::newRow("minute above 60") << "MM" << "75" << "0675" << false << "0700";
}

void tst_tdalarm::typedTimeIsTakenWhole()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, standing);
    QFETCH(bool, okWhileStanding);
    QFETCH(QString, alarm);
    tdAlarm dialog(Fixture(), 1, Card(true, false));
    dialog.Hour = 6;
    dialog.Minute = 30;
    QString clockWhileStanding;
    // okEnabled starts opposite to the expected value and clockWhileStanding starts empty. If the
    // callback never runs, the comparisons below fail instead of passing.
    bool okEnabled = !okWhileStanding;
    QString openedOn;
    // The typing runs inside exec's loop once a child of the dialog holds focus. If OK never
    // closes the dialog, WhenFocused rejects it after five seconds and the Accepted comparison
    // fails.
    WhenFocused(dialog, [&](QWidget *opening) {
        openedOn = opening->objectName();
        auto *spin = dialog.findChild<QSpinBox *>(field);
        // The dialog opens on HH, and typing there replaces the 06, as "99" giving "9930" shows.
        // For MM, one Tab moves there first.
        if (spin != opening)
            QTest::keyClick(opening, Qt::Key_Tab); // on to the minutes, their text selected
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClicks(focus, typed);
        // Read before Tab: the clock shows the raw typed digits, and OK is enabled only when they
        // are in range.
        clockWhileStanding = ClockText(dialog);
        okEnabled = dialog.findChild<QPushButton *>("btOk")->isEnabled();
        // Leaving the field makes the dialog take the value. 99 becomes 23, and minute 75 becomes
        // 60, which carries to 07:00.
        QTest::keyClick(focus, Qt::Key_Tab);
        QTest::mouseClick(dialog.findChild<QPushButton *>("btOk"), Qt::LeftButton);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(openedOn, QStringLiteral("HH")); // typing at once types the hour
    QCOMPARE(clockWhileStanding, standing);
    QCOMPARE(okEnabled, okWhileStanding);
    QCOMPARE(TwoDigits(dialog.Hour) + TwoDigits(dialog.Minute), alarm);
    // After OK the clock shows the value taken, not the typed text.
    QCOMPARE(ClockText(dialog), alarm);
}

QTEST_MAIN(tst_tdalarm)
#include "tst_tdalarm.moc"
