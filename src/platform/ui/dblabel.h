#pragma once

#include "datacontrol.h"

#include <QLabel>

namespace rova::ui {

/// A label showing a field's display text (OnGetText for display); it never edits.
class DbLabel : public QLabel, public DataControl {
    Q_OBJECT
public:
    explicit DbLabel(QWidget* parent = nullptr);
};

} // namespace rova::ui
