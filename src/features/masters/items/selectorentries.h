#pragma once

#include <QString>
#include <QStringList>

namespace rova::db {
class Table;
}

namespace rova::masters {

/// The entries of the items page's two selectors and the numbers read back from them.
class SelectorEntries {
public:
    /// The classification selector: "0  全分類", then per classification in code order its code
    /// padded with blanks to 2 characters, a blank and its name (fMei2 where the table has it
    /// and it is not empty, else fMei). `classifications` is an open cursor; it keeps its row.
    static QStringList classifications(db::Table& classifications);
    /// The classification an entry stands for (0 = all).
    static int classificationOf(const QString& entry);

    /// The master selector: per row of the items-master list in table order, its number padded
    /// with blanks to 4 characters, a blank and its name. `list` is an open cursor.
    static QStringList masters(db::Table& list);
    /// The items-master number an entry stands for.
    static int masterOf(const QString& entry);
};

} // namespace rova::masters
