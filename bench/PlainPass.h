#pragma once

// The floor of the station file's benchmarks: one pass over a file's bytes (read it and split it
// into lines), the least any reader of the file must do.

#include <QFile>
#include <QString>

namespace bench {

inline qsizetype PlainPass(const QString &Path)
{
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n")).size();
}

} // namespace bench
