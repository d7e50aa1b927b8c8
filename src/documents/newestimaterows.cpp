/*
 * Writes a new estimate's rows in a fixed order. The settings are checked first. Then the header
 * and the top work item are written while a TablesClosed guard holds the data module's three
 * tables. The default grid layouts are loaded only after those tables are closed again.
 * appendHeader builds the whole header as a field-to-value map from the settings record, today's
 * date, the condition names and fixed values, and writes it into one appended row. The layouts go
 * through a separate table on the work session.
 */
#include "documents/newestimaterows.h"
#include "model/schema/fieldnames.h"

#include "documents/currentsettings.h"
#include "documents/datamodule.h"
#include "documents/estimaterows.h"
#include "documents/gridlayouts.h"
#include "documents/nullfields.h"
#include "documents/openingfixups.h"
#include "formats/columnlayoutfiles.h"
#include "model/gridlayoutno.h"
#include "model/settingsrangecheck.h"
#include "model/schema/tablenames.h"
#include "model/tablerows.h"
#include "platform/db/table.h"
#include "platform/text/numberformat.h"

#include <QDate>
#include <QVariantMap>

#include <vector>

namespace rova::documents {

namespace {

/// Closes the data module's tables of an operation on every way out; a row an error left in
/// edit is dropped, not posted again on the way out.
class TablesClosed {
public:
    // Only raw pointers are kept; the tables must outlive the guard.
    explicit TablesClosed(std::initializer_list<db::Table*> tables)
        : tables_(tables)
    {
    }
    ~TablesClosed()
    {
        // Runs on a normal exit and while an exception from appendHeader or ensureTopWorkItem
        // unwinds, closing the tables in the order given.
        for (db::Table* table : tables_)
            CloseDroppingEdit(*table);
    }
    // Copying is deleted so that no two guards close the same tables.
    TablesClosed(const TablesClosed&) = delete;
    TablesClosed& operator=(const TablesClosed&) = delete;

private:
    std::vector<db::Table*> tables_;
};

/// Refuses settings a new estimate's header cannot take (an earlier version's 初期設定 accepted a
/// tax rate or labour price past today's ranges), naming the setting to mend.
void refuseUnfitSettings(const model::SettingsRow& settings)
{
    // An empty result means every setting is in range. Otherwise the failure's label names the
    // setting, and its message follows the fixed text.
    const auto failure = model::SettingsRangeCheck::check(settings);
    if (!failure)
        return;
    const QString message = QStringLiteral("初期設定の「%1」では新しい見積を作れません。"
                                           "初期設定で直してください。")
                                .arg(failure->label)
        + failure->message;
    throw std::runtime_error(message.toStdString());
}

} // namespace

NewEstimateRows::NewEstimateRows(DataModule& dataModule, const QString& key)
    : dataModule_(dataModule)
    , key_(key)
{
}

void NewEstimateRows::create()
{
    // The check runs before the guard exists, so a refusal throws with no table opened and no row
    // written.
    refuseUnfitSettings(CurrentSettings());
    {
        // The inner braces end the guard's life, closing the three tables before
        // loadDefaultGridLayouts opens its own.
        TablesClosed closed{&dataModule_.TblJMe(), &dataModule_.TblKen(), &dataModule_.TblKbn()};
        appendHeader();
        OpeningFixups::ensureTopWorkItem(dataModule_.TblKbn(), key_);
    }
    loadDefaultGridLayouts();
}

void NewEstimateRows::appendHeader()
{
    const model::SettingsRow settings = CurrentSettings();
    const QDate today = QDate::currentDate();
    const auto text = [](const char* value) { return QString::fromUtf8(value); };
    // Fields without a settings source take fixed values: text fields get QStrings and numeric
    // fields get ints, and assignVariant converts each one into its field.
    QVariantMap row{{fld::fMisNo, key_}, {fld::fNengo2, settings.text(fld::fNengo)},
        {fld::fYY2, today.year()}, {fld::fMM2, today.month()}, {fld::fDD2, today.day()},
        {fld::fWa2, settings.value(fld::fWa)}, {fld::fTRitsu, 100}, {fld::fHasu, 1},
        {fld::fKeiCD, text("1")}, {fld::fKeisyo, text("御中")},
        {fld::fZSyori, settings.value(fld::fZSyori)}, {fld::fZRitsu, settings.value(fld::fZRitsu)},
        {fld::fZHasu, settings.value(fld::fZHasu)}, {fld::fJyuKu, text("1")},
        {fld::fPHyo, text("1")}, {fld::fHyodai, text("御見積書")}, {fld::fPPatNo, text("1")},
        {fld::fTanKu, text("1")}, {fld::fSyaCD, settings.value(fld::fSyaCD)},
        {fld::fYusen, settings.value(fld::fYusen)}};

    db::Table& conditions = dataModule_.TblJMe();
    conditions.open();
    // The condition-name row with key 1 supplies all six labels. Without that row, the built-in
    // fallbacks are used, so every numbered fJyo field gets a value either way.
    const bool named = conditions.findKey({1});
    const char* const fallback[]
        = {"工事名", "工事場所", "有効期限", "備  考", "概　要", "支払条件"};
    for (int n = 1; n <= 6; ++n) {
        const QString name = fld::numbered(fld::fMei, n);
        // The n-th label comes from the n-th numbered fMei field or from fallback[n − 1]; for
        // example, n = 1 uses fallback index 0.
        row.insert(fld::numbered(fld::fJyo, n),
            named ? conditions.field(name).asString() : text(fallback[n - 1]));
    }
    for (int n = 1; n <= 5; ++n) {
        const QString labour = fld::numbered(fld::fRou, n);
        // A labour price left empty in the settings is stored as the text "0"; any other value is
        // formatted by FloatToStr.
        row.insert(fld::numbered(fld::fRoumu, n),
            settings.isEmpty(labour) ? QStringLiteral("0")
                                     : text::FloatToStr(settings.number(labour)));
    }
    for (int n = 1; n <= 10; ++n) {
        const QString slot = fld::numbered(fld::fPPat, n);
        row.insert(slot, settings.value(slot));
    }

    db::Table& header = dataModule_.TblKen();
    header.open();
    header.append();
    // Every map entry names a distinct field, so the map's key order does not matter.
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        model::assignVariant(header.field(it.key()), it.value());
    // Fields the map left null become 0 before the post, so the appended header holds no null
    // numbers except those whose range excludes 0.
    setNullFieldsToZero(header);
    header.post();
}

// The default column layouts of the work folder become layouts 1 and 2 of a new estimate.
void NewEstimateRows::loadDefaultGridLayouts()
{
    db::Session& session = dataModule_.workSession();
    db::Table layoutTable(session);
    layoutTable.setDatabaseName(QString::fromLatin1(model::schema::kWorkAlias));
    layoutTable.setTableName(QString::fromLatin1(model::schema::kGridLayoutTable));
    GridLayouts layouts(layoutTable, key_);
    const QString workFolder = session.aliasPath(QString::fromLatin1(model::schema::kWorkAlias));
    // A layout with no file found is skipped. A false return from LoadGridLayoutFile is ignored,
    // while a read error throws out of create after the header has been written.
    for (const model::GridLayoutNo layout : {model::glEstimate, model::glInvoice}) {
        const QString file = formats::ColumnLayoutFiles::find(workFolder, layout);
        if (!file.isEmpty())
            layouts.LoadGridLayoutFile(file, layout);
    }
}

} // namespace rova::documents
