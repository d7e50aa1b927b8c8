/*
 * Shows one coded field as a row of radio buttons whose group ids are their positions, so the
 * checked id is both the item index and the index into the codes. Setting the choice in code
 * clears chosenByUser, and any click sets it and emits changed.
 */
#include "controls/choicegroup.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

namespace rova::controls {

ChoiceGroup::ChoiceGroup(const QString& objectName, const QString& title, const QStringList& items,
    const QStringList& codes, QWidget* parent)
    : QGroupBox(title, parent)
    , buttons_(new QButtonGroup(this))
    , codes_(codes)
{
    setObjectName(objectName);
    auto* layout = new QHBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        // Buttons are named by the group's name and their position: a group named "kind" gets
        // "kind0", "kind1" and so on.
        button->setObjectName(objectName + QString::number(i));
        buttons_->addButton(button, i);
        layout->addWidget(button);
    }
    layout->addStretch();
    connect(buttons_, &QButtonGroup::idClicked, this, [this] {
        chosenByUser_ = true;
        emit changed();
    });
}

int ChoiceGroup::itemIndex() const
{
    return buttons_->checkedId();
}

void ChoiceGroup::setItemIndex(int index)
{
    chosenByUser_ = false;
    if (QAbstractButton* button = buttons_->button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group will not uncheck its checked button, so exclusivity is lifted briefly to
    // leave no button chosen.
    if (QAbstractButton* checked = buttons_->checkedButton()) {
        buttons_->setExclusive(false);
        checked->setChecked(false);
        buttons_->setExclusive(true);
    }
}

QString ChoiceGroup::code() const
{
    return codes_.value(itemIndex());
}

void ChoiceGroup::setCode(const QString& code)
{
    setItemIndex(int(codes_.indexOf(code)));
}

} // namespace rova::controls
