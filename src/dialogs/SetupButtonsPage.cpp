/*
 * Builds the Buttons page's grid: one row per button kind, with a caption, an active and an
 * inactive preview, and one glyph button per colour set. Clicking a colour button writes that set
 * into the working settings through colourOf, refreshes the row's preview and recomputes which
 * colours the preset rows may take. The page is a child of its page widget and holds only a
 * reference to the working settings, so that copy must outlive the page.
 */
#include "dialogs/SetupButtonsPage.h"

#include "resources/Glyphs.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

namespace {

constexpr QSize GlyphSize(10, 16);

struct RowNames {
    const char *caption;
    const char *active;
    const char *inactive;
    const char *prefix;
    const char *suffix;
};

// Indexed by Row, so the order must match the enum, Generic first. Object names join prefix,
// number and suffix, such as abt3FM, which tells the FM row from the AM row.
constexpr RowNames Names[] = {
    {"Generic button", "gActivated", "gDeactivated", "gbt", ""},
    {"Preset assigned (FM)", "aActivatedFM", "aDeactivatedFM", "abt", "FM"},
    {"Preset assigned (AM)", "aActivatedAM", "aDeactivatedAM", "abt", "AM"},
    {"Preset not assigned", "nActivated", "nDeactivated", "nbt", ""},
};

QIcon glyphIcon(int set, bool on)
{
    return QPixmap::fromImage(Glyph(ButtonGlyphName(set, on)));
}

QToolButton *previewButton(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setIconSize(GlyphSize);
    // The previews take no focus: no handler is connected to them.
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(88, 28);
    return b;
}

} // namespace

SetupButtonsPage::SetupButtonsPage(QWidget *page, tSetupSettings &work) : QObject(page), m_work(work)
{
    auto *grid = new QGridLayout(page);
    for (int row = 0; row < RowCount; ++row)
        buildRow(page, static_cast<Row>(row));
    // The empty row and column after the last ones take the spare space, keeping the controls
    // together at the top left.
    grid->setRowStretch(RowCount, 1);
    grid->setColumnStretch(3 + GlyphSetCount, 1);
    // Every row must exist first: enableColours touches the colour buttons of all three preset
    // rows.
    for (int row = 0; row < RowCount; ++row)
        showPreview(static_cast<Row>(row));
    enableColours();
}

void SetupButtonsPage::buildRow(QWidget *page, Row row)
{
    // The constructor has already set this grid as the page's layout.
    auto *grid = static_cast<QGridLayout *>(page->layout());
    const RowNames &names = Names[row];
    RowControls &controls = m_rows[row];
    grid->addWidget(new QLabel(QString::fromLatin1(names.caption), page), row, 0);
    controls.active = previewButton(page, names.active, QStringLiteral("Active"));
    controls.inactive = previewButton(page, names.inactive, QStringLiteral("Not active"));
    grid->addWidget(controls.active, row, 1);
    grid->addWidget(controls.inactive, row, 2);
    for (int n = 0; n < GlyphSetCount; ++n) {
        auto *b = new QToolButton(page);
        b->setObjectName(QString::fromLatin1(names.prefix) + QString::number(n)
                         + QString::fromLatin1(names.suffix));
        b->setIconSize(GlyphSize);
        b->setIcon(glyphIcon(n, true));
        connect(b, &QToolButton::clicked, this, [this, row, n] { ButtonChoose(row, n); });
        controls.colours.append(b);
        grid->addWidget(b, row, 3 + n);
    }
}

std::uint8_t &SetupButtonsPage::colourOf(Row row)
{
    switch (row) {
    case AssignedFM: return m_work.ColorFavAssButtonFM;
    case AssignedAM: return m_work.ColorFavAssButtonAM;
    case NotAssigned: return m_work.ColorFavNotAssButton;
    // Generic, and any other Row value, maps to ColorGenericButton.
    default: return m_work.ColorGenericButton;
    }
}

void SetupButtonsPage::ButtonChoose(Row row, int colour)
{
    // colour is a button index below GlyphSetCount, so it fits the uint8_t field.
    colourOf(row) = colour;
    showPreview(row);
    enableColours();
}

void SetupButtonsPage::showPreview(Row row)
{
    const int colour = colourOf(row);
    m_rows[row].active->setIcon(glyphIcon(colour, true));
    m_rows[row].inactive->setIcon(glyphIcon(colour, false));
}

void SetupButtonsPage::enableColours()
{
    // Each preset row refuses the colours of the other two preset rows; the generic row
    // may take any colour.
    const Row presetRows[] = {AssignedFM, AssignedAM, NotAssigned};
    for (Row row : presetRows) {
        for (int n = 0; n < GlyphSetCount; ++n) {
            bool taken = false;
            for (Row other : presetRows)
                taken = taken || (other != row && colourOf(other) == n);
            m_rows[row].colours[n]->setEnabled(!taken);
        }
    }
}
