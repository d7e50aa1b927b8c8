#pragma once

#include "model/settingsrow.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace rova::model {

/// Text colour, background and bold flag of one line kind in the detail grid,
/// colours in their stored encoding (StoredColor).
struct LineKindStyle {
    int kind = 0; ///< line kind (fGyoKu) 1 to 8 or 11
    QString caption; ///< entry of the list 明細行の色, e.g. "1 複合単価"
    std::int32_t text = 0;
    std::int32_t background = 0;
    bool bold = false;
};

/// The nine line kinds with their own colours and how they are kept in the
/// settings record: fMCol k (text), fMBCol k (background) and fMBold k.
class LineKindStyles {
public:
    /// The nine entries in list order, in the grid's normal colours
    /// (window text on window background, not bold).
    static QList<LineKindStyle> defaults();
    /// The defaults replaced by the non-empty fields of the record.
    static QList<LineKindStyle> fromRow(const SettingsRow& row);
    /// Stores every entry; a text colour of pure white is stored empty, so
    /// the grid draws that kind in its normal text colour.
    static void store(const QList<LineKindStyle>& styles, SettingsRow& row);

    static QString textField(int kind);
    static QString backgroundField(int kind);
    static QString boldField(int kind);
};

} // namespace rova::model
