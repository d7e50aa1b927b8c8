#include "registry.h"

#include "readablefile.h"

#include <QDir>
#include <QStandardPaths>

namespace rova::os {

namespace {

/// "Software/Quorvex/ROVA" → "Quorvex/ROVA": the configuration folder already is
/// the user's "Software" branch.
QString rootKeyPath()
{
    return QString::fromLatin1(Registry::rootKey).section(u'/', 1);
}

/// Why QSettings may not read `fileName`: "<path>: <cause>" when it is there but no file to
/// read (a folder, a pipe QSettings would wait on for ever, a device) or larger than a settings
/// file; empty when it may, a missing file too (the first write makes it).
QString refusalOf(const QString& fileName)
{
    ReadableFile file(fileName, kSettingsFileLimit);
    return file.open() || file.missing() ? QString() : file.errorText();
}

} // namespace

Registry::Registry(const QString& section, const QString& fileName)
    : fileName_(fileName)
    , error_(refusalOf(fileName))
{
    if (!error_.isEmpty())
        return; // values read as absent, writes fail
    settings_.emplace(fileName, QSettings::IniFormat);
    settings_->beginGroup(section);
}

QString Registry::defaultFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/'
        + rootKeyPath() + ".ini";
}

bool Registry::valueExists(const QString& name) const
{
    return settings_ && settings_->contains(storedName(name));
}

QVariant Registry::value(const QString& name) const
{
    return settings_ ? settings_->value(storedName(name)) : QVariant();
}

QString Registry::readString(const QString& name, const QString& fallback) const
{
    const QVariant stored = value(name);
    return stored.isValid() ? stored.toString() : fallback;
}

int Registry::readInteger(const QString& name, int fallback) const
{
    bool ok = false;
    const int number = value(name).toString().toInt(&ok);
    return ok ? number : fallback;
}

bool Registry::readBool(const QString& name, bool fallback) const
{
    return readInteger(name, fallback ? 1 : 0) != 0;
}

QByteArray Registry::readBinary(const QString& name) const
{
    return value(name).toByteArray();
}

bool Registry::writeString(const QString& name, const QString& value)
{
    return write(name, value);
}

bool Registry::writeInteger(const QString& name, int value)
{
    return write(name, value);
}

bool Registry::writeBool(const QString& name, bool value)
{
    return write(name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool Registry::writeBinary(const QString& name, const QByteArray& value)
{
    return write(name, value);
}

bool Registry::deleteValue(const QString& name)
{
    if (!settings_)
        return false;
    for (const QString& key : settings_->childKeys()) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            settings_->remove(key);
    }
    return save();
}

/// The spelling under which `name` is stored: the first one found in the file
/// that matches case-insensitively, else `name` as given.
QString Registry::storedName(const QString& name) const
{
    for (const QString& key : settings_->childKeys()) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return key;
    }
    return name;
}

bool Registry::write(const QString& name, const QVariant& value)
{
    if (!settings_)
        return false;
    const QString key = storedName(name);
    for (const QString& other : settings_->childKeys()) {
        if (other != key && other.compare(name, Qt::CaseInsensitive) == 0)
            settings_->remove(other); // a second spelling left by hand
    }
    settings_->setValue(key, value);
    return save();
}

bool Registry::save()
{
    settings_->sync();
    if (settings_->status() == QSettings::NoError)
        return true;
    error_ = QDir::toNativeSeparators(fileName_);
    return false;
}

} // namespace rova::os
