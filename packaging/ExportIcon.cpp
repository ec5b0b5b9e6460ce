// Writes the program's icon, as the window and the tray draw it, into an icon theme's folder
// layout: <folder>/<size>x<size>/apps/korvalo.png for every size given. Run by the build.

#include "resources/Glyphs.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fputs("usage: korvalo_export_icon FOLDER SIZE...\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLatin1(argv[i]).toInt(&ok);
        if (!ok || size < 16 || size > 1024) {
            std::fprintf(stderr, "korvalo_export_icon: not an icon size: %s\n", argv[i]);
            return 2;
        }
        const QString apps = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        const QString file = apps + QStringLiteral("/korvalo.png");
        if (!QDir().mkpath(apps) || !AppIconImageAt(false, size).save(file, "PNG")) {
            std::fprintf(stderr, "korvalo_export_icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
