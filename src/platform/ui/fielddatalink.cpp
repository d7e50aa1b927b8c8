#include "fielddatalink.h"

#include "dataediting.h"
#include "guarded.h"

#include "platform/db/abort.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QWidget>

namespace rova::ui {

namespace {

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isTab(int key)
{
    return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

/// A modal dialog or a popup taking the focus is no reason to commit: the validation that
/// opened it may still be running.
bool leavesForGood(const QFocusEvent& event)
{
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

} // namespace

FieldDataLink::FieldDataLink(QWidget& control)
    : QObject(&control)
    , control_(&control)
{
    control.installEventFilter(this);
}

FieldDataLink::~FieldDataLink()
{
    detach();
}

void FieldDataLink::setDataSource(db::DataSource* source)
{
    if (source_ == source)
        return;
    detach();
    source_ = source;
    attach();
    reset();
    if (events_.onEditingChange)
        events_.onEditingChange();
}

void FieldDataLink::setFieldName(const QString& name)
{
    fieldName_ = name;
    reset();
    if (events_.onEditingChange)
        events_.onEditingChange();
}

void FieldDataLink::attach()
{
    if (!source_)
        return;
    connect(source_, &QObject::destroyed, this, [this] { reset(); });
    if (passive_)
        return;
    connect(source_, &db::DataSource::dataChanged, this, &FieldDataLink::sourceDataChanged);
    connect(source_, &db::DataSource::dataSetChanged, this, [this] { sourceDataChanged(nullptr); });
    connect(source_, &db::DataSource::stateChanged, this, &FieldDataLink::sourceStateChanged);
    // A pending value goes into the field before the row is posted; a refused one (already
    // shown) stops the post quietly.
    updateHandler_ = source_->addUpdateHandler([this] {
        if (!busy_ && !commit())
            throw db::Abort();
    });
}

void FieldDataLink::detach()
{
    if (!source_)
        return;
    disconnect(source_, nullptr, this, nullptr);
    if (updateHandler_)
        source_->removeUpdateHandler(std::exchange(updateHandler_, 0));
}

void FieldDataLink::setPassive(bool passive)
{
    if (passive_ == passive)
        return;
    detach();
    passive_ = passive;
    attach();
}

db::DataSet* FieldDataLink::dataSet() const
{
    return activeDataSet(source_);
}

db::Table* FieldDataLink::table() const
{
    return dynamic_cast<db::Table*>(dataSet());
}

db::Field* FieldDataLink::field() const
{
    db::DataSet* set = dataSet();
    return set && !fieldName_.isEmpty() ? set->findField(fieldName_) : nullptr;
}

void FieldDataLink::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    if (events_.onEditingChange)
        events_.onEditingChange();
}

bool FieldDataLink::canModify() const
{
    if (readOnly_ || passive_ || !table())
        return false;
    const db::Field* f = field();
    return f && !f->readOnly();
}

void FieldDataLink::setTypedInput(bool typed, bool commitOnEnter)
{
    typed_ = typed;
    commitOnEnter_ = commitOnEnter;
}

bool FieldDataLink::edit()
{
    if (!canModify())
        return false;
    // The row that goes into edit is the row shown: the control keeps its text and selection.
    QScopedValueRollback busy(busy_, true);
    return ensureEditState(table());
}

void FieldDataLink::setModified()
{
    if (!refreshing_)
        modified_ = true;
}

bool FieldDataLink::commit()
{
    if (!modified_ || busy_)
        return true;
    if (!events_.onUpdateData || !canModify()) {
        reset();
        return true;
    }
    return write(events_.onUpdateData);
}

bool FieldDataLink::write(const std::function<void(db::Field&)>& assign)
{
    db::Field* f = field();
    if (!f || busy_ || !canModify()) {
        reset();
        return false;
    }
    // While the value goes in, the notifications it causes (the edit starting, the field's
    // own change, whatever a validation does) must not overwrite the control: it is
    // refreshed once at the end.
    QPointer<FieldDataLink> self(this);
    busy_ = true;
    const Outcome outcome = guarded([&] {
        if (!ensureEditState(table()))
            throw db::Abort();
        assign(*f);
    });
    if (!self)
        return outcome == Outcome::Done;
    busy_ = false;
    reset();
    if (outcome == Outcome::Done)
        return true;
    if (control_)
        control_->setFocus();
    return false;
}

void FieldDataLink::reset()
{
    modified_ = false;
    if (!events_.onDataChange)
        return;
    QScopedValueRollback refreshing(refreshing_, true);
    events_.onDataChange(field());
}

void FieldDataLink::sourceDataChanged(db::Field* changed)
{
    if (busy_)
        return;
    if (!changed || changed == field())
        reset();
}

void FieldDataLink::sourceStateChanged()
{
    if (busy_)
        return;
    if (!dataSet())
        reset();
    if (events_.onEditingChange)
        events_.onEditingChange();
}

void FieldDataLink::focusLeft()
{
    if (busy_)
        return;
    if (commit())
        reset(); // from the editing text back to the display text
}

// The key goes to the control unless this returns true.
bool FieldDataLink::typedKey(QKeyEvent& event)
{
    const int key = event.key();
    if (key == Qt::Key_Escape) {
        if (!modified_)
            return false;
        reset();
        return true;
    }
    if (isEnter(key) && commitOnEnter_)
        return !commit();
    // In a window not active again yet (a message box has just closed) no focus event tells
    // the control it is left: the key that leaves it commits first, and a refusal keeps it.
    if (isTab(key) && !control_->isActiveWindow())
        return !commit();
    if (!keyChangesText(event) && !isEnter(key))
        return false;
    return !edit();
}

bool FieldDataLink::eventFilter(QObject* object, QEvent* event)
{
    if (object != control_ || passive_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return typed_ && typedKey(static_cast<QKeyEvent&>(*event));
    case QEvent::InputMethod: {
        const auto& input = static_cast<QInputMethodEvent&>(*event);
        const bool typing = !input.commitString().isEmpty() || !input.preeditString().isEmpty();
        return typed_ && typing && !modified_ && !edit();
    }
    case QEvent::FocusIn:
        if (!modified_)
            reset(); // the editing text (OnGetText for editing) while the control has the focus
        return false;
    case QEvent::FocusOut:
        if (leavesForGood(static_cast<QFocusEvent&>(*event)))
            focusLeft();
        return false;
    default:
        return false;
    }
}

} // namespace rova::ui
