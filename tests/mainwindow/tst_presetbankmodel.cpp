/*
 * Tests PresetBankModel through FakeWindow, a PresetBankView that counts or records every call the
 * model makes on it. The model is built from FakeWindow's own state fields: presets, current
 * preset, visible row, both mode flags, scanning and the three colours. Tests change the state by
 * assigning those fields and read the results back from them, from the recorded calls and from
 * Bank.Button. FakeWindow's selection and retune routines call back into Bank to light and unlight
 * buttons, the way the rest of the window does. The cases cover numbering into ten rows of ten,
 * hint text with the locale's decimal separator, glyph names, paging, the MEM and CLR modes, menu
 * upkeep, clearing, renaming, and what still works while scanning.
 */
#include "mainwindow/PresetBankModel.h"

#include "data/NumberText.h"
#include "mainwindow/StationText.h"

#include <QProcess>
#include <QTextDocument>
#include <QtTest>

#include <deque>

namespace {

// The main window as the presets bank sees it: a card, the other parts' routines in their
// simplest form (selection lights and names the preset, the retune finds the first preset
// on the card's station), the two prompts, and the painted buttons and menus.
class FakeWindow final : public PresetBankView
{
public:
    // Indexed directly by preset number, up to index 100. It starts cleared, so a preset is used
    // only after Use or a store.
    tFavorites Presets = ClearedFavorites();
    // Zero means no current preset, which is the value the tests expect after the current preset
    // is cleared.
    std::uint8_t CurrentPreset = 0;
    // Row 1 shows presets 1 to 10, and row 2 shows presets 11 to 20.
    std::uint8_t VisibleRow = 1;
    bool MemArmed = false;
    bool ClrArmed = false;
    bool Scanning = false;
    // The colour numbers appear inside glyph names: an AM preset shows BT0OFF, an FM preset
    // BT2OFF, and an empty preset BT4OFF.
    std::uint8_t ColorAM = 0;
    std::uint8_t ColorFM = 2;
    std::uint8_t ColorEmpty = 4;
    // These members are initialised in declaration order, so the fields above must stay above
    // Bank. The tests assign those fields and the model sees the change: setting VisibleRow to 10
    // makes the bottom arrow do nothing.
    PresetBankModel Bank{{Presets, CurrentPreset, VisibleRow, MemArmed, ClrArmed, Scanning,
                          ColorAM, ColorFM, ColorEmpty},
                         *this};

    // This is the card's station as reported through CardFrequency and CardBand, and RetuneHere
    // matches presets against it.
    double Frequency = 87.5;
    tBand Band = bFM;
    bool HasAM = true;
    bool HasFM = true;
    std::deque<std::optional<QString>> Names;  // answers of the name prompt, in turn
    QStringList NamesOffered;
    bool Yes = true;
    QStringList Questions;
    // Holds one entry for each SelectAndTunePreset call, whether it came from the model or from a
    // test.
    QList<int> Selected;
    int Retunes = 0;
    int ButtonPaints = 0;
    int MemGlyphs = 0;
    int ClrGlyphs = 0;
    int Appends = 0;
    int Rebuilds = 0;
    QStringList TrayItems, MainItems, Captions;
    QString StationName;

    // Marks the preset used but not active without calling the model. Buttons and menus stay as
    // they were until ShowPresetRow or BuildPresetMenus runs. The braced fields run name,
    // frequency, band, active, used.
    void Use(int n, double freq, tBand band, const QString &name = {})
    {
        Presets[std::size_t(n)] = {name, freq, band, false, true};
    }

    double CardFrequency() const override { return Frequency; }
    tBand CardBand() const override { return Band; }
    bool CardHasAM() const override { return HasAM; }
    bool CardHasFM() const override { return HasFM; }

    void SelectAndTunePreset(int n) override
    {
        Selected << n;
        // Unlights before the current preset changes, so the old preset's button goes dark.
        Bank.UnlightPresetButton(CurrentPreset);
        SetCurrentPreset(n);
        // Pages only when the preset lies in another row. For example, preset 23 is in row 3.
        if (PresetRow(n) != VisibleRow) {
            VisibleRow = std::uint8_t(PresetRow(n));
            Bank.ShowPresetRow(VisibleRow);
        }
        const tFavorite &p = Presets[std::size_t(n)];
        Bank.LightPresetButton(n, StationText(p.Name, p.Freq, p.Band));
    }
    // Imitates the match after a tune. FindPreset gives the first preset on the card's station, or
    // 0 when none is, and that preset becomes current. Its button is lit only if it lies in the
    // visible row.
    void RetuneHere() override
    {
        ++Retunes;
        Bank.UnlightPresetButton(CurrentPreset);
        const int n = FindPreset(Presets, Frequency, Band);
        SetCurrentPreset(n);
        if (n != 0 && PresetRow(n) == VisibleRow)
            Bank.LightPresetButton(n, QStringLiteral("matched"));
    }
    void SetCurrentPreset(int n) override { CurrentPreset = std::uint8_t(n); }

    // An empty queue or a queued nullopt both act as a cancelled prompt, and every call records
    // the name that was offered.
    std::optional<QString> AskName(const QString &name) override
    {
        NamesOffered << name;
        if (Names.empty())
            return std::nullopt;
        std::optional<QString> answer = Names.front();
        Names.pop_front();
        return answer;
    }
    bool AskYesNo(const QString &text, const QString &caption) override
    {
        // Joining caption and text into one string lets a test check both with a single
        // comparison.
        Questions << caption + u'|' + text;
        return Yes;
    }

    void PaintPresetButton(int, const PresetButtonLook &) override { ++ButtonPaints; }
    // Replaces all three lists, the way a freshly built menu would.
    void RebuildPresetMenus(const QList<PresetMenuEntry> &entries) override
    {
        ++Rebuilds;
        TrayItems.clear();
        MainItems.clear();
        Captions.clear();
        for (const PresetMenuEntry &e : entries)
            AppendEntry(e);
    }
    void AppendPresetMenuEntry(const PresetMenuEntry &entry) override
    {
        ++Appends;
        AppendEntry(entry);
    }
    void RemovePresetMenuEntry(int index) override
    {
        // All three lists lose the same index, so they stay aligned entry for entry.
        TrayItems.removeAt(index);
        MainItems.removeAt(index);
        Captions.removeAt(index);
    }
    void RenamePresetMenuEntry(int index, const QString &caption) override
    {
        Captions[index] = caption;
    }
    void SetStationName(const QString &name) override { StationName = name; }
    void UpdateMemGlyph() override { ++MemGlyphs; }
    void UpdateClrGlyph() override { ++ClrGlyphs; }

private:
    void AppendEntry(const PresetMenuEntry &e)
    {
        TrayItems << e.TrayName;
        MainItems << e.MainName;
        Captions << e.Caption;
    }
};

// Set only in the child process started under the comma locale. It holds the separator the child
// must see, and its presence stops the child from starting another child.
const char *const SeparatorCheck = "KORVALO_TEST_SEPARATOR";

} // namespace

class tst_presetbankmodel : public QObject
{
    Q_OBJECT

private slots:
    void numbering_data();
    void numbering();
    void frequencyTextAndHint_data();
    void frequencyTextAndHint();
    void frequencyTextUnderTheCommaSeparator();
    void glyphsFollowBandAndUse();
    void rowsPageWithoutWrapping();
    void storingKeepsBothMenusAscending();
    void namesShowAsTyped();
    void storeTakesTheCardsStationAndTheTrimmedName();
    void modes_data();
    void modes();
    void aCancelledNameStillDisarmsMem();
    void clrOnAnEmptyPresetOnlyDisarms();
    void clicksTheCardCannotTakeDoNothing();
    void clearingOutsideTheVisibleRowTouchesNoButton();
    void clearingTheCurrentPresetLeavesItsTwinCurrent();
    void clearAll();
    void renameNeedsACurrentPreset();
    void popupItems();
    void whileScanningOnlyPopupMenuAndArrowsWork();
};

void tst_presetbankmodel::numbering_data()
{
    // The rows agree with row (n−1)/10+1 and button (n−1)%10+1: preset 99 is button 9 of row 10,
    // and preset 100 is button 10 of row 10.
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << 1 << 1 << 1 << "01";
    QTest::newRow("10") << 10 << 1 << 10 << "10";
    QTest::newRow("11") << 11 << 2 << 1 << "11";
    QTest::newRow("99") << 99 << 10 << 9 << "99";
    QTest::newRow("100") << 100 << 10 << 10 << "00";
}

void tst_presetbankmodel::numbering()
{
    QFETCH(int, preset);
    QFETCH(int, row);
    QFETCH(int, button);
    QFETCH(QString, text);
    QCOMPARE(PresetRow(preset), row);
    QCOMPARE(PresetButton(preset), button);

    FakeWindow w;
    w.VisibleRow = std::uint8_t(row);
    w.Bank.ShowPresetRow(row);
    // The caption is the preset's last two digits, so preset 100 is captioned 00.
    QCOMPARE(w.Bank.Button(button).Caption, text);
    QCOMPARE(w.Bank.PresetOfButton(button), preset);
    QCOMPARE(PresetBankModel::ButtonOfName(QStringLiteral("btRadio") + TwoDigits(button)), button);
    // Tray items start with f and main-menu items with m, followed by the two-digit caption.
    QCOMPARE(PresetBankModel::PresetOfItemName(u'f' + text), preset);
    QCOMPARE(PresetBankModel::PresetOfItemName(u'm' + text), preset);
    const PresetMenuEntry entry = w.Bank.MenuEntry(preset);
    QCOMPARE(entry.TrayName, u'f' + text);
    QCOMPARE(entry.MainName, u'm' + text);
}

void tst_presetbankmodel::frequencyTextAndHint_data()
{
    // '#' stands for the system's decimal separator.
    QTest::addColumn<int>("band");
    // AM hints are whole kHz, so 1.08 becomes 1080. FM hints drop trailing zeros but keep the
    // separator, so 100.0 becomes "100#". Without a name the hint is the frequency alone.
    QTest::addColumn<double>("freq");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");
    QTest::newRow("AM 1.08") << int(bAM) << 1.08 << "Alpha" << "Alpha (1080 kHz)";
    QTest::newRow("AM 0.531") << int(bAM) << 0.531 << "Alpha" << "Alpha (531 kHz)";
    QTest::newRow("FM 87.5") << int(bFM) << 87.5 << "Alpha" << "Alpha (87#5 MHz)";
    QTest::newRow("FM 100.0") << int(bFM) << 100.0 << "Alpha" << "Alpha (100# MHz)";
    QTest::newRow("FM 99.05") << int(bFM) << 99.05 << "Alpha" << "Alpha (99#05 MHz)";
    QTest::newRow("no name") << int(bFM) << 100.0 << "" << "100# MHz";
    // More kHz than a long long holds: the digits, not a wrapped negative number.
    QTest::newRow("AM 1e19") << int(bAM) << 1e19 << "Huge" << "Huge (10000000000000000000000 kHz)";
}

void tst_presetbankmodel::frequencyTextAndHint()
{
    QFETCH(int, band);
    QFETCH(double, freq);
    QFETCH(QString, name);
    QFETCH(QString, hint);
    const QByteArray expected = qgetenv(SeparatorCheck);
    // In the child run, this confirms the locale really switched before any text is compared.
    if (!expected.isEmpty())
        QCOMPARE(SystemDecimalSeparator(), QChar(expected[0]));

    FakeWindow w;
    // Preset 3 is button 3 of row 1, so showing row 1 gives it a look.
    w.Use(3, freq, tBand(band), name);
    w.Bank.ShowPresetRow(1);
    QCOMPARE(w.Bank.Button(3).Hint, hint.replace(u'#', SystemDecimalSeparator()));
    QVERIFY(w.Bank.Button(3).ShowHint);
}

void tst_presetbankmodel::frequencyTextUnderTheCommaSeparator()
{
    // Inside the child the variable is set, so this test skips itself and does not start another
    // child.
    if (!qEnvironmentVariableIsEmpty(SeparatorCheck))
        QSKIP("the run under the comma separator itself");
    // The system locale is read once per process: run the table again in a process whose
    // system locale writes decimal commas.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    env.insert(QStringLiteral("LC_NUMERIC"), QStringLiteral("de_DE.UTF-8"));
    env.insert(QString::fromLatin1(SeparatorCheck), QStringLiteral(","));
    child.setProcessEnvironment(env);
    // Naming the test function makes the child run frequencyTextAndHint alone, over every data
    // row.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("frequencyTextAndHint")});
    QVERIFY(child.waitForFinished(60000));
    // The child's output is shown when it fails.
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             child.readAllStandardOutput().constData());
}

void tst_presetbankmodel::glyphsFollowBandAndUse()
{
    FakeWindow w;
    w.Use(1, 1.08, bAM);
    w.Use(2, 87.5, bFM);
    w.Presets[3].Band = bAM; // an empty entry's band does not count
    // An empty preset takes ColorEmpty whatever its band, so preset 3 shows BT4OFF.
    QCOMPARE(w.Bank.PresetGlyphOff(1), QStringLiteral("BT0OFF"));
    QCOMPARE(w.Bank.PresetGlyphOn(2), QStringLiteral("BT2ON"));
    QCOMPARE(w.Bank.PresetGlyphOff(3), QStringLiteral("BT4OFF"));

    w.CurrentPreset = 2;
    // ShowPresetRow builds the looks of the row's ten buttons. The current preset 2 gets the ON
    // glyph.
    w.Bank.ShowPresetRow(1);
    QCOMPARE(w.Bank.Button(1).Glyph, QStringLiteral("BT0OFF"));
    QCOMPARE(w.Bank.Button(2).Glyph, QStringLiteral("BT2ON"));
    QCOMPARE(w.Bank.Button(3).Glyph, QStringLiteral("BT4OFF"));
    QVERIFY(!w.Bank.Button(3).ShowHint);

    // New colours reach the glyphs, captions and hints stay.
    w.ColorFM = 6;
    // RefreshPresetGlyphs rereads the colour fields, so FM glyphs change from 2 to 6.
    w.Bank.RefreshPresetGlyphs();
    QCOMPARE(w.Bank.Button(2).Glyph, QStringLiteral("BT6ON"));
    QCOMPARE(w.Bank.Button(2).Caption, QStringLiteral("02"));
}

void tst_presetbankmodel::rowsPageWithoutWrapping()
{
    FakeWindow w;
    w.Use(15, 90.0, bFM, QStringLiteral("Row two"));
    // Paging up from row 1 does not wrap to row 10 and paints no button.
    w.Bank.btNextPrevTopClick();
    QCOMPARE(w.VisibleRow, std::uint8_t(1));
    QCOMPARE(w.ButtonPaints, 0);

    w.Bank.btNextPrevBottomClick();
    QCOMPARE(w.VisibleRow, std::uint8_t(2));
    QCOMPARE(w.Bank.Button(1).Caption, QStringLiteral("11"));
    // Preset 15 is button 5 of row 2.
    QCOMPARE(w.Bank.Button(5).Hint, QStringLiteral("Row two (90# MHz)").replace(u'#', SystemDecimalSeparator()));

    w.VisibleRow = 10;
    const int paints = w.ButtonPaints;
    // From row 10, paging down neither moves nor paints.
    w.Bank.btNextPrevBottomClick();
    QCOMPARE(w.VisibleRow, std::uint8_t(10));
    QCOMPARE(w.ButtonPaints, paints);
}

void tst_presetbankmodel::storingKeepsBothMenusAscending()
{
    FakeWindow w;
    w.Use(3, 90.0, bFM, QStringLiteral("Three"));
    w.Use(12, 91.0, bFM, QStringLiteral("Twelve"));
    // Building the menus from scratch counts as the first rebuild.
    w.Bank.BuildPresetMenus();
    QCOMPARE(w.TrayItems, (QStringList{"f03", "f12"}));

    w.Frequency = 92.0;
    w.Names = {QStringLiteral("Seven")};
    // Preset 7 goes between 3 and 12, and the whole menu is rebuilt, which makes two rebuilds.
    w.Bank.StorePreset(7);
    QCOMPARE(w.TrayItems, (QStringList{"f03", "f07", "f12"}));
    QCOMPARE(w.MainItems, (QStringList{"m03", "m07", "m12"}));
    QCOMPARE(w.Captions, (QStringList{"Three", "Seven", "Twelve"}));
    QCOMPARE(w.Rebuilds, 2);

    w.Frequency = 93.0;
    w.Names = {QStringLiteral("Fifteen")};
    // Preset 15 comes after every item, so it is appended and no rebuild happens.
    w.Bank.StorePreset(15);
    QCOMPARE(w.Rebuilds, 2);
    QCOMPARE(w.Appends, 1);
    QCOMPARE(w.TrayItems, (QStringList{"f03", "f07", "f12", "f15"}));
    QCOMPARE(w.MainItems, (QStringList{"m03", "m07", "m12", "m15"}));

    // Storing over a used preset only renames its items.
    w.Names = {QStringLiteral("Seven again")};
    w.Bank.StorePreset(7);
    QCOMPARE(w.Captions, (QStringList{"Three", "Seven again", "Twelve", "Fifteen"}));

    // Clearing removes the preset's item from both menus.
    w.Bank.ClearPreset(7);
    QCOMPARE(w.TrayItems, (QStringList{"f03", "f12", "f15"}));
    QCOMPARE(w.MainItems, (QStringList{"m03", "m12", "m15"}));
    QCOMPARE(w.Bank.MenuEntries().size(), 3);
    w.Bank.ClearPreset(7); // an empty preset has no items
    QCOMPARE(w.TrayItems.size(), 3);
}

void tst_presetbankmodel::namesShowAsTyped()
{
    FakeWindow w;
    // Preset 100 gets item name f00.
    w.Use(100, 90.0, bFM, QStringLiteral("Rock & Roll"));
    w.Bank.BuildPresetMenus();
    QCOMPARE(w.TrayItems, QStringList{"f00"});
    // In Qt menu text & marks a shortcut letter, so a typed & is doubled.
    QCOMPARE(w.Captions, QStringList{"Rock && Roll"});

    // Tool tips show the hint as typed, and nothing while it is not shown.
    QTextDocument doc;
    // ToolTip output read as HTML gives back the hint exactly as typed, tags included. The braced
    // look lists caption, glyph, hint and whether the hint is shown.
    doc.setHtml(PresetBankModel::ToolTip({"00", "BT2OFF", "<b>Rock</b> & Roll", true}));
    QCOMPARE(doc.toPlainText(), QStringLiteral("<b>Rock</b> & Roll"));
    QVERIFY(PresetBankModel::ToolTip({"00", "BT2OFF", "Rock", false}).isEmpty());
}

void tst_presetbankmodel::storeTakesTheCardsStationAndTheTrimmedName()
{
    FakeWindow w;
    w.Frequency = 0.999;
    w.Band = bAM;
    w.Names = {QStringLiteral("  Talk  ")};
    w.Bank.StorePreset(23);
    const tFavorite &p = w.Presets[23];
    QVERIFY(p.Used && p.Active);
    QCOMPARE(p.Name, QStringLiteral("Talk"));
    QCOMPARE(p.Freq, 0.999);
    QCOMPARE(p.Band, bAM);
    // A preset that was never used offers an empty name.
    QCOMPARE(w.NamesOffered, QStringList{QString()});
    QCOMPARE(w.Selected, QList<int>{23});
    QCOMPARE(w.CurrentPreset, std::uint8_t(23));
    // Storing selects preset 23 and pages to its row 3. Button 3 there shows the AM ON glyph.
    QCOMPARE(w.VisibleRow, std::uint8_t(3));
    QCOMPARE(w.Bank.Button(3).Glyph, QStringLiteral("BT0ON"));

    // Cancelled: nothing changes, nothing is selected.
    w.Names = {std::nullopt};
    w.Frequency = 1.2;
    w.Bank.StorePreset(23);
    // Storing over a used preset offers its stored name, and cancelling leaves frequency and
    // selection untouched.
    QCOMPARE(w.NamesOffered.last(), QStringLiteral("Talk"));
    QCOMPARE(w.Presets[23].Freq, 0.999);
    QCOMPARE(w.Selected.size(), 1);
}

void tst_presetbankmodel::modes_data()
{
    QTest::addColumn<bool>("mem");
    QTest::addColumn<bool>("clr");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("memAfter");
    QTest::addColumn<bool>("clrAfter");
    // MEM arms only while CLR is off and the card's station is not already stored, but an armed
    // MEM always disarms. CLR arms where a preset holds the station, and it is refused while MEM
    // is armed.
    QTest::newRow("MEM arms") << false << false << false << "MEM" << true << false;
    QTest::newRow("MEM disarms") << true << false << false << "MEM" << false << false;
    QTest::newRow("MEM refused while CLR") << false << true << false << "MEM" << false << true;
    QTest::newRow("MEM refused while stored") << false << false << true << "MEM" << false
                                              << false;
    QTest::newRow("MEM stays armed while stored") << true << false << true << "MEM" << true
                                                  << false;
    QTest::newRow("CLR arms") << false << false << true << "CLR" << false << true;
    QTest::newRow("CLR disarms") << false << true << false << "CLR" << false << false;
    QTest::newRow("CLR refused while MEM") << true << false << false << "CLR" << true << false;
}

void tst_presetbankmodel::modes()
{
    QFETCH(bool, mem);
    QFETCH(bool, clr);
    QFETCH(bool, stored);
    QFETCH(QString, command);
    QFETCH(bool, memAfter);
    QFETCH(bool, clrAfter);
    FakeWindow w;
    w.MemArmed = mem;
    w.ClrArmed = clr;
    // A 0.005 MHz card snaps 95.085 to 95.08500000000001; the stored preset reads 95.085.
    w.Frequency = 95.0 + 17 * 0.005;
    w.Use(40, stored ? 95.085 : 95.09, bFM);
    if (command == u"MEM")
        w.Bank.Stations_Memory();
    else
        w.Bank.btClrClick();
    QCOMPARE(w.MemArmed, memAfter);
    QCOMPARE(w.ClrArmed, clrAfter);
    // Exactly one glyph update happens when a flag changes, and none when the command is refused.
    QCOMPARE(w.MemGlyphs + w.ClrGlyphs, int(mem != memAfter || clr != clrAfter));
}

void tst_presetbankmodel::aCancelledNameStillDisarmsMem()
{
    FakeWindow w;
    w.Bank.Stations_Memory();
    QVERIFY(w.MemArmed);
    w.Names = {std::nullopt};
    // In MEM mode a click prompts for a name. Cancelling still disarms, which makes two MEM glyph
    // updates in all.
    w.Bank.btRadioClick(4);
    QVERIFY(!w.MemArmed);
    QCOMPARE(w.MemGlyphs, 2);
    QCOMPARE(w.NamesOffered.size(), 1);
    QVERIFY(!w.Presets[4].Used);
    QVERIFY(w.Selected.isEmpty());

    // Armed again, an answered name stores into the clicked preset of the visible row.
    w.VisibleRow = 2;
    w.Bank.Stations_Memory();
    w.Names = {QStringLiteral("Jazz")};
    w.Bank.btRadioClick(4);
    QVERIFY(!w.MemArmed);
    QCOMPARE(w.Presets[14].Name, QStringLiteral("Jazz"));
}

void tst_presetbankmodel::clrOnAnEmptyPresetOnlyDisarms()
{
    FakeWindow w;
    w.Use(2, 90.0, bFM);
    w.Bank.btClrClick();
    // CLR is armed, but preset 5 is empty, so the click only disarms.
    w.Bank.btRadioClick(5);
    QVERIFY(!w.ClrArmed);
    QCOMPARE(w.ClrGlyphs, 2);
    QVERIFY(w.Presets[2].Used);
    QVERIFY(w.Selected.isEmpty());

    // Armed, a used preset is emptied instead of selected.
    w.Bank.BuildPresetMenus();
    w.Bank.btClrClick();
    // Preset 2 is used, so the click empties it and removes its menu item.
    w.Bank.btRadioClick(2);
    QVERIFY(!w.Presets[2].Used);
    QVERIFY(w.TrayItems.isEmpty());
    QVERIFY(w.Selected.isEmpty());
}

void tst_presetbankmodel::clicksTheCardCannotTakeDoNothing()
{
    FakeWindow w;
    w.Use(1, 1.08, bAM);
    w.Bank.btRadioClick(2); // empty, no mode
    QVERIFY(w.Selected.isEmpty());
    QVERIFY(w.NamesOffered.isEmpty());

    w.HasAM = false;
    // An AM preset on a card without AM ignores the click, even with CLR armed.
    w.Bank.btRadioClick(1);
    QVERIFY(w.Selected.isEmpty());
    w.Bank.btClrClick();
    w.Bank.btRadioClick(1);
    QVERIFY(w.ClrArmed); // the click did not reach the mode
    QVERIFY(w.Presets[1].Used);

    // An empty preset counts as FM.
    w.HasAM = true;
    w.HasFM = false;
    w.ClrArmed = false;
    w.MemArmed = true;
    // An empty preset counts as FM, so on a card without FM the MEM click is ignored and MEM stays
    // armed.
    w.Bank.btRadioClick(2);
    QVERIFY(w.MemArmed);
    QVERIFY(w.NamesOffered.isEmpty());

    w.HasFM = true;
    w.MemArmed = false;
    // Selecting marks the preset active.
    w.Bank.btRadioClick(1);
    QCOMPARE(w.Selected, QList<int>{1});
    QVERIFY(w.Presets[1].Active);
}

void tst_presetbankmodel::clearingOutsideTheVisibleRowTouchesNoButton()
{
    FakeWindow w;
    w.Use(25, 99.0, bFM, QStringLiteral("Far"));
    w.Bank.BuildPresetMenus();
    w.CurrentPreset = 25;
    w.Frequency = 99.0;
    w.Bank.ShowPresetRow(1);
    const int paints = w.ButtonPaints;

    // Clears the current preset 25, which lies in row 3 while row 1 is shown, so no button is
    // repainted. The retune finds nothing on 99.0, so the current preset becomes 0.
    w.Bank.Stations_Clear();
    QCOMPARE(w.ButtonPaints, paints);
    QVERIFY(!w.Presets[25].Used);
    QVERIFY(w.TrayItems.isEmpty() && w.MainItems.isEmpty());
    QCOMPARE(w.CurrentPreset, std::uint8_t(0));
    QCOMPARE(w.Retunes, 1);

    w.Bank.Stations_Clear(); // no current preset: nothing
    QCOMPARE(w.Retunes, 1);
}

void tst_presetbankmodel::clearingTheCurrentPresetLeavesItsTwinCurrent()
{
    FakeWindow w;
    w.Use(4, 101.0, bFM, QStringLiteral("First"));
    w.Use(9, 101.0, bFM, QStringLiteral("Twin"));
    w.Frequency = 101.0;
    w.Bank.BuildPresetMenus();
    w.SelectAndTunePreset(4);

    // Clearing the current preset triggers a retune, and FindPreset then finds preset 9 on the
    // same 101.0.
    w.Bank.ClearPreset(4);
    QCOMPARE(w.Bank.Button(4).Glyph, QStringLiteral("BT4OFF"));
    QVERIFY(!w.Bank.Button(4).ShowHint);
    QVERIFY(w.Bank.Button(4).Hint.isEmpty());
    // The retune found the twin on the same station: it is lit and it is the current one.
    QCOMPARE(w.CurrentPreset, std::uint8_t(9));
    QCOMPARE(w.Bank.Button(9).Glyph, QStringLiteral("BT2ON"));
    QCOMPARE(w.TrayItems, QStringList{"f09"});
}

void tst_presetbankmodel::clearAll()
{
    FakeWindow w;
    w.Use(1, 90.0, bFM, QStringLiteral("One"));
    w.Use(5, 91.0, bFM, QStringLiteral("Five"));
    w.Use(60, 92.0, bFM);
    // Set before clearing, to show that emptying a preset leaves this flag in place.
    w.Presets[5].Active = true;
    w.Bank.BuildPresetMenus();
    w.SelectAndTunePreset(5);

    w.Yes = false;
    // Clearing all asks first, and a No answer leaves the presets and menus as they were.
    w.Bank.Stations_ClearAll();
    QCOMPARE(w.Questions, QStringList{"Clear all presets|Are you sure ?"});
    QVERIFY(w.Presets[1].Used);
    QCOMPARE(w.TrayItems.size(), 3);

    w.Yes = true;
    w.Bank.Stations_ClearAll();
    for (int n = 1; n <= MaxPreset; ++n)
        QVERIFY(!w.Presets[std::size_t(n)].Used);
    QVERIFY(w.Presets[5].Active); // emptying leaves the marker
    // Every button of the visible row falls back to the empty glyph, no hint, and its plain
    // two-digit caption.
    for (int b = 1; b <= 10; ++b) {
        QCOMPARE(w.Bank.Button(b).Glyph, QStringLiteral("BT4OFF"));
        QVERIFY(!w.Bank.Button(b).ShowHint);
        QCOMPARE(w.Bank.Button(b).Caption, TwoDigits(b));
    }
    QVERIFY(w.TrayItems.isEmpty() && w.MainItems.isEmpty());
    QVERIFY(w.Bank.MenuEntries().isEmpty());
    QCOMPARE(w.CurrentPreset, std::uint8_t(0));
    QCOMPARE(w.Retunes, 1);
}

void tst_presetbankmodel::renameNeedsACurrentPreset()
{
    FakeWindow w;
    w.Use(2, 90.0, bFM, QStringLiteral("Old"));
    w.Use(3, 91.0, bFM, QStringLiteral("Other"));
    w.Bank.BuildPresetMenus();
    w.Bank.ShowPresetRow(1);
    w.Names = {QStringLiteral("New")};
    // With no current preset, both the popup's rename and the menu's rename refuse without
    // prompting.
    w.Bank.Popup_Rename(2);
    w.Bank.Stations_Rename();
    QVERIFY(w.NamesOffered.isEmpty());
    QCOMPARE(w.Presets[2].Name, QStringLiteral("Old"));

    w.SelectAndTunePreset(2);
    w.Bank.Stations_Rename();
    QCOMPARE(w.NamesOffered, QStringList{"Old"});
    QCOMPARE(w.Presets[2].Name, QStringLiteral("New"));
    // Renaming the current preset also updates the shown station name, the menu caption and the
    // lit button's hint.
    QCOMPARE(w.StationName, QStringLiteral("New"));
    QCOMPARE(w.Captions, (QStringList{"New", "Other"}));
    QVERIFY(w.Bank.Button(2).Hint.startsWith(u"New ("));

    // Renaming another preset from its popup: its hint shows, with its old text.
    const QString oldHint = w.Bank.Button(3).Hint;
    w.Names = {QStringLiteral(" Renamed ")};
    w.Bank.Popup_Rename(3);
    QCOMPARE(w.Presets[3].Name, QStringLiteral("Renamed"));
    QCOMPARE(w.Bank.Button(3).Hint, oldHint);
    QVERIFY(w.Bank.Button(3).ShowHint);
    // Preset 3 is not current, so the station name keeps the earlier rename.
    QCOMPARE(w.StationName, QStringLiteral("New"));
    QCOMPARE(w.Captions, (QStringList{"New", "Renamed"}));
}

void tst_presetbankmodel::popupItems()
{
    FakeWindow w;
    w.Use(12, 88.0, bFM);
    w.VisibleRow = 2;
    w.Frequency = 88.0;
    // The popup takes a button of the visible row: button 2 of row 2 is preset 12, which is used
    // and on the card's 88.0. The four flags differ for an empty preset off the station.
    QCOMPARE(w.Bank.btMenuPopup(2), (PresetPopupItems{false, true, true, true}));
    w.Frequency = 88.1;
    QCOMPARE(w.Bank.btMenuPopup(3), (PresetPopupItems{true, false, true, false}));

    // The popup stores into its own button's preset, with no mode armed or changed.
    w.Names = {QStringLiteral("Popup")};
    // Button 3 of row 2 is preset 13.
    w.Bank.Popup_Memory(3);
    QCOMPARE(w.Presets[13].Name, QStringLiteral("Popup"));
    QVERIFY(!w.MemArmed);
    w.Bank.Popup_Clear(2);
    QVERIFY(!w.Presets[12].Used);
}

void tst_presetbankmodel::whileScanningOnlyPopupMenuAndArrowsWork()
{
    FakeWindow w;
    w.Use(1, 90.0, bFM, QStringLiteral("One"));
    w.Use(2, 91.0, bFM);
    w.Bank.BuildPresetMenus();
    w.CurrentPreset = 2;
    w.Scanning = true;
    // Two names are queued, and none is taken while scanning.
    w.Names = {QStringLiteral("x"), QStringLiteral("y")};
    w.Bank.btRadioClick(1);
    w.Bank.Stations_Memory();
    w.Bank.btClrClick();
    w.Bank.Popup_Memory(3);
    w.Bank.Popup_Clear(1);
    w.Bank.Popup_Rename(1);
    w.Bank.Stations_Clear();
    w.Bank.Stations_Rename();
    w.Bank.Stations_ClearAll();
    QVERIFY(w.Selected.isEmpty());
    QVERIFY(!w.MemArmed && !w.ClrArmed);
    QVERIFY(w.NamesOffered.isEmpty() && w.Questions.isEmpty());
    QVERIFY(w.Presets[1].Used && w.Presets[2].Used);

    // While scanning the popup still offers all four items.
    QCOMPARE(w.Bank.btMenuPopup(1), (PresetPopupItems{true, true, true, true}));
    // A menu item name selects its preset, so m01 selects preset 1.
    w.Bank.FavMenu(u"m01");
    QCOMPARE(w.Selected, QList<int>{1});
    QVERIFY(w.Presets[1].Active);
    w.Bank.btNextPrevBottomClick();
    QCOMPARE(w.VisibleRow, std::uint8_t(2));
    // An unknown prefix selects nothing.
    w.Bank.FavMenu(u"x01");
    QCOMPARE(w.Selected.size(), 1);
}

QTEST_MAIN(tst_presetbankmodel)
#include "tst_presetbankmodel.moc"
