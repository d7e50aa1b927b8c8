/*
 * Shows the work item's name and a list of layouts. On OK, store writes the chosen layout number
 * into the current row of workItem_ with edit and post. chooseLayout first moves the cursor onto
 * the work item and builds the dialog only when the row is found. The constructor then reads that
 * same row, and store writes it.
 */
#include "features/editor/dialogs/printlayoutdialog.h"
#include "model/schema/fieldnames.h"

#include "controls/formbuilder.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/modalrunner.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rova::editor {

namespace {

/// Entry n of the list stands for layout n + 2; entry 0 for none.
constexpr int kLayoutOffset = 2;

} // namespace

PrintLayoutDialog::PrintLayoutDialog(db::Table& workItem, const QString& name, QWidget* owner)
    : QDialog(owner)
    , workItem_(workItem)
{
    const controls::FormBuilder form(this, "FrmLay", QStringLiteral("印刷レイアウト選択"));
    auto* workItemName = form.make<QLineEdit>("EdKouMei", name);
    workItemName->setReadOnly(true);
    workItemName->setFocusPolicy(Qt::NoFocus);
    workItemName->setStyleSheet(QStringLiteral("color: blue"));
    layouts_ = form.comboBox("CbLayout",
        {QStringLiteral("使用しない"), QStringLiteral("3"), QStringLiteral("4"),
            QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")});
    const int layout = workItem_.field(fld::fLayout).asInteger();
    // Stored layout n selects entry n - 2, so layout 5 selects entry 3 ("5"). A stored 0 keeps the
    // first entry, 使用しない.
    if (layout > 0 && layout - kLayoutOffset < layouts_->count())
        layouts_->setCurrentIndex(layout - kLayoutOffset);
    const auto buttons = form.okCancel("BtOk", "BtCancel", [this] { store(); });
    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addLayout(form.fields({{QStringLiteral("工事項目"), workItemName},
        {QStringLiteral("レイアウト番号"), layouts_}}));
    layoutBox->addLayout(form.row({controls::stretch, buttons.ok, buttons.cancel}));
    setFixedSize(sizeHint());
}

bool PrintLayoutDialog::chooseLayout(db::Table& workItems, const QString& key, int kouNo,
    const QString& name, QWidget* owner)
{
    // Returns false without showing a dialog when the estimate has no such work item.
    if (!workItems.findKey({key, kouNo}))
        return false;
    PrintLayoutDialog dialog(workItems, name, owner);
    return ui::ModalRunner::run(dialog) == QDialog::Accepted;
}

void PrintLayoutDialog::store()
{
    const int entry = layouts_->currentIndex();
    workItem_.edit();
    // Entry 0, or no current entry (-1), stores 0; entry 4 stores layout 6.
    workItem_.field(fld::fLayout).setAsInteger(entry <= 0 ? 0 : entry + kLayoutOffset);
    workItem_.post();
    accept();
}

} // namespace rova::editor
