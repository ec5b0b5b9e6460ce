#include "controls/MessageService.h"
#include "mainwindow/tdMain.h"
#include "platform/RecordingPauser.h"
#include "platform/SimulatedMixer.h"
#include "platform/TermiosSerialLine.h"
#include "radio/TRadioCard.h"

#include <QAction>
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
    void lostLineIsReportedOnceAndTheProgramEnds();
};

void tst_lostline::lostLineIsReportedOnceAndTheProgramEnds()
{
    korvalo::SimulatedMixer::instance().reset();
    int master = -1;
    int slave = -1;
    char name[256] = {};
    QVERIFY(::openpty(&master, &slave, name, nullptr, nullptr) == 0);
    qputenv("KORVALO_COM2", name);
    QTemporaryDir dir;
    {
        QFile ini(dir.filePath(QStringLiteral("Korvalo.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Configuration]\r\nHardware=3\r\nPort=2\r\nCheckIfTuned=1\r\nShutDown=0\r\n");
    }
    int beeps = 0;
    QStringList errors;
    const MessageService::Replacement messages(
        [&](QWidget *, const UserMessage &message) {
            errors << message.Text;
            return message.Buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
        },
        [&] { ++beeps; });
    QList<int> exits;
    tdMainServices services;
    services.ProgramFolder = dir.path();
    services.GiveIOLoaded = true;
    services.RunDialog = [](QDialog &) { return int(QDialog::Rejected); };
    services.Exit = [&](int code) { exits << code; };
    services.MakeCard = [] {
        tRadioBackends backends = tRadioBackends::FromHardware();
        backends.Pauser = std::make_unique<korvalo::RecordingPauser>();
        backends.Comm = std::make_unique<korvalo::TermiosSerialLine>();
        return std::make_unique<TRadioCard>(std::move(backends));
    };
    auto window = std::make_unique<tdMain>(std::move(services));
    QVERIFY(window->Start());
    QVERIFY(window->RadioCard->Opened());
    QCOMPARE(beeps, 0);

    ::close(slave);
    ::close(master); // unplugged
    for (int tick = 0; tick < 5; ++tick)
        emit window->Test.Timer();
    QCOMPARE(beeps, 1);
    QVERIFY(errors.isEmpty());
    window->findChild<QAction *>(QStringLiteral("msExit"))->trigger();
    QCOMPARE(exits, QList<int>{0});
    QVERIFY(errors.isEmpty());
    QFile ini(dir.filePath(QStringLiteral("Korvalo.ini")));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(ini.readAll().contains("[Presets]\r\n"));
    window.reset();
    qunsetenv("KORVALO_COM2");
}

QTEST_MAIN(tst_lostline)
#include "tst_lostline.moc"
