#pragma once

#include "features/reports/lists/masterlistdesign.h"
#include "features/reports/lists/masterlistrows.h"

#include <functional>
#include <memory>

namespace rova::db {
class Table;
}

namespace rova::documents {
class DataModule;
}

namespace rova::reports {

/// A cursor of its own on the table of a data-module component (same session, alias and
/// table), opened; the component's own cursor does not move.
std::unique_ptr<db::Table> ownCursorOn(const db::Table& component);

/// The records of a master whose key lies between two codes, in key order (on a key of more
/// fields the first one ranges), each row filled by the list form's filler.
class MasterTableRows : public MasterListRows {
public:
    using Filler = std::function<void(db::Table& record, MasterListRowTexts& texts)>;

    MasterTableRows(
        const db::Table& component, const char* keyField, int fromCode, int toCode, Filler fill);
    ~MasterTableRows() override;

    /// The records in the range.
    int count() const;
    bool atEnd() const override;
    MasterListRowTexts rowTexts() override;
    void advance() override;

private:
    std::unique_ptr<db::Table> table_;
    Filler fill_;
};

/// The set items in a code range (`TFrmQrSet`): for every set a set-header row (its code and
/// the set item's name) and then a row per member (row number, item code, item name,
/// multiplier); a name not found in the items master prints one blank.
class SetItemRows : public MasterListRows {
public:
    SetItemRows(documents::DataModule& dataModule, int fromCode, int toCode);
    ~SetItemRows() override;

    /// The items of the range that are set items (`fSetFlg` "1").
    int setItemCount() const { return setItems_; }
    bool atEnd() const override;
    MasterListRowTexts rowTexts() override;
    void advance() override;

private:
    bool setHeaderDue() const;
    QString itemName(const QString& code) const;

    std::unique_ptr<db::Table> sets_;
    std::unique_ptr<db::Table> items_;
    int setItems_ = 0;
    QString lastSetCode_ = QStringLiteral("0");
};

/// What a row of `form` shows of its record (Persons and the other two-field lists: the
/// `keyField` and `nameField`); look-ups go through cursors of their own.
MasterTableRows::Filler rowFillerOf(MasterListForm form, documents::DataModule& dataModule,
    const char* keyField = nullptr, const char* nameField = nullptr);

} // namespace rova::reports
