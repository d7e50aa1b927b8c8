/*
 * Shows a modal check list with one checkable entry per report slot text, each entry checked when
 * its store flag is set, and hands the checked flags back only when the dialog is accepted. The
 * constructor fills the list from `items` and `stored`, stored() reads the check states back, and
 * choose() runs the dialog and overwrites the caller's flags on OK, leaving them untouched
 * otherwise.
 */
#include "features/reports/estimate/reportslotselectdialog.h"

#include "controls/formbuilder.h"
#include "platform/ui/modalrunner.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace rova::reports {

ReportSlotSelectDialog::ReportSlotSelectDialog(
    const QStringList& items, const std::array<bool, 10>& stored, QWidget* parent)
    : QDialog(parent)
{
    const controls::FormBuilder form(this, "FrSelRep", QStringLiteral("保存するﾚﾎﾟｰﾄﾌｧｲﾙを選択"));
    list_ = form.make<QListWidget>("CkRep2");
    // Entries stop at whichever runs out first, the texts or the ten flags: with 12 texts only the
    // first 10 appear, and with 4 texts only 4 appear.
    for (int i = 0; i < items.size() && i < int(stored.size()); ++i) {
        auto* item = new QListWidgetItem(items[i], list_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(stored[std::size_t(i)] ? Qt::Checked : Qt::Unchecked);
    }
    // Only OK is given a callback, which accepts the dialog; choose() treats any other result as
    // leaving the flags unchanged.
    const auto buttons = form.okCancel("Button1", "Button2", [this] { accept(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(form.label("Label1", QStringLiteral("見積書をﾚﾎﾟｰﾄﾌｧｲﾙ付きで保存する場合")));
    layout->addWidget(
        form.label("Label2", QStringLiteral("保存するﾚﾎﾟｰﾄﾌｧｲﾙを選択してください。")));
    layout->addWidget(list_);
    layout->addLayout(form.row({buttons.ok, buttons.cancel}));
}

std::array<bool, 10> ReportSlotSelectDialog::stored() const
{
    // Starts all false, so slots without a list entry come back unchecked; for example, 4 entries
    // leave flags 4 to 9 false.
    std::array<bool, 10> flags{};
    for (int i = 0; i < list_->count() && i < int(flags.size()); ++i)
        flags[std::size_t(i)] = list_->item(i)->checkState() == Qt::Checked;
    return flags;
}

void ReportSlotSelectDialog::choose(
    const QStringList& items, std::array<bool, 10>& stored, QWidget* parent)
{
    ReportSlotSelectDialog dialog(items, stored, parent);
    if (ui::ModalRunner::run(dialog) == QDialog::Accepted)
        stored = dialog.stored();
}

} // namespace rova::reports
