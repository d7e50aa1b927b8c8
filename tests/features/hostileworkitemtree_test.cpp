// A damaged or hostile estimate file whose work items each refer twice to the next, 36 deep
// (so its amount fits the amount setting's twelve digits): 2^35 ways lead down to the last
// work item. Every window that walks the tree (the detail page's tree as the estimate opens,
// the material totals' conditions, the amount setting and its trial preview) is ready within
// a bound: the trees show every work item with its sub-items below its first line, the
// totals count the last work item through every way, and that the trees leave the rest out
// is said once for the opened estimate, not again at each edit or tree after it. Each path
// runs in a child test of its own, killed at the bound.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "features/editor/materials/materialtotals.h"
#include "features/editor/materials/materialtotalsgrid.h"
#include "features/editor/materials/materialtotalspage.h"
#include "model/engine/enginemessages.h"
#include "model/engine/workitemtree.h"
#include "support/childtest.h"
#include "support/namedchild.h"
#include "support/uiscript.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cmath>
#include <functional>

namespace rova::editor::test {
namespace {

using namespace Qt::StringLiterals;

constexpr int kDepth = 36;
/// The environment variable that names the path a child runs.
constexpr const char* kPathVariable = "ROVA_DOUBLING_TREE_WINDOW";

/// 0 -> 1; each work item k below 36 refers to k + 1 on lines 1 and 2; 36 holds one material
/// line of 10.
formats::EstimateContent doublingEstimate()
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
    content.workItems = {testWorkItem(0)};
    content.lines = {testLine(0, 1, 1, "1", "0")};
    for (int k = 1; k <= kDepth; ++k) {
        formats::Row item = testWorkItem(k);
        item.set(fld::fOKouNo, qint64(k - 1));
        content.workItems.push_back(item);
        if (k < kDepth)
            for (int gyoNo : {1, 2})
                content.lines.push_back(testLine(k, gyoNo, k + 1, "1", "0"));
    }
    formats::Row last = testLine(kDepth, 1, 1001, "1", "10");
    last.set(fld::fHinsyu, qint64(100));
    content.lines.push_back(last);
    return content;
}

/// The amount the estimate totals to: 10 through every way.
double fullAmount()
{
    return std::ldexp(10.0, kDepth - 1);
}

/// The tree shows each work item with its sub-items below its first line, and no more nodes
/// than its bound lets it.
void expectBoundedTree(const QTreeWidget& tree)
{
    std::size_t nodes = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it)
        ++nodes;
    EXPECT_LE(nodes, model::MaxWorkItemTreeNodes + 2 * kDepth + 1);
    const QTreeWidgetItem* node = tree.topLevelItem(0);
    for (int k = 1; k <= kDepth; ++k) {
        ASSERT_GT(node->childCount(), 0) << k;
        node = node->child(0);
        EXPECT_EQ(node->text(0).left(3).trimmed().toInt(), k);
        EXPECT_EQ(node->childCount(), k < kDepth ? 2 : 0) << k;
    }
}

class DoublingTreeWindowTest : public MainWindowTest {
public:
    /// Opens the estimate; the detail page's tree says it is cut as the file opens, once for
    /// the estimate: neither the window's recalculation filling it again nor any tree after it
    /// says so again.
    EstimateEditor& open()
    {
        main = showMain();
        ui.answer(ui::MsgResult::Ok);
        EstimateEditor& window
            = openSettled(*main, writeEstimate(u"doubling.qi6"_s, doublingEstimate()));
        expectOnlyCutMessages();
        return window;
    }

    /// The dialog `name` shows the tree, cut, and ends with `result`.
    void expectBoundedTreeIn(const QString& name, int result)
    {
        ui.dialogs().on(name, [result](QDialog& d) {
            expectBoundedTree(rova::test::namedChild<QTreeWidget>(d, "TreeView1"));
            return result;
        });
    }

    /// The one message so far says the tree is cut.
    void expectOnlyCutMessages()
    {
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages().front().text, model::WorkItemTreeCutMessage.toString());
    }

    /// 金額設定 from the main window's button on the detail page, with the target `target`;
    /// `button` then ends the dialog.
    void setAmount(
        EstimateEditor& window, double target, const char* button,
        const std::function<void(QDialog&)>& before = [](QDialog&) {})
    {
        rova::test::namedChild<QAction>(window, "K3").trigger();
        ui.dialogs().on(u"FrmKin"_s, [=](QDialog& dialog) {
            rova::test::namedChild<QLineEdit>(dialog, "Edit2")
                .setText(QString::number(target, 'f', 0));
            before(dialog);
            rova::test::namedChild<QPushButton>(dialog, button).click();
            return dialog.result();
        });
        QAction* command = main->command(u"SpKinSet"_s);
        ASSERT_TRUE(command->isEnabled());
        command->trigger();
    }

    double total(EstimateEditor& window) { return headerValue(window.key(), fld::fKin).toDouble(); }

    rova::test::UiScript ui;
    std::unique_ptr<shell::MainWindow> main;
};

struct WindowPath {
    const char* name;
    std::function<void(DoublingTreeWindowTest&)> run;
};

const std::vector<WindowPath>& windowPaths()
{
    static const std::vector<WindowPath> list = {
        {"opening it",
            [](DoublingTreeWindowTest& t) {
                EstimateEditor& window = t.open();
                expectBoundedTree(workItemTree(window));
                EXPECT_EQ(t.total(window), fullAmount());
            }},
        {"editing it",
            [](DoublingTreeWindowTest& t) {
                EstimateEditor& window = t.open();
                showPage(window, "Tbs2");
                // Renaming the top line fills the tree again, as every edit of a line that
                // refers to a work item does.
                ASSERT_TRUE(enterLine(window, 1, fld::fMei, u"改修"_s));
                t.expectOnlyCutMessages();
                expectBoundedTree(workItemTree(window));
                EXPECT_EQ(workItemTree(window).topLevelItem(0)->child(0)->text(0), u"1   改修"_s);
            }},
        {"material totals",
            [](DoublingTreeWindowTest& t) {
                EstimateEditor& window = t.open();
                t.ui.dialogs().on(u"FrmJyou"_s, [](QDialog& d) {
                    expectBoundedTree(rova::test::namedChild<QTreeWidget>(d, "TreeView1"));
                    // 全て解除 and 全て選択 over every node of the bounded tree, shown.
                    d.show();
                    const QLabel& count = rova::test::namedChild<QLabel>(d, "lSelCnt");
                    rova::test::namedChild<QPushButton>(d, "Button5").click();
                    EXPECT_EQ(count.text(), u"0 件"_s);
                    rova::test::namedChild<QPushButton>(d, "Button4").click();
                    EXPECT_EQ(count.text(), u"全工事項目"_s);
                    return int(QDialog::Accepted);
                });
                showPage(window, "Tbs4");
                EXPECT_TRUE(t.ui.dialogs().shown().contains(u"FrmJyou"_s));
                t.expectOnlyCutMessages();
                const MaterialTotalsGrid& grid = window.materialTotalsPage().grid();
                EXPECT_EQ(grid.rows().back().value(MtAmount), u"343,597,383,680"_s);
            }},
        {"amount setting",
            [](DoublingTreeWindowTest& t) {
                EstimateEditor& window = t.open();
                t.setAmount(window, 2 * fullAmount(), "Button1");
                EXPECT_EQ(t.total(window), 2 * fullAmount());
            }},
        {"amount trial preview",
            [](DoublingTreeWindowTest& t) {
                EstimateEditor& window = t.open();
                t.expectBoundedTreeIn(u"FrSisan"_s, QDialog::Rejected);
                t.setAmount(window, 2 * fullAmount(), "Button2",
                    [](QDialog& d) { rova::test::namedChild<QPushButton>(d, "BtCalc").click(); });
                EXPECT_TRUE(t.ui.dialogs().shown().contains(u"FrSisan"_s));
                t.expectOnlyCutMessages();
                EXPECT_EQ(t.total(window), fullAmount());
            }},
    };
    return list;
}

TEST_F(DoublingTreeWindowTest, PathInAChild)
{
    const QString name = qEnvironmentVariable(kPathVariable);
    if (name.isEmpty())
        GTEST_SKIP() << "run by DoublingTreeWindows.EveryPathEndsWithinABound";
    for (const WindowPath& path : windowPaths())
        if (name == QString::fromLatin1(path.name)) {
            path.run(*this);
            return;
        }
    FAIL() << "no path " << name.toStdString();
}

TEST(DoublingTreeWindows, EveryPathEndsWithinABound)
{
    for (const WindowPath& path : windowPaths()) {
        SCOPED_TRACE(path.name);
        const rova::test::BoundedChildRun run = rova::test::runChildTestWithin(
            u"DoublingTreeWindowTest.PathInAChild"_s, kPathVariable, QString::fromLatin1(path.name),
            rova::test::kChildWorkBound, qint64(2) << 30);
        EXPECT_TRUE(run.ended) << "still working at the bound";
        EXPECT_TRUE(run.passed()) << run.output.toStdString();
    }
}

} // namespace
} // namespace rova::editor::test
