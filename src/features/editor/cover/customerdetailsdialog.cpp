/*
 * Builds a dialog of five data-aware boxes bound to header fields. Each box carries its status
 * prompt in a dynamic property, and the dialog's event filter copies that prompt to status panel 0
 * when the box gains focus. OK moves the focus to itself, commits each box's link in turn and
 * accepts only when every commit succeeds. The cancel button is created hidden.
 */
#include "features/editor/cover/customerdetailsdialog.h"
#include "model/schema/fieldnames.h"

#include "controls/formbuilder.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/fielddatalink.h"
#include "platform/ui/modalrunner.h"
#include "platform/ui/statuspanels.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rova::editor {

namespace {

// One box's object name, header field, caption and status prompt.
struct DetailBox {
    const char* name;
    const char* field;
    const char* caption;
    const char* prompt;
};

const DetailBox kBoxes[] = {
    {"DbYubin", fld::fTYubin, "郵便番号", "郵便番号　入力（８文字以内）"},
    {"DbAdd1", fld::fTAdd1, "住所１", "住所１　入力（３２文字以内）"},
    {"DbAdd2", fld::fTAdd2, "住所２", "住所２　入力（３２文字以内）"},
    {"DbTel1", fld::fTTel1, "電話１", "電話番号１　入力（１５文字以内）"},
    {"DbTel2", fld::fTTel2, "電話２", "電話番号２　入力（１５文字以内）"},
};

// The property name written by the constructor and read back by eventFilter.
const char* kPromptProperty = "prompt";

} // namespace

CustomerDetailsDialog::CustomerDetailsDialog(db::DataSource& header, ui::StatusPanels& status,
    const QString& name1, const QString& name2, QWidget* owner)
    : QDialog(owner)
    , status_(status)
{
    const controls::FormBuilder form(this, "FrTisInfo", QStringLiteral("提出先　情報"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form.row({QStringLiteral("提出先名"),
        form.column({form.label("LbMei1", name1), form.label("LbMei2", name2)}),
        controls::stretch}));
    auto* fields = form.fields({});
    for (const DetailBox& box : kBoxes) {
        auto* edit = form.make<ui::DbEdit>(box.name);
        edit->setDataSource(&header);
        edit->setDataField(QString::fromLatin1(box.field));
        edit->setProperty(kPromptProperty, QString::fromUtf8(box.prompt));
        // Routes the box's focus events through this dialog's eventFilter.
        edit->installEventFilter(this);
        fields->addRow(form.caption(QString::fromUtf8(box.caption), edit), edit);
    }
    layout->addLayout(fields);
    QPushButton* ok = form.defaultButton("Button1", QStringLiteral("OK"));
    form.onClicked(ok, [this] { confirm(); });
    form.cancelButton("Button2")->hide();
    layout->addLayout(form.row({controls::stretch, ok}));
    // Fixes the dialog at the size its layout asks for.
    setFixedSize(sizeHint());
}

void CustomerDetailsDialog::showDetails(db::DataSource& header, ui::StatusPanels& status,
    const QString& name1, const QString& name2, QWidget* owner)
{
    CustomerDetailsDialog dialog(header, status, name1, name2, owner);
    ui::ModalRunner::run(dialog);
}

bool CustomerDetailsDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only FocusIn updates the panel, and the event still passes on to the box.
    if (event->type() == QEvent::FocusIn)
        status_.setText(0, watched->property(kPromptProperty).toString());
    return QDialog::eventFilter(watched, event);
}

void CustomerDetailsDialog::confirm()
{
    findChild<QPushButton*>(QStringLiteral("Button1"))->setFocus();
    for (auto* edit : findChildren<ui::DbEdit*>()) {
        // The first failed commit leaves the dialog open. Boxes committed before it keep their new
        // values.
        if (!edit->link().commit())
            return;
    }
    accept();
}

} // namespace rova::editor
