/*
 * Edits which catalogue columns a grid layout shows, in which order and how wide. Both lists hold
 * catalogue indexes in Qt::UserRole: the left list holds the shown columns in order, and the right
 * list holds the whole catalogue. fillList, addColumn and removeColumn end in redrawSource, which
 * copies the left list's order into draft_ and flags used catalogue rows in UserRole+1 for
 * addColumn and updateAddButton. Widths are kept only in draft_, by catalogue index, and are
 * stored from the width box when it loses focus. OK writes draft_ either to the layout's default
 * file or to a temporary file handed to apply_.
 */
#include "features/settings/columnlayoutdialog.h"

#include "controls/blockmovelist.h"
#include "controls/formbuilder.h"
#include "controls/selectionblockmove.h"
#include "formats/columnlayoutfiles.h"
#include "model/schema/fieldnames.h"
#include "model/schema/schema.h"
#include "model/schema/tablenames.h"

#include "platform/ui/beep.h"
#include "platform/ui/commondialogs.h"
#include "platform/ui/guarded.h"
#include "platform/ui/numberboxkeys.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace rova::settings {

namespace {

const QString kCaption = u"明細項目の初期設定"_s;

const QString& caption(int index)
{
    return model::ColumnCatalogue::columns()[index].caption;
}

QListWidgetItem* catalogueItem(int index)
{
    auto* item = new QListWidgetItem(caption(index));
    // Both lists map rows back to catalogue columns through this index, read by catalogueIndexOf.
    item->setData(Qt::UserRole, index);
    return item;
}

int catalogueIndexOf(const QListWidgetItem* item)
{
    // -1 stands for no item, and callers treat it as nothing selected.
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

} // namespace

ColumnLayoutDialog::ColumnLayoutDialog(const QString& workFolder, QWidget* owner)
    : QDialog(owner)
    , workFolder_(workFolder)
{
    const controls::FormBuilder form(
        this, "TFrmMIni", kCaption, controls::FormBuilder::EnterKey::DefaultButton);
    buildControls(form);
    connectLists();
    // Catalogue row i holds catalogue index i, which redrawSource relies on when it tests
    // draft_.columns() with a row number.
    for (int i = 0; i < model::ColumnCatalogue::kSize; ++i)
        catalogueList_->addItem(catalogueItem(i));
    redrawSource();
}

void ColumnLayoutDialog::buildControls(const controls::FormBuilder& form)
{
    shownCaption_ = form.label("LbDis", u"明細項目"_s);
    shownList_ = new controls::BlockMoveList(u"LDis1"_s, this);
    catalogueList_ = form.make<QListWidget>("LSrc1");
    widthEdit_ = form.make<QLineEdit>("eHaba");
    widthEdit_->setMaxLength(4);
    // The filter restricts key presses in the width box and stores the width when the box loses
    // focus.
    widthEdit_->installEventFilter(this);

    QVBoxLayout* shown = form.column({shownCaption_, shownList_, form.row({u"幅"_s, widthEdit_})});
    QVBoxLayout* source = form.column({u"明細項目一覧"_s, catalogueList_});
    QHBoxLayout* lists = form.row({shown, buildMoveButtons(form), source});
    auto* main = new QVBoxLayout(this);
    main->addLayout(lists);
    main->addWidget(buildBottomButtons(form));
}

QWidget* ColumnLayoutDialog::buildMoveButtons(const controls::FormBuilder& form)
{
    auto* box = form.make<QWidget>("moveButtons");
    const controls::FormBuilder inBox = form.inside(box);
    upButton_ = inBox.button("BtnUp", u"↑"_s, [this] { moveUp(); });
    addButton_ = inBox.button("BtnIn", u"←"_s, [this] { addColumn(); });
    removeButton_ = inBox.button("BtnOut", u"→"_s, [this] { removeColumn(); });
    downButton_ = inBox.button("BtnDown", u"↓"_s, [this] { moveDown(); });
    // The move buttons start disabled; updateShownButtons enables them once a shown column is
    // selected.
    for (QPushButton* b : {upButton_, addButton_, removeButton_, downButton_})
        b->setEnabled(false);
    box->setLayout(inBox.column(
        {controls::stretch, upButton_, addButton_, removeButton_, downButton_, controls::stretch}));
    return box;
}

QWidget* ColumnLayoutDialog::buildBottomButtons(const controls::FormBuilder& form)
{
    auto* box = form.make<QWidget>("bottomButtons");
    const controls::FormBuilder inBox = form.inside(box);
    QPushButton* reset = inBox.button("BtnRes", u"初期状態に戻す"_s, [this] { resetColumns(); });
    renameButton_ = inBox.button("BtMeiPat", u"ﾊﾟﾀｰﾝ名称変更"_s, [this] { renamePattern(); });
    makeDefault_ = inBox.make<QCheckBox>("CbDefault", u"デフォルトにする"_s);
    okButton_ = inBox.button("BtnOk", u"OK"_s, [this] { saveDefault(); });
    shownOkButton_ = inBox.button("BtnViewOk", u"OK"_s, [this] { applyShown(); });
    QPushButton* cancel = inBox.cancelButton("BtnCancel");
    // Default mode shows only okButton_. LoadShownGridColumns swaps in shownOkButton_ and the
    // checkbox, and SetLayout shows the rename button only for user patterns.
    renameButton_->setVisible(false);
    makeDefault_->setVisible(false);
    shownOkButton_->setVisible(false);
    box->setLayout(inBox.row({reset, renameButton_, controls::stretch, makeDefault_, okButton_,
        shownOkButton_, cancel}));
    return box;
}

void ColumnLayoutDialog::connectLists()
{
    // Connects a shownList_ signal to a member handler, wrapped in ui::guard.
    auto on = [this](auto signal, void (ColumnLayoutDialog::*handler)()) {
        connect(shownList_, signal, this, ui::guard([this, handler] { (this->*handler)(); }));
    };
    on(&QListWidget::itemClicked, &ColumnLayoutDialog::updateShownButtons);
    on(&QListWidget::itemDoubleClicked, &ColumnLayoutDialog::removeColumn);
    on(&controls::BlockMoveList::rowsMoved, &ColumnLayoutDialog::updateShownButtons);
    connect(
        catalogueList_, &QListWidget::itemClicked, this, ui::guard([this] { updateAddButton(); }));
    connect(catalogueList_, &QListWidget::itemDoubleClicked, this, ui::guard([this] {
        // The add button's state is recomputed first, so double-clicking an entry that is already
        // used adds nothing.
        updateAddButton();
        if (addButton_->isEnabled())
            addColumn();
    }));
}

QString ColumnLayoutDialog::layoutTitle(bool shownMode) const
{
    switch (layout_) {
    case model::glEstimate:
        return shownMode ? u" [見積書]"_s : u" [見積書 通常]"_s;
    case model::glInvoice:
        return u" [請求書]"_s;
    case model::glCompoundInput:
        return u" [複合単価入力用]"_s;
    default:
        // Any other layout is titled with patternName_, so setPatternName must come before
        // SetLayout.
        return u" [見積書 "_s + patternName_ + u"]"_s;
    }
}

void ColumnLayoutDialog::SetLayout(model::GridLayoutNo layout)
{
    layout_ = layout;
    setWindowTitle(kCaption + layoutTitle(false));
    renameButton_->setVisible(model::isUserPattern(layout));
    // A missing file falls back to the built-in list through resetColumns, while an unreadable
    // file throws from ReadLayoutFile.
    if (!ReadLayoutFile())
        resetColumns();
}

void ColumnLayoutDialog::LoadShownGridColumns(
    model::GridLayoutNo layout, const model::ColumnLayoutList& gridColumns, ApplyLayoutFile apply)
{
    layout_ = layout;
    shownMode_ = true;
    apply_ = std::move(apply);
    setWindowTitle(u"表示中の明細項目設定"_s + layoutTitle(true));
    shownCaption_->setText(u"表示する明細項目"_s);
    makeDefault_->setVisible(true);
    shownOkButton_->setVisible(true);
    okButton_->setVisible(false);
    QList<int> columns;
    for (const model::ColumnLayoutEntry& entry : gridColumns) {
        const int index = model::ColumnCatalogue::indexOfField(entry.field);
        // Fields that are not in the catalogue are dropped. Widths go into draft_ before the list
        // is filled, so selecting a column shows its width.
        if (index < 0)
            continue;
        columns.append(index);
        draft_.setWidth(index, entry.width);
    }
    fillList(columns);
}

model::ColumnLayoutList ColumnLayoutDialog::shownColumns() const
{
    // A copy keeps the method const: the list's current order is applied without touching draft_.
    ColumnLayoutDraft copy = draft_;
    copy.setColumns(listedColumns());
    return copy.entries();
}

bool ColumnLayoutDialog::ReadLayoutFile()
{
    const QString path = formats::ColumnLayoutFiles::find(workFolder_, layout_);
    if (path.isEmpty())
        return false;
    // draft_ takes the listed columns before the file is appended to it.
    syncDraftColumns();
    QString error;
    if (!draft_.appendFile(path, &error))
        throw std::runtime_error(error.toStdString());
    fillList(draft_.columns());
    return true;
}

void ColumnLayoutDialog::WriteLayoutFile(const QString& path)
{
    // Syncing first makes sure the file gets the order from moveUp and moveDown, which reorder the
    // list without updating draft_.
    syncDraftColumns();
    QString error;
    if (!draft_.writeFile(path, &error))
        throw std::runtime_error(error.toStdString());
}

void ColumnLayoutDialog::fillList(const QList<int>& columns)
{
    shownList_->clear();
    for (int index : columns)
        shownList_->addItem(catalogueItem(index));
    redrawSource();
}

QList<int> ColumnLayoutDialog::listedColumns() const
{
    QList<int> columns;
    for (int row = 0; row < shownList_->count(); ++row)
        columns.append(catalogueIndexOf(shownList_->item(row)));
    return columns;
}

void ColumnLayoutDialog::syncDraftColumns()
{
    draft_.setColumns(listedColumns());
}

int ColumnLayoutDialog::selectedCatalogueIndex() const
{
    QListWidgetItem* item = shownList_->currentItem();
    // The current item can be unselected; in that case the result is -1, as if nothing were
    // chosen.
    return item && item->isSelected() ? catalogueIndexOf(item) : -1;
}

void ColumnLayoutDialog::updateShownButtons()
{
    const int index = selectedCatalogueIndex();
    const int row = shownList_->currentRow();
    widthEdit_->setText(index >= 0 ? QString::number(draft_.width(index)) : QString());
    // Up needs a row above, down a row below, and remove a column that is not fixed.
    upButton_->setEnabled(index >= 0 && row > 0);
    downButton_->setEnabled(index >= 0 && row < shownList_->count() - 1);
    removeButton_->setEnabled(index >= 0 && !model::ColumnCatalogue::isFixedColumn(index));
}

void ColumnLayoutDialog::redrawSource()
{
    syncDraftColumns();
    const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
    const QColor normal = palette().color(QPalette::Active, QPalette::Text);
    for (int row = 0; row < catalogueList_->count(); ++row) {
        // Tax-included columns count as used even when not listed, so they can never be added from
        // the catalogue.
        const bool used
            = draft_.columns().contains(row) || model::ColumnCatalogue::isTaxIncludedColumn(row);
        catalogueList_->item(row)->setForeground(used ? grey : normal);
        // updateAddButton and addColumn read this flag to refuse used entries.
        catalogueList_->item(row)->setData(Qt::UserRole + 1, used);
    }
}

void ColumnLayoutDialog::updateAddButton()
{
    QListWidgetItem* item = catalogueList_->currentItem();
    addButton_->setEnabled(item && !item->data(Qt::UserRole + 1).toBool());
}

void ColumnLayoutDialog::addColumn()
{
    QListWidgetItem* item = catalogueList_->currentItem();
    if (!item || item->data(Qt::UserRole + 1).toBool())
        return;
    shownList_->addItem(catalogueItem(catalogueIndexOf(item)));
    // The entry just added is now used, and redrawSource greys it.
    addButton_->setEnabled(false);
    redrawSource();
}

void ColumnLayoutDialog::removeColumn()
{
    const int index = selectedCatalogueIndex();
    if (index < 0 || model::ColumnCatalogue::isFixedColumn(index))
        return;
    // takeItem hands the item over, so it is deleted here.
    delete shownList_->takeItem(shownList_->currentRow());
    redrawSource();
    widthEdit_->clear();
    removeButton_->setEnabled(false);
}

void ColumnLayoutDialog::moveUp()
{
    // SelectionBlockMove::up returns an order only when the selection can move; otherwise the list
    // stays as it is.
    if (const auto order = controls::SelectionBlockMove::up(shownList_->selectionFlags()))
        shownList_->reorder(*order);
}

void ColumnLayoutDialog::moveDown()
{
    if (const auto order = controls::SelectionBlockMove::down(shownList_->selectionFlags()))
        shownList_->reorder(*order);
}

void ColumnLayoutDialog::resetColumns()
{
    shownList_->clear();
    // The draft is emptied. In shown mode the layout's default file is read first; if that yields
    // no columns, the built-in list for the layout is used.
    draft_.setColumns({});
    const QString file = formats::ColumnLayoutFiles::find(workFolder_, layout_);
    if (shownMode_ && !file.isEmpty())
        draft_.appendFile(file);
    if (draft_.columns().isEmpty())
        draft_.showDefaultList(layout_);
    fillList(draft_.columns());
    // Widths are reset after the list is filled.
    draft_.resetWidths();
}

void ColumnLayoutDialog::renamePattern()
{
    QString name = patternName_;
    // The name is kept in the settings record's fMeiPat1 to fMeiPat5, as wide as each other.
    const int nameBytes = model::schema::textWidth(
        QString::fromLatin1(model::schema::kSettingsTable), QString::fromLatin1(fld::fMeiPat1));
    if (!ui::CommonDialogs::inputQuery(
            u"明細パターン名入力"_s, u"明細パターンの名称を入力してください。"_s, name, nameBytes))
        return;
    // An empty name becomes the default name plus the pattern number; for example, user pattern 2
    // gives "ユーザーパターン2".
    patternName_ = name.isEmpty()
        ? u"ユーザーパターン"_s + QString::number(model::userPatternNumber(layout_))
        : name;
    setWindowTitle(kCaption + layoutTitle(false));
}

void ColumnLayoutDialog::saveDefault()
{
    // If writing fails, the error is thrown before accept, so the dialog stays open.
    WriteLayoutFile(formats::ColumnLayoutFiles::target(workFolder_, layout_));
    accept();
}

void ColumnLayoutDialog::applyShown()
{
    if (makeDefault_->isChecked()) {
        const QString target = formats::ColumnLayoutFiles::target(workFolder_, layout_);
        WriteLayoutFile(target);
        if (apply_)
            apply_(target, layout_);
        accept();
        return;
    }
    // Not the default: a file of its own in the work folder carries the list to the
    // estimate window and goes again.
    QTemporaryFile scratch(QDir(workFolder_).filePath(u"Q8DrvXXXXXX.dat"_s));
    if (!scratch.open())
        throw std::runtime_error(scratch.errorString().toStdString());
    // The file is closed so WriteLayoutFile can write it by name; fileName() still holds the path.
    scratch.close();
    WriteLayoutFile(scratch.fileName());
    if (apply_)
        apply_(scratch.fileName(), layout_);
    accept();
}

void ColumnLayoutDialog::storeWidth()
{
    const int index = selectedCatalogueIndex();
    // An empty box leaves the width as it is. Otherwise the number is clamped between
    // kMinColumnWidth and kMaxColumnWidth, and text that is not a number becomes 0, which is
    // raised to the minimum.
    if (index >= 0 && !widthEdit_->text().isEmpty())
        draft_.setWidth(index,
            std::int16_t(qBound(
                model::kMinColumnWidth, widthEdit_->text().toInt(), model::kMaxColumnWidth)));
}

bool ColumnLayoutDialog::filterWidthKey(QKeyEvent& event)
{
    const QString text = event.text();
    // Keys without text and focus-move or select-all keys pass through to the box.
    if (text.isEmpty() || ui::isFocusMoveOrSelectAll(event))
        return false;
    const QChar key = text.front();
    // Digits, backspace, enter and escape pass only while a shown column is selected; every other
    // key beeps and is swallowed.
    const bool allowed
        = (key >= u'0' && key <= u'9') || key == u'\b' || key == u'\r' || key == u'\x1b';
    if (allowed && selectedCatalogueIndex() >= 0)
        return false;
    ui::Beep::sound();
    return true;
}

bool ColumnLayoutDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widthEdit_ && event->type() == QEvent::KeyPress)
        return filterWidthKey(static_cast<QKeyEvent&>(*event));
    // The width is stored when the box loses focus, and the event still goes on to QDialog.
    if (watched == widthEdit_ && event->type() == QEvent::FocusOut)
        ui::guarded([this] { storeWidth(); });
    return QDialog::eventFilter(watched, event);
}

} // namespace rova::settings
