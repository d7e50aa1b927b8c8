/*
 * Builds the dialog that both formula masters share. The constructor places the legend beside the
 * grid, gives each formula column a per-key filter (formulaKey), and routes each formula field's
 * text setter to setFormula. A finished entry is upper-cased and checked. If it fails, an error is
 * shown, the cell editor is reset to the stored value, and Abort is thrown so the field keeps its
 * old value.
 */
#include "features/masters/formulas/formuladialog.h"

#include "controls/named.h"
#include "controls/recordgrid.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/abort.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QLineEdit>

namespace rova::masters {

namespace {

const char* const kFormulaFields[] = {fld::fSiki1, fld::fSiki2};

/// The keys a formula cell takes besides the editing keys: the operators, digits and the
/// letters of its kind in either case.
bool formulaKey(FormulaKind kind, QChar key)
{
    // Non-ASCII keys are refused first because QChar::isDigit and isLetter also accept full-width
    // and other non-Latin characters.
    if (key.unicode() >= 128)
        return false;
    if (QStringLiteral("()*+-./").contains(key) || key.isDigit())
        return true;
    // Lower-case letters are let through here; setFormula upper-cases them before the check.
    return key.isLetter() && isFormulaLetter(kind, key.toUpper());
}

} // namespace

FormulaDialog::FormulaDialog(db::Session& masters, const char* tableName, QAnyStringView formName,
    const QString& title, std::vector<controls::MasterColumn> columns, FormulaKind kind,
    std::vector<LegendEntry> legend, QWidget* owner)
    : MasterTableDialog(masters, QString::fromLatin1(model::schema::kMastersAlias),
        QString::fromLatin1(tableName), formName, title, std::move(columns), owner)
    , kind_(kind)
{
    legend_ = controls::named(new FormulaLegend(std::move(legend), this), "StrGrd1");
    gridRow().addWidget(legend_);
    // This must run after the base constructor, because columnOf reads the columns the grid
    // already has.
    filterFormulaKeys();
    for (const char* name : kFormulaFields) {
        table().field(name).events().onSetText
            = [this](db::Field& field, const QString& text) { setFormula(field, text); };
    }
    resize(900, 520);
}

int FormulaDialog::columnOf(const char* field) const
{
    const auto& columns = grid().columns();
    for (int i = 0; i < int(columns.size()); ++i) {
        if (fld::sameField(columns[size_t(i)].fieldName, field))
            return i;
    }
    return -1;
}

void FormulaDialog::filterFormulaKeys()
{
    // setColumns replaces the whole list, so the columns are copied, edited, and then set back
    // together.
    std::vector<ui::GridColumn> columns = grid().columns();
    for (const char* name : kFormulaFields) {
        // A formula field that the grid does not show (-1) gets no filter.
        if (const int column = columnOf(name); column >= 0)
            columns[size_t(column)].keyFilter
                = [kind = kind_](QChar key) { return formulaKey(kind, key); };
    }
    grid().setColumns(std::move(columns));
}

// The refused text leaves the cell editor, which shows the field's value again.
void FormulaDialog::discardTypedText(const db::Field& field) const
{
    if (QLineEdit* editor = grid().inplaceEditor()) {
        editor->setText(field.text());
        editor->setModified(false);
    }
}

void FormulaDialog::setFormula(db::Field& field, const QString& text) const
{
    if (text.isEmpty()) {
        // Empty text clears the field without going through the check.
        field.clear();
        return;
    }
    const QString formula = text.toUpper();
    if (CheckFormula(kind_, formula)) {
        ui::Messages::error(
            QStringLiteral("\r\n") + field.displayName() + QStringLiteral("入力の誤り"));
        // The editor is reset before the throw, since the throw leaves this function. setAsString
        // is never reached, so the old value stays.
        discardTypedText(field);
        throw Abort();
    }
    field.setAsString(formula);
}

} // namespace rova::masters
