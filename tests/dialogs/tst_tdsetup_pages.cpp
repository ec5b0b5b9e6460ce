/*
 * Drives a tdSetup dialog, built from a tSetupSettings value and a SetupMachine environment,
 * through its General, Colors, Buttons and Keys pages. Each control is found by object name and
 * worked with QTest mouse and key events. Every check then reads either a widget's state or
 * dlg.settings(), the working copy that the dialog edits as soon as a control changes. Before
 * clicking, a test switches the sSetup tab widget to the page that holds the control. Key choices
 * are made by setting a combo's index and emitting activated by hand, the way a user pick would
 * arrive.
 */
#include "dialogs/KeyAssignment.h"
#include "dialogs/TColorGrid.h"
#include "dialogs/tdSetup.h"

#include "controls/TDisplay.h"
#include "resources/Glyphs.h"
#include "resources/PanelColours.h"
#include "tst_tdsetup_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

/// The setup dialog's General, Colors, Buttons and Keys pages: their controls, what they do
/// to the working copy, the colour preview's blink, the preset colour rule and the key rule.
class TestSetupPages : public QObject
{
    Q_OBJECT

private slots:
    void namesAndTexts_data();
    void namesAndTexts();
    void generalInAndOut();
    void doubleClickSnapsToSteps();
    void colorsLoadAndGrids();
    void blinkShowsChosenColours();
    void presetColoursStayApart();
    void keyChoice_data();
    void keyChoice();
    void keysFromAndToTheString();
    void cancelKeepsTheCallersValues();

private:
    // Looks up a descendant by type and object name. A missing or mistyped name stops the whole
    // run through qFatal instead of returning null, so every caller can dereference the result
    // directly.
    template<typename T>
    static T *child(QWidget &dlg, const QString &name)
    {
        T *w = dlg.findChild<T *>(name);
        if (!w)
            qFatal("no child %s", qPrintable(name));
        return w;
    }
    static void showPage(tdSetup &dlg, const char *page)
    {
        // The page is found by its object name, so names such as "pGeneral" must match the
        // dialog's page widgets exactly.
        child<QTabWidget>(dlg, QStringLiteral("sSetup"))
            ->setCurrentWidget(child<QWidget>(dlg, QString::fromLatin1(page)));
    }
    static void click(QWidget &dlg, const QString &name)
    {
        // Works for check boxes, radio buttons, tool buttons and push buttons alike, because all
        // of them are QAbstractButton. The click lands at the button's centre.
        QTest::mouseClick(child<QAbstractButton>(dlg, name), Qt::LeftButton);
    }
    /// The user picks a key in a command's list.
    static void pick(QComboBox *list, QChar key)
    {
        // findText gives -1 for a character that is not in the list, and the calls below then pass
        // that -1 on unchanged.
        const int item = list->findText(QString(key));
        list->setCurrentIndex(item);
        // setCurrentIndex alone does not emit activated, which Qt keeps for user action. The
        // signal is emitted here so the dialog's handler runs as it would for a real pick.
        emit list->activated(item);
    }
};

void TestSetupPages::namesAndTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    const auto row = [](const char *name, const char *text) {
        // Each row is named after the object it checks, so a failing row names its control.
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(text);
    };
    row("oLastStation", "Tune to last station");
    row("oMinimized", "Start minimized");
    row("oStartMuted", "Start muted");
    row("oStartAlarm", "Start alarm if set");
    row("oShowTOD", "Show Tip Of The Day");
    row("oStereoOff", "Force stereo off");
    row("oMute", "Mute audio");
    row("oLeave", "Leave in current state");
    row("oAsk", "Ask at shutdown");
    row("LGenHide", "Hide the main form\nof Korvalo when\nfiring a dialog box\n(About, Alarm, etc.)");
    row("gStyle", "Style");
    row("oSeg16", "Seg 16");
    row("oBulb5x7", "Bulb 5x7");
    row("oDot5x7", "Dot 5x7");
    row("oSeg7", "Seg 7");
    row("gText", "Text");
    row("gFlags", "Flags");
    row("LPreview", "Display preview");
    row("StationNum", "99");
    row("Station", "Station");
    row("HHMMSS", "11:22:33");
    row("AM_FM", "FM");
    row("HZ", "MHz");
    row("Tuned", "Tuned");
    row("gActivated", "Active");
    row("gDeactivated", "Not active");
    row("aActivatedFM", "Active");
    row("aDeactivatedAM", "Not active");
    row("nActivated", "Active");
    row("btDefault", "Reset to default");
}

void TestSetupPages::namesAndTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    tdSetup dlg(tSetupSettings{}, SetupMachine{}.environment());
    QObject *w = dlg.findChild<QObject *>(name);
    QVERIFY2(w, qPrintable(name));
    // Check boxes, radio buttons and labels carry a text property, while group boxes carry title
    // instead. The caption is read from whichever property the object has.
    const QString shown = w->property("text").isValid() ? w->property("text").toString()
                                                        : w->property("title").toString();
    QCOMPARE(shown, text);
}

void TestSetupPages::generalInAndOut()
{
    tSetupSettings main;
    main.LastStation = false;
    main.StartMuted = true;
    main.TipOfTheDay = true;
    // A ShutDown of 1 loads as oLeave checked. Clicking oAsk later makes it 2.
    main.ShutDown = 1;
    main.HideMainForm = false;
    tdSetup dlg(main, SetupMachine{}.environment());
    dlg.show();
    showPage(dlg, "pGeneral");
    QVERIFY(!child<QCheckBox>(dlg, "oLastStation")->isChecked());
    QVERIFY(child<QCheckBox>(dlg, "oStartMuted")->isChecked());
    QVERIFY(child<QCheckBox>(dlg, "oShowTOD")->isChecked());
    QVERIFY(!child<QCheckBox>(dlg, "oMinimized")->isChecked());
    QVERIFY(child<QRadioButton>(dlg, "oLeave")->isChecked());
    QVERIFY(!child<QCheckBox>(dlg, "oGenHide")->isChecked());

    // Each check box is toggled exactly once, so each boolean below is the opposite of its loaded
    // or default value. oGenHide is the box behind HideMainForm; LGenHide is only its caption
    // label.
    for (const char *name : {"oLastStation", "oMinimized", "oStartMuted", "oStartAlarm", "oShowTOD",
                             "oStereoOff", "oGenHide", "oAsk"})
        click(dlg, QString::fromLatin1(name));
    click(dlg, QStringLiteral("btOk"));
    // settings() still returns the edited copy after OK has closed the dialog.
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    const tSetupSettings &s = dlg.settings();
    QCOMPARE(s.LastStation, true);
    QCOMPARE(s.StartMinimized, true);
    QCOMPARE(s.StartMuted, false);
    QCOMPARE(s.LaunchAlarm, true);
    QCOMPARE(s.TipOfTheDay, false);
    QCOMPARE(s.ForceStereoOff, true);
    QCOMPARE(s.HideMainForm, true);
    QCOMPARE(s.ShutDown, 2);
}

void TestSetupPages::doubleClickSnapsToSteps()
{
    tdSetup dlg(tSetupSettings{}, SetupMachine{}.environment());
    dlg.show();
    showPage(dlg, "pGeneral");
    auto *slider = child<QSlider>(dlg, "DblClk");
    auto *label = child<QLabel>(dlg, "ms");
    // With default settings, both the slider and its ms label start at 400.
    QCOMPARE(slider->value(), 400);
    QCOMPARE(label->text(), QStringLiteral("400"));

    slider->setFocus();
    // One Right step adds 50, going from 400 to 450. The new value goes straight into
    // settings().DoubleClick and into the label.
    QTest::keyClick(slider, Qt::Key_Right);
    QCOMPARE(dlg.settings().DoubleClick, 450);
    QCOMPARE(label->text(), QStringLiteral("450"));
    slider->setValue(677); // a drag that stops between two marks
    // 677 lies 27 above 650 and 23 below 700, so it snaps to the nearer step, 700. The slider
    // itself is moved to the snapped value.
    QCOMPARE(slider->value(), 700);
    QCOMPARE(dlg.settings().DoubleClick, 700);
    QCOMPARE(label->text(), QStringLiteral("700"));
}

void TestSetupPages::colorsLoadAndGrids()
{
    tSetupSettings main;
    // Style 1 loads as the oBulb5x7 radio and as ds5x7Bulb digits. ColorText 3 and ColorFlag 6
    // check tbt3 and fbt6.
    main.Style = 1;
    main.Foreground = 12;
    main.Background = 1;
    main.ColorPanel = 6;
    main.ColorText = 3;
    main.ColorFlag = 6;
    tdSetup dlg(main, SetupMachine{}.environment());
    dlg.show();
    showPage(dlg, "pColors");
    QVERIFY(child<QRadioButton>(dlg, "oBulb5x7")->isChecked());
    QVERIFY(child<QToolButton>(dlg, "tbt3")->isChecked());
    QVERIFY(child<QToolButton>(dlg, "fbt6")->isChecked());
    QVERIFY(!child<QToolButton>(dlg, "tbt0")->isChecked());
    const auto digit = [&dlg](int n) { return child<TDisplay>(dlg, "Dig" + QString::number(n)); };
    auto *point = child<QWidget>(dlg, "Point");
    QCOMPARE(digit(1)->DigitStyle(), TDigitStyle::ds5x7Bulb);
    // The bulb style draws with segment width 7, while the oSeg7 style clicked below uses width 4.
    QCOMPARE(digit(6)->SegWidth(), 7);
    // Foreground, Background and ColorPanel become each digit's on, off and back colours through
    // ColourOfIndex. The Point widget is filled with the foreground colour, and the Station label
    // uses LabelColour of ColorText.
    QCOMPARE(digit(3)->OnColor(), ColourOfIndex(12));
    QCOMPARE(digit(3)->OffColor(), ColourOfIndex(1));
    QCOMPARE(digit(3)->BackColor(), ColourOfIndex(6));
    QCOMPARE(point->palette().color(QPalette::Window), ColourOfIndex(12));
    QCOMPARE(child<QLabel>(dlg, "Station")->palette().color(QPalette::WindowText), LabelColour(3));

    click(dlg, QStringLiteral("oSeg7"));
    QCOMPARE(dlg.settings().Style, 3);
    QCOMPARE(digit(2)->DigitStyle(), TDigitStyle::ds7Seg);
    QCOMPARE(digit(2)->SegWidth(), 4);

    auto *digits = child<TColorGrid>(dlg, "oDigit");
    // On the oDigit grid a left click sets the foreground and a right click sets the background,
    // here 10 and 2.
    QTest::mouseClick(digits, Qt::LeftButton, {}, digits->cellRect(10).center());
    QTest::mouseClick(digits, Qt::RightButton, {}, digits->cellRect(2).center());
    QCOMPARE(dlg.settings().Foreground, 10);
    QCOMPARE(dlg.settings().Background, 2);
    QCOMPARE(digit(5)->OnColor(), ColourOfIndex(10));
    QCOMPARE(digit(5)->OffColor(), ColourOfIndex(2));
    QCOMPARE(point->palette().color(QPalette::Window), ColourOfIndex(10));

    auto *panel = child<TColorGrid>(dlg, "oPanel");
    // On the oPanel grid a right click changes nothing. Background stays 2, and only the left
    // click on 4 sets ColorPanel.
    QTest::mouseClick(panel, Qt::RightButton, {}, panel->cellRect(9).center()); // no background
    QTest::mouseClick(panel, Qt::LeftButton, {}, panel->cellRect(4).center());
    QCOMPARE(dlg.settings().ColorPanel, 4);
    QCOMPARE(dlg.settings().Background, 2);
    QCOMPARE(digit(1)->BackColor(), ColourOfIndex(4));
    // The digits' on-pen follows the panel colour, while the Point keeps the foreground colour 10.
    QCOMPARE(digit(1)->PenOnColor(), ColourOfIndex(4));
    QCOMPARE(child<QWidget>(dlg, "Panel")->palette().color(QPalette::Window), ColourOfIndex(4));
    QCOMPARE(point->palette().color(QPalette::Window), ColourOfIndex(10));

    click(dlg, QStringLiteral("tbt5"));
    QCOMPARE(dlg.settings().ColorText, 5);
    QCOMPARE(child<QLabel>(dlg, "HZ")->palette().color(QPalette::WindowText), LabelColour(5));
    click(dlg, QStringLiteral("fbt2"));
    QCOMPARE(dlg.settings().ColorFlag, 2);
    // The fbt buttons act as an exclusive group, so choosing fbt2 unchecks the loaded fbt6.
    QVERIFY(!child<QToolButton>(dlg, "fbt6")->isChecked());
}

void TestSetupPages::blinkShowsChosenColours()
{
    tSetupSettings main;
    main.ColorText = 0;
    main.ColorFlag = 5;
    main.ColorPanel = 4;
    tdSetup dlg(main, SetupMachine{}.environment());
    dlg.show();
    auto *tuned = child<QLabel>(dlg, "Tuned");
    auto *radio = child<QLabel>(dlg, "icMusicOnOff");
    auto *prog = child<QLabel>(dlg, "icProgOnOff");
    const auto tunedColour = [tuned] { return tuned->palette().color(QPalette::WindowText); };
    // Both sides are converted to RGB32 so that the comparisons below compare pixels only,
    // whatever format each image was made in.
    const auto image = [](QLabel *icon) { return icon->pixmap().toImage().convertToFormat(QImage::Format_RGB32); };
    const QColor panel = ColourOfIndex(4);

    // The preview blinks on a timer. The test waits up to 1.5 s for the first phase, which gives
    // the icons a pixmap.
    QTRY_COMPARE_WITH_TIMEOUT(radio->pixmap().isNull(), false, 1500);
    // In the first phase, Tuned is drawn in colour 15 and the icons show their ON glyphs tinted
    // with panel colour 4.
    QCOMPARE(tunedColour(), ColourOfIndex(15));
    QCOMPARE(image(radio), PanelGlyph(u"RADIO5ON", panel).convertToFormat(QImage::Format_RGB32));
    QCOMPARE(image(prog), PanelGlyph(u"PROG5ON", panel).convertToFormat(QImage::Format_RGB32));
    QCOMPARE(image(radio).pixelColor(0, 0), panel); // the black background takes the panel colour

    // Then it waits for the other phase, where Tuned turns to colour 8 and the radio icon shows
    // its OFF glyph.
    QTRY_COMPARE_WITH_TIMEOUT(tunedColour(), ColourOfIndex(8), 1500);
    QCOMPARE(image(radio), PanelGlyph(u"RADIO5OFF", panel).convertToFormat(QImage::Format_RGB32));
}

void TestSetupPages::presetColoursStayApart()
{
    tSetupSettings main;
    main.ColorGenericButton = 4;
    main.ColorFavAssButtonFM = 2;
    main.ColorFavAssButtonAM = 0;
    main.ColorFavNotAssButton = 4;
    tdSetup dlg(main, SetupMachine{}.environment());
    dlg.show();
    showPage(dlg, "pButtons");
    // The disabled colours of each row, as a string of their numbers.
    const auto disabled = [&dlg](const char *prefix, const char *suffix) {
        QString numbers;
        // Each row has eight colour buttons, numbered 0 to 7.
        for (int n = 0; n < 8; ++n)
            if (!child<QToolButton>(dlg, prefix + QString::number(n) + suffix)->isEnabled())
                numbers += QString::number(n);
        return numbers;
    };
    // Each preset row disables the colours held by the other two preset rows. FM disables AM 0 and
    // not-assigned 4, giving "04". AM disables FM 2 and 4, giving "24". nbt disables 0 and 2,
    // giving "02". The generic row is never restricted.
    QCOMPARE(disabled("abt", "FM"), QStringLiteral("04"));
    QCOMPARE(disabled("abt", "AM"), QStringLiteral("24"));
    QCOMPARE(disabled("nbt", ""), QStringLiteral("02"));
    QCOMPARE(disabled("gbt", ""), QString());

    click(dlg, QStringLiteral("abt3AM"));
    QCOMPARE(dlg.settings().ColorFavAssButtonAM, 3);
    // With AM now 3, FM disables 3 and 4 and nbt disables 2 and 3. AM's own row is unchanged at
    // "24".
    QCOMPARE(disabled("abt", "FM"), QStringLiteral("34"));
    QCOMPARE(disabled("nbt", ""), QStringLiteral("23"));
    QCOMPARE(disabled("abt", "AM"), QStringLiteral("24"));
    const auto icon = [&dlg](const char *name) {
        return child<QToolButton>(dlg, QString::fromLatin1(name))->icon().pixmap(10, 16).toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // The aActivatedAM and aDeactivatedAM sample buttons show the button glyph of AM colour 3 in
    // its activated and deactivated forms, rendered at 10 x 16.
    QCOMPARE(icon("aActivatedAM"), Glyph(ButtonGlyphName(3, true)).convertToFormat(QImage::Format_RGB32));
    QCOMPARE(icon("aDeactivatedAM"), Glyph(ButtonGlyphName(3, false)).convertToFormat(QImage::Format_RGB32));

    click(dlg, QStringLiteral("nbt6"));
    click(dlg, QStringLiteral("gbt2")); // the generic colour may equal a preset colour
    // After nbt becomes 6, FM disables 3 and 6 and AM disables 2 and 6. Choosing generic 2, FM's
    // colour, disables nothing anywhere.
    QCOMPARE(disabled("abt", "FM"), QStringLiteral("36"));
    QCOMPARE(disabled("abt", "AM"), QStringLiteral("26"));
    QCOMPARE(disabled("nbt", ""), QStringLiteral("23"));
    QCOMPARE(disabled("gbt", ""), QString());
    click(dlg, QStringLiteral("btOk"));
    const tSetupSettings &s = dlg.settings();
    QCOMPARE((QList<int>{s.ColorGenericButton, s.ColorFavAssButtonFM, s.ColorFavAssButtonAM,
                         s.ColorFavNotAssButton}),
             (QList<int>{2, 2, 3, 6}));
}

void TestSetupPages::keyChoice_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<QString>("keys"); // the key string afterwards
    QTest::addColumn<QChar>("shown");
    // Position 0 of the key string belongs to cmVolumeUp, whose default key is U.
    const QString defaults = DefaultKeys();
    QString w = defaults;
    w[0] = u'W';
    QString blank = defaults;
    blank[38] = u' ';
    // A free key is taken and written at position 0. D, which another command holds, is refused:
    // the string is unchanged and the list shows U again. Re-picking a command's own key changes
    // nothing.
    QTest::newRow("a free key") << "cmVolumeUp" << QChar(u'W') << w << QChar(u'W');
    QTest::newRow("another command's key") << "cmVolumeUp" << QChar(u'D') << defaults << QChar(u'U');
    QTest::newRow("its own key") << "cmVolumeUp" << QChar(u'U') << defaults << QChar(u'U');
    QTest::newRow("the unused position's key") << "cmScanner" << QChar(u'7') << defaults << QChar(u'B');
    // A blank is accepted and written at cmSignalStrenght's position 38.
    QTest::newRow("the blank") << "cmSignalStrenght" << QChar(u' ') << blank << QChar(u' ');
}

void TestSetupPages::keyChoice()
{
    QFETCH(QString, list);
    QFETCH(QChar, key);
    QFETCH(QString, keys);
    QFETCH(QChar, shown);
    tdSetup dlg(tSetupSettings{}, SetupMachine{}.environment());
    auto *combo = child<QComboBox>(dlg, list);
    pick(combo, key);
    QCOMPARE(dlg.settings().KeyboardCommands, keys);
    QCOMPARE(combo->currentText(), QString(shown));
}

void TestSetupPages::keysFromAndToTheString()
{
    const QString alphabet = KeyAlphabet();
    // The key list holds 69 characters: a leading blank, upper-case letters and punctuation, but
    // no small letters.
    QCOMPARE(alphabet.size(), 69);
    QCOMPARE(alphabet.front(), QChar(u' '));
    QVERIFY(alphabet.contains(u'`') && alphabet.contains(u'~') && alphabet.contains(u'{'));
    QVERIFY(!alphabet.contains(u'a') && !alphabet.contains(u'z'));

    tSetupSettings main;
    main.KeyboardCommands[37] = u'W';  // cmScanner
    main.KeyboardCommands[38] = u'V';  // cmSignalStrenght
    // A small letter is not in the list, so cmVolumeUp's combo opens with no selection (index -1).
    // The valid W and V at positions 37 and 38 show as loaded.
    main.KeyboardCommands[0] = u'u';   // a small letter from a damaged settings file
    tdSetup dlg(main, SetupMachine{}.environment());
    // One combo named with the cm prefix exists for each of the 38 named commands.
    QCOMPARE(dlg.findChildren<QComboBox *>(QRegularExpression(QStringLiteral("^cm"))).size(), 38);
    auto *up = child<QComboBox>(dlg, "cmVolumeUp");
    QCOMPARE(up->count(), 69);
    QCOMPARE(up->currentIndex(), -1);
    QCOMPARE(child<QComboBox>(dlg, "cmScanner")->currentText(), QStringLiteral("W"));
    QCOMPARE(child<QComboBox>(dlg, "cmSignalStrenght")->currentText(), QStringLiteral("V"));
    // Picking U writes a valid key back into position 0.
    pick(up, u'U');
    QCOMPARE(dlg.settings().KeyboardCommands[0], QChar(u'U'));

    click(dlg, QStringLiteral("btDefault"));
    QCOMPARE(dlg.settings().KeyboardCommands, DefaultKeys());
    // Commands without a name have no combo and are skipped. CommandToKeyPos is 1-based, hence the
    // -1 when indexing the default string.
    for (int cmd = cmVolumeUp; cmd <= cmSignalStrenght; ++cmd) {
        const QString name = CommandName(static_cast<tKeyCommand>(cmd));
        if (name.isEmpty())
            continue;
        QCOMPARE(child<QComboBox>(dlg, name)->currentText(),
                 QString(DefaultKeys()[CommandToKeyPos(static_cast<tKeyCommand>(cmd)) - 1]));
    }
}

void TestSetupPages::cancelKeepsTheCallersValues()
{
    tdSetup dlg(tSetupSettings{}, SetupMachine{}.environment());
    dlg.show();
    showPage(dlg, "pGeneral");
    click(dlg, QStringLiteral("oMinimized"));
    showPage(dlg, "pColors");
    click(dlg, QStringLiteral("oSeg16"));
    showPage(dlg, "pButtons");
    click(dlg, QStringLiteral("gbt7"));
    // cmExit's key sits at position 18 of the string, as the check below reads it.
    pick(child<QComboBox>(dlg, "cmExit"), u'W');
    // The edits live in the working copy only, which the caller drops on Rejected.
    const tSetupSettings &s = dlg.settings();
    // Picking oSeg16 leaves Style at 0, so Seg 16 is style 0. All four edits are visible in
    // settings() before Cancel.
    QVERIFY(s.StartMinimized && s.Style == 0 && s.ColorGenericButton == 7
            && s.KeyboardCommands[18] == u'W');
    click(dlg, QStringLiteral("btCancel"));
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
}

QTEST_MAIN(TestSetupPages)
#include "tst_tdsetup_pages.moc"
