#pragma once

#include <QString>

namespace rova::ui {

/// A file dialog's filter as Qt's dialog takes it.
struct DialogNameFilter {
    QString qtFilter; ///< "Name (*.a *.b);;Other (*)"
    /// The shown names are the program's own texts: the dialog shows them without the
    /// patterns Qt would append.
    bool namesOnly = false;
};

/// The program writes a file dialog's filter in one of two forms: Qt's own, entries
/// "Name (*.a *.b)" separated by ";;", or pairs of a shown name and its patterns separated
/// by "|", the patterns of a pair separated by ";" ("ﾃｷｽﾄ ﾌｧｲﾙ (*.txt; *.csv)|*.txt; *.csv|
/// 全てのﾌｧｲﾙ (*.*)|*.*"). The second becomes Qt's form, each name keeping its text as shown.
DialogNameFilter dialogNameFilter(const QString& filter);

} // namespace rova::ui
