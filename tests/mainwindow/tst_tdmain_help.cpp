// The help window opened from inside a modal window of the real main window:
// the editors' and the small dialogs' Help buttons, each dialog shown for
// real with its own modal loop, and the help read, scrolled and closed by
// the user's own input while that dialog is still up.

#include "tst_tdmain_support.h"

#include "dialogs/HelpWindow.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

#include <qpa/qwindowsysteminterface.h>

namespace {

const QByteArray Bank = CardIni(1, 1) + "[Presets]\nCurrent=3\nList=3,\nStation03=M 088.000 Three\n";

/// The window system's close box on a window: refused, as the user's click
/// would be, while a modal window blocks it.
void CloseBox(QWidget &window)
{
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(window.windowHandle());
}

/// Runs Act once from inside the first modal window's own loop, as soon as
/// that window is up.
void WhenModal(QObject *context, const std::function<void(QWidget &modal)> &Act)
{
    auto *poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, Act] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        Act(*modal);
    });
    poll->start(20);
}

/// What the user managed to do with the help window while the dialog was up.
struct HelpUse {
    bool Shown = false;
    QString Topic;
    int ScrolledTo = 0;
    bool Closed = false;
    bool DialogStillUp = false;
};

/// The window started with its help files and real modal dialogs, shown.
bool StartShown(tdMainRig &rig)
{
    rig.CopyHelpFiles();
    rig.Configure = [](tdMainServices &services) { services.RunDialog = &tdMain::ExecModal; };
    if (!rig.Start())
        return false;
    rig.W().show();
    return QTest::qWaitForWindowExposed(&rig.W());
}

} // namespace

class tst_tdmain_help : public QObject
{
    Q_OBJECT

private slots:
    void usableFromInsideAModalWindow_data();
    void usableFromInsideAModalWindow();
    void anOpenHelpComesToTheFrontAtTheNewTopic();
    void anApplicationModalOwnerDoesNotBlockIt();
};

void tst_tdmain_help::usableFromInsideAModalWindow_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("topic");
    QTest::newRow("organizer") << "msOrganize" << "tdOrganizer" << "The_organizer";
    QTest::newRow("scanner") << "msScanner" << "tdScanner" << "The_scanner";
    QTest::newRow("presets editor") << "msEditPresets" << "tdEditFavorites" << "Edit_presets";
    QTest::newRow("script editor") << "btProg" << "tdProgr" << "Scripting";
    QTest::newRow("jump to") << "btJump" << "tdJumpTo" << "Tuning_radio_frequency";
    QTest::newRow("settings") << "msSettings" << "tdSetup" << "Tuning_the_configuration";
}

void tst_tdmain_help::usableFromInsideAModalWindow()
{
    QFETCH(QString, command);
    QFETCH(QString, dialog);
    QFETCH(QString, topic);
    tdMainRig rig(Bank);
    QVERIFY(StartShown(rig));

    HelpUse use;
    QString opened;
    // Inside the dialog's own loop: Help, then the help window as the user
    // meets it, then Escape on the dialog.
    WhenModal(&rig.W(), [&](QWidget &window) {
        QWidget *modal = &window;
        opened = QString::fromLatin1(modal->metaObject()->className());
        QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("btHelp")), Qt::LeftButton);
        HelpWindow *help = rig.W().Help();
        if (help && help->isVisible()) {
            use.Shown = QTest::qWaitForWindowExposed(help);
            use.Topic = help->Topic();
            QScrollBar *bar = help->Browser()->verticalScrollBar();
            bar->setValue(0);
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(help->windowHandle(), Qt::Key_PageDown);
            use.ScrolledTo = bar->value();
            CloseBox(*help);
            use.Closed = !help->isVisible();
        }
        use.DialogStillUp = modal->isVisible() && QApplication::activeModalWidget() == modal;
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    // Whatever stays open is closed after a while, so that a failing check
    // never leaves a modal window up.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    guard.start(20000);
    rig.Command(command);

    QCOMPARE(opened, dialog);
    QVERIFY(use.Shown);
    QCOMPARE(use.Topic, topic);
    QVERIFY2(use.ScrolledTo > 0, "the help did not scroll");
    QVERIFY2(use.Closed, "the close box did not close the help");
    QVERIFY(use.DialogStillUp);
    QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget *>(nullptr));
    QVERIFY(rig.Errors.isEmpty());

    // After the dialog has gone the help opens again from the main window.
    rig.Command(QStringLiteral("msHelpTopics"));
    HelpWindow *help = rig.W().Help();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->Topic(), QStringLiteral("Welcome"));
    help->close();
}

void tst_tdmain_help::anOpenHelpComesToTheFrontAtTheNewTopic()
{
    tdMainRig rig(Bank);
    QVERIFY(StartShown(rig));
    rig.Command(QStringLiteral("msHelpTopics"));
    HelpWindow *help = rig.W().Help();
    QVERIFY(help && help->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(help));
    help->showMinimized(); // put away on the task bar
    rig.W().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&rig.W()));

    QString topic;
    bool inFront = false;
    bool scrolled = false;
    WhenModal(&rig.W(), [&](QWidget &window) {
        QWidget *modal = &window;
        QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("btHelp")), Qt::LeftButton);
        topic = help->Topic();
        inFront = help->isVisible() && !help->isMinimized() && QTest::qWaitForWindowActive(help);
        QScrollBar *bar = help->Browser()->verticalScrollBar();
        const int at = bar->value();
        // Near the end of the document the page goes up.
        const bool down = at < bar->maximum();
        QTest::keyClick(help->windowHandle(), down ? Qt::Key_PageDown : Qt::Key_PageUp);
        scrolled = down ? bar->value() > at : bar->value() < at;
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QTimer::singleShot(20000, &rig.W(), [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    rig.Command(QStringLiteral("msOrganize"));
    QCOMPARE(topic, QStringLiteral("The_organizer"));
    QVERIFY(inFront);
    QVERIFY(scrolled);
    QCOMPARE(help->Browser()->source().fragment(), QStringLiteral("The_organizer"));
    help->close();
}

void tst_tdmain_help::anApplicationModalOwnerDoesNotBlockIt()
{
    // A modal window that blocks every other window of the program leaves
    // the help it opens usable all the same.
    QTemporaryDir dir;
    const QString document = QFINDTESTDATA("../../src/resources/Korvalo.html");
    HelpWindow help;
    QDialog owner;
    owner.setWindowModality(Qt::ApplicationModal);
    bool scrolled = false;
    bool closed = false;
    QTimer::singleShot(0, &owner, [&] {
        if (!help.ShowTopic(document, QStringLiteral("Welcome"), QApplication::activeModalWidget())
            || !QTest::qWaitForWindowExposed(&help)) {
            owner.reject();
            return;
        }
        QScrollBar *bar = help.Browser()->verticalScrollBar();
        bar->setValue(0);
        QTest::keyClick(help.windowHandle(), Qt::Key_PageDown);
        scrolled = bar->value() > 0;
        CloseBox(help);
        closed = !help.isVisible();
        QTest::keyClick(&owner, Qt::Key_Escape);
    });
    QTimer::singleShot(20000, &owner, [&] { owner.reject(); });
    owner.exec();
    QVERIFY(scrolled);
    QVERIFY(closed);
}

QTEST_MAIN(tst_tdmain_help)
#include "tst_tdmain_help.moc"
