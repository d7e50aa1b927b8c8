#pragma once

#include "datacontrol.h"
#include "lookupcontrol.h"

#include <QListWidget>

namespace rova::ui {

/// The list form of DbLookupComboBox: every row of the list source as a line (its list
/// fields separated by blanks); the line whose key equals the bound field is current, and
/// choosing a line writes its key into the field at once.
class DbLookupListBox : public QListWidget, public DataControl, public LookupControl {
    Q_OBJECT
public:
    explicit DbLookupListBox(QWidget* parent = nullptr);

private:
    void fill();
    void show(db::Field* field);
    void chosen(int row);
};

} // namespace rova::ui
