/*
 * Asks for a station name in a small tool window of fixed size. The given name is cut to
 * MaxNameLength and preselected; on OK the typed text comes back without control characters.
 */
#include "dialogs/tdAskName.h"

#include "ui_tdAskName.h"

tdAskName::tdAskName(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::tdAskName>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(ui->btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    adjustSize();
    setFixedSize(size());
}

tdAskName::~tdAskName() = default;

void tdAskName::SetStationName(const QString &name)
{
    ui->sName->setText(name.left(MaxNameLength));
    ui->sName->selectAll();
}

QString tdAskName::StationName() const
{
    QString name = ui->sName->text();
    // Removes C0 control characters and DEL, such as a pasted tab or line break.
    name.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    return name;
}

std::optional<QString> AskStationName(QWidget *owner, const QString &name)
{
    tdAskName dialog(owner);
    dialog.SetStationName(name);
    // Cancel or closing the window gives no value, so the caller can tell this apart from an empty
    // name.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.StationName();
}
