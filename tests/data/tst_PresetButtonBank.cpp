// The preset buttons' bank without widgets: which station may be dropped, what a
// drop, Clear and Clear all do to the bank (live or a working copy), the hints
// and the button names.

#include "data/PresetButtonBank.h"
#include "radio/RadioUnits.h"

#include <QtTest>

class tst_PresetButtonBank : public QObject {
    Q_OBJECT

private slots:
    void dropRefusedOnEqualPreset();
    void dropMakesCurrent();
    void clearAndClearAll();
    void workingCopyLeavesTheBank();
    void hintsAndButtons();
    void glyphSets();
};

void tst_PresetButtonBank::dropRefusedOnEqualPreset()
{
    tFavorites bank = ClearedFavorites();
    std::uint8_t current = 0;
    // The bank works on bank and current themselves: the edits to bank below change what CanDrop
    // sees, and Drop and Clear write back into both.
    PresetButtonBank presets(bank, current);
    const tPresetStation station{QStringLiteral("News"), 98.5, bFM};
    QVERIFY(presets.CanDrop(station));
    // Index 100 is the last entry and is included in the duplicate check.
    bank[100] = {QStringLiteral("x"), 98.5004, bFM, false, true};
    QVERIFY(!presets.CanDrop(station)); // same "000.000" text, same band
    // The refused drop returns -1 and leaves slot 5 unused.
    QCOMPARE(presets.Drop(5, station), -1);
    QVERIFY(!bank[5].Used);
    bank[100].Band = bAM;
    QVERIFY(presets.CanDrop(station));
    bank[100] = {QStringLiteral("x"), 98.5, bFM, false, false}; // an unused entry does not count
    QVERIFY(presets.CanDrop(station));
    // Slots 0 and 101 lie outside 1..100, so the drop is refused.
    QCOMPARE(presets.Drop(0, station), -1);
    QCOMPARE(presets.Drop(101, station), -1);
}

void tst_PresetButtonBank::dropMakesCurrent()
{
    tFavorites bank = ClearedFavorites();
    bank[3] = {QStringLiteral("Old"), 90.0, bFM, true, true};
    std::uint8_t current = 3;
    PresetButtonBank presets(bank, current);
    QVERIFY(presets.IsLive());
    const tPresetStation station{QStringLiteral("Talk"), 0.531, bAM};
    // Drop returns the slot that was current before the drop, here 3 itself.
    QCOMPARE(presets.Drop(3, station), 3); // a drop may overwrite a used preset
    QCOMPARE(bank[3], (tFavorite{QStringLiteral("Talk"), 0.531, bAM, true, true}));
    bank[3].Band = bFM; // so that the same station may be dropped again
    // Dropping on 7 clears Active on the old current slot 3, moves current to 7 and returns the
    // old 3.
    QCOMPARE(presets.Drop(7, station), 3);
    QVERIFY(!bank[3].Active);
    QVERIFY(bank[7].Active && bank[7].Used);
    QCOMPARE(current, std::uint8_t{7});
}

void tst_PresetButtonBank::clearAndClearAll()
{
    tFavorites bank = ClearedFavorites();
    bank[7] = {QStringLiteral("A"), 0.6, bAM, true, true};
    bank[8] = {QStringLiteral("B"), 99.0, bFM, false, true};
    std::uint8_t current = 7;
    PresetButtonBank presets(bank, current);
    // Clearing a slot that is not current leaves current alone.
    QVERIFY(presets.Clear(8));
    QCOMPARE(current, std::uint8_t{7});
    QVERIFY(presets.Clear(7));
    // The cleared slot keeps its Active flag, but because it was current, current drops to 0.
    QCOMPARE(bank[7], (tFavorite{QString(), 0.0, bAM, true, false}));
    QCOMPARE(current, std::uint8_t{0});
    // Slot 0 cannot be cleared.
    QVERIFY(!presets.Clear(0));

    current = 8;
    // Traced across the three calls: a true second argument fills every entry as FM at 76.0, and
    // false fills AM at 0.531. A true first argument moves FM to 87.0. Current keeps the value set
    // here.
    presets.ClearAll(false, true);
    QCOMPARE(bank[1], (tFavorite{QString(), 76.0, bFM, false, false}));
    QCOMPARE(bank[100].Freq, 76.0);
    QCOMPARE(current, std::uint8_t{8});
    presets.ClearAll(false, false);
    QCOMPARE(bank[50].Band, bAM);
    QCOMPARE(bank[50].Freq, 0.531);
    QCOMPARE(bank[0], tFavorite::Cleared());
    presets.ClearAll(true, true);
    QCOMPARE(bank[50].Band, bFM);
    QCOMPARE(bank[50].Freq, 87.0);
}

void tst_PresetButtonBank::workingCopyLeavesTheBank()
{
    tFavorites bank = ClearedFavorites();
    bank[2] = {QStringLiteral("Jazz"), 95.5, bFM, true, true};
    const tFavorites original = bank;
    // The working copy takes bank with current 2. The edits below go to the copy only, and the
    // final compare shows the source unchanged.
    const std::unique_ptr<PresetButtonBank> copy = PresetButtonBank::WorkingCopy(bank, 2);
    QVERIFY(!copy->IsLive());
    QCOMPARE(copy->Drop(10, {QStringLiteral("????"), 88.0, bFM}), 2);
    QVERIFY(copy->Clear(2));
    copy->ClearAll(true, false);
    // The drop on 10 made 10 current, and ClearAll left it so.
    QCOMPARE(int(copy->Current()), 10);
    QVERIFY(!copy->Preset(10).Used);
    QCOMPARE(bank, original);
}

void tst_PresetButtonBank::hintsAndButtons()
{
    // A blank name gives a hint of three integer digits, the system decimal separator and three
    // decimals; an unused preset gives no hint.
    QCOMPARE(PresetButtonBank::ButtonHint({QStringLiteral("   "), 98.5, bFM, false, true}),
             QStringLiteral("098") + SystemDecimalSeparator() + QStringLiteral("500"));
    QCOMPARE(PresetButtonBank::ButtonHint({QStringLiteral("x"), 98.5, bFM, false, false}), QString());
    QCOMPARE(PresetButtonBank::DropHint({QStringLiteral("  "), 0.531, bAM, false, true}),
             QStringLiteral("   - 000") + SystemDecimalSeparator() + QStringLiteral("531"));
    // A button name must end in exactly two ASCII digits: 01 to 99 map straight, 00 maps to 100,
    // and anything else gives 0.
    QCOMPARE(PresetOfButtonName(u"btRadio01"), 1);
    QCOMPARE(PresetOfButtonName(u"btRadio99"), 99);
    QCOMPARE(PresetOfButtonName(u"btRadio00"), 100);
    QCOMPARE(PresetOfButtonName(u"btRadio1"), 0);
    QCOMPARE(PresetOfButtonName(u"btRadio1x"), 0);
    QCOMPARE(PresetOfButtonName(u"btHelp"), 0);
    QCOMPARE(PresetOfTwoDigits(u"07"), 7);
    QCOMPARE(PresetOfTwoDigits(u"00"), 100);
    QCOMPARE(PresetOfTwoDigits(u"\u0663\u0663"), 0); // digits of another script name no button
}

void tst_PresetButtonBank::glyphSets()
{
    const tPresetGlyphSets sets{3, 6, 1};
    // Used presets take the set of their band, AM the first and FM the second; an unused one takes
    // the third whatever its band.
    QCOMPARE(PresetGlyphSet({QStringLiteral("a"), 0.6, bAM, false, true}, sets), 3);
    QCOMPARE(PresetGlyphSet({QStringLiteral("f"), 99.0, bFM, false, true}, sets), 6);
    QCOMPARE(PresetGlyphSet({QString(), 0.6, bAM, true, false}, sets), 1); // empty, whatever its band
}

QTEST_GUILESS_MAIN(tst_PresetButtonBank)
#include "tst_PresetButtonBank.moc"
