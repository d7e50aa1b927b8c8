/*
 * Shows a field as a set of radio buttons and writes a clicked button's value back through the
 * field data link. setItems and setValues change the lists, then call link().reset(), which runs
 * show through onDataChange, so the checked button follows the new lists. show compares the
 * field's text with valueOf for each index, and clicked turns the button id back into a value and
 * writes it.
 */
#include "dbradiogroup.h"

#include "dataediting.h"
#include "fielddatalink.h"

#include "platform/db/field.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rova::ui {

DbRadioGroup::DbRadioGroup(QWidget* parent)
    : QGroupBox(parent)
    , DataControl(static_cast<QWidget&>(*this))
    , group_(new QButtonGroup(this))
{
    new QVBoxLayout(this);
    link().events().onDataChange = [this](db::Field* f) { show(f); };
    connect(group_, &QButtonGroup::idClicked, this, &DbRadioGroup::clicked);
}

void DbRadioGroup::setItems(const QStringList& captions)
{
    // Deleting a button takes it out of the group, so the new buttons get ids that start again at
    // 0.
    for (QAbstractButton* b : group_->buttons())
        delete b;
    captions_ = captions;
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions[i], this);
        if (!objectName().isEmpty())
            b->setObjectName(objectName() + QLatin1Char('_') + QString::number(i));
        group_->addButton(b, i);
        layout()->addWidget(b);
    }
    link().reset();
}

void DbRadioGroup::setValues(const QStringList& values)
{
    values_ = values;
    link().reset();
}

int DbRadioGroup::itemIndex() const
{
    return group_->checkedId();
}

QRadioButton* DbRadioGroup::button(int index) const
{
    return qobject_cast<QRadioButton*>(group_->button(index));
}

QString DbRadioGroup::valueOf(int index) const
{
    // Example: with captions {A,B,C} and values {x}, index 0 gives x and index 2 gives C; an index
    // past both lists gives an empty string.
    return index < values_.size() ? values_[index] : captions_.value(index);
}

void DbRadioGroup::show(db::Field* f)
{
    const QString text = f ? readSafely<QString>([&] { return f->text(); }, {}) : QString();
    int checked = -1;
    // The first button whose value matches wins; with no field, checked stays -1 and every button
    // is cleared.
    for (int i = 0; i < captions_.size() && checked < 0; ++i)
        if (f && valueOf(i) == text)
            checked = i;
    // An exclusive group cannot show "none": it is switched off for that.
    group_->setExclusive(false);
    for (QAbstractButton* b : group_->buttons())
        b->setChecked(group_->id(b) == checked);
    group_->setExclusive(true);
}

void DbRadioGroup::clicked(int index)
{
    const QString value = valueOf(index);
    link().write([&](db::Field& f) { f.setText(value); });
}

} // namespace rova::ui
