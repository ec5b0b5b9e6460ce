/*
 * Checks that korvalo::openRegularFile and every reader of the program's and the user's files turn
 * down a named pipe, a link to one, a folder or a link to /dev/zero without waiting. Readers()
 * pairs a name with a check that returns true only when the reader gives the same result it gives
 * for an unreadable file and leaves its output in the state that result implies. The data function
 * crosses each reader with the four kinds of path. FifoRescue makes the pipes and its Rescued()
 * reports a reader that blocked on one. The last case drives the tip of the day and the help
 * through a started window with pipes for both files.
 */
#include "tst_fifo_support.h"
#include "tst_tdmain_support.h"

#include "data/IniFile.h"
#include "data/OrganizerModel.h"
#include "data/PresetFile.h"
#include "data/ScriptFile.h"
#include "data/SettingsFile.h"
#include "data/StationFile.h"
#include "data/TipsFile.h"
#include "dialogs/HelpBrowser.h"
#include "dialogs/HelpWindow.h"
#include "platform/RegularFile.h"
#include "platform/StationTable.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

/// Every reader of the program's and the user's files on something that is
/// no regular file: each refuses it at once with its own result, and none
/// waits on a pipe.
class tst_specialfiles : public QObject
{
    Q_OBJECT

private slots:
    void opensRegularFilesOnly();
    void everyReaderRefusesAtOnce_data();
    void everyReaderRefusesAtOnce();
    void tipAndHelpFromPipesThroughTheWindow();
};

namespace {

bool Write(const QString &Path, const QByteArray &Bytes)
{
    QFile file(Path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(Bytes) == Bytes.size();
}

/// What each reader says of the file at Path; true when it refused the file
/// the way it refuses one it cannot read.
const QList<QPair<QString, std::function<bool(const QString &)>>> &Readers()
{
    // Built once, so the row indices stored by the data function keep pointing at the same reader
    // in the test.
    static const QList<QPair<QString, std::function<bool(const QString &)>>> readers{
        {QStringLiteral("preset list"),
         [](const QString &path) {
             tFavorites bank = ClearedFavorites();
             // Preset 7 is filled before the load, so the check shows a refused file leaves the
             // bank untouched.
             bank[7] = tFavorite{QStringLiteral("Kept"), 99.0, bFM, false, true};
             return LoadPresetFile(path, bank) == lrReadError && bank[7].Name == QLatin1String("Kept");
         }},
        {QStringLiteral("script"),
         [](const QString &path) {
             // The script starts engaged, so an empty optional afterwards shows the reader cleared
             // it.
             std::optional<tScript> script = tScript{};
             return LoadScriptFile(path, script) == lrReadError && !script;
         }},
        {QStringLiteral("tips"),
         [](const QString &path) {
             // The list starts with a stale entry, which a refused file must clear.
             QStringList tips{QStringLiteral("stale")};
             return !ReadTips(path, tips) && tips.isEmpty();
         }},
        {QStringLiteral("settings"),
         [](const QString &path) {
             IniFile ini(path);
             return ini.Load() == IniFile::LoadStatus::Unreadable && SettingsFile(path).KeptUnread();
         }},
        {QStringLiteral("station file"),
         [](const QString &path) {
             OrganizerModel model;
             const StationFile::ReadResult read = StationFile(path).Read(model, u'.');
             // Besides reporting failure with a message naming the path, the model must still hold
             // exactly one entry.
             return !read.Ok && read.Error == QStringLiteral("Unable to read %1").arg(path) && model.Count() == 1;
         }},
        {QStringLiteral("simulated station table"),
         [](const QString &path) {
             // A refused table file must give the same number of stations as the built-in table.
             return korvalo::StationTable::fromFile(path).stations().size()
                    == korvalo::StationTable::builtIn().stations().size();
         }},
        {QStringLiteral("help document"),
         [](const QString &path) {
             HelpWindow help;
             return !help.ShowTopic(path, QStringLiteral("Main")) && !help.isVisible();
         }},
        // The help view itself, as when the document was swapped after the window looked at it.
        {QStringLiteral("help view"),
         [](const QString &path) {
             HelpBrowser view;
             // An invalid QVariant means the view loaded nothing from the path.
             return !view.loadResource(QTextDocument::HtmlResource, QUrl::fromLocalFile(path)).isValid();
         }},
    };
    return readers;
}

} // namespace

void tst_specialfiles::opensRegularFilesOnly()
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.txt"));
    QVERIFY(Write(plain, "text\n"));
    // The link checks that a symlink to a regular file is still accepted.
    QVERIFY(QFile::link(plain, dir.filePath(QStringLiteral("link.txt"))));
    for (const QString &name : {QStringLiteral("plain.txt"), QStringLiteral("link.txt")}) {
        QFile file(dir.filePath(name));
        QVERIFY2(korvalo::openRegularFile(file), qPrintable(name));
        QCOMPARE(file.size(), qint64(5));
        QCOMPARE(file.readAll(), QByteArray("text\n"));
        // A second call on an already open file returns false.
        QVERIFY(!korvalo::openRegularFile(file)); // already open
    }
    QFile missing(dir.filePath(QStringLiteral("missing.txt")));
    QVERIFY(!korvalo::openRegularFile(missing));
    QVERIFY(!missing.isOpen());
    // Root reads any file whatever its permissions, so the unreadable case runs only for other
    // users.
    if (::geteuid() != 0) {
        // Write permission only, so the owner can no longer read the file.
        QVERIFY(QFile::setPermissions(plain, QFile::WriteOwner));
        QFile unreadable(plain);
        QVERIFY(!korvalo::openRegularFile(unreadable));
    }
}

void tst_specialfiles::everyReaderRefusesAtOnce_data()
{
    QTest::addColumn<int>("reader");
    QTest::addColumn<QString>("kind");
    for (int r = 0; r < Readers().size(); ++r) {
        // Every reader meets every kind of path, giving rows named "reader: kind".
        for (const char *kind : {"named pipe", "link to a named pipe", "folder", "link to /dev/zero"}) {
            const QString row = Readers()[r].first + QStringLiteral(": ") + QLatin1String(kind);
            QTest::newRow(qPrintable(row)) << r << QString::fromLatin1(kind);
        }
    }
}

void tst_specialfiles::everyReaderRefusesAtOnce()
{
    QFETCH(int, reader);
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Korvalo.file"));
    std::unique_ptr<FifoRescue> pipe;
    if (kind.contains(QLatin1String("pipe"))) {
        // For the link kind, the pipe is made under another name and the tested path becomes a
        // symlink to it.
        const QString at = kind.startsWith(QLatin1String("link")) ? dir.filePath(QStringLiteral("pipe")) : path;
        pipe = std::make_unique<FifoRescue>(at);
        QVERIFY(pipe->Made());
        if (at != path)
            QVERIFY(QFile::link(at, path));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Korvalo.file")));
    } else {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    }
    QVERIFY(Readers()[reader].second(path));
    if (pipe)
        QVERIFY2(!pipe->Rescued(), "the reader waited on the pipe");
}

void tst_specialfiles::tipAndHelpFromPipesThroughTheWindow()
{
    // The tip of the day at start and Help > Help topics, with pipes in place
    // of the tips file and the help document: the tip window says it has no
    // tips, the help its message, and the window runs on.
    tdMainRig rig(CardIni(1, 1) + "TipOfTheDay=1\n");
    // Pipes take the place of the tips file and the help document in the window's folder.
    FifoRescue tips(rig.Dir.filePath(QStringLiteral("Korvalo.txt")));
    FifoRescue help(rig.Dir.filePath(QStringLiteral("Korvalo.html")));
    QVERIFY(tips.Made() && help.Made());
    QString said;
    rig.OnDialog = [&](QDialog &dialog) {
        // Queued, so it runs once the dialog's own event loop has started. It reads the tip label
        // before pressing Return.
        QTimer::singleShot(0, &dialog, [&] {
            if (auto *label = dialog.findChild<QLabel *>(QStringLiteral("DiduKnow")))
                said = label->text();
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        // After ten seconds the dialog is rejected, so a stuck dialog cannot hang the test.
        QTimer::singleShot(10000, &dialog, [&dialog] { dialog.done(QDialog::Rejected); });
        return tdMain::ExecModal(dialog);
    };
    QVERIFY(rig.Start());
    QVERIFY2(!tips.Rescued(), "the tip of the day waited on the pipe");
    QCOMPARE(rig.Dialogs, QStringList{QStringLiteral("tTipOfTheDayForm")});
    QCOMPARE(said, QStringLiteral("Sorry, no tips avalaible."));
    // The setting stays on even though the tips file could not be read.
    QVERIFY(Fields(rig.W()).TipOfTheDay);

    rig.Command(QStringLiteral("tsmHelpTopics"));
    QVERIFY2(!help.Rescued(), "the help waited on the pipe");
    // The failed help reaches the user as a single error naming the document's path.
    QCOMPARE(rig.Errors, QStringList{HelpWindow::MissingText(rig.Dir.filePath(QStringLiteral("Korvalo.html")))});
    // The window still tunes after both refusals.
    rig.W().Tune(bFM, false, 100.0);
    QVERIFY(SameFrequency(rig.Card().Frequency(), 100.0));
}

QTEST_MAIN(tst_specialfiles)
#include "tst_specialfiles.moc"
