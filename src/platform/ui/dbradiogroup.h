#pragma once

#include "datacontrol.h"

#include <QGroupBox>

class QButtonGroup;
class QRadioButton;

namespace rova::ui {

/// A titled group of radio buttons on a field: button i stands for value i (the button's
/// caption when no values are given). The button whose value equals the field's text is
/// checked, none when no value does. A click puts the row into edit and writes the value at
/// once through Field::setText; a refused value shows the field again.
class DbRadioGroup : public QGroupBox, public DataControl {
    Q_OBJECT
public:
    explicit DbRadioGroup(QWidget* parent = nullptr);

    /// Replaces the buttons; they are named "<objectName>_<i>" when the group has a name.
    void setItems(const QStringList& captions);
    void setValues(const QStringList& values);
    /// The checked button, -1 for none.
    int itemIndex() const;
    QRadioButton* button(int index) const;

private:
    QString valueOf(int index) const;
    void show(db::Field* field);
    void clicked(int index);

    QButtonGroup* group_;
    QStringList captions_;
    QStringList values_;
};

} // namespace rova::ui
