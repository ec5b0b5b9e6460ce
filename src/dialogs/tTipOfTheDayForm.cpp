#include "dialogs/tTipOfTheDayForm.h"

#include "data/TipsFile.h"
#include "ui_tTipOfTheDayForm.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>

#include <algorithm>

namespace {

// The bulb beside the tip: our own drawing.
QPixmap BulbPicture()
{
    QPixmap pixmap(32, 40);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(128, 128, 0), 1.5));
    painter.setBrush(QColor(255, 255, 0));
    painter.drawEllipse(QRectF(4, 2, 24, 24));
    painter.setBrush(QColor(192, 192, 192));
    painter.setPen(QPen(Qt::gray, 1));
    painter.drawRect(QRectF(10, 25, 12, 10));
    painter.drawLine(QPointF(10, 29), QPointF(22, 29));
    painter.drawLine(QPointF(10, 32), QPointF(22, 32));
    return pixmap;
}

} // namespace

tTipOfTheDayForm::tTipOfTheDayForm(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::tTipOfTheDayForm>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui->BulbImage->setPixmap(BulbPicture());
    connect(ui->NextBtn, &QPushButton::clicked, this, &tTipOfTheDayForm::NextBtnClick);
    connect(ui->OKBtn, &QPushButton::clicked, this, &tTipOfTheDayForm::OKBtnClick);
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, &tTipOfTheDayForm::WMQueryEndSession);
    adjustSize();
    setFixedSize(size());
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

tTipOfTheDayForm::~tTipOfTheDayForm() = default;

bool tTipOfTheDayForm::ShowOnStartup() const
{
    return ui->ShowOnStartup->isChecked();
}

void tTipOfTheDayForm::SetShowOnStartup(bool Show)
{
    ui->ShowOnStartup->setChecked(Show);
}

int tTipOfTheDayForm::Draw(int Bound) const
{
    const int drawn = Random ? Random(Bound) : int(QRandomGenerator::global()->bounded(Bound));
    return std::clamp(drawn, 0, Bound - 1);
}

int tTipOfTheDayForm::DrawableCount() const
{
    // The last line of a longer file is never drawn.
    return std::max<int>(1, int(Tips.size()) - 1);
}

void tTipOfTheDayForm::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void tTipOfTheDayForm::FormShow()
{
    if (!ReadTips(TipFile, Tips)) {
        LastIndex = -1;
        ui->DiduKnow->setText(QStringLiteral("Sorry, no tips avalaible."));
        ui->Tip->setText(QStringLiteral("The file where the tips are stored (") + TipFile
                         + QStringLiteral(") is unreadable or missing"));
        ui->NextBtn->setEnabled(false);
        return;
    }
    ui->DiduKnow->setText(QStringLiteral("Did you know that..."));
    ShowTip(Draw(DrawableCount()));
    // With one tip to draw from there is never another to show.
    ui->NextBtn->setEnabled(DrawableCount() > 1);
}

void tTipOfTheDayForm::ShowTip(int Index)
{
    LastIndex = Index;
    ui->Tip->setText(Tips.at(Index));
}

void tTipOfTheDayForm::NextBtnClick()
{
    const int count = DrawableCount();
    if (LastIndex < 0 || count < 2)
        return;
    // Drawn among the other tips only, so it ends at once and never repeats the one shown.
    int next = Draw(count - 1);
    if (next >= LastIndex)
        ++next;
    ShowTip(next);
}

void tTipOfTheDayForm::OKBtnClick()
{
    accept();
}

void tTipOfTheDayForm::reject()
{
    if (SessionEnding)
        QDialog::reject();
}

void tTipOfTheDayForm::closeEvent(QCloseEvent *event)
{
    FormCloseQuery();
    event->accept();
    QDialog::closeEvent(event);
}

void tTipOfTheDayForm::WMQueryEndSession()
{
    SessionEnding = true;
    close();
    // close() of a hidden window sends no close event.
    FormCloseQuery();
}

void tTipOfTheDayForm::FormCloseQuery()
{
    if (!SessionEnding || fShutdownFired)
        return;
    fShutdownFired = true;
    done(QDialog::Rejected);
    // The owner ends the program its own way (switching the receiver off and keeping the
    // settings), rather than the form cutting the process short.
    if (OnShutdown)
        OnShutdown(this);
}
