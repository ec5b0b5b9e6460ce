/*
 * Starts the real main window through tdMainRig on settings it must not rewrite, and checks what
 * it does with them. In the first case the settings file is over a mebibyte, has no read
 * permission, or is a folder. The window must run on defaults with the first-run setup, report a
 * single error, and after a session end leave the file's bytes, its modification time and the
 * folder's entries as they were. The second case starts with a saved position far off every screen
 * and checks that the window still lands on one.
 */
#include "tst_tdmain_support.h"

#include "data/SettingsFile.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QFileInfo>

// The settings file at a start and a session end of the real window, for the
// files the program must not touch.
class tst_settingsstart : public QObject
{
    Q_OBJECT

private slots:
    void fileNotReadWholeIsKept_data();
    void fileNotReadWholeIsKept();
    void positionNoScreenShowsComesOntoOne();
};

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

void tst_settingsstart::fileNotReadWholeIsKept_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("too large") << "large";
    QTest::newRow("unreadable") << "mode 000";
    QTest::newRow("a folder") << "folder";
}

void tst_settingsstart::fileNotReadWholeIsKept()
{
    // A full configuration and a large foreign section: read as empty, the
    // program runs on defaults (the first-run setup), tells the user once, and
    // the session end leaves every byte where it was.
    QFETCH(QString, kind);
    QByteArray original = CardIni(1, 1) + "[Foreign]\r\n";
    // Each appended key carries the current size, so the keys stay distinct until the text passes
    // 1024 * 1024 bytes.
    while (original.size() <= 1024 * 1024)
        original += "Key" + QByteArray::number(original.size()) + "=some value of the other program\r\n";
    // Only the "large" row writes the big text; the other rows start from a plain card
    // configuration and then spoil it below.
    tdMainRig rig(kind == QLatin1String("large") ? original : CardIni(1, 1));
    const QString path = rig.Dir.filePath(QStringLiteral("Korvalo.ini"));
    if (kind == QLatin1String("mode 000")) {
        // An empty permission set removes all access. A user who can still open the file bypasses
        // permissions, so the row is skipped.
        QVERIFY(QFile::setPermissions(path, {}));
        if (QFile(path).open(QIODevice::ReadOnly))
            QSKIP("this user reads every file (an administrator)");
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QFile::remove(path));
        // A subfolder makes the folder standing in the file's place non-empty, so removing it
        // would have to be deliberate.
        QVERIFY(QDir(rig.Dir.path()).mkpath(QStringLiteral("Korvalo.ini/inner")));
    }
    const QByteArray before = kind == QLatin1String("folder") ? QByteArray() : ReadAll(path);
    // Taken before the start, so a rewrite with identical bytes still fails the final comparison.
    const QDateTime modified = QFileInfo(path).lastModified();

    rig.OnDialog = [](QDialog &) { return int(QDialog::Accepted); };
    // QTest fails the test if this expected warning never arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("kept as it is")));
    QVERIFY(rig.Start());
    QCOMPARE(rig.Dialogs, QStringList{"tdSetup"}); // the defaults: no card configured
    QCOMPARE(rig.Errors, QStringList{SettingsFile::InFolder(rig.Dir.path()).KeptUnreadMessage()});
    // The error list stays at one entry after the session end, so the message is not repeated.
    rig.W().SessionEnding();
    QCOMPARE(rig.Exits, QList<int>{0});
    QCOMPARE(rig.Errors.size(), 1);

    if (kind == QLatin1String("folder")) {
        QVERIFY(QFileInfo(path).isDir());
        QCOMPARE(QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"inner"});
    } else {
        // Read access is given back first, so the bytes can be compared.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(ReadAll(path), before);
        QCOMPARE(QFileInfo(path).lastModified(), modified);
    }
    // No other regular file may appear beside it; in the folder row, no regular file at all.
    QCOMPARE(QDir(rig.Dir.path()).entryList(QDir::Files), kind == QLatin1String("folder") ? QStringList{} : QStringList{"Korvalo.ini"});
}

void tst_settingsstart::positionNoScreenShowsComesOntoOne()
{
    // Coordinates like these lie beyond any ordinary desktop.
    tdMainRig rig(CardIni(1, 1) + "[WinPos]\nX=30000\nY=20000\n");
    QVERIFY(rig.Start());
    const QRect frame = rig.W().frameGeometry();
    bool shown = false;
    // Any screen whose available area holds the frame's top-left corner is enough.
    for (const QScreen *screen : QGuiApplication::screens())
        shown = shown || screen->availableGeometry().contains(frame.topLeft());
    QVERIFY2(shown, qPrintable(QStringLiteral("%1,%2").arg(frame.x()).arg(frame.y())));
}

QTEST_MAIN(tst_settingsstart)
#include "tst_settingsstart.moc"
