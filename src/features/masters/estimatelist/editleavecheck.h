#pragma once

#include <QObject>

#include <functional>

class QLineEdit;

namespace rova::masters {

/// Runs a check when the focus leaves an edit; when the check refuses (it has said why), the
/// focus goes back to the edit. Installed on an edit, it lives as long as the edit.
class EditLeaveCheck : public QObject {
    Q_OBJECT
public:
    /// `check` returns false to keep the focus in `edit`.
    static void install(QLineEdit& edit, std::function<bool()> check);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EditLeaveCheck(QLineEdit& edit, std::function<bool()> check);

    QLineEdit& edit_;
    std::function<bool()> check_;
    bool checking_ = false;
};

} // namespace rova::masters
