#pragma once

#include <QDialog>

namespace rova::db {
class DataSource;
}

namespace rova::ui {
class StatusPanels;
}

namespace rova::editor {

/// The customer details 提出先　情報 (TFrTisInfo): the customer's postcode, addresses and
/// telephone numbers, edited in the estimate's header through the editor's header data
/// source (the editor posts the header later). Entering a box shows its prompt in the
/// frame's status panel 0.
class CustomerDetailsDialog : public QDialog {
    Q_OBJECT
public:
    /// `name1`, `name2`: the customer's names (LbMei1, LbMei2).
    CustomerDetailsDialog(db::DataSource& header, ui::StatusPanels& status, const QString& name1,
        const QString& name2, QWidget* owner = nullptr);

    /// Shows the dialog modally.
    static void showDetails(db::DataSource& header, ui::StatusPanels& status, const QString& name1,
        const QString& name2, QWidget* owner = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// OK takes the focus first, so that the box being typed in gives its text to its field.
    void confirm();

    ui::StatusPanels& status_;
};

} // namespace rova::editor
