#pragma once

#include "documents/undostep.h"
#include "features/editor/amounts/amountrescale.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;

namespace rova::editor {

/// What the amount setting takes from the settings record: the bands of 初期設定に戻す
/// (fTHasu1 to fTHasu6) and the adjustment line's kind and code (fHaHin, fHaHinCD).
struct AmountSettingDefaults {
    AmountBandCodes bands{};
    int adjustmentKind = 0;
    int adjustmentCode = 0;
};

/// The amount setting 金額設定 (TFrmKin): brings the amount or the cost of the estimate or of
/// the shown work item to a typed total by rescaling the material prices (AmountRescale).
/// The bands and exclusions are kept in kinset.dat of the work folder. OK changes the estimate
/// as one undo step; 試算 and 新規見積書 hand the checked request to the trial.
class AmountSettingDialog : public QDialog {
    Q_OBJECT
public:
    /// What the dialog asks of the editor.
    struct Hooks {
        /// Runs the rescaling as one step of 元に戻す.
        documents::UndoStep undoStep;
        /// The estimate changed: the editor shows it again.
        std::function<void()> showChanged;
        /// 試算 (`newEstimate` false) or 新規見積書 (true) with the checked request; true when
        /// the dialog is to run its OK (the preview's 確定) and false to close it with OK
        /// after a new estimate; nothing when it stays open.
        std::function<std::optional<bool>(AmountSettingDialog& dialog, bool newEstimate)> trial;
    };

    AmountSettingDialog(const model::EngineScope& scope, const AmountSettingDefaults& defaults,
        const QString& settingsFile, Hooks hooks, QWidget* owner = nullptr);

    /// LoadCurrentTotals: the amount and cost of work item `kouNo` (0 the estimate).
    void LoadCurrentTotals(int kouNo);

    /// The dialog's options as checked by the last OK or trial.
    const AmountSettingOptions& options() const { return options_; }
    double target() const { return target_; }
    int workItem() const { return kouNo_; }
    AmountMeasure measure() const;
    /// The adjustment line of the last rescaling, kept while the dialog lives.
    std::pair<int, int> adjustmentLine() const { return adjustment_; }
    void setAdjustmentLine(std::pair<int, int> line) { adjustment_ = line; }

    /// The first step of OK and of the trial: checks the boxes (a message and the focus on
    /// the box at fault), then keeps the options and saves kinset.dat. False when refused.
    bool validateAndSave();
    /// True for a ratio that changes the estimate; otherwise says why nothing changes.
    bool usable(const AmountRatio& ratio);

private:
    void buildLayout();
    QWidget* makeAmountBox();
    QWidget* makeBandBox();
    QWidget* makeExclusionBox();
    void loadSettingsFile();
    void restoreDefaultBands();
    void showCurrentTotal();
    bool refuse(QLineEdit& box, const QString& message);
    void saveSettingsFile();
    void tellSettingsFileFailure();
    void confirm();
    void runTrial(bool newEstimate);

    model::EngineScope scope_;
    AmountSettingDefaults defaults_;
    QString settingsFile_;
    Hooks hooks_;
    AmountSettingOptions options_;
    double target_ = 0;
    int kouNo_ = 0;
    AmountTotals amount_;
    AmountTotals cost_;
    std::pair<int, int> adjustment_{0, 0};
    QString settingsFileFailure_; ///< why kinset.dat was not written, until it is told
    QComboBox* measure_ = nullptr; ///< Combo1
    QLineEdit* current_ = nullptr; ///< Edit1
    QLineEdit* targetBox_ = nullptr; ///< Edit2
    std::array<QComboBox*, 6> bands_{}; ///< ComboT1 to ComboT6
    std::array<QLineEdit*, 5> kinds_{}; ///< EdHsyCD1 to EdHsyCD5
    std::array<QLineEdit*, 5> codes_{}; ///< EdHinCD1 to EdHinCD5
};

} // namespace rova::editor
