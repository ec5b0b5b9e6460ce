#pragma once

#include "data/SaveResult.h"
#include "data/tSettings.h"

#include <QString>

#include <memory>
#include <stdexcept>

class IniFile;

/// Raised when the settings file cannot be written; the message is the one
/// the user sees ("Unable to write to <file>", and on the next line the
/// system's reason when the write itself failed).
class eSettingsWrite : public std::runtime_error
{
public:
    explicit eSettingsWrite(const QString &message) : std::runtime_error(message.toStdString()) {}
};

/// The settings file Korvalo.ini: where it is, how each value is read and
/// brought into its range, and how the seven sections are written. The file
/// is read once, at the first read, and every later read takes that copy;
/// every save reads the file once more and rewrites it (other sections and
/// their comments stay as they are). A file that is there but could not be
/// read whole (too large, unreadable, a folder) is never written: the program
/// runs on defaults and leaves it as it is. Used by start-up (the key
/// Hardware and the port) and then by the main window, on one object.
class SettingsFile
{
public:
    static constexpr const char *BaseName = "Korvalo.ini";

    explicit SettingsFile(QString fileName);
    /// The file in the program folder.
    static SettingsFile InFolder(const QString &folder);

    const QString &FileName() const { return m_fileName; }

    /// What a missing file reads as: every key's default, the default key string.
    static tSettings Defaults();

    /// Reading, part 1: everything but the tune step, the last frequency and
    /// the presets. Absent or unreadable values keep what s holds, values out
    /// of their range take their default, an invalid card number or port
    /// reads as not configured (0).
    void ReadPart1(tSettings &s) const;
    /// Reading, part 2, once the card's FM step is known: the tune step and
    /// the last band and frequency.
    void ReadPart2(tSettings &s, double fmStep) const;
    /// The presets bank and nothing else (Presets cleared first).
    void LoadIniPresets(tSettings &s) const;
    /// The stored card number 0..8 (0 when absent or invalid).
    int ReadHardware() const;

    /// True when the file is there but could not be read whole at the first
    /// read: it reads as empty and Save() leaves it alone.
    bool KeptUnread() const;
    /// What the user is told at start about such a file.
    QString KeptUnreadMessage() const;

    /// Erases and rewrites the seven sections; throws eSettingsWrite when the
    /// file cannot be written or read whole (the old file stays whole then).
    /// Does nothing for a file that the first read found unreadable (kept).
    void Save(const tSettings &s, double fmStep) const;

    // The same on a document already in memory (tests, and the save above).
    static void ReadPart1(const IniFile &ini, tSettings &s);
    static void ReadPart2(const IniFile &ini, tSettings &s, double fmStep);
    static void LoadIniPresets(const IniFile &ini, tSettings &s);
    static void Write(IniFile &ini, const tSettings &s, double fmStep);

    /// The number of ports of a model's port list (2 for the I/O-port cards,
    /// the eight COM ports for the serial receivers).
    static int PortCountOf(int hardwareNumber);

private:
    const IniFile &document() const;

    QString m_fileName;
    /// The file as the first read found it (shared by copies of this object).
    mutable std::shared_ptr<IniFile> m_document;
    mutable bool m_keptUnread = false;
};
