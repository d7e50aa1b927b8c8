/*
 * Builds a titled group box holding a grid of check boxes, one per spec, and answers questions
 * about all of them at once. The boxes keep the order of the specs, so callers can match a box to
 * its spec by index.
 */
#include "features/masters/edits/fieldboxgroup.h"

#include "controls/formbuilder.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>

#include <algorithm>

namespace rova::masters {

namespace {

constexpr int kBoxColumns = 4;

} // namespace

FieldBoxGroup::FieldBoxGroup(const controls::FormBuilder& form, const char* name,
    const QString& caption, const std::vector<FieldBoxSpec>& boxes)
    : group_(form.make<QGroupBox>(name, caption))
{
    auto* grid = new QGridLayout(group_);
    const controls::FormBuilder inGroup = form.inside(group_);
    for (const FieldBoxSpec& spec : boxes) {
        auto* box = inGroup.make<QCheckBox>(spec.name, QString::fromUtf8(spec.caption));
        const int index = int(boxes_.size());
        // The box at index i goes to row i / 4, column i % 4: index 5, the sixth box, lands in row
        // 1, column 1.
        grid->addWidget(box, index / kBoxColumns, index % kBoxColumns);
        boxes_.push_back(box);
    }
}

void FieldBoxGroup::checkAll(bool checked)
{
    for (QCheckBox* box : boxes_)
        box->setChecked(checked);
}

bool FieldBoxGroup::anyChecked() const
{
    return std::any_of(
        boxes_.cbegin(), boxes_.cend(), [](const QCheckBox* box) { return box->isChecked(); });
}

} // namespace rova::masters
