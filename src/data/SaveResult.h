#pragma once

#include <QString>

/// The outcome of writing one of the program's files: the settings file, the
/// station file, a preset list or a script. A failed save leaves the old file
/// as it was; Error then says why, for the caller's message.
struct [[nodiscard]] SaveResult {
    bool Ok = false;
    QString Error;

    static SaveResult Success() { return {true, {}}; }
    static SaveResult Failure(QString error) { return {false, std::move(error)}; }

    explicit operator bool() const { return Ok; }
};
