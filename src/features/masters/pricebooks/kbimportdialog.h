#pragma once

#include "features/masters/pricebooks/pricebookimportdialog.h"

#include <array>

namespace rova::masters {

/// The 建設物価 import `TFrLoadKB` ("建設物価ﾃﾞｰﾀ入力"): the file kind (CSV or fixed-length,
/// chosen by the file's extension and changeable), the conversion table from price-book code
/// ranges (大-中-小) to classification ranges, and "更新", which runs ImportKB.
class KBImportDialog : public PriceBookImportDialog {
    Q_OBJECT
public:
    KBImportDialog(PriceBookDialogSetup setup, QWidget* owner = nullptr);

protected:
    QLayout* keyBoxes() override;
    controls::ChoiceGroup* firstChoice() override { return fileKind_; }
    bool fillRow(QStringList& row) override;
    void showRow(const QStringList& row) override;
    void clearBoxes() override;
    PriceBookCounts runImport(const PriceBookProgress& progress) override;
    void fileChosen(const QString& file) override;

private:
    controls::ChoiceGroup* fileKind_ = nullptr;
    std::array<QLineEdit*, 8> boxes_{}; ///< start 大 中 小, end 大 中 小, classification start, end
};

} // namespace rova::masters
