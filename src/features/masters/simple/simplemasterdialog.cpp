/*
 * Turns a SimpleMaster description into a configured master table dialog. The constructor applies
 * the count placement, close caption, button placement, required code and size. The first show
 * centres the window on the screen when the description asks for that. ShowSimpleMaster builds one
 * such dialog and runs it modally.
 */
#include "features/masters/simple/simplemasterdialog.h"

#include "controls/recordgrid.h"
#include "platform/db/session.h"

#include <QScreen>

#include <QShowEvent>
#include <algorithm>

namespace rova::masters {

SimpleMasterDialog::SimpleMasterDialog(
    const SimpleMaster& master, db::Session& session, QWidget* owner)
    : MasterTableDialog(session, QString::fromLatin1(master.alias),
        QString::fromLatin1(master.table), master.formName, master.caption, master.columns, owner)
    , centring_(master.centring)
{
    if (master.countPlace == CountPlace::AboveGrid)
        showCountAboveGrid("LbCount");
    setCloseCaption(master.closeCaption);
    if (master.buttonsBelowGrid)
        placeButtonsBelowGrid();
    // The cell editor stays open on the current cell: typing goes straight into it.
    grid().setOptions(grid().options() | ui::DataGridOption::AlwaysShowEditor);
    // The first column is taken as the code column, the order SimpleMaster requires of its
    // columns.
    if (master.codeRequired)
        table().field(master.columns.front().field).setRequired(true);
    if (master.sizeable) {
        resize(760, 420);
    } else {
        // A fixed size is 60 pixels plus every column's width, at least 460 wide. For example,
        // suppliers give 60 + 40 + 420 = 520 by 400.
        int width = 60;
        for (const controls::MasterColumn& column : master.columns)
            width += column.width;
        setFixedSize(std::max(width, 460), 400);
    }
}

void SimpleMasterDialog::showEvent(QShowEvent* event)
{
    MasterTableDialog::showEvent(event);
    // centred_ limits centring to the first show, so showing the dialog again does not move it;
    // without a screen there is nothing to centre on.
    if (centred_ || centring_ != Centring::Screen || !screen())
        return;
    centred_ = true;
    // The frame geometry includes the window decoration, so the whole window is centred in the
    // screen's available area.
    QRect frame = frameGeometry();
    frame.moveCenter(screen()->availableGeometry().center());
    move(frame.topLeft());
}

void ShowSimpleMaster(const SimpleMaster& master, db::Session& session, QWidget* owner)
{
    SimpleMasterDialog dialog(master, session, owner);
    ui::ModalRunner::run(dialog);
}

} // namespace rova::masters
