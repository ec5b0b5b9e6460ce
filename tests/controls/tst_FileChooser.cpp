/*
 * Tests FileChooser's open and save dialogs by acting inside their own modal loop. Each test arms
 * WhenTheDialogIsUp or AcceptTheOfferedName with a local QObject context and then calls ChooseOpen
 * or ChooseSave. That call returns only after the armed callback has typed a name, pressed a key
 * or rejected the dialog. What the callback read (the parent, the modality, the suggested or
 * offered name) is stored in locals and compared once the call is back.
 */
#include "controls/FileChooser.h"

#include "support/FileDialogInLoop.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A Kind pairs the dialog's filter list with the suffix that is added to a typed name lacking one;
// Scripts lists plain text second, so a .txt name is not of the first listed type.
const FileChooser::Kind PresetLists{QStringLiteral("Korvalo presets (*.kvp);;All files (*)"), QStringLiteral("kvp")};
const FileChooser::Kind Scripts{QStringLiteral("Korvalo scripts (*.kvs);;Plain text (*.txt);;All files (*)"),
                                QStringLiteral("kvs")};

/// Types Text into the field that has the focus (the file name) and presses Enter.
void TypeAndEnter(QFileDialog &Dialog, const QString &Text)
{
    // The callback runs only once the focus lies inside the dialog, so the text goes to the field
    // that holds it.
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClicks(focus, Text);
    QTest::keyClick(focus, Qt::Key_Return);
}

} // namespace

/// The program's open and save file dialogs, as the user meets them: modal to
/// their owner's window alone, a typed name taken, Cancel giving nothing.
class TestFileChooser : public QObject
{
    Q_OBJECT

private slots:
    void openIsModalToItsOwnerAlone();
    void cancelGivesNothing();
    void saveStartsOnTheSuggestedNameAndAddsTheSuffix();
    void saveOffersTheFilesOwnName_data();
    void saveOffersTheFilesOwnName();
    void withoutAnOwnerItIsModalToTheProgram();
};

void TestFileChooser::openIsModalToItsOwnerAlone()
{
    // The file is created empty first, so the typed path names a file that exists.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("morning.kvp"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QWidget owner;
    owner.show();
    QPushButton elsewhere(QStringLiteral("another window"));
    int clicks = 0;
    connect(&elsewhere, &QPushButton::clicked, [&clicks] { ++clicks; });
    elsewhere.show();
    QWidget *parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    QObject context;
    WhenTheDialogIsUp(context, [&](QFileDialog &dialog) {
        parent = dialog.parentWidget();
        modality = dialog.windowModality();
        // Through the window system's path, where a modal window blocks others.
        QTest::mouseClick(elsewhere.windowHandle(), Qt::LeftButton, {}, elsewhere.rect().center());
        TypeAndEnter(dialog, file);
    });
    // The callback's locals are filled inside this call and read only after it returns.
    const std::optional<QString> chosen = FileChooser::ChooseOpen(&owner, PresetLists);
    QVERIFY(chosen);
    QCOMPARE(*chosen, file);
    QCOMPARE(parent, &owner);
    QCOMPARE(modality, Qt::WindowModal);
    QCOMPARE(clicks, 1);
}

void TestFileChooser::cancelGivesNothing()
{
    QWidget owner;
    owner.show();
    QObject context;
    WhenTheDialogIsUp(context, [](QFileDialog &) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    QCOMPARE(FileChooser::ChooseOpen(&owner, PresetLists), std::nullopt);
    // Escape must also leave no modal window open.
    QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget *>(nullptr));
}

void TestFileChooser::saveStartsOnTheSuggestedNameAndAddsTheSuffix()
{
    QTemporaryDir dir;
    QWidget owner;
    owner.show();
    QStringList suggested;
    Qt::WindowModality modality = Qt::NonModal;
    QObject context;
    WhenTheDialogIsUp(context, [&](QFileDialog &dialog) {
        // Read before anything is typed, selectedFiles holds the name ChooseSave suggested, here
        // the old path.
        suggested = dialog.selectedFiles();
        modality = dialog.windowModality();
        // The suggested name is selected in the name field, so typing replaces it.
        QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        TypeAndEnter(dialog, dir.filePath(QStringLiteral("evening")));
    });
    const QString old = dir.filePath(QStringLiteral("old.kvp"));
    const std::optional<QString> chosen = FileChooser::ChooseSave(&owner, PresetLists, old);
    QVERIFY(chosen);
    // "evening" was typed without a suffix, so the Kind's kvp is added.
    QCOMPARE(*chosen, dir.filePath(QStringLiteral("evening.kvp")));
    QCOMPARE(suggested, QStringList{old});
    QCOMPARE(modality, Qt::WindowModal);
}

void TestFileChooser::saveOffersTheFilesOwnName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("presets"); // the presets editor's file types, else the script editor's
    // Each row names a file whose extension differs in case from the first listed type or is not
    // that type at all, so the dialog must still offer the name unchanged.
    QTest::newRow("the default name, its extension in capitals") << "NoName.Kvs" << true << false;
    QTest::newRow("a script loaded as plain text") << "m.txt" << true << false;
    QTest::newRow("a preset list loaded as plain text") << "x.txt" << true << true;
    QTest::newRow("a name of no listed type") << "list.bak" << true << true;
    QTest::newRow("a new name of another type") << "new.txt" << false << true;
}

// Return on the offered name saves to that file, asking first when it exists: the offered name
// is the file's own, whatever type the dialog lists first.
void TestFileChooser::saveOffersTheFilesOwnName()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QFETCH(bool, presets);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (exists) {
        QFile file(path);
        // The file closes at the end of the block, which leaves an empty file in place to bring up
        // the replace question.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QWidget owner;
    owner.show();
    QString offered;
    QString asked;
    QObject context;
    AcceptTheOfferedName(context, offered, asked);
    const std::optional<QString> chosen = FileChooser::ChooseSave(&owner, presets ? PresetLists : Scripts, path);
    QCOMPARE(offered, name);
    QVERIFY(chosen);
    QCOMPARE(*chosen, path);
    // asked stays empty unless the replace question came up, and only an existing file brings that
    // question.
    QCOMPARE(asked.contains(QStringLiteral("already exists")), exists);
    // Choosing writes nothing: the folder holds only the file made above, or nothing at all.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), exists ? QStringList{name} : QStringList{});
}

void TestFileChooser::withoutAnOwnerItIsModalToTheProgram()
{
    Qt::WindowModality modality = Qt::NonModal;
    QObject context;
    WhenTheDialogIsUp(context, [&](QFileDialog &dialog) {
        modality = dialog.windowModality();
        dialog.reject();
    });
    QCOMPARE(FileChooser::ChooseOpen(nullptr, PresetLists), std::nullopt);
    // With no owner, the dialog is modal to the whole application.
    QCOMPARE(modality, Qt::ApplicationModal);
}

QTEST_MAIN(TestFileChooser)
#include "tst_FileChooser.moc"
