#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

namespace rova::db {

class DataSet;

/// A database session: its own aliases (name -> folder, re-pointable at run time) and the
/// cursors opened through it, which it can close together before a folder is re-pointed.
/// Alias names compare case-insensitively.
class Session {
public:
    explicit Session(const QString& name = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const QString& name() const { return name_; }

    /// Adds the alias or points an existing one at `folder`.
    void setAlias(const QString& alias, const QString& folder);
    void removeAlias(const QString& alias);
    bool hasAlias(const QString& alias) const;
    /// The alias's folder; empty for an unknown alias.
    QString aliasPath(const QString& alias) const;
    QStringList aliasNames() const;

    /// Closes every open cursor of the session (posting rows being edited first).
    void closeTables();
    /// The cursors currently open through the session.
    int openTableCount() const;

    /// Cursors opened through this session from now on read the table files through read-only
    /// connections of their own instead of the one the process shares per file: the way to
    /// read committed rows on another thread. Such a session, its cursors and what they read
    /// belong to the one thread that opened them.
    void setPrivateConnections(bool on) { privateConnections_ = on; }
    bool privateConnections() const { return privateConnections_; }

    /// Cursors register while open (called by DataSet).
    void attach(DataSet* dataSet);
    void detach(DataSet* dataSet);

private:
    QString name_;
    QMap<QString, QString> aliases_; ///< upper-case alias name -> folder
    std::vector<DataSet*> open_;
    bool privateConnections_ = false;
};

} // namespace rova::db
