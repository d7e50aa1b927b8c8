// Tables of open estimates in the work folder. The estimate engine and the
// estimate-file readers address some runs of these fields by position, so
// the order below is part of the schema.

#include "model/schema/coverfieldspecs.h"
#include "model/schema/fieldspec.h"
#include "model/schema/linefieldwidths.h"
#include "model/schema/tabledefinitions.h"
#include "model/schema/tablenames.h"

namespace rova::model::schema {

namespace {

Fields headerFields()
{
    return Fields{
               text("fMisNo", 12), // key: name of the editor window holding the estimate
               text("fNengo1", 4), // creation date: era, western year, era offset, month, day
               int16("fYY1"),
               int16("fWa1"),
               int16("fMM1"),
               int16("fDD1"),
               text("fNengo2", 4), // submission date, same parts
               int16("fYY2"),
               int16("fWa2"),
               int16("fMM2"),
               int16("fDD2"),
               text("fTeiCD", 4).holdsNumber(), // customer code
               text("fTei1", 64),
               text("fTei2", 64),
               text("fHKu", 1).holdsNumber(),
               int16("fTRitsu"), // price rate in percent
               int16("fHasu"),   // unit-price rounding mode
               text("fJyo1", 10),
               text("fKMei", 64),
               text("fKBasyo", 64),
               text("fTanCD", 3).holdsNumber(), // person in charge
               text("fTMei", 20),
               text("fPHyo", 1).holdsNumber(),
               text("fHyodai", 14),
               text("fJyuKu", 1).holdsNumber(),
               text("fZSyori", 1).holdsNumber(), // tax mode
               // the tax rate, in the range of the cover's box on every cursor
               int16("fZRitsu").range(kTaxRateLeast, kTaxRateMost).label(kTaxRateTitle),
               text("fZHasu", 1).holdsNumber(),
           }
        + series(text("fPPat", 32), 1, 10) // report slots: layout base names
        + series(text("fJyo", 10), 2, 6)   // captions of cover conditions 2 to 6
        + Fields{
            text("fKigen", 64),
            text("fBikou", 64),
            text("fGaiyo", 64),
            text("fHarai", 64),
            text("fKeiCD", 1).holdsNumber(),
            text("fKeisyo", 6),
            text("fKeiKu", 1).holdsNumber(),
            text("fMemo", 64),
        }
        + labourPrices(text("fRoumu", kLabourPriceWidth).holdsNumber())
        + Fields{
            text("fSeiMei", 42),
            currency("fKin"), // field 58: estimate total
            currency("fGenka"),
            money("fZai"),
            money("fZGen"),
            money("fRKin"),
            money("fRGen"),
            money("fKKin"),
            money("fKGen"),
            money("fTa0Kin"),
            money("fTa0Gen"),
            money("fTa1Kin"),
            money("fTa1Gen"),
            money("fTa2Kin"),
            money("fTa2Gen"),
            money("fZei"),
            money("fBuKin"),
            money("fBuGen"),
            text("fID", 10),
            text("fPPatNo", 1).holdsNumber(), // last report slots used ('A' for 10)
            text("fZPatNo", 1).holdsNumber(),
            text("fGPatNo", 1).holdsNumber(),
            text("fMisNo2", 12),
            text("fPass", 255),
            int16("fSyaCD"),
        }
        + series(logical("fPPatS"), 1, 10) // report slot travels inside the estimate file
        + Fields{
            text("fTAdd1", 64),
            text("fTAdd2", 64),
            text("fTTel1", 15),
            text("fTTel2", 15),
            text("fTYubin", 8),
            money("fSouKin"),
            money("fZenSei").label("前月請求額"),
            money("fNyukin").label("当月入金額"),
            dateTime("fCrDate"),
            dateTime("fEdDate"),
            dateTime("fPrDate"),
            int16("fNyuKu"),
            money("fBuKin2"),
            money("fBuGen2"),
            int16("fGrpCD"),
            text("fGrpMei", 64),
            text("fYusen", 1).holdsNumber(),
            money("fTeiKin"),
            text("fTanKu", 1).holdsNumber(),
        };
}

Indexes headerIndexes()
{
    return {
        primaryKey("fMisNo"),
        secondary("IX1", "fYY1;fMM1;fDD1"),
        secondary("fTanCD", "fTanCD"),
        secondary("fTeiCD", "fTeiCD"),
    };
}

Fields lineFields()
{
    return Fields{
               text("fMisNo", 12),
               int16("fKouNo"),
               int16("fGyoNo"),
               text("fHinCD", 16).holdsNumber(), // line code
               int16("fGyoKu"), // line kind
               int16("fHinsyu"),
               int32("fSHin"), // line code as an integer
               text("fHinban", 64),
               text("fMei", 80),
               text("fMSu", 11).holdsNumber(), // quantities, prices and amount: decimal text
               text("fGSu", 11).holdsNumber(),
               text("fTani", 4),
               float64("fKake"),
               text("fMTan", kLinePriceWidth).holdsNumber(),
               money("fMasTan"),
               text("fMGen", kLinePriceWidth).holdsNumber(),
               money("fMasGen"),
               float64("fMKake1"),
               float64("fMKake2"),
               // The fourteen amount fields, summed by position into the totals.
               text("fKin", 15).holdsNumber(),
               money("fGen"),
               money("fZai"),
               money("fZGen"),
               money("fRoumu"),
               money("fRGen"),
               money("fKeihi"),
               money("fKGen"),
               money("fEKei"),
               money("fEGen"),
               money("fEKei1"),
               money("fEGen1"),
               money("fEKei2"),
               money("fEGen2"),
               text("fBikou", 30),
               int16("fRitsu1"),
               int16("fRitsu2"),
               int16("fKake1"), // labour-factor slot
               // words in place of the price and amount; a reference line's payments
               text("fTanStr", kLinePriceTextWidth).holdsNumber(),
               text("fKinStr", kLinePriceTextWidth).holdsNumber(),
               int16("fHikCD"),
               int16("fHatCD"),
               text("fURL", 128),
               blob("fImage"), // JPEG picture
               money("fRouTan"),
               money("fRouGen"),
               money("fSouTan"),
               money("fSouKin"),
               dateTime("fDate"),
               float64("fMKake3"),
               float64("fMKake4"),
               float64("fMKake5"),
               text("fTiiki", 20),
               float64("fHokyu"),
               text("fBikou2", 30),
               text("fKaMei0", 32),
           }
    + series(text("fKaMei", 32), 1, 5)
        + Fields{
            text("fExpCD1", 32),
            text("fExpCD2", 18),
            money("fTeiTan"),
            money("fTeiKin"),
        };
}

Indexes lineIndexes()
{
    return {
        primaryKey("fMisNo;fKouNo;fGyoNo"),
        secondary("MeiIX2", "fMisNo;fHinCD"),
        secondary("MeiIX3", "fMisNo;fKouNo;fHinsyu;fSHin"),
        secondary("MeiIX4", "fMisNo;fKouNo;fGyoKu"),
        secondary("MeiIX5", "fMisNo;fHinsyu;fHinCD;fMTan;fMGen", IndexCase::Insensitive),
    };
}

Fields workItemFields()
{
    return {
        text("fMisNo", 12), int16("fKouNo"),
        int16("fFLG"), // 1 = referenced by a line of its parent
        int16("fOKouNo"), // parent (1000 = detached)
        money("fTKin"), // the fourteen totals, in the order of the line amounts
        money("fTGen"), money("fTZai"), money("fTZGen"), money("fTRou"), money("fTRGen"),
        money("fTKei"), money("fTKGen"), money("fTEKei"), money("fTEGen"), money("fTEKei1"),
        money("fTEGen1"), money("fTEKei2"), money("fTEGen2"), float64("fTKake1"),
        float64("fTKake2"), money("fTZei"),
        int16("fPNo"), // detail print header (0 = automatic)
        int16("fPrtCD"), money("fRouTan"), money("fRouGen"), int16("fLayout"), money("fTSouKin"),
        money("fTNyukin"), float64("fTKakeF1"), float64("fTKakeF2"), money("fTTeiKin"),
        int16("fPrtFlg"), // 1 = breakdown not printed
    };
}

Indexes workItemIndexes()
{
    return {
        primaryKey("fMisNo;fKouNo"),
        secondary("KbnIX2", "fMisNo;fOKouNo"),
        secondary("KbnIX3", "fMisNo;fPrtCD", IndexCase::Insensitive),
    };
}

} // namespace

QList<db::TableDef> workTableDefs()
{
    return {
        table(kHeaderTable, headerFields(), headerIndexes()),
        table(kHeaderCopyTable, headerFields(), headerIndexes()),
        table(kWorkItemsTable, workItemFields(), workItemIndexes()),
        table(kWorkItemClipboardTable, workItemFields(), workItemIndexes()),
        table(kLinesTable, lineFields(), lineIndexes()),
        table(kLineClipboardTable, lineFields(), lineIndexes()),
        table(kMemoTable, {text("fMisNo", 12), memo("fMemo")}, {primaryKey("fMisNo")}),
        table(kGridLayoutTable,
            {
                text("fMisNo", 12),
                int16("fPHyo"), // grid layout number
                int16("fNo"), // column position from 1
                text("fFldName", 8),
                int16("fWidth"),
                logical("fRead"),
                int32("fCColor"),
                int32("fFColor"),
                int16("fTAlign"),
            },
            {primaryKey("fMisNo;fPHyo;fNo")}),
    };
}

} // namespace rova::model::schema
