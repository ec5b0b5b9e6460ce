/*
 * Runs the settings dialog over a SetupModel that holds the working settings and decides what the
 * radio page enables, shows and lists. The radio page is filled from the model first and connected
 * afterwards, so only user actions reach the model; after a model change the affected widgets are
 * re-read from it under signal blockers. The General, Colors, Buttons and Keys pages are built on
 * the same m_model.settings().
 */
#include "dialogs/tdSetup.h"

#include "ui_tdSetup.h"

#include "dialogs/SetupButtonsPage.h"
#include "dialogs/SetupColorsPage.h"
#include "dialogs/SetupGeneralPage.h"
#include "dialogs/SetupKeysPage.h"
#include "controls/WidgetColours.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalBlocker>


namespace {

const QString HelpTopic = QStringLiteral("Tuning_the_configuration");

void showGroup(QWidget *group, bool shown)
{
    group->setVisible(shown);
    group->setEnabled(shown);
}

} // namespace

tdSetup::tdSetup(const tSetupSettings &main, const tSetupEnvironment &env, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::tdSetup>()), m_model(main, env)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);

    // Loaded before connected, so filling the lists and rows runs no handler.
    loadRadioPage();
    connectRadioPage();
    m_general = new SetupGeneralPage(ui->pGeneral, m_model.settings());
    m_colors = new SetupColorsPage(ui->pColors, m_model.settings());
    m_buttons = new SetupButtonsPage(ui->pButtons, m_model.settings());
    m_keys = new SetupKeysPage(ui->pKeys, m_model.settings());
    ui->sSetup->setCurrentWidget(ui->pRadioCard);

    // The five port groups share one place: it is as large as the largest,
    // so that the dialog keeps its size while the user browses the models.
    QSize area;
    // Example: group hints 300x120, 280x160 and 250x90 give an area of 300x160.
    for (QWidget *g : {ui->gPort_030C_020C, ui->gPort_0350_0358, ui->gPort_Serial, ui->gWinNT,
                       ui->gNoSerials})
        area = area.expandedTo(g->sizeHint());
    ui->PortArea->setMinimumSize(area);
    // Size is fixed only after the port area's minimum has entered the layout.
    adjustSize();
    setFixedSize(size());
    // Centred on the parent's screen, or on the primary screen without a parent; with no screen
    // the position is left alone.
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

tdSetup::~tdSetup() = default;

void tdSetup::loadRadioPage()
{
    // Items are added before showModel, since setting the current row needs the rows to exist.
    ui->HwList->addItems(m_model.modelItems());
    ui->Port_Serial->addItems(m_model.serialPorts());
    showModel();
}

void tdSetup::connectRadioPage()
{
    // User changes only: every value set from code is set under a signal blocker.
    connect(ui->HwList, &QListWidget::currentRowChanged, this, &tdSetup::HwListChange);
    // Both address pairs share two choices: the first button of each pair is the primary address,
    // the second the alternate.
    for (QRadioButton *b : {ui->Port_030C, ui->Port_0350})
        connect(b, &QRadioButton::clicked, this, [this] { m_model.choosePrimaryAddr(); });
    for (QRadioButton *b : {ui->Port_020C, ui->Port_0358})
        connect(b, &QRadioButton::clicked, this, [this] { m_model.chooseAlternateAddr(); });
    connect(ui->Port_Serial, &QComboBox::activated, this, &tdSetup::Port_SerialChange);
    connect(ui->ScList, &QListWidget::currentRowChanged, this, &tdSetup::ScListClick);
    connect(ui->xJapFM, &QCheckBox::clicked, this, [this](bool on) { m_model.setJapaneseFM(on); });
    connect(ui->xCheckIfTuned, &QCheckBox::clicked, this, &tdSetup::xCheckIfTunedClick);
    connect(ui->SStrenght, &QSlider::valueChanged, this, [this](int v) { m_model.setStrength(v); });
    connect(ui->StTime, &QSpinBox::valueChanged, this, [this](int v) { m_model.setSeconds(v); });
    connect(ui->btOk, &QPushButton::clicked, this, [this] {
        ui->StTime->interpretText(); // a typed interval counts, brought into range
        accept();
    });
    connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btHelp, &QPushButton::clicked, this, &tdSetup::btHelpClick);
    // Without a help viewer the button would do nothing when pressed.
    ui->btHelp->setEnabled(static_cast<bool>(m_model.environment().ShowHelp));
}

void tdSetup::showModel()
{
    {
        // Blocked so that setting the row does not run HwListChange and reselect the model.
        const QSignalBlocker block(ui->HwList);
        ui->HwList->setCurrentRow(m_model.settings().Model);
    }
    showTuningOptions();
    showVolumeSources();
    // Capability lines end in CR, which a label does not break on.
    QString text = m_model.capabilityText();
    ui->LMessage->setText(text.replace(QLatin1Char('\r'), QLatin1Char('\n')));
    showPortArea();
}

void tdSetup::showPortArea()
{
    // One group per area value is shown and enabled, the rest hidden; OK follows the model's
    // okEnabled.
    const tPortArea area = m_model.portArea();
    showGroup(ui->gPort_030C_020C, area == tPortArea::IoPorts30C);
    showGroup(ui->gPort_0350_0358, area == tPortArea::IoPorts350);
    showGroup(ui->gPort_Serial, area == tPortArea::Serial);
    showGroup(ui->gWinNT, area == tPortArea::WinNT);
    showGroup(ui->gNoSerials, area == tPortArea::NoSerials);
    ui->btOk->setEnabled(m_model.okEnabled());

    // Port 1 checks the primary button, 2 the alternate; any other value leaves both as they were.
    const int port = m_model.settings().Port;
    const auto check = [port](QRadioButton *primary, QRadioButton *alternate) {
        const QSignalBlocker b1(primary), b2(alternate);
        if (port == 1)
            primary->setChecked(true);
        else if (port == 2)
            alternate->setChecked(true);
    };
    if (area == tPortArea::IoPorts30C)
        check(ui->Port_030C, ui->Port_020C);
    else if (area == tPortArea::IoPorts350)
        check(ui->Port_0350, ui->Port_0358);
    else if (area == tPortArea::Serial) {
        const QSignalBlocker block(ui->Port_Serial);
        ui->Port_Serial->setCurrentIndex(m_model.serialIndex());
    }

    const bool installed = m_model.installedShown();
    ui->Installed_030C_020C->setVisible(installed && area == tPortArea::IoPorts30C);
    ui->Installed_0350_0358->setVisible(installed && area == tPortArea::IoPorts350);
    ui->Installed_Serial->setVisible(installed && area == tPortArea::Serial);
}

void tdSetup::showTuningOptions()
{
    const tSetupSettings &s = m_model.settings();
    // All four widgets are set under blockers so none writes its shown value back to the model.
    const QSignalBlocker b1(ui->xJapFM), b2(ui->xCheckIfTuned), b3(ui->SStrenght), b4(ui->StTime);
    ui->xJapFM->setEnabled(m_model.japaneseFMEnabled());
    ui->xJapFM->setChecked(s.JapaneseFM);
    ui->xCheckIfTuned->setChecked(s.CheckIfTuned);
    ui->SStrenght->setValue(s.CheckIfTunedST);
    ui->StTime->setValue(s.CheckIfTunedSec);
    ui->StTime->setEnabled(m_model.secondsEnabled());
    enableStrength(m_model.strengthEnabled());
}

void tdSetup::showVolumeSources()
{
    // Cleared and refilled under a blocker, so neither clearing nor reselecting runs ScListClick.
    const QSignalBlocker block(ui->ScList);
    ui->ScList->clear();
    ui->ScList->addItems(m_model.volumeSources());
    ui->ScList->setCurrentRow(m_model.volumeIndex());
}

void tdSetup::enableStrength(bool on)
{
    ui->SStrenght->setEnabled(on);
    // Grey text marks the strength labels as off along with the slider.
    const QColor colour = on ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80);
    for (QWidget *label : {ui->LStrenght, ui->LWeak, ui->LStrong})
        SetTextColour(label, colour);
}

void tdSetup::HwListChange(int row)
{
    // Rows outside the list, such as -1 when it has no current row, are ignored; a row maps
    // straight to tModel, so list order must follow tModel's order.
    if (row < 0 || row >= ui->HwList->count())
        return;
    m_model.selectModel(static_cast<tModel>(row));
    showModel();
}

void tdSetup::Port_SerialChange(int index)
{
    m_model.chooseSerial(index);
}

void tdSetup::ScListClick(int row)
{
    m_model.chooseVolumeSource(row);
}

void tdSetup::xCheckIfTunedClick(bool on)
{
    // Seconds and strength enabling depend on this option, so both are re-read from the model.
    m_model.setCheckIfTuned(on);
    ui->StTime->setEnabled(m_model.secondsEnabled());
    enableStrength(m_model.strengthEnabled());
}

void tdSetup::btHelpClick()
{
    // Opens the fixed help topic only when the environment provides a viewer.
    if (m_model.environment().ShowHelp)
        m_model.environment().ShowHelp(HelpTopic);
}
