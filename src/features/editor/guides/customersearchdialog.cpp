/*
 * Builds and runs the customer search dialog. The constructor lays out three text boxes and the 検索
 * and ｷｬﾝｾﾙ buttons through the form builder. ask runs the dialog modally and returns the three
 * texts that search reads, but only when the dialog closed with OK. The search button goes through
 * finish, which turns a search with every box empty into a Cancel.
 */
#include "features/editor/guides/customersearchdialog.h"

#include "controls/formbuilder.h"
#include "platform/ui/imemode.h"
#include "platform/ui/modalrunner.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rova::editor {

CustomerSearchDialog::CustomerSearchDialog(QWidget* owner)
    : QDialog(owner)
{
    const controls::FormBuilder form(this, "FrSearchTis", QStringLiteral("提出先　検索"));
    firstName_ = form.make<QLineEdit>("EdTei1");
    secondName_ = form.make<QLineEdit>("EdTei2");
    telephone_ = form.make<QLineEdit>("EdTel1");
    ui::setImeMode(*firstName_, ui::ImeMode::Hiragana);
    ui::setImeMode(*secondName_, ui::ImeMode::Hiragana);
    ui::setImeMode(*telephone_, ui::ImeMode::Closed);
    QPushButton* searchButton
        = form.button("BtSearch", QStringLiteral("検索(&K)"), [this] { finish(); });
    // As the default button, 検索 is what Enter in a box presses, so Enter also goes through finish
    // rather than plain accept.
    searchButton->setDefault(true);
    QPushButton* cancel = form.button("BtCancel", QStringLiteral("ｷｬﾝｾﾙ(&C)"), [this] { reject(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form.row({form.caption(QStringLiteral("提出先上"), firstName_), firstName_}));
    layout->addLayout(
        form.row({form.caption(QStringLiteral("提出先下"), secondName_), secondName_}));
    layout->addLayout(form.row({form.caption(QStringLiteral("電話１"), telephone_), telephone_}));
    layout->addLayout(form.row({searchButton, cancel}));
    // Centres the dialog over the owner's top-level window; with no owner the window system places
    // it.
    if (owner)
        move(owner->window()->geometry().center() - rect().center());
}

std::optional<CustomerSearch> CustomerSearchDialog::ask(QWidget* owner)
{
    CustomerSearchDialog dialog(owner);
    if (ui::ModalRunner::run(dialog) != QDialog::Accepted)
        return std::nullopt;
    // The dialog still exists here, so its boxes can be read after the modal run has ended.
    return dialog.search();
}

CustomerSearch CustomerSearchDialog::search() const
{
    return {firstName_->text(), secondName_->text(), telephone_->text()};
}

// 検索 with every box empty is a Cancel.
void CustomerSearchDialog::finish()
{
    const CustomerSearch typed = search();
    if (typed.firstName.isEmpty() && typed.secondName.isEmpty() && typed.telephone.isEmpty())
        reject();
    else
        accept();
}

} // namespace rova::editor
