/*
 * Tests OrganizerPresets, which holds a reference to a tFavorites bank and to the current preset
 * index. Each test owns both locally, edits bank entries directly between calls and reads the
 * effects back. The cases cover when a tree node may be dropped, how a drop moves the current
 * preset, what Clear and ClearAll reset, and the static helpers that build hints and map button
 * names to preset numbers.
 */
#include "editors/OrganizerModel.h"
#include "editors/OrganizerPresets.h"
#include "radio/RadioUnits.h"

#include <QtTest>

class tst_OrganizerPresets : public QObject {
    Q_OBJECT

private slots:
    void dropRefusedOnEqualPreset();
    void dropMakesCurrent();
    void clearAndClearAll();
    void hintsAndButtons();
};

void tst_OrganizerPresets::dropRefusedOnEqualPreset()
{
    tFavorites bank = ClearedFavorites();
    std::uint8_t current = 0;
    OrganizerPresets presets(bank, current);
    OrganizerModel model;
    OrganizerNode &station = model.InsertFirstChild(model.Root(), "News", std::make_shared<tStation>(0, 1, bFM, 98.5));
    OrganizerNode &folder = model.InsertFirstChild(model.Root(), "F", std::make_shared<tFolder>(0, 2));
    QVERIFY(presets.CanDrop(&station));
    QVERIFY(!presets.CanDrop(&folder));
    QVERIFY(!presets.CanDrop(nullptr));
    // presets holds the bank by reference, so this assignment is seen by the next CanDrop without
    // building a new OrganizerPresets.
    bank[100] = {QStringLiteral("x"), 98.5004, bFM, false, true};
    QVERIFY(!presets.CanDrop(&station)); // same "000.000" text, same band
    bank[100].Band = bAM;
    QVERIFY(presets.CanDrop(&station));
    bank[100] = {QStringLiteral("x"), 98.5, bFM, false, false}; // an unused entry does not count
    QVERIFY(presets.CanDrop(&station));
}

void tst_OrganizerPresets::dropMakesCurrent()
{
    tFavorites bank = ClearedFavorites();
    bank[3] = {QStringLiteral("Old"), 90.0, bFM, true, true};
    std::uint8_t current = 3;
    OrganizerPresets presets(bank, current);
    OrganizerModel model;
    OrganizerNode &station = model.InsertFirstChild(model.Root(), "Talk", std::make_shared<tStation>(0, 1, bAM, 0.531));
    // Drop returns the current preset as it was before the drop: 3 here, because 3 was current,
    // and 3 again on the drop onto 7, after which current becomes 7.
    QCOMPARE(presets.Drop(3, station), std::uint8_t{3}); // a drop may overwrite a used preset
    QCOMPARE(bank[3], (tFavorite{QStringLiteral("Talk"), 0.531, bAM, true, true}));
    QCOMPARE(presets.Drop(7, station), std::uint8_t{3});
    QVERIFY(!bank[3].Active);
    QVERIFY(bank[7].Active && bank[7].Used);
    QCOMPARE(current, std::uint8_t{7});
}

void tst_OrganizerPresets::clearAndClearAll()
{
    tFavorites bank = ClearedFavorites();
    bank[7] = {QStringLiteral("A"), 0.6, bAM, true, true};
    bank[8] = {QStringLiteral("B"), 99.0, bFM, false, true};
    std::uint8_t current = 7;
    OrganizerPresets presets(bank, current);
    // Clearing a preset that is not current leaves current alone; clearing the current one (7)
    // sets current to 0.
    presets.Clear(8);
    QCOMPARE(current, std::uint8_t{7});
    presets.Clear(7);
    QCOMPARE(bank[7], (tFavorite{QString(), 0.0, bAM, true, false}));
    QCOMPARE(current, std::uint8_t{0});

    current = 8;
    // With these arguments every entry from 1 to 100 becomes an unused FM entry at 76.0, and
    // current is kept.
    presets.ClearAll(false, true);
    QCOMPARE(bank[1], (tFavorite{QString(), 76.0, bFM, false, false}));
    QCOMPARE(bank[100].Freq, 76.0);
    QCOMPARE(current, std::uint8_t{8});
    // With the second argument false the reset uses AM at 0.531 instead; entry 0 still ends equal
    // to tFavorite::Cleared().
    presets.ClearAll(false, false);
    QCOMPARE(bank[50].Band, bAM);
    QCOMPARE(bank[50].Freq, 0.531);
    QCOMPARE(bank[0], tFavorite::Cleared());
}

void tst_OrganizerPresets::hintsAndButtons()
{
    // A blank name falls back to the frequency, written with three digits, the system decimal
    // separator and three more; building the expected text from SystemDecimalSeparator keeps the
    // check valid in any locale.
    QCOMPARE(OrganizerPresets::ButtonHint({QStringLiteral("   "), 98.5, bFM, false, true}),
             QStringLiteral("098") + SystemDecimalSeparator() + QStringLiteral("500"));
    QCOMPARE(OrganizerPresets::ButtonHint({QStringLiteral("x"), 98.5, bFM, false, false}), QString());
    QCOMPARE(OrganizerPresets::DropHint({QStringLiteral("  "), 0.531, bAM, false, true}),
             QStringLiteral("   - 000") + SystemDecimalSeparator() + QStringLiteral("531"));
    // A two-digit suffix gives 1 to 99 directly and "00" gives 100; a one-digit suffix or any
    // other name gives 0.
    QCOMPARE(OrganizerPresets::PresetOfButton(u"btRadio01"), 1);
    QCOMPARE(OrganizerPresets::PresetOfButton(u"btRadio99"), 99);
    QCOMPARE(OrganizerPresets::PresetOfButton(u"btRadio00"), 100);
    QCOMPARE(OrganizerPresets::PresetOfButton(u"btRadio1"), 0);
    QCOMPARE(OrganizerPresets::PresetOfButton(u"btHelp"), 0);
}

QTEST_GUILESS_MAIN(tst_OrganizerPresets)
#include "tst_organizerpresets.moc"
