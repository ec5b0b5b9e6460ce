#pragma once

#include <QString>
#include <QStringList>

/// The library search path of built and installed files, as the dynamic loader reads it.
namespace DynamicSection {

/// Every ELF executable and shared library under `folder`, CMake's own folders left out.
QStringList linkedFiles(const QString &folder);

/// The entries of the file's RUNPATH and RPATH (`readelf -d`), empty entries kept; a
/// "readelf failed: ..." entry when it cannot be read.
QStringList searchPath(const QString &file);

/// An entry the loader resolves the same from any current folder: absolute, or from $ORIGIN.
bool isFixedEntry(const QString &entry);

} // namespace DynamicSection
