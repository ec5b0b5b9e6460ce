/*
 * Builds the setup dialog's Colors page into the given widget and keeps it in step with the
 * working settings. The constructor lays out the style buttons, the two colour grids, the Text and
 * Flags glyph rows and a preview panel placed by ReadoutPanelLayout. It then calls load to push
 * the working copy into every control and the preview, and only afterwards connects the controls,
 * so loading writes nothing back. Each handler stores its choice in m_work and recolours the
 * affected preview parts at once. The timer repaints the Tuned label and the four icons on each
 * tick, alternating the bright and dim look through BlinkOn.
 */
#include "dialogs/SetupColorsPage.h"

#include "controls/ReadoutPanelLayout.h"
#include "controls/TDisplay.h"
#include "controls/TNetGradient.h"
#include "controls/WidgetColours.h"
#include "dialogs/TColorGrid.h"
#include "resources/Glyphs.h"
#include "resources/PanelColours.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Icon size of the glyph buttons in the Text and Flags rows: 10 pixels wide, 16 high.
constexpr QSize GlyphSize(10, 16);

/// The group box around one colour grid, with its caption.
QGroupBox *gridGroup(QWidget *parent, const char *name, const QString &caption, TColorGrid *&grid,
                     const char *gridName)
{
    auto *group = new QGroupBox(caption, parent);
    group->setObjectName(QString::fromLatin1(name));
    auto *box = new QVBoxLayout(group);
    // The grid is handed back through the reference, so the caller's member (oDigit or oPanel) is
    // set as soon as this returns; buildGrids relies on that to configure oPanel right after.
    grid = new TColorGrid(group);
    grid->setObjectName(QString::fromLatin1(gridName));
    box->addWidget(grid, 0, Qt::AlignCenter);
    return group;
}

} // namespace

SetupColorsPage::SetupColorsPage(QWidget *page, tSetupSettings &work) : QObject(page), m_work(work)
{
    auto *columns = new QHBoxLayout(page);
    auto *left = new QVBoxLayout;
    auto *top = new QHBoxLayout;
    top->addWidget(buildStyles(page));
    top->addWidget(buildGrids(page));
    left->addLayout(top);
    left->addWidget(buildChoiceRow(page, "tbt", QStringLiteral("Text"), m_textButtons));
    left->addWidget(buildChoiceRow(page, "fbt", QStringLiteral("Flags"), m_flagButtons));
    left->addStretch();
    columns->addLayout(left);
    columns->addWidget(buildPreview(page), 0, Qt::AlignTop);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(BlinkInterval);
    // The timer is created before load but started last, after connectControls, so its first tick
    // comes with the loaded colours and BlinkOn still true, showing the bright look first.
    load();
    connectControls();
    Timer->start();
}

QWidget *SetupColorsPage::buildStyles(QWidget *page)
{
    auto *group = new QGroupBox(QStringLiteral("Style"), page);
    group->setObjectName(QStringLiteral("gStyle"));
    auto *box = new QVBoxLayout(group);
    const auto make = [group](const char *name, const QString &text) {
        auto *b = new QRadioButton(text, group);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    // Ordered by Style; shown as "Seg 16", "Seg 7", "Dot 5x7", "Bulb 5x7".
    m_styleButtons = {make("oSeg16", QStringLiteral("Seg 16")),
                      make("oBulb5x7", QStringLiteral("Bulb 5x7")),
                      make("oDot5x7", QStringLiteral("Dot 5x7")),
                      make("oSeg7", QStringLiteral("Seg 7"))};
    // m_styleButtons stays indexed by the Style value, which load and the clicked handlers use
    // directly; only the on-screen order comes from this list.
    for (int choice : {0, 3, 2, 1})
        box->addWidget(m_styleButtons[choice]);
    box->addStretch();
    return group;
}

QWidget *SetupColorsPage::buildGrids(QWidget *page)
{
    auto *holder = new QWidget(page);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(gridGroup(holder, "gDigit", QStringLiteral("Digits"), oDigit, "oDigit"));
    row->addWidget(gridGroup(holder, "gPanel", QStringLiteral("Panel"), oPanel, "oPanel"));
    // The panel has a single colour: load and oPanelColorChange use only its foreground index.
    oPanel->setBackgroundEnabled(false);
    return holder;
}

QWidget *SetupColorsPage::buildChoiceRow(QWidget *page, const char *prefix, const QString &caption,
                                         QButtonGroup *&group)
{
    auto *box = new QGroupBox(caption, page);
    box->setObjectName(QStringLiteral("g") + caption);
    auto *row = new QHBoxLayout(box);
    // The group is parented to this object rather than to a widget; each button's id is its glyph
    // set number n, the value stored in ColorText or ColorFlag and looked up again by button(id)
    // in load.
    group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int n = 0; n < GlyphSetCount; ++n) {
        auto *b = new QToolButton(box);
        b->setObjectName(QString::fromLatin1(prefix) + QString::number(n));
        b->setCheckable(true);
        b->setAutoRaise(false);
        b->setIconSize(GlyphSize);
        b->setIcon(QPixmap::fromImage(Glyph(ButtonGlyphName(n, true))));
        group->addButton(b, n);
        row->addWidget(b);
    }
    row->addStretch();
    return box;
}

QLabel *SetupColorsPage::previewLabel(QWidget *panel, const char *name, const QString &text,
                                      const QRect &at)
{
    auto *label = new QLabel(text, panel);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(at);
    return label;
}

QLabel *SetupColorsPage::previewIcon(QWidget *panel, const char *name, const QRect &at)
{
    auto *icon = new QLabel(panel);
    icon->setObjectName(QString::fromLatin1(name));
    icon->setGeometry(at);
    return icon;
}

QWidget *SetupColorsPage::buildPreview(QWidget *page)
{
    auto *holder = new QWidget(page);
    auto *box = new QVBoxLayout(holder);
    box->setContentsMargins(0, 0, 0, 0);
    auto *caption = new QLabel(QStringLiteral("Display preview"), holder);
    caption->setObjectName(QStringLiteral("LPreview"));
    box->addWidget(caption);

    // The main window's display panel, control for control: the places, the digits' size and
    // margin come from the one layout both use.
    Panel = new QWidget(holder);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setFixedSize(ReadoutPanelLayout::PanelSize);
    Panel->setAutoFillBackground(true);
    SetFillColour(Panel, Qt::black);
    box->addWidget(Panel);

    const auto label = [this](const char *name, const QString &text) {
        // Each label's rectangle is looked up by its object name, so these names must be ones
        // ReadoutPanelLayout::PlaceOf knows.
        return previewLabel(Panel, name, text, ReadoutPanelLayout::PlaceOf(QString::fromLatin1(name)));
    };
    m_labels = {label("StationNum", QStringLiteral("99")), label("Station", QStringLiteral("Station")),
                label("HHMMSS", QStringLiteral("11:22:33")), label("AM_FM", QStringLiteral("FM")),
                label("HZ", QStringLiteral("MHz"))};
    // Indexes 0 and 2 are StationNum and HHMMSS, by the order of the list above.
    m_labels[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_labels[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Tuned stays out of m_labels: colourLabels skips it and the timer recolours it on each tick,
    // so a Text change reaches it at the next tick.
    Tuned = label("Tuned", QStringLiteral("Tuned"));

    // Sep is owned by Panel and not kept in a member; its fixed grey gradient follows no colour
    // setting.
    auto *Sep = new TNetGradient(Panel);
    Sep->setObjectName(QStringLiteral("Sep"));
    Sep->setBeginColor(QColor(0xC0, 0xC0, 0xC0));
    Sep->setEndColor(QColor(0x80, 0x80, 0x80));
    Sep->setCaption(QString());

    // Six sample characters, one per digit Dig1 to Dig6 through text[n].
    const QString text = QStringLiteral("106600");
    for (int n = 0; n < 6; ++n) {
        auto *digit = new TDisplay(Panel);
        digit->setObjectName(QStringLiteral("Dig") + QString::number(n + 1));
        digit->setSegWidth(ReadoutPanelLayout::DigitSegWidth);
        digit->setDigit(text[n]);
        m_digits.append(digit);
    }
    // Point is filled with the digits' foreground colour in load and oDigitColorChange.
    Point = new QWidget(Panel);
    Point->setObjectName(QStringLiteral("Point"));
    Point->setAutoFillBackground(true);

    const auto icon = [this](const char *name) {
        return previewIcon(Panel, name, ReadoutPanelLayout::PlaceOf(QString::fromLatin1(name)));
    };
    m_icons = {icon("icMusicOnOff"), icon("icAlarmOnOff"), icon("icSleepOnOff"), icon("icProgOnOff")};
    // Called only after every child of Panel exists and has its object name.
    ReadoutPanelLayout::Apply(Panel);
    box->addStretch();
    return holder;
}

void SetupColorsPage::load()
{
    oPanel->setForegroundIndex(m_work.ColorPanel);
    oDigit->setBackgroundIndex(m_work.Background);
    oDigit->setForegroundIndex(m_work.Foreground);
    // A Style past the button list checks no button; applyStyle is still called and leaves the
    // digits alone when DigitStyleOf finds no look.
    if (m_work.Style < m_styleButtons.size())
        m_styleButtons[m_work.Style]->setChecked(true);
    applyStyle(m_work.Style);
    colourDigits();
    SetFillColour(Point, ColourOfIndex(m_work.Foreground));
    SetFillColour(Panel, ColourOfIndex(m_work.ColorPanel));
    colourLabels();
    SetTextColour(Tuned, LabelColour(m_work.ColorText));
    // QButtonGroup::button returns null for an id it does not hold, so an out-of-range ColorText
    // or ColorFlag leaves that row with nothing checked.
    if (QAbstractButton *b = m_textButtons->button(m_work.ColorText))
        b->setChecked(true);
    if (QAbstractButton *b = m_flagButtons->button(m_work.ColorFlag))
        b->setChecked(true);
}

void SetupColorsPage::connectControls()
{
    for (int choice = 0; choice < m_styleButtons.size(); ++choice)
        connect(m_styleButtons[choice], &QRadioButton::clicked, this, [this, choice] {
            m_work.Style = choice;
            applyStyle(choice);
        });
    // The grids are connected only now, so that loading them above wrote nothing.
    connect(oDigit, &TColorGrid::changed, this, &SetupColorsPage::oDigitColorChange);
    connect(oPanel, &TColorGrid::changed, this, &SetupColorsPage::oPanelColorChange);
    connect(m_textButtons, &QButtonGroup::idClicked, this, [this](int choice) {
        m_work.ColorText = choice;
        // Tuned is not recoloured here; it takes the new colour at the timer's next tick.
        colourLabels();
    });
    connect(m_flagButtons, &QButtonGroup::idClicked, this,
            [this](int choice) { m_work.ColorFlag = choice; });
    connect(Timer, &QTimer::timeout, this, &SetupColorsPage::ColorTimerTimer);
}

void SetupColorsPage::applyStyle(int choice)
{
    const std::optional<DigitStyleChoice> look = DigitStyleOf(choice);
    if (!look)
        return;
    for (TDisplay *digit : m_digits) {
        digit->setDigitStyle(look->style);
        digit->setSegWidth(look->segWidth);
    }
}

void SetupColorsPage::colourDigits()
{
    // Unlit segments use the Background index and lit ones Foreground; the back and both pens take
    // the panel colour, so segment outlines blend into the panel.
    const QColor off = ColourOfIndex(m_work.Background);
    const QColor on = ColourOfIndex(m_work.Foreground);
    const QColor panel = ColourOfIndex(m_work.ColorPanel);
    for (TDisplay *digit : m_digits) {
        digit->setOffColor(off);
        digit->setOnColor(on);
        digit->setBackColor(panel);
        digit->setPenOffColor(panel);
        digit->setPenOnColor(panel);
    }
}

void SetupColorsPage::colourLabels()
{
    for (QLabel *label : m_labels)
        SetTextColour(label, LabelColour(m_work.ColorText));
}

void SetupColorsPage::oDigitColorChange()
{
    // The handler does not know which index changed, so it reads both back.
    m_work.Background = oDigit->backgroundIndex();
    m_work.Foreground = oDigit->foregroundIndex();
    colourDigits();
    SetFillColour(Point, ColourOfIndex(m_work.Foreground));
}

void SetupColorsPage::oPanelColorChange()
{
    m_work.ColorPanel = oPanel->foregroundIndex();
    SetFillColour(Panel, ColourOfIndex(m_work.ColorPanel));
    // The digits follow too, because their back and pen colours are the panel colour.
    colourDigits();
}

void SetupColorsPage::ColorTimerTimer()
{
    // BlinkOn starts true, so the first tick shows the full label colour; the flip at the end
    // makes the next tick dim, then bright again, one step per BlinkInterval.
    SetTextColour(Tuned, BlinkOn ? LabelColour(m_work.ColorText) : DimLabelColour(m_work.ColorText));
    const QColor panel = ColourOfIndex(m_work.ColorPanel);
    // Same order as m_icons: icMusicOnOff, icAlarmOnOff, icSleepOnOff, icProgOnOff.
    const PanelIcon icons[] = {PanelIcon::Radio, PanelIcon::Alarm, PanelIcon::Sleep, PanelIcon::Prog};
    for (int i = 0; i < m_icons.size(); ++i) {
        // A set with no bitmaps (a damaged setting) leaves the icon empty rather than failing
        // once a second.
        const QImage image = PanelGlyph(PanelIconName(icons[i], m_work.ColorFlag, BlinkOn), panel);
        m_icons[i]->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
    }
    BlinkOn = !BlinkOn;
}
