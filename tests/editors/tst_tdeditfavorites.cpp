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
#include <QSlider>
#include <QDir>
#include <QtTest>

#include "../controls/support/ScaleProbe.h"
#include "../data/support/FileSizeLimit.h"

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
    void scaleLabelsStandUnderTheirFrequencies();
    void bandButtonsKeepOneDown();
    void controlsHoldStill();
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

    // A disk that takes only the first bytes of the list: the message, and the list already
    // there is kept as it was.
    const QString kept = dir.filePath(QStringLiteral("kept.kvp"));
    QFile old(kept);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("1 M 101.500 Kept\r\n");
    old.close();
    f.Prompts->File = kept;
    {
        const FileSizeLimit full(16);
        QVERIFY(full.Set());
        f.Find<QPushButton>("btSave")->click();
    }
    QCOMPARE(f.Prompts->Errors.size(), 3);
    QCOMPARE(f.Prompts->Errors.last(), QStringLiteral("Presets write error"));
    QCOMPARE(f.Dialog.windowTitle(), QStringLiteral("Edit presets - Internal"));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("1 M 101.500 Kept\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"bad.kvp", "kept.kvp"}));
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

namespace {

QList<QLabel *> ShownScale(Fixture &F)
{
    QList<QLabel *> labels;
    for (int i = 1; i <= 12; ++i)
        if (auto *label = F.Find<QLabel>(qPrintable(QStringLiteral("Freq%1").arg(i, 2, 10, QLatin1Char('0'))));
            label->isVisible())
            labels << label;
    return labels;
}

/// Where every shown, named control of the dialog stands, in the dialog.
QHash<QString, QRect> Places(QDialog &Dialog)
{
    QHash<QString, QRect> places;
    for (QWidget *w : Dialog.findChildren<QWidget *>())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QStringLiteral("qt_")) && w->isVisible())
            places.insert(w->objectName(), QRect(w->mapTo(&Dialog, QPoint(0, 0)), w->size()));
    return places;
}

/// The controls shown in both that stand elsewhere in After (the scale labels move with the band).
QStringList Moved(const QHash<QString, QRect> &Before, const QHash<QString, QRect> &After)
{
    QStringList moved;
    for (auto it = Before.cbegin(); it != Before.cend(); ++it)
        if (!it.key().startsWith(QStringLiteral("Freq")) && After.contains(it.key()) && After[it.key()] != it.value())
            moved << it.key();
    return moved;
}

} // namespace

// On FM and on AM each label is centred on the thumb's position for its own frequency, none
// touching the next, and the slider runs over the scale's range.
void tst_tdEditFavorites::scaleLabelsStandUnderTheirFrequencies()
{
    Fixture f;
    f.Dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.Dialog));
    auto *slider = f.Find<QSlider>("Frequency");
    for (const bool am : {false, true}) {
        if (am)
            QTest::mouseClick(f.Find<QToolButton>("btAM"), Qt::LeftButton);
        const QList<QLabel *> labels = ShownScale(f);
        QCOMPARE(labels.size(), am ? 12 : 9);
        QCOMPARE(slider->minimum(), KHzOfLabel(labels.front(), am));
        QCOMPARE(slider->maximum(), KHzOfLabel(labels.back(), am));
        const QString fault = ScaleFault(*slider, labels, [am](const QLabel *l) { return KHzOfLabel(l, am); });
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
}

// fm and am are one exclusive group: a click on the one already down leaves it down, and the
// entries shown afterwards show their own band's button down.
void tst_tdEditFavorites::bandButtonsKeepOneDown()
{
    Fixture f;
    f.Dialog.show();
    auto *fm = f.Find<QToolButton>("btFM");
    auto *am = f.Find<QToolButton>("btAM");
    const auto down = [&] { return QString::fromLatin1(fm->isChecked() ? "fm" : "") + (am->isChecked() ? "am" : ""); };
    QCOMPARE(down(), QStringLiteral("fm"));
    QTest::mouseClick(fm, Qt::LeftButton);
    QCOMPARE(down(), QStringLiteral("fm"));
    QTest::mouseClick(am, Qt::LeftButton);
    QCOMPARE(down(), QStringLiteral("am"));
    QTest::mouseClick(am, Qt::LeftButton);
    QCOMPARE(down(), QStringLiteral("am"));
    QCOMPARE(f.Dialog.Model().Entry(1).Band, bAM);
    f.SelectRow(1);
    QCOMPARE(down(), QStringLiteral("fm"));
    QTest::mouseClick(fm, Qt::LeftButton);
    QCOMPARE(down(), QStringLiteral("fm"));
    f.SelectRow(0);
    QCOMPARE(down(), QStringLiteral("am"));
    f.SelectRow(2);
    QCOMPARE(down(), QStringLiteral("fm"));
}

// Nothing moves under the mouse: not when the panel changes band (the step controls hide on AM),
// not when "Duplicated frequency" shows up, and not when it goes again.
void tst_tdEditFavorites::controlsHoldStill()
{
    Fixture f;
    f.Dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.Dialog));
    const QSize size = f.Dialog.size();
    const QHash<QString, QRect> fm = Places(f.Dialog);
    QVERIFY(fm.contains(QStringLiteral("StepSlider")) && fm.contains(QStringLiteral("Controls")));

    QTest::mouseClick(f.Find<QToolButton>("btAM"), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(f.Find<QSlider>("StepSlider")->isHidden());
    QCOMPARE(Moved(fm, Places(f.Dialog)), QStringList());

    f.SelectRow(1);
    QTest::mouseClick(f.Find<QToolButton>("btAM"), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(f.Find<QLabel>("ErrMsg")->isVisible());
    const QHash<QString, QRect> duplicated = Places(f.Dialog);
    QCOMPARE(Moved(fm, duplicated), QStringList());

    QTest::mouseClick(f.Find<QToolButton>("btTuneNext"), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(f.Find<QLabel>("ErrMsg")->isHidden());
    QCOMPARE(Moved(duplicated, Places(f.Dialog)), QStringList());
    QCOMPARE(f.Dialog.size(), size);
}

QTEST_MAIN(tst_tdEditFavorites)
#include "tst_tdeditfavorites.moc"
