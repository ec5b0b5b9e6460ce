#include "editors/tdEditFavorites.h"

#include "controls/MessageService.h"
#include "platform/Hardware.h"
#include "platform/RecordingPauser.h"
#include "radio/TRadioCard.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

/// Answers the editor's questions and file choosers from a script and records what was asked.
class FakePrompts : public PresetsEditorPrompts
{
public:
    static constexpr const char *Icons[] = {"none", "information", "warning", "stop"};
    bool Answer = true;
    QStringList Asked;
    QStringList Errors;
    QStringList Forms; ///< caption, icon and beep of each question and message
    std::optional<QString> File;

    const MessageService::Replacement Messages{[this](QWidget *, const UserMessage &Message) {
        Forms << QStringLiteral("%1|%2|%3").arg(Message.Caption, QString::fromLatin1(Icons[int(Message.Icon)])).arg(Message.Beep);
        if (Message.Buttons == MessageButtons::Ok) {
            Errors << Message.Text;
            return MessageAnswer::Ok;
        }
        Asked << Message.Text;
        return Answer ? MessageAnswer::Yes : MessageAnswer::No;
    }};
    std::optional<QString> ChooseOpen() override { return File; }
    std::optional<QString> ChooseSave(const QString &) override { return File; }
};

std::unique_ptr<TRadioCard> MakeCard()
{
    korvalo::Hardware::setKind(korvalo::HardwareKind::Simulated);
    tRadioBackends backends = tRadioBackends::FromHardware();
    backends.Pauser = std::make_unique<korvalo::RecordingPauser>();
    auto card = std::make_unique<TRadioCard>(std::move(backends));
    card->SetModel(mRadioTrack);
    card->SetPort(1);
    card->Open();
    card->Tune(false, bFM, 89.7);
    return card;
}

tFavorites Bank()
{
    tFavorites bank = ClearedFavorites();
    const double freqs[] = {95.0, 80.0, 98.5};
    for (int n = 1; n <= 3; ++n) {
        tFavorite &e = bank[static_cast<std::size_t>(n)];
        e = {QStringLiteral(" Station %1 ").arg(n), freqs[n - 1], bFM, false, true};
    }
    return bank;
}

struct Fixture {
    std::unique_ptr<TRadioCard> Card = MakeCard();
    FakePrompts *Prompts = new FakePrompts;
    tdEditFavorites Dialog{*Card, Bank(), 2, {}, tdEditFavoritesSetup{}, std::unique_ptr<PresetsEditorPrompts>(Prompts)};

    template <typename T> T *Find(const char *Name) { return Dialog.findChild<T *>(QLatin1String(Name)); }
    void SelectRow(int Row) { Find<QListWidget>("Presets")->setCurrentRow(Row); }
};

} // namespace

/// The presets editor dialog over its model, on the simulated card.
class tst_tdEditFavorites : public QObject
{
    Q_OBJECT

private slots:
    void opensOnEntryOne();
    void duplicatesDisableOkAndSave();
    void listenTunesAndTunesBack();
    void closeCheckAndHandBack();
    void fileFailures();
    void amScaleFitsAndTheWidthStays();
};

void tst_tdEditFavorites::opensOnEntryOne()
{
    Fixture f;
    QCOMPARE(f.Dialog.windowTitle(), QStringLiteral("Edit presets - Internal"));
    QCOMPARE(f.Find<QLabel>("StoredEntries")->text(), QStringLiteral("Stored entries: 3"));
    QCOMPARE(f.Find<QLineEdit>("StationName")->text(), QStringLiteral("Station 1"));
    QCOMPARE(f.Find<QListWidget>("Presets")->count(), 100);
    QVERIFY(f.Find<QLabel>("ErrMsg")->isHidden());
    QVERIFY(f.Find<QToolButton>("btFM")->isChecked());
    QVERIFY(f.Find<QLabel>("Freq10")->isHidden());
    QVERIFY(!f.Find<QToolButton>("btMoveUp")->isEnabled());

    // An empty entry: typing a name makes it a used FM entry at 87.0 MHz.
    f.SelectRow(9);
    QVERIFY(!f.Find<QPushButton>("btClear")->isEnabled());
    QTest::keyClicks(f.Find<QLineEdit>("StationName"), QStringLiteral("Jazz"));
    QCOMPARE(f.Dialog.Model().Entry(10).Name, QStringLiteral("Jazz"));
    QCOMPARE(f.Dialog.Model().Entry(10).Freq, 87.0);
    QCOMPARE(f.Find<QLineEdit>("StationName")->text(), QStringLiteral("Jazz"));
    QCOMPARE(f.Find<QLabel>("StoredEntries")->text(), QStringLiteral("Stored entries: 4"));
}

void tst_tdEditFavorites::duplicatesDisableOkAndSave()
{
    Fixture f;
    f.SelectRow(0);
    f.Find<QToolButton>("btAM")->click();
    QCOMPARE(f.Find<QLabel>("AM_FM")->text(), QStringLiteral("AM"));
    QVERIFY(!f.Find<QLabel>("Freq12")->isHidden());
    f.SelectRow(1);
    f.Find<QToolButton>("btAM")->click();
    QVERIFY(!f.Find<QLabel>("ErrMsg")->isHidden());
    QVERIFY(!f.Find<QPushButton>("btOk")->isEnabled());
    QVERIFY(!f.Find<QPushButton>("btSave")->isEnabled());
    f.Find<QToolButton>("btTuneNext")->click();
    QVERIFY(f.Find<QLabel>("ErrMsg")->isHidden());
    QVERIFY(f.Find<QPushButton>("btOk")->isEnabled());
}

void tst_tdEditFavorites::listenTunesAndTunesBack()
{
    Fixture f;
    auto *listen = f.Find<QPushButton>("btListen");
    // 80 MHz lies below this card's FM band: refused, the button pops back up.
    f.SelectRow(1);
    listen->click();
    QVERIFY(!listen->isChecked());
    QCOMPARE(f.Card->Frequency(), 89.7);

    f.SelectRow(0);
    listen->click();
    QVERIFY(listen->isChecked());
    QCOMPARE(f.Card->Frequency(), 95.0);
    QCOMPARE(listen->text(), QStringLiteral("Listen T"));
    // Selecting a row ends the preview and tunes back.
    f.SelectRow(2);
    QVERIFY(!listen->isChecked());
    QCOMPARE(listen->text(), QStringLiteral("Listen"));
    QCOMPARE(f.Card->Frequency(), 89.7);

    // A click on the row already selected ends the preview too.
    f.Dialog.show();
    listen->click();
    QVERIFY(listen->isChecked());
    QCOMPARE(f.Card->Frequency(), 98.5);
    auto *list = f.Find<QListWidget>("Presets");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    QVERIFY(!listen->isChecked());
    QCOMPARE(f.Card->Frequency(), 89.7);
    QCOMPARE(f.Card->LastFM(), 89.7);
}

void tst_tdEditFavorites::closeCheckAndHandBack()
{
    {
        Fixture f;
        f.Dialog.show();
        f.Dialog.reject(); // nothing changed: no question
        QVERIFY(f.Prompts->Asked.isEmpty());
        QCOMPARE(f.Dialog.result(), int(QDialog::Rejected));
    }
    {
        Fixture f;
        f.Dialog.show();
        f.SelectRow(4);
        f.Find<QToolButton>("btTuneNext")->click(); // stores a new preset into an empty slot
        f.Prompts->Answer = false;
        f.Dialog.reject();
        QCOMPARE(f.Prompts->Asked.size(), 1);
        QVERIFY(f.Dialog.isVisible());

        QTemporaryDir dir;
        f.Prompts->File = dir.filePath(QStringLiteral("x.kvp"));
        f.Find<QPushButton>("btSave")->click();
        QVERIFY(f.Prompts->Errors.isEmpty());
        QCOMPARE(f.Dialog.windowTitle(), QStringLiteral("Edit presets - ") + *f.Prompts->File);

        f.Find<QPushButton>("btOk")->click();
        QCOMPARE(f.Dialog.result(), int(QDialog::Accepted));
        QCOMPARE(f.Dialog.PresetsFile, *f.Prompts->File);
        QCOMPARE(f.Dialog.CurrentPreset, std::uint8_t(2));
        QCOMPARE(f.Dialog.Presets[1].Name, QStringLiteral("Station 1"));
        QVERIFY(f.Dialog.Presets[5].Used);
        QCOMPARE(f.Dialog.Presets[6], tFavorite::Cleared());
    }
}

void tst_tdEditFavorites::fileFailures()
{
    Fixture f;
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.kvp"));
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("garbage\r\n");
    file.close();
    f.Prompts->File = bad;

    // No to the question: nothing is read.
    f.Prompts->Answer = false;
    f.Find<QPushButton>("btLoad")->click();
    QCOMPARE(f.Prompts->Asked.size(), 1);
    QVERIFY(f.Prompts->Errors.isEmpty());

    f.Prompts->Answer = true;
    f.Find<QPushButton>("btLoad")->click();
    QCOMPARE(f.Prompts->Errors, QStringList{QStringLiteral("The presets files is corrupt")});
    QCOMPARE(f.Dialog.Model().StoredCount(), 3);
    QCOMPARE(f.Dialog.windowTitle(), QStringLiteral("Edit presets - Internal"));

    f.Prompts->File = dir.filePath(QStringLiteral("missing/folder/x.kvp"));
    f.Find<QPushButton>("btSave")->click();
    QCOMPARE(f.Prompts->Errors.size(), 2);
    QCOMPARE(f.Prompts->Errors.last(), QStringLiteral("Presets write error"));
    QCOMPARE(f.Dialog.windowTitle(), QStringLiteral("Edit presets - Internal"));
    // The questions beep and show the information icon, the failures beep and show the error icon.
    QCOMPARE(f.Prompts->Forms, (QStringList{"Warning|information|1", "Warning|information|1", "Warning|stop|1",
                                            "Warning|stop|1"}));
}

void tst_tdEditFavorites::amScaleFitsAndTheWidthStays()
{
    Fixture f;
    f.Dialog.show();
    QCoreApplication::processEvents();
    const int width = f.Dialog.width();
    f.SelectRow(0);
    f.Find<QToolButton>("btAM")->click();
    QCoreApplication::processEvents();
    QCOMPARE(f.Dialog.width(), width);
    // The twelve AM labels stand apart, each wide enough for its text ("1620" whole).
    int lastRight = -1;
    for (int i = 1; i <= 12; ++i) {
        auto *label = f.Find<QLabel>(qPrintable(QStringLiteral("Freq%1").arg(i, 2, 10, QLatin1Char('0'))));
        QVERIFY(label->isVisible());
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
        QVERIFY(label->x() > lastRight);
        lastRight = label->geometry().right();
    }
    QVERIFY(lastRight < f.Find<QWidget>("ScaleLabels")->width());
    QCOMPARE(f.Find<QLabel>("Freq12")->text(), QStringLiteral("1620"));
}

QTEST_MAIN(tst_tdEditFavorites)
#include "tst_tdeditfavorites.moc"
