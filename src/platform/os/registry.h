#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>

#include <optional>

namespace rova::os {

/// The per-user settings store that stands in for the Windows registry key
/// "Software\Quorvex\ROVA": an INI file of QSettings in the user's configuration
/// folder, <config>/Quorvex/ROVA.ini (the path QSettings itself gives that key on
/// Linux). A section such as "6.0" (or "6.0/Sub") is a group of that file.
///
/// Value names match case-insensitively, as in the registry: a value keeps the
/// spelling of its first write, later writes under another spelling update it, and
/// no name is ever stored twice. Booleans are the strings "1" and "0". Objects are
/// cheap and made per use; every write is saved at once. A file that is there but no file to
/// read (a folder, a pipe, a device, larger than a settings file) is never opened: its values
/// read as absent and every write fails.
class Registry {
public:
    static constexpr const char* rootKey = "Software/Quorvex/ROVA";
    static constexpr const char* programSection = "6.0";

    explicit Registry(
        const QString& section = programSection, const QString& fileName = defaultFileName());

    /// <user configuration folder>/Quorvex/ROVA.ini
    static QString defaultFileName();
    QString fileName() const { return fileName_; }
    /// Why the file is not read or the last write failed: "<path>: <cause>" for a file that is
    /// there but no file to read, the path alone for a write the system refused.
    QString errorString() const { return error_; }

    bool valueExists(const QString& name) const;
    QString readString(const QString& name, const QString& fallback = {}) const;
    /// A decimal value; `fallback` when absent or not a number.
    int readInteger(const QString& name, int fallback) const;
    /// A number other than 0 is true; `fallback` when absent or not a number.
    bool readBool(const QString& name, bool fallback) const;
    /// The stored bytes; empty when absent.
    QByteArray readBinary(const QString& name) const;

    /// Writes report false when the file cannot be saved.
    bool writeString(const QString& name, const QString& value);
    bool writeInteger(const QString& name, int value);
    bool writeBool(const QString& name, bool value);
    bool writeBinary(const QString& name, const QByteArray& value);
    /// Removes the value under every spelling; true also when it was not there.
    bool deleteValue(const QString& name);

private:
    /// The stored value of `name`; invalid when absent or the file cannot be read.
    QVariant value(const QString& name) const;
    QString storedName(const QString& name) const;
    bool write(const QString& name, const QVariant& value);
    bool save();

    QString fileName_;
    QString error_;
    std::optional<QSettings> settings_; ///< none when the file is there but cannot be read
};

} // namespace rova::os
