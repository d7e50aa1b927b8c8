/*
 * Holds the navigation, field lookup and notification shared by tables and queries. Subclasses
 * supply the rows through syncRows, rowCount, setPosition, viewRow and closeCursor, while this
 * code keeps pos_, bof_ and eof_. Each move checks that the set is active, posts any edit through
 * checkBrowseMode, and syncs the rows before it reads rowCount. Events go to a copy of the source
 * list. While controls are disabled, every event except UpdateRecord is held back.
 */
#include "platform/db/dataset.h"

#include "platform/db/databaseerror.h"
#include "platform/db/datasource.h"
#include "platform/db/session.h"

#include <algorithm>

namespace rova::db {

DataSet::DataSet(Session& session)
    : session_(&session)
{
}

DataSet::~DataSet()
{
    if (session_)
        session_->detach(this);
    // This loops over a copy of the list, so a source that leaves while it answers does not
    // disturb the loop.
    for (DataSource* source : std::vector<DataSource*>(sources_))
        source->dataSetGone();
}

void DataSet::close()
{
    if (!active())
        return;
    checkBrowseMode();
    closeCursor();
    pos_ = -1;
    bof_ = eof_ = true;
    if (session_)
        session_->detach(this);
    setState(State::Inactive);
    notify(DataEvent::DataSetChange);
}

void DataSet::sessionGone()
{
    if (active()) {
        // Unlike close, nothing is posted, detached or notified, because the session itself is
        // going away.
        closeCursor();
        pos_ = -1;
        bof_ = eof_ = true;
        setState(State::Inactive);
    }
    session_ = nullptr;
}

void DataSet::registerOpen()
{
    if (!session_)
        throw DatabaseError(QStringLiteral("セッションがありません"));
    session_->attach(this);
}

void DataSet::checkActive() const
{
    if (!active())
        throw DatabaseError(QStringLiteral("データセットが開いていません"));
}

void DataSet::checkBrowseMode()
{
    checkActive();
}

void DataSet::first()
{
    checkActive();
    checkBrowseMode();
    // first, last and recordCount pass true to notice other processes' writes. next, prior, recNo
    // and moveTo pass false.
    syncRows(true);
    const int n = rowCount();
    // A non-empty set still sets bof here. An empty one gets position -1 with both bof and eof
    // set.
    setPosition(n ? 0 : -1);
    bof_ = true;
    eof_ = n == 0;
    scrolled();
}

void DataSet::last()
{
    checkActive();
    checkBrowseMode();
    syncRows(true);
    const int n = rowCount();
    setPosition(n - 1);
    eof_ = true;
    bof_ = n == 0;
    scrolled();
}

void DataSet::next()
{
    checkActive();
    checkBrowseMode();
    syncRows(false);
    const int n = rowCount();
    if (n == 0) {
        setPosition(-1);
        bof_ = eof_ = true;
        return;
    }
    // When the current row vanished, pos_ already shows its successor, so next stays at pos_. For
    // example, if row 2 is deleted, pos_ 2 shows the old row 3.
    const int target = onVanishedRow() ? pos_ : pos_ + 1;
    if (target >= n) {
        // On the last row, eof is set without moving or firing scrolled.
        eof_ = true;
        return;
    }
    setPosition(target);
    bof_ = eof_ = false;
    scrolled();
}

void DataSet::prior()
{
    checkActive();
    checkBrowseMode();
    syncRows(false);
    const int n = rowCount();
    if (n == 0) {
        setPosition(-1);
        bof_ = eof_ = true;
        return;
    }
    if (pos_ <= 0) {
        if (onVanishedRow())
            setPosition(pos_);
        bof_ = true;
        return;
    }
    setPosition(pos_ - 1);
    bof_ = eof_ = false;
    scrolled();
}

bool DataSet::isEmpty()
{
    return recordCount() == 0;
}

int DataSet::recordCount()
{
    checkActive();
    syncRows(true);
    return rowCount();
}

int DataSet::recNo()
{
    checkActive();
    syncRows(false);
    return pos_;
}

void DataSet::moveTo(int row)
{
    checkActive();
    checkBrowseMode();
    syncRows(false);
    const int n = rowCount();
    if (n == 0)
        return;
    // A row out of range is clamped, so moveTo(10) over 3 rows goes to row 2.
    setPosition(std::clamp(row, 0, n - 1));
    bof_ = eof_ = false;
    scrolled();
}

int DataSet::insertionRow()
{
    // In this base version the new row shows after every existing row.
    return state_ == State::Insert ? recordCount() : -1;
}

Field& DataSet::field(int index) const
{
    if (index < 0 || index >= int(fields_.size()))
        throw DatabaseError(QStringLiteral("項目番号 %1 は範囲外です").arg(index));
    return *fields_[size_t(index)];
}

Field& DataSet::field(const QString& name) const
{
    if (Field* f = findField(name))
        return *f;
    throw DatabaseError(QStringLiteral("項目 '%1' が見つかりません").arg(name));
}

Field& DataSet::field(const char* name) const
{
    const auto it = exactIndex_.find(name);
    if (it != exactIndex_.end())
        return *fields_[size_t(it->second)];
    return field(QString::fromUtf8(name));
}

Field* DataSet::findField(const QString& name) const
{
    // Keys were lower-cased at rebuild, so "FKIN" and "fkin" find the same field.
    const auto it = fieldIndex_.constFind(name.toLower());
    return it == fieldIndex_.constEnd() ? nullptr : fields_[size_t(*it)].get();
}

void DataSet::defineFields(const QList<FieldDef>& defs)
{
    std::vector<std::unique_ptr<Field>> fields;
    for (int i = 0; i < defs.size(); ++i) {
        auto same = std::find_if(fields_.begin(), fields_.end(), [&](const auto& f) {
            // A field is kept only when its name matches in any case and its type is the same.
            // Kept fields are moved out of the list, and the null check stops one from being
            // reused. Any old field left unmatched is destroyed at the assignment below.
            return f && f->fieldName().compare(defs[i].name, Qt::CaseInsensitive) == 0
                && f->dataType() == defs[i].type;
        });
        if (same != fields_.end()) {
            (*same)->redefine(i, defs[i]);
            fields.push_back(std::move(*same));
        } else {
            fields.push_back(std::make_unique<Field>(*this, i, defs[i]));
        }
    }
    fields_ = std::move(fields);
    rebuildFieldIndex();
}

void DataSet::rebuildFieldIndex()
{
    fieldIndex_.clear();
    exactIndex_.clear();
    for (size_t i = 0; i < fields_.size(); ++i) {
        fieldIndex_.insert(fields_[i]->fieldName().toLower(), int(i));
        // For names that differ only in case, QHash insert keeps the last, while emplace keeps the
        // first.
        exactIndex_.emplace(fields_[i]->fieldName().toStdString(), int(i));
    }
}

void DataSet::disableControls()
{
    // Only the outermost disable records the state, and nested disables just count.
    if (disableCount_++ == 0) {
        stateWhenDisabled_ = state_;
        changedWhileDisabled_ = false;
    }
}

void DataSet::enableControls()
{
    // An unmatched enable is ignored, and inner enables only count down. The last one sends
    // DataSetChange whether or not anything changed.
    if (disableCount_ == 0 || --disableCount_ > 0)
        return;
    if (state_ != stateWhenDisabled_)
        notify(DataEvent::StateChange);
    notify(DataEvent::DataSetChange);
}

void DataSet::checkCanAssign(const Field& field) const
{
    if (!isEditing())
        throw DatabaseError(QStringLiteral("データセットが編集モードではありません"));
    if (field.readOnly())
        throw DatabaseError(QStringLiteral("項目 '%1' は変更できません").arg(field.displayName()));
}

bool DataSet::storeFieldValue(int, Value, quint64)
{
    // This base version stores nothing and reports false.
    return false;
}

void DataSet::fieldChanged(Field& field)
{
    notify(DataEvent::FieldChange, &field);
}

void DataSet::setState(State state)
{
    if (state_ == state)
        return;
    state_ = state;
    notify(DataEvent::StateChange);
}

void DataSet::scrolled()
{
    // afterScroll runs before any data source hears RecordChange.
    if (auto handler = events().afterScroll)
        handler(*this);
    notify(DataEvent::RecordChange);
}

void DataSet::addDataSource(DataSource* source)
{
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void DataSet::removeDataSource(DataSource* source)
{
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void DataSet::notify(DataEvent event, Field* field)
{
    // UpdateRecord still goes out while controls are disabled, so controls write their pending
    // edits before a post.
    if (disableCount_ > 0 && event != DataEvent::UpdateRecord) {
        changedWhileDisabled_ = true;
        return;
    }
    for (DataSource* source : std::vector<DataSource*>(sources_))
        source->dataEvent(event, field);
}

DataSet::RowView::RowView(DataSet& dataSet, int row)
    : dataSet_(dataSet)
    , valid_(dataSet.active() && dataSet.viewRow(row))
{
}

DataSet::RowView::~RowView()
{
    // The view is ended only if the set is still open.
    if (dataSet_.active())
        dataSet_.viewRow(-1);
}

} // namespace rova::db
