// The material totals (集計開始 on the material totals page) of a generated estimate of 20,000
// lines in a tree of 200 work items: the counted lines read in kind order, the link quantities
// above each work item, the merge into item rows and the frame of subtotal rows. Aimed at: under
// 300 ms. Totals of another number of rows than the estimate gives report nothing.

#include "app/datamodulestartup.h"
#include "benchapplication.h"
#include "benchsize.h"
#include "documents/currentsettings.h"
#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "documents/startupoptions.h"
#include "features/editor/editorengine.h"
#include "features/editor/materials/materialtotalsrun.h"
#include "features/editor/window/estimateeditor.h"
#include "formats/generationencoder.h"
#include "formats/recordcodec.h"
#include "formats/recordlayoutv6.h"
#include "formats/sampleestimate.h"
#include "largeestimate.h"
#include "model/engine/linekind.h"
#include "model/schema/fieldnames.h"
#include "platform/ui/messages.h"
#include "shell/mainwindow.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace rova;

const int Lines = bench::sized(20000, 1000);
constexpr int WorkItems = 200;

/// The rows of its totals: a price-text line holds no price, so it makes a row of its own beside
/// the priced lines of its item.
const int TotalsRows = bench::sized(1562, 462);

/// The generated tree of work items with item kinds of 30 material kinds and one expense kind,
/// 1,500 item codes (so equal items merge); its price-text lines hold no price, as the program
/// keeps them.
formats::EstimateContent totalsEstimate()
{
    formats::EstimateContent content
        = bench::largeEstimateTree({Lines, WorkItems, 0, 10, 200, 20, 0});
    for (std::size_t index = 0; index < content.lines.size(); ++index) {
        formats::Row& line = content.lines[index];
        if (model::isReferenceCode(int(formats::integerOf(line.value(fld::fSHin)))))
            continue;
        const int code = 1001 + int(index % 1500);
        line.set(fld::fHinsyu, qint64(index % 10 == 0 ? 9901 : 1101 + index % 30));
        line.set(fld::fHinCD, QString::number(code));
        line.set(fld::fSHin, qint64(code));
        const bool priceText = formats::integerOf(line.value(fld::fGyoKu)) == model::LinePriceText;
        line.set(fld::fMTan, priceText ? QStringLiteral("0") : QString::number(1200 + index % 3 * 100));
        line.set(fld::fMGen, priceText ? QStringLiteral("0") : QStringLiteral("900"));
    }
    return content;
}

/// A first-start installation with the data module and the main window, the estimate open.
class OpenTotalsEstimate {
public:
    OpenTotalsEstimate()
    {
        ui::Messages::setHook([](const ui::MessageRecord&) { return ui::MsgResult::Ok; });
        startup = documents::StartupOptions::inFolder(folder.path());
        dataModule = std::make_unique<documents::DataModule>(startup);
        app::StartDataModule(*dataModule);
        shell::MainWindowOptions options;
        options.iniFile = startup.iniFile;
        options.registryFile = startup.registryFile;
        options.writableFolder = folder.path();
        main = std::make_unique<shell::MainWindow>(options);
        main->show();
        main->OpenEstimateFile(writeEstimate());
        window = main->editorWindows().last();
        engine = std::make_unique<editor::EditorEngine>(window->document());
        engine->refreshContext(documents::CurrentSettings());
    }

    ~OpenTotalsEstimate()
    {
        window->document().setModified(false);
        engine.reset();
        main.reset();
    }

    QTemporaryDir folder;
    documents::StartupOptions startup;
    std::unique_ptr<documents::DataModule> dataModule;
    std::unique_ptr<shell::MainWindow> main;
    editor::EstimateEditor* window = nullptr;
    std::unique_ptr<editor::EditorEngine> engine;

private:
    QString writeEstimate() const
    {
        const QString path = folder.filePath(QStringLiteral("totals.qi6"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the estimate file");
        file.write(formats::GenerationEncoder(formats::v6::generation6()).encode(totalsEstimate()));
        return path;
    }
};

void BM_MaterialTotalsOfLargeEstimate(benchmark::State& state)
{
    bench::ensureApplication();
    OpenTotalsEstimate estimate;
    const model::SettingsRow settings = documents::CurrentSettings();
    std::size_t rows = 0;
    for (auto _ : state) {
        const editor::MaterialTotalsResult result = editor::runMaterialTotals(
            *estimate.dataModule, estimate.engine->scope(), settings, {});
        rows = result.rows.size();
        benchmark::DoNotOptimize(result.amount);
    }
    if (!bench::workOfNamedSize(state, static_cast<long long>(rows), TotalsRows, "rows"))
        return;
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_MaterialTotalsOfLargeEstimate)->Unit(benchmark::kMillisecond);

} // namespace
