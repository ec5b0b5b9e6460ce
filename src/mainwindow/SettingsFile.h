#pragma once

#include "data/SaveResult.h"
#include "mainwindow/tSettings.h"

#include <QString>

#include <stdexcept>

class IniFile;

/// Raised when the settings file cannot be written; the message is the one
/// the user sees ("Unable to write to <file>").
class eSettingsWrite : public std::runtime_error
{
public:
    explicit eSettingsWrite(const QString &message) : std::runtime_error(message.toStdString()) {}
};

/// The settings file Korvalo.ini: where it is, how each value is read and
/// brought into its range, and how the seven sections are written. It holds
/// only the file's name; every read loads the file and every save rewrites it
/// (other sections and their comments stay as they are). Used by the main
/// window and, for the one key Hardware, by start-up.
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

    /// Erases and rewrites the seven sections; throws eSettingsWrite when the
    /// file cannot be written (the old file stays whole then).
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
    IniFile load() const;

    QString m_fileName;
};
