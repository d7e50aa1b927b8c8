#pragma once

#include <QDialog>

#include <optional>

class QLineEdit;

namespace rova::editor {

/// The set-count dialog (ｾｯﾄ数入力): asks how many sets of a set item go on the lines. The
/// edit takes digits and one decimal point; OK closes only on a text that reads as a number
/// within the range of a typed quantity (the count multiplies the members' quantities), else
/// shows that range's message naming the count's own box (ｾｯﾄ数).
class SetCountDialog : public QDialog {
    Q_OBJECT
public:
    explicit SetCountDialog(QWidget* owner = nullptr);

    /// Shows the dialog modally; the set count, or nullopt when it was cancelled.
    static std::optional<double> askSetCount(QWidget* owner = nullptr);

    /// The set count typed (valid after OK).
    double setCount() const { return setCount_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// OK: closes with OK when the count reads as a number, else shows the conversion error.
    void confirm();
    /// Shows `message` and gives the edit back for the count to be typed again.
    void refuse(const QString& message);
    bool acceptsKey(const QString& typed) const;

    QLineEdit* countEdit_ = nullptr;
    double setCount_ = 0;
};

} // namespace rova::editor
