#pragma once

#include "controls/mastertabledialog.h"
#include "features/masters/formulas/formulacheck.h"
#include "features/masters/formulas/formulalegend.h"

namespace rova::masters {

/// What the two formula masters share (`TFrmKis2`, `TFrmFuk1`): the master table dialog with
/// the legend `StrGrd1` right of the grid, the formula columns `fSiki1` and `fSiki2` that take
/// only the characters of a formula and store a typed formula upper-cased once its checker
/// passes it ("\r\n" + the field's caption + "入力の誤り" otherwise: the typed text is dropped
/// and the old value kept).
class FormulaDialog : public controls::MasterTableDialog {
    Q_OBJECT
public:
    FormulaLegend& legend() const { return *legend_; }

protected:
    FormulaDialog(db::Session& masters, const char* tableName, QAnyStringView formName,
        const QString& title, std::vector<controls::MasterColumn> columns, FormulaKind kind,
        std::vector<LegendEntry> legend, QWidget* owner);

    /// The grid column of `field`; -1 when the grid does not show it.
    int columnOf(const char* field) const;

private:
    void filterFormulaKeys();
    void setFormula(db::Field& field, const QString& text) const;
    void discardTypedText(const db::Field& field) const;

    FormulaKind kind_;
    FormulaLegend* legend_ = nullptr;
};

} // namespace rova::masters
