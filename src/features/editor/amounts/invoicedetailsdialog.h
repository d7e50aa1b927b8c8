#pragma once

#include "features/editor/amounts/salesandtax.h"

#include <QDialog>

#include <functional>

class QLineEdit;

namespace rova::controls {
class ChoiceGroup;
}

namespace rova::db {
class DataSource;
class Table;
} // namespace rova::db

namespace rova::ui {
class DbEdit;
}

namespace rova::editor {

/// The invoice details 請求書　詳細 (TFrSeikyu) of an invoice estimate: the previous invoice
/// (fZenSei) and this month's payment (fNyukin) edited on the header, this month's invoice
/// amount shown, and the payment input mode (fNyuKu: payment lines, or the amount typed
/// here), refused while the estimate has a payment line. Cancel gives both amounts back;
/// posting the header is the editor's.
class InvoiceDetailsDialog : public QDialog {
    Q_OBJECT
public:
    /// On the header table `header` and its data source `source` (DsrKen);
    /// `hasPaymentLine` says whether the estimate has a payment line.
    InvoiceDetailsDialog(db::Table& header, db::DataSource& source,
        std::function<bool()> hasPaymentLine, QWidget* owner = nullptr);
    ~InvoiceDetailsDialog() override;

    /// InitPaymentMode: the mode of the header, the edits bound to the header.
    void InitPaymentMode();
    /// Creates, prepares and shows the dialog modally.
    static void edit(db::Table& header, db::DataSource& source,
        std::function<bool()> hasPaymentLine, QWidget* owner);

    void done(int result) override;

private:
    void buildLayout();
    void UpdateInvoiceTotals();
    void paymentModeClicked();
    void showPaymentBox();
    void confirm();
    void restoreFormats();

    db::Table& header_;
    db::DataSource& source_;
    std::function<bool()> hasPaymentLine_;
    double previous_ = 0; ///< fZenSei when the dialog opened
    double paid_ = 0; ///< fNyukin when the dialog opened
    QString previousFormat_;
    QString paidFormat_;
    bool formatsRestored_ = false;
    SalesAndTax sales_;
    ui::DbEdit* previousBox_ = nullptr; ///< DbZenSei
    ui::DbEdit* paidBox_ = nullptr; ///< DbNyukin
    QLineEdit* paidShown_ = nullptr; ///< EdNyukin
    QLineEdit* carried_ = nullptr; ///< EdKuri
    QLineEdit* salesShown_ = nullptr; ///< EdKin
    QLineEdit* taxShown_ = nullptr; ///< EdZei
    QLineEdit* invoice_ = nullptr; ///< EdSei
    controls::ChoiceGroup* mode_ = nullptr; ///< RbKubun
};

} // namespace rova::editor
