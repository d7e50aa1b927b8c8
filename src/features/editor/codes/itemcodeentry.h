#pragma once

#include "model/engine/enginescope.h"

#include <QString>

#include <functional>
#include <optional>

namespace rova::db {
class Table;
}

namespace rova::editor {

class CodeEntryMasters;
class LineMasters;
class SetExpansion;
struct ItemMasterRow;
struct LinePostingState;

/// What the code entry reads besides the estimate's rounding and tax settings.
struct ItemCodeSettings {
    int priceSource = 1; ///< header fTanKu: the master's 1 unit price, 2 cost, 3 list price
    int labourFactorSlot = 0; ///< LabourFactorSlot: slot of new lines, 0 chosen per line
    QString subtotalText; ///< registry SumStr: name of new subtotal lines
    int itemsMasterCode = 0; ///< settings fHikCD: the items master in use
    QString unitMode; ///< settings fTaniMd: "2" gives lump-sum items quantity 1
    bool compoundPrices = false; ///< 複合単価 (MnFuk) is checked
};

/// The validation of the code field of the editor's line being edited: a code turns the line
/// into what it means. A special code (91000 to 91004) makes an item-title, subtotal, tax,
/// note or payment line, the subtotal and tax computed over the lines above at once; in
/// work-item mode a number refers to a sub-item, whose totals the line carries; an item code
/// fills the line from the items master (name, unit, rated price, cost, list price, labour
/// factors and slot, rates, kind defaults) and makes it a formula or compound line when the
/// masters say so. A set item never stays on a line: after the set count is asked, its
/// members take its place (SetExpansion) and the assignment is dropped.
///
/// Runs inside the field's assignment, reading the proposed code through the field; every
/// field it writes fires that field's own handlers, so the amounts follow the prices. While a
/// dialog is open the line table's posting is held. The line is filled whole or not at all:
/// a value refused on the way (a master price the line's price field cannot hold) gives back
/// every field and the editing state as they were and passes on for its message.
class ItemCodeEntry {
public:
    /// What the window does for the code entry; either may be left empty.
    struct Hooks {
        /// Asks the set count of a set item (the set-count dialog); nullopt when cancelled.
        std::function<std::optional<double>()> askSetCount;
        /// Repaints the grid after a line was filled.
        std::function<void()> redraw;
    };

    /// `lines` and `workItems`: the window's cursors; `state`: the editing state, whose
    /// CodeEntryMode (0 work-item number, 1 and 2 item code) becomes 2 once a code was taken.
    ItemCodeEntry(db::Table& lines, db::Table& workItems, CodeEntryMasters& masters,
        LineMasters& lineMasters, SetExpansion& expansion, const model::EngineScope& scope,
        const ItemCodeSettings& settings, LinePostingState& state, Hooks hooks);

    /// TblMeifHinCDValidate: fills the line from the code being assigned. Raises the silent
    /// abort for a set item (after its expansion, or when it has no members, contains itself
    /// or its count was cancelled): the code is not stored.
    void fillLineFromCode();

private:
    void fillWhole(int code, const std::optional<ItemMasterRow>& item);
    void fill(int code, const std::optional<ItemMasterRow>& item);
    void fillSpecialLine(int code);
    void computeRangeLine(int code, int lastLine);
    void fillReferenceLine(int code);
    void carrySubItemTotals();
    void fillItemLine(int code, const std::optional<ItemMasterRow>& item);
    std::optional<int> fillFromItem(const ItemMasterRow& item, int classificationKind);
    void fillPrices(const ItemMasterRow& item);
    std::optional<int> chooseLabourSlot(const ItemMasterRow& item);
    void expandSet(int code);
    void fillWithoutItem(int classificationKind);
    void applyKindDefaults();
    bool applyFormula(int code);
    void applyCompoundPrice(std::optional<int> rememberedSlot);
    std::optional<int> chooseSlot(const QString& formula, bool withMessages);
    void applyLumpSumQuantities();

    int linePosition();
    int previousLine();
    void nullFields(const char* first, const char* last = nullptr);

    db::Table& lines_;
    db::Table& workItems_;
    CodeEntryMasters& masters_;
    LineMasters& lineMasters_;
    SetExpansion& expansion_;
    model::EngineScope scope_;
    const ItemCodeSettings& settings_;
    LinePostingState& state_;
    Hooks hooks_;
};

} // namespace rova::editor
