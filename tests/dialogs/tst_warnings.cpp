/*
 * Checks the two start-up warning dialogs. Each data row names a dialog kind, a label's object
 * name and the exact text that label must show. texts() builds the dialog through makeWarning and
 * checks the window title, the label text and its text format. continueCloses() clicks each
 * dialog's Continue button and checks that it both accepts the dialog and hides it.
 */
#include "dialogs/tdCannotStart.h"
#include "dialogs/tdGiveIO.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

/// The two start-up warnings: captions, texts, and the one button that closes them.
class TestWarnings : public QObject
{
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void continueCloses();
};

void TestWarnings::texts_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");

    // The label column holds object names looked up with findChild, so renaming a label in either
    // dialog breaks its row here, not at compile time.
    QTest::newRow("system picture") << "tdCannotStart" << "PictureLabel" << "Win 95/NT";
    QTest::newRow("system text") << "tdCannotStart" << "LText"
                                 << "Korvalo can run under Windows 95 or Windows NT 4.0.";
    QTest::newRow("driver picture") << "tdGiveIO" << "PictureLabel" << "Win NT is installed";
    QTest::newRow("driver text 1")
        << "tdGiveIO" << "LText1"
        << "The running operating system is Windows NT and the installed radio card is "
           "controlled by direct access to I/O ports.";
    QTest::newRow("driver text 2")
        << "tdGiveIO" << "LText2"
        << "In Windows NT, that kind of access to hardware is not alloved without a driver. In "
           "order for Korvalo to gain access to this brand of radio card under NT, the driver "
           "GIVEIO.SYS must be loaded before running Korvalo!";
    QTest::newRow("driver text 3")
        << "tdGiveIO" << "LText3"
        << "Read the chapter \"Installing on WinNT\" of the user manual for major details.";
}

// Any name other than "tdGiveIO" yields a tdCannotStart, so a row whose dialog name is misspelled
// quietly tests the other dialog.
static std::unique_ptr<QDialog> makeWarning(const QString &name)
{
    if (name == QLatin1String("tdGiveIO"))
        return std::make_unique<tdGiveIO>();
    return std::make_unique<tdCannotStart>();
}

void TestWarnings::texts()
{
    QFETCH(QString, dialog);
    QFETCH(QString, label);
    QFETCH(QString, text);

    const auto dlg = makeWarning(dialog);
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Warning"));
    auto *l = dlg->findChild<QLabel *>(label);
    QVERIFY(l);
    QCOMPARE(l->text(), text);
    // Plain-text format is required so that characters such as quotes and slashes in these texts
    // are shown as written rather than read as markup.
    QCOMPARE(l->textFormat(), Qt::PlainText);
}

void TestWarnings::continueCloses()
{
    for (const char *name : {"tdCannotStart", "tdGiveIO"}) {
        const auto dlg = makeWarning(QString::fromLatin1(name));
        // The dialog is shown first; a dialog that was never shown would also be invisible after
        // the click, and the final check would prove nothing.
        dlg->show();
        auto *button = dlg->findChild<QPushButton *>(QStringLiteral("btContinue"));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Continue"));
        QTest::mouseClick(button, Qt::LeftButton);
        // The click must end the dialog with Accepted, not merely hide it.
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QVERIFY(!dlg->isVisible());
    }
}

QTEST_MAIN(TestWarnings)
#include "tst_warnings.moc"
