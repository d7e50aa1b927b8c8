#pragma once

#include "features/masters/pricebooks/pricebookimportdialog.h"

#include <array>

namespace rova::masters {

/// The 積算資料 import `TFrLoadSK` ("積算資料単価ﾃﾞｰﾀ入力"): the name conversion choice, the
/// conversion table from key ranges (分類２ - 表コード) to classification ranges with
/// "設定を保存", the over-long names count and file, and "更新" (enabled once a file is
/// chosen), which runs ImportSK.
class SKImportDialog : public PriceBookImportDialog {
    Q_OBJECT
public:
    SKImportDialog(PriceBookDialogSetup setup, QWidget* owner = nullptr);

protected:
    QLayout* keyBoxes() override;
    controls::ChoiceGroup* firstChoice() override { return conversion_; }
    bool fillRow(QStringList& row) override;
    void showRow(const QStringList& row) override;
    void clearBoxes() override;
    PriceBookCounts runImport(const PriceBookProgress& progress) override;
    void fileChosen(const QString& file) override;
    QList<QWidget*> resultButtons() override;

private:
    void padGroupCode(QLineEdit* box);

    controls::ChoiceGroup* conversion_ = nullptr;
    /// start 分類２, start 表コード, end 分類２, end 表コード, classification start, end
    std::array<QLineEdit*, 6> boxes_{};
};

} // namespace rova::masters
