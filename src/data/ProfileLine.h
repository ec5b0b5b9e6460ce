#pragma once

#include "data/TextFile.h"

#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>

#include <cstdint>
#include <cstring>
#include <optional>

// The line rules of the Windows profile format, which the settings file Korvalo.ini (IniFile)
// and the station file Korvalo.db (StationFileLines) share. A line is told on its bytes, without
// its line end: after its blanks, '[' opens a section line, ';' a comment, and a line with a name
// before its first '=' is a key; any other line (a blank one too) is neither. A line led by a
// byte of 0x80 or more is decoded to be told, since its lead may be a blank of another alphabet;
// the others read the same in either encoding, so their bytes tell them. Each line is UTF-8 when
// it is valid UTF-8 and Windows-1252 otherwise, decoded whole; names are matched without regard
// to case (their case-folded forms), and of two sections or keys of one name the first counts,
// which the readers see to.

/// What kind of line a line of a profile file is.
struct ProfileLine {
    enum Type : std::uint8_t { Other, Section, Key };
    Type Kind = Other;
    /// A key line's first '=', as a byte offset; -1 for any other line.
    std::int32_t Eq = -1;
};

/// Tells a line that is led by a byte of 0x80 or more.
ProfileLine ClassifyDecodedProfileLine(QByteArrayView line);

/// Tells a line by the rules above.
inline ProfileLine ClassifyProfileLine(QByteArrayView line)
{
    const char *bytes = line.data();
    const qsizetype length = line.size();
    qsizetype first = 0;
    while (first < length && IsAsciiBlank(bytes[first]))
        ++first;
    if (first == length)
        return {};
    if (static_cast<unsigned char>(bytes[first]) >= 0x80)
        return ClassifyDecodedProfileLine(line);
    if (bytes[first] == '[')
        return {ProfileLine::Section, -1};
    if (bytes[first] == ';')
        return {};
    const void *eq = std::memchr(bytes + first, '=', static_cast<std::size_t>(length - first));
    if (!eq || eq == bytes + first)
        return {};
    return {ProfileLine::Key, static_cast<std::int32_t>(static_cast<const char *>(eq) - bytes)};
}

/// Calls take(begin, end, next) for each line of a profile file's bytes, a UTF-8 byte order mark
/// skipped: the line's bytes are [begin, end), its line end (CR LF, LF, a lone CR or none)
/// [end, next).
template <typename Take>
void ForEachProfileLine(QByteArrayView bytes, Take &&take)
{
    qsizetype begin = bytes.startsWith(Utf8Bom) ? Utf8Bom.size() : 0;
    while (begin < bytes.size()) {
        const qsizetype end = LineEnd(bytes, begin);
        const qsizetype next = NextLineStart(bytes, end);
        take(begin, end, next);
        begin = next;
    }
}

/// A line's text: UTF-8 when it is valid UTF-8, else Windows-1252.
QString ProfileLineText(QByteArrayView line);

/// The name a section line "[Name]" gives: between the '[' and the first ']' (or
/// the end), without its blanks.
QString ProfileSectionName(QByteArrayView line);

/// A key line's name without its blanks, as the bytes of the line, when they are all ASCII;
/// nullopt for a name of other characters.
inline std::optional<QByteArrayView> ProfileAsciiKeyName(QByteArrayView line, std::int32_t eq)
{
    const QByteArrayView name = line.first(eq);
    if (!IsAscii(name))
        return std::nullopt;
    return name.trimmed(); // the ASCII blanks, which QString::trimmed() takes too
}
/// A key line's name without its blanks.
QString ProfileKeyName(QByteArrayView line, std::int32_t eq);
/// A key line's value exactly as it stands after the first '=' (not trimmed).
QString ProfileRawValue(QByteArrayView line, std::int32_t eq);

/// The form in which two names are the same: case-folded.
inline QString FoldedProfileName(const QString &name) { return name.toCaseFolded(); }
/// The same for an ASCII name: its letters in lower case.
constexpr char FoldedProfileChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
QString FoldedProfileName(QByteArrayView asciiName);
/// Whether an ASCII name starts with the given name, which is in lower case.
inline bool ProfileNameStartsWith(QByteArrayView asciiName, QLatin1StringView lower)
{
    if (asciiName.size() < lower.size())
        return false;
    for (qsizetype i = 0; i < lower.size(); ++i) {
        if (FoldedProfileChar(asciiName[i]) != lower[i].toLatin1())
            return false;
    }
    return true;
}
