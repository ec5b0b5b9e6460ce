#pragma once

#include "dialogs/tSetupSettings.h"

#include <QList>
#include <QObject>

#include <array>

class QToolButton;
class QWidget;

/// The setup dialog's "Buttons" page: the glyph colour of the square buttons and of the three
/// kinds of preset buttons, each row with a preview pair. Assigned FM presets, assigned AM
/// presets and empty presets never share a colour: in each of those rows the colours of the
/// other two are disabled.
class SetupButtonsPage : public QObject
{
    Q_OBJECT

public:
    SetupButtonsPage(QWidget *page, tSetupSettings &work);

private:
    enum Row { Generic, AssignedFM, AssignedAM, NotAssigned, RowCount };
    struct RowControls {
        QToolButton *active = nullptr;
        QToolButton *inactive = nullptr;
        QList<QToolButton *> colours;
    };

    void buildRow(QWidget *page, Row row);
    std::uint8_t &colourOf(Row row);
    void ButtonChoose(Row row, int colour);
    void showPreview(Row row);
    void enableColours();

    tSetupSettings &m_work;
    std::array<RowControls, RowCount> m_rows;
};
