#include "tst_tdmain_support.h"

#include "data/KeyTable.h"
#include "data/NumberText.h"

#include <QSlider>

/// Typed keys on the real main window: whichever control has the focus, a
/// key runs its command once, and the user's key string holds at once.
class tst_tdmain_keys : public QObject
{
    Q_OBJECT

private slots:
    void eachKeyRunsItsCommandOnce_data();
    void eachKeyRunsItsCommandOnce();
    void reassignedKeyTakesOverAtOnce();
    void exitKeyEndsTheProgram();
    void keysTypedIntoADialogAreTheDialogs();
};

namespace {

const QByteArray Radio = CardIni(1, 1) + "[Frequency]\nFrequency=M 094.000\n[Audio]\nVolume=128\n";

/// A started window that counts the file dialogs the load keys open.
struct KeyRig : tdMainRig {
    explicit KeyRig(const QByteArray &Ini) : tdMainRig(Ini)
    {
        Configure = [this](tdMainServices &s) {
            s.OpenFile = [this](const QString &, const QString &suffix) {
                FileDialogs << suffix;
                return QString(); // cancelled
            };
        };
    }
    QWidget *Holder(const QString &Name) { return Name.isEmpty() ? &W() : Find<QWidget>(Name); }
    QStringList FileDialogs;
};

} // namespace

void tst_tdmain_keys::eachKeyRunsItsCommandOnce_data()
{
    QTest::addColumn<QString>("holder");
    QTest::newRow("the form") << QString();
    QTest::newRow("a preset button") << QStringLiteral("btRadio03");
    QTest::newRow("the frequency slider") << QStringLiteral("sFrequency");
    QTest::newRow("the step slider") << QStringLiteral("sStep");
    QTest::newRow("the volume slider") << QStringLiteral("sVolume");
    QTest::newRow("the hidden focus slider") << QStringLiteral("Temp");
    QTest::newRow("the OFF button") << QStringLiteral("OnOff");
}

void tst_tdmain_keys::eachKeyRunsItsCommandOnce()
{
    QFETCH(QString, holder);
    KeyRig r(Radio);
    QVERIFY(r.Start());
    QWidget *focus = r.Holder(holder);
    QVERIFY(focus);
    focus->setFocus();
    const int volume = r.Card().Volume();
    const double frequency = r.Card().Frequency();

    // Each of these shows a second run: the volume two steps up, the mute
    // toggled back, the frequency two steps on, two file dialogs.
    QTest::keyClick(focus, 'u');
    QCOMPARE(r.Card().Volume(), volume + r.Card().VolumeStep());
    QTest::keyClick(focus, 'M');
    QVERIFY(r.W().Muted);
    QTest::keyClick(focus, '+');
    QCOMPARE(FormatFrequency(r.Card().Frequency(), QLatin1Char('.')),
             FormatFrequency(frequency + r.W().TuneStep, QLatin1Char('.')));
    QTest::keyClick(focus, '9');
    QCOMPARE(r.FileDialogs, QStringList{"kvp"});
    QTest::keyClick(focus, '8');
    QCOMPARE(r.FileDialogs, (QStringList{"kvp", "kvs"}));
    // The key 7 and a key of no command do nothing.
    QTest::keyClick(focus, '7');
    QTest::keyClick(focus, 'w');
    QCOMPARE(r.Card().Volume(), volume + r.Card().VolumeStep());
    QVERIFY(r.W().Muted);
    QCOMPARE(r.FileDialogs.size(), 2);
}

void tst_tdmain_keys::reassignedKeyTakesOverAtOnce()
{
    KeyRig r(Radio);
    QVERIFY(r.Start());
    const int volume = r.Card().Volume();
    // Volume up moves from U to W; U is left to no command.
    QString keys = DefaultKeys();
    keys[CommandToKeyPos(cmVolumeUp) - 1] = QLatin1Char('W');
    r.W().KeyboardCommands = keys;
    r.W().ApplyKeyboardCommands();

    QTest::keyClick(&r.W(), 'u');
    QCOMPARE(r.Card().Volume(), volume);
    QTest::keyClick(&r.W(), 'w');
    QCOMPARE(r.Card().Volume(), volume + r.Card().VolumeStep());

    // A string with a key twice is refused for the default keys.
    keys[CommandToKeyPos(cmVolumeDown) - 1] = QLatin1Char('W');
    r.W().KeyboardCommands = keys;
    r.W().ApplyKeyboardCommands();
    QCOMPARE(r.W().KeyboardCommands, DefaultKeys());
    QTest::keyClick(&r.W(), 'u');
    QCOMPARE(r.Card().Volume(), volume + 2 * r.Card().VolumeStep());
}

void tst_tdmain_keys::exitKeyEndsTheProgram()
{
    KeyRig r(CardIni(1, 1) + "ShutDown=1\n");
    QVERIFY(r.Start());
    QTest::keyClick(r.Find<QWidget>(QStringLiteral("sVolume")), 'q');
    QCOMPARE(r.Exits, QList<int>{0});
    QVERIFY(QFile::exists(r.Dir.filePath(QStringLiteral("Korvalo.ini"))));
}

void tst_tdmain_keys::keysTypedIntoADialogAreTheDialogs()
{
    KeyRig r(Radio);
    QVERIFY(r.Start());
    const int volume = r.Card().Volume();
    QDialog dialog(&r.W());
    QTest::keyClick(&dialog, 'u');
    QCOMPARE(r.Card().Volume(), volume);
}

QTEST_MAIN(tst_tdmain_keys)
#include "tst_tdmain_keys.moc"
