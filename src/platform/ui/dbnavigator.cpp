/*
 * A row of ten tool buttons that move through and edit the active data set of a data source. Each
 * click runs beforeAction, the action and onClick inside one guarded call, then updateButtons
 * enables the buttons from the set's state. Changes of the source call updateButtons as well.
 * Moving works on any data set; insert, delete, edit, post, cancel and refresh act only when the
 * set is a db::Table.
 */
#include "dbnavigator.h"

#include "dataediting.h"
#include "deleteconfirmation.h"
#include "guarded.h"

#include "platform/db/datasource.h"
#include "platform/db/table.h"

#include <QHBoxLayout>
#include <QToolButton>

#include <array>

namespace rova::ui {

namespace {

// Describes one button: its flag, the object name used to find it again, its text glyph and its
// tool tip.
struct ButtonInfo {
    NavButton button;
    const char* name;
    const char* glyph;
    const char* hint;
};

const std::array<ButtonInfo, 10>& buttonInfos()
{
    // The table's order is the buttons' left-to-right order in the layout.
    static const std::array<ButtonInfo, 10> infos{{
        {NavButton::First, "nbFirst", "|◀", "先頭レコード"},
        {NavButton::Prior, "nbPrior", "◀", "前レコード"},
        {NavButton::Next, "nbNext", "▶", "次レコード"},
        {NavButton::Last, "nbLast", "▶|", "最終レコード"},
        {NavButton::Insert, "nbInsert", "+", "挿入"},
        {NavButton::Delete, "nbDelete", "−", "削除"},
        {NavButton::Edit, "nbEdit", "▲", "編集"},
        {NavButton::Post, "nbPost", "✓", "登録"},
        {NavButton::Cancel, "nbCancel", "✕", "キャンセル"},
        {NavButton::Refresh, "nbRefresh", "↻", "再表示"},
    }};
    return infos;
}

constexpr NavButtons allButtons = NavButtons(0x3ff);

} // namespace

DbNavigator::DbNavigator(QWidget* parent)
    : QWidget(parent)
    , visible_(allButtons)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const ButtonInfo& info : buttonInfos()) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(info.name));
        b->setText(QString::fromUtf8(info.glyph));
        b->setToolTip(QString::fromUtf8(info.hint));
        // The buttons never take the focus, so a click leaves it where it was.
        b->setFocusPolicy(Qt::NoFocus);
        const NavButton which = info.button;
        // The flag is captured by value, so each button runs its own action.
        connect(b, &QToolButton::clicked, this, [this, which] { press(which); });
        layout->addWidget(b);
    }
    updateButtons();
}

QToolButton* DbNavigator::button(NavButton which) const
{
    // Buttons are looked up by object name; a flag that is not in the table gives null.
    for (const ButtonInfo& info : buttonInfos())
        if (info.button == which)
            return findChild<QToolButton*>(QString::fromLatin1(info.name));
    return nullptr;
}

void DbNavigator::setDataSource(db::DataSource* source)
{
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source)
        followDataSource(*source, this, &DbNavigator::updateButtons);
    updateButtons();
}

void DbNavigator::setVisibleButtons(NavButtons buttons)
{
    visible_ = buttons;
    for (const ButtonInfo& info : buttonInfos())
        button(info.button)->setVisible(buttons.testFlag(info.button));
}

db::DataSet* DbNavigator::dataSet() const
{
    return activeDataSet(source_);
}

db::Table* DbNavigator::table() const
{
    return dynamic_cast<db::Table*>(dataSet());
}

void DbNavigator::press(NavButton which)
{
    // A throw from beforeAction skips both the action and onClick.
    guarded([&] {
        if (events_.beforeAction)
            events_.beforeAction(*this, which);
        run(which);
        if (events_.onClick)
            events_.onClick(*this, which);
    });
    // The buttons are updated even when the guarded call failed.
    updateButtons();
}

void DbNavigator::run(NavButton which)
{
    db::DataSet* set = dataSet();
    if (!set)
        return;
    db::Table* t = table();
    // Moving works on any data set, and refresh does nothing unless the set is a Table.
    switch (which) {
    case NavButton::First:
        return set->first();
    case NavButton::Prior:
        return set->prior();
    case NavButton::Next:
        return set->next();
    case NavButton::Last:
        return set->last();
    case NavButton::Refresh:
        if (t)
            t->refresh();
        return;
    default:
        break;
    }
    if (!t)
        return;
    switch (which) {
    case NavButton::Insert:
        return t->insert();
    case NavButton::Delete:
        // An empty table deletes nothing; with confirmDelete_ set, the user must confirm first.
        if (!t->isEmpty() && (!confirmDelete_ || ui::confirmDelete()))
            t->deleteRecord();
        return;
    case NavButton::Edit:
        return t->edit();
    case NavButton::Post:
        return t->post();
    case NavButton::Cancel:
        return t->cancel();
    default:
        return;
    }
}

void DbNavigator::updateButtons()
{
    db::DataSet* set = dataSet();
    const bool active = set != nullptr;
    const bool editable = table() != nullptr;
    const bool editing = active && set->isEditing();
    // A failing isEmpty counts as empty, which keeps Delete disabled.
    const bool empty = !active || readSafely<bool>([&] { return set->isEmpty(); }, true);
    // Without a data set, atStart and atEnd are both true, so all four move buttons are off.
    const bool atStart = !active || set->bof();
    const bool atEnd = !active || set->eof();
    auto enable = [this](NavButton which, bool on) { button(which)->setEnabled(on); };
    enable(NavButton::First, !atStart);
    enable(NavButton::Prior, !atStart);
    enable(NavButton::Next, !atEnd);
    enable(NavButton::Last, !atEnd);
    enable(NavButton::Insert, editable);
    enable(NavButton::Delete, editable && !empty);
    // Edit is off while the set is editing; Post and Cancel are on only then.
    enable(NavButton::Edit, editable && !editing);
    enable(NavButton::Post, editing);
    enable(NavButton::Cancel, editing);
    enable(NavButton::Refresh, active);
}

} // namespace rova::ui
