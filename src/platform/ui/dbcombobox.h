#pragma once

#include "datacontrol.h"

#include <QComboBox>

namespace rova::ui {

/// A combo box on a field, with a fixed list of texts. Editable (the default) it works like a
/// DbEdit with a list to pick from; not editable, it shows the list entry equal to the field's
/// text (none when there is no such entry). A pick from the list puts the row into edit and
/// goes into the field at once through Field::setText; a refused one shows the field again.
class DbComboBox : public QComboBox, public DataControl {
    Q_OBJECT
public:
    explicit DbComboBox(QWidget* parent = nullptr);

    /// Switches between typing with a list (true) and choosing from the list only.
    void setEditable(bool editable);

private:
    void show(db::Field* field);
    void picked(int index);
};

} // namespace rova::ui
