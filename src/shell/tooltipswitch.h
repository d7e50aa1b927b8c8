#pragma once

#include <QObject>

namespace rova::shell {

/// Turns the tooltips of the widgets it watches on or off: the tool buttons show their hints
/// only while their captions are hidden.
class TooltipSwitch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    /// Watches `widget`'s tooltip requests.
    void watch(QObject& widget) { widget.installEventFilter(this); }
    void setShown(bool shown) { shown_ = shown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool shown_ = true;
};

} // namespace rova::shell
