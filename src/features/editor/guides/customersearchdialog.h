#pragma once

#include <QDialog>

#include <optional>

class QLineEdit;

namespace rova::editor {

/// The texts of a customer search; an empty text takes no part.
struct CustomerSearch {
    QString firstName; ///< fTei1 contains it
    QString secondName; ///< fTei2 contains it
    QString telephone; ///< fTel1 begins with it
};

/// The code guide's customer search (TFrSearchTis, "提出先　検索"): 提出先上, 提出先下 and
/// 電話１. 検索 closes it with OK only when one of the boxes holds text.
class CustomerSearchDialog : public QDialog {
    Q_OBJECT
public:
    explicit CustomerSearchDialog(QWidget* owner);

    /// Shows the dialog; the texts when it was closed with OK.
    static std::optional<CustomerSearch> ask(QWidget* owner);

    CustomerSearch search() const;

private:
    void finish();

    QLineEdit* firstName_; ///< EdTei1
    QLineEdit* secondName_; ///< EdTei2
    QLineEdit* telephone_; ///< EdTel1
};

} // namespace rova::editor
