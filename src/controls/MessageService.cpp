#include "controls/MessageService.h"

#include <QApplication>
#include <QMessageBox>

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
    const int result = box.exec();
    if (!question)
        return MessageAnswer::Ok;
    return result == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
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
