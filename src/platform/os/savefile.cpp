#include "platform/os/savefile.h"

#include <QDir>
#include <QSaveFile>

namespace rova::os {

SaveFile::SaveFile(const QString& fileName)
    : fileName_(fileName)
    , file_(std::make_unique<QSaveFile>(fileName))
{
    // Never fall back to writing the target in place.
    file_->setDirectWriteFallback(false);
}

SaveFile::~SaveFile()
{
    cancel();
}

bool SaveFile::open()
{
    if (!file_->open(QIODevice::WriteOnly))
        return fail(QStringLiteral("作成"));
    return true;
}

QIODevice& SaveFile::device()
{
    return *file_;
}

bool SaveFile::write(QByteArrayView bytes)
{
    if (!file_->isOpen() || !error_.isEmpty())
        return false;
    if (file_->write(bytes.data(), bytes.size()) != bytes.size())
        return fail(QStringLiteral("書き込み"));
    return true;
}

bool SaveFile::commit()
{
    if (!file_->isOpen() || !error_.isEmpty()) {
        cancel();
        return false;
    }
    // QSaveFile::commit flushes, syncs to disk, closes and renames; a failed write before
    // makes it fail and remove the temporary file.
    if (!file_->commit())
        return fail(QStringLiteral("保存"));
    return true;
}

void SaveFile::cancel()
{
    if (!file_->isOpen())
        return;
    file_->cancelWriting();
    file_->commit(); // closes and removes the temporary file
}

bool SaveFile::fail(const QString& action)
{
    error_ = QStringLiteral("ﾌｧｲﾙ %1 の%2に失敗しました: %3")
                 .arg(QDir::toNativeSeparators(fileName_), action, file_->errorString());
    cancel();
    return false;
}

bool SaveFile::writeFile(const QString& fileName, QByteArrayView bytes, QString* error)
{
    SaveFile file(fileName);
    const bool saved = file.open() && file.write(bytes) && file.commit();
    if (!saved && error)
        *error = file.errorString();
    return saved;
}

} // namespace rova::os
