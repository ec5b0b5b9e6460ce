#pragma once

#include <QTextBrowser>

/// The help window's text view. It reads the help document (and anything the
/// document names) from local files as the program reads every file: a regular
/// file only, never waiting on a pipe, and no larger than the program's text
/// files may be. Nothing is fetched from elsewhere.
class HelpBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int Type, const QUrl &Name) override;
};
