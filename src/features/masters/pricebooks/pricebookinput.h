#pragma once

#include "features/masters/pricebooks/pricebooktarget.h"
#include "platform/os/readablefile.h"

#include <QByteArray>
#include <QFile>
#include <QList>

namespace rova::db {
class Session;
class Table;
} // namespace rova::db

namespace rova::masters {

/// The input file of a price-book import read line by line, the progress told as it goes.
class PriceBookInput {
public:
    /// Opens `fileName`; throws PriceBookImportError when it cannot be read.
    PriceBookInput(const QString& fileName, PriceBookProgress progress);

    /// The next line with its line break taken off; false at the end of the file.
    bool next(QByteArray& line);
    bool atStart() const { return file_.pos() == 0; }

private:
    os::ReadableFile readable_;
    QFile& file_ = readable_.file();
    PriceBookProgress progress_;
    qint64 size_ = 0;
    int sinceReport_ = 0;
};

/// The lines of pass 1 that matched no item, handed to pass 2 with the progress told over them.
class UnmatchedLines {
public:
    void add(const QByteArray& line) { lines_ << line; }
    template <class Handle> void forEach(const PriceBookProgress& progress, Handle handle) const
    {
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            handle(lines_[i]);
            if (progress && (i % 1024 == 0 || i + 1 == lines_.size()))
                progress(i + 1, lines_.size());
        }
    }

private:
    QList<QByteArray> lines_;
};

/// Opens `table` on the items table of its session (alias RIZIVAD6) after adding the indexes its definition
/// lacks (the external-code look-ups) when no cursor has the file open; a master in use keeps
/// its indexes and the import only runs slower.
void OpenItemsForImport(db::Table& table);

} // namespace rova::masters
