/*
 * Checks ModalFocusKeeper::BlockingModal, which takes a window handle and returns the modal widget
 * that blocks that window, or null when none does. Each data row names the modal windows to show,
 * the window to ask about and the expected blocker. The test builds a fixed set of windows, shows
 * the listed modals in order, then compares the answer with the widget looked up by name.
 */
#include "controls/ModalFocusKeeper.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWidget>
#include <QWindow>

/// Which windows a modal window blocks: those whose focus goes back to it, and under which the
/// main window's minimise is undone.
class tst_ModalFocusKeeper : public QObject
{
    Q_OBJECT

private slots:
    void blockingModal_data();
    void blockingModal();
};

void tst_ModalFocusKeeper::blockingModal_data()
{
    QTest::addColumn<QString>("modal"); // the modal windows shown, innermost last
    // The window whose handle is passed to BlockingModal. It is always one that is shown, so its
    // handle exists.
    QTest::addColumn<QString>("asked");
    // An empty name finds no key in the map, so QMap::value returns a null pointer, and that means
    // "not blocked".
    QTest::addColumn<QString>("blocker");
    QTest::newRow("no dialog") << "" << "main" << "";
    QTest::newRow("dialog over the main window") << "dialog" << "main" << "dialog";
    QTest::newRow("the dialog itself") << "dialog" << "dialog" << "";
    // The other window has no parent, so a window-modal dialog over the main window leaves it
    // free.
    QTest::newRow("a window of its own (the help)") << "dialog" << "other" << "";
    // The box is shown last and is innermost, so it blocks both the main window and the dialog
    // under it.
    QTest::newRow("box over the dialog: the main window") << "dialog box" << "main" << "box";
    QTest::newRow("box over the dialog: the dialog") << "dialog box" << "dialog" << "box";
    QTest::newRow("application modal: every window") << "appmodal" << "other" << "appmodal";
}

void tst_ModalFocusKeeper::blockingModal()
{
    QFETCH(QString, modal);
    QFETCH(QString, asked);
    QFETCH(QString, blocker);
    QWidget main;
    QWidget other;
    main.show();
    other.show();
    // The parent makes the window-modal dialog block only the main window's chain of windows.
    QDialog dialog(&main);
    dialog.setWindowModality(Qt::WindowModal);
    QDialog box(&dialog);
    box.setWindowModality(Qt::WindowModal);
    // Having no parent does not matter here, because ApplicationModal blocks every window.
    QDialog appModal;
    appModal.setWindowModality(Qt::ApplicationModal);
    const QMap<QString, QWidget *> windows{{"main", &main}, {"other", &other}, {"dialog", &dialog},
                                           {"box", &box}, {"appmodal", &appModal}};
    // Showing in the listed order makes the last name innermost. SkipEmptyParts makes an empty
    // list show nothing.
    for (const QString &name : modal.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        windows.value(name)->show();
    QCOMPARE(ModalFocusKeeper::BlockingModal(windows.value(asked)->windowHandle()), windows.value(blocker));
}

QTEST_MAIN(tst_ModalFocusKeeper)
#include "tst_ModalFocusKeeper.moc"
