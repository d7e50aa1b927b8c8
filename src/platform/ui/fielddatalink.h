#pragma once

#include "platform/db/datasource.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QKeyEvent;

namespace rova::db {
class DataSet;
class Field;
class Table;
} // namespace rova::db

namespace rova::ui {

/// What a field data link asks of its control.
struct FieldDataLinkEvents {
    /// Shows the field's value in the control; null: nothing to show (empty control).
    std::function<void(db::Field* field)> onDataChange;
    /// Writes the control's pending value into the field.
    std::function<void(db::Field& field)> onUpdateData;
    /// The link's ability to modify may have changed (data set state, source, read-only).
    std::function<void()> onEditingChange;
};

/// Binds one control to a field of a data source's current row, the way the platform's
/// data-aware controls work:
/// - the control shows the field whenever the row moves, the field changes, or the data set
///   opens, closes, posts or cancels (through `onDataChange`);
/// - the first keystroke that changes the text puts the row into edit (typed input only);
/// - a pending value goes into the field through `onUpdateData` (normally Field::setText, so
///   OnSetText and the validation run) when the control loses the focus, on Enter, and before
///   any post of the row; Esc throws the pending value away;
/// - a refused value (the error already shown) brings back the field's value and keeps the
///   focus in the control; a post is stopped while the control's value is refused.
/// Choice controls (check box, radio group, lists) write at once through `write`.
///
/// The link is a child of its control and lives as long as it does.
class FieldDataLink : public QObject {
    Q_OBJECT
public:
    explicit FieldDataLink(QWidget& control);
    ~FieldDataLink() override;

    QWidget& control() const { return *control_; }

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return source_; }
    void setFieldName(const QString& name);
    const QString& fieldName() const { return fieldName_; }

    /// The bound field while the data set is open, else null.
    db::Field* field() const;
    /// The open data set behind the data source, else null.
    db::DataSet* dataSet() const;
    /// The table behind the data source when it is open, else null.
    db::Table* table() const;

    /// A read-only link shows the field but never edits it.
    void setReadOnly(bool readOnly);
    bool readOnly() const { return readOnly_; }
    /// Whether the control may change the field now.
    bool canModify() const;

    /// Keys typed into the control change its text: the first one starts the edit, Esc
    /// restores, Enter commits (unless `commitOnEnter` is off, as in a memo).
    void setTypedInput(bool typed, bool commitOnEnter = true);

    /// Puts the row into edit; false when it cannot be edited (any error shown).
    bool edit();
    /// The user (or code) changed the control's value; ignored while the link itself is
    /// refreshing the control.
    void setModified();
    bool isModified() const { return modified_; }
    /// True while the link refreshes the control (changes then are not the user's).
    bool refreshing() const { return refreshing_; }

    /// Writes a pending value into the field; true when nothing was pending or it was taken.
    bool commit();
    /// Puts the row into edit and runs `assign` on the field, guarded; false when refused.
    /// Afterwards the control shows the field's value.
    bool write(const std::function<void(db::Field&)>& assign);
    /// Drops a pending value and shows the field again.
    void reset();

    /// For an owner that shows several rows (a card grid): the link no longer follows the
    /// data source; the owner calls `reset` with the row to show in view.
    void setPassive(bool passive);

    /// The control's handlers; assign them through this.
    FieldDataLinkEvents& events() { return events_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void attach();
    void detach();
    void sourceDataChanged(db::Field* changed);
    void sourceStateChanged();
    bool typedKey(QKeyEvent& event);
    void focusLeft();

    FieldDataLinkEvents events_;
    QPointer<QWidget> control_;
    QPointer<db::DataSource> source_;
    QString fieldName_;
    int updateHandler_ = 0;
    bool readOnly_ = false;
    bool typed_ = false;
    bool commitOnEnter_ = true;
    bool passive_ = false;
    bool modified_ = false;
    bool refreshing_ = false;
    bool busy_ = false;
};

} // namespace rova::ui
