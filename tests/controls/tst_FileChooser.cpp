#include "controls/FileChooser.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

const FileChooser::Kind PresetLists{QStringLiteral("Korvalo presets (*.kvp);;All files (*)"), QStringLiteral("kvp")};

/// Runs Act inside the file dialog's own loop once it is up and has the focus; a dialog still
/// open after a while is cancelled, so that a failing check leaves none open.
void WhenTheDialogIsUp(QObject &Context, const std::function<void(QFileDialog &)> &Act)
{
    auto *poll = new QTimer(&Context);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, Act] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QWidget *focus = QApplication::focusWidget();
        if (!dialog || !dialog->isVisible() || !focus || !dialog->isAncestorOf(focus))
            return;
        poll->stop();
        Act(*dialog);
    });
    poll->start();
    QTimer::singleShot(20000, &Context, [] {
        while (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->done(QDialog::Rejected);
    });
}

/// Types Text into the field that has the focus (the file name) and presses Enter.
void TypeAndEnter(QFileDialog &Dialog, const QString &Text)
{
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
    void withoutAnOwnerItIsModalToTheProgram();
};

void TestFileChooser::openIsModalToItsOwnerAlone()
{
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
        suggested = dialog.selectedFiles();
        modality = dialog.windowModality();
        // The suggested name is selected in the name field, so typing replaces it.
        QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        TypeAndEnter(dialog, dir.filePath(QStringLiteral("evening")));
    });
    const QString old = dir.filePath(QStringLiteral("old.kvp"));
    const std::optional<QString> chosen = FileChooser::ChooseSave(&owner, PresetLists, old);
    QVERIFY(chosen);
    QCOMPARE(*chosen, dir.filePath(QStringLiteral("evening.kvp")));
    QCOMPARE(suggested, QStringList{old});
    QCOMPARE(modality, Qt::WindowModal);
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
    QCOMPARE(modality, Qt::ApplicationModal);
}

QTEST_MAIN(TestFileChooser)
#include "tst_FileChooser.moc"
