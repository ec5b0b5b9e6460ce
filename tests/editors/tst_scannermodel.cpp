// The band scanner's logic on a simulated card: the scan over the band, the
// found rows and their descriptions, fine tuning between neighbours and the
// presets of the working copy.

#include "editors/ScannerModel.h"

#include "data/NumberText.h"
#include "platform/StationTable.h"
#include "radio/TRadioCard.h"
#include "support/SimulatedCard.h"

#include <QTest>

#include <memory>

namespace {

using korvalo::StationTable;

/// Scans in 0.05 MHz steps, which lie on the grid of every card model.
ScannerModel ModelFor(TRadioCard &Card, const tFavorites &Bank = ClearedFavorites(),
                      std::uint8_t Current = 0, double FineStep = 0.1)
{
    // The model gets the card's band and limits, a scan step of 0.05 MHz and the fine step in MHz
    // (0.1 by default). The scan grid therefore comes from the caller, not from the card's own
    // step.
    return ScannerModel(Bank, Current, Card.Band(), Card.BandMin(), Card.BandMax(), 0.05, FineStep);
}

// Only slot N is used; the band defaults to FM.
tFavorites BankWith(int N, const QString &Name, double Freq, tBand Band = bFM)
{
    tFavorites bank = ClearedFavorites();
    auto &p = bank[static_cast<std::size_t>(N)];
    p.Name = Name;
    p.Freq = Freq;
    p.Band = Band;
    p.Used = true;
    return bank;
}

/// Row R dropped on preset N, as the preset buttons do it: -1 when refused.
int Drop(ScannerModel &Model, int R, int N)
{
    // Offered gives no station for a row that does not exist, for example -1, so Drop returns -1
    // without touching the presets.
    const std::optional<tPresetStation> offered = Model.Offered(R);
    return offered ? Model.Presets().Drop(N, *offered) : -1;
}

// ScanStep returns false once the band is done. EndScan must still follow to finish the scan.
void RunScan(ScannerModel &Model, TRadioCard &Card)
{
    Model.BeginScan();
    while (Model.ScanStep(Card)) {
    }
    Model.EndScan();
}

} // namespace

class tst_ScannerModel : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets a fresh table of four stations: stereo at 88.0, mono at 95.5, tuned only at
    // 101.1 and mono at 107.95. cleanup restores the default so no test sees another's stations.
    void init()
    {
        StationTable::setActive(StationTable({{88.0, StationTable::Band::FM, StationTable::Reception::Stereo},
                                              {95.5, StationTable::Band::FM, StationTable::Reception::Mono},
                                              {101.1, StationTable::Band::FM, StationTable::Reception::Tuned},
                                              {107.95, StationTable::Band::FM, StationTable::Reception::Mono}}));
    }
    void cleanup() { StationTable::resetActive(); }

    void scanCoversTheBandInWholeSteps()
    {
        auto card = SimulatedCard(mAztech);
        ScannerModel model = ModelFor(*card, BankWith(7, QStringLiteral("Jazz"), 95.5));
        RunScan(model, *card);
        // From 87.0 to 108.0 in 0.05 MHz steps is 420 steps, which gives 421 samples with both
        // ends included.
        QCOMPARE(model.Samples().size(), std::size_t(421));
        QCOMPARE(model.Samples().front().Freq, 87.0);
        QCOMPARE(model.Samples().back().Freq, 108.0);
        QVERIFY(!model.Scanning());
        QCOMPARE(card->Frequency(), 108.0);
        QCOMPARE(model.Rows().size(), std::size_t(4));
        // Row 1 is 95.5 MHz, which used FM preset 7 names "Jazz". Row 0 at 88.0 has no preset, so
        // it has no description.
        const tFoundRow &jazz = model.Rows()[1];
        QCOMPARE(jazz.Caption, FormatFrequency(95.5));
        QCOMPARE(jazz.Description, QStringLiteral("Jazz"));
        QCOMPARE(model.Rows()[0].Description, QString());
        int stations = 0;
        for (const tScanSample &s : model.Samples())
            stations += s.Level == StationLevel;
        QCOMPARE(stations, 4);
        // Rescanning starts afresh.
        RunScan(model, *card);
        // The second scan yields the same counts, so the samples and rows from the first scan were
        // replaced, not appended.
        QCOMPARE(model.Samples().size(), std::size_t(421));
        QCOMPARE(model.Rows().size(), std::size_t(4));
    }

    void stationLetters_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("letters");
        // A card with a stereo indicator shows S for the stereo station and M for the rest,
        // including the merely tuned 101.1. A card without one shows T for every station, and its
        // 88.0 sample is not marked stereo.
        QTest::newRow("stereo indicator") << int(mAztech) << QStringList{"S", "M", "M", "M"};
        QTest::newRow("none") << int(mZoltrix) << QStringList{"T", "T", "T", "T"};
    }
    void stationLetters()
    {
        QFETCH(int, model);
        QFETCH(QStringList, letters);
        auto card = SimulatedCard(static_cast<tModel>(model));
        ScannerModel scanner = ModelFor(*card);
        RunScan(scanner, *card);
        QStringList found;
        for (const tFoundRow &r : scanner.Rows())
            found << r.Letter;
        QCOMPARE(found, letters);
        for (const tScanSample &s : scanner.Samples())
            if (s.Freq == 88.0)
                QCOMPARE(s.Stereo, letters.front() == "S");
    }

    void stopEndsAfterTheCurrentStep()
    {
        auto card = SimulatedCard(mAztech);
        ScannerModel model = ModelFor(*card);
        // Five steps sample 87.0, 87.05, 87.1, 87.15 and 87.2. After RequestStop, EndScan ends the
        // scan with the card left on the last sampled frequency.
        model.BeginScan();
        for (int i = 0; i < 5; ++i)
            QVERIFY(model.ScanStep(*card));
        model.RequestStop();
        QVERIFY(model.StopRequested());
        model.EndScan();
        QCOMPARE(model.Samples().size(), std::size_t(5));
        QCOMPARE(card->Frequency(), 87.2);
    }

    void descriptionOnlyFromUsedPresetsOfTheBand()
    {
        // At 95.5 MHz, preset 3 is AM and preset 5 is unused, so only FM preset 9 ("Pop") can
        // describe the row. 95.55 matches no preset at all.
        tFavorites bank = BankWith(3, QStringLiteral("Talk"), 95.5, bAM);
        bank[5].Name = QStringLiteral("Old");
        bank[5].Freq = 95.5; // not used
        bank[9] = bank[3];
        bank[9].Band = bFM;
        bank[9].Name = QStringLiteral("Pop");
        auto card = SimulatedCard(mAztech);
        ScannerModel model = ModelFor(*card, bank);
        QCOMPARE(model.Describe(FormatFrequency(95.5)), QStringLiteral("Pop"));
        QCOMPARE(model.Describe(FormatFrequency(95.55)), QString());
    }

    void fineTuning_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("up");
        QTest::addColumn<double>("fineStep");
        QTest::addColumn<double>("expected"); // 0 for refused
        // Rows: 088.000 095.500 101.100 107.950.
        QTest::newRow("first row down") << 0 << false << 0.1 << 87.9;
        QTest::newRow("first row down to the band's end") << 0 << false << 2.0 << 87.0;
        QTest::newRow("last row up to the band's end") << 3 << true << 0.1 << 108.0;
        QTest::newRow("between rows") << 1 << true << 0.1 << 95.6;
        QTest::newRow("never onto the row below") << 1 << true << 5.6 << 0.0;
        QTest::newRow("never onto the row above") << 2 << false << 5.6 << 0.0;
        QTest::newRow("just short of the row above") << 2 << false << 5.5 << 95.6;
        QTest::newRow("no row") << 7 << true << 0.1 << 0.0;
    }
    void fineTuning()
    {
        QFETCH(int, row);
        QFETCH(bool, up);
        QFETCH(double, fineStep);
        QFETCH(double, expected);
        auto card = SimulatedCard(mAztech);
        ScannerModel model = ModelFor(*card, ClearedFavorites(), 0, fineStep);
        RunScan(model, *card);
        const auto target = model.FineTuneTarget(row, up);
        QCOMPARE(target.has_value(), expected != 0.0);
        if (target) {
            // Comparing the formatted text avoids failing on tiny floating-point differences such
            // as 95.60000000001.
            QCOMPARE(FormatFrequency(*target), FormatFrequency(expected));
            const auto buttons = model.TuneButtonsFor(row);
            // Whenever a target exists, the tune button for that direction is enabled.
            QVERIFY(up ? buttons.Next : buttons.Prev);
        }
    }

    void lastRowStopsAtTheBandEnd()
    {
        auto card = SimulatedCard(mAztech);
        ScannerModel model = ModelFor(*card, ClearedFavorites(), 0, 0.05);
        RunScan(model, *card);
        // With a fine step of 0.05, row 3 moves from 107.95 to the band end, 108.0. After that,
        // only tuning down remains possible.
        model.SetRowFrequency(3, *model.FineTuneTarget(3, true));
        QCOMPARE(model.Rows()[3].Caption, FormatFrequency(108.0));
        QVERIFY(!model.FineTuneTarget(3, true));
        QVERIFY(!model.TuneButtonsFor(3).Next);
        QVERIFY(model.TuneButtonsFor(3).Prev);
    }

    void fineStepInCardSteps()
    {
        auto card = SimulatedCard(mAztech);
        ScannerModel model = ModelFor(*card);
        // The default fine step of 0.1 MHz is two card steps on this card, so each card step is 50
        // kHz. Adding one step gives 150 kHz, and setting four gives 200 kHz.
        QCOMPARE(model.FineStepInCardSteps(), 2);
        QCOMPARE(model.FineStepKHz(), 100);
        model.AddCardSteps(1);
        QCOMPARE(model.FineStepKHz(), 150);
        model.SetFineStepInCardSteps(4);
        QCOMPARE(model.FineStepKHz(), 200);
        QCOMPARE(model.FineStepInCardSteps(), 4);
    }

    void dropStoresTheRow()
    {
        tFavorites bank = BankWith(2, QStringLiteral("Jazz"), 95.5);
        bank[2].Active = true;
        const tFavorites original = bank;
        auto card = SimulatedCard(mAztech);
        ScannerModel model = ModelFor(*card, bank, 2);
        RunScan(model, *card);
        // Row 1 is 95.5 MHz, already stored as preset 2, so the drop is refused.
        QVERIFY(!model.Presets().CanDrop(*model.Offered(1))); // 95.5 is preset 2 already
        QCOMPARE(Drop(model, 1, 10), -1);
        QVERIFY(!model.Offered(-1));
        QCOMPARE(Drop(model, 0, 10), 2);
        const tFavorite &p = model.Favorites()[10];
        QCOMPARE(p.Name, QStringLiteral("????"));
        QCOMPARE(p.Freq, 88.0);
        QVERIFY(p.Used && p.Active && p.Band == bFM);
        QVERIFY(!model.Favorites()[2].Active);
        QCOMPARE(int(model.Current()), 10);
        // A drop may overwrite a used preset.
        QCOMPARE(Drop(model, 2, 10), 10);
        QCOMPARE(model.Favorites()[10].Freq, 101.1);
        QCOMPARE(bank, original); // the caller's bank is a copy
    }

    void dropNamesARowWithoutDescription()
    {
        auto card = SimulatedCard(mAztech);
        ScannerModel model = ModelFor(*card, BankWith(50, QStringLiteral("  Pop"), 88.0, bAM));
        RunScan(model, *card);
        // Preset 50 lies at 88.0 but on AM, so it cannot describe the FM row. The return value 0
        // is the prior current preset, which was none.
        QCOMPARE(Drop(model, 0, 1), 0);
        QCOMPARE(model.Favorites()[1].Name, QStringLiteral("????")); // AM preset does not name it
        // During a scan the preset buttons refuse drops, Clear and Clear all:
        // tst_presetbuttons checks that through both windows.
    }

    void clearPreset()
    {
        tFavorites bank = BankWith(4, QStringLiteral("Jazz"), 95.5, bAM);
        bank[4].Active = true;
        auto card = SimulatedCard(mAztech);
        ScannerModel model = ModelFor(*card, bank, 4);
        // Clear empties the name, the frequency and the used flag, but keeps the band and the
        // active flag. Because preset 4 was current, the current preset drops to 0.
        QVERIFY(model.Presets().Clear(4));
        const tFavorite &p = model.Favorites()[4];
        QVERIFY(!p.Used && p.Name.isEmpty() && p.Freq == 0.0);
        QVERIFY(p.Active && p.Band == bAM);
        QCOMPARE(int(model.Current()), 0);
    }

    void clearAll_data()
    {
        QTest::addColumn<bool>("hasFM");
        QTest::addColumn<bool>("hasJapanFM");
        QTest::addColumn<int>("band");
        QTest::addColumn<double>("freq");
        // ClearAll gives every preset the lowest frequency of the first band the card offers: FM
        // at 87.0, else Japanese FM at 76.0, else AM at 0.531.
        QTest::newRow("FM") << true << true << int(bFM) << 87.0;
        QTest::newRow("Japanese FM only") << false << true << int(bFM) << 76.0;
        QTest::newRow("AM only") << false << false << int(bAM) << 0.531;
    }
    void clearAll()
    {
        QFETCH(bool, hasFM);
        QFETCH(bool, hasJapanFM);
        QFETCH(int, band);
        QFETCH(double, freq);
        auto card = SimulatedCard(mAztech);
        ScannerModel model = ModelFor(*card, BankWith(100, QStringLiteral("X"), 99.0), 100);
        model.Presets().ClearAll(hasFM, hasJapanFM);
        for (int i = 1; i <= MaxPreset; ++i) {
            const tFavorite &p = model.Favorites()[static_cast<std::size_t>(i)];
            QVERIFY(!p.Used && p.Name.isEmpty());
            QCOMPARE(int(p.Band), band);
            QCOMPARE(p.Freq, freq);
        }
        // Unlike Clear, ClearAll leaves the current preset number as it was.
        QCOMPARE(int(model.Current()), 100);
    }
};

QTEST_GUILESS_MAIN(tst_ScannerModel)
#include "tst_scannermodel.moc"
