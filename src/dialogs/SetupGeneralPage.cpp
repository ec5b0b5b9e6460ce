/*
 * Builds the setup dialog's General page into the given widget and ties each control to one field
 * of the working copy. The constructor lays out the start options, shutdown and tray groups, then
 * load sets every control from m_work before connectControls attaches handlers, so loading writes
 * nothing back. Checkboxes and shutdown buttons write their field on toggle; the double-click
 * slider snaps to DoubleClickStep and mirrors its value in the ms label.
 */
#include "dialogs/SetupGeneralPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace {

template<typename T>
T *named(QWidget *parent, const char *name, const QString &text)
{
    auto *w = new T(text, parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

SetupGeneralPage::SetupGeneralPage(QWidget *page, tSetupSettings &work) : QObject(page), m_work(work)
{
    auto *columns = new QHBoxLayout(page);
    auto *left = new QVBoxLayout;
    left->addWidget(buildStartOptions(page));
    left->addWidget(buildShutDown(page));
    left->addStretch();
    columns->addLayout(left);
    columns->addWidget(buildHideAndDoubleClick(page), 0, Qt::AlignTop);
    load();
    connectControls();
}

QWidget *SetupGeneralPage::buildStartOptions(QWidget *page)
{
    auto *group = new QGroupBox(page);
    group->setObjectName(QStringLiteral("gStartOptions"));
    auto *box = new QVBoxLayout(group);
    oLastStation = named<QCheckBox>(group, "oLastStation", QStringLiteral("Tune to last station"));
    oMinimized = named<QCheckBox>(group, "oMinimized", QStringLiteral("Start minimized"));
    oStartMuted = named<QCheckBox>(group, "oStartMuted", QStringLiteral("Start muted"));
    oStartAlarm = named<QCheckBox>(group, "oStartAlarm", QStringLiteral("Start alarm if set"));
    oShowTOD = named<QCheckBox>(group, "oShowTOD", QStringLiteral("Show Tip Of The Day"));
    oStereoOff = named<QCheckBox>(group, "oStereoOff", QStringLiteral("Force stereo off"));
    for (QCheckBox *b : {oLastStation, oMinimized, oStartMuted, oStartAlarm, oShowTOD, oStereoOff})
        box->addWidget(b);
    return group;
}

QWidget *SetupGeneralPage::buildShutDown(QWidget *page)
{
    auto *group = new QGroupBox(page);
    group->setObjectName(QStringLiteral("gShutDown"));
    auto *box = new QVBoxLayout(group);
    oMute = named<QRadioButton>(group, "oMute", QStringLiteral("Mute audio"));
    oLeave = named<QRadioButton>(group, "oLeave", QStringLiteral("Leave in current state"));
    oAsk = named<QRadioButton>(group, "oAsk", QStringLiteral("Ask at shutdown"));
    // The three buttons share the group box as parent, which makes them mutually exclusive.
    for (QRadioButton *b : {oMute, oLeave, oAsk})
        box->addWidget(b);
    return group;
}

QWidget *SetupGeneralPage::buildHideAndDoubleClick(QWidget *page)
{
    auto *group = new QGroupBox(page);
    group->setObjectName(QStringLiteral("gTray"));
    auto *box = new QVBoxLayout(group);

    auto *hideRow = new QHBoxLayout;
    // The box itself has no text; the multi-line label beside it carries the wording.
    oGenHide = named<QCheckBox>(group, "oGenHide", QString());
    auto *hideText = named<QLabel>(group, "LGenHide",
                                   QStringLiteral("Hide the main form\nof Korvalo when\n"
                                                  "firing a dialog box\n(About, Alarm, etc.)"));
    hideText->setBuddy(oGenHide);
    hideRow->addWidget(oGenHide, 0, Qt::AlignTop);
    hideRow->addWidget(hideText);
    hideRow->addStretch();
    box->addLayout(hideRow);

    auto *clickRow = new QHBoxLayout;
    DblClk = new QSlider(Qt::Horizontal, group);
    DblClk->setObjectName(QStringLiteral("DblClk"));
    // 0 to 1000 ms in steps of 50 gives 21 marks; the 400 below holds only until load sets the
    // stored value.
    DblClk->setRange(0, 1000);
    DblClk->setSingleStep(DoubleClickStep);
    DblClk->setPageStep(DoubleClickStep);
    DblClk->setTickInterval(DoubleClickStep);
    DblClk->setTickPosition(QSlider::TicksBelow);
    DblClk->setValue(400);
    ms = named<QLabel>(group, "ms", QString());
    // Wide enough for four digits, so 1000 fits.
    ms->setMinimumWidth(ms->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    clickRow->addWidget(DblClk, 1);
    clickRow->addWidget(ms);
    box->addLayout(clickRow);
    return group;
}

void SetupGeneralPage::load()
{
    oLastStation->setChecked(m_work.LastStation);
    oMinimized->setChecked(m_work.StartMinimized);
    oStartMuted->setChecked(m_work.StartMuted);
    oStartAlarm->setChecked(m_work.LaunchAlarm);
    oShowTOD->setChecked(m_work.TipOfTheDay);
    oStereoOff->setChecked(m_work.ForceStereoOff);
    // A value outside 0..2 leaves no button selected, and the field as it was.
    oMute->setChecked(m_work.ShutDown == 0);
    oLeave->setChecked(m_work.ShutDown == 1);
    oAsk->setChecked(m_work.ShutDown == 2);
    oGenHide->setChecked(m_work.HideMainForm);
    DblClk->setValue(m_work.DoubleClick);
    ms->setText(QString::number(m_work.DoubleClick));
}

void SetupGeneralPage::connectControls()
{
    // Binds a checkbox to a bool member through a pointer-to-member, so one lambda serves all
    // seven boxes.
    const auto bind = [this](QCheckBox *box, bool tSetupSettings::*field) {
        connect(box, &QCheckBox::toggled, this, [this, field](bool on) { m_work.*field = on; });
    };
    bind(oLastStation, &tSetupSettings::LastStation);
    bind(oMinimized, &tSetupSettings::StartMinimized);
    bind(oStartMuted, &tSetupSettings::StartMuted);
    bind(oStartAlarm, &tSetupSettings::LaunchAlarm);
    bind(oShowTOD, &tSetupSettings::TipOfTheDay);
    bind(oStereoOff, &tSetupSettings::ForceStereoOff);
    bind(oGenHide, &tSetupSettings::HideMainForm);
    // choice is captured by value per button: oMute 0, oLeave 1, oAsk 2.
    int choice = 0;
    for (QRadioButton *b : {oMute, oLeave, oAsk}) {
        connect(b, &QRadioButton::toggled, this, [this, choice](bool on) {
            // The button turning off also signals; only the one turning on writes.
            if (on)
                m_work.ShutDown = choice;
        });
        ++choice;
    }
    connect(DblClk, &QSlider::valueChanged, this, &SetupGeneralPage::DblClkChange);
}

void SetupGeneralPage::DblClkChange(int value)
{
    // A drag can stop between two marks: the slider snaps to the nearest one.
    const int snapped = (value + DoubleClickStep / 2) / DoubleClickStep * DoubleClickStep;
    if (snapped != value) {
        // Blocks valueChanged so moving the slider to the snapped mark does not call this handler
        // again.
        const QSignalBlocker block(DblClk);
        DblClk->setValue(snapped);
    }
    m_work.DoubleClick = snapped;
    ms->setText(QString::number(snapped));
}
