/*
 * Runs the real main window against a receiver whose serial line is a pseudo-terminal, then closes
 * both ends of the terminal to imitate unplugging the adapter. It checks that the loss is reported
 * once, that later tunes only beep, and that exiting still rewrites the settings file. The two
 * data rows choose whether the timer's tuned check or a tune click meets the dead line first.
 * Message boxes and beeps go to recorders, every dialog is rejected, and Exit records its code
 * instead of ending the process. The window builds its card through MakeCard, using a termios
 * serial line and a recording pauser over the hardware backends.
 */
#include "controls/MessageService.h"
#include "mainwindow/tdMain.h"
#include "tdMainProbe.h"
#include "platform/RecordingPauser.h"
#include "platform/SimulatedMixer.h"
#include "platform/TermiosSerialLine.h"
#include "radio/TRadioCard.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <pty.h>
#include <unistd.h>

// The main window on a serial receiver whose line is a pseudo-terminal, and
// the adapter unplugged while the program runs.
class tst_lostline : public QObject
{
    Q_OBJECT

private slots:
    void lostLineIsReportedOnceAndTheProgramEnds_data();
    void lostLineIsReportedOnceAndTheProgramEnds();
};

void tst_lostline::lostLineIsReportedOnceAndTheProgramEnds_data()
{
    // Found by the tuned check's poll, or by the user's next tune.
    QTest::addColumn<bool>("polled");
    QTest::newRow("the tuned check") << true;
    QTest::newRow("a tune") << false;
}

void tst_lostline::lostLineIsReportedOnceAndTheProgramEnds()
{
    QFETCH(bool, polled);
    // Both data rows run in one process, so the shared mixer instance is reset before each row.
    korvalo::SimulatedMixer::instance().reset();
    int master = -1;
    int slave = -1;
    char name[256] = {};
    // openpty writes the slave's device path into name, and the next line hands that path to the
    // program as COM2.
    QVERIFY(::openpty(&master, &slave, name, nullptr, nullptr) == 0);
    qputenv("KORVALO_COM2", name);
    QTemporaryDir dir;
    {
        QFile ini(dir.filePath(QStringLiteral("Korvalo.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // Port=2 points the program at the COM2 path set above, and CheckIfTuned=1 turns on the
        // check that each timer tick polls.
        ini.write("[Configuration]\r\nHardware=3\r\nPort=2\r\nCheckIfTuned=1\r\nShutDown=0\r\n");
    }
    int beeps = 0;
    QStringList errors;
    const MessageService::Replacement messages(
        [&](QWidget *, const UserMessage &message) {
            errors << message.Text;
            // A message with only an Ok button is answered Ok, and any message offering other
            // buttons is answered No.
            return message.Buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
        },
        [&] { ++beeps; });
    QList<int> exits;
    tdMainServices services;
    services.ProgramFolder = dir.path();
    services.GiveIOLoaded = true;
    services.RunDialog = [](QDialog &) { return int(QDialog::Rejected); };
    // Recording the code lets the test check the exit after msExit without ending the test
    // process.
    services.Exit = [&](int code) { exits << code; };
    services.MakeCard = [] {
        tRadioBackends backends = tRadioBackends::FromHardware();
        backends.Pauser = std::make_unique<korvalo::RecordingPauser>();
        backends.Comm = std::make_unique<korvalo::TermiosSerialLine>();
        return std::make_unique<TRadioCard>(std::move(backends));
    };
    auto window = std::make_unique<tdMain>(std::move(services));
    QVERIFY(window->Start());
    QVERIFY(Card(*window).Opened());
    QCOMPARE(beeps, 0);

    auto *signal = window->findChild<QLabel *>(QStringLiteral("Tuned"));
    QVERIFY(signal);
    auto *tuneNext = window->findChild<QAbstractButton *>(QStringLiteral("btTuneNext"));
    QVERIFY(tuneNext && tuneNext->isEnabled());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The receiver answers the next status query: a station.
    QCOMPARE(::write(master, "\x1D#\x04#", 4), ssize_t(4));
    // One emitted Timer signal runs one tick of the tuned check, which reads the answer written
    // above.
    emit tdMainProbe::Test(*window).Timer();
    QCOMPARE(signal->text(), QStringLiteral("Tuned"));
    // Kept so the test can later show that failed tunes leave the card's frequency unchanged.
    const double frequency = Card(*window).Frequency();

    ::close(slave);
    ::close(master); // unplugged
    const QString told = QStringLiteral("The connection to the radio card on COM2 is lost (hang-up).");
    if (polled) {
        // Five ticks give the poll several chances to report again, yet the error list must hold a
        // single entry.
        for (int tick = 0; tick < 5; ++tick)
            emit tdMainProbe::Test(*window).Timer();
    } else {
        QTest::mouseClick(tuneNext, Qt::LeftButton);
    }
    // Told once, in the card's words, and no station shown any more.
    QCOMPARE(errors, QStringList{told});
    // Meeting the loss the first time shows a message and does not beep.
    QCOMPARE(beeps, 0);
    QCOMPARE(signal->text(), QStringLiteral("?????"));
    // Each tune after that only beeps; the card keeps its last frequency.
    QTest::mouseClick(tuneNext, Qt::LeftButton);
    QTest::mouseClick(tuneNext, Qt::LeftButton);
    QCOMPARE(errors, QStringList{told});
    QCOMPARE(beeps, 2);
    QCOMPARE(signal->text(), QStringLiteral("?????"));
    QCOMPARE(Card(*window).Frequency(), frequency);
    // Cleared so that only messages raised while exiting are checked.
    errors.clear();
    window->findChild<QAction *>(QStringLiteral("msExit"))->trigger();
    QCOMPARE(exits, QList<int>{0});
    QVERIFY(errors.isEmpty());
    QFile ini(dir.filePath(QStringLiteral("Korvalo.ini")));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // Even with the line gone, exiting writes the settings file with a Presets section.
    QVERIFY(ini.readAll().contains("[Presets]\r\n"));
    window.reset();
    qunsetenv("KORVALO_COM2");
}

QTEST_MAIN(tst_lostline)
#include "tst_lostline.moc"
