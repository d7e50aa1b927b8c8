#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace rova::db {
class Field;
class Session;
class Table;
} // namespace rova::db

namespace rova::masters {

/// What the set-row rules ask of the set-item window and the manager.
struct SetRowHooks {
    /// The code of the set item selected in the window; 0 when the set list is empty.
    std::function<int()> currentSet;
    /// A child's set flag changed (the manager's items grid shows it again).
    std::function<void()> itemsChanged;
    /// Any set row changed (the manager's undo can no longer reverse its last operation).
    std::function<void()> rowsChanged;
};

/// The rules of the set-item window's rows (TblSet2, the rows of the selected set item): a
/// child code must be an item and not a set item; a new row goes in at the number of the row
/// it was inserted before (or after the last) and the rows from there move down; a deleted
/// row's followers move up; a child is flagged "2" while a row names it and released when the
/// last row naming it goes; foCD and foHinCD follow the row's codes. Attached to the rows'
/// cursor for the rules' life.
class SetRowRules {
public:
    SetRowRules(db::Table& rows, db::Session& itemsSession, SetRowHooks hooks);
    ~SetRowRules();
    SetRowRules(const SetRowRules&) = delete;
    SetRowRules& operator=(const SetRowRules&) = delete;

    /// InsertRowNo: where a new row goes, or the number of the row being deleted.
    int insertRowNo() const { return insertRowNo_; }
    /// EditedChildCode: the child of the row as it entered edit or was about to be deleted.
    int editedChildCode() const { return editedChildCode_; }

private:
    void attach();
    void setChildText(db::Field& field, const QString& text);
    QString rowNumberText(const db::Field& field) const;
    void beforeInsert();
    void onNewRecord();
    void beforePost();
    void afterPost();
    void beforeDelete();
    void afterDelete();
    void releaseUnlessUsed(int child);
    void setChildFlag(int child, const QString& flag);
    bool namedByAnyRow(int child);
    void numberNewRow(int set);
    void closeGap(int set);

    db::Table& rows_;
    db::Session& session_;
    SetRowHooks hooks_;
    std::unique_ptr<db::Table> items_;
    int insertRowNo_ = 1;
    int editedChildCode_ = 0;
    int rowBeforeInsert_ = 0;
    int rowsBeforeInsert_ = 0;
    bool newRow_ = false;
};

} // namespace rova::masters
