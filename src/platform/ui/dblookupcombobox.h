#pragma once

#include "datacontrol.h"
#include "lookupcontrol.h"

#include <QComboBox>

namespace rova::ui {

/// A list box that picks a row of another data set (the list source) for a key field: the
/// list shows the list field(s) of every row of the list source; the bound field (the result)
/// holds the key field's value of the picked row. A pick puts the row into edit and writes
/// the key at once (validation runs); the box shows the entry whose key equals the field, or
/// nothing. Of several list fields the first shows in the box, all in the entry's tool tip.
class DbLookupComboBox : public QComboBox, public DataControl, public LookupControl {
    Q_OBJECT
public:
    explicit DbLookupComboBox(QWidget* parent = nullptr);

private:
    void fill();
    void show(db::Field* field);
    void picked(int index);
};

} // namespace rova::ui
