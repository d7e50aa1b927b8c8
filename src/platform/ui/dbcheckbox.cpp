/*
 * Binds a QCheckBox to a field through its link: onDataChange turns the field into a check state
 * with show, and onUpdateData and clicks write a state back with store. A logical field maps
 * straight to its boolean. Any other field has its text matched, ignoring case, against the two
 * ';'-separated value lists, and a write stores the first entry of the chosen list. A click never
 * toggles the box by itself; the box follows the field once the link shows it again.
 */
#include "dbcheckbox.h"

#include "dataediting.h"
#include "fielddatalink.h"

#include "platform/db/field.h"

namespace rova::ui {

namespace {

// True when text equals any ';'-separated entry, ignoring case: with values "Y;Yes" the text "yes"
// matches.
bool listed(const QString& values, const QString& text)
{
    const QStringList list = values.split(QLatin1Char(';'));
    return std::any_of(list.begin(), list.end(),
        [&](const QString& v) { return v.compare(text, Qt::CaseInsensitive) == 0; });
}

// The first entry of the list, or the whole string when it has no ';': "Y;Yes" gives "Y".
QString firstOf(const QString& values)
{
    return values.section(QLatin1Char(';'), 0, 0);
}

} // namespace

DbCheckBox::DbCheckBox(QWidget* parent)
    : QCheckBox(parent)
    , DataControl(static_cast<QWidget&>(*this))
{
    link().events().onDataChange = [this](db::Field* f) { show(f); };
    link().events().onUpdateData = [this](db::Field& f) { store(f, isChecked()); };
}

void DbCheckBox::setValueChecked(const QString& values)
{
    valueChecked_ = values;
    // Reset so the field's current text is matched against the new list.
    link().reset();
}

void DbCheckBox::setValueUnchecked(const QString& values)
{
    valueUnchecked_ = values;
    link().reset();
}

void DbCheckBox::show(db::Field* f)
{
    Qt::CheckState state = Qt::Unchecked;
    // A null field leaves the box unchecked; a read that throws falls back to false or an empty
    // text.
    if (f && f->dataType() == db::FieldType::Logical) {
        state
            = readSafely<bool>([&] { return f->asBoolean(); }, false) ? Qt::Checked : Qt::Unchecked;
    } else if (f) {
        const QString text = readSafely<QString>([&] { return f->text(); }, {});
        if (listed(valueChecked_, text))
            state = Qt::Checked;
        else if (!listed(valueUnchecked_, text))
            state = isTristate() ? Qt::PartiallyChecked : Qt::Unchecked;
    }
    setCheckState(state);
}

void DbCheckBox::store(db::Field& f, bool checked) const
{
    if (f.dataType() == db::FieldType::Logical)
        f.setAsBoolean(checked);
    else
        f.setText(firstOf(checked ? valueChecked_ : valueUnchecked_));
}

// The box shows the field, so a click does not toggle it by itself: it writes the other
// state and the field's new value shows.
void DbCheckBox::nextCheckState()
{
    // Anything but Checked becomes checked, so a partially checked box turns checked on a click.
    const bool checked = checkState() != Qt::Checked;
    link().write([&](db::Field& f) { store(f, checked); });
}

} // namespace rova::ui
