#include "features/settings/columnlayoutdialog.h"

#include "controls/blockmovelist.h"
#include "controls/selectionblockmove.h"
#include "formats/columnlayoutfiles.h"

#include "platform/ui/beep.h"
#include "platform/ui/commondialogs.h"
#include "platform/ui/guarded.h"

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

QPushButton* button(const char* name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

const QString& caption(int index)
{
    return model::ColumnCatalogue::columns()[index].caption;
}

QListWidgetItem* catalogueItem(int index)
{
    auto* item = new QListWidgetItem(caption(index));
    item->setData(Qt::UserRole, index);
    return item;
}

int catalogueIndexOf(const QListWidgetItem* item)
{
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

} // namespace

ColumnLayoutDialog::ColumnLayoutDialog(const QString& workFolder, QWidget* owner)
    : QDialog(owner)
    , workFolder_(workFolder)
{
    setObjectName(u"TFrmMIni"_s);
    setWindowTitle(kCaption);
    buildControls();
    connectControls();
    for (int i = 0; i < model::ColumnCatalogue::kSize; ++i)
        LSrc1->addItem(catalogueItem(i));
    redrawSource();
}

void ColumnLayoutDialog::buildControls()
{
    LbDis = new QLabel(u"明細項目"_s, this);
    LbDis->setObjectName(u"LbDis"_s);
    LDis1 = new controls::BlockMoveList(u"LDis1"_s, this);
    LSrc1 = new QListWidget(this);
    LSrc1->setObjectName(u"LSrc1"_s);
    eHaba = new QLineEdit(this);
    eHaba->setObjectName(u"eHaba"_s);
    eHaba->setMaxLength(4);
    eHaba->installEventFilter(this);

    auto* shown = new QVBoxLayout;
    shown->addWidget(LbDis);
    shown->addWidget(LDis1);
    auto* width = new QHBoxLayout;
    width->addWidget(new QLabel(u"幅"_s, this));
    width->addWidget(eHaba);
    shown->addLayout(width);
    auto* source = new QVBoxLayout;
    source->addWidget(new QLabel(u"明細項目一覧"_s, this));
    source->addWidget(LSrc1);

    auto* lists = new QHBoxLayout;
    lists->addLayout(shown);
    lists->addWidget(buildMoveButtons());
    lists->addLayout(source);
    auto* main = new QVBoxLayout(this);
    main->addLayout(lists);
    main->addWidget(buildBottomButtons());
}

QWidget* ColumnLayoutDialog::buildMoveButtons()
{
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    BtnUp = button("BtnUp", u"↑"_s, box);
    BtnIn = button("BtnIn", u"←"_s, box);
    BtnOut = button("BtnOut", u"→"_s, box);
    BtnDown = button("BtnDown", u"↓"_s, box);
    layout->addStretch();
    for (QPushButton* b : {BtnUp, BtnIn, BtnOut, BtnDown}) {
        b->setEnabled(false);
        layout->addWidget(b);
    }
    layout->addStretch();
    return box;
}

QWidget* ColumnLayoutDialog::buildBottomButtons()
{
    auto* box = new QWidget(this);
    auto* layout = new QHBoxLayout(box);
    BtnRes = button("BtnRes", u"初期状態に戻す"_s, box);
    BtMeiPat = button("BtMeiPat", u"ﾊﾟﾀｰﾝ名称変更"_s, box);
    CbDefault = new QCheckBox(u"デフォルトにする"_s, box);
    CbDefault->setObjectName(u"CbDefault"_s);
    BtnOk = button("BtnOk", u"OK"_s, box);
    BtnViewOk = button("BtnViewOk", u"OK"_s, box);
    BtnCancel = button("BtnCancel", u"ｷｬﾝｾﾙ"_s, box);
    BtMeiPat->setVisible(false);
    CbDefault->setVisible(false);
    BtnViewOk->setVisible(false);
    layout->addWidget(BtnRes);
    layout->addWidget(BtMeiPat);
    layout->addStretch();
    layout->addWidget(CbDefault);
    for (QPushButton* b : {BtnOk, BtnViewOk, BtnCancel})
        layout->addWidget(b);
    return box;
}

void ColumnLayoutDialog::connectControls()
{
    auto on = [this](QPushButton* b, void (ColumnLayoutDialog::*handler)()) {
        connect(b, &QPushButton::clicked, this, ui::guard([this, handler] { (this->*handler)(); }));
    };
    on(BtnUp, &ColumnLayoutDialog::BtnUpClick);
    on(BtnDown, &ColumnLayoutDialog::BtnDownClick);
    on(BtnIn, &ColumnLayoutDialog::BtnInClick);
    on(BtnOut, &ColumnLayoutDialog::BtnOutClick);
    on(BtnRes, &ColumnLayoutDialog::BtnResClick);
    on(BtMeiPat, &ColumnLayoutDialog::BtMeiPatClick);
    on(BtnOk, &ColumnLayoutDialog::BtnOkClick);
    on(BtnViewOk, &ColumnLayoutDialog::BtnViewOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(LDis1, &QListWidget::itemClicked, this, ui::guard([this] { LDis1Click(); }));
    connect(LDis1, &QListWidget::itemDoubleClicked, this, ui::guard([this] { BtnOutClick(); }));
    connect(LDis1, &controls::BlockMoveList::rowsMoved, this, ui::guard([this] { LDis1Click(); }));
    connect(LSrc1, &QListWidget::itemClicked, this, ui::guard([this] { LSrc1Click(); }));
    connect(LSrc1, &QListWidget::itemDoubleClicked, this, ui::guard([this] {
        LSrc1Click();
        if (BtnIn->isEnabled())
            BtnInClick();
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
        return u" [見積書 "_s + PatternName + u"]"_s;
    }
}

void ColumnLayoutDialog::SetLayout(model::TGridLayoutNo layout)
{
    layout_ = layout;
    setWindowTitle(kCaption + layoutTitle(false));
    BtMeiPat->setVisible(model::isUserPattern(layout));
    if (!ReadLayoutFile())
        BtnResClick();
}

void ColumnLayoutDialog::LoadShownGridColumns(
    model::TGridLayoutNo layout, const model::ColumnLayoutList& gridColumns, ApplyLayoutFile apply)
{
    layout_ = layout;
    shownMode_ = true;
    apply_ = std::move(apply);
    setWindowTitle(u"表示中の明細項目設定"_s + layoutTitle(true));
    LbDis->setText(u"表示する明細項目"_s);
    CbDefault->setVisible(true);
    BtnViewOk->setVisible(true);
    BtnOk->setVisible(false);
    QList<int> columns;
    for (const model::ColumnLayoutEntry& entry : gridColumns) {
        const int index = model::ColumnCatalogue::indexOfField(entry.field);
        if (index < 0)
            continue;
        columns.append(index);
        draft_.widths[index] = entry.width;
    }
    fillList(columns);
}

model::ColumnLayoutList ColumnLayoutDialog::shownColumns() const
{
    ColumnLayoutDraft copy = draft_;
    copy.columns.clear();
    for (int row = 0; row < LDis1->count(); ++row)
        copy.columns.append(catalogueIndexOf(LDis1->item(row)));
    return copy.entries();
}

bool ColumnLayoutDialog::ReadLayoutFile()
{
    const QString path = formats::ColumnLayoutFiles::find(workFolder_, layout_);
    if (path.isEmpty())
        return false;
    syncDraftColumns();
    QString error;
    if (!draft_.appendFile(path, &error))
        throw std::runtime_error(error.toStdString());
    fillList(draft_.columns);
    return true;
}

void ColumnLayoutDialog::WriteLayoutFile(const QString& path)
{
    syncDraftColumns();
    QString error;
    if (!draft_.writeFile(path, &error))
        throw std::runtime_error(error.toStdString());
}

void ColumnLayoutDialog::fillList(const QList<int>& columns)
{
    LDis1->clear();
    for (int index : columns)
        LDis1->addItem(catalogueItem(index));
    redrawSource();
}

void ColumnLayoutDialog::syncDraftColumns()
{
    draft_.columns.clear();
    for (int row = 0; row < LDis1->count(); ++row)
        draft_.columns.append(catalogueIndexOf(LDis1->item(row)));
}

int ColumnLayoutDialog::selectedCatalogueIndex() const
{
    QListWidgetItem* item = LDis1->currentItem();
    return item && item->isSelected() ? catalogueIndexOf(item) : -1;
}

void ColumnLayoutDialog::LDis1Click()
{
    const int index = selectedCatalogueIndex();
    const int row = LDis1->currentRow();
    eHaba->setText(index >= 0 ? QString::number(draft_.widths[index]) : QString());
    BtnUp->setEnabled(index >= 0 && row > 0);
    BtnDown->setEnabled(index >= 0 && row < LDis1->count() - 1);
    BtnOut->setEnabled(index >= 0 && !model::ColumnCatalogue::isFixedColumn(index));
}

void ColumnLayoutDialog::redrawSource()
{
    syncDraftColumns();
    const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
    const QColor normal = palette().color(QPalette::Active, QPalette::Text);
    for (int row = 0; row < LSrc1->count(); ++row) {
        const bool used
            = draft_.columns.contains(row) || model::ColumnCatalogue::isTaxIncludedColumn(row);
        LSrc1->item(row)->setForeground(used ? grey : normal);
        LSrc1->item(row)->setData(Qt::UserRole + 1, used);
    }
}

void ColumnLayoutDialog::LSrc1Click()
{
    QListWidgetItem* item = LSrc1->currentItem();
    BtnIn->setEnabled(item && !item->data(Qt::UserRole + 1).toBool());
}

void ColumnLayoutDialog::BtnInClick()
{
    QListWidgetItem* item = LSrc1->currentItem();
    if (!item || item->data(Qt::UserRole + 1).toBool())
        return;
    LDis1->addItem(catalogueItem(catalogueIndexOf(item)));
    BtnIn->setEnabled(false);
    redrawSource();
}

void ColumnLayoutDialog::BtnOutClick()
{
    const int index = selectedCatalogueIndex();
    if (index < 0 || model::ColumnCatalogue::isFixedColumn(index))
        return;
    delete LDis1->takeItem(LDis1->currentRow());
    redrawSource();
    eHaba->clear();
    BtnOut->setEnabled(false);
}

void ColumnLayoutDialog::BtnUpClick()
{
    if (const auto order = controls::SelectionBlockMove::up(LDis1->selectionFlags()))
        LDis1->reorder(*order);
}

void ColumnLayoutDialog::BtnDownClick()
{
    if (const auto order = controls::SelectionBlockMove::down(LDis1->selectionFlags()))
        LDis1->reorder(*order);
}

void ColumnLayoutDialog::BtnResClick()
{
    LDis1->clear();
    draft_.columns.clear();
    const QString file = formats::ColumnLayoutFiles::find(workFolder_, layout_);
    if (shownMode_ && !file.isEmpty())
        draft_.appendFile(file);
    if (draft_.columns.isEmpty())
        draft_.showDefaultList(layout_);
    fillList(draft_.columns);
    draft_.resetWidths();
}

void ColumnLayoutDialog::BtMeiPatClick()
{
    QString name = PatternName;
    if (!ui::CommonDialogs::inputQuery(
            u"明細パターン名入力"_s, u"明細パターンの名称を入力してください。"_s, name))
        return;
    PatternName = name.isEmpty()
        ? u"ユーザーパターン"_s + QString::number(model::userPatternNumber(layout_))
        : name;
    setWindowTitle(kCaption + layoutTitle(false));
}

void ColumnLayoutDialog::BtnOkClick()
{
    WriteLayoutFile(formats::ColumnLayoutFiles::target(workFolder_, layout_));
    accept();
}

void ColumnLayoutDialog::BtnViewOkClick()
{
    if (CbDefault->isChecked()) {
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
    scratch.close();
    WriteLayoutFile(scratch.fileName());
    if (apply_)
        apply_(scratch.fileName(), layout_);
    accept();
}

void ColumnLayoutDialog::storeWidth()
{
    const int index = selectedCatalogueIndex();
    if (index >= 0 && !eHaba->text().isEmpty())
        draft_.widths[index] = std::int16_t(
            qBound(model::kMinColumnWidth, eHaba->text().toInt(), model::kMaxColumnWidth));
}

bool ColumnLayoutDialog::filterWidthKey(QKeyEvent& event)
{
    const QString text = event.text();
    if (text.isEmpty())
        return false;
    const QChar key = text.front();
    const bool allowed
        = (key >= u'0' && key <= u'9') || key == u'\b' || key == u'\r' || key == u'\x1b';
    if (allowed && selectedCatalogueIndex() >= 0)
        return false;
    ui::Beep::sound();
    return true;
}

bool ColumnLayoutDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == eHaba && event->type() == QEvent::KeyPress)
        return filterWidthKey(static_cast<QKeyEvent&>(*event));
    if (watched == eHaba && event->type() == QEvent::FocusOut)
        ui::guarded([this] { storeWidth(); });
    return QDialog::eventFilter(watched, event);
}

} // namespace rova::settings
