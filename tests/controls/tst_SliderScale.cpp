#include "controls/SliderScale.h"

#include "support/ScaleProbe.h"

#include <QLabel>
#include <QSlider>
#include <QtTest>

#include <vector>

/// The scale labels under a frequency slider: each centred on the thumb's position for its own
/// frequency and none touching the next, whatever the slider's width and wherever it stands in
/// its group; the font shrinks only as far as the labels need.
class tst_SliderScale : public QObject
{
    Q_OBJECT

private slots:
    void labelsStandUnderTheirValues_data();
    void labelsStandUnderTheirValues();
    void fontShrinksOnlyWhereNeeded();
};

namespace {

/// A group with a slider and labels under it, as the tuner panels have them.
struct Scale {
    QWidget Group;
    QSlider *Slider = new QSlider(Qt::Horizontal, &Group);
    QList<QLabel *> Labels;

    Scale(int Left, int Width, int Minimum, int Maximum, const QStringList &Texts, bool AM)
    {
        Group.resize(Left + Width + 8, 60);
        Slider->setGeometry(Left, 10, Width, 20);
        Slider->setRange(Minimum, Maximum);
        std::vector<SliderScale::Mark> marks;
        for (const QString &text : Texts) {
            auto *label = new QLabel(text, &Group);
            label->setGeometry(0, 32, 30, 14);
            Labels << label;
            marks.push_back({label, KHzOfLabel(label, AM)});
        }
        SliderScale::Place(*Slider, marks);
    }
};

QStringList Numbers(int First, int Step, int Count)
{
    QStringList texts;
    for (int i = 0; i < Count; ++i)
        texts << QString::number(First + Step * i);
    return texts;
}

} // namespace

void tst_SliderScale::labelsStandUnderTheirValues_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("am");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QStringList>("texts");
    for (int width : {260, 306, 383, 500}) {
        const QByteArray w = QByteArray::number(width) + " px";
        QTest::newRow("AM, " + w) << 8 << width << true << 531 << 1620 << Numbers(531, 99, 12);
        QTest::newRow("FM 76-108, " + w) << 8 << width << false << 76000 << 108000 << Numbers(76, 4, 9);
        QTest::newRow("FM 87-108, " + w) << 4 << width << false << 87000 << 108000 << Numbers(87, 3, 8);
        QTest::newRow("Japanese FM, " + w) << 4 << width << false << 76000 << 91000 << Numbers(76, 3, 6);
    }
    // Labels that name values between the ends, as an editor's scale does on a narrower range.
    QTest::newRow("FM labels on a wider slider range") << 8 << 300 << false << 70000 << 110000 << Numbers(76, 4, 9);
}

void tst_SliderScale::labelsStandUnderTheirValues()
{
    QFETCH(int, left);
    QFETCH(int, width);
    QFETCH(bool, am);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QStringList, texts);
    Scale scale(left, width, minimum, maximum, texts, am);
    const QString fault = ScaleFault(*scale.Slider, scale.Labels, [am](const QLabel *l) { return KHzOfLabel(l, am); });
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // The labels' tops and heights stay where the form put them.
    for (const QLabel *label : scale.Labels)
        QCOMPARE(QPoint(label->y(), label->height()), QPoint(32, 14));
    // The thumb's centre as placed agrees with the style's own handle at both ends and between.
    for (int value : {minimum, (minimum + maximum) / 2, maximum})
        QVERIFY(std::abs(SliderScale::ThumbCentre(*scale.Slider, value) - HandleCentre(*scale.Slider, value)) <= 0.5);
}

void tst_SliderScale::fontShrinksOnlyWhereNeeded()
{
    const int groupPixels = QFontInfo(QWidget().font()).pixelSize();
    Scale fm(4, 306, 87000, 108000, Numbers(87, 3, 8), false);
    QCOMPARE(fm.Labels.front()->font().pixelSize(), groupPixels);
    // Twelve four-digit labels on the same width need a smaller font, and no smaller than the least.
    Scale am(4, 306, 531, 1620, Numbers(531, 99, 12), true);
    const int amPixels = am.Labels.front()->font().pixelSize();
    QVERIFY(amPixels < groupPixels);
    QVERIFY(amPixels >= SliderScale::MinPixelSize);
    for (const QLabel *label : am.Labels)
        QCOMPARE(label->font().pixelSize(), amPixels);
    // One pixel more would make two of them touch.
    QFont larger = am.Labels.front()->font();
    larger.setPixelSize(amPixels + 1);
    const QFontMetrics metrics(larger);
    bool touch = false;
    for (int i = 1; i < am.Labels.size(); ++i) {
        const double gap = (HandleCentre(*am.Slider, KHzOfLabel(am.Labels[i], true))
                            - (metrics.horizontalAdvance(am.Labels[i]->text()) + 2) / 2.0)
                           - (HandleCentre(*am.Slider, KHzOfLabel(am.Labels[i - 1], true))
                              + (metrics.horizontalAdvance(am.Labels[i - 1]->text()) + 2) / 2.0);
        touch = touch || gap < SliderScale::MinGap;
    }
    QVERIFY(touch);
}

QTEST_MAIN(tst_SliderScale)
#include "tst_SliderScale.moc"
