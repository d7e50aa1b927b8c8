/*
 * Turns a layout's cover table into cells of the first sheet. writeCover filters each step through
 * runs, writes literal values itself and hands every other step to runStep, which maps the
 * operation onto a Worksheet call. Value steps get their text from coverText, which takes the
 * own-company texts from the company row and the rest from the estimate header and the options.
 * Amount, tax and total are written as numbers from the header's tax figures, not as text.
 */
#include "features/export/workbook/coverwriter.h"

#include "features/export/workbook/workbookcells.h"
#include "model/rowvalues.h"
#include "model/schema/fieldnames.h"
#include "model/taxfigures.h"

namespace rova::exports {

namespace {

using model::textOf;
using sheet::HorizontalAlignment;

QString joined(
    const QVariantMap& row, const char* first, const QString& between, const char* second)
{
    return textOf(row, first) + between + textOf(row, second);
}

// The lower customer line uses fTei2 when it is set, else fTei1. With a two-line customer, fTei1
// goes on the upper line that CustomerUpper fills.
QString customerLower(const QVariantMap& h)
{
    const bool twoLines = !textOf(h, fld::fTei2).isEmpty();
    return joined(h, twoLines ? fld::fTei2 : fld::fTei1, QStringLiteral(" "), fld::fKeisyo);
}

/// Amount, tax and total of the cover by tax mode; all 0 for a mode the writer does not know.
model::TaxFigures coverFigures(const QVariantMap& header)
{
    return model::taxFiguresOf(model::headerTaxFieldsOf(header)).value_or(model::TaxFigures{});
}

QString companyText(CoverText text, const QVariantMap& c)
{
    switch (text) {
    case CoverText::CompanyName1:
        return textOf(c, fld::fMei1);
    case CoverText::CompanyName2:
        return textOf(c, fld::fMei2);
    case CoverText::CompanyName3:
        return textOf(c, fld::fMei3);
    case CoverText::Postal: {
        const QString code = textOf(c, fld::fYubin);
        return QStringLiteral("〒") + (code.isEmpty() ? QStringLiteral("        ") : code);
    }
    case CoverText::Address1:
        return textOf(c, fld::fAdd1);
    case CoverText::Address2:
        return textOf(c, fld::fAdd2);
    case CoverText::Telephone:
        return QStringLiteral("TEL ") + textOf(c, fld::fTel1);
    case CoverText::Fax:
        return QStringLiteral("FAX ") + textOf(c, fld::fTel2);
    case CoverText::TelephoneAndFax:
        return QStringLiteral("TEL ") + joined(c, fld::fTel1, QStringLiteral("  FAX "), fld::fTel2);
    case CoverText::TelephoneAndFaxNarrow:
        return QStringLiteral("TEL ") + joined(c, fld::fTel1, QStringLiteral(" FAX "), fld::fTel2);
    default:
        return {};
    }
}

// The six caption and six condition field names, in CoverText order. headerText indexes these
// arrays by the enum's distance from Caption1 or Condition1, so each array must stay in step with
// the enum.
const char* const kCaptions[]
    = {fld::fJyo1, fld::fJyo2, fld::fJyo3, fld::fJyo4, fld::fJyo5, fld::fJyo6};
const char* const kConditions[]
    = {fld::fKMei, fld::fKBasyo, fld::fKigen, fld::fBikou, fld::fGaiyo, fld::fHarai};

QString headerText(CoverText text, const QVariantMap& h, const ExcelExportOptions& o)
{
    switch (text) {
    case CoverText::PageOne:
        return QStringLiteral("P. 1");
    case CoverText::Title:
        return textOf(h, fld::fHyodai);
    case CoverText::Date:
        return submissionDateText(h);
    case CoverText::CustomerUpper:
        return textOf(h, fld::fTei2).isEmpty() ? QString() : textOf(h, fld::fTei1);
    case CoverText::CustomerLower:
        return customerLower(h);
    case CoverText::CustomerFirst:
        return textOf(h, fld::fTei1);
    case CoverText::CustomerSecond:
        return joined(h, fld::fTei2, QStringLiteral(" "), fld::fKeisyo);
    case CoverText::EstimateNumber:
        return textOf(h, fld::fMisNo2);
    case CoverText::Sentence1:
        return o.sentence1;
    case CoverText::Sentence2:
        return o.sentence2;
    case CoverText::Sentence3:
        return o.sentence3;
    case CoverText::Person:
        return textOf(h, fld::fTMei);
    default:
        break;
    }
    // Example: Caption3 is two past Caption1, so it reads kCaptions[2], which is fJyo3.
    if (text >= CoverText::Caption1 && text <= CoverText::Caption6)
        return textOf(h, kCaptions[int(text) - int(CoverText::Caption1)]);
    if (text >= CoverText::Condition1 && text <= CoverText::Condition6)
        return textOf(h, kConditions[int(text) - int(CoverText::Condition1)]);
    return {};
}

/// The line style of the dotted rules between the cover's rows of text.
constexpr int kDottedRule = 2;
/// The least height of a row of text between dotted rules. The layouts' rows fit the cover's
/// font as the spreadsheet program the layouts were drawn for sets it; a program that sets it
/// in a font of taller lines (LibreOffice) would draw the text onto the rule below it.
constexpr double kRuledTextRowHeight = 18;

/// Gives the rows of text above and below the dotted rules of `ruled` room for their text:
/// at least kRuledTextRowHeight, the text centred between the rules.
void giveRuledTextRoom(sheet::Worksheet& sheet, const sheet::CellRange& ruled)
{
    // The text range runs from the ruled range's first row to one row past its last, because each
    // bottom border lies between a row of text and the row below it. For a rule on B5:F6, rows 5
    // to 7 are centred and raised to at least 18 points.
    const sheet::CellRange text{ruled.first, {ruled.last.row + 1, ruled.last.column}};
    sheet.setVertical(text, sheet::VerticalAlignment::Center);
    // A row with no explicit height counts as 0 and is always raised; rows already taller keep the
    // height the layout gave them.
    for (int row = text.first.row; row <= text.last.row; ++row)
        if (sheet.rowHeight(row).value_or(0) < kRuledTextRowHeight)
            sheet.setRowHeight(row, row, kRuledTextRowHeight);
}

// KeepInSpeed counts as Always here. Whether a merge runs under speed priority is decided only in
// runStep's Merge case.
bool runs(const CoverStep& step, const EstimateWorkbookData& data, const ExcelExportOptions& o)
{
    switch (step.when) {
    case CoverWhen::Company:
        return data.ownCompany.has_value();
    case CoverWhen::PageBreaks:
        return o.pageBreaks;
    case CoverWhen::NotInSpeed:
        return !o.speedFirst;
    case CoverWhen::Always:
    case CoverWhen::KeepInSpeed:
        break;
    }
    return true;
}

void writeValue(sheet::Worksheet& sheet, const CoverStep& step, const EstimateWorkbookData& data,
    const ExcelExportOptions& options)
{
    const sheet::CellRef cell = sheet::cellAt(QString::fromLatin1(step.range));
    // Amount, tax and total are written as numbers, so a CurrencyFormat step on the same cell
    // applies to them; a zero figure is still written.
    if (step.text == CoverText::Amount || step.text == CoverText::Tax
        || step.text == CoverText::Total) {
        const model::TaxFigures figures = coverFigures(data.header);
        const model::Currency value = step.text == CoverText::Amount ? figures.withoutTax
            : step.text == CoverText::Tax                            ? figures.tax
                                                                     : figures.withTax;
        sheet.setNumber(cell, value.toDouble());
        return;
    }
    const QString text = coverText(step.text, data, options);
    // An empty text leaves the cell as it is, so a missing company row or a blank field does not
    // overwrite what an earlier step wrote there.
    if (!text.isEmpty())
        sheet.setText(cell, text);
}

void runStep(sheet::Worksheet& sheet, const CoverStep& step, const EstimateWorkbookData& data,
    const ExcelExportOptions& options)
{
    const sheet::CellRange range = sheet::rangeAt(QString::fromLatin1(step.range));
    switch (step.op) {
    case CoverOp::Value:
        return writeValue(sheet, step, data, options);
    case CoverOp::FontSize:
        return sheet.setFontSize(range, step.number);
    case CoverOp::AlignLeft:
        return sheet.setHorizontal(range, HorizontalAlignment::Left);
    case CoverOp::AlignCenter:
        return sheet.setHorizontal(range, HorizontalAlignment::Center);
    case CoverOp::AlignRight:
        return sheet.setHorizontal(range, HorizontalAlignment::Right);
    case CoverOp::Merge:
        // Without speed priority every merge runs; under it, only merges marked KeepInSpeed run.
        if (!options.speedFirst || step.when == CoverWhen::KeepInSpeed)
            sheet.merge(range);
        return;
    case CoverOp::TextFormat:
        return sheet.setNumberFormat(range, kTextFormat);
    case CoverOp::CurrencyFormat:
        sheet.setNumberFormat(range, kYenFormat);
        return sheet.setShrinkToFit(range); // a long amount shows smaller, never as "###"
    case CoverOp::RowHeight:
        return sheet.setRowHeight(range.first.row, range.last.row, step.number);
    case CoverOp::Border:
        if (!options.borders)
            return;
        sheet.setBorder(range, sheet::Edge::Bottom, {int(step.number), int(step.weight)});
        // Only the dotted style gets the row-height pass; other border styles leave row heights
        // alone.
        if (int(step.number) == kDottedRule)
            giveRuledTextRoom(sheet, range);
        return;
    case CoverOp::Box:
        return sheet.addBox({step.number, step.weight, 37, 37, 1});
    case CoverOp::PageBreak:
        return sheet.addPageBreak(range.first.row);
    case CoverOp::SheetFontSize:
        return sheet.setSheetFontSize(step.number);
    }
}

} // namespace

QString coverText(
    CoverText text, const EstimateWorkbookData& data, const ExcelExportOptions& options)
{
    if (text == CoverText::Literal)
        return {};
    // This range test relies on CompanyName1 to TelephoneAndFaxNarrow being contiguous in
    // CoverText. Without a company row these texts are empty, and writeValue then skips the cell.
    if (text >= CoverText::CompanyName1 && text <= CoverText::TelephoneAndFaxNarrow)
        return data.ownCompany ? companyText(text, *data.ownCompany) : QString();
    return headerText(text, data.header, options);
}

QString submissionDateText(const QVariantMap& h)
{
    const int year = h.value(QString::fromLatin1(fld::fYY2)).toInt();
    const int eraStart = h.value(QString::fromLatin1(fld::fWa2)).toInt();
    const auto shown = [](int value) { return value == 0 ? QString() : QString::number(value); };
    // The era year is fYY2 minus fWa2; a zero year, month or day shows as nothing before its mark.
    // Example: fYY2 2024 and fWa2 2018 give fNengo2 followed by "6年".
    return textOf(h, fld::fNengo2) + (year == 0 ? QString() : QString::number(year - eraStart))
        + QStringLiteral("年") + shown(h.value(QString::fromLatin1(fld::fMM2)).toInt())
        + QStringLiteral("月") + shown(h.value(QString::fromLatin1(fld::fDD2)).toInt())
        + QStringLiteral("日");
}

void writeCover(sheet::Worksheet& sheet, std::span<const CoverStep> steps,
    const EstimateWorkbookData& data, const ExcelExportOptions& options)
{
    for (const CoverStep& step : steps) {
        if (!runs(step, data, options))
            continue;
        // Literal values are written here directly, bypassing runStep, and they are written even
        // when empty, unlike texts from coverText.
        if (step.op == CoverOp::Value && step.text == CoverText::Literal)
            sheet.setText(
                sheet::cellAt(QString::fromLatin1(step.range)), QString::fromUtf8(step.literal));
        else
            runStep(sheet, step, data, options);
    }
}

} // namespace rova::exports
