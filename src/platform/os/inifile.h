#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace rova::os {

/// The program's INI file: a plain text file of "[section]" headers and
/// "key=value" lines that people read and edit.
///
/// Sections and keys match case-insensitively and keep the spelling they already
/// have in the file; comments, order and unknown lines survive every write. Each
/// call reads the file afresh and each write saves it at once (through a temporary
/// file renamed into place), so objects are cheap and made per use. Text is UTF-8.
class IniFile {
public:
    /// Environment variable that names the INI file to use instead of the usual one.
    static constexpr const char* overrideVariable = "ROVA_INI";

    explicit IniFile(const QString& fileName = location());

    /// The INI file of this run: $ROVA_INI when set; else the file beside the program
    /// with the program's base name and ".ini" when it exists there; else
    /// <user configuration folder>/rova6/rova6.ini.
    static QString location();
    /// The rule of location() over given inputs.
    static QString resolveLocation(
        const QString& overridePath, const QString& programFile, const QString& configFolder);

    QString fileName() const { return fileName_; }
    QString errorString() const { return error_; }

    bool valueExists(const QString& section, const QString& key) const;
    QString readString(
        const QString& section, const QString& key, const QString& fallback = {}) const;
    /// The value as a decimal number; `fallback` when absent or not a number.
    int readInteger(const QString& section, const QString& key, int fallback) const;
    /// A folder value with a trailing '/' added when missing. An empty or absent value
    /// stays empty, so the caller can tell a missing folder from the root folder.
    QString readFolder(const QString& section, const QString& key) const;

    /// Writes fail (false, errorString()) on a line break in the value, on a name the
    /// file format cannot hold, or when the file cannot be saved.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    /// Stores a folder with a trailing '/' (an empty folder is stored empty).
    bool writeFolder(const QString& section, const QString& key, const QString& folder);
    /// Removes the key; true also when it was not there.
    bool deleteKey(const QString& section, const QString& key);

    /// Why the file is not read: "<path>: <cause>" when it is there but no file to read (a
    /// folder, a pipe, a device, larger than a settings file); empty when it reads or is missing.
    QString readError() const;

private:
    /// The file's lines, none when it does not exist; nothing, with `error` set, when it is
    /// there but no file to read (a folder, a pipe, a device, larger than a settings file).
    std::optional<QStringList> loadLines(QString* error = nullptr) const;
    /// The lines a read looks at: none when the file cannot be read.
    QStringList linesToRead() const;
    bool saveLines(const QStringList& lines);
    bool checkNames(const QString& section, const QString& key);

    QString fileName_;
    QString error_;
};

} // namespace rova::os
