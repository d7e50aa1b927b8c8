#pragma once

#include "features/editor/ranges/batchconversion.h"

#include <QDialog>

#include <optional>
#include <utility>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace rova::editor {

/// The batch conversions of 範囲処理 on one form (TFrmTan and its four forms): the range
/// 計算範囲 `Edit1` to `Edit2`, the choice `Combo1`, the rate "×" `Edit3` "％" and the
/// rounding place `Edit4`; 単価/原価一括変換 (TFrmTan1) add the compound values `RgFuku`,
/// 歩掛一括変更 (TFrmTan4) the rounding `Combo2`. OK refuses a wrong range, a rate that is
/// no whole number and a rounding place out of its limits, and stays open; after its OK the
/// caller runs the conversion the dialog describes.
class BatchConversionDialog : public QDialog {
    Q_OBJECT
public:
    /// `kind`: the conversion; `lineCount`: the lines of the shown work item; `marked`: the
    /// line numbers of the two marked rows, when exactly two are; `priceRate`: the estimate's
    /// 単価率 fTRitsu as stored.
    BatchConversionDialog(ConversionKind kind, int lineCount,
        std::optional<std::pair<int, int>> marked, const QString& priceRate,
        QWidget* owner = nullptr);

    /// The conversion OK accepted (its work item still to be set).
    const ConversionRequest& request() const { return request_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool priceConversion() const;
    bool quantityConversion() const;
    void build();
    QStringList sources() const;
    void sourceChosen(int index);
    void setRateEditable(bool editable);
    void fillEmptyRange();
    /// OK: the common checks, the conversion's own, then the dialog closes.
    void confirm();
    bool readRange();
    bool readNumbers();
    bool digitsWithinLimits();

    const ConversionKind kind_;
    const int lineCount_;
    const QString priceRate_;
    ConversionRequest request_;
    QLineEdit* first_ = nullptr; ///< Edit1
    QLineEdit* last_ = nullptr; ///< Edit2
    QComboBox* source_ = nullptr; ///< Combo1
    QLineEdit* rate_ = nullptr; ///< Edit3
    QLabel* digitsTitle_ = nullptr; ///< Label6
    QLineEdit* digits_ = nullptr; ///< Edit4
    QGroupBox* compoundValues_ = nullptr; ///< RgFuku
    QButtonGroup* compoundChoice_ = nullptr;
    QComboBox* rounding_ = nullptr; ///< Combo2
};

} // namespace rova::editor
