/*
 * Installs itself as the ModalRunner hook while it lives and restores the replaced hook in its
 * destructor, so scripts can nest. Each registration pairs a match test with a handler. handle
 * records every dialog's name in shown_, tries the registrations newest first and returns the
 * first matching handler's result as the modal result. A dialog that nothing matches goes to the
 * failure handler and is rejected. The file helpers either set the answer directly or work the
 * dialog's own widgets, found by their object names.
 */
#include "dialogscript.h"

#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace rova::ui {

namespace {

QString className(const QDialog& dialog)
{
    return QString::fromLatin1(dialog.metaObject()->className());
}

bool matchesKey(const QDialog& dialog, const QString& key)
{
    const QString name = className(dialog);
    // Example: the key "ColorDialog" matches objectName "ColorDialog", class "ColorDialog" or
    // class "rova::ui::ColorDialog", but not class "MyColorDialog".
    return dialog.objectName() == key || name == key || name.endsWith(QStringLiteral("::") + key);
}

/// Chooses the entry of a file dialog's type list that starts with `fileType` as its user does,
/// with the arrow keys on the list; false when it has no such entry.
bool chooseFileType(QDialog& dialog, const QString& fileType)
{
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (!types)
        return false;
    int wanted = -1;
    for (int i = 0; i < types->count() && wanted < 0; ++i)
        if (types->itemText(i).startsWith(fileType))
            wanted = i;
    if (wanted < 0)
        return false;
    // Each key press must move the index; if the index stays put, the entry cannot be reached and
    // the loop ends with false instead of spinning.
    while (types->currentIndex() != wanted) {
        const int before = types->currentIndex();
        QKeyEvent key(
            QEvent::KeyPress, before < wanted ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
        QCoreApplication::sendEvent(types, &key);
        if (types->currentIndex() == before)
            return false;
    }
    return true;
}

} // namespace

DialogScript::DialogScript(FailureHandler onFailure)
    : onFailure_(std::move(onFailure))
    , previous_(ModalRunner::setHook([this](QDialog& d) { return handle(d); }))
{
}

DialogScript::~DialogScript()
{
    ModalRunner::setHook(std::move(previous_));
}

void DialogScript::on(const QString& key, Handler handler)
{
    add([key](QDialog& d) { return matchesKey(d, key); }, std::move(handler));
}

void DialogScript::answerFile(const QString& dialogName, const QString& path)
{
    on(dialogName, [path](QDialog& d) {
        static_cast<QFileDialog&>(d).selectFile(path);
        return int(QDialog::Accepted);
    });
}

void DialogScript::typeFile(
    const QString& dialogName, const QString& name, const QString& fileType, TypeChosen when)
{
    on(dialogName, [name, fileType, when](QDialog& d) {
        auto* nameBox = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* buttons = d.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        // Without the named name box and button box the script has nothing to type into, so it
        // cancels.
        if (!nameBox || !buttons)
            return int(QDialog::Rejected);
        if (when == TypeChosen::AfterName)
            nameBox->setText(name);
        if (!fileType.isEmpty() && !chooseFileType(d, fileType))
            return int(QDialog::Rejected);
        if (when == TypeChosen::BeforeName)
            nameBox->setText(name);
        // Clicking accept lets the dialog run its own checks; any modal question they raise passes
        // through the hook again, and the dialog's result decides what is returned.
        for (QAbstractButton* button : buttons->buttons()) {
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                button->click();
        }
        return d.result() == QDialog::Accepted ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
}

void DialogScript::answerColor(const QColor& color)
{
    on(QStringLiteral("ColorDialog"), [color](QDialog& d) {
        static_cast<QColorDialog&>(d).setCurrentColor(color);
        return int(QDialog::Accepted);
    });
}

void DialogScript::answerText(const QString& text)
{
    on(QStringLiteral("InputQuery"), [text](QDialog& d) {
        static_cast<QInputDialog&>(d).setTextValue(text);
        return int(QDialog::Accepted);
    });
}

void DialogScript::reject(const QString& key)
{
    on(key, [](QDialog&) { return int(QDialog::Rejected); });
}

void DialogScript::add(Match match, Handler handler)
{
    handlers_.emplace_back(std::move(match), std::move(handler));
}

int DialogScript::handle(QDialog& dialog)
{
    shown_.append(dialog.objectName().isEmpty() ? className(dialog) : dialog.objectName());
    // Going through the list in reverse makes the newest matching registration win.
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
        if (it->first(dialog))
            return it->second(dialog);
    }
    onFailure_(QStringLiteral("unexpected dialog: ") + shown_.back());
    return QDialog::Rejected;
}

} // namespace rova::ui
