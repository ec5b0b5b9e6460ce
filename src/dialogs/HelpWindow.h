#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

/// The program's help: the help document (Korvalo.html in the program
/// folder, one anchor per topic ID) in a window of its own. The window is a
/// top-level window apart from the main window and its dialogs, so that it
/// can be read, scrolled and closed while a dialog that opened it is still
/// up; opened from a modal window, it belongs to that window, so that not
/// even an application-modal one blocks it.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

    /// Shows Document at Topic's anchor and brings the window to the front
    /// (also when it was minimised); false, with nothing shown, when the
    /// document cannot be read. Owner is the modal window the help is opened
    /// from (none: the main window or no window).
    bool ShowTopic(const QString &Document, const QString &Topic, QWidget *Owner = nullptr);

    /// The topic ID last shown.
    QString Topic() const { return fTopic; }
    QTextBrowser *Browser() const { return fBrowser; }

    /// The message for a document that cannot be read.
    static QString MissingText(const QString &Document);

private:
    void BelongTo(QWidget *Owner);

    QTextBrowser *fBrowser;
    QString fTopic;
};
