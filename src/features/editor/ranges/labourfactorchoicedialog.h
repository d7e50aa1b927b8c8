#pragma once

#include <QDialog>

#include <array>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rova::db {
class Table;
}

namespace rova::model {
struct LabourFactorRequest;
}

namespace rova::ui {
class StringGrid;
}

namespace rova::editor {

/// The line whose labour factors are offered: its code, name and master factors 1 to 5
/// (nullopt for an empty one).
struct LabourFactorLine {
    QString code;
    QString name;
    std::array<std::optional<double>, 5> factors;
};

/// The labour-factor choice 歩掛選択 (TFrSelKake): the five slots of a line with their names
/// (from the item kind) and the line's master factors; OK or a double click chooses the
/// current row. Its results: ChosenFactor, ChosenSlot (0 and 0 for a slot without factor),
/// ChosenName and the box ﾃﾞﾌｫﾙﾄにする.
class LabourFactorChoiceDialog : public QDialog {
    Q_OBJECT
public:
    /// `itemKinds`: the item kinds (Q7HINCD), whose slot names the rows show.
    explicit LabourFactorChoiceDialog(db::Table& itemKinds, QWidget* owner = nullptr);

    /// The slot a formula line's labour factor comes from, chosen by the user (1 to 5); nullopt
    /// when the choice was cancelled.
    static std::optional<int> chooseSlot(
        const model::LabourFactorRequest& request, db::Table& itemKinds, QWidget* owner = nullptr);

    /// FillLabourFactorChoices: the slot names of item kind `itemKind` and the factors of
    /// `line`, then the dialog fits them.
    void FillLabourFactorChoices(int itemKind, const LabourFactorLine& line);
    /// The two message lines LbMsg1 and LbMsg2.
    void setMessages(const QString& first, const QString& second);
    /// The cancel button is offered; without it the dialog closes only by OK.
    void setCancelShown(bool shown);

    double ChosenFactor() const { return chosenFactor_; }
    int ChosenSlot() const { return chosenSlot_; }
    const QString& ChosenName() const { return chosenName_; }
    /// ﾃﾞﾌｫﾙﾄにする is ticked.
    bool makeDefault() const;
    /// The grid's current row: the slot 1 to 5.
    int currentSlot() const;

    void reject() override;

private:
    void build();
    void FitLabourFactorDialog();
    /// BtnOkClick: the results from the current row.
    void choose();

    db::Table& itemKinds_;
    ui::StringGrid* grid_ = nullptr; ///< StrSelGrd1
    QLineEdit* code_ = nullptr; ///< EdKake1
    QLineEdit* name_ = nullptr; ///< EdKake2
    QLabel* message1_ = nullptr; ///< LbMsg1
    QLabel* message2_ = nullptr; ///< LbMsg2
    QPushButton* cancel_ = nullptr; ///< BtnCancel
    QCheckBox* default_ = nullptr; ///< CkDef
    double chosenFactor_ = 0;
    int chosenSlot_ = 0;
    QString chosenName_;
};

} // namespace rova::editor
