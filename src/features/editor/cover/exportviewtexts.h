#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace rova::db {
class Table;
}

namespace rova::editor {

/// A field name and the text that goes with it.
using FieldText = QPair<QString, QString>;

/// What the editor's cover page shows in place of stored codes, as the estimate text export
/// writes it: `fNengo2` the whole submission date (era, era year, "年", month, "月", day,
/// "日"), `fHasu` and `fZHasu` the rounding words, `fZSyori` the tax handling, `fJyuKu` the
/// order state, `fTanKu` the price kind, `fSyaCD` the name of the own company (`companies`,
/// opened when closed). A code without words gives an empty text.
QList<FieldText> coverShownTexts(const db::Table& header, db::Table& companies);

/// The editor's line fields with their titles in table order (the supplier's name `fHatMei`,
/// a look-up, after the supplier code), as the detail list of the text export offers them.
QList<FieldText> lineFieldTitles(const db::Table& lines);

} // namespace rova::editor
