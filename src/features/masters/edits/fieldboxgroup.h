#pragma once

#include <QString>

#include <initializer_list>
#include <vector>

class QCheckBox;
class QGroupBox;

namespace rova::controls {
class FormBuilder;
}

namespace rova::masters {

/// One check box of a group of item fields: its component name and caption.
struct FieldBoxSpec {
    const char* name;
    const char* caption;
};

/// The group of item-field check boxes of the paste and field-clearing dialogs: named boxes in
/// rows of four, in the given order.
class FieldBoxGroup {
public:
    FieldBoxGroup(const controls::FormBuilder& form, const char* name, const QString& caption,
        const std::vector<FieldBoxSpec>& boxes);

    QGroupBox* group() const { return group_; }
    /// The boxes, in the order given.
    const std::vector<QCheckBox*>& boxes() const { return boxes_; }
    void checkAll(bool checked);
    bool anyChecked() const;

private:
    QGroupBox* group_;
    std::vector<QCheckBox*> boxes_;
};

} // namespace rova::masters
