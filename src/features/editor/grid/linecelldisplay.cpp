/*
 * Installs onGetText handlers on the line table's fields, so the grid shows lines as formatted
 * text instead of raw values. Each handler reads the line kind and code from the field's own
 * record, so the text depends on the other fields of that line. Only the line-number handler needs
 * the shared posting state, which it uses to renumber rows while a line is being inserted.
 */
#include "features/editor/grid/linecelldisplay.h"
#include "model/schema/fieldnames.h"

#include "features/editor/grid/formuladisplay.h"
#include "features/editor/posting/linepostingstate.h"
#include "model/engine/decimaltext.h"
#include "model/engine/linekind.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/text/numberformat.h"

namespace rova::editor {

namespace {

int kindOf(const db::Field& field)
{
    return field.dataSet().field(fld::fGyoKu).asInteger();
}

int codeOf(const db::Field& field)
{
    return model::decimalTextInt(field.dataSet().field(fld::fHinCD).asString());
}

QString wholeNumber(const db::Field& field)
{
    return QString::number(qint64(model::decimalTextValue(field.asString())));
}

/// A number as the grid shows it; nothing for an empty or zero value.
QString shownNumber(const db::Field& field, const char* pattern, bool displayText)
{
    const QString text = field.asString();
    // A zero value shows as an empty cell, as well as an empty one.
    if (text.isEmpty() || model::decimalTextValue(text) == 0)
        return {};
    // When the handler is not asked for display text, the raw stored text is returned unformatted.
    if (!displayText)
        return text;
    return text::FormatFloat(QString::fromLatin1(pattern), model::decimalTextValue(text));
}

bool named(const db::Field& field, const char* name)
{
    return fld::sameField(field.fieldName(), name);
}

/// Letters of the compound formulas and what the cell shows for them, in the order of
/// replacement (the slot letter T is replaced before these).
constexpr FormulaWord FormulaWords[]
    = {{u'C', u"歩1"}, {u'D', u"歩2"}, {u'Q', u"歩3"}, {u'R', u"歩4"}, {u'S', u"歩5"},
        {u'E', u"労A"}, {u'F', u"労B"}, {u'G', u"労C"}, {u'H', u"労D"}, {u'I', u"労E"},
        {u'J', u"率1"}, {u'K', u"率2"}, {u'L', u"定1"}, {u'M', u"定2"}, {u'U', u"補給率"}};

} // namespace

LineCellDisplay::LineCellDisplay(const LinePostingState& state)
    : state_(state)
{
}

void LineCellDisplay::attach(db::Table& lines) const
{
    // Fields the table lacks are skipped, so a missing column gets no handler and no error.
    const auto on = [&lines](const char* name, auto handler) {
        if (db::Field* field = lines.findField(QString::fromLatin1(name)))
            field->events().onGetText = handler;
    };
    // Only lineNumber needs `this`, for the insert position in the state; the other handlers take
    // no instance.
    on(fld::fGyoNo, [this](const db::Field& f, bool) { return lineNumber(f); });
    on(fld::fMSu, &LineCellDisplay::quantity);
    on(fld::fGSu, &LineCellDisplay::costQuantity);
    for (const char* name : {fld::fMTan, fld::fMGen, fld::fKin, fld::fTeiTan})
        on(name, &LineCellDisplay::money);
    for (const char* name : {fld::fMasTan, fld::fMasGen, fld::fMKake4, fld::fMKake5})
        on(name, [](const db::Field& f, bool) { return masterValue(f); });
    on(fld::fImage, [](const db::Field& f, bool) { return picture(f); });
}

// An empty table shows "1". During an insert the new record (number 0) shows insertLineNo, and
// rows at or after it move down by one. With insertLineNo 3, number 2 shows 2 and number 3 shows
// 4.
QString LineCellDisplay::lineNumber(const db::Field& field) const
{
    db::DataSet& lines = field.dataSet();
    if (lines.recordCount() == 0)
        return QStringLiteral("1");
    const int number = field.asInteger();
    if (lines.state() != db::DataSet::State::Insert)
        return QString::number(number);
    if (number == 0)
        return QString::number(state_.insertLineNo);
    return QString::number(number < state_.insertLineNo ? number : number + 1);
}

QString LineCellDisplay::quantity(const db::Field& field, bool displayText)
{
    if (field.asString().isEmpty())
        return {};
    // Range lines show their span from fMSu to fGSu, with both ends cut to whole numbers. For
    // example, 2 and 5 show as "2～5行".
    if (model::isRangeLine(kindOf(field)))
        return wholeNumber(field) + QStringLiteral("～")
            + wholeNumber(field.dataSet().field(fld::fGSu)) + QStringLiteral("行");
    return shownNumber(field, "#,##0.###", displayText);
}

QString LineCellDisplay::costQuantity(const db::Field& field, bool displayText)
{
    const int kind = kindOf(field);
    // Lines whose kind lies strictly between LineAutoFormula and LineNote show no cost quantity.
    if (kind > model::LineAutoFormula && kind < model::LineNote)
        return {};
    return shownNumber(field, "#,##0.###", displayText);
}

QString LineCellDisplay::money(const db::Field& field, bool displayText)
{
    if (field.isNull() || field.asString().isEmpty())
        return {};
    // Price-text lines show fTanStr in the unit-price cell and fKinStr in the amount cell, and
    // leave their other money cells empty.
    if (kindOf(field) == model::LinePriceText) {
        if (named(field, fld::fMTan))
            return field.dataSet().field(fld::fTanStr).asString();
        if (named(field, fld::fKin))
            return field.dataSet().field(fld::fKinStr).asString();
        return {};
    }
    return shownNumber(field, "#,##0.#", displayText);
}

QString LineCellDisplay::masterValue(const db::Field& field)
{
    const int code = codeOf(field);
    // Master values show only for codes of 1000 and up, and never on tax lines. They use the
    // field's own display format.
    if (code < 1000 || kindOf(field) == model::LineTax)
        return {};
    return text::FormatFloat(field.displayFormat(), field.asFloat());
}

QString LineCellDisplay::picture(const db::Field& field)
{
    // A mark shows when the field holds any picture bytes; a null or empty field shows nothing.
    return field.isNull() || field.asBytes().isEmpty() ? QString() : QStringLiteral("○");
}

QString LineCellDisplay::compoundFormulaText(QString formula, int slot)
{
    // The formula's letters are replaced by the words in FormulaWords, in that table's order,
    // after the slot letter.
    return WriteOutFormula(std::move(formula), slot, FormulaWords);
}

} // namespace rova::editor
