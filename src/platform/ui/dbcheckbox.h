#pragma once

#include "datacontrol.h"

#include <QCheckBox>

namespace rova::ui {

/// A check box on a field. A logical field is written as true/false; any other field gets the
/// text of `valueChecked` or `valueUnchecked` through Field::setText. A value list may hold
/// several texts separated by ";": each shows as that state, the first is written. A click
/// puts the row into edit and writes at once; a refused value leaves the box as the field is.
class DbCheckBox : public QCheckBox, public DataControl {
    Q_OBJECT
public:
    explicit DbCheckBox(QWidget* parent = nullptr);

    void setValueChecked(const QString& values);
    const QString& valueChecked() const { return valueChecked_; }
    void setValueUnchecked(const QString& values);
    const QString& valueUnchecked() const { return valueUnchecked_; }

protected:
    void nextCheckState() override;

private:
    void show(db::Field* field);
    void store(db::Field& field, bool checked) const;

    QString valueChecked_ = QStringLiteral("True");
    QString valueUnchecked_ = QStringLiteral("False");
};

} // namespace rova::ui
