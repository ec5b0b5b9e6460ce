#include "data/IniFile.h"

IniFile::IniFile(QString fileName) : fFileName(std::move(fileName)) {}

IniFile::LoadStatus IniFile::Load() { return LoadStatus::Missing; }
void IniFile::SetContents(const QByteArray &) {}
QByteArray IniFile::Contents() const { return {}; }
SaveResult IniFile::Save() const { return SaveResult::Failure(QStringLiteral("not written yet")); }
QStringList IniFile::Sections() const { return {}; }
QStringList IniFile::Keys(const QString &) const { return {}; }
bool IniFile::SectionExists(const QString &) const { return false; }
bool IniFile::KeyExists(const QString &, const QString &) const { return false; }
std::optional<QString> IniFile::Value(const QString &, const QString &) const { return std::nullopt; }
std::optional<QString> IniFile::RawValue(const QString &, const QString &) const { return std::nullopt; }
QString IniFile::ReadString(const QString &, const QString &, const QString &Default) const { return Default; }
std::int32_t IniFile::ReadInteger(const QString &, const QString &, std::int32_t Default) const { return Default; }
bool IniFile::ReadBool(const QString &, const QString &, bool Default) const { return Default; }
void IniFile::WriteString(const QString &, const QString &, const QString &) {}
void IniFile::WriteInteger(const QString &, const QString &, std::int32_t) {}
void IniFile::WriteBool(const QString &, const QString &, bool) {}
void IniFile::DeleteKey(const QString &, const QString &) {}
void IniFile::EraseSection(const QString &) {}
