/*
 * Builds the setup dialog's Keys page: for each entry of Labels, a key list and a coloured caption
 * in a grid of Rows rows per column. Each list is named after its command, offers every key of
 * KeyAlphabet and shows the command's current key from the working key string. A user pick goes to
 * AssignKey and, if refused, showKey puts the list back. Reset to default reloads the default keys
 * and refreshes every list.
 */
#include "dialogs/SetupKeysPage.h"

#include "dialogs/KeyAssignment.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Rows per column: place 14 lands in row 1, caption in grid column 3 and list in column 4; columns
// 2 and 5 are the 16-pixel gaps.
constexpr int Rows = 13;

struct CommandLabel {
    tKeyCommand cmd;
    const char *text;
    Qt::GlobalColor colour; // Qt::color0: the window's own text colour
};

constexpr Qt::GlobalColor Maroon = Qt::darkRed;
constexpr Qt::GlobalColor Navy = Qt::darkBlue;
constexpr Qt::GlobalColor Purple = Qt::darkMagenta;
constexpr Qt::GlobalColor Plain = Qt::color0;

constexpr CommandLabel Labels[] = {
    {cmVolumeUp, "Volume up", Maroon},
    {cmVolumeDown, "Volume down", Maroon},
    {cmVolumeTo0, "Volume reset", Maroon},
    {cmMixer, "Mixer", Maroon},
    {cmMuteOnOff, "Mute on/off", Maroon},
    {cmDecFreq, "Tune left", Navy},
    {cmIncFreq, "Tune right", Navy},
    {cmDecStep, "Step -", Navy},
    {cmIncStep, "Step +", Navy},
    {cmSleepOnOff, "Sleep", Navy},
    {cmAlarmOnOff, "Alarm", Navy},
    {cmScanLeft, "Scan left", Navy},
    {cmScanRight, "Scan right", Navy},
    {cmStopScan, "Stop scan", Navy},
    {cmEditFavs, "Edit presets", Qt::blue},
    {cmSetup, "Settings", Purple},
    {cmOrganize, "Organize", Qt::blue},
    {cmProgr, "Scripting", Navy},
    {cmExit, "Exit", Plain},
    {cmJump, "Quick jump", Navy},
    {cmOnTop, "Always on top", Purple},
    {cmMinimal, "Minimal", Purple},
    {cmMinimalTuner, "Min+tuner", Purple},
    {cmMinimalFavs, "Min+presets", Purple},
    {cmStereo, "Stereo", Navy},
    {cmComplete, "Complete disp.", Purple},
    {cmClear, "Clear", Qt::blue},
    {cmClearAll, "Clear all", Qt::blue},
    {cmMemory, "Memory", Qt::blue},
    {cmRename, "Rename", Qt::blue},
    {cmHelp, "Help topics", Qt::red},
    {cmAbout, "About", Qt::red},
    {cmLoadScript, "Load script", Plain},
    {cmLoadPresets, "Load presets", Plain},
    {cmMinimalVolBtn, "Min+vol+btn", Purple},
    {cmMinimalVolBtnPre, "Min+vol+btn+pre", Purple},
    {cmScanner, "Scanner", Navy},
    {cmSignalStrenght, "Signal strenght", Purple},
};

} // namespace

SetupKeysPage::SetupKeysPage(QWidget *page, tSetupSettings &work) : QObject(page), m_work(work)
{
    auto *grid = new QGridLayout(page);
    grid->setVerticalSpacing(2);
    int place = 0;
    for (const CommandLabel &label : Labels) {
        // The list is added first, so m_lists.last() below is this command's list, used as the
        // caption's buddy.
        addCommand(page, label.cmd, place);
        auto *text = new QLabel(QString::fromLatin1(label.text), page);
        text->setBuddy(m_lists.last());
        if (label.colour != Plain) {
            QPalette p = text->palette();
            p.setColor(QPalette::WindowText, QColor(label.colour));
            text->setPalette(p);
        }
        grid->addWidget(text, place % Rows, place / Rows * 3);
        ++place;
    }
    auto *btDefault = new QPushButton(QStringLiteral("Reset to default"), page);
    btDefault->setObjectName(QStringLiteral("btDefault"));
    connect(btDefault, &QPushButton::clicked, this, &SetupKeysPage::btDefaultClick);
    // Spans all eight grid columns in the row below the last row of commands.
    grid->addWidget(btDefault, Rows, 0, 1, 8, Qt::AlignRight);
    grid->setColumnMinimumWidth(2, 16);
    grid->setColumnMinimumWidth(5, 16);
}

void SetupKeysPage::addCommand(QWidget *page, tKeyCommand cmd, int place)
{
    auto *list = new QComboBox(page);
    list->setObjectName(CommandName(cmd));
    list->setEditable(false);
    const QString alphabet = KeyAlphabet();
    for (QChar key : alphabet)
        list->addItem(QString(key));
    list->setMaxVisibleItems(16);
    showKey(list);
    // activated: the user's picks only, never the selections made from code.
    connect(list, &QComboBox::activated, this, [this, list](int item) { CmdChange(list, item); });
    m_lists.append(list);
    // The cast needs the page's layout to be the QGridLayout the constructor created before
    // calling this.
    auto *grid = static_cast<QGridLayout *>(page->layout());
    grid->addWidget(list, place % Rows, place / Rows * 3 + 1);
}

void SetupKeysPage::showKey(QComboBox *list) const
{
    const QSignalBlocker block(list);
    // The selection comes from the key string by the command index of the list's object name; the
    // blocker keeps it from reaching any handler.
    list->setCurrentIndex(KeyItemOf(m_work.KeyboardCommands, CommandIndex(list->objectName())));
}

void SetupKeysPage::CmdChange(QComboBox *list, int item)
{
    const QString text = list->itemText(item);
    // An item with no text has no key to assign.
    if (text.isEmpty())
        return;
    if (!AssignKey(m_work.KeyboardCommands, CommandIndex(list->objectName()), text[0]))
        showKey(list);
}

void SetupKeysPage::btDefaultClick()
{
    // Only the key string is reset; each list is then resynchronised from it.
    GetDefaultKeys(m_work.KeyboardCommands);
    for (QComboBox *list : m_lists)
        showKey(list);
}
