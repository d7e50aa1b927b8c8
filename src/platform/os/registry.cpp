#include "registry.h"

#include <QStandardPaths>

namespace rova::os {

namespace {

/// "Software/Quorvex/ROVA" → "Quorvex/ROVA": the configuration folder already is
/// the user's "Software" branch.
QString rootKeyPath()
{
    return QString::fromLatin1(Registry::rootKey).section(u'/', 1);
}

} // namespace

Registry::Registry(const QString& section, const QString& fileName)
    : settings_(fileName, QSettings::IniFormat)
{
    settings_.beginGroup(section);
}

QString Registry::defaultFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/'
        + rootKeyPath() + ".ini";
}

bool Registry::valueExists(const QString& name) const
{
    return settings_.contains(storedName(name));
}

QString Registry::readString(const QString& name, const QString& fallback) const
{
    return settings_.value(storedName(name), fallback).toString();
}

int Registry::readInteger(const QString& name, int fallback) const
{
    bool ok = false;
    const int value = settings_.value(storedName(name)).toString().toInt(&ok);
    return ok ? value : fallback;
}

bool Registry::readBool(const QString& name, bool fallback) const
{
    return readInteger(name, fallback ? 1 : 0) != 0;
}

QByteArray Registry::readBinary(const QString& name) const
{
    return settings_.value(storedName(name)).toByteArray();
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
    for (const QString& key : settings_.childKeys()) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            settings_.remove(key);
    }
    return save();
}

/// The spelling under which `name` is stored: the first one found in the file
/// that matches case-insensitively, else `name` as given.
QString Registry::storedName(const QString& name) const
{
    for (const QString& key : settings_.childKeys()) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return key;
    }
    return name;
}

bool Registry::write(const QString& name, const QVariant& value)
{
    const QString key = storedName(name);
    for (const QString& other : settings_.childKeys()) {
        if (other != key && other.compare(name, Qt::CaseInsensitive) == 0)
            settings_.remove(other); // a second spelling left by hand
    }
    settings_.setValue(key, value);
    return save();
}

bool Registry::save()
{
    settings_.sync();
    return settings_.status() == QSettings::NoError;
}

} // namespace rova::os
