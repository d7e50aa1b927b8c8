// Tables of one items-master folder. The items manager's column rules rely
// on the order of the item fields.

#include "model/schema/fieldspec.h"
#include "model/schema/tabledefinitions.h"
#include "model/schema/tablenames.h"

namespace rova::model::schema {

namespace {

db::TableDef items()
{
    const FieldSpec labourFactor = float64("fKake").format("0.0000;;#");
    return table(kItemsTable,
        Fields{
            int32("fCD").required().range(1001, 90999).label("コード"),
            text("fHinban", 64).label("品  番"),
            text("fMei", 80).label("品名"),
            text("fTani", 4).label("単位"),
            money("fTanka").label("単価"),
            money("fGenka").label("原価"),
            labourFactor.renamed("fKake1").label("歩掛１"),
            labourFactor.renamed("fKake2").label("歩掛２"),
            labourFactor.renamed("fKake3").label("歩掛３"),
            labourFactor.renamed("fKake4").label("歩掛４"),
            labourFactor.renamed("fKake5").label("歩掛５"),
            int16("fHinsyu").range(0, 9999).label("品種").format("#"),
            int32("fColor"), // mark of an automatically registered item
            text("fType1", 1), // six attributes carried unchanged
            int16("fLMode"),
            int16("fPen"),
            int16("fLine"),
            int16("fClip"),
            text("fSymbol", 8),
            text("fSetFlg", 1).holdsNumber().label("ｾｯﾄ"), // "1" set item, "2" child of a set
            text("fURL", 128).label("URL"),
            blob("fImage").label("画像"), // JPEG picture
            text("fTiiki", 20).label("地域名"),
            text("fExpCD1", 32).label("外部ｺｰﾄﾞ1"),
            text("fExpCD2", 18).label("外部ｺｰﾄﾞ2"),
            float64("fHokyu").label("補給率").format("0.00;;#"),
            int16("fRi1").label("率１").format("#"),
            int16("fRi2").label("率２").format("#"),
            money("fTeika").label("定価"),
        },
        {primaryKey("fCD"), secondary("ix2", "fHinban", IndexCase::Insensitive),
            // the price-book imports find items by their external codes
            secondary("ixExpCD1", "fExpCD1"), secondary("ixExpCD2", "fExpCD2")});
}

} // namespace

QList<db::TableDef> itemsMasterTableDefs()
{
    return {
        items(),
        table(kClassificationsTable,
            {
                int16("fCD").required().range(1, 90).label("コード"),
                int16("fHinsyu").required().range(100, 9999).label("品種"),
                text("fMei", 60).label("名  称"),
            },
            {primaryKey("fCD")}),
        table(kSetRowsTable,
            {
                int32("fCD"), // the set item
                int16("fGyo"), // row within the set, 1 to n
                int32("fHinCD"), // the child item
                int16("fBai"), // multiplier; empty counts as 1
                int32("foCD"), // set and child code at the last post
                int32("foHinCD"),
            },
            {primaryKey("fCD;fGyo"), secondary("fHinCD", "fHinCD")}),
    };
}

} // namespace rova::model::schema
