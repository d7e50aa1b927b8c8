#pragma once

#include "platform/db/value.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;

namespace rova::db {
class Field;
class Table;
} // namespace rova::db

namespace rova::editor {

struct LinePostingState;

/// A tax setting of the header (the tax rate or tax rounding) as the lines are settled at it.
struct TaxSettingBefore {
    QString field;
    db::Value value;
};

/// The coded header fields of the cover page and what a change of each brings: the two
/// roundings (TblKenfHasuSetText, TblKenfZHasuSetText), the honorific (TblKenfKeiCDSetText),
/// the print title with its payment guard and condition names (TblKenfPHyoSetText,
/// TblKenfPHyoValidate), the tax mode with its columns and recalculation question
/// (TblKenfZSyoriSetText), the tax rate (TblKenfZRitsuSetText), what a changed tax rate or tax
/// rounding brings (TblKenfZRitsuValidate) and the price basis (TblKenfTanKuSetText). A refused
/// code beeps, shows its message and keeps the old value; the words beside a code follow it.
///
/// A changed tax rate or tax rounding settles every line and the header at the new setting,
/// in every tax mode, as one undo step. In tax mode 2 with a tax line the user is asked first;
/// Cancel puts the setting back as it was, so no estimate is left half at each setting.
///
/// The recalculations and their questions come once the typed value is stored (the window's
/// event loop runs them), so the recalculation sees the header as changed; a changed tax
/// setting is settled at the latest when the header is posted (settleTaxSettings), so nothing
/// that reads the estimate after a post (a save, a close, a print, 再計算) finds it at the new
/// setting with its lines at the old one.
class CoverCodeRules {
public:
    /// What the rules ask of the window.
    struct Hooks {
        /// A box of the cover page by component name (EditKeisyo, EditTanHa, ...).
        std::function<QLineEdit*(const char* name)> box;
        /// The print title changed from `oldTitle` to `newTitle` (1 to 3; 0 for none before):
        /// the invoice button, the patterns and the grid layout follow.
        std::function<void(int oldTitle, int newTitle)> printTitleChanged;
        /// The tax mode is now `mode` (1 to 3): the tax-included columns and totals follow.
        std::function<void(int mode)> taxModeChanged;
        /// The header's tax settings hold new values, changed from `before`: the whole
        /// recalculation in the estimate's own tax mode at the new settings, one undo step that
        /// gives back the estimate as it was before the change (the settings included); a
        /// recalculation that cannot be made puts `before` back.
        std::function<void(const std::vector<TaxSettingBefore>& before)> settleAtTaxSettings;
        /// The whole recalculation that gives every line the tax-included price of its unit
        /// price, as tax mode 1 does (K11Click from the tax-mode box, when prices come to
        /// include the tax).
        std::function<void()> setTaxIncludedPrices;
        /// Runs `step` once the current input has been handled.
        std::function<void(std::function<void()> step)> later;
        /// The settings record's tax rate, taken by an empty rate; none while it holds none.
        std::function<std::optional<int>()> defaultTaxRate;
        /// Whether a work item of the estimate holds a tax line.
        std::function<bool()> hasTaxLines;
    };

    /// `conditionNames`: the condition-name master TblJMe; `keys`: the window's last key.
    CoverCodeRules(
        db::Table& header, db::Table& conditionNames, const LinePostingState& keys, Hooks hooks);
    /// Takes its handlers off the header's fields.
    ~CoverCodeRules();
    CoverCodeRules(const CoverCodeRules&) = delete;
    CoverCodeRules& operator=(const CoverCodeRules&) = delete;

    /// Binds the handlers to the header's fields.
    void install();

    void setRounding(db::Field& field, const QString& text);
    void setTaxRounding(db::Field& field, const QString& text);
    void setHonorific(db::Field& field, const QString& text);
    void setPrintTitle(db::Field& field, const QString& text);
    /// TblKenfPHyoValidate: asks whether the condition names of the new title are taken.
    void askConditionNames(db::Field& field);
    void setTaxMode(db::Field& field, const QString& text);
    void setTaxRate(db::Field& field, const QString& text);
    void setPriceBasis(db::Field& field, const QString& text);
    /// TblKenfZRitsuValidate: a tax rate or tax rounding typed since the last settlement is
    /// settled now (in tax mode 2 with a tax line after the question). The header runs it after
    /// every post; the event loop once the input has been handled.
    void settleTaxSettings();

private:
    void editHeader();
    void showWords(const char* boxName, const QString& words);
    /// Locks a box (read-only and out of the tab order) or opens it.
    void lockBox(const char* name, bool locked);
    /// After Tab or Enter without Shift, the focus goes to `name`.
    void moveFocusForward(const char* name);
    /// After a tax rate or rounding was stored: a value other than `before` waits to be
    /// settled.
    void taxSettingChanged(const db::Field& setting, const db::Value& before);
    /// The settings waiting whose values are no longer those the lines are settled at.
    std::vector<TaxSettingBefore> takeChangedTaxSettings();
    /// Tax mode 2 with a tax line asks before the estimate is recalculated at a new setting.
    bool recalculationAgreed();
    /// The settings go back to `before`, in the header as the user left it (posted or not).
    void putBack(const std::vector<TaxSettingBefore>& before);
    void askRecalcForIncludedPrices();

    db::Table& header_;
    db::Table& conditionNames_;
    const LinePostingState& keys_;
    Hooks hooks_;
    /// The tax settings typed and not yet settled, as the lines are settled at them.
    std::vector<TaxSettingBefore> unsettled_;
};

} // namespace rova::editor
