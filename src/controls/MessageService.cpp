#include "controls/MessageService.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include <algorithm>
#include <utility>

namespace {

struct Hooks {
    MessageService::Answerer Answer;
    MessageService::Beeper Beep;
};

Hooks &current()
{
    static Hooks hooks;
    return hooks;
}

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Stop: return QMessageBox::Critical;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

/// The texts break their lines with CR as they were written; the box breaks on LF.
QString boxLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

bool MessageService::Ask(QWidget *Owner, UserMessage Message)
{
    Message.Buttons = MessageButtons::YesNo;
    return Show(Owner, Message) == MessageAnswer::Yes;
}

void MessageService::Tell(QWidget *Owner, UserMessage Message)
{
    Message.Buttons = MessageButtons::Ok;
    Show(Owner, Message);
}

void MessageService::Failure(QWidget *Owner, const QString &Text)
{
    Tell(Owner, {.Caption = QStringLiteral("Warning"), .Text = Text, .Icon = MessageIcon::Stop, .Beep = true});
}

MessageAnswer MessageService::Show(QWidget *Owner, const UserMessage &Message)
{
    // A copy: an answerer may replace the answerer while it runs.
    if (const Answerer answer = current().Answer)
        return answer(Owner, Message); // the whole message, its beep included
    if (Message.Beep)
        Beep();
    return ShowBox(Owner, Message);
}

void MessageService::Beep()
{
    if (const Beeper beep = current().Beep)
        beep();
    else
        QApplication::beep();
}

MessageAnswer MessageService::ShowBox(QWidget *Owner, const UserMessage &Message)
{
    const bool question = Message.Buttons == MessageButtons::YesNo;
    QMessageBox box(boxIcon(Message.Icon), Message.Caption, boxLines(Message.Text),
                    question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, Owner);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Owner ? Qt::WindowModal : Qt::ApplicationModal);
    // The box sizes itself to its layout's least width (and fixes that size when it shows): a
    // strut across the layout makes that width hold the caption.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        const QMargins margins = grid->contentsMargins();
        const int strut = CaptionWidth(Message.Caption) - margins.left() - margins.right();
        grid->addItem(new QSpacerItem(std::max(strut, 0), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    const int result = box.exec();
    if (!question)
        return MessageAnswer::Ok;
    return result == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

int MessageService::CaptionWidth(const QString &Caption)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The window menu's icon on the left, up to three buttons on the right, each about as wide
    // as the title bar is high, the label's padding and the two borders.
    const int button = metrics.height() + 10;
    return metrics.horizontalAdvance(Caption) + 4 * button + 24;
}

MessageService::Replacement::Replacement(Answerer Answer, Beeper Beep)
    : fPreviousAnswer(current().Answer), fPreviousBeep(current().Beep)
{
    if (Answer)
        current().Answer = std::move(Answer);
    if (Beep)
        current().Beep = std::move(Beep);
}

MessageService::Replacement::~Replacement()
{
    current().Answer = std::move(fPreviousAnswer);
    current().Beep = std::move(fPreviousBeep);
}
