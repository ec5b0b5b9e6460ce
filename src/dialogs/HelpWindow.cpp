#include "dialogs/HelpWindow.h"

#include "dialogs/HelpBrowser.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window), fBrowser(new HelpBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Korvalo Help"));
    fBrowser->setObjectName(QStringLiteral("HelpText"));
    // Links to other sites open nowhere: the help is read here only.
    fBrowser->setOpenExternalLinks(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fBrowser);
    resize(560, 480);
}

QString HelpWindow::MissingText(const QString &Document)
{
    return QStringLiteral("The help file (%1) is unreadable or missing.").arg(QDir::toNativeSeparators(Document));
}

bool HelpWindow::ShowTopic(const QString &Document, const QString &Topic)
{
    const QFileInfo info(Document);
    if (!info.isFile() || !info.isReadable())
        return false;
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    url.setFragment(Topic);
    fBrowser->setSource(url, QTextDocument::HtmlResource);
    if (fBrowser->document()->isEmpty())
        return false;
    fTopic = Topic;
    fBrowser->scrollToAnchor(Topic);
    show();
    raise();
    activateWindow();
    return true;
}
