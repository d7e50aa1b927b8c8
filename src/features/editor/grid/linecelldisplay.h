#pragma once

#include <QString>

namespace rova::db {
class Field;
class Table;
} // namespace rova::db

namespace rova::editor {

struct LinePostingState;

/// The display handlers (OnGetText) of the detail line's cells: number formats, the range of
/// subtotal and tax lines, the words of price-text lines, empty cells for zeros, and the line
/// numbers as they will be once a line being inserted is posted. The editing text of a number
/// stays its plain value, so that arithmetic continues on it.
class LineCellDisplay {
public:
    explicit LineCellDisplay(const LinePostingState& state);

    /// Installs the handlers on the fields of the line table `lines` that exist.
    void attach(db::Table& lines) const;

    /// TblMeifGyoNoGetText.
    QString lineNumber(const db::Field& field) const;
    /// TblMeifMSuGetText.
    static QString quantity(const db::Field& field, bool displayText);
    /// TblMeifGSuGetText.
    static QString costQuantity(const db::Field& field, bool displayText);
    /// TblMeifMTanGetText: price, cost, amount and list price.
    static QString money(const db::Field& field, bool displayText);
    /// TblMeifMasTanGetText: master prices and factors.
    static QString masterValue(const db::Field& field);
    /// TblMeifImageGetText: "○" for a line with a picture.
    static QString picture(const db::Field& field);
    /// TblMeifFSiki1GetText: a compound formula with its letters written out, for a line of
    /// labour-factor slot `slot`.
    static QString compoundFormulaText(QString formula, int slot);

private:
    const LinePostingState& state_;
};

} // namespace rova::editor
