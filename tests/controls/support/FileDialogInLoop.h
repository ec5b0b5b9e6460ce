#pragma once

// The file dialogs' tests act inside the dialog's own loop, as a person does: once the dialog
// is up and holds the focus, and on the question box it opens before a file is replaced.

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QString>
#include <QTest>
#include <QTimer>

#include <functional>

/// Runs Act inside the file dialog's own loop once it is up and has the focus; a dialog still
/// open after a while is cancelled, so that a failing check leaves none open.
inline void WhenTheDialogIsUp(QObject &Context, const std::function<void(QFileDialog &)> &Act)
{
    auto *poll = new QTimer(&Context);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, Act] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QWidget *focus = QApplication::focusWidget();
        if (!dialog || !dialog->isVisible() || !focus || !dialog->isAncestorOf(focus))
            return;
        poll->stop();
        Act(*dialog);
    });
    poll->start();
    QTimer::singleShot(20000, &Context, [] {
        while (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->done(QDialog::Rejected);
    });
}

/// Answers the next question box with Y (Yes) from inside its own loop; Asked gets its text.
inline void AnswerYes(QObject &Context, QString &Asked)
{
    auto *poll = new QTimer(&Context);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &Asked] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll->stop();
        Asked = box->text();
        QTest::keyClick(box, Qt::Key_Y);
    });
    poll->start();
}

/// Presses Return on the name the save dialog offers, once it is up, and Y on the question
/// before a file is replaced; Offered gets the name field's text, Asked the question's.
inline void AcceptTheOfferedName(QObject &Context, QString &Offered, QString &Asked)
{
    WhenTheDialogIsUp(Context, [&Context, &Offered, &Asked](QFileDialog &) {
        auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        Offered = field ? field->text() : QString();
        AnswerYes(Context, Asked);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
}
