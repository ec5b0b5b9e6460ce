#pragma once

// The settings files the benchmarks start the program with: a normal Korvalo.ini, and the same
// file with 10,000 keys Korvalo does not know (a foreign section, as another program or an older
// version may leave in it).

#include <QByteArray>

namespace bench {

/// A configured card (1 the RadioTrack, 3 the serial Wizard Radio), the tip off, two presets;
/// Configuration holds more [Configuration] lines, each ending in CR LF.
inline QByteArray NormalIni(int Hardware = 1, const QByteArray &Configuration = {})
{
    return "[Configuration]\r\nHardware=" + QByteArray::number(Hardware) + "\r\nPort=1\r\nTipOfTheDay=0\r\n"
           + Configuration + "[Presets]\r\nList=1,2,\r\n"
             "Station01=M 088.000 One\r\nStation02=M 099.000 Two\r\n";
}

/// Keys lines "Key<i>=value <i>", each ending in CR LF.
inline QByteArray ForeignKeys(int Keys)
{
    QByteArray bytes;
    for (int i = 0; i < Keys; ++i)
        bytes += "Key" + QByteArray::number(i) + "=value " + QByteArray::number(i) + "\r\n";
    return bytes;
}

/// The normal file followed by a section of 10,000 foreign keys (about 200 KB).
inline QByteArray ForeignIni(int Hardware = 1, int Keys = 10000)
{
    return NormalIni(Hardware) + "[Foreign]\r\n" + ForeignKeys(Keys);
}

} // namespace bench
