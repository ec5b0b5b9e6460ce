/*
 * Drives the channels organizer dialog against a simulated radio card and station files written
 * into a fresh temporary directory, then checks the tree, the tuner panel, the preset buttons and
 * the bytes saved back. Each test builds its own dialog on the card, the favorites bank and the
 * current-preset index held by the test object; init() resets all of them before every test. Tests
 * that expect warnings or questions swap the message service for a lambda that records the text
 * and gives a fixed answer. Station files use numbered Row lines under an [Archive] section with a
 * Rows count. The tests that read them back compare whole files byte for byte.
 */
#include "controls/MessageService.h"
#include "controls/THETreeView.h"
#include "data/NumberText.h"
#include "data/eStationFile.h"
#include "editors/tdOrganizer.h"
#include "platform/Hardware.h"
#include "platform/RecordingPauser.h"
#include "radio/RadioUnits.h"
#include "radio/TRadioCard.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QSlider>
#include <QtTest>

#include "../controls/support/ScaleProbe.h"
#include "../data/support/FileSizeLimit.h"
#include "support/TabKey.h"

namespace {

// Builds a card that is opened, at volume 128 and unmuted, so a muted card after the dialog opens
// shows the dialog muted it. The hardware kind must be set before the backends are taken from it,
// or they would not be the simulated ones.
std::unique_ptr<TRadioCard> MakeCard(tModel model)
{
    korvalo::Hardware::setKind(korvalo::HardwareKind::Simulated);
    tRadioBackends backends = tRadioBackends::FromHardware();
    // The pauser is replaced with a recording one so the card's pausing runs without real
    // hardware.
    backends.Pauser = std::make_unique<korvalo::RecordingPauser>();
    auto card = std::make_unique<TRadioCard>(std::move(backends));
    card->SetModel(model);
    card->SetPort(1);
    card->SetVolumeLine(vlNative);
    card->Open();
    card->SetVolume(128);
    card->Unmute();
    return card;
}

// Folder rows start with 1 and station rows with 2, followed by the row's ID and its parent's ID
// (0 for the root), a letter, a frequency and the name. Here Classical (3) holds Morning news and
// Baroque, and Jazz (17) is empty. The [Other] section lets the save tests check that unrelated
// sections are written back unchanged.
const QByteArray Fixture = "[Other]\r\nKeep=1\r\n[Archive]\r\nRows=4\r\n"
                           "Row1=1 3 0 X 000.000 Classical\r\n"
                           "Row2=2 4 3 M 098.500 Morning news\r\n"
                           "Row3=1 17 0 X 000.000 Jazz\r\n"
                           "Row4=1 5 3 X 000.000 Baroque\r\n";

// Only the station file path is set; every other setup field keeps its default.
tOrganizerSetup Setup(const QString &stationFile)
{
    tOrganizerSetup setup;
    setup.StationFile = stationFile;
    return setup;
}

} // namespace

// Each slot is one test. QtTest calls init() before each, so no test sees another's file, card,
// warnings or presets.
class tst_tdOrganizer : public QObject {
    Q_OBJECT

private slots:
    void init();
    void firstOpeningWithoutFile();
    void selectionTunesOrMutes();
    void corruptFileRefusesToOpen();
    void okWritesAndCancelDoesNot();
    void okOnAFullDiskKeepsTheFileAndTheDialog();
    void okKeepsTheOrderOfEqualNames();
    void renameThroughTheEditor();
    void pastedNameSavesTheSameTwice();
    void moveRefusalIsShown();
    void closedFoldersGetTheirItemsAsTheyOpen();
    void presetButtons();
    void tunerPanel();
    void tunerPanelComesWithTheFirstStation_data();
    void tunerPanelComesWithTheFirstStation();
    void stepSpinButtonIsOneTabStop();
    void scaleLabelsStandUnderTheirFrequencies_data();
    void scaleLabelsStandUnderTheirFrequencies();
    void dragEndsOnTheTunedFrequency();

private:
    QString WriteFixture(const QByteArray &bytes);
    OrganizerNode *Find(tdOrganizer &dialog, const QString &text);

    // Recreated per test, so every test starts with an empty directory.
    std::unique_ptr<QTemporaryDir> fDir;
    std::unique_ptr<TRadioCard> fCard;
    // Filled by the message-service replacements that some tests install.
    QStringList fWarnings;
    // Passed by reference to each dialog, so the tests read the presets the dialog changed.
    tFavorites fBank;
    // Index of the current preset, also written by the dialog.
    std::uint8_t fCurrent = 0;
};

void tst_tdOrganizer::init()
{
    fDir = std::make_unique<QTemporaryDir>();
    fCard = MakeCard(mRadioTrack);
    fWarnings.clear();
    fBank = ClearedFavorites();
    fCurrent = 0;
}

// Always writes to the same file name, so tests that write more than once overwrite the earlier
// contents.
QString tst_tdOrganizer::WriteFixture(const QByteArray &bytes)
{
    const QString path = fDir->filePath(QStringLiteral("Korvalo.db"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// Walks the model in pre-order and returns the first node whose text matches exactly, or null when
// none does.
OrganizerNode *tst_tdOrganizer::Find(tdOrganizer &dialog, const QString &text)
{
    for (OrganizerNode *node : dialog.Model().PreOrder()) {
        if (node->Text == text)
            return node;
    }
    return nullptr;
}

void tst_tdOrganizer::firstOpeningWithoutFile()
{
    // The fresh directory has no station file, so the dialog starts from an empty tree.
    tdOrganizer dialog(*fCard, fBank, fCurrent, Setup(fDir->filePath(QStringLiteral("Korvalo.db"))));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Channels organizer"));
    auto *tree = dialog.findChild<THETreeView *>(QStringLiteral("RadioTree"));
    QVERIFY(tree);
    QCOMPARE(tree->topLevelItemCount(), 1);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Root"));
    QCOMPARE(tree->topLevelItem(0)->childCount(), 0);
    QVERIFY(dialog.findChild<QGroupBox *>(QStringLiteral("StationData"))->isHidden());
    QVERIFY(!dialog.iDelete->isEnabled());
    QVERIFY(!dialog.iRename->isEnabled());
    QVERIFY(fCard->Muted());
    // With no rows read, the next ID counter is still 0.
    QCOMPARE(dialog.NextID(), 0);
}

void tst_tdOrganizer::selectionTunesOrMutes()
{
    // Selecting a station shows the tuner group, unmutes the card and tunes it to the row's
    // 098.500, read as 98.5.
    tdOrganizer dialog(*fCard, fBank, fCurrent, Setup(WriteFixture(Fixture)));
    auto *tuner = dialog.findChild<QGroupBox *>(QStringLiteral("StationData"));
    dialog.SelectNode(Find(dialog, QStringLiteral("Morning news")));
    QVERIFY(!tuner->isHidden());
    QVERIFY(!fCard->Muted());
    QCOMPARE(fCard->Frequency(), 98.5);
    QVERIFY(!dialog.iAdd->isEnabled());
    QCOMPARE(dialog.height(), 440);

    // Jazz is a folder, so the tuner hides, the card mutes again and the dialog shrinks.
    dialog.SelectNode(Find(dialog, QStringLiteral("Jazz")));
    QVERIFY(tuner->isHidden());
    QVERIFY(fCard->Muted());
    QVERIFY(dialog.iAdd->isEnabled() && dialog.iDelete->isEnabled());
    QCOMPARE(dialog.height(), 351); // 308 and 252 of the 386 design units
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("btOk"))->y(), 287);

    // The root can be neither deleted nor renamed.
    dialog.SelectNode(&dialog.Model().Root());
    QVERIFY(!dialog.iDelete->isEnabled() && !dialog.iRename->isEnabled());
}

void tst_tdOrganizer::corruptFileRefusesToOpen()
{
    // The frequency uses a comma as its decimal sign, which the reader rejects.
    const QByteArray corrupt = "[Archive]\r\nRows=1\r\nRow1=2 4 3 M 098,500 Morning news\r\n";
    const QString path = WriteFixture(corrupt);
    // Opening throws instead of showing a partial tree, and the file bytes are left as they were.
    QVERIFY_THROWS_EXCEPTION(eStationFile, tdOrganizer(*fCard, fBank, fCurrent, Setup(path)));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), corrupt);
}

void tst_tdOrganizer::okWritesAndCancelDoesNot()
{
    const QString path = WriteFixture(Fixture);
    {
        tdOrganizer dialog(*fCard, fBank, fCurrent, Setup(path));
        dialog.SelectNode(Find(dialog, QStringLiteral("Jazz")));
        // The added folder only lives in the dialog; Cancel must leave every byte of the file, the
        // [Other] section included, untouched.
        dialog.AddFolderClick();
        dialog.findChild<QPushButton *>(QStringLiteral("btCancel"))->click();
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), Fixture);
    file.close();

    tdOrganizer dialog(*fCard, fBank, fCurrent, Setup(path));
    // The counter starts from the highest ID in the file, 17 for Jazz, so the station added next
    // gets 18.
    QCOMPARE(dialog.NextID(), 17);
    dialog.SelectNode(Find(dialog, QStringLiteral("Jazz")));
    dialog.AddStationClick();
    // The new station sits first under Jazz because stations sort before folders.
    QCOMPARE(Find(dialog, QStringLiteral("Jazz"))->Children.front()->Record->ID, 18);
    dialog.findChild<QPushButton *>(QStringLiteral("btOk"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Sorted at opening: stations first, then names; the new station goes first under Jazz.
    QCOMPARE(file.readAll(), QByteArray("[Other]\r\nKeep=1\r\n[Archive]\r\nRows=5\r\n"
                                        "Row1=1 3 0 X 000.000 Classical\r\n"
                                        "Row2=2 4 3 M 098.500 Morning news\r\n"
                                        "Row3=1 5 3 X 000.000 Baroque\r\n"
                                        "Row4=1 17 0 X 000.000 Jazz\r\n"
                                        "Row5=2 18 17 M 087.000 Station Name\r\n"));
}

void tst_tdOrganizer::okOnAFullDiskKeepsTheFileAndTheDialog()
{
    // The disk takes the first bytes of the new station file and no more: the user is told why,
    // the file is there as it was, and the edits stay in the open dialog for another try.
    const QString path = WriteFixture(Fixture);
    tdOrganizer dialog(*fCard, fBank, fCurrent, Setup(path));
    // The replacement records each warning and answers Ok, so no box waits for a click.
    const MessageService::Replacement warnings([this](QWidget *, const UserMessage &message) {
        fWarnings << message.Text;
        return MessageAnswer::Ok;
    });
    dialog.SelectNode(Find(dialog, QStringLiteral("Jazz")));
    dialog.AddStationClick();
    {
        // Header and first row of the fixture already take 68 bytes (36 plus 32), so a 64-byte cap
        // makes the write fail partway through.
        const FileSizeLimit full(64);
        QVERIFY(full.Set());
        dialog.findChild<QPushButton *>(QStringLiteral("btOk"))->click();
    }
    // The warning names the path, then on its own line the system text for EFBIG.
    QCOMPARE(fWarnings, QStringList{QStringLiteral("Unable to write to ") + path + QLatin1Char('\n') + qt_error_string(EFBIG)});
    // A failed save leaves the dialog open, not accepted.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), Fixture);
    file.close();
    // Hidden files are listed too, so any file left over from the failed write would show up here.
    QCOMPARE(QDir(fDir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Korvalo.db")});

    // With the cap gone, the same edits save and the new station is row 5 with parent 17.
    dialog.findChild<QPushButton *>(QStringLiteral("btOk"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("Row5=2 18 17 M 087.000 Station Name\r\n"));
}

void tst_tdOrganizer::okKeepsTheOrderOfEqualNames()
{
    // Rows with names equal apart from case, and folders with the same name, are listed with the
    // higher ID first, so sorting by ID would change the order.
    const QByteArray sorted = "[Archive]\r\nRows=4\r\nRow1=2 7 0 M 090.000 News\r\nRow2=2 6 0 M 091.000 news\r\n"
                              "Row3=1 9 0 X 000.000 Folder Name\r\nRow4=1 8 0 X 000.000 Folder Name\r\n";
    const QString path = WriteFixture(sorted);
    // Opening and saving twice shows that the order survives a round trip, not just one read.
    for (int round = 0; round < 2; ++round) {
        tdOrganizer dialog(*fCard, fBank, fCurrent, Setup(path));
        const QTreeWidgetItem *root = dialog.findChild<THETreeView *>(QStringLiteral("RadioTree"))->topLevelItem(0);
        QCOMPARE(root->childCount(), 4);
        QCOMPARE(root->child(0)->text(0), QStringLiteral("News"));
        QCOMPARE(root->child(1)->text(0), QStringLiteral("news"));
        // The folder with ID 9 stays ahead of 8, as the file lists them.
        QCOMPARE(dialog.Model().Root().Children[2]->Record->ID, 9);
        dialog.findChild<QPushButton *>(QStringLiteral("btOk"))->click();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), sorted);
    }
}

void tst_tdOrganizer::renameThroughTheEditor()
{
    tdOrganizer dialog(*fCard, fBank, fCurrent, Setup(WriteFixture(Fixture)));
    const MessageService::Replacement warnings([this](QWidget *, const UserMessage &message) {
        fWarnings << message.Text;
        return MessageAnswer::Ok;
    });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Each rename starts the tree's inline editor, types the new name and commits it with Return.
    auto rename = [&](const QString &from, const QString &to) {
        dialog.SelectNode(Find(dialog, from));
        dialog.iRenameClick();
        auto *editor = dialog.findChild<THETreeView *>(QStringLiteral("RadioTree"))->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->setText(to);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        // Closed editors are freed with deleteLater, so deferred deletes are run here; otherwise
        // the next findChild could return the old editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    rename(QStringLiteral("Jazz"), QStringLiteral("Swing"));
    QVERIFY(Find(dialog, QStringLiteral("Swing")));
    QVERIFY(dialog.NotEditing);
    // A name differing only in case counts as taken, so the rename is refused and Swing stays.
    rename(QStringLiteral("Swing"), QStringLiteral("swing"));
    QVERIFY(Find(dialog, QStringLiteral("Swing")));
    // The warning may arrive after the event loop runs, so the count is polled.
    QTRY_COMPARE(fWarnings.size(), 1);
    // CLASSICAL clashes with the sibling Classical in the same case-blind way.
    rename(QStringLiteral("Swing"), QStringLiteral("CLASSICAL"));
    QVERIFY(Find(dialog, QStringLiteral("Swing")));
    QTRY_COMPARE(fWarnings.size(), 2);
    QCOMPARE(fWarnings, QStringList(2, QStringLiteral("A node with this name already exists")));
    // The renamed folder stays second under the root, after Classical.
    QCOMPARE(dialog.findChild<THETreeView *>(QStringLiteral("RadioTree"))->topLevelItem(0)->child(1)->text(0),
             QStringLiteral("Swing"));
}

// A name pasted with a control character after Unicode spaces shows and is saved as the
// station file gives it back: OK in a second opening writes the same file again.
void tst_tdOrganizer::pastedNameSavesTheSameTwice()
{
    // The first block saves the pasted rename; the second reopens the saved file and saves it
    // without edits, and both results must match.
    const QString path = WriteFixture(Fixture);
    QByteArray first;
    {
        tdOrganizer dialog(*fCard, fBank, fCurrent, Setup(path));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.SelectNode(Find(dialog, QStringLiteral("Jazz")));
        dialog.iRenameClick();
        auto *editor = dialog.findChild<THETreeView *>(QStringLiteral("RadioTree"))->findChild<QLineEdit *>();
        QVERIFY(editor);
        // Ideographic and em spaces followed by control character 1 follow the name.
        QGuiApplication::clipboard()->setText(QStringLiteral("Swing\u3000\u2003\x01"));
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier); // over the selected old name
        QCOMPARE(editor->text(), QStringLiteral("Swing\u3000\u2003\x01"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        // The node keeps only Swing: trailing spaces and the control character are not kept.
        QVERIFY(Find(dialog, QStringLiteral("Swing")));
        QCOMPARE(dialog.findChild<THETreeView *>(QStringLiteral("RadioTree"))->topLevelItem(0)->child(1)->text(0),
                 QStringLiteral("Swing"));
        dialog.findChild<QPushButton *>(QStringLiteral("btOk"))->click();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        first = file.readAll();
    }
    // The saved row ends right after Swing as well.
    QVERIFY(first.contains(" X 000.000 Swing\r\n"));
    {
        tdOrganizer dialog(*fCard, fBank, fCurrent, Setup(path));
        dialog.show();
        dialog.findChild<QPushButton *>(QStringLiteral("btOk"))->click();
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), first);
}

void tst_tdOrganizer::moveRefusalIsShown()
{
    tdOrganizer dialog(*fCard, fBank, fCurrent, Setup(WriteFixture(Fixture)));
    const MessageService::Replacement warnings([this](QWidget *, const UserMessage &message) {
        fWarnings << message.Text;
        return MessageAnswer::Ok;
    });
    // Baroque's parent is Classical, so dropping Classical onto it would put a folder inside its
    // own child.
    OrganizerNode *classical = Find(dialog, QStringLiteral("Classical"));
    dialog.SelectNode(classical);
    dialog.DropOn(Find(dialog, QStringLiteral("Baroque")));
    QCOMPARE(fWarnings, QStringList{QStringLiteral("Cant drop parent onto child")});
    // Jazz is not below Classical, so this drop moves Classical under it and keeps it selected.
    dialog.DropOn(Find(dialog, QStringLiteral("Jazz")));
    QCOMPARE(classical->Parent, Find(dialog, QStringLiteral("Jazz")));
    QCOMPARE(dialog.SelectedNode(), classical);
    auto *tree = dialog.findChild<THETreeView *>(QStringLiteral("RadioTree"));
    // Only Jazz remains at the top, opened so the moved folder is visible.
    QCOMPARE(tree->topLevelItem(0)->childCount(), 1);
    QVERIFY(tree->topLevelItem(0)->child(0)->isExpanded());
}

void tst_tdOrganizer::closedFoldersGetTheirItemsAsTheyOpen()
{
    // Root > Outer > Inner > Deep station; Target; Loose station.
    const QByteArray nested = "[Archive]\r\nRows=5\r\n"
                              "Row1=1 1 0 X 000.000 Outer\r\nRow2=1 2 1 X 000.000 Inner\r\n"
                              "Row3=2 3 2 M 098.500 Deep\r\nRow4=1 4 0 X 000.000 Target\r\n"
                              "Row5=2 5 0 M 099.000 Loose\r\n";
    tdOrganizer dialog(*fCard, fBank, fCurrent, Setup(WriteFixture(nested)));
    auto *tree = dialog.findChild<THETreeView *>(QStringLiteral("RadioTree"));
    QTreeWidgetItem *root = tree->topLevelItem(0);
    // The root shows Loose first, as stations sort before folders, then Outer and Target.
    QCOMPARE(root->childCount(), 3);
    QTreeWidgetItem *outer = root->child(1);
    QCOMPARE(outer->text(0), QStringLiteral("Outer"));
    // A closed folder shows its expand mark before its items are there; an empty one does not.
    const QModelIndex rootIndex = tree->model()->index(0, 0);
    // Outer has a child row in the model while closed; Target, being empty, has none.
    QVERIFY(tree->model()->hasChildren(tree->model()->index(1, 0, rootIndex)));
    QVERIFY(!tree->model()->hasChildren(tree->model()->index(2, 0, rootIndex)));

    // The expand-all key opens the whole branch below the current folder.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    tree->setCurrentItem(outer);
    // The asterisk key in a Qt tree view expands every level below the current item, which must
    // also build the items of folders never opened.
    QTest::keyClick(tree, Qt::Key_Asterisk);
    QVERIFY(outer->isExpanded());
    QCOMPARE(outer->childCount(), 1);
    QTreeWidgetItem *inner = outer->child(0);
    QVERIFY(inner->isExpanded());
    QCOMPARE(inner->childCount(), 1);
    QCOMPARE(inner->child(0)->text(0), QStringLiteral("Deep"));

    // A rebuild keeps an open folder inside a closed one open; the moved station is made in its
    // new folder and selected there.
    outer->setExpanded(false);
    // Moving Loose into Target rebuilds the tree; Outer must stay closed and Inner inside it open.
    dialog.SelectNode(Find(dialog, QStringLiteral("Loose")));
    dialog.DropOn(Find(dialog, QStringLiteral("Target")));
    root = tree->topLevelItem(0);
    QCOMPARE(root->child(0)->text(0), QStringLiteral("Outer"));
    QVERIFY(!root->child(0)->isExpanded());
    QVERIFY(root->child(0)->child(0)->isExpanded());
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Loose"));
    QCOMPARE(tree->currentItem()->parent()->text(0), QStringLiteral("Target"));
    QVERIFY(fWarnings.isEmpty());
    dialog.reject();
}

void tst_tdOrganizer::presetButtons()
{
    // A name of only spaces leaves the hint with just the frequency.
    fBank[2] = {QStringLiteral("  "), 90.0, bFM, true, true};
    fBank[3] = {QStringLiteral("Rock & Roll"), 91.0, bFM, false, true};
    fCurrent = 2;
    tdOrganizer dialog(*fCard, fBank, fCurrent, Setup(WriteFixture(Fixture)));
    // Names are plain text in the hints: no entity shows through.
    QCOMPARE(dialog.PresetButton(3)->toolTip(), QStringLiteral("Rock & Roll - ") + FormatFrequency(91.0));
    // Index 100 makes a button shown as 00.
    QCOMPARE(dialog.PresetButton(100)->objectName(), QStringLiteral("btRadio00"));
    QCOMPARE(dialog.PresetButton(100)->text(), QStringLiteral("00"));
    QCOMPARE(dialog.PresetButton(2)->toolTip(), FormatFrequency(90.0));
    dialog.SelectNode(Find(dialog, QStringLiteral("Morning news")));
    // Dropping the selected station on preset 5 fills it, makes it current and clears the active
    // mark on the old current preset 2.
    dialog.DropOnPreset(5);
    QCOMPARE(fCurrent, std::uint8_t{5});
    QVERIFY(fBank[5].Used && !fBank[2].Active);
    QCOMPARE(dialog.PresetButton(5)->toolTip(), QStringLiteral("Morning news - ") + FormatFrequency(98.5));
    // A station already stored in one preset is not stored in a second one.
    dialog.DropOnPreset(6); // the same station is a preset already
    QVERIFY(!fBank[6].Used);
    // Clearing the current preset sets the current index back to 0.
    dialog.iClearClick(5);
    QCOMPARE(fCurrent, std::uint8_t{0});
    QVERIFY(dialog.PresetButton(5)->toolTip().isEmpty());
    {
        // Answers Yes only when the question carries exactly this caption, text, stop icon, Yes/No
        // buttons and beep; any other message gets No, and the presets would then stay.
        const MessageService::Replacement answer([](QWidget *, const UserMessage &m) {
            const bool asked = m.Caption == u"Clear all favorites" && m.Text == u"Are you sure ?"
                               && m.Icon == MessageIcon::Stop && m.Buttons == MessageButtons::YesNo && m.Beep;
            return asked ? MessageAnswer::Yes : MessageAnswer::No;
        });
        dialog.iClearAllClick();
    }
    QVERIFY(!fBank[2].Used);
    // A cleared preset falls back to 87.0.
    QCOMPARE(fBank[2].Freq, 87.0);
    QVERIFY(dialog.PresetButton(2)->toolTip().isEmpty());
}

void tst_tdOrganizer::tunerPanel()
{
    // The one station's 80.0 lies below the card's band.
    tdOrganizer dialog(*fCard, fBank, fCurrent,
                       Setup(WriteFixture("[Archive]\r\nRows=1\r\nRow1=2 1 0 M 080.000 Far\r\n")));
    dialog.show();
    OrganizerNode *far = Find(dialog, QStringLiteral("Far"));
    dialog.SelectNode(far); // the panel's controls come with the first station selected
    auto *out = dialog.findChild<QLabel *>(QStringLiteral("LOut"));
    // Out of the card's band: the card takes the band's lower limit, the station keeps 80.
    QVERIFY(out->isVisible());
    QCOMPARE(out->text(), QStringLiteral("OUT OF RANGE"));
    // The card is tuned to the band's lower limit while the record still holds 80.
    QCOMPARE(fCard->Frequency(), 87.0);
    QCOMPARE(far->Station()->Freq, 80.0);

    // The scan goes up from the card's 87.0 and stops on the simulated 88.3; the
    // scan buttons come back.
    auto *next = dialog.findChild<QAbstractButton *>(QStringLiteral("btScanNext"));
    auto *halt = dialog.findChild<QAbstractButton *>(QStringLiteral("btStopScan"));
    auto *tree = dialog.findChild<QWidget *>(QStringLiteral("RadioTree"));
    bool haltShown = false;
    // The pump runs during the scan, so it sees the halt button shown and the tree disabled in the
    // middle of it.
    dialog.Tuner.SetPump([&] { haltShown = halt->isVisible() && !tree->isEnabled(); });
    next->click();
    QVERIFY(haltShown);
    // The scan stores the frequency it stopped on in the station record and clears the
    // out-of-range label.
    QCOMPARE(FormatFrequency(far->Station()->Freq), FormatFrequency(88.3));
    QVERIFY(!out->isVisible());
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("Tuned"))->text(), QStringLiteral("M"));
    QVERIFY(next->isVisible() && !halt->isVisible() && tree->isEnabled());

    // Halt scanning ends it after the step under way.
    int pumps = 0;
    // On the second pump the halt button is clicked while a step is under way.
    dialog.Tuner.SetPump([&] {
        if (++pumps == 2)
            halt->click();
    });
    next->click();
    // The scan ends one step above 88.3: the step in progress finishes, no further one starts.
    QCOMPARE(FormatFrequency(fCard->Frequency()), FormatFrequency(88.3 + fCard->FMStep()));
    QVERIFY(!dialog.Tuner.Busy());
    dialog.reject();
}

void tst_tdOrganizer::scaleLabelsStandUnderTheirFrequencies_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("japaneseFM");
    QTest::addColumn<QString>("station");
    QTest::addColumn<int>("count");
    // FM and Japanese FM both show 9 scale labels, AM shows 12.
    QTest::newRow("FM") << int(mRadioTrack) << false << "FM station" << 9;
    QTest::newRow("AM") << int(mRadioMan) << false << "AM station" << 12;
    QTest::newRow("Japanese FM") << int(mRadioMan) << true << "FM station" << 9;
}

// Each scale label is centred on the thumb's position for its own frequency and none touches the
// next; the slider runs over the scale's range, also with Japanese FM, so that a 98.5 MHz station's
// thumb stands between "96" and "100".
void tst_tdOrganizer::scaleLabelsStandUnderTheirFrequencies()
{
    QFETCH(int, model);
    QFETCH(bool, japaneseFM);
    QFETCH(QString, station);
    QFETCH(int, count);
    // The card is rebuilt for the model of the row, replacing the one init() made.
    fCard = MakeCard(tModel(model));
    fCard->SetJapaneseFM(japaneseFM);
    tOrganizerSetup setup = Setup(WriteFixture("[Archive]\r\nRows=2\r\nRow1=2 1 0 M 098.500 FM station\r\n"
                                               "Row2=2 2 0 K 000.999 AM station\r\n"));
    // The dialog's setup and the card are both given the Japanese FM flag, so the scale and the
    // card agree.
    setup.JapaneseFM = japaneseFM;
    tdOrganizer dialog(*fCard, fBank, fCurrent, setup);
    dialog.show();
    dialog.SelectNode(Find(dialog, station));
    const bool am = station.startsWith(u'A');
    QList<QLabel *> labels;
    // Labels are named Freq01 to Freq12; only those visible for the band are checked.
    for (int i = 1; i <= 12; ++i) {
        auto *label = dialog.findChild<QLabel *>(QStringLiteral("Freq%1").arg(i, 2, 10, QLatin1Char('0')));
        if (label->isVisible())
            labels << label;
    }
    QCOMPARE(labels.size(), count);
    auto *slider = dialog.findChild<QSlider *>(QStringLiteral("Frequency"));
    // The slider's range runs from the first visible label's frequency to the last's, in kHz.
    QCOMPARE(slider->minimum(), KHzOfLabel(labels.front(), am));
    QCOMPARE(slider->maximum(), KHzOfLabel(labels.back(), am));
    const QString fault = ScaleFault(*slider, labels, [am](const QLabel *l) { return KHzOfLabel(l, am); });
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    if (!am) {
        // 98.5 MHz is held as 98500 kHz.
        QCOMPARE(slider->value(), 98500);
        const double thumb = HandleCentre(*slider, slider->value()) + slider->x();
        QVERIFY(thumb > labels[5]->geometry().center().x() && thumb < labels[6]->geometry().center().x());
    }
    dialog.reject();
}

// A drag leaves the thumb where the mouse let go; when it ends, the slider stands on the
// frequency the panel tuned and its hint names that one, as the readout and the record do.
void tst_tdOrganizer::dragEndsOnTheTunedFrequency()
{
    tdOrganizer dialog(*fCard, fBank, fCurrent,
                       Setup(WriteFixture("[Archive]\r\nRows=1\r\nRow1=2 1 0 M 092.000 Drag\r\n")));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    OrganizerNode *node = Find(dialog, QStringLiteral("Drag"));
    dialog.SelectNode(node);
    auto *slider = dialog.findChild<QSlider *>(QStringLiteral("Frequency"));
    // Presses on the thumb's centre, halfway down the slider.
    const int y = slider->height() / 2;
    const QPoint from(int(HandleCentre(*slider, slider->value())), y);
    QTest::mousePress(slider, Qt::LeftButton, {}, from);
    QVERIFY(slider->isSliderDown());
    // One pixel of the slider is about a hundred kHz: the drag stops between two FM steps.
    const int step = int(std::lround(fCard->FMStep() * 1000));
    int untuned = 0;
    for (int dx = 1; dx <= 12 && untuned == 0; ++dx) {
        QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(dx, 0)), slider->mapToGlobal(QPointF(from + QPoint(dx, 0))),
                         Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(slider, &move);
        // A value off the grid of steps counted from 76000 kHz is one the drag left between two
        // steps; with a 50 kHz step, 92025 leaves 16025 % 50 = 25.
        if ((slider->value() - 76000) % step != 0)
            untuned = slider->value();
    }
    QVERIFY2(untuned != 0, "no drag position between two steps");
    // Releases on the thumb's centre for that value, so the release itself does not move it
    // further.
    const QPoint to = from + QPoint(int(std::lround(HandleCentre(*slider, untuned) - from.x())), 0);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, to);
    QVERIFY(!slider->isSliderDown());
    const double tuned = node->Station()->Freq;
    // On release the record holds the untuned value rounded to the step within 76 to 108 MHz.
    QCOMPARE(FormatFrequency(tuned), FormatFrequency(RoundFrequency(untuned / 1000.0, fCard->FMStep(), 76.0, 108.0)));
    // The slider then moves to the tuned frequency, not the one where the mouse let go.
    QCOMPARE(slider->value(), int(std::lround(tuned * 1000)));
    QCOMPARE(slider->toolTip(), FrequencyText(tuned, 76.0, 108.0) + QStringLiteral(" MHz"));
    QCOMPARE(fCard->Frequency(), tuned);
    dialog.reject();
}

// The tuner panel's controls are made when the first station is selected, and Tab visits them
// between the preset buttons and the dialog's own buttons, as the window lays them out.
void tst_tdOrganizer::tunerPanelComesWithTheFirstStation_data()
{
    QTest::addColumn<bool>("buttonsFirst"); // the preset buttons made before the panel, or after
    QTest::newRow("buttons, then the panel") << true;
    QTest::newRow("the panel, then the buttons") << false;
}

// Selecting a folder does not build the panel's controls; selecting the first station does.
void tst_tdOrganizer::tunerPanelComesWithTheFirstStation()
{
    QFETCH(bool, buttonsFirst);
    tdOrganizer dialog(*fCard, fBank, fCurrent, Setup(WriteFixture(Fixture)));
    // Asking for a preset button here makes the buttons before the panel exists.
    if (buttonsFirst)
        dialog.PresetButton(1);
    dialog.show();
    QVERIFY(!dialog.findChild<QLabel *>(QStringLiteral("LOut")));
    dialog.SelectNode(Find(dialog, QStringLiteral("Classical")));
    QVERIFY(!dialog.findChild<QLabel *>(QStringLiteral("LOut")));
    dialog.SelectNode(Find(dialog, QStringLiteral("Morning news")));
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("LOut")));
    QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("Frequency"))->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    // Tab from the last preset button enters the panel at the band buttons, then reaches the
    // tuning buttons.
    dialog.PresetButton(100)->setFocus(Qt::OtherFocusReason);
    QCOMPARE(PressTab(Qt::Key_Tab), QStringLiteral("btFM"));
    QCOMPARE(PressTab(Qt::Key_Tab), QStringLiteral("btTunePrev")); // fm and am are one group, fm down
    dialog.findChild<QWidget *>(QStringLiteral("btCancel"))->setFocus(Qt::OtherFocusReason);
    QCOMPARE(PressTab(Qt::Key_Backtab), QStringLiteral("btScanNext")); // Help has no hook here
    // The panel's last stop is followed by Cancel.
    QCOMPARE(PressTab(Qt::Key_Tab), QStringLiteral("btCancel"));
    dialog.reject();
}

// The fine step's spin button is one Tab stop with two arrows: Up and Down on it step as the
// arrows do, and a click on an arrow steps without taking the focus.
void tst_tdOrganizer::stepSpinButtonIsOneTabStop()
{
    tdOrganizer dialog(*fCard, fBank, fCurrent, Setup(WriteFixture(Fixture)));
    dialog.show();
    dialog.SelectNode(Find(dialog, QStringLiteral("Morning news")));
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *step = dialog.findChild<QLabel *>(QStringLiteral("Step"));
    // The step label shows kHz, so one arrow press moves it by the FM step rounded to kHz.
    const int kHz = int(std::lround(fCard->FMStep() * 1000));
    const int start = step->text().toInt();

    dialog.findChild<QWidget *>(QStringLiteral("btTuneNext"))->setFocus(Qt::OtherFocusReason);
    QCOMPARE(PressTab(Qt::Key_Tab), QStringLiteral("btSpinStep"));
    QWidget *spin = QApplication::focusWidget();
    // Up on the focused spin button raises the step once; two Downs end one step below the start.
    QTest::keyClick(spin, Qt::Key_Up);
    QCOMPARE(step->text().toInt(), start + kHz);
    QTest::keyClick(spin, Qt::Key_Down);
    QTest::keyClick(spin, Qt::Key_Down);
    QCOMPARE(step->text().toInt(), start - kHz);
    // The spin button is one Tab stop: Tab goes on to the step slider, Backtab comes back to it
    // and then to btTuneNext.
    QCOMPARE(PressTab(Qt::Key_Tab), QStringLiteral("StepSlider"));
    QCOMPARE(PressTab(Qt::Key_Backtab), QStringLiteral("btSpinStep"));
    QCOMPARE(PressTab(Qt::Key_Backtab), QStringLiteral("btTuneNext"));

    // Clicking the up arrow brings the step back to where it started.
    QTest::mouseClick(spin->findChild<QAbstractButton *>(QStringLiteral("up")), Qt::LeftButton);
    QCOMPARE(step->text().toInt(), start);
    // The click does not take the focus from btTuneNext.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("btTuneNext"));
    dialog.reject();
}

// Builds the application object QtTest needs for widgets and runs every test slot in turn.
QTEST_MAIN(tst_tdOrganizer)
#include "tst_tdorganizer.moc"
