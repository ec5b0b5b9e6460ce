// The scanner's spectrum: positions in design units turned into pixels, the
// frequency under the mouse, and the frame and bars drawn into an image.

#include "editors/ScannerPlot.h"

#include "data/NumberText.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// Pixel size is the design size times Scale; the frequency span defaults to the 87..108 MHz FM
// band.
SpectrumGeometry Box(int Scale, double Min = 87.0, double Max = 108.0)
{
    return {SpectrumGeometry::DesignWidth * Scale, SpectrumGeometry::DesignHeight * Scale, Min, Max};
}

QImage Draw(const SpectrumGeometry &G, const SpectrumLegend &L, const std::vector<tScanSample> &Samples)
{
    // The gray fill lets checks tell unpainted pixels from the black and white that the axes
    // paint.
    QImage image(G.Width, G.Height, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    DrawSpectrumAxes(painter, G, L);
    DrawSpectrumSamples(painter, G, Samples);
    painter.end();
    return image;
}

bool ImageHas(const QImage &Image, const QColor &C)
{
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (Image.pixelColor(x, y) == C)
                return true;
    return false;
}

} // namespace

class tst_ScannerPlot : public QObject
{
    Q_OBJECT

private slots:
    void ticks_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("tick");
        QTest::addColumn<int>("x");
        // At scale 1 there is one tick per MHz, from x=10 at 87 to x=505 at 108. At scale 2 every
        // position is exactly twice the scale-1 one, for example 269 becomes 538 and 505 becomes
        // 1010. The 76..91 span has 16 ticks and ends at the same x=505.
        QTest::newRow("87") << 1 << 87.0 << 108.0 << 22 << 0 << 10;
        QTest::newRow("98") << 1 << 87.0 << 108.0 << 22 << 11 << 269;
        QTest::newRow("108") << 1 << 87.0 << 108.0 << 22 << 21 << 505;
        QTest::newRow("98 doubled") << 2 << 87.0 << 108.0 << 22 << 11 << 538;
        QTest::newRow("108 doubled") << 2 << 87.0 << 108.0 << 22 << 21 << 1010;
        QTest::newRow("Japanese 91") << 1 << 76.0 << 91.0 << 16 << 15 << 505;
    }
    void ticks()
    {
        QFETCH(int, scale);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(int, count);
        QFETCH(int, tick);
        QFETCH(int, x);
        const SpectrumGeometry g = Box(scale, min, max);
        QCOMPARE(g.TickCount(), count);
        QCOMPARE(g.TickX(tick), x);
    }

    void scalingRoundsHalvesToEven()
    {
        // Halves round to even: 4.5 gives 4 and 13.5 gives 14.
        SpectrumGeometry g{515, 45, 87.0, 108.0};
        QCOMPARE(g.ScaleY(9), 4); // 4.5
        QCOMPARE(g.ScaleY(27), 14); // 13.5
    }

    void frequencyUnderTheMouse_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("text"); // empty: not over the plot
        // At scale 1 the plot covers x from 10 to 505 and y from 20 to 70 inclusive. Anything
        // outside gives no frequency. At scale 2, y=39 is still above the plot.
        QTest::newRow("98 MHz tick") << 1 << 269 << 40 << FormatFrequency(98.0);
        QTest::newRow("left end") << 1 << 10 << 20 << FormatFrequency(87.0);
        QTest::newRow("right end") << 1 << 505 << 70 << FormatFrequency(108.0);
        QTest::newRow("left of the plot") << 1 << 9 << 40 << QString();
        QTest::newRow("above the plot") << 1 << 100 << 19 << QString();
        QTest::newRow("below the plot") << 1 << 100 << 71 << QString();
        QTest::newRow("doubled 98 MHz") << 2 << 538 << 80 << FormatFrequency(98.0);
        QTest::newRow("doubled above") << 2 << 538 << 39 << QString();
    }
    void frequencyUnderTheMouse()
    {
        QFETCH(int, scale);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QString, text);
        const auto f = Box(scale).FrequencyAt(x, y, 0.05, 87.0, 108.0);
        QCOMPARE(f ? FormatFrequency(*f) : QString(), text);
    }

    void barsLineUpWithTheMouse()
    {
        for (int scale : {1, 2}) {
            const SpectrumGeometry g = Box(scale);
            // Every twentieth 0.05 MHz step, that is each whole MHz from 87 to 108, is checked at
            // both scales. Each must come back within one step after going through BarX and then
            // FrequencyAt.
            for (int k = 0; k <= 420; k += 20) {
                const double f = 87.0 + k * 0.05;
                const auto back = g.FrequencyAt(g.BarX(f), 40 * scale, 0.05, 87.0, 108.0);
                QVERIFY(back);
                QVERIFY2(std::abs(*back - f) <= 0.05 + 1e-9, qPrintable(FormatFrequency(f)));
            }
        }
    }

    void frameAndBars()
    {
        const SpectrumGeometry g = Box(1);
        // The samples are a stereo station, a mono station and a frequency with no station; only
        // the two stations should get coloured bars.
        const std::vector<tScanSample> samples{{88.0, true, StationLevel}, {95.5, false, StationLevel},
                                               {101.1, false, NoStationLevel}};
        const QImage image = Draw(g, {}, samples);
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(image.pixelColor(200, 18), QColor(Qt::white));
        QCOMPARE(image.pixelColor(200, 70), QColor(Qt::white));
        QCOMPARE(image.pixelColor(8, 70), QColor(Qt::black)); // left of the 87 MHz tick
        QCOMPARE(image.pixelColor(506, 18), QColor(Qt::black));
        // The 98 MHz tick at x=268..270 is white from y=70 down to y=74, with black again at y=75.
        for (int x : {268, 269, 270})
            for (int y : {70, 74})
                QCOMPARE(image.pixelColor(x, y), QColor(Qt::white));
        QCOMPARE(image.pixelColor(269, 75), QColor(Qt::black));
        const int stereo = g.BarX(88.0), mono = g.BarX(95.5), none = g.BarX(101.1);
        // Bars fill y from 19 to 69, inside the white frame lines at y=18 and y=70. The no-station
        // sample leaves its column black.
        for (int y : {19, 69}) {
            QCOMPARE(image.pixelColor(stereo, y), SpectrumStereoColour);
            QCOMPARE(image.pixelColor(mono, y), SpectrumStationColour);
            QCOMPARE(image.pixelColor(none, y), QColor(Qt::black));
        }
        QCOMPARE(image.pixelColor(stereo, 18), QColor(Qt::white));
        QCOMPARE(image.pixelColor(stereo, 17), QColor(Qt::black));
        // The stereo legend carries a magenta line.
        bool legend = false;
        for (int x = 0; x < g.Width; ++x)
            legend = legend || image.pixelColor(x, 9) == SpectrumStereoColour;
        QVERIFY(legend);
    }

    void noStereoIndicatorDrawsNoMagenta()
    {
        SpectrumLegend legend;
        legend.StereoIndicator = false;
        // Even a station sample gets no stereo colour when the legend says the card has no stereo
        // indicator; it is drawn in the plain station colour.
        const QImage image = Draw(Box(2), legend, {{88.0, false, StationLevel}});
        QVERIFY(!ImageHas(image, SpectrumStereoColour));
        QVERIFY(ImageHas(image, SpectrumStationColour));
    }
};

QTEST_MAIN(tst_ScannerPlot)
#include "tst_scannerplot.moc"
