#pragma once

#include "features/masters/formulas/formuladialog.h"

namespace rova::masters {

/// `TFrmFuk1` (複合単価計算式設定): the compound unit-price formulas (Q6FUK) with the legend of
/// their letters and the buttons `fFLSu1` 定数 Ｌ and `fFMSu1` 定数 Ｍ, which set the constants L
/// and M kept in the settings record `settings`.
class CompoundFormulaDialog : public FormulaDialog {
    Q_OBJECT
public:
    CompoundFormulaDialog(db::Session& masters, db::Table& settings, QWidget* owner = nullptr);

private:
    void addConstantButton(const char* field, const QString& caption, const QString& letter);
    void askConstant(const QString& field, const QString& caption, const QString& letter);
    void storeConstant(const QString& field, const QString& letter, const QString& answer);
    void showConstant(const QString& field, const QString& letter);

    db::Table& settings_;
};

} // namespace rova::masters
