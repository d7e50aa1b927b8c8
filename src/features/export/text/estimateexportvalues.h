#pragma once

#include "features/export/text/estimateexportchoices.h"
#include "features/export/text/estimateexportdata.h"
#include "model/taxfigures.h"

#include <optional>

namespace rova::exports {

/// The texts the editor's cover page shows in place of some stored codes, by header field:
/// `fNengo2` the whole submission date, `fHasu`, `fJyuKu`, `fZSyori`, `fZHasu`, `fTanKu` the
/// words of their codes, `fSyaCD` the own company's name.
using CoverTexts = FieldTexts;

/// The three amounts the export writes for 税抜金額, 消費税 and 税込金額.
using CoverAmounts = model::TaxFigures;

/// The header's figures by its tax mode (model::taxFiguresOf), as the window, the print and the
/// estimate workbook show them; an unknown mode as tax mode 2: `fKin` − `fZei`, `fZei`, `fKin`.
CoverAmounts coverAmountsOf(const HeaderTaxFigures& figures);

/// A header item's value: an amount (`fKin`, `fGenka`, `fZei`), which each writer formats in
/// its own way, or a text (the cover text of a cover field, else the stored text).
struct HeaderValue {
    QString text;
    std::optional<model::Currency> amount;
};
HeaderValue headerValueOf(const FieldTexts& header, const CoverTexts& coverTexts,
    const CoverAmounts& amounts, const QString& field);

/// A header item an export writes, with its value.
struct ChosenHeaderValue {
    QString label;
    QString field;
    HeaderValue value;
};
/// The header items an export writes: none unless `cover` is on and the first row of `items`
/// has a label; else every row with a field, in list order, with its value (the amounts those
/// of `amounts`).
QList<ChosenHeaderValue> chosenHeaderValues(const QList<ExportItem>& items, bool cover,
    const FieldTexts& header, const CoverAmounts& amounts, const CoverTexts& coverTexts);
/// The same with the cover amounts of `figures` (coverAmountsOf).
QList<ChosenHeaderValue> chosenHeaderValues(const QList<ExportItem>& items, bool cover,
    const FieldTexts& header, const HeaderTaxFigures& figures, const CoverTexts& coverTexts);

/// A line whose code is a number below 1000 refers to a work item; a code that is empty or no
/// number makes an ordinary line.
bool isReferenceLine(const FieldTexts& line);

/// Tax, subtotal and note lines (kinds 4 to 6), which the text file and the workbook leave out.
bool isLeftOutOfTables(const FieldTexts& line);

/// The fields a reference line writes as "0" whatever they hold.
bool isZeroFieldOfReference(const QString& field);

/// The value of a line's field the way every writer starts from it: "0" for a zero field of a
/// reference line, the supplier's name for `fHatMei`, else the field's text.
QString lineTextOf(const FieldTexts& line, const QString& field);

/// `text` read as a number and written with `pattern` (text::FormatFloat); empty when the
/// text is no number.
QString formattedNumber(const QString& text, const QString& pattern);

} // namespace rova::exports
