/*
 * Tests the presets editor's table model without a window, driving it only through its public
 * commands and queries. BankOf builds a bank with chosen slots used and named "P" plus their
 * number. FiveEntries wraps such a bank in a model whose current preset is 3, with one entry
 * selected. Empty gives a model over a fully cleared bank. Each slot then issues commands such as
 * Insert, Select, SetName or Load and checks the current preset, the selection, the entries, the
 * enable flags and the caption that follow.
 */
#include "data/PresetFile.h"
#include "editors/PresetsEditorModel.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Each pair is a preset number and a frequency in MHz; the number is used directly as the bank
// index. Anything below 2.0 counts as AM, so 0.531 and 1.62 become AM entries and 80.0 stays FM.
tFavorites BankOf(std::initializer_list<std::pair<int, double>> Entries)
{
    tFavorites bank = ClearedFavorites();
    for (const auto &[n, f] : Entries) {
        tFavorite &e = bank[static_cast<std::size_t>(n)];
        e.Used = true;
        e.Freq = f;
        e.Band = f < 2.0 ? bAM : bFM;
        e.Name = QStringLiteral("P%1").arg(n);
    }
    return bank;
}

// Five used entries 1..5 at 88..92 MHz, the current preset 3.
PresetsEditorModel FiveEntries(int Selected)
{
    PresetsEditorModel m(BankOf({{1, 88.0}, {2, 89.0}, {3, 90.0}, {4, 91.0}, {5, 92.0}}), 3, {},
                         PresetsCardLimits{}, 0.05, 1, 20);
    // Select runs after construction, so the selection can differ from the current preset 3 given
    // to the constructor.
    m.Select(Selected);
    return m;
}

PresetsEditorModel Empty(const PresetsCardLimits &Card = {})
{
    return PresetsEditorModel(ClearedFavorites(), 0, {}, Card, 0.05, 1, 20);
}

} // namespace

/// The presets editor's table rules without a window.
class tst_PresetsEditorModel : public QObject
{
    Q_OBJECT

private slots:
    void renumbering_data();
    void renumbering();
    void insertRefusals();
    void digits_data();
    void digits();
    void entryChanges();
    void duplicatesDisableSaving();
    void closeCheck_data();
    void closeCheck();
    void undoAndReload();
    void listenUsesTheEntrysBand();
    void fineStepCountsFMSteps();
    void files();
};

// Each row runs one command with entry k selected on the five-entry table. The current preset and
// the selection are expected to follow the entries they point at. "insert before current" (k=2)
// shifts 89..92 down one slot, so current 3 becomes 4 and the selection follows 89 to slot 3.
// Deleting or clearing the current entry sets current to 0. "delete before current" moves current
// 3 to 2.
void tst_PresetsEditorModel::renumbering_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("order"); // frequencies of entries 1..6, 0 = empty

    QTest::newRow("insert before current") << "insert" << 2 << 4 << 3 << "88 0 89 90 91 92";
    QTest::newRow("insert after current") << "insert" << 4 << 3 << 5 << "88 89 90 0 91 92";
    QTest::newRow("delete current") << "delete" << 3 << 0 << 3 << "88 89 91 92 0 0";
    QTest::newRow("delete before current") << "delete" << 2 << 2 << 2 << "88 90 91 92 0 0";
    // Entry 7 is empty, so nothing shifts and the selection stays on 7; renumbering also checks
    // the stored count for this row.
    QTest::newRow("delete an empty entry") << "delete" << 7 << 3 << 7 << "88 89 90 91 92 0";
    QTest::newRow("move current up") << "up" << 3 << 2 << 2 << "88 90 89 91 92 0";
    // MoveDown on 2 swaps 89 and 90, so current (entry 90) becomes 2 and the selection follows 89
    // to slot 3.
    QTest::newRow("move past current") << "down" << 2 << 2 << 3 << "88 90 89 91 92 0";
    QTest::newRow("clear current") << "clear" << 3 << 0 << 3 << "88 89 0 91 92 0";
    QTest::newRow("clear all") << "clearall" << 2 << 0 << 2 << "0 0 0 0 0 0";
}

void tst_PresetsEditorModel::renumbering()
{
    QFETCH(QString, command);
    QFETCH(int, k);
    PresetsEditorModel m = FiveEntries(k);
    // Counted before the command, so the "delete an empty entry" row can show that deleting an
    // empty slot stores nothing less.
    const int stored = m.StoredCount();
    if (command == "insert")
        m.Insert();
    else if (command == "delete")
        m.Delete();
    else if (command == "up")
        m.MoveUp();
    else if (command == "down")
        m.MoveDown();
    else if (command == "clear")
        m.Clear();
    else
        m.ClearAll();

    QTEST(m.Current(), "current");
    QTEST(m.Selected(), "selected");
    QStringList order;
    // Only entries 1..6 are listed because five used entries plus one inserted gap never reach
    // past slot 6.
    for (int n = 1; n <= 6; ++n)
        order << (m.Entry(n).Used ? QString::number(m.Entry(n).Freq) : QStringLiteral("0"));
    QTEST(order.join(' '), "order");
    if (command == "delete" && k == 7)
        QCOMPARE(m.StoredCount(), stored);
}

void tst_PresetsEditorModel::insertRefusals()
{
    // Selection 100 is the last slot, so there is no room to insert or to move down.
    PresetsEditorModel last = FiveEntries(100);
    QVERIFY(!last.CanInsert());
    QVERIFY(!last.CanMoveDown());

    // Slot 100 is used, so an insert would push it off the end. The model refuses, and calling
    // Insert anyway leaves both entries where they were.
    PresetsEditorModel full(BankOf({{1, 88.0}, {100, 99.0}}), 0, {}, {}, 0.05, 1, 20);
    QVERIFY(!full.CanInsert());
    full.Insert();
    QVERIFY(full.Entry(100).Used);
    QCOMPARE(full.Entry(1).Freq, 88.0);

    PresetsEditorModel none = Empty();
    QVERIFY(!none.CanInsert());
    QVERIFY(!none.CanDelete());
    QVERIFY(!none.CanMoveUp());

    // The entry that falls off the end of the list is dropped, the list keeps 100 entries.
    PresetsEditorModel m(BankOf({{1, 88.0}, {99, 98.0}}), 0, {}, {}, 0.05, 1, 20);
    // In this model the selection starts on entry 1, so the insert shifts 88 to slot 2 and 98 from
    // slot 99 to slot 100, which is empty.
    m.Insert();
    QVERIFY(!m.Entry(1).Used);
    QCOMPARE(m.Entry(100).Freq, 98.0);
    QCOMPARE(m.StoredCount(), 2);
}

// Digits is six characters, right aligned, in kHz. For example, 87.5 MHz gives " 87500" with the
// point shown. AM 0.531 gives "   531" with no point, while AM 1.62 shows the point. 80.0 is below
// the default card's FM range, so it is flagged out of range.
void tst_PresetsEditorModel::digits_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<bool>("point");
    QTest::addColumn<bool>("outOfRange");

    QTest::newRow("87.5") << 87.5 << " 87500" << true << false;
    QTest::newRow("0.531") << 0.531 << "   531" << false << false;
    QTest::newRow("1.62") << 1.62 << "  1620" << true << false;
    QTest::newRow("108.0") << 108.0 << "108000" << true << false;
    QTest::newRow("80 below the card") << 80.0 << " 80000" << true << true;
}

void tst_PresetsEditorModel::digits()
{
    QFETCH(double, frequency);
    PresetsEditorModel m(BankOf({{1, frequency}}), 0, {}, {}, 0.05, 1, 20);
    QTEST(m.Digits(), "digits");
    QTEST(m.PointVisible(), "point");
    QTEST(m.OutOfRange(), "outOfRange");
    // The slider works in kHz, for example 87.5 MHz gives 87500.
    QCOMPARE(m.SliderValue(), qRound(frequency * 1000));
}

void tst_PresetsEditorModel::entryChanges()
{
    // An empty entry shows 76.0 in red and stays empty.
    PresetsEditorModel m = Empty();
    // An empty entry also reports out of range and allows tuning only upwards from 76.0.
    QCOMPARE(m.Digits(), QStringLiteral(" 76000"));
    QVERIFY(m.OutOfRange());
    QVERIFY(!m.Entry(1).Used);
    QVERIFY(!m.CanTunePrev());
    QVERIFY(m.CanTuneNext());
    QCOMPARE(m.SliderHint(), QStringLiteral("76") + SystemDecimalSeparator() + "000 MHz");

    // The slider stores a snapped frequency and makes the entry used, without a name.
    m.MoveSlider(100040);
    QVERIFY(m.Entry(1).Used);
    QCOMPARE(m.Entry(1).Name, QString());
    QVERIFY(SameFrequency(m.Entry(1).Freq, 100.05));
    QCOMPARE(m.StoredCount(), 1);

    // A typed name makes an empty entry a used FM entry at 87.0 MHz.
    m.Select(2);
    m.SetName(QStringLiteral("Jazz"));
    QVERIFY(m.Entry(2).Used);
    QCOMPARE(m.Entry(2).Band, bFM);
    QCOMPARE(m.Entry(2).Freq, 87.0);

    // The band buttons go to the band minimum; fine tuning walks the grid and stops at the edge.
    m.ChooseBand(bAM);
    QCOMPARE(m.Entry(2).Band, bAM);
    QCOMPARE(m.Entry(2).Freq, 0.531);
    QCOMPARE(m.SliderMin(), 531);
    QCOMPARE(m.SliderHint(), QStringLiteral("531 kHz"));
    // On AM the fine step is 9 kHz, so 531 goes to 540. The first TunePrev returns to 531 and the
    // second stays there at the band edge.
    m.TuneNext();
    QCOMPARE(m.SliderValue(), 540);
    m.TunePrev();
    m.TunePrev();
    QCOMPARE(m.SliderValue(), 531);
    QVERIFY(!m.CanTunePrev());
}

// Entries 2 and 3 are both sent to the AM minimum of 0.531 MHz, so they hold the same frequency.
// That duplicate turns off both OK and Save until one of them moves.
void tst_PresetsEditorModel::duplicatesDisableSaving()
{
    PresetsEditorModel m(BankOf({{2, 90.0}, {3, 91.0}}), 0, {}, {}, 0.05, 1, 20);
    QVERIFY(m.CanOk()); // preset 1 is empty
    QVERIFY(m.CanSave());
    m.Select(2);
    m.ChooseBand(bAM);
    m.Select(3);
    m.ChooseBand(bAM);
    QVERIFY(m.Duplicated());
    QVERIFY(!m.CanOk());
    QVERIFY(!m.CanSave());
    // Entry 3 is still selected, so it moves to 540 kHz and the duplicate is gone.
    m.TuneNext();
    QVERIFY(m.CanOk());

    // An empty table writes a file the reader would refuse: Save stays off.
    m.ClearAll();
    QVERIFY(m.CanOk());
    QVERIFY(!m.CanSave());
}

// Names are compared ignoring case and trailing blanks, and frequencies that print the same count
// as equal, so 88.0004 matches 88.0.
void tst_PresetsEditorModel::closeCheck_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<bool>("changed");

    QTest::newRow("unchanged") << "P1" << 88.0 << false;
    QTest::newRow("case only") << "p1" << 88.0 << false;
    QTest::newRow("trailing blank") << "P1 " << 88.0 << false;
    QTest::newRow("same text") << "P1" << 88.0004 << false;
    QTest::newRow("renamed") << "Other" << 88.0 << true;
    QTest::newRow("moved") << "P1" << 88.1 << true;
}

void tst_PresetsEditorModel::closeCheck()
{
    QFETCH(QString, name);
    QFETCH(double, frequency);
    const tFavorite before = BankOf({{1, 88.0}})[1];
    tFavorite after = before;
    after.Name = name;
    after.Freq = frequency;
    QTEST(PresetsEditorModel::EntriesDiffer(before, after), "changed");

    // A name typed in the editor is compared the same way.
    PresetsEditorModel m(BankOf({{1, 88.0}}), 0, {}, {}, 0.05, 1, 20);
    m.SetName(name);
    // The expectation applies the same rule: the trimmed name compared case-insensitively with
    // "P1".
    QCOMPARE(m.Changed(), name.trimmed().compare(QStringLiteral("P1"), Qt::CaseInsensitive) != 0);

    // Storing into an empty slot is a change.
    PresetsEditorModel stored = Empty();
    stored.Select(5);
    stored.MoveSlider(95000);
    QVERIFY(stored.Changed());
    // Only looking at empty entries is not, although they now hold 76.0 MHz; OK hands them back cleared.
    PresetsEditorModel looked = Empty();
    looked.Select(7);
    QVERIFY(!looked.Changed());
    // Entry 7 was only selected, yet Result gives it back equal to tFavorite::Cleared().
    QCOMPARE(looked.Result()[7], tFavorite::Cleared());
}

// The rename of entry 2 and the clear of entry 4 are separate edits. Undo with entry 2 selected
// restores only entry 2, and entry 4 stays cleared. Reload then brings back the whole loaded
// table, including current preset 3, and leaves nothing changed.
void tst_PresetsEditorModel::undoAndReload()
{
    PresetsEditorModel m = FiveEntries(2);
    m.SetName(QStringLiteral("New"));
    m.Select(4);
    m.Clear();
    m.Select(2);
    m.Undo();
    QCOMPARE(m.Entry(2).Name, QStringLiteral("P2"));
    QVERIFY(!m.Entry(4).Used);

    m.Select(3);
    m.Clear();
    QCOMPARE(m.Current(), 0);
    m.Reload();
    QCOMPARE(m.Current(), 3);
    QVERIFY(!m.Changed());
}

// Entry 1 is FM at 80.0, below the card's FM range: it can be listened to, but not in range. Entry
// 2 is AM at 0.999 and lies in range on a card with AM. Entry 4 is empty, so Listen is off.
void tst_PresetsEditorModel::listenUsesTheEntrysBand()
{
    PresetsCardLimits card; // FM 87..108 and AM
    PresetsEditorModel m(BankOf({{1, 80.0}, {2, 0.999}, {3, 95.0}}), 0, {}, card, 0.05, 1, 20);
    QVERIFY(m.CanListen());
    QVERIFY(!m.ListenInRange());
    m.Select(2);
    QVERIFY(m.CanListen());
    QVERIFY(m.ListenInRange());
    m.Select(3);
    QVERIFY(m.ListenInRange());
    m.Select(4);
    QVERIFY(!m.CanListen());

    // Without AM on the card, the AM entry can neither be listened to nor counted in range.
    card.HasAM = false;
    PresetsEditorModel fmOnly(BankOf({{1, 0.999}}), 0, {}, card, 0.05, 1, 20);
    QVERIFY(!fmOnly.CanListen());
    QVERIFY(fmOnly.OutOfRange());
}

void tst_PresetsEditorModel::fineStepCountsFMSteps()
{
    PresetsCardLimits card;
    card.FMStep = 0.025;
    // A fine step of 0.1 MHz on a 0.025 MHz card grid is 4 card steps, shown as 100 kHz. The step
    // slider runs from 1 to 8 here. StepDown at 1 stays at 25 kHz, and StepUp at 8 stays at 200
    // kHz.
    PresetsEditorModel m(BankOf({{1, 87.0}}), 0, {}, card, 0.1, 1, 8);
    QCOMPARE(m.StepSliderValue(), 4);
    QCOMPARE(m.StepKHz(), 100);
    m.TuneNext();
    QVERIFY(SameFrequency(m.Entry(1).Freq, 87.1));
    m.SetStepSlider(1);
    QCOMPARE(m.StepKHz(), 25);
    m.StepDown();
    QCOMPARE(m.StepKHz(), 25);
    m.SetStepSlider(8);
    m.StepUp();
    QCOMPARE(m.StepKHz(), 200);
    m.StepDown();
    QCOMPARE(m.StepKHz(), 175);
}

// A new model shows "Internal" in its caption and counts as untitled until Save gives it a file
// name.
void tst_PresetsEditorModel::files()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.kvp"));

    PresetsEditorModel m = FiveEntries(1);
    QCOMPARE(m.Caption(), QStringLiteral("Edit presets - Internal"));
    QVERIFY(m.Untitled());
    QVERIFY(m.Save(path).Ok);
    QVERIFY(!m.Untitled());
    QCOMPARE(m.Caption(), QStringLiteral("Edit presets - ") + path);

    PresetsEditorModel other = Empty();
    QVERIFY(!other.OpenNeedsQuestion());
    // The selection on 7 is reset to entry 1 by the load. OpenNeedsQuestion, false on the fresh
    // empty model, is true after the load.
    other.Select(7);
    QCOMPARE(other.Load(path), lrOk);
    QCOMPARE(other.Selected(), 1);
    QCOMPARE(other.FileName(), path);
    QCOMPARE(other.StoredCount(), 5);
    QVERIFY(other.OpenNeedsQuestion());

    // A corrupt file leaves the table as it was.
    const QString bad = dir.filePath(QStringLiteral("bad.kvp"));
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("no presets here\r\n");
    f.close();
    QCOMPARE(other.Load(bad), lrCorrupt);
    QCOMPARE(other.FileName(), path);
    QCOMPARE(other.StoredCount(), 5);
    QCOMPARE(PresetsEditorModel::LoadErrorText(lrCorrupt), QStringLiteral("The presets files is corrupt"));
    // A file that cannot be opened reports lrReadError, which is distinct from lrCorrupt.
    QCOMPARE(other.Load(dir.filePath(QStringLiteral("missing.kvp"))), lrReadError);

    // A failed write keeps the chosen name and the caption.
    const QString unwritable = dir.filePath(QStringLiteral("no/such/folder/b.kvp"));
    QVERIFY(!other.Save(unwritable).Ok);
    // The failed save still records the new file name, but the caption keeps showing the last
    // successfully used path.
    QCOMPARE(other.FileName(), unwritable);
    QCOMPARE(other.Caption(), QStringLiteral("Edit presets - ") + path);
}

QTEST_GUILESS_MAIN(tst_PresetsEditorModel)
#include "tst_presetseditormodel.moc"
