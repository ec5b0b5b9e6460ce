#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

/// The program's help: the help document (Korvalo.html in the program
/// folder, one anchor per topic ID) in a window of its own. The window is a
/// top-level window apart from the main window and its dialogs, so that it
/// can be read and scrolled while a dialog that opened it is still up.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

    /// Shows Document at Topic's anchor and brings the window up; false, with
    /// nothing shown, when the document cannot be read.
    bool ShowTopic(const QString &Document, const QString &Topic);

    /// The topic ID last shown.
    QString Topic() const { return fTopic; }
    QTextBrowser *Browser() const { return fBrowser; }

    /// The message for a document that cannot be read.
    static QString MissingText(const QString &Document);

private:
    QTextBrowser *fBrowser;
    QString fTopic;
};
