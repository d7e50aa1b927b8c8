#pragma once

#include "formats/worktablestore.h"
#include "support/tempdir.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace rova::formats::test {

/// A work folder with empty work tables, a report folder and a backup folder.
class WorkFolder {
public:
    WorkFolder();

    QString workPath() const { return dir_.path(); }
    QString reportPath() const { return dir_.file("reports"); }
    QString backupPath() const { return dir_.file("BACKUP"); }
    QString file(const QString& name) const { return dir_.file(name); }
    WorkTableStore& tables() { return *tables_; }

private:
    rova::test::TempDir dir_;
    std::unique_ptr<WorkTableStore> tables_;
};

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

} // namespace rova::formats::test
