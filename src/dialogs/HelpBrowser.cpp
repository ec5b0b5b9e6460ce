/*
 * Serves the help view's document and the files it names from local regular files only, up to the
 * text file size limit.
 */
#include "dialogs/HelpBrowser.h"

#include "data/TextFile.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QUrl>

QVariant HelpBrowser::loadResource(int, const QUrl &Name)
{
    const QUrl url = Name.isRelative() ? source().resolved(Name) : Name;
    if (!url.isLocalFile())
        return {};
    QFile file(url.toLocalFile());
    if (!korvalo::openRegularFile(file) || file.size() > MaxTextFileSize)
        return {};
    // Reading one byte past the limit catches a file that grew after the size check.
    const QByteArray bytes = file.read(MaxTextFileSize + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > MaxTextFileSize)
        return {};
    return bytes;
}
