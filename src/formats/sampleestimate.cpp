/*
 * Builds a fixed, repeatable estimate for tests from a SampleEstimateSize. fillHeader sets every
 * header field to a constant, while line, workItem and layoutRow derive each row's values from its
 * index alone; pictureBytes and memoText fill the binary and long-text parts. sampleEstimate ties
 * these together: it adds pictures and URLs to the leading lines, groups lines by work item with a
 * stable sort, and appends one work item per number, the layout rows, the memo and one report file
 * per report slot. No clock or random source is read, so the same size always yields the same
 * content.
 */
#include "formats/sampleestimate.h"
#include "model/schema/fieldnames.h"

#include "formats/recordcodec.h"

#include <algorithm>

namespace rova::formats {

namespace {

// Line kinds are taken in turn by line index. With ten entries, index 10 repeats kind 0. Kinds 9
// and 10 never occur, while kind 11 does.
constexpr int kLineKinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11};

QString number(double value)
{
    return QString::number(value, 'f', value == int(value) ? 0 : 2);
}

// Only the report slots depend on size. Slots 1 to size.reports get the name mitsuN and status 1,
// and sampleEstimate pairs each with a report file named mitsuN.rp5. No slot is set when reports
// is zero or less.
void fillHeader(Row& h, const SampleEstimateSize& size)
{
    h.set(fld::fMisNo2, QStringLiteral("R6-0042"));
    h.set(fld::fNengo1, QStringLiteral("令和"));
    h.set(fld::fYY1, qint64(2024));
    h.set(fld::fWa1, qint64(2018)); // 令和: era year = western year - 2018
    h.set(fld::fMM1, qint64(4));
    h.set(fld::fDD1, qint64(15));
    h.set(fld::fNengo2, QStringLiteral("令和"));
    h.set(fld::fYY2, qint64(2024));
    h.set(fld::fWa2, qint64(2018));
    h.set(fld::fMM2, qint64(5));
    h.set(fld::fDD2, qint64(1));
    h.set(fld::fTeiCD, QStringLiteral("12"));
    h.set(fld::fTei1, QStringLiteral("株式会社ｻﾝﾌﾟﾙ建設"));
    h.set(fld::fTei2, QStringLiteral("工務部 御中"));
    h.set(fld::fHKu, QStringLiteral("1"));
    h.set(fld::fTRitsu, qint64(100));
    h.set(fld::fHasu, qint64(1));
    h.set(fld::fJyo1, QStringLiteral("受渡場所"));
    h.set(fld::fKMei, QStringLiteral("市民会館改修工事"));
    h.set(fld::fKBasyo, QStringLiteral("東京都千代田区"));
    h.set(fld::fTanCD, QStringLiteral("7"));
    h.set(fld::fTMei, QStringLiteral("山田太郎"));
    h.set(fld::fPHyo, QStringLiteral("1"));
    h.set(fld::fHyodai, QStringLiteral("御見積書"));
    h.set(fld::fJyuKu, QStringLiteral("2"));
    h.set(fld::fZSyori, QStringLiteral("1"));
    h.set(fld::fZRitsu, qint64(10));
    h.set(fld::fZHasu, QStringLiteral("2"));
    for (int slot = 1; slot <= size.reports; ++slot) {
        h.set(fld::numbered(fld::fPPat, slot), QStringLiteral("mitsu%1").arg(slot));
        h.set(fld::numbered(fld::fPPatS, slot), qint64(1));
    }
    for (int n = 2; n <= 6; ++n)
        h.set(fld::numbered(fld::fJyo, n), QStringLiteral("条件%1").arg(n));
    h.set(fld::fKigen, QStringLiteral("見積提出後30日"));
    h.set(fld::fBikou, QStringLiteral("備考欄"));
    h.set(fld::fGaiyo, QStringLiteral("概要"));
    h.set(fld::fHarai, QStringLiteral("月末締め翌月末払い"));
    h.set(fld::fKeiCD, QStringLiteral("1"));
    h.set(fld::fKeisyo, QStringLiteral("御中"));
    h.set(fld::fKeiKu, QStringLiteral("1"));
    h.set(fld::fMemo, QStringLiteral("短いﾒﾓ"));
    // The five labour rates run from 18500 to 20500 in steps of 500; all are whole, so they are
    // written without decimals.
    for (int n = 1; n <= 5; ++n)
        h.set(fld::numbered(fld::fRoumu, n), number(18000 + 500 * n));
    h.set(fld::fSeiMei, QStringLiteral("請求先"));
    h.set(fld::fKin, qint64(123456780000)); // 12,345,678 as currency
    h.set(fld::fGenka, qint64(98765430000));
    h.set(fld::fZai, 5000000.0);
    h.set(fld::fRKin, 3000000.5);
    h.set(fld::fZei, 1234567.0);
    h.set(fld::fID, QStringLiteral("ID-001"));
    h.set(fld::fPPatNo, QStringLiteral("1"));
    h.set(fld::fZPatNo, QStringLiteral("A"));
    h.set(fld::fSyaCD, qint64(1));
    h.set(fld::fTAdd1, QStringLiteral("大阪府大阪市北区1-2-3"));
    h.set(fld::fTTel1, QStringLiteral("06-1234-5678"));
    h.set(fld::fTYubin, QStringLiteral("530-0001"));
    h.set(fld::fSouKin, 13580245.8);
    h.set(fld::fCrDate, 45397.5);
    h.set(fld::fEdDate, 45400.25);
    h.set(fld::fPrDate, 0.0);
    h.set(fld::fNyuKu, qint64(0));
    h.set(fld::fGrpCD, qint64(3));
    h.set(fld::fGrpMei, QStringLiteral("官公庁"));
    h.set(fld::fYusen, QStringLiteral("1"));
    h.set(fld::fTeiKin, 15000000.0);
    h.set(fld::fTanKu, QStringLiteral("1"));
}

// Byte i is (i*31 + seed*7) masked to 8 bits, so equal seeds and sizes give equal bytes. A size of
// zero gives an empty array.
QByteArray pictureBytes(int seed, int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + seed * 7) & 0xFF);
    return bytes;
}

// Lines are spread over work items round robin. With 4 work items, index 6 gets work item 2, row
// number 2 (6/4 + 1), kind 6 and code 1007. The max guards against dividing by a zero work-item
// count.
Row line(int index, int workItems)
{
    Row l = newLineRow();
    const int kouNo = index % std::max(1, workItems);
    const int kind = kLineKinds[index % std::size(kLineKinds)];
    l.set(fld::fKouNo, qint64(kouNo));
    l.set(fld::fGyoNo, qint64(index / std::max(1, workItems) + 1));
    // Kinds 4 and 5 always carry the fixed codes 91002 and 91001. Every other kind gets a code
    // counting up from 1001, so all codes are above 999.
    const int code = kind == 4 ? 91002 : kind == 5 ? 91001 : 1001 + index % 89000;
    l.set(fld::fHinCD, QString::number(code));
    l.set(fld::fGyoKu, qint64(kind));
    l.set(fld::fHinsyu, qint64(index % 7));
    l.set(fld::fSHin, qint64(code));
    l.set(fld::fHinban, QStringLiteral("VP-%1").arg(index));
    l.set(fld::fMei, QStringLiteral("硬質塩化ﾋﾞﾆﾙ管 %1").arg(index));
    // The modulo binds before the multiply, so the quantity is 1 + (index mod 50) × 0.25; index 6
    // gives 2.5, written "2.50".
    l.set(fld::fMSu, number(1 + index % 50 * 0.25));
    l.set(fld::fGSu, number(1 + index % 50 * 0.25));
    l.set(fld::fTani, QStringLiteral("ｍ"));
    l.set(fld::fKake, 0.05);
    l.set(fld::fMTan, number(1200 + index % 300));
    l.set(fld::fMasTan, 1200.0);
    l.set(fld::fMGen, number(900 + index % 200));
    l.set(fld::fMasGen, 900.0);
    // The amount is unit price times quantity: index 6 gives 1206 × 2.5 = 3015, written "3015".
    l.set(fld::fKin, number((1200 + index % 300) * (1 + index % 50 * 0.25)));
    if (kind != 4) {
        l.set(fld::fGen, 900.0 * (1 + index % 50));
        l.set(fld::fZai, 1000.0 + index);
        l.set(fld::fRoumu, 200.0);
        l.set(fld::fEKei2, 0.5);
    } else {
        l.set(fld::fGen, 0.0);
    }
    l.set(fld::fBikou, QStringLiteral("備考%1").arg(index));
    l.set(fld::fRitsu1, qint64(80));
    l.set(fld::fKake1, qint64(1));
    l.set(fld::fHikCD, qint64(1));
    l.set(fld::fHatCD, qint64(index % 5));
    l.set(fld::fSouKin, 1.5 * index);
    // Only indexes 0, 3, 6 and so on get a date; the other lines keep whatever newLineRow gave
    // them.
    if (index % 3 == 0)
        l.set(fld::fDate, 45397.0 + index % 30);
    l.set(fld::fTiiki, QStringLiteral("東京"));
    l.set(fld::fKaMei0, QStringLiteral("標準"));
    l.set(fld::fExpCD1, QStringLiteral("EXT%1").arg(index));
    l.set(fld::fTeiTan, 1500.0);
    return l;
}

// Work item 0 gets flag 0 and every later one flag 1. Totals grow with the number; for example,
// work item 2 has 300000 and 240000.
Row workItem(int kouNo)
{
    Row w = newWorkItemRow();
    w.set(fld::fKouNo, qint64(kouNo));
    w.set(fld::fFLG, qint64(kouNo == 0 ? 0 : 1));
    w.set(fld::fOKouNo, qint64(0));
    w.set(fld::fTKin, 100000.0 * (kouNo + 1));
    w.set(fld::fTGen, 80000.0 * (kouNo + 1));
    w.set(fld::fTZei, 1000.0);
    w.set(fld::fPNo, qint64(0));
    w.set(fld::fLayout, qint64(kouNo % 3));
    w.set(fld::fTTeiKin, 5.25);
    w.set(fld::fPrtFlg, qint64(kouNo % 2));
    return w;
}

// Eight numbered columns make up each page. Index 9 gives page 2, column 2, field fTani (9 mod 6 =
// 3), width 49, read flag 1 and alignment 0.
Row layoutRow(int index)
{
    static const char* const kFields[]
        = {fld::fHinCD, fld::fMei, fld::fMSu, fld::fTani, fld::fMTan, fld::fKin};
    Row r = newLayoutRow();
    r.set(fld::fPHyo, qint64(1 + index / 8));
    r.set(fld::fNo, qint64(1 + index % 8));
    r.set(fld::fFldName, QString::fromLatin1(kFields[index % std::size(kFields)]));
    r.set(fld::fWidth, qint64(40 + index));
    r.set(fld::fRead,
        qint64(
            QString::fromLatin1(kFields[index % std::size(kFields)]) == fld::fKin ? 0 : index % 2));
    r.set(fld::fTAlign, qint64(index % 3));
    return r;
}

// After the leading "a", the memo grows four characters at a time until twice its length reaches
// bytes; 800 gives 401 characters. Any value of 2 or less leaves just "a".
QString memoText(int bytes)
{
    // Double-byte characters with an odd start so that slices split characters.
    QString memo = QStringLiteral("a");
    while (memo.size() * 2 < bytes)
        memo += QStringLiteral("見積ﾒﾓ");
    return memo;
}

} // namespace

EstimateContent sampleEstimate(const SampleEstimateSize& size)
{
    EstimateContent content;
    content.hasHeader = true;
    fillHeader(content.header, size);
    const int workItems = std::max(1, size.workItems);
    std::vector<Row> lines;
    lines.reserve(std::size_t(size.lines));
    for (int i = 0; i < size.lines; ++i) {
        Row l = line(i, workItems);
        if (i < size.pictures)
            l.set(fld::fImage, pictureBytes(i, 300 + 97 * i));
        if (i >= size.pictures && i < size.pictures + size.urls)
            l.set(fld::fURL, QStringLiteral("https://example.com/item/%1").arg(i));
        lines.push_back(std::move(l));
    }
    // The stable sort groups lines by work item and keeps index order within each group. With 12
    // lines and 4 work items, the order starts 0, 4, 8, 1, 5, 9. Pictures and URLs were set before
    // the sort, so they move with their lines.
    std::stable_sort(lines.begin(), lines.end(), [](const Row& a, const Row& b) {
        return integerOf(a.value(fld::fKouNo)) < integerOf(b.value(fld::fKouNo));
    });
    content.lines = std::move(lines);
    for (int kouNo = 0; kouNo < workItems; ++kouNo)
        content.workItems.push_back(workItem(kouNo));
    for (int i = 0; i < size.layoutColumns; ++i)
        content.layoutRows.push_back(layoutRow(i));
    if (size.memoBytes > 0)
        content.memo = memoText(size.memoBytes);
    // Each report slot gets a file of 1000 + slot bytes, seeded by the slot number.
    for (int slot = 1; slot <= size.reports; ++slot)
        content.reports.push_back(
            {QStringLiteral("mitsu%1.rp5").arg(slot), pictureBytes(slot, 1000 + slot)});
    content.view = {true, 2};
    content.version = 600;
    return content;
}

} // namespace rova::formats
