/*
 * Implements the builder: each widget is made with parent_ as its parent and given a name, and
 * push buttons are set up for the form's EnterKey rule. OK and ｷｬﾝｾﾙ are wired to form_, which
 * inside() never changes, so a builder for a page still closes the whole dialog. Rows, columns and
 * field lists are built from variant items, and a caption string becomes a buddy label for the
 * control that follows it.
 */
#include "controls/formbuilder.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rova::controls {

namespace {

/// The first widget of `layout`, searched depth first; null when it holds none.
QWidget* firstWidget(QLayout* layout)
{
    // The search is depth first: a nested layout is searched before the items after it.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget())
            return item->widget();
        if (item->layout())
            if (QWidget* inner = firstWidget(item->layout()))
                return inner;
    }
    return nullptr;
}

/// The control a caption stands for: the widget at `item`, or the first one of its layout.
QWidget* controlAt(const FormBuilder::Item* item, const FormBuilder::Item* end)
{
    // Captions and stretches are passed over, so a caption followed by a stretch still names the
    // next control; null when none follows, and the caption then has no buddy.
    for (; item != end; ++item) {
        if (QWidget* const* widget = std::get_if<QWidget*>(item))
            return *widget;
        if (QLayout* const* layout = std::get_if<QLayout*>(item))
            return firstWidget(*layout);
    }
    return nullptr;
}

} // namespace

FormBuilder::FormBuilder(QWidget* form, EnterKey enter)
    : form_(form)
    , parent_(form)
    , enter_(enter)
{
}

FormBuilder::FormBuilder(QWidget* form, QAnyStringView name, const QString& title, EnterKey enter)
    : FormBuilder(form, enter)
{
    form->setObjectName(name);
    form->setWindowTitle(title);
}

FormBuilder FormBuilder::inside(QWidget* part) const
{
    // The copy keeps form_ and enter_; only the parent of new widgets changes.
    FormBuilder builder = *this;
    builder.parent_ = part;
    return builder;
}

QLabel* FormBuilder::label(QAnyStringView name, const QString& text) const
{
    return make<QLabel>(name, text);
}

QPushButton* FormBuilder::button(QAnyStringView name, const QString& text) const
{
    auto* made = make<QPushButton>(name, text);
    // Buttons in a dialog are auto-default, which makes a focused button take Enter; turning that
    // off leaves Enter to the default button.
    if (enter_ == EnterKey::DefaultButton)
        made->setAutoDefault(false);
    return made;
}

QPushButton* FormBuilder::defaultButton(QAnyStringView name, const QString& text) const
{
    auto* made = make<QPushButton>(name, text);
    made->setDefault(true);
    return made;
}

QPushButton* FormBuilder::cancelButton(QAnyStringView name) const
{
    QPushButton* made = button(name, QStringLiteral("ｷｬﾝｾﾙ"));
    auto* dialog = qobject_cast<QDialog*>(form_);
    // Q_ASSERT_X is compiled out of release builds, so there the check does nothing.
    Q_ASSERT_X(dialog, "FormBuilder::cancelButton", "the form is no dialog");
    // The dialog is the receiver, so the connection goes away with the dialog.
    QObject::connect(made, &QPushButton::clicked, dialog, &QDialog::reject);
    return made;
}

FormBuilder::DialogButtons FormBuilder::makeOkCancel(
    QAnyStringView okName, QAnyStringView cancelName) const
{
    // OK is made before ｷｬﾝｾﾙ, and Qt's default tab order follows the order in which widgets are
    // made.
    QPushButton* ok = defaultButton(okName, QStringLiteral("OK"));
    return {ok, cancelButton(cancelName)};
}

FormBuilder::DialogButtons FormBuilder::okCancel(
    QAnyStringView okName, QAnyStringView cancelName) const
{
    const DialogButtons buttons = makeOkCancel(okName, cancelName);
    // cancelButton, called in makeOkCancel, has already asserted that form_ is a dialog, which
    // this static_cast relies on.
    QObject::connect(
        buttons.ok, &QPushButton::clicked, static_cast<QDialog*>(form_), &QDialog::accept);
    return buttons;
}

QComboBox* FormBuilder::comboBox(QAnyStringView name, const QStringList& items) const
{
    auto* made = make<QComboBox>(name);
    made->addItems(items);
    return made;
}

QLabel* FormBuilder::caption(const QString& text, QWidget* control) const
{
    auto* made = new QLabel(text, parent_);
    // A caption without a control is named just "Caption" and gets no buddy.
    made->setObjectName((control ? control->objectName() : QString()) + QStringLiteral("Caption"));
    made->setBuddy(control);
    return made;
}

void FormBuilder::addItems(QBoxLayout& layout, std::initializer_list<Item> items) const
{
    // The loop walks pointers so controlAt can look past the current caption to the items that
    // follow it.
    for (const Item* item = items.begin(); item != items.end(); ++item) {
        if (QWidget* const* widget = std::get_if<QWidget*>(item))
            layout.addWidget(*widget);
        else if (QLayout* const* inner = std::get_if<QLayout*>(item))
            layout.addLayout(*inner);
        else if (const QString* text = std::get_if<QString>(item))
            layout.addWidget(caption(*text, controlAt(item + 1, items.end())));
        else
            layout.addStretch();
    }
}

QHBoxLayout* FormBuilder::row(std::initializer_list<Item> items) const
{
    // The layout is made without a parent; it gets one when the caller adds it to a layout or a
    // widget.
    auto* layout = new QHBoxLayout;
    addItems(*layout, items);
    return layout;
}

QVBoxLayout* FormBuilder::column(std::initializer_list<Item> items) const
{
    auto* layout = new QVBoxLayout;
    addItems(*layout, items);
    return layout;
}

QFormLayout* FormBuilder::fields(std::initializer_list<Field> lines) const
{
    auto* layout = new QFormLayout;
    for (const Field& line : lines) {
        QWidget* const* widget = std::get_if<QWidget*>(&line.control);
        // The variant holds only a widget or a layout, so std::get cannot fail once the widget
        // case is excluded.
        QLayout* inner = widget ? nullptr : std::get<QLayout*>(line.control);
        // A line without a caption uses the one-argument addRow, which spans both columns.
        if (line.caption.isEmpty() && widget)
            layout->addRow(*widget);
        else if (line.caption.isEmpty())
            layout->addRow(inner);
        else if (widget)
            layout->addRow(caption(line.caption, *widget), *widget);
        else
            layout->addRow(caption(line.caption, firstWidget(inner)), inner);
    }
    return layout;
}

} // namespace rova::controls
