// Every output of an estimate window reads the estimate as the window shows it: a line left in
// edit is posted before the output's dialog opens.

#include "formats/demoestimate.h"
#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "documents/estimatedocument.h"
#include "platform/db/table.h"
#include "shell/mainwindow.h"
#include "support/uiscript.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>

#include <optional>

namespace rova::editor::test {
namespace {

using namespace Qt::StringLiterals;

struct Output {
    const char* name;
    const char* command;
    bool onMaterialTotals; ///< the command needs the material totals page
};

const Output kOutputs[] = {
    {"印刷", "PrintSetup1", false},
    {"ｴｸｾﾙﾌｧｲﾙ出力", "N16", false},
    {"見積書ﾃｷｽﾄ出力", "MnExp", false},
    {"送信", "Send1", false},
    {"原価明細表", "MnLstGen", false},
    {"発注書", "MnLstHat", true},
    {"発注書ﾃｷｽﾄ出力", "MnExp2", true},
    {"材料集計表ﾃｷｽﾄ出力", "MnExp3", true},
};

TEST_F(MainWindowTest, EveryOutputPostsTheLineLeftInEditBeforeItsDialogOpens)
{
    rova::test::UiScript ui;
    addSupplier(1, u"資材商会"_s);
    formats::EstimateContent content = formats::demoEstimate();
    for (formats::Row& line : content.lines)
        line.set(fld::fHatCD, qint64(1));
    auto main = showMain();
    EstimateEditor& window = openSettled(*main, writeEstimate(u"保留.qi6"_s, content));
    db::Table& lines = window.document().lines();
    std::optional<db::DataSet::State> seen;
    ui.dialogs().on<QDialog>([&](QDialog& d) {
        if (d.objectName() == u"FrmJyou"_s) // the material totals' conditions
            return int(QDialog::Accepted);
        if (!seen)
            seen = lines.state();
        return int(QDialog::Rejected);
    });
    const auto command = [&](const char* id) {
        QAction* action = window.findChild<QAction*>(QString::fromLatin1(id));
        return action ? action : main->command(QString::fromLatin1(id));
    };
    for (const Output& output : kOutputs) {
        SCOPED_TRACE(output.name);
        command(output.onMaterialTotals ? "K5" : "K3")->trigger();
        if (output.onMaterialTotals)
            window.findChild<QComboBox*>(u"CbHat"_s)->setCurrentIndex(1);
        lines.first();
        lines.edit();
        lines.field(fld::fMei).setAsString(u"入力中の品名"_s);
        seen.reset();
        QAction* action = command(output.command);
        ASSERT_TRUE(action && action->isEnabled());
        action->trigger();
        ASSERT_TRUE(seen) << "the output opened no dialog";
        EXPECT_EQ(*seen, db::DataSet::State::Browse) << "the line was posted first";
        EXPECT_EQ(lines.state(), db::DataSet::State::Browse);
    }
    window.document().setModified(false);
}

} // namespace
} // namespace rova::editor::test
