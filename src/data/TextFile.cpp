#include "data/TextFile.h"

#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <array>
#include <cerrno>
#include <unistd.h>

namespace {

// 0x80..0x9F of Windows-1252; the five undefined bytes keep their own number.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

/// Puts every byte on the disk through the descriptor: each write checked (a full disk, or a
/// file size limit, may take part of the bytes and refuse the rest), then the data synced, for
/// a filesystem may report a write it could not keep only there. False when any call failed;
/// errno then says why.
bool WriteAllAndSync(int Fd, QByteArrayView Bytes)
{
    if (!korvalo::writeAll(Fd, Bytes.data(), static_cast<std::size_t>(Bytes.size())))
        return false;
    while (::fdatasync(Fd) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

} // namespace

bool IsValidUtf8(const QByteArray &Bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(Bytes);
    return !decoder.hasError();
}

QString DecodeWindows1252(const QByteArray &Bytes)
{
    // Qt offers this code page only when it was built with ICU; the table
    // above stands in for it otherwise.
    QStringDecoder decoder("windows-1252", QStringConverter::Flag::Stateless);
    if (decoder.isValid())
        return decoder.decode(Bytes);
    QString text;
    text.reserve(Bytes.size());
    for (const char ch : Bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        text += (byte >= 0x80 && byte <= 0x9F) ? QChar(Cp1252High[byte - 0x80]) : QChar(byte);
    }
    return text;
}

QString DecodeLine(const QByteArray &Raw)
{
    bool ascii = true;
    for (const char c : Raw) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return QString::fromLatin1(Raw);
    return IsValidUtf8(Raw) ? QString::fromUtf8(Raw) : DecodeWindows1252(Raw);
}

QStringList DecodeLines(const QByteArray &Bytes)
{
    // CR LF, LF and a lone CR each end a line. Neither byte occurs inside a
    // UTF-8 sequence or stands for another Windows-1252 character, so the
    // bytes split before each line is decoded on its own.
    QStringList lines;
    qsizetype begin = Bytes.startsWith(Utf8Bom) ? Utf8Bom.size() : 0;
    while (begin < Bytes.size()) {
        const qsizetype end = LineEnd(Bytes, begin);
        lines << DecodeLine(Bytes.sliced(begin, end - begin));
        begin = NextLineStart(Bytes, end);
    }
    return lines;
}

QString OneLine(QString Value)
{
    Value.replace(u'\r', u' ');
    Value.replace(u'\n', u' ');
    return Value;
}

tLoadResult ReadTextLines(const QString &FileName, QStringList &Lines)
{
    QFile file(FileName);
    if (!korvalo::openRegularFile(file))
        return lrReadError;
    if (file.size() > MaxTextFileSize)
        return lrCorrupt;
    const QByteArray bytes = file.read(MaxTextFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return lrReadError;
    if (bytes.size() > MaxTextFileSize)
        return lrCorrupt;
    Lines = DecodeLines(bytes);
    return lrOk;
}

QString BlankControlsTrimEnd(QString Text)
{
    Text = BlankControls(std::move(Text));
    qsizetype end = Text.size();
    while (end > 0 && Text[end - 1].isSpace())
        --end;
    Text.truncate(end);
    return Text;
}

QString BlankControls(QString Text)
{
    for (QChar &c : Text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    }
    return Text;
}

SaveResult WriteFileAtomically(const QString &FileName, const QByteArray &Bytes)
{
    // The save replaces the file by renaming a new one over it, which the system allows for a
    // superuser whatever the file's permissions: a file that nobody may write stays as it is.
    const QFileInfo existing(FileName);
    if (existing.isFile() && korvalo::nobodyMayWrite(existing))
        return SaveResult::Failure(QStringLiteral("The file is read-only."));
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly))
        return SaveResult::Failure(file.errorString());
    // Not through QSaveFile::write: that counts what its buffer took, its commit() flushes the
    // buffer without looking at the outcome and renames the new file over the old one all the
    // same. The bytes go to the temporary file's descriptor, and commit() has nothing left to
    // flush; a failure drops the temporary file with the object and leaves the old file alone.
    if (!WriteAllAndSync(file.handle(), Bytes)) {
        const QString error = qt_error_string(errno);
        file.cancelWriting();
        return SaveResult::Failure(error);
    }
    if (!file.commit())
        return SaveResult::Failure(file.errorString());
    return SaveResult::Success();
}
