/*
 * Drives the File menu's Load presets and Load script commands on a started main window, with
 * LoadRig standing in for the file dialog and the yes/no questions so that each test picks the
 * chosen path and the answer. Each test starts a rig from an ini text, writes a list or script
 * into the rig's folder, triggers the menu item, and then checks the window's fields, menus,
 * tooltips and the recorded questions, filters and errors. Two tests let the real message box or
 * file dialog open and drive it from timers, checking that it is modal to the main window and that
 * the clock keeps running. A named-pipe case checks that a load fails at once and leaves the
 * window usable.
 */
#include "tst_fifo_support.h"
#include "tst_tdmain_support.h"

#include "data/NumberText.h"
#include "data/PresetFile.h"
#include "data/ScriptFile.h"

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QTextDocument>
#include <QGroupBox>
#include <QMessageBox>
#include <QTimer>

/// File > Load presets and Load script on the real main window, with the
/// file dialog and the question answered by the test.
class tst_tdmain_loading : public QObject
{
    Q_OBJECT

private slots:
    void goodListReplacesTheBankAndTunesTheBandStart();
    void failedListKeepsTheBank_data();
    void failedListKeepsTheBank();
    void refusedQuestionChangesNothing_data();
    void refusedQuestionChangesNothing();
    void emptyBankLoadsWithoutAsking();
    void goodScriptSwitchesProgrammingOn();
    void badScriptLeavesProgrammingOff();
    void theQuestionAndTheFailureAsTheUserMeetsThem();
    void pipeInPlaceOfTheFileIsRefusedAtOnce_data();
    void pipeInPlaceOfTheFileIsRefusedAtOnce();
    void hintsShowThePathAsTyped();
    void theRealFileDialogLeavesOtherWindowsUsable();
};

namespace {

// A card ini whose bank holds one used preset, number 3 named Three at FM 94.000, which is also
// the current one; tests use it to see whether a load replaced the bank or kept it.
const QByteArray Bank = CardIni(1, 1) + "[Audio]\nVolume=128\n[Frequency]\nFrequency=M 094.000\n"
                        + "[Presets]\nCurrent=3\nList=3,\nStation03=M 094.000 Three\n";

/// A started window whose file dialog answers File (empty: cancelled) and
/// whose questions are answered Answer.
struct LoadRig : tdMainRig {
    explicit LoadRig(const QByteArray &Ini) : tdMainRig(Ini)
    {
        Configure = [this](tdMainServices &s) {
            // Records the text before the first ";;" of the dialog's filter, joined to the suffix
            // by '|', and returns File; with a filter "A (*.kvp);;B" and suffix "kvp" it records
            // "A (*.kvp)|kvp".
            s.OpenFile = [this](const QString &filter, const QString &suffix) {
                Filters << filter.section(QStringLiteral(";;"), 0, 0) + QLatin1Char('|') + suffix;
                return File;
            };
        };
        // Messages that are not yes/no, such as load failures, are answered Ok and left out of
        // Questions; only yes/no texts are stored and answered with Answer.
        OnMessage = [this](QWidget *, const UserMessage &message) {
            if (message.Buttons != MessageButtons::YesNo)
                return MessageAnswer::Ok;
            Questions << message.Text;
            return Answer;
        };
    }
    /// A file of the test's folder with Bytes in it.
    QString Write(const QString &Name, const QByteArray &Bytes)
    {
        // If the file cannot be opened nothing is written, but the path is still returned, so the
        // test meets the problem as a load error.
        QFile f(Dir.filePath(Name));
        if (f.open(QIODevice::WriteOnly))
            f.write(Bytes);
        return f.fileName();
    }
    // The card's frequency with '.' as the separator, zero-padded as the tests expect, e.g.
    // "087.000" or "100.000".
    QString Tuned() { return FormatFrequency(Card().Frequency(), QLatin1Char('.')); }
    QString PresetsHint() { return Find<QGroupBox>(QStringLiteral("gpPresets"))->toolTip(); }
    void LoadPresets() { Item(QStringLiteral("msLoadPresets"))->trigger(); }
    void LoadScript() { Item(QStringLiteral("msLoadScript"))->trigger(); }

    QString File;
    MessageAnswer Answer = MessageAnswer::Yes;
    QStringList Filters;
    QStringList Questions;
};

// The lines are split by CR; the real-box test expects each CR to be shown as a line break.
const QString PresetsQuestion = QStringLiteral("If you load a new presets set, the\rcurrent presets will be erased.\rAre you sure ?");

// Encodes a cleared bank in which only slot N is used; ListOf(5, 101.5, "Five") gives one FM
// station at 101.5 in slot 5.
QByteArray ListOf(int N, double Frequency, const QString &Name)
{
    tFavorites bank = ClearedFavorites();
    bank[N] = tFavorite{Name, Frequency, bFM, false, true};
    return PresetListBytes(bank);
}

QByteArray ScriptBytes()
{
    // A valid script titled Morning with a single action, mute on at 07:00.
    zAction mute = zAction::Create(akMuteOn, QTime(7, 0), tCardDefaults{});
    return ScriptFileBytes(tScript{QStringLiteral("Morning"), {mute}}, ClearedFavorites());
}

} // namespace

void tst_tdmain_loading::goodListReplacesTheBankAndTunesTheBandStart()
{
    LoadRig r(Bank);
    QVERIFY(r.Start());
    QCOMPARE(int(Fields(r.W()).CurrentPreset), 3);
    r.File = r.Write(QStringLiteral("morning.kvp"), ListOf(5, 101.5, QStringLiteral("Five")));
    QVERIFY(r.Item(QStringLiteral("msLoadPresets"))->isEnabled());
    // Bank holds preset 3, so the load must ask before erasing it.
    r.LoadPresets();

    QCOMPARE(r.Questions, QStringList{PresetsQuestion});
    // The single beep comes from the question; a successful load adds no failure message.
    QCOMPARE(r.Beeps, 1);
    QCOMPARE(r.Filters, QStringList{"Korvalo presets (*.kvp)|kvp"});
    QVERIFY(r.Errors.isEmpty());
    QVERIFY(!Fields(r.W()).Presets[3].Used);
    QVERIFY(Fields(r.W()).Presets[5].Used);
    // Replacing the bank also drops the current preset, so no loaded preset is current.
    QCOMPARE(int(Fields(r.W()).CurrentPreset), 0);
    QCOMPARE(Fields(r.W()).PresetsFile, r.File);
    // The tuner goes to 087.000, not to the loaded station's 101.5.
    QCOMPARE(r.Tuned(), QStringLiteral("087.000"));
    QVERIFY(!r.Card().Muted());
    QCOMPARE(r.PresetsHint(), QStringLiteral("Presets loaded from ") + r.File);
    // The menus and the visible row name the new presets only.
    QCOMPARE(r.ItemNames(QStringLiteral("msPresets")), QStringList{"m05"});
    QCOMPARE(r.ItemNames(QStringLiteral("tmPresets")), QStringList{"f05"});
    QVERIFY(r.Find(QStringLiteral("btRadio05"))->toolTip().contains(QStringLiteral("Five")));
    QVERIFY(!r.Find(QStringLiteral("btRadio03"))->toolTip().contains(QStringLiteral("Three")));
}

void tst_tdmain_loading::failedListKeepsTheBank_data()
{
    // An empty value means the test points at a path it never writes.
    QTest::addColumn<QByteArray>("bytes"); // empty: no such file
    QTest::addColumn<QString>("message");
    QTest::newRow("corrupt") << QByteArray("not a preset list\r\n") << QStringLiteral("The presets files is corrupt");
    QTest::newRow("unreadable") << QByteArray() << QStringLiteral("Read error or disk not ready");
}

void tst_tdmain_loading::failedListKeepsTheBank()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    LoadRig r(Bank);
    QVERIFY(r.Start());
    const QStringList menu = r.ItemNames(QStringLiteral("msPresets"));
    r.File = bytes.isEmpty() ? r.Dir.filePath(QStringLiteral("gone.kvp")) : r.Write(QStringLiteral("bad.kvp"), bytes);
    // Tuning away from the bank's 94.000 first means an unchanged "100.000" afterwards proves that
    // a failed load does not retune.
    r.W().Tune(bFM, false, 100.0);
    r.LoadPresets();

    QCOMPARE(r.Errors, QStringList{message});
    QVERIFY(Fields(r.W()).Presets[3].Used);
    QCOMPARE(Fields(r.W()).Presets[3].Name, QStringLiteral("Three"));
    QCOMPARE(r.ItemNames(QStringLiteral("msPresets")), menu);
    QCOMPARE(r.Tuned(), QStringLiteral("100.000"));
    // Bank names no presets file, and a failed load must not record the path it tried.
    QVERIFY(Fields(r.W()).PresetsFile.isEmpty());
    // It names the file loaded before, here none.
    QCOMPARE(r.PresetsHint(), QStringLiteral("Presets loaded from "));
}

void tst_tdmain_loading::refusedQuestionChangesNothing_data()
{
    QTest::addColumn<bool>("refuseQuestion"); // else: the file dialog is cancelled
    QTest::newRow("No to the question") << true;
    QTest::newRow("file dialog cancelled") << false;
}

void tst_tdmain_loading::refusedQuestionChangesNothing()
{
    QFETCH(bool, refuseQuestion);
    LoadRig r(Bank);
    QVERIFY(r.Start());
    const QString hint = r.PresetsHint();
    // The question comes before the dialog: answering No stops before OpenFile, so no filter is
    // recorded; in the other row Answer stays Yes and the empty File makes the dialog read as
    // cancelled.
    if (refuseQuestion) {
        r.Answer = MessageAnswer::No;
        r.File = r.Write(QStringLiteral("morning.kvp"), ListOf(5, 101.5, QStringLiteral("Five")));
    }
    r.LoadPresets();
    // One filter in the cancelled row shows that the dialog opened and its empty answer was taken
    // as cancel.
    QCOMPARE(r.Filters.size(), refuseQuestion ? 0 : 1);
    QVERIFY(Fields(r.W()).Presets[3].Used);
    QVERIFY(!Fields(r.W()).Presets[5].Used);
    QCOMPARE(int(Fields(r.W()).CurrentPreset), 3);
    QCOMPARE(r.PresetsHint(), hint);
    QVERIFY(r.Errors.isEmpty());
}

void tst_tdmain_loading::emptyBankLoadsWithoutAsking()
{
    // Muted by the user: the load tunes but leaves the radio muted.
    LoadRig r(CardIni(1, 1) + "StartMuted=1\n");
    // The ini has no presets, so there is nothing to erase and no question.
    QVERIFY(r.Start());
    // Slot 100 is used to show that a slot far from 3 loads too.
    r.File = r.Write(QStringLiteral("a.kvp"), ListOf(100, 99.0, QStringLiteral("Hundred")));
    r.LoadPresets();
    QVERIFY(r.Questions.isEmpty());
    QVERIFY(Fields(r.W()).Presets[100].Used);
    QCOMPARE(r.Tuned(), QStringLiteral("087.000"));
    // The window's own muted state and the card both stay muted after the load tunes.
    QVERIFY(Fields(r.W()).Muted);
    QVERIFY(r.Card().Muted());
}

void tst_tdmain_loading::goodScriptSwitchesProgrammingOn()
{
    LoadRig r(Bank);
    QVERIFY(r.Start());
    r.File = r.Write(QStringLiteral("morning.kvs"), ScriptBytes());
    r.LoadScript();
    QVERIFY(r.Questions.isEmpty()); // the running script was empty
    QCOMPARE(r.Filters, QStringList{"Korvalo scripts (*.kvs)|kvs"});
    QVERIFY(Fields(r.W()).Programming);
    QCOMPARE(Fields(r.W()).Script.Title, QStringLiteral("Morning"));
    QCOMPARE(Fields(r.W()).Script.Actions.size(), std::size_t(1));
    QCOMPARE(Fields(r.W()).ScriptFile, r.File);
    QCOMPARE(r.Find(QStringLiteral("btProg"))->toolTip(), QStringLiteral("Programming mode on/off (") + r.File + ")");
    QVERIFY(r.Item(QStringLiteral("msScripting"))->isChecked());

    // A second load asks first.
    r.Answer = MessageAnswer::No;
    // With a non-empty script now running, the second load asks; answering No must leave
    // programming on.
    r.LoadScript();
    QCOMPARE(r.Questions, QStringList{"If you load a new script, the\rcurrent script will be erased.\rAre you sure ?"});
    QVERIFY(Fields(r.W()).Programming);
}

void tst_tdmain_loading::badScriptLeavesProgrammingOff()
{
    LoadRig r(Bank);
    QVERIFY(r.Start());
    r.File = r.Write(QStringLiteral("morning.kvs"), ScriptBytes());
    r.LoadScript();
    QVERIFY(Fields(r.W()).Programming);

    r.File = r.Write(QStringLiteral("bad.kvs"), "Mute on.0700\r\n"); // no title line
    r.LoadScript();
    // A corrupt script switches programming off, yet keeps the previous script and its file name,
    // as the next checks show.
    QCOMPARE(r.Errors, QStringList{"The script files is corrupt"});
    QVERIFY(!Fields(r.W()).Programming);
    QVERIFY(!r.Item(QStringLiteral("msScripting"))->isChecked());
    QCOMPARE(Fields(r.W()).Script.Title, QStringLiteral("Morning"));
    QCOMPARE(Fields(r.W()).Script.Actions.size(), std::size_t(1));
    QVERIFY(Fields(r.W()).ScriptFile.endsWith(QStringLiteral("morning.kvs")));
}

void tst_tdmain_loading::theQuestionAndTheFailureAsTheUserMeetsThem()
{
    LoadRig r(Bank);
    QVERIFY(r.Start());
    r.File = r.Write(QStringLiteral("bad.kvp"), "not a preset list\r\n");
    QList<QWidget *> owners;
    // This handler replaces LoadRig's, so Questions stays empty; the test reads both messages from
    // the rig's Messages instead and records which widget owns each one.
    r.OnMessage = [&](QWidget *owner, const UserMessage &) {
        owners << owner;
        return MessageAnswer::Yes;
    };
    r.LoadPresets();
    QCOMPARE(r.Messages.size(), 2);
    const UserMessage &question = r.Messages[0];
    QCOMPARE(question.Caption, QStringLiteral("Warning"));
    QCOMPARE(question.Text, PresetsQuestion);
    QCOMPARE(question.Icon, MessageIcon::Information);
    QCOMPARE(question.Buttons, MessageButtons::YesNo);
    QVERIFY(question.Beep);
    const UserMessage &failure = r.Messages[1];
    QCOMPARE(failure.Caption, QStringLiteral("Warning"));
    QCOMPARE(failure.Text, QStringLiteral("The presets files is corrupt"));
    QCOMPARE(failure.Icon, MessageIcon::Stop);
    QCOMPARE(failure.Buttons, MessageButtons::Ok);
    QVERIFY(failure.Beep);
    // Both the question and the failure are owned by the main window.
    QCOMPARE(owners, (QList<QWidget *>{&r.W(), &r.W()}));
    QCOMPARE(r.Beeps, 2);

    // The default form: a box modal to the main window alone, shown without the dialog
    // protocol (the clock goes on), its lines broken where the text has CR. No loads nothing.
    struct {
        bool Shown = false;
        QWidget *Parent = nullptr;
        Qt::WindowModality Modality = Qt::NonModal;
        QMessageBox::Icon Icon = QMessageBox::NoIcon;
        QString Text;
        bool ClockRuns = false;
        bool DialogOpen = true;
    } seen;
    r.Filters.clear();
    // Calls the real ShowBox. The zero-delay timer fires once the box's own event loop is running,
    // records what it sees and clicks No; the 10-second timer rejects any modal dialog still open
    // so the test cannot hang. Both timers belong to context, so they are cancelled when the
    // handler returns.
    r.OnMessage = [&](QWidget *owner, const UserMessage &message) {
        QObject context;
        QTimer::singleShot(0, &context, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // The clock's state and DialogOpen are read while the box is still open.
            seen = {true, box->parentWidget(), box->windowModality(), box->icon(), box->text(),
                    tdMainProbe::Clock(r.W()).Enabled(), Fields(r.W()).DialogOpen};
            box->button(QMessageBox::No)->click();
        });
        QTimer::singleShot(10000, &context, [] {
            if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                box->done(QDialog::Rejected);
        });
        return MessageService::ShowBox(owner, message);
    };
    r.LoadPresets();
    QVERIFY(seen.Shown);
    // Once the load returns, no modal widget is left behind.
    QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget *>(nullptr));
    QCOMPARE(seen.Parent, &r.W());
    QCOMPARE(seen.Modality, Qt::WindowModal);
    QCOMPARE(seen.Icon, QMessageBox::Information);
    QCOMPARE(seen.Text, QString(PresetsQuestion).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    QVERIFY(seen.ClockRuns);
    QVERIFY(!seen.DialogOpen);
    // No to the real box also stops before the file dialog, and the bank keeps preset 3.
    QVERIFY(r.Filters.isEmpty()); // No: no file dialog
    QVERIFY(Fields(r.W()).Presets[3].Used);
}

void tst_tdmain_loading::pipeInPlaceOfTheFileIsRefusedAtOnce_data()
{
    QTest::addColumn<bool>("script"); // else the preset list
    QTest::newRow("Load presets") << false;
    QTest::newRow("Load script") << true;
}

void tst_tdmain_loading::pipeInPlaceOfTheFileIsRefusedAtOnce()
{
    // A named pipe that nobody writes to: the load says it cannot read the
    // file, and the window goes on with what it had.
    QFETCH(bool, script);
    LoadRig r(Bank);
    QVERIFY(r.Start());
    // A good script is loaded first so that programming is on; a failed script load must turn it
    // off, and a failed presets load must leave it on.
    r.File = r.Write(QStringLiteral("morning.kvs"), ScriptBytes());
    r.LoadScript();
    QVERIFY(Fields(r.W()).Programming);
    r.File = r.Dir.filePath(script ? QStringLiteral("pipe.kvs") : QStringLiteral("pipe.kvp"));
    // The test's message reads a true Rescued() as the load having waited on the pipe.
    FifoRescue pipe(r.File);
    QVERIFY(pipe.Made());
    if (script)
        r.LoadScript();
    else
        r.LoadPresets();
    QVERIFY2(!pipe.Rescued(), "the load waited on the pipe");
    QCOMPARE(r.Errors, QStringList{QStringLiteral("Read error or disk not ready")});
    QVERIFY(Fields(r.W()).Presets[3].Used);
    QCOMPARE(Fields(r.W()).Presets[3].Name, QStringLiteral("Three"));
    QVERIFY(Fields(r.W()).PresetsFile.isEmpty());
    QCOMPARE(Fields(r.W()).Programming, !script);
    QCOMPARE(Fields(r.W()).Script.Title, QStringLiteral("Morning"));
    // The window still answers.
    r.W().Tune(bFM, false, 100.0);
    QCOMPARE(r.Tuned(), QStringLiteral("100.000"));
}

void tst_tdmain_loading::hintsShowThePathAsTyped()
{
    // A folder name that reads as markup is shown as it stands, in both hints.
    const auto shown = [](const QString &hint) {
        // Plain text is compared as it stands; text that may be rich is rendered as HTML and read
        // back as plain text, as a tooltip would show it. An escaped path renders back to the
        // typed path, while a bare "<b>" would be swallowed as a tag.
        if (!Qt::mightBeRichText(hint))
            return hint;
        QTextDocument document;
        document.setHtml(hint);
        return document.toPlainText();
    };
    LoadRig r(CardIni(1, 1));
    // The folder name holds markup and an ampersand, and both loads below read files from inside
    // it.
    QVERIFY(QDir(r.Dir.path()).mkdir(QStringLiteral("<b>Lists & <i>more")));
    QVERIFY(r.Start());
    r.File = r.Write(QStringLiteral("<b>Lists & <i>more/a.kvp"), ListOf(5, 101.5, QStringLiteral("Five")));
    r.LoadPresets();
    QVERIFY(r.Errors.isEmpty());
    QCOMPARE(shown(r.PresetsHint()), QStringLiteral("Presets loaded from ") + r.File);
    r.File = r.Write(QStringLiteral("<b>Lists & <i>more/a.kvs"), ScriptBytes());
    r.LoadScript();
    QVERIFY(r.Errors.isEmpty());
    QCOMPARE(shown(r.Find(QStringLiteral("btProg"))->toolTip()),
             QStringLiteral("Programming mode on/off (") + r.File + QLatin1Char(')'));
}

void tst_tdmain_loading::theRealFileDialogLeavesOtherWindowsUsable()
{
    // The program's own file dialog, modal to the main window alone: another
    // top-level window (as the tray icon's is) still takes clicks meanwhile,
    // and the timers go on. The file is typed into the dialog.
    LoadRig r(Bank);
    // Drops LoadRig's OpenFile override so that the window opens its own file dialog.
    r.Configure = nullptr;
    QVERIFY(r.Start());
    const QString file = r.Write(QStringLiteral("morning.kvp"), ListOf(5, 101.5, QStringLiteral("Five")));
    QPushButton elsewhere(QStringLiteral("tray"));
    int clicks = 0;
    connect(&elsewhere, &QPushButton::clicked, [&clicks] { ++clicks; });
    elsewhere.show();
    struct {
        bool Shown = false;
        QWidget *Parent = nullptr;
        Qt::WindowModality Modality = Qt::NonModal;
        bool ClockRuns = false;
    } seen;
    QTimer poll;
    poll.setInterval(20);
    // Polls every 20 ms until a visible QFileDialog is the active modal widget and the focus sits
    // inside it, so that the typed keys reach its file name field.
    connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QWidget *focus = QApplication::focusWidget();
        if (!dialog || !dialog->isVisible() || !focus || !dialog->isAncestorOf(focus))
            return;
        poll.stop();
        seen = {true, dialog->parentWidget(), dialog->windowModality(), tdMainProbe::Clock(r.W()).Enabled()};
        // A click on the other top-level window while the dialog is open; clicks equal to 1
        // afterwards shows that window still took input.
        QTest::mouseClick(elsewhere.windowHandle(), Qt::LeftButton, {}, elsewhere.rect().center());
        QTest::keyClicks(focus, file);
        QTest::keyClick(focus, Qt::Key_Return);
    });
    poll.start();
    QObject guard;
    // After 20 seconds, every modal dialog still open is rejected so a stuck dialog ends the test
    // instead of hanging it; destroying guard at the end cancels the timer.
    QTimer::singleShot(20000, &guard, [] {
        while (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->done(QDialog::Rejected);
    });
    r.LoadPresets();
    QVERIFY(seen.Shown);
    QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget *>(nullptr));
    QCOMPARE(seen.Parent, &r.W());
    QCOMPARE(seen.Modality, Qt::WindowModal);
    QVERIFY(seen.ClockRuns);
    QCOMPARE(clicks, 1);
    // The path typed into the dialog becomes the loaded presets file.
    QCOMPARE(Fields(r.W()).PresetsFile, file);
    QVERIFY(Fields(r.W()).Presets[5].Used);
}

QTEST_MAIN(tst_tdmain_loading)
#include "tst_tdmain_loading.moc"
