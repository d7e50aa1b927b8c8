#pragma once

#include "controls/named.h"
#include "platform/ui/guarded.h"

#include <QAbstractButton>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>
#include <variant>

class QBoxLayout;
class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace rova::controls {

/// The free space of a row or column: what follows it goes to the far end.
struct Stretch { };
inline constexpr Stretch stretch{};

/// Builds the widgets and layouts of one form (a dialog, or a page or box of it) the way every
/// form of the program is built:
/// - every widget it makes is named: controls by the design's component name, and a caption
///   (a label put before a control) by its control's name followed by "Caption";
/// - its push buttons take the Enter key as the form says (EnterKey);
/// - click handlers run through ui::guard, so no exception crosses Qt's event dispatch.
///
///     controls::FormBuilder form(this, "FrmSetSu", u"ｾｯﾄ数入力"_s);
///     count_ = form.make<QLineEdit>("eSu");
///     const auto buttons = form.okCancel("BtOK", "BtCancel", [this] { confirm(); });
///     auto* layout = new QVBoxLayout(this);
///     layout->addLayout(form.row({form.label("Label3", u"ｾｯﾄ数"_s), count_}));
///     layout->addLayout(form.row({buttons.ok, buttons.cancel}));
class FormBuilder {
public:
    /// Which push button the Enter key presses.
    enum class EnterKey {
        FocusedButton, ///< the button with the focus, else the default button (Qt's rule)
        DefaultButton, ///< always the default button; a focused button takes only Space
    };
    /// A place in a row or column: a control, a layout, a caption for the control that follows
    /// it, or the free space.
    using Item = std::variant<QWidget*, QLayout*, QString, Stretch>;
    /// A line of a field list: the caption and its control (a widget or a layout). A line
    /// without caption spans the list.
    struct Field {
        QString caption;
        std::variant<QWidget*, QLayout*> control;
    };
    /// The buttons okCancel makes.
    struct DialogButtons {
        QPushButton* ok;
        QPushButton* cancel;
    };

    /// A builder for the widgets of `form`.
    explicit FormBuilder(QWidget* form, EnterKey enter = EnterKey::FocusedButton);
    /// The same, and names the form (the design's form name) and gives it its title.
    FormBuilder(QWidget* form, QAnyStringView name, const QString& title,
        EnterKey enter = EnterKey::FocusedButton);

    /// A builder for the widgets of `part` (a page or a box of this form), with the form's
    /// rules; its Cancel buttons still close the form.
    FormBuilder inside(QWidget* part) const;
    /// The widget the made widgets belong to.
    QWidget* parent() const { return parent_; }

    /// A new W(args..., parent()) named `name`.
    template <class W, class... Args> W* make(QAnyStringView name, Args&&... args) const
    {
        return named(new W(std::forward<Args>(args)..., parent_), name);
    }
    QLabel* label(QAnyStringView name, const QString& text) const;
    /// A label that names `control`: it is called by the control's name + "Caption" and is
    /// the control's buddy. Rows, columns and field lists make their captions with it.
    QLabel* caption(const QString& text, QWidget* control) const;
    /// A push button that takes Enter by the form's rule.
    QPushButton* button(QAnyStringView name, const QString& text) const;
    /// The same, running `onClick` guarded when it is clicked.
    template <class Handler>
    QPushButton* button(QAnyStringView name, const QString& text, Handler onClick) const
    {
        QPushButton* made = button(name, text);
        onClicked(made, std::move(onClick));
        return made;
    }
    /// The form's default button: Enter presses it wherever the focus is not on another
    /// button that takes Enter.
    QPushButton* defaultButton(QAnyStringView name, const QString& text) const;
    /// "ｷｬﾝｾﾙ": rejects the dialog the builder was made for.
    QPushButton* cancelButton(QAnyStringView name) const;
    /// "OK" (the default button; it accepts the dialog) and "ｷｬﾝｾﾙ".
    DialogButtons okCancel(QAnyStringView okName, QAnyStringView cancelName) const;
    /// The same with OK running `onOk` guarded instead; `onOk` closes the dialog itself.
    template <class Handler>
    DialogButtons okCancel(QAnyStringView okName, QAnyStringView cancelName, Handler onOk) const
    {
        const DialogButtons buttons = makeOkCancel(okName, cancelName);
        onClicked(buttons.ok, std::move(onOk));
        return buttons;
    }
    /// A combo box offering `items`.
    QComboBox* comboBox(QAnyStringView name, const QStringList& items) const;

    /// Runs `handler` guarded whenever `button` is clicked (or toggled by its shortcut).
    template <class Handler> void onClicked(QAbstractButton* button, Handler handler) const
    {
        QObject::connect(button, &QAbstractButton::clicked, parent_, ui::guard(std::move(handler)));
    }

    /// The items side by side, left to right, each in its natural width; `stretch` takes the
    /// free space (where no item does, wide controls share it).
    QHBoxLayout* row(std::initializer_list<Item> items) const;
    /// The items one below the other.
    QVBoxLayout* column(std::initializer_list<Item> items) const;
    /// Captions in a column on the left, their controls to the right.
    QFormLayout* fields(std::initializer_list<Field> lines) const;

private:
    DialogButtons makeOkCancel(QAnyStringView okName, QAnyStringView cancelName) const;
    void addItems(QBoxLayout& layout, std::initializer_list<Item> items) const;

    QWidget* form_;
    QWidget* parent_;
    EnterKey enter_;
};

} // namespace rova::controls
