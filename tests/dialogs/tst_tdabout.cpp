/*
 * Checks that tdAbout shows its fixed name, a bold platform line, an icon, a default Continue
 * button, and a version line built from its two constructor arguments as "Ver. <version> -
 * <date>". The dialog is shown first and the click is queued on a zero timer. The click therefore
 * lands only once exec runs its loop, and Continue then ends that loop with Accepted.
 */
#include "dialogs/tdAbout.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

class tst_tdabout : public QObject
{
    Q_OBJECT

private slots:
    void showsTheNameAndVersion();
};

void tst_tdabout::showsTheNameAndVersion()
{
    tdAbout dialog(QStringLiteral("0.1.0"), QStringLiteral("2026-12-16"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral(" About"));
    auto *name = dialog.findChild<QLabel *>("LName");
    QCOMPARE(name->text(), QStringLiteral("Korvalo"));
    QVERIFY(name->font().bold());
    QVERIFY(name->font().pointSize() > dialog.font().pointSize());
    auto *forLine = dialog.findChild<QLabel *>("LFor");
    QCOMPARE(forLine->text(), QStringLiteral("for Windows 95/NT"));
    QVERIFY(forLine->font().bold());
    QCOMPARE(dialog.findChild<QLabel *>("LVersion")->text(), QStringLiteral("Ver. 0.1.0 - 2026-12-16"));
    QVERIFY(!dialog.findChild<QLabel *>("Icon")->pixmap().isNull());
    auto *cont = dialog.findChild<QPushButton *>("btContinue");
    QCOMPARE(cont->text(), QStringLiteral("Continue"));
    QVERIFY(cont->isDefault());
    dialog.show();
    QTimer::singleShot(0, &dialog, [cont] { QTest::mouseClick(cont, Qt::LeftButton); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
}

QTEST_MAIN(tst_tdabout)
#include "tst_tdabout.moc"
