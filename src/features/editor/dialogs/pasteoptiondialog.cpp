/*
 * Asks where to paste. The default 行末 button accepts and the other button rejects. pasteAtEnd maps
 * Accepted to true, so closing with Esc or the title bar also means pasting before the selected
 * line. The dialog fixes its size to its hint and beeps when it is constructed.
 */
#include "features/editor/dialogs/pasteoptiondialog.h"

#include "controls/formbuilder.h"
#include "platform/ui/baremnemonics.h"
#include "platform/ui/beep.h"
#include "platform/ui/modalrunner.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace rova::editor {

PasteOptionDialog::PasteOptionDialog(QWidget* owner)
    : QDialog(owner)
{
    const controls::FormBuilder form(this, "FrmPst", QStringLiteral("貼り付けｵﾌﾟｼｮﾝ"));
    QPushButton* atEnd = form.defaultButton("Button1", QStringLiteral("行末に貼り付ける(&L)"));
    connect(atEnd, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* beforeLine = form.button(
        "Button2", QStringLiteral("選択行の前に貼り付ける(&M)"), [this] { reject(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(atEnd);
    layout->addWidget(beforeLine);
    setFixedSize(sizeHint());
    ui::takeBareMnemonics(*this);
    ui::Beep::sound();
}

bool PasteOptionDialog::pasteAtEnd(QWidget* owner)
{
    PasteOptionDialog dialog(owner);
    return ui::ModalRunner::run(dialog) == QDialog::Accepted;
}

} // namespace rova::editor
