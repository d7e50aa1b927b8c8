#pragma once

#include <QDialog>
#include <QStringList>

#include <array>

class QListWidget;

namespace rova::reports {

/// `TFrSelRep` (保存するﾚﾎﾟｰﾄﾌｧｲﾙを選択): checks which of the ten slots store their layout
/// file inside the estimate file.
class ReportSlotSelectDialog : public QDialog {
    Q_OBJECT
public:
    /// `items`: the slot list's texts; `stored`: the current store flags.
    ReportSlotSelectDialog(
        const QStringList& items, const std::array<bool, 10>& stored, QWidget* parent = nullptr);

    /// The flags as checked.
    std::array<bool, 10> stored() const;

    /// Shows the dialog modally; on OK `stored` takes the checked flags.
    static void choose(const QStringList& items, std::array<bool, 10>& stored, QWidget* parent);

private:
    QListWidget* list_ = nullptr;
};

} // namespace rova::reports
