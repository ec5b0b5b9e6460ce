#include "dialogs/HelpWindow.h"

#include "dialogs/HelpBrowser.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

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

bool HelpWindow::ShowTopic(const QString &Document, const QString &Topic, QWidget *Owner)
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
    BelongTo(Owner);
    // An open window comes back to the front, also from the task bar.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
    return true;
}

void HelpWindow::BelongTo(QWidget *Owner)
{
    // The window system's window of the help is transient for the owner's:
    // no modal window is then ancestor-blocking it, whatever its modality,
    // and the help goes back to a window of its own when the owner closes.
    // The widget itself keeps no parent, so the owner never deletes it.
    if (parentWidget())
        return; // a window given a parent belongs to it for good
    winId();
    QWindow *owner = Owner ? Owner->window()->windowHandle() : nullptr;
    if (windowHandle()->transientParent() != owner)
        windowHandle()->setTransientParent(owner);
}
