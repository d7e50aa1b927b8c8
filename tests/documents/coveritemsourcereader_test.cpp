// The header print items' sources read from the data module's tables.
#include "app/datamodulestartup.h"
#include "app/startuptag.h"
#include "documents/coveritemsourcereader.h"
#include "documents/datamodule.h"
#include "model/schema/fieldnames.h"
#include "model/tablerows.h"
#include "support/tempdir.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

using namespace rova;
using namespace rova::documents;
using namespace Qt::StringLiterals;

namespace {

class CoverItemSourceReaderTest : public ::testing::Test {
protected:
    CoverItemSourceReaderTest()
        : module(documents::StartupOptions::inFolder(temp.path()))
    {
        const int tag = app::StartDataModule(module);
        EXPECT_EQ(tag, app::tagContinue);
        append(module.TblKen(),
            {{fld::fMisNo, u"FrmMis"_s}, {fld::fHyodai, u"御見積書"_s}, {fld::fSyaCD, 2},
                {fld::fKin, 1000.0}});
        append(module.TblSya(), {{fld::fCD, 2}, {fld::fMei1, u"見本建設"_s}});
        append(module.TblMem(), {{fld::fMisNo, u"FrmMis"_s}, {fld::fMemo, u"メモ"_s}});
        const std::tuple<int, const char*, QString> lines[]
            = {{1, "1", u"基礎工事"_s}, {2, "3", u"電気工事"_s}, {3, "1001", u"鉄筋"_s}};
        for (const auto& [line, code, name] : lines)
            append(module.TblMei(),
                {{fld::fMisNo, u"FrmMis"_s}, {fld::fKouNo, 0}, {fld::fGyoNo, line},
                    {fld::fHinCD, QString::fromLatin1(code)}, {fld::fMei, name}});
        module.TblKen().open();
        module.TblKen().findKey({u"FrmMis"_s});
    }

    static void append(db::Table& table, const QVariantMap& row)
    {
        const bool open = table.active();
        table.open();
        model::appendRow(table, row);
        if (!open)
            table.close();
    }

    rova::test::TempDir temp;
    rova::test::UiScript ui;
    documents::DataModule module;
};

} // namespace

TEST_F(CoverItemSourceReaderTest, ReadsTheHeaderTheCompanyTheMemoAndTheSettings)
{
    const model::CoverItemSources sources
        = readCoverItemSources(module, {u"10"_s, u"5"_s, {}}, QDate(2024, 5, 1));
    EXPECT_EQ(sources.header.value(fld::fHyodai).toString(), u"御見積書"_s);
    EXPECT_EQ(sources.header.value(fld::fKin).toDouble(), 1000.0);
    EXPECT_FALSE(sources.header.value(fld::fWa2).isValid()) << "a null field stays null";
    ASSERT_TRUE(sources.ownCompany);
    EXPECT_EQ(sources.ownCompany->value(fld::fMei1).toString(), u"見本建設"_s);
    EXPECT_EQ(sources.memo, u"メモ"_s);
    EXPECT_EQ(sources.settings.value(fld::fBunMei1).toString(), u"その他１"_s);
    EXPECT_EQ(sources.materialTotals.amountText, u"10"_s);
    EXPECT_EQ(sources.today, QDate(2024, 5, 1));
    EXPECT_FALSE(module.TblSya().active()) << "closed tables are closed again";
    EXPECT_FALSE(module.TblMem().active());
}

TEST_F(CoverItemSourceReaderTest, AnUnknownCompanyOrMemoIsNoSource)
{
    module.TblKen().edit();
    module.TblKen().field(fld::fSyaCD).setAsInteger(9);
    module.TblKen().field(fld::fMisNo).setAsString(u"FrmMis_1"_s);
    module.TblKen().post();
    const model::CoverItemSources sources = readCoverItemSources(module, {}, QDate(2024, 5, 1));
    EXPECT_FALSE(sources.ownCompany);
    EXPECT_FALSE(sources.memo);
}

TEST_F(CoverItemSourceReaderTest, WorkItemNamesComeFromTheReferenceLines)
{
    EXPECT_EQ(workItemNames(module, u"FrmMis"_s, {u"3"_s, u"1"_s, u"7"_s}),
        (QStringList{u"電気工事"_s, u"基礎工事"_s}));
    EXPECT_TRUE(workItemNames(module, u"FrmMis"_s, {}).isEmpty());
}
