/*
 * Builds the shared form once in the constructor, and subclasses answer outputClicked and
 * mailClicked. The header and detail pages are two ExportListPages. 項目追加 and 項目削除 act on whichever
 * tab is open, and 項目削除 is re-enabled after each outputChanged, tab switch and showChoices.
 */
#include "features/export/text/textexportdialog.h"

#include "controls/choicegroup.h"
#include "controls/formbuilder.h"
#include "features/export/text/exportlistpage.h"
#include "platform/ui/commondialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace rova::exports {

namespace {

// Indexed by kind number from 0; the loops read only the first kindCount_ entries, so kindCount_
// must not exceed 4.
const char* const kKindNames[] = {"ﾃｷｽﾄ（ﾀﾌﾞ区切り) .txt", "CSV（ｶﾝﾏ区切り) .csv",
    "Webﾍﾟｰｼﾞ .htm", "ｴｸｾﾙﾌｧｲﾙ .xlsx"};

const char* const kSaveFilters[] = {"ﾃｷｽﾄ (ﾀﾌﾞ区切り) (*.txt)", "CSV (ｶﾝﾏ区切り) (*.csv)",
    "webﾍﾟｰｼﾞ (*.htm)", "ｴｸｾﾙﾌｧｲﾙ (*.xlsx)"};

} // namespace

TextExportDialog::TextExportDialog(const char* objectName, const QString& caption,
    int kindCount, bool stripDetailLabels, QWidget* parent)
    : QDialog(parent)
    , kindCount_(kindCount)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(caption);
    buildForm(stripDetailLabels);
}

void TextExportDialog::buildForm(bool stripDetailLabels)
{
    const controls::FormBuilder form(this);
    ok_ = form.defaultButton("BtnOk", QStringLiteral("出力"));
    form.onClicked(ok_, [this] { outputClicked(); });
    mail_ = form.button("BtnMail", QStringLiteral("ﾒｰﾙ送信..."), [this] { mailClicked(); });
    pages_ = form.make<QTabWidget>("PgCtrl1");
    // The header page never strips spaces from labels; the detail page follows stripDetailLabels.
    headerPage_ = new ExportListPage({"Label2", "InGrd2", "Label3", "ExpGrd2"},
        QStringLiteral("件名の項目"), QStringLiteral("出力ﾌｧｲﾙの項目"), false);
    headerPage_->setObjectName(QStringLiteral("TabSheet1"));
    detailPage_ = new ExportListPage({"Label4", "InGrd1", "Label1", "ExpGrd1"},
        QStringLiteral("明細の項目"), QStringLiteral("出力ﾌｧｲﾙの項目"), stripDetailLabels);
    detailPage_->setObjectName(QStringLiteral("TabSheet2"));
    pages_->addTab(headerPage_, QStringLiteral("件名"));
    pages_->addTab(detailPage_, QStringLiteral("明細"));
    QPushButton* add = form.button("BtnAdd", QStringLiteral("項目追加(&A)"),
        [this] { openPage().addCurrent(); });
    delete_ = form.button("BtnDel", QStringLiteral("項目削除(&D)"),
        [this] { openPage().deleteCurrent(); });
    // Taking no keyboard focus, a click on these buttons leaves focus where it was.
    for (QPushButton* button : {add, delete_})
        button->setFocusPolicy(Qt::NoFocus);
    for (ExportListPage* page : {headerPage_, detailPage_})
        connect(page, &ExportListPage::outputChanged, this, [this] { updateDeleteButton(); });
    connect(pages_, &QTabWidget::currentChanged, this, [this] { updateDeleteButton(); });

    auto* left = new QVBoxLayout;
    left->addWidget(pages_, 1);
    left->addLayout(form.row({add, delete_, controls::stretch}));
    // Kept as a member so subclasses can add buttons to it through buttonColumn().
    buttonColumn_ = new QVBoxLayout;
    buttonColumn_->addWidget(makeCoverGroup());
    buttonColumn_->addStretch(1);
    buttonColumn_->addWidget(ok_);
    buttonColumn_->addWidget(form.cancelButton("Button1"));
    buttonColumn_->addWidget(mail_);
    auto* lower = new QHBoxLayout;
    lower->addLayout(left, 1);
    lower->addLayout(buttonColumn_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeKindGroup());
    layout->addLayout(lower, 1);
    resize(640, 400);
}

QWidget* TextExportDialog::makeKindGroup()
{
    QStringList names;
    QStringList codes;
    for (int kind = 0; kind < kindCount_; ++kind) {
        names << QString::fromUtf8(kKindNames[kind]);
        // Each kind's code is its index, so the group's item index is the EstimateExportKind
        // value.
        codes << QString::number(kind);
    }
    kind_ = new controls::ChoiceGroup(
        QStringLiteral("rKind"), QStringLiteral("出力ﾌｧｲﾙの種類"), names, codes, this);
    return kind_;
}

QWidget* TextExportDialog::makeCoverGroup()
{
    const controls::FormBuilder form(this);
    auto* box = form.make<QGroupBox>("GroupBox1", QStringLiteral("表紙（件名項目）"));
    cover_ = form.inside(box).make<QCheckBox>("CbHyousi", QStringLiteral("出力する"));
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(cover_);
    return box;
}

void TextExportDialog::setSourceItems(
    const QList<ExportItem>& header, const QList<ExportItem>& details)
{
    headerPage_->setSourceItems(header);
    detailPage_->setSourceItems(details);
}

void TextExportDialog::showChoices(const EstimateExportChoices& choices)
{
    const int kind = int(choices.kind);
    // A kind the dialog does not offer falls back to index 0: with kindCount 3, kind 3 shows as 0.
    kind_->setItemIndex(kind < kindCount_ ? kind : 0);
    cover_->setChecked(choices.cover);
    headerPage_->setOutputItems(choices.headerItems);
    detailPage_->setOutputItems(choices.detailItems);
    // setOutputItems emits no outputChanged, so the button is refreshed here.
    updateDeleteButton();
}

EstimateExportChoices TextExportDialog::choices() const
{
    EstimateExportChoices choices;
    // An index below 0 is read as kind 0.
    choices.kind = EstimateExportKind(std::max(kind_->itemIndex(), 0));
    choices.cover = cover_->isChecked();
    choices.headerItems = headerPage_->outputItems();
    choices.detailItems = detailPage_->outputItems();
    return choices;
}

QString TextExportDialog::askFileName()
{
    QStringList filters;
    for (int kind = 0; kind < kindCount_; ++kind)
        filters << QString::fromUtf8(kSaveFilters[kind]);
    filters << QStringLiteral("全てのﾌｧｲﾙ (*)");
    // The filter index and the default extension follow the chosen kind; mid(1) drops the
    // extension's first character.
    const EstimateExportKind kind = choices().kind;
    return ui::CommonDialogs::saveFileNameOfKind(this, QStringLiteral("名前を付けて保存"),
        QString(), filters.join(QStringLiteral(";;")), int(kind), extensionOf(kind).mid(1));
}

ExportListPage& TextExportDialog::openPage() const
{
    // Tab 0 is the header page, and any other tab is the detail page.
    return pages_->currentIndex() == 0 ? *headerPage_ : *detailPage_;
}

void TextExportDialog::updateDeleteButton()
{
    delete_->setEnabled(openPage().canDelete());
}

} // namespace rova::exports
