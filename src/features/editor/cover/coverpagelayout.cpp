// The boxes and layout of the cover page: a business form of two columns (customer and
// conditions on the left, codes and rates on the right), the memo below, the date status
// bar at the foot.

#include "features/editor/cover/coverpage.h"
#include "model/schema/fieldnames.h"

#include "documents/estimatedocument.h"
#include "features/editor/cover/coverboxinput.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dblabel.h"
#include "platform/ui/dbmemo.h"
#include "platform/ui/dbradiogroup.h"
#include "platform/ui/guarded.h"
#include "platform/ui/imemode.h"
#include "platform/ui/statuspanels.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace rova::editor {

namespace {

// Measured in full-width characters, so the caption column scales with the font.
constexpr int kLabelWidthChars = 6; ///< full-width characters of the caption column
const QString kGrey = QStringLiteral("background: #d4d0c8;");

// Returns the same pointer, so a widget is made and named in one expression.
template <class W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

/// A width for `halfWidth` half-width characters of the widget's font, with the frame.
int widthFor(const QWidget& widget, int halfWidth)
{
    // For example, 5 half-width characters are the advance of "00000" plus 12 pixels for the frame
    // and margins.
    return widget.fontMetrics().horizontalAdvance(QString(halfWidth, u'0')) + 12;
}

/// Gives a label of the caption column its width.
template <class L> L* captionWidth(L* label)
{
    // Only a minimum, so a longer caption can still widen the column.
    label->setMinimumWidth(
        label->fontMetrics().horizontalAdvance(QString(kLabelWidthChars, u'国')));
    return label;
}

QLabel* caption(const QString& text)
{
    return captionWidth(new QLabel(text));
}

QLabel* unit(const char* text)
{
    return new QLabel(QString::fromUtf8(text));
}

/// Widgets side by side, left-aligned.
QHBoxLayout* line(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    // The trailing stretch keeps the widgets packed on the left.
    row->addStretch();
    return row;
}

/// A grey, read-only box that shows the meaning of a code; out of the tab order.
QLineEdit* meaningBox(const char* name, int halfWidth)
{
    auto* box = named(new QLineEdit, name);
    box->setReadOnly(true);
    // NoFocus keeps the box out of the tab order and away from the focus handlers.
    box->setFocusPolicy(Qt::NoFocus);
    box->setStyleSheet(kGrey);
    box->setFixedWidth(widthFor(*box, halfWidth));
    return box;
}

/// Width of a box in half-width characters: the code boxes by their field, texts by the
/// characters a user types (cut to a sensible form width).
int boxChars(const CoverBox& box)
{
    const QString field = QString::fromLatin1(box.field);
    // A box's own limit plus one; for example a limit of 3 gives 4 characters.
    if (box.maxLength > 0)
        return box.maxLength + 1;
    static const QHash<QString, int> widths{{fld::fMisNo2, 14}, {fld::fNengo2, 5}, {fld::fYY2, 3},
        {fld::fMM2, 3}, {fld::fDD2, 3}, {fld::fTeiCD, 5}, {fld::fTei1, 44}, {fld::fTei2, 40},
        {fld::fKeiCD, 2}, {fld::fKeisyo, 7}, {fld::fGrpCD, 4}, {fld::fGrpMei, 40}, {fld::fTanCD, 4},
        {fld::fTMei, 21}, {fld::fSyaCD, 4}, {fld::fHyodai, 15}, {fld::fZRitsu, 4},
        {fld::fMemo, 48}};
    // Fields with a set form width, for example fTeiCD at 5; other fields fall back to the key
    // type and then to 56.
    if (widths.contains(field))
        return widths.value(field);
    if (box.keys == CoverKeys::Digits)
        return 2;
    if (box.keys == CoverKeys::LabourPrice)
        return 8;
    return 56;
}

} // namespace

void CoverPage::build()
{
    auto* page = new QVBoxLayout(this);
    // No bottom margin, so the status bar sits at the foot of the page.
    page->setContentsMargins(8, 8, 8, 0);
    page->setSpacing(6);
    page->addWidget(buildHeaderPanel());
    // Stretch 1 gives the memo all extra height.
    page->addWidget(buildMemoPanel(), 1);
    dateBar_ = named(new QStatusBar, "StBar5");
    dateBar_->setSizeGripEnabled(false);
    page->addWidget(dateBar_);
    // Three panels of 150 pixels, one each for the creation, modification and print dates.
    datePanels_ = std::make_unique<ui::StatusPanels>(*dateBar_, QList<int>{150, 150, 150});
}

QLineEdit* CoverPage::makeBox(const CoverBox& box)
{
    auto* edit = named(new ui::DbEdit, box.name);
    // Bound to the header source; the memo panel uses the memo source instead.
    edit->setDataSource(&document_.headerSource());
    edit->setDataField(QString::fromLatin1(box.field));
    ui::setImeMode(*edit, box.ime);
    // A paste goes through the key filter too, so that it is taken whole or refused, never cut.
    if (box.keys != CoverKeys::Any)
        CoverBoxInput::install(*edit, box.keys, [this, &box] { return boxWidth(box); });
    if (box.lockedAtCreation) {
        edit->setReadOnly(true);
        // ClickFocus takes the box out of the tab order, yet it can still be focused with the
        // mouse.
        edit->setFocusPolicy(Qt::ClickFocus);
    }
    edit->setFixedWidth(widthFor(*edit, boxChars(box)));
    // The page's eventFilter receives this box's focus and key events.
    edit->installEventFilter(this);
    // Keyed by object name; box() and coverBoxOf look boxes up here.
    boxes_.insert(edit->objectName(), edit);
    return edit;
}

QLineEdit* CoverPage::makeBox(const char* name)
{
    // The name must be in the box table, since its entry is dereferenced without a check.
    return makeBox(*FindCoverBox(QString::fromLatin1(name)));
}

// DBJyo1 to DBJyo6: the condition names fJyo1 to fJyo6 that caption the six remark boxes.
QWidget* CoverPage::conditionLabel(int number)
{
    auto* label = captionWidth(new ui::DbLabel);
    label->setObjectName(QStringLiteral("DBJyo%1").arg(number));
    label->setDataSource(&document_.headerSource());
    // Condition n shows the header field fJyo numbered n.
    label->setDataField(fld::numbered(fld::fJyo, number));
    return label;
}

QWidget* CoverPage::buildHeaderPanel()
{
    headerPanel_ = named(new QWidget, "PaBase1");
    auto* columns = new QHBoxLayout(headerPanel_);
    columns->setContentsMargins(0, 0, 0, 0);
    // The columns are split 3 to 2, and column 1 of each grid stretches, so the captions keep
    // their minimum width.
    columns->setSpacing(24);
    auto* left = new QGridLayout;
    auto* right = new QGridLayout;
    for (QGridLayout* grid : {left, right}) {
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(4);
        grid->setColumnStretch(1, 1);
    }
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);

    int row = 0;
    const auto addLeft = [&](QWidget* label, QLayout* content) {
        if (label)
            left->addWidget(label, row, 0);
        // row advances after each line, so lines are placed top to bottom in call order.
        left->addLayout(content, row++, 1);
    };
    addLeft(caption(QStringLiteral("見積番号")), line({makeBox("EditMisNo2")}));
    addLeft(caption(QStringLiteral("提出日")),
        line({makeBox("EditTeiNengou"), makeBox("EditTeiYY"), unit("年"), makeBox("EditTeiMM"),
            unit("月"), makeBox("EditTeiDD"), unit("日")}));
    customerButton_ = named(new QPushButton(QStringLiteral("提出先　詳細")), "BtTis");
    connect(
        customerButton_, &QPushButton::clicked, this, ui::guard([this] { showCustomerDetails(); }));
    addLeft(caption(QStringLiteral("提出先")), line({makeBox("EditTeiCD"), customerButton_}));
    addLeft(nullptr, line({makeBox("EditTeiSaki")}));
    addLeft(nullptr,
        line({makeBox("EditTeiSaki2"), unit("敬称"), makeBox("EditKeiCD"), makeBox("EditKeisyo")}));
    addLeft(caption(QStringLiteral("グループ")), line({makeBox("EdGrpCD"), makeBox("EdGrpMei")}));
    addLeft(caption(QStringLiteral("担当者")), line({makeBox("EditTanCD"), makeBox("EditTanMei")}));
    const char* const remarks[]
        = {"EditKouMei", "EditKouBasyo", "EditYuuKigen", "EditBikou", "EdGaiyo", "EdHarai"};
    for (int n = 1; n <= 6; ++n) {
        // Condition label n captions remarks[n - 1], so label 1 goes with EditKouMei.
        addLeft(conditionLabel(n), line({makeBox(remarks[n - 1])}));
    }
    addLeft(caption(QStringLiteral("メモ")), line({makeBox("EditMemo")}));
    // The stretch after the last row keeps the rows packed at the top.
    left->setRowStretch(row, 1);

    row = 0;
    const auto addRight = [&](const char* label, QLayout* content) {
        right->addWidget(caption(QString::fromUtf8(label)), row, 0);
        right->addLayout(content, row++, 1);
    };
    // The word boxes are made before the rows that hold them; their widths are in half-width
    // characters.
    companyName_ = meaningBox("DbSyaMei", 32);
    roundingWords_ = meaningBox("EditTanHa", 10);
    priceSourceWords_ = meaningBox("EditTankaMei", 10);
    orderStateWords_ = meaningBox("EditJMei", 10);
    taxModeWords_ = meaningBox("EditZei", 16);
    taxRoundingWords_ = meaningBox("EditHaName", 10);
    invoiceButton_ = named(new QPushButton(QStringLiteral("請求項目")), "BtSei");
    // Disabled until setInvoice(true).
    invoiceButton_->setEnabled(false);
    addRight("自社名", line({makeBox("DbSyaCD"), companyName_}));
    addRight("単価率", line({makeBox("EditTanRistu"), unit("％")}));
    addRight("単価端数", line({makeBox("EditHasu"), roundingWords_}));
    addRight("単価区分", line({makeBox("EditTanKu"), priceSourceWords_}));
    addRight("印刷表題", line({makeBox("EditInsHyoudai"), makeBox("EditHyodai"), invoiceButton_}));
    addRight("受注区分", line({makeBox("EditJyuKu"), orderStateWords_}));
    addRight("消費税", line({makeBox("EditSyoSyori"), taxModeWords_}));
    addRight("消費税率", line({makeBox("EditSyoZei"), unit("％")}));
    addRight("税端数", line({makeBox("EditSyoHasu"), taxRoundingWords_}));
    addRight("労務単価",
        line({unit("Ａ"), makeBox("EditRou1"), unit("Ｂ"), makeBox("EditRou2"), unit("Ｃ"),
            makeBox("EditRou3")}));
    // The second line of labour prices has no caption and takes its own row.
    right->addLayout(
        line({unit("Ｄ"), makeBox("EditRou4"), unit("Ｅ"), makeBox("EditRou5")}), row++, 1);
    // The radio group spans both grid columns.
    right->addWidget(buildFirstScreenChoice(), row++, 0, 1, 2, Qt::AlignLeft);
    right->setRowStretch(row, 1);
    return headerPanel_;
}

// DBRadioGroup1 明細第１画面: how the code cell of the top level starts.
QWidget* CoverPage::buildFirstScreenChoice()
{
    auto* group = named(new ui::DbRadioGroup, "DBRadioGroup1");
    group->setTitle(QStringLiteral("明細第１画面"));
    group->setItems({QStringLiteral("項目優先"), QStringLiteral("品名優先")});
    // Item n stores value "n" in fYusen.
    group->setValues({QStringLiteral("1"), QStringLiteral("2")});
    group->setDataSource(&document_.headerSource());
    group->setDataField(fld::fYusen);
    group->setMinimumWidth(group->fontMetrics().horizontalAdvance(QString(14, u'国')));
    return group;
}

QWidget* CoverPage::buildMemoPanel()
{
    memoPanel_ = named(new QWidget, "PaBase2");
    auto* layout = new QVBoxLayout(memoPanel_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("メモ欄")));
    auto* memo = named(new ui::DbMemo, "DBMemo1");
    // Bound to the memo source, whose new rows get the estimate's key in setupHeader().
    memo->setDataSource(&document_.memoSource());
    memo->setDataField(fld::fMemo);
    // Room for four lines plus 12 pixels of frame.
    memo->setMinimumHeight(memo->fontMetrics().lineSpacing() * 4 + 12);
    ui::setImeMode(*memo, ui::ImeMode::Hiragana);
    layout->addWidget(memo);
    return memoPanel_;
}

} // namespace rova::editor
