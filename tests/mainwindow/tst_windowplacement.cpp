/*
 * Runs a table test of WindowPlacement::OntoNearestScreen for a 400 by 300 window. Stored
 * positions still showing the window stay put. Others are clamped so the whole window lands on the
 * nearest screen, and an empty screen list leaves the position unchanged.
 */
#include "mainwindow/WindowPlacement.h"

#include <QtTest>

class tst_windowplacement : public QObject
{
    Q_OBJECT

private slots:
    void ontoNearestScreen_data();
    void ontoNearestScreen();
};

void tst_windowplacement::ontoNearestScreen_data()
{
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<QPoint>("placed");

    const QList<QRect> one{QRect(0, 0, 1280, 1024)};
    const QList<QRect> two{QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)};
    QTest::newRow("on screen") << one << QPoint(100, 200) << QPoint(100, 200);
    // 1100 + 400 runs past 1280, yet the position is kept.
    QTest::newRow("partly off the right, title shown") << one << QPoint(1100, 500) << QPoint(1100, 500);
    // Clamped to the single screen: x = 1280 − 400 = 880 and y = 1024 − 300 = 724.
    QTest::newRow("second monitor gone") << one << QPoint(3000, 2000) << QPoint(880, 724);
    QTest::newRow("above and left") << one << QPoint(-5000, -40) << QPoint(0, 0);
    QTest::newRow("below") << one << QPoint(200, 1200) << QPoint(200, 724);
    QTest::newRow("on the second monitor") << two << QPoint(3000, 100) << QPoint(3000, 100);
    // The second screen spans x 1280 to 3200 and y 0 to 1080, giving 3200 − 400 = 2800 and 1080 −
    // 300 = 780.
    QTest::newRow("beyond the second monitor") << two << QPoint(3500, 2000) << QPoint(2800, 780);
    // Values near the int limits still clamp to (880, 0).
    QTest::newRow("extreme values") << one << QPoint(INT_MAX - 10, INT_MIN + 10) << QPoint(880, 0);
    QTest::newRow("no screen") << QList<QRect>{} << QPoint(3000, 2000) << QPoint(3000, 2000);
}

void tst_windowplacement::ontoNearestScreen()
{
    QFETCH(QList<QRect>, screens);
    QFETCH(QPoint, stored);
    QFETCH(QPoint, placed);
    QCOMPARE(WindowPlacement::OntoNearestScreen(stored, QSize(400, 300), screens), placed);
}

// No widgets are built, so no GUI application is needed.
QTEST_GUILESS_MAIN(tst_windowplacement)
#include "tst_windowplacement.moc"
