#pragma once

#include "model/rounding.h"

#include <QDialog>

class QTableWidget;

namespace rova::db {
class Table;
}

namespace rova::editor {

/// The amount summary 金額表示 (TFrmKinH): every total of the estimate header as a list of
/// titles and figures (StrKinH); an invoice (print title 2) adds the previous invoice, the
/// payment, the carried balance and this month's invoice amount.
class AmountSummaryDialog : public QDialog {
    Q_OBJECT
public:
    /// What the summary takes from the settings: the titles of the cost classes other 1 and
    /// other 2 (fBunMei1, fBunMei2) and the amount rounding.
    struct Settings {
        QStringList otherNames;
        model::RoundingMode amountRounding = model::RoundingMode::HalfAwayFromZero;
    };

    /// The summary of the row `header` stands on.
    AmountSummaryDialog(db::Table& header, const Settings& settings, QWidget* owner = nullptr);

    /// Shows the summary modally.
    static void show(db::Table& header, const Settings& settings, QWidget* owner);

    /// The rows as shown: title and figure.
    QList<QPair<QString, QString>> rows() const;

private:
    void fill(const QList<QPair<QString, QString>>& rows);
    int titleColumnWidth(const QList<QPair<QString, QString>>& rows) const;

    QTableWidget* grid_ = nullptr; ///< StrKinH
};

} // namespace rova::editor
