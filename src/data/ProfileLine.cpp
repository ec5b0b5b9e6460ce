#include "data/ProfileLine.h"

namespace {

QByteArray RawBytes(QByteArrayView bytes) { return QByteArray::fromRawData(bytes.data(), bytes.size()); }

} // namespace

QString ProfileLineText(QByteArrayView line)
{
    // Decoded as a whole: whether the line is UTF-8 depends on all its bytes.
    return DecodeLine(RawBytes(line));
}

ProfileLine ClassifyDecodedProfileLine(QByteArrayView line)
{
    const QString text = ProfileLineText(line).trimmed();
    if (text.startsWith(u'['))
        return {ProfileLine::Section, -1};
    if (text.startsWith(u';') || !text.contains(u'=') || text.section(u'=', 0, 0).trimmed().isEmpty())
        return {};
    // '=' is one byte in either encoding and part of no other character.
    const auto *eq = static_cast<const char *>(std::memchr(line.data(), '=', static_cast<std::size_t>(line.size())));
    return {ProfileLine::Key, static_cast<std::int32_t>(eq - line.data())};
}

QString ProfileSectionName(QByteArrayView line)
{
    const QString trimmed = ProfileLineText(line).trimmed();
    const qsizetype close = trimmed.indexOf(u']');
    return trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

QString ProfileKeyName(QByteArrayView line, std::int32_t eq)
{
    if (const std::optional<QByteArrayView> name = ProfileAsciiKeyName(line, eq))
        return QString::fromLatin1(name->data(), name->size());
    return ProfileLineText(line).section(u'=', 0, 0).trimmed();
}

QString ProfileRawValue(QByteArrayView line, std::int32_t eq)
{
    // A name of ASCII leaves the line valid UTF-8 exactly when its value is: the value decodes
    // on its own as it would within the line.
    if (IsAscii(line.first(eq)))
        return ProfileLineText(line.sliced(eq + 1));
    const QString text = ProfileLineText(line);
    return text.mid(text.indexOf(u'=') + 1);
}

QString FoldedProfileName(QByteArrayView asciiName)
{
    QString folded(asciiName.size(), Qt::Uninitialized);
    QChar *out = folded.data();
    for (qsizetype i = 0; i < asciiName.size(); ++i)
        out[i] = QLatin1Char(FoldedProfileChar(asciiName[i]));
    return folded;
}
