#include "editors/tdProgr.h"

#include "controls/MessageService.h"
#include "controls/TFloatEdit.h"
#include "data/NumberText.h"
#include "platform/Hardware.h"
#include "platform/RecordingPauser.h"
#include "radio/RadioUnits.h"
#include "radio/TRadioCard.h"

#include <QCheckBox>
#include <QToolButton>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "../data/support/FileSizeLimit.h"

#include <memory>

#include "../controls/support/FileDialogInLoop.h"

namespace {

std::unique_ptr<TRadioCard> MakeCard()
{
    korvalo::Hardware::setKind(korvalo::HardwareKind::Simulated);
    tRadioBackends Backends = tRadioBackends::FromHardware();
    Backends.Pauser = std::make_unique<korvalo::RecordingPauser>();
    auto Card = std::make_unique<TRadioCard>(std::move(Backends));
    Card->SetModel(mRadioTrack);
    Card->SetPort(1);
    Card->SetVolumeLine(vlNative);
    Card->Open();
    Card->Unmute();
    Card->Tune(true, bFM, 98.5);
    return Card;
}

tScript MainScript()
{
    return {"Weekday", {{QTime(10, 29), zBeep{}}, {QTime(11, 5), zJumpTo{87.5, bFM, true}}, {QTime(12, 16), zOff{}}}};
}

template <class T> T *Find(QWidget &Dialog, const char *Name)
{
    T *W = Dialog.findChild<T *>(Name);
    if (!W)
        qFatal("no control %s", Name);
    return W;
}

} // namespace

class tst_tdProgr : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void opensOnACopyAndClosesAfterAsking();
    void okHandsTheScriptBack();
    void panelKeepsTimesAndValues();
    void filesSaveAndLoad();
    void saveOffersTheDefaultNameAsItIs();
    void previews();
    void windowHoldsStillAsActionsComeAndGo();
    void typedBeepValuesAreClampedNotCut_data();
    void typedBeepValuesAreClampedNotCut();

private:
    QTemporaryDir fHome; ///< the user's folder (KORVALO_HOME), where the default name lies
};

void tst_tdProgr::initTestCase()
{
    QVERIFY(fHome.isValid());
    qputenv("KORVALO_HOME", QFile::encodeName(fHome.path()));
}

void tst_tdProgr::opensOnACopyAndClosesAfterAsking()
{
    auto Card = MakeCard();
    const double Saved = Card->Frequency();
    tdProgr Dialog(*Card, ClearedFavorites(), MainScript(), QString(), true, {}, nullptr, [] { return QTime(9, 0); });
    int Beeps = 0, Questions = 0;
    bool Answer = false;
    Dialog.OnBeep = [&] { ++Beeps; };
    QString Asked;
    const MessageService::Replacement Messages([&](QWidget *, const UserMessage &Message) {
        ++Questions;
        Asked = Message.Caption + '|' + Message.Text + (Message.Icon == MessageIcon::Stop ? "|stop" : "|other");
        return Answer ? MessageAnswer::Yes : MessageAnswer::No;
    });
    Dialog.show();
    QCOMPARE(Dialog.windowTitle(), QString("Programming -"));
    // The default name is whole, in the user's folder, so the main window finds it from any folder.
    QCOMPARE(Dialog.FileName, QDir(fHome.path()).filePath("NoName.Kvs"));
    QVERIFY(!Dialog.AskFileName);
    QCOMPARE(Find<QListWidget>(Dialog, "Actions")->count(), 6); // no preset used: no Preset row
    QCOMPARE(Find<QListWidget>(Dialog, "Script")->item(1)->data(Qt::UserRole + 1).toString(), QString("11:05"));

    // Unchanged: Cancel closes without a question; the card is tuned back and muted.
    Card->Tune(false, bFM, 90.0);
    Find<QPushButton>(Dialog, "btCancel")->click();
    QCOMPARE(Questions, 0);
    QVERIFY(!Dialog.isVisible());
    QVERIFY(SameFrequency(Card->Frequency(), Saved));
    QVERIFY(Card->Muted());

    // Appending makes the script differ: No keeps the dialog open, Yes closes it.
    Dialog.show();
    Find<QPushButton>(Dialog, "Right")->click();
    QCOMPARE(Dialog.Timetable().Count(), 4);
    QCOMPARE(Dialog.Timetable().Actions()[3].Time, QTime(12, 17));
    Find<QPushButton>(Dialog, "btCancel")->click();
    QCOMPARE(Questions, 1);
    QCOMPARE(Asked, QString("Exit without save|Script is changed!\nAre you sure ?|stop"));
    QVERIFY(Dialog.isVisible());
    Answer = true;
    Find<QPushButton>(Dialog, "btCancel")->click();
    QVERIFY(!Dialog.isVisible());
    QCOMPARE(Beeps, 0);
}

void tst_tdProgr::okHandsTheScriptBack()
{
    auto Card = MakeCard();
    tFavorites Bank = ClearedFavorites();
    Bank[12] = {"Talk", 0.999, bAM, false, true};
    QTemporaryDir Folder;
    const QString FileName = Folder.filePath("one.kvs");
    tdProgr Dialog(*Card, Bank, {"One", {{QTime(23, 59), zMuteOn{}}}}, FileName, false);
    int Beeps = 0;
    Dialog.OnBeep = [&] { ++Beeps; };
    const MessageService::Replacement Messages([](QWidget *, const UserMessage &) { return MessageAnswer::No; });
    Dialog.show();
    QCOMPARE(Dialog.windowTitle(), "Script - (" + FileName + ")");
    QVERIFY(Dialog.AskFileName);
    QCOMPARE(Find<QListWidget>(Dialog, "Actions")->item(0)->text(), QString("Preset"));

    // Full at 23:59: Add beeps and changes nothing.
    Find<QPushButton>(Dialog, "Right")->click();
    QCOMPARE(Beeps, 1);

    // Deleting the only action disables OK.
    Find<QPushButton>(Dialog, "Left")->click();
    QCOMPARE(Dialog.Timetable().Count(), 0);
    QVERIFY(!Find<QPushButton>(Dialog, "btOk")->isEnabled());
    QVERIFY(!Find<QWidget>(Dialog, "gCommon")->isVisibleTo(&Dialog));

    // The palette's first row, Preset, takes the first used preset; its AM band clears the stereo wish.
    Find<QListWidget>(Dialog, "Actions")->setCurrentRow(0);
    Find<QPushButton>(Dialog, "Right")->click();
    QVERIFY(Find<QPushButton>(Dialog, "btOk")->isEnabled());
    QVERIFY(!Find<QCheckBox>(Dialog, "PresetStereo")->isEnabled());
    Find<QPushButton>(Dialog, "btOk")->click();
    QCOMPARE(Dialog.result(), int(QDialog::Accepted));
    QCOMPARE(Dialog.Script.Title, QString("One"));
    QCOMPARE(Dialog.Script.Actions.size(), std::size_t(1));
    QCOMPARE(Dialog.Script.Actions[0].As<zPreset>()->Preset, std::uint8_t(12));
}

void tst_tdProgr::panelKeepsTimesAndValues()
{
    auto Card = MakeCard();
    tdProgr Dialog(*Card, ClearedFavorites(), MainScript(), QString(), false);
    const MessageService::Replacement Messages([](QWidget *, const UserMessage &) { return MessageAnswer::Yes; });
    Dialog.show();
    auto *Script = Find<QListWidget>(Dialog, "Script");
    auto *HH = Find<QSpinBox>(Dialog, "TimeHH");
    auto *MM = Find<QSpinBox>(Dialog, "TimeMM");

    // Each row shows its own time, whichever row was shown before (the previous row's range
    // must not clamp it), and Save without an edit changes nothing. The window keeps its height
    // from kind to kind.
    const int Height = Dialog.minimumSizeHint().height();
    for (int Row : {2, 0, 1, 2, 1, 0}) {
        Script->setCurrentRow(Row);
        QCOMPARE(Dialog.minimumSizeHint().height(), Height);
        QCOMPARE(QTime(HH->value(), MM->value()), MainScript().Actions[Row].Time);
        Find<QPushButton>(Dialog, "Save")->click();
        QCOMPARE(Dialog.Timetable().Actions(), MainScript().Actions);
    }

    // The jump at 11:05 may move within 10:30..12:15.
    Script->setCurrentRow(1);
    QVERIFY(Find<QWidget>(Dialog, "gFreq")->isVisibleTo(&Dialog));
    QVERIFY(!Find<QWidget>(Dialog, "gBeep")->isVisibleTo(&Dialog));
    QCOMPARE(Find<QLabel>(Dialog, "bTime")->text(), QString("10:30"));
    QCOMPARE(Find<QLabel>(Dialog, "eTime")->text(), QString("12:15"));
    HH->setValue(10);
    QCOMPARE(MM->value(), 30);
    HH->setValue(11);
    MM->setValue(5);
    HH->setValue(12);
    QCOMPARE(MM->value(), 5);
    MM->setValue(59);
    QCOMPARE(MM->value(), 15);

    // Save stores the time and the frequency snapped to the card's FM grid.
    Find<TFloatEdit>(Dialog, "Freq")->setValue(100.04);
    Find<QPushButton>(Dialog, "Save")->click();
    const zAction &Jump = Dialog.Timetable().Actions()[1];
    QCOMPARE(Jump.Time, QTime(12, 15));
    QVERIFY(SameFrequency(Jump.As<zJumpTo>()->Frequency, RoundFrequency(100.04, Card->FMStep(), 76.0, 108.0)));
    QCOMPARE(Script->item(1)->data(Qt::UserRole + 1).toString(), QString("12:15"));
    QVERIFY(!Script->grab().isNull()); // the rows are drawn by the delegate

    // Reload shows the stored values again after an unsaved change.
    Script->setCurrentRow(0);
    auto *Times = Find<QSpinBox>(Dialog, "Times");
    Times->setValue(7);
    Find<QPushButton>(Dialog, "Reload")->click();
    QCOMPARE(Times->value(), 1);
    QCOMPARE(Times->maximum(), 50);
}

void tst_tdProgr::typedBeepValuesAreClampedNotCut_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("Times over 50") << "Times" << "75" << 50;
    QTest::newRow("Frequency over 20000") << "BFreq" << "25000" << 20000;
    QTest::newRow("Duration over 1000") << "MSecs" << "1500" << 1000;
    QTest::newRow("Duration in range") << "MSecs" << "250" << 250;
}

void tst_tdProgr::typedBeepValuesAreClampedNotCut()
{
    // A number typed past a field's maximum is brought to the maximum when Save is clicked,
    // never cut to its first digits.
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    auto Card = MakeCard();
    tdProgr Dialog(*Card, ClearedFavorites(), MainScript(), QString(), false);
    const MessageService::Replacement Messages([](QWidget *, const UserMessage &) { return MessageAnswer::Yes; });
    Dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Dialog));
    Find<QListWidget>(Dialog, "Script")->setCurrentRow(0); // the beep at 10:29
    auto *Field = Find<QSpinBox>(Dialog, field.toLatin1().constData());
    Field->setFocus();
    Field->selectAll();
    QTest::keyClicks(Field, typed);
    QTest::mouseClick(Find<QPushButton>(Dialog, "Save"), Qt::LeftButton);
    const zBeep &Beep = *Dialog.Timetable().Actions()[0].As<zBeep>();
    const int Saved = field == "Times" ? Beep.Count : field == "BFreq" ? Beep.Frequency : Beep.Duration;
    QCOMPARE(Saved, stored);
    QCOMPARE(Field->value(), stored);
}

void tst_tdProgr::filesSaveAndLoad()
{
    // The default name lies in the user's folder, which its first save makes (here a
    // KORVALO_HOME that is not there yet).
    QTemporaryDir Dir;
    const QString Home = Dir.filePath("home");
    const QString Default = Home + "/NoName.Kvs";
    qputenv("KORVALO_HOME", QFile::encodeName(Home));
    auto Card = MakeCard();
    QStringList Asked, Errors;
    QList<MessageIcon> Icons;
    QString Answer;
    const MessageService::Replacement Messages([&](QWidget *, const UserMessage &Message) {
        if (Message.Buttons == MessageButtons::Ok) {
            Errors << Message.Text;
            return MessageAnswer::Ok;
        }
        Icons << Message.Icon;
        return MessageAnswer::Yes;
    });
    auto Hook = [&](tdProgr &D) {
        D.OnBeep = [] {};
        D.ChooseFile = [&](bool ForSave, const QString &Suggested) {
            Asked << QString(ForSave ? "save " : "open ") + Suggested;
            return Answer;
        };
    };

    {
        tdProgr Dialog(*Card, ClearedFavorites(), MainScript(), QString(), false);
        Hook(Dialog);
        Find<QToolButton>(Dialog, "btSave")->click();
        QCOMPARE(Asked, QStringList());
        QCOMPARE(Dialog.windowTitle(), "Script - (" + Default + ")");
        QVERIFY(QFile::exists(Default));
        QCOMPARE(QFileInfo(Home).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    {
        // An existing NoName.Kvs is not replaced unasked; a cancelled name writes nothing.
        tdProgr Dialog(*Card, ClearedFavorites(), MainScript(), QString(), false);
        Hook(Dialog);
        Find<QToolButton>(Dialog, "btSave")->click();
        QCOMPARE(Asked, QStringList({"save " + Default}));
        QCOMPARE(Dialog.windowTitle(), QString("Programming -"));

        // A folder that does not exist: the message, and the file state stays.
        Answer = Dir.filePath("missing/x.kvs");
        Find<QToolButton>(Dialog, "btSave")->click();
        QCOMPARE(Errors, QStringList({"Script write error"}));
        QCOMPARE(Dialog.windowTitle(), QString("Programming -"));

        // A disk that takes only the first bytes of the script: the message, and the script
        // already there is kept as it was.
        QFile Before(Default);
        QVERIFY(Before.open(QIODevice::ReadOnly));
        const QByteArray Old = Before.readAll();
        Before.close();
        Answer = Default;
        {
            const FileSizeLimit Full(16);
            QVERIFY(Full.Set());
            Find<QToolButton>(Dialog, "btSave")->click();
        }
        QCOMPARE(Errors, QStringList({"Script write error", "Script write error"}));
        QCOMPARE(Dialog.windowTitle(), QString("Programming -"));
        QVERIFY(Before.open(QIODevice::ReadOnly));
        QCOMPARE(Before.readAll(), Old);
        QCOMPARE(QDir(Home).entryList(QDir::Files | QDir::Hidden), QStringList({"NoName.Kvs"}));

        QFile Bad(Dir.filePath("bad.kvs"));
        QVERIFY(Bad.open(QIODevice::WriteOnly));
        Bad.write(";Title\r\n");
        Bad.close();
        Answer = Bad.fileName();
        Find<QToolButton>(Dialog, "btLoad")->click();
        QCOMPARE(Errors.last(), QString("The script files is corrupt"));
        QCOMPARE(Dialog.Timetable().Count(), 3);

        Answer = Default;
        Find<QToolButton>(Dialog, "btNew")->click();
        QCOMPARE(Icons, QList<MessageIcon>({MessageIcon::Information, MessageIcon::Information})); // Load, New
        QCOMPARE(Dialog.Timetable().Count(), 0);
        QVERIFY(!Find<QToolButton>(Dialog, "btSave")->isEnabled());
        Find<QToolButton>(Dialog, "btLoad")->click();
        QCOMPARE(Dialog.FileName, Answer);
        QCOMPARE(Dialog.Timetable().Actions(), MainScript().Actions);
        QCOMPARE(Dialog.windowTitle(), "Script - (" + Answer + ")");
    }
    qputenv("KORVALO_HOME", QFile::encodeName(fHome.path()));
}

// The save dialog offers an existing NoName.Kvs under its own name: Return asks before it is
// replaced and writes that file, not a second one beside it.
void tst_tdProgr::saveOffersTheDefaultNameAsItIs()
{
    QTemporaryDir Dir;
    qputenv("KORVALO_HOME", QFile::encodeName(Dir.path()));
    const QString Default = Dir.filePath("NoName.Kvs");
    QFile Old(Default);
    QVERIFY(Old.open(QIODevice::WriteOnly));
    Old.close();
    auto Card = MakeCard();
    tdProgr Dialog(*Card, ClearedFavorites(), MainScript(), QString(), false);
    Dialog.show();
    QString Offered, Asked;
    QObject Context;
    AcceptTheOfferedName(Context, Offered, Asked);
    Find<QToolButton>(Dialog, "btSave")->click();
    qputenv("KORVALO_HOME", QFile::encodeName(fHome.path()));
    QCOMPARE(Offered, QString("NoName.Kvs"));
    QVERIFY(Asked.contains("already exists"));
    QCOMPARE(QDir(Dir.path()).entryList(QDir::Files), QStringList{"NoName.Kvs"});
    QVERIFY(QFileInfo(Default).size() > 0);
    QCOMPARE(Dialog.windowTitle(), "Script - (" + Default + ")");
}

void tst_tdProgr::previews()
{
    auto Card = MakeCard();
    const double Saved = Card->Frequency();
    tdProgr Dialog(*Card, ClearedFavorites(), MainScript(), QString(), false);
    const MessageService::Replacement Messages([](QWidget *, const UserMessage &) { return MessageAnswer::Yes; });
    QList<QPair<int, int>> Tones;
    Dialog.PlayTone = [&](int Hz, int Ms) { Tones << qMakePair(Hz, Ms); };
    Dialog.show();
    auto *Script = Find<QListWidget>(Dialog, "Script");

    // Beep preview with Times 3: three tones, the button released on the fourth tick.
    Script->setCurrentRow(0);
    Find<QSpinBox>(Dialog, "Times")->setValue(3);
    auto *btPrBeep = Find<QPushButton>(Dialog, "btPrBeep");
    btPrBeep->click();
    QVERIFY(btPrBeep->isChecked());
    QCOMPARE(Dialog.PreviewTimer()->interval(), 1000);
    QVERIFY(Tones.isEmpty()); // the first tone comes with the first tick
    Dialog.PreviewTimer()->setInterval(1);
    QTRY_VERIFY(!btPrBeep->isChecked());
    QCOMPARE(Tones, (QList<QPair<int, int>>{{5000, 300}, {5000, 300}, {5000, 300}}));
    QCOMPARE(Dialog.PreviewItem, -1);

    // Test on the jump: below the card's FM band the button pops back up and nothing is tuned.
    Script->setCurrentRow(1);
    auto *btPrFreq = Find<QPushButton>(Dialog, "btPrFreq");
    Find<TFloatEdit>(Dialog, "Freq")->setValue(80.0);
    btPrFreq->click();
    QVERIFY(!btPrFreq->isChecked());
    QVERIFY(SameFrequency(Card->Frequency(), Saved));

    Find<TFloatEdit>(Dialog, "Freq")->setValue(90.0);
    btPrFreq->click();
    QVERIFY(btPrFreq->isChecked());
    QVERIFY(SameFrequency(Card->Frequency(), 90.0));
    QVERIFY(Find<QLabel>(Dialog, "Tuned")->isVisibleTo(&Dialog));

    // Choosing another row ends the Test and tunes back.
    Script->setCurrentRow(2);
    QVERIFY(!btPrFreq->isChecked());
    QVERIFY(SameFrequency(Card->Frequency(), Saved));
    QCOMPARE(Dialog.PreviewItem, -1);
}

namespace {

/// Where every shown, named control stands in the dialog, and the dialog's own size.
QHash<QString, QRect> Places(QDialog &Dialog)
{
    QHash<QString, QRect> Places{{QStringLiteral("dialog"), QRect(QPoint(), Dialog.size())}};
    for (QWidget *W : Dialog.findChildren<QWidget *>())
        if (!W->objectName().isEmpty() && !W->objectName().startsWith(QStringLiteral("qt_")) && W->isVisible())
            Places.insert(W->objectName(), QRect(W->mapTo(&Dialog, QPoint(0, 0)), W->size()));
    return Places;
}

/// The controls shown in both that stand elsewhere in After.
QStringList Moved(const QHash<QString, QRect> &Before, const QHash<QString, QRect> &After)
{
    QStringList Moved;
    for (auto It = Before.cbegin(); It != Before.cend(); ++It)
        if (After.contains(It.key()) && After[It.key()] != It.value())
            Moved << It.key();
    return Moved;
}

} // namespace

// The window has its size from the start: the first action, actions of every kind with their
// panels, and New that empties the timetable again change what shows inside it, never where the
// lists and buttons stand.
void tst_tdProgr::windowHoldsStillAsActionsComeAndGo()
{
    auto Card = MakeCard();
    tFavorites Bank = ClearedFavorites();
    Bank[7] = {QStringLiteral("Seven"), 99.0, bFM, false, true};
    tdProgr Dialog(*Card, Bank, tScript{}, QString(), false, {}, nullptr, [] { return QTime(9, 0); });
    const MessageService::Replacement Messages([](QWidget *, const UserMessage &) { return MessageAnswer::Yes; });
    Dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Dialog));
    const QHash<QString, QRect> Empty = Places(Dialog);
    QVERIFY(Empty.contains(QStringLiteral("Right")) && Empty.contains(QStringLiteral("Script")));

    auto *Palette = Find<QListWidget>(Dialog, "Actions");
    QHash<QString, QRect> All = Empty;
    for (int Row = 0; Row < Palette->count(); ++Row) {
        Palette->setCurrentRow(Row);
        QTest::mouseClick(Find<QPushButton>(Dialog, "Right"), Qt::LeftButton);
        QCoreApplication::processEvents();
        const QHash<QString, QRect> Now = Places(Dialog);
        QVERIFY(Now.contains(QStringLiteral("gCommon")));
        QVERIFY2(Moved(Empty, Now).isEmpty(), qPrintable(Palette->item(Row)->text() + ": " + Moved(Empty, Now).join(' ')));
        QVERIFY2(Moved(All, Now).isEmpty(), qPrintable(Palette->item(Row)->text() + ": " + Moved(All, Now).join(' ')));
        All.insert(Now);
    }
    QCOMPARE(Dialog.Timetable().Count(), Palette->count());

    QTest::mouseClick(Find<QToolButton>(Dialog, "btNew"), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(Dialog.Timetable().Count(), 0);
    QVERIFY(Find<QWidget>(Dialog, "gCommon")->isHidden());
    QVERIFY(Moved(All, Places(Dialog)).isEmpty());
}

QTEST_MAIN(tst_tdProgr)
#include "tst_tdprogr.moc"
