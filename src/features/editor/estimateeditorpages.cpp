// Pages, components and menus of the estimate editor window.

#include "features/editor/estimateeditor.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "features/editor/coverpage.h"
#include "features/editor/editorhost.h"
#include "platform/ui/guarded.h"
#include "platform/ui/statuspanels.h"

#include <QAction>
#include <QActionGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace rova::editor {

namespace {

// The same pointer is returned, so a widget can be created and named in one expression.
template <class W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// There are twenty titles, one for each column of StrGrd1. writeMaterialTotalsTitles reads indexes
// 0 to 19, so the count must stay at 20.
const char* const kMaterialTotalsTitles[] = {"コード", "名    称", "見積数", "原価数", "単位",
    "単   価", "金   額", "原   価", "原価金額", "粗利益", "利益率(%)", "工　数", "ﾏｽﾀ単価",
    "ﾏｽﾀ原価", "品  番", "外部ｺｰﾄﾞ1", "外部ｺｰﾄﾞ2", "定   価", "定価金額", "品種"};

} // namespace

void EstimateEditor::buildPages()
{
    auto* layout = new QVBoxLayout(this);
    // Zero margins let the tabs fill the window.
    layout->setContentsMargins(0, 0, 0, 0);
    PgcMis = named(new QTabWidget(this), "PgcMis");
    Tbs1 = buildCoverPage();
    Tbs2 = buildDetailPage();
    Tbs4 = buildMaterialTotalsPage();
    // The tabs are cover, detail, then material totals. showDetailTabCaption finds the detail tab
    // with indexOf, not by position.
    PgcMis->addTab(Tbs1, QStringLiteral("表紙"));
    PgcMis->addTab(Tbs2, QStringLiteral("明細"));
    PgcMis->addTab(Tbs4, QStringLiteral("材料集計"));
    layout->addWidget(PgcMis);
    resize(760, 480);
}

// The cover page builds its boxes; the window keeps the components other parts read.
QWidget* EstimateEditor::buildCoverPage()
{
    // The cover page builds its own boxes. The window copies the pointers to the ones other parts
    // read, so both refer to the same widgets.
    cover_ = new CoverPage(document_, host_, EditState);
    EditTanHa = cover_->EditTanHa;
    EditHaName = cover_->EditHaName;
    EditZei = cover_->EditZei;
    EditJMei = cover_->EditJMei;
    EditTankaMei = cover_->EditTankaMei;
    BtSei = cover_->BtSei;
    // The cover's status bar is split into three panels of width 150.
    stBar5_ = std::make_unique<ui::StatusPanels>(*cover_->StBar5, QList<int>{150, 150, 150});
    return cover_;
}

QWidget* EstimateEditor::buildDetailPage()
{
    auto* page = named(new QWidget, "Tbs2");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(buildDetailHeaderPanel());

    Splitter1 = named(new QSplitter(Qt::Horizontal), "Splitter1");
    Tree1 = named(new QTreeWidget, "Tree1");
    Tree1->setHeaderHidden(true);
    Splitter1->addWidget(Tree1);
    DBGrd1 = named(new controls::RecordGrid, "DBGrd1");
    // The grid reads and edits the document's lines through this source.
    DBGrd1->setDataSource(&document_.lineSource());
    Splitter1->addWidget(DBGrd1);
    // The grid takes all extra width, and the tree keeps its size.
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({180, 580});
    layout->addWidget(Splitter1, 1);
    return page;
}

// The shown work item's number, name and totals above the grid, and its detail header line.
QWidget* EstimateEditor::buildDetailHeaderPanel()
{
    auto* header = named(new QWidget, "PaHead");
    auto* rows = new QVBoxLayout(header);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->setSpacing(2);
    auto* totals = new QHBoxLayout;
    const auto label = [](const char* name, int width = 0) {
        auto* l = named(new QLabel, name);
        // A width marks a numeric label, which also gets right alignment. Labels given no width
        // keep the default alignment.
        if (width > 0) {
            l->setMinimumWidth(width);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        return l;
    };
    const auto caption = [totals](const char* text) {
        // Each caption gets spacing before it and is an unnamed label.
        totals->addSpacing(8);
        totals->addWidget(new QLabel(QString::fromUtf8(text)));
    };
    LKouNo = label("LKouNo");
    LKouName = label("LKouName");
    LKouName->setMinimumWidth(160);
    LTitle1 = label("LTitle1");
    LKin = label("LKin", 90);
    LGen = label("LGen", 90);
    LSKin = label("LSKin", 90);
    LTKin = label("LTKin", 90);
    LGyo = label("LGyo", 30);
    totals->addWidget(LKouNo);
    totals->addWidget(LKouName);
    totals->addSpacing(8);
    totals->addWidget(LTitle1);
    totals->addWidget(LKin);
    caption("原価");
    totals->addWidget(LGen);
    caption("税込");
    totals->addWidget(LSKin);
    caption("定価");
    totals->addWidget(LTKin);
    caption("行数");
    totals->addWidget(LGyo);
    totals->addStretch();
    rows->addLayout(totals);
    auto* detailHeader = new QHBoxLayout;
    LMHead = label("LMHead");
    LPNo = label("LPNo");
    detailHeader->addWidget(LMHead);
    detailHeader->addWidget(LPNo);
    detailHeader->addStretch();
    rows->addLayout(detailHeader);
    return header;
}

QWidget* EstimateEditor::buildMaterialTotalsPage()
{
    auto* page = named(new QWidget, "Tbs4");
    auto* layout = new QVBoxLayout(page);
    // There is one row of 20 columns with both headers hidden. Row 0 serves as the title row that
    // writeMaterialTotalsTitles fills.
    StrGrd1 = named(new QTableWidget(1, 20), "StrGrd1");
    StrGrd1->horizontalHeader()->hide();
    StrGrd1->verticalHeader()->hide();
    layout->addWidget(StrGrd1);
    return page;
}

void EstimateEditor::writeMaterialTotalsTitles()
{
    // The 20 must match both the table's column count and the title list.
    for (int column = 0; column < 20; ++column)
        StrGrd1->setItem(
            0, column, new QTableWidgetItem(QString::fromUtf8(kMaterialTotalsTitles[column])));
}

void EstimateEditor::setTreeVisible(bool visible)
{
    Tree1->setVisible(visible);
}

void EstimateEditor::buildMenus()
{
    auto* file = named(new QMenu(QStringLiteral("ﾌｧｲﾙ(&F)"), this), "MnFile");
    const auto item = [this](QMenu* menu, const char* name, const QString& caption,
                          std::function<void()> handler, const QKeySequence& shortcut = {}) {
        auto* action = named(new QAction(caption, this), name);
        action->setShortcut(shortcut);
        // Actions with a handler are connected through ui::guard. Actions given none are left
        // disabled.
        if (handler)
            connect(action, &QAction::triggered, this, ui::guard(std::move(handler)));
        else
            action->setEnabled(false);
        menu->addAction(action);
        return action;
    };
    using Command = EditorHost::FileCommand;
    const auto run = [this](Command command) {
        // Each file command is a closure that hands the command and this window to the host when
        // the action fires.
        return [this, command] { host_.runFileCommand(command, *this); };
    };
    item(file, "New1", QStringLiteral("新規作成(&N)"), run(Command::New),
        QKeySequence(Qt::CTRL | Qt::Key_N));
    item(file, "Open1", QStringLiteral("開く(&O)..."), run(Command::Open),
        QKeySequence(Qt::CTRL | Qt::Key_O));
    item(file, "Save1", QStringLiteral("上書き保存(&S)"), run(Command::Save),
        QKeySequence(Qt::CTRL | Qt::Key_S));
    item(file, "SaveAs1", QStringLiteral("名前を付けて保存(&A)..."), run(Command::SaveAs));
    file->addSeparator();
    item(file, "Exit1", QStringLiteral("終了(&X)"), run(Command::Exit),
        QKeySequence(Qt::CTRL | Qt::Key_Q));

    auto* edit = named(new QMenu(QStringLiteral("編集(&E)"), this), "MnEdit");
    MnDEdit = item(edit, "MnDEdit", QStringLiteral("表形式で入力"), {});
    MnDEdit->setCheckable(true);
    MnAuto = item(edit, "MnAuto", QStringLiteral("ｵｰﾄﾏｽﾀ"), {});
    MnAuto->setCheckable(true);

    auto* estimate = named(new QMenu(QStringLiteral("見積書(&M)"), this), "MnMitumori");
    MnMeiPat = named(estimate->addMenu(QStringLiteral("明細ﾊﾟﾀｰﾝ")), "MnMeiPat");
    // A QActionGroup is exclusive by default, so at most one pattern is checked. CurrentLayoutNo
    // relies on that.
    auto* patterns = new QActionGroup(this);
    // There are six actions. MnPat[0] is the standard pattern, and MnPat[n] for n from 1 to 5
    // matches user pattern n.
    for (int n = 0; n <= 5; ++n) {
        const QByteArray name = QStringLiteral("MnPat%1").arg(n).toLatin1();
        const QString caption = n == 0 ? QStringLiteral("標準(&0)")
                                       : QStringLiteral("ユーザーパターン%1(&%1)").arg(n);
        MnPat[n] = item(MnMeiPat, name.constData(), caption, {});
        MnPat[n]->setCheckable(true);
        patterns->addAction(MnPat[n]);
    }
    // Each menu is listed with its position, 0 to 2.
    menus_ = {{file, 0}, {edit, 1}, {estimate, 2}};
}

} // namespace rova::editor
