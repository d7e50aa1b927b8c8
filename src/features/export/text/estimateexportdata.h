#pragma once

#include "model/currency.h"
#include "model/taxfigures.h"

#include <QHash>
#include <QList>
#include <QString>

namespace rova::exports {

/// The values of one row as plain text (`Field::asString`: a text as stored, a whole number
/// in digits, a floating number in its general form, a date in the short date form, a null
/// value empty), by field name in lower case.
class FieldTexts {
public:
    QString text(const QString& field) const { return texts_.value(field.toLower()); }
    bool has(const QString& field) const { return texts_.contains(field.toLower()); }
    void set(const QString& field, const QString& text) { texts_.insert(field.toLower(), text); }

private:
    QHash<QString, QString> texts_;
};

/// What the header's tax figures are computed from (model::taxFiguresOf).
using HeaderTaxFigures = model::HeaderTaxFields;

/// One attached work item in export order with its lines in line order; `heading` is the name of
/// the estimate's first line that refers to it (none for the top level or an item no line
/// names).
struct ExportWorkItem {
    int number = 0;
    std::optional<QString> heading;
    QList<FieldTexts> lines;
};

/// The active estimate as the estimate text export reads it: header texts and tax figures, the
/// work items in the order of the settings, every line with its supplier's name as `fHatMei`,
/// and each line field's display width (the declared length of a text, 10 for a number, 18
/// for a date and time), which the workbook gives its columns.
struct EstimateExportData {
    FieldTexts header;
    HeaderTaxFigures taxFigures;
    QList<ExportWorkItem> workItems;
    QHash<QString, int> lineFieldWidths; ///< by field name in lower case
};

} // namespace rova::exports
