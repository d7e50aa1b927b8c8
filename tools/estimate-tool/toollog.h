#pragma once

#include <QString>

/// Where the tool's log lines go: Qt's messages of every kind, among them SQLite's own texts,
/// Qt's warnings and what the workbook library writes itself. They are English, for a support
/// person, so they stay off the terminal, which shows only the tool's own messages; the option
/// "--log FILE" before the command appends them to FILE.
class ToolLog {
public:
    /// Takes "--log FILE" off the front of the command line; the file, or empty when not given.
    static QString takeOption(int& argc, char** argv);
    /// Sends every log line to `file` (appended), or nowhere when it is empty; false when the
    /// file cannot be opened (its path and cause in `error`).
    static bool install(const QString& file, QString* error);
};
