/*
 * Checks that TGroupBox looks pixel for pixel like a plain QGroupBox given the same title,
 * checkable state, enabled state and size. Drawn renders either box into a white image, and the
 * test compares whole boxes as well as a part that crosses band borders.
 */
#include "controls/TGroupBox.h"

#include <QImage>
#include <QTest>

namespace {

/// The box as drawn into an image, whole or only the given part of it.
QImage Drawn(QGroupBox &Box, const QRect &Part = {})
{
    QImage image(Box.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // A null Part draws the whole box; otherwise only the part's region is drawn, at its own
    // position, and the rest of the image stays white.
    Box.render(&image, Part.isNull() ? QPoint() : Part.topLeft(), Part.isNull() ? QRegion() : QRegion(Part));
    return image;
}

} // namespace

/// The group box drawn in bands of rows gives the style's own pixels.
class TestTGroupBox : public QObject
{
    Q_OBJECT

private slots:
    void sameFaceAsAGroupBox_data();
    void sameFaceAsAGroupBox();
};

void TestTGroupBox::sameFaceAsAGroupBox_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QRect>("part"); // empty: the whole box
    QTest::newRow("the organizer's presets") << QSize(288, 236) << "Presets" << false << true << QRect();
    QTest::newRow("shorter than one band") << QSize(120, 40) << "Tuner" << false << true << QRect();
    // BandRows + 1 rows leaves a last band one row high.
    QTest::newRow("one row past a band") << QSize(100, TGroupBox::BandRows + 1) << "" << false << true << QRect();
    QTest::newRow("checkable, disabled") << QSize(200, 300) << "Volume" << true << false << QRect();
    QTest::newRow("a part across bands") << QSize(288, 236) << "Presets" << false << true << QRect(30, 50, 200, 150);
}

void TestTGroupBox::sameFaceAsAGroupBox()
{
    QFETCH(QSize, size);
    QFETCH(QString, title);
    QFETCH(bool, checkable);
    QFETCH(bool, enabled);
    QFETCH(QRect, part);
    TGroupBox banded;
    QGroupBox plain;
    for (QGroupBox *box : {static_cast<QGroupBox *>(&banded), &plain}) {
        box->setTitle(title);
        box->setCheckable(checkable);
        box->setEnabled(enabled);
        box->resize(size);
    }
    const QImage face = Drawn(banded, part);
    QCOMPARE(face, Drawn(plain, part));
    // Guards against both drawings being blank: the full face must differ from the plain box drawn
    // as a single pixel.
    QVERIFY(face != Drawn(plain, QRect(0, 0, 1, 1))); // something was drawn
}

QTEST_MAIN(TestTGroupBox)
#include "tst_TGroupBox.moc"
