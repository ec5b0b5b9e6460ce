/*
 * Tests of the real main window's preset bank, each built on a tdMainRig started from a settings
 * text, most of them from Bank with presets 3, 12 and 13 on a card tuned to 94.000. Each test
 * drives the window as a user would: it clicks preset, row and MEM buttons, triggers actions of
 * the two Presets menus, or emits a context-menu request. It then checks the card's frequency, the
 * window's fields, captions, tooltips, icons and the order of the menu entries. Dialogs and
 * message boxes go through the rig's OnDialog and OnMessage handlers, which the rig reads only
 * when a dialog or box appears.
 */
#include "tst_tdmain_support.h"

#include "data/NumberText.h"
#include "resources/Glyphs.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>

/// The presets bank wired into the real main window: the ten buttons and
/// their rows, MEM with the name prompt, the popup, clear all, and the two
/// Presets menus.
class tst_tdmain_presets : public QObject
{
    Q_OBJECT

private slots:
    void buttonOnTheSecondRowTunesItsPreset();
    void captionsFitBesideTheGlyph();
    void menuItemTunesItsPreset();
    void memStoresTheCardStation_data();
    void memStoresTheCardStation();
    void popupActsOnTheRightClickedButton();
    void clearAllAsksFirst_data();
    void clearAllAsksFirst();
    void namesFromTheFileShowAsTyped();
};

namespace {

// Presets 12 and 13 sit past the first row of ten, so the tests can switch rows; preset 13's name
// differs from its number so that row-2 captions and names can be told apart.
const QByteArray Bank = CardIni(1, 1) + "[Frequency]\nFrequency=M 094.000\n"
                        + "[Presets]\nList=3,12,13,\nStation03=M 088.000 Three\n"
                        + "Station12=M 099.000 Twelve\nStation13=M 100.100 Alpha\n";

// Formats with a fixed '.' so the expected strings do not depend on the system's decimal
// separator.
QString Tuned(const TRadioCard &Card) { return FormatFrequency(Card.Frequency(), QLatin1Char('.')); }

QImage IconOf(const QAbstractButton *Button)
{
    // Normalised to one pixel format so that two images of the same picture compare equal,
    // whatever format the pixmap came in.
    return Button->icon().pixmap(Button->iconSize()).toImage().convertToFormat(QImage::Format_RGB32);
}

bool Checked(const tdMainRig &R, const char *Item) { return R.Item(QString::fromLatin1(Item))->isChecked(); }

} // namespace

// Preset 100 sits on the tenth button of row ten, whose caption is its last two digits, "00".
void tst_tdmain_presets::captionsFitBesideTheGlyph()
{
    // A caption too wide for the narrow button is drawn as an ellipsis or
    // left out: the button then looks the same as with either.
    tdMainRig r(CardIni(1, 1) + "[Presets]\nCurrent=100\nList=100,\nStation00=M 100.000 Hundred\n");
    QVERIFY(r.Start());
    QAbstractButton *button = r.Find(QStringLiteral("btRadio10"));
    const QString caption = button->text();
    QCOMPARE(caption, QStringLiteral("00"));
    // Each substitute text below must render differently from the real caption, which proves the
    // caption is really drawn in full.
    const QImage shown = button->grab().toImage();
    for (const QString &other : {QString(), QString(QChar(0x2026)), QStringLiteral("...")}) {
        button->setText(other);
        QVERIFY2(button->grab().toImage() != shown, qPrintable(QStringLiteral("looks like \"%1\"").arg(other)));
    }
    // Restores the caption so the window is left as the test found it.
    button->setText(caption);
}

void tst_tdmain_presets::buttonOnTheSecondRowTunesItsPreset()
{
    tdMainRig r(Bank);
    QVERIFY(r.Start());
    QAbstractButton *third = r.Find(QStringLiteral("btRadio03"));
    QCOMPARE(third->text(), QStringLiteral("03"));

    // The down button inside btNextPrev moves the bank to row 2, where button 3 stands for preset
    // 13.
    r.Find<QWidget>(QStringLiteral("btNextPrev"))->findChild<QAbstractButton *>(QStringLiteral("down"))->click();
    QCOMPARE(int(Fields(r.W()).VisibleRow), 2);
    QCOMPARE(third->text(), QStringLiteral("13"));
    // The tooltip gives the name and the frequency trimmed of trailing zeros: 100.100 shows as
    // 100.1.
    QVERIFY(third->toolTip().contains(QStringLiteral("Alpha (100.1 MHz)")));
    QCOMPARE(IconOf(third), Glyph(r.W().PresetGlyphOff(13)));

    // Capture starts just before the click, so the port writes counted next come from tuning the
    // preset alone.
    korvalo::HardwareTrace::startCapture();
    third->click();
    QCOMPARE(Tuned(r.Card()), QStringLiteral("100.100"));
    QVERIFY(tdMainRig::PortWrites() > 0);
    QCOMPARE(int(Fields(r.W()).CurrentPreset), 13);
    QCOMPARE(r.W().windowTitle(), QStringLiteral("Korvalo - Alpha (100.1 MHz)"));
    QCOMPARE(r.Find<QLabel>(QStringLiteral("Station"))->text(), QStringLiteral("Alpha"));
    QCOMPARE(r.Find<QLabel>(QStringLiteral("StationNum"))->text(), QStringLiteral("13"));
    QCOMPARE(IconOf(third), Glyph(r.W().PresetGlyphOn(13)));
    QVERIFY(Checked(r, "f13") && Checked(r, "m13"));
    QVERIFY(!Checked(r, "f12") && !Checked(r, "m12"));
    // Clear becomes available once a preset is current; after a clear all it is disabled again.
    QVERIFY(r.Item(QStringLiteral("msClear"))->isEnabled());
}

void tst_tdmain_presets::menuItemTunesItsPreset()
{
    tdMainRig r(Bank);
    QVERIFY(r.Start());
    // Choosing preset 12 from the menu also brings the bank to row 2, so button 2 shows preset
    // 12's lit glyph.
    r.Item(QStringLiteral("f12"))->trigger();
    QCOMPARE(Tuned(r.Card()), QStringLiteral("099.000"));
    QCOMPARE(int(Fields(r.W()).CurrentPreset), 12);
    QCOMPARE(int(Fields(r.W()).VisibleRow), 2);
    QCOMPARE(IconOf(r.Find(QStringLiteral("btRadio02"))), Glyph(r.W().PresetGlyphOn(12)));
    QVERIFY(Checked(r, "f12") && Checked(r, "m12"));
}

void tst_tdmain_presets::memStoresTheCardStation_data()
{
    // One row stores a named preset; the other cancels the name prompt.
    QTest::addColumn<bool>("named");
    QTest::newRow("name given") << true;
    QTest::newRow("prompt cancelled") << false;
}

void tst_tdmain_presets::memStoresTheCardStation()
{
    QFETCH(bool, named);
    tdMainRig r(Bank);
    // Only tdAskName is expected here; the name has outer spaces and an '&' so that trimming and
    // menu escaping can both be checked.
    r.OnDialog = [named](QDialog &dialog) {
        if (!named)
            return int(QDialog::Rejected);
        dialog.findChild<QLineEdit *>(QStringLiteral("sName"))->setText(QStringLiteral("  Seven & Co "));
        return int(QDialog::Accepted);
    };
    QVERIFY(r.Start());
    // MEM arms first; the next preset button clicked, here the unused preset 7, receives the
    // card's station through the name prompt.
    r.Find(QStringLiteral("btMem"))->click();
    QVERIFY(Fields(r.W()).MemArmed);
    r.Find(QStringLiteral("btRadio07"))->click();
    QCOMPARE(r.Dialogs, QStringList{QStringLiteral("tdAskName")});
    QVERIFY(!Fields(r.W()).MemArmed); // disarmed whatever the answer

    // Presets are indexed by their number, from 1 to MaxPreset.
    const tFavorite &p = Fields(r.W()).Presets[7];
    if (!named) {
        QVERIFY(!p.Used);
        // A cancelled prompt leaves the Presets menu exactly as loaded.
        QCOMPARE(r.ItemNames(QStringLiteral("msPresets")), (QStringList{"m03", "m12", "m13"}));
        return;
    }
    QCOMPARE(p.Name, QStringLiteral("Seven & Co"));
    QCOMPARE(p.Band, bFM);
    QCOMPARE(FormatFrequency(p.Freq, QLatin1Char('.')), QStringLiteral("094.000"));
    // Rebuilt in ascending order, since a preset above 7 is used.
    QCOMPARE(r.ItemNames(QStringLiteral("tmPresets")), (QStringList{"f03", "f07", "f12", "f13"}));
    QCOMPARE(r.ItemNames(QStringLiteral("msPresets")), (QStringList{"m03", "m07", "m12", "m13"}));
    // The menu text doubles the '&' so that it shows literally instead of marking a mnemonic.
    QCOMPARE(r.Item(QStringLiteral("m07"))->text(), QStringLiteral("Seven && Co"));
    QVERIFY(Checked(r, "f07") && Checked(r, "m07"));
    QCOMPARE(int(Fields(r.W()).CurrentPreset), 7);
    // The title uses the trimmed frequency: 094.000 shows as 94.
    QCOMPARE(r.W().windowTitle(), QStringLiteral("Korvalo - Seven & Co (94. MHz)"));
    // The station is stored now: MEM no longer arms.
    r.Find(QStringLiteral("btMem"))->click();
    QVERIFY(!Fields(r.W()).MemArmed);
}

void tst_tdmain_presets::popupActsOnTheRightClickedButton()
{
    tdMainRig r(Bank);
    QVERIFY(r.Start());
    // The popup's object name is btMenu; it is hidden after each request so that the next one
    // starts fresh.
    auto *menu = r.Find<QMenu>(QStringLiteral("btMenu"));
    QAbstractButton *empty = r.Find(QStringLiteral("btRadio04"));
    // Emitting the signal directly stands in for a right click at that point, without real mouse
    // events.
    emit empty->customContextMenuRequested(QPoint(2, 2));
    // On an unused preset only storing is offered: there is nothing to clear or rename.
    QVERIFY(!r.Item(QStringLiteral("pmClear"))->isEnabled());
    QVERIFY(!r.Item(QStringLiteral("pmRename"))->isEnabled());
    QVERIFY(r.Item(QStringLiteral("pmMemory"))->isEnabled());
    menu->hide();

    QAbstractButton *used = r.Find(QStringLiteral("btRadio03"));
    emit used->customContextMenuRequested(QPoint(2, 2));
    QVERIFY(r.Item(QStringLiteral("pmClear"))->isEnabled());
    // Clear acts on the button that was right-clicked, preset 3, not on the current preset.
    r.Item(QStringLiteral("pmClear"))->trigger();
    menu->hide();
    QVERIFY(!Fields(r.W()).Presets[3].Used);
    QCOMPARE(r.ItemNames(QStringLiteral("tmPresets")), (QStringList{"f12", "f13"}));
    QCOMPARE(r.ItemNames(QStringLiteral("msPresets")), (QStringList{"m12", "m13"}));
    QVERIFY(used->toolTip().isEmpty());
    // A cleared button falls back to the not-assigned glyph in the colour from
    // ColorFavNotAssButton.
    QCOMPARE(IconOf(used), Glyph(ButtonGlyphName(Fields(r.W()).ColorFavNotAssButton, false)));
}

void tst_tdmain_presets::clearAllAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No") << false;
    QTest::newRow("Yes") << true;
}

void tst_tdmain_presets::clearAllAsksFirst()
{
    QFETCH(bool, yes);
    tdMainRig r(Bank);
    QString question;
    // Caption and text are joined with '|' so that one comparison checks both; the answer comes
    // from the data row.
    r.OnMessage = [&](QWidget *, const UserMessage &message) {
        question = message.Caption + QLatin1Char('|') + message.Text;
        return yes ? MessageAnswer::Yes : MessageAnswer::No;
    };
    QVERIFY(r.Start());
    // Tuning preset 12 first makes a current preset, so a clear all can be seen resetting it and
    // disabling Clear.
    r.Item(QStringLiteral("f12"))->trigger();
    // Beeps are counted from here, so only the question's own beep is measured.
    const int beeps = r.Beeps;
    r.Item(QStringLiteral("msClearAll"))->trigger();
    QCOMPARE(r.Messages.size(), 1); // a message box, not a dialog
    QVERIFY(r.Dialogs.isEmpty());
    QCOMPARE(question, QStringLiteral("Clear all presets|Are you sure ?"));
    QCOMPARE(r.Beeps, beeps + 1);
    if (!yes) {
        QVERIFY(Fields(r.W()).Presets[12].Used);
        // After "No" all three loaded presets are still listed.
        QCOMPARE(r.ItemNames(QStringLiteral("tmPresets")).size(), 3);
        return;
    }
    for (int n = 1; n <= MaxPreset; ++n)
        QVERIFY(!Fields(r.W()).Presets[n].Used);
    QVERIFY(r.ItemNames(QStringLiteral("tmPresets")).isEmpty());
    QVERIFY(r.ItemNames(QStringLiteral("msPresets")).isEmpty());
    // Clearing everything leaves no current preset, shown as 0.
    QCOMPARE(int(Fields(r.W()).CurrentPreset), 0);
    QVERIFY(!r.Item(QStringLiteral("msClear"))->isEnabled());
    QCOMPARE(Tuned(r.Card()), QStringLiteral("099.000")); // tuned where it was
    // The bank is still on row 2, where button 2 stood for the now cleared preset 12.
    QVERIFY(r.Find(QStringLiteral("btRadio02"))->toolTip().isEmpty());
}

void tst_tdmain_presets::namesFromTheFileShowAsTyped()
{
    // A tab would split the menu entry (the rest taken for its shortcut), an
    // '&' would mark a mnemonic and markup would be drawn as such.
    tdMainRig r(CardIni(1, 1) + "[Presets]\nList=3,4,\nStation03=M 088.000 Rock & Roll\tNews\n"
                + "Station04=M 089.000 <b>Bold</b>\n");
    QVERIFY(r.Start());
    for (const char *item : {"f03", "m03"}) {
        QAction *entry = r.Item(QString::fromLatin1(item));
        QVERIFY(entry);
        // The tab has become a space and the '&' has been doubled, in both menus.
        QCOMPARE(entry->text(), QStringLiteral("Rock && Roll News"));
    }
    // The tooltip is read as HTML; had the name's markup gone in unescaped, the plain text would
    // be "Bold" alone, not the literal tags.
    QTextDocument hint;
    hint.setHtml(r.Find(QStringLiteral("btRadio04"))->toolTip());
    // The tooltip uses the system's decimal separator, so the expected text swaps in the same
    // character.
    QCOMPARE(hint.toPlainText(), QStringLiteral("<b>Bold</b> (89. MHz)").replace(u'.', SystemDecimalSeparator()));
}

QTEST_MAIN(tst_tdmain_presets)
#include "tst_tdmain_presets.moc"
