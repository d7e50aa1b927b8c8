#include "formats/sampleestimate.h"

#include "formats/recordcodec.h"

#include <algorithm>

namespace rova::formats {

namespace {

constexpr int kLineKinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11};

QString number(double value)
{
    return QString::number(value, 'f', value == int(value) ? 0 : 2);
}

void fillHeader(Row& h, const SampleEstimateSize& size)
{
    h.set("fMisNo2", QStringLiteral("R6-0042"));
    h.set("fNengo1", QStringLiteral("令和"));
    h.set("fYY1", qint64(2024));
    h.set("fWa1", qint64(2018)); // 令和: era year = western year - 2018
    h.set("fMM1", qint64(4));
    h.set("fDD1", qint64(15));
    h.set("fNengo2", QStringLiteral("令和"));
    h.set("fYY2", qint64(2024));
    h.set("fWa2", qint64(2018));
    h.set("fMM2", qint64(5));
    h.set("fDD2", qint64(1));
    h.set("fTeiCD", QStringLiteral("12"));
    h.set("fTei1", QStringLiteral("株式会社ｻﾝﾌﾟﾙ建設"));
    h.set("fTei2", QStringLiteral("工務部 御中"));
    h.set("fHKu", QStringLiteral("1"));
    h.set("fTRitsu", qint64(100));
    h.set("fHasu", qint64(1));
    h.set("fJyo1", QStringLiteral("受渡場所"));
    h.set("fKMei", QStringLiteral("市民会館改修工事"));
    h.set("fKBasyo", QStringLiteral("東京都千代田区"));
    h.set("fTanCD", QStringLiteral("7"));
    h.set("fTMei", QStringLiteral("山田太郎"));
    h.set("fPHyo", QStringLiteral("1"));
    h.set("fHyodai", QStringLiteral("御見積書"));
    h.set("fJyuKu", QStringLiteral("2"));
    h.set("fZSyori", QStringLiteral("1"));
    h.set("fZRitsu", qint64(10));
    h.set("fZHasu", QStringLiteral("2"));
    for (int slot = 1; slot <= size.reports; ++slot) {
        h.set(QStringLiteral("fPPat%1").arg(slot), QStringLiteral("mitsu%1").arg(slot));
        h.set(QStringLiteral("fPPatS%1").arg(slot), qint64(1));
    }
    for (int n = 2; n <= 6; ++n)
        h.set(QStringLiteral("fJyo%1").arg(n), QStringLiteral("条件%1").arg(n));
    h.set("fKigen", QStringLiteral("見積提出後30日"));
    h.set("fBikou", QStringLiteral("備考欄"));
    h.set("fGaiyo", QStringLiteral("概要"));
    h.set("fHarai", QStringLiteral("月末締め翌月末払い"));
    h.set("fKeiCD", QStringLiteral("1"));
    h.set("fKeisyo", QStringLiteral("御中"));
    h.set("fKeiKu", QStringLiteral("1"));
    h.set("fMemo", QStringLiteral("短いﾒﾓ"));
    for (int n = 1; n <= 5; ++n)
        h.set(QStringLiteral("fRoumu%1").arg(n), number(18000 + 500 * n));
    h.set("fSeiMei", QStringLiteral("請求先"));
    h.set("fKin", qint64(123456780000)); // 12,345,678 as currency
    h.set("fGenka", qint64(98765430000));
    h.set("fZai", 5000000.0);
    h.set("fRKin", 3000000.5);
    h.set("fZei", 1234567.0);
    h.set("fID", QStringLiteral("ID-001"));
    h.set("fPPatNo", QStringLiteral("1"));
    h.set("fZPatNo", QStringLiteral("A"));
    h.set("fSyaCD", qint64(1));
    h.set("fTAdd1", QStringLiteral("大阪府大阪市北区1-2-3"));
    h.set("fTTel1", QStringLiteral("06-1234-5678"));
    h.set("fTYubin", QStringLiteral("530-0001"));
    h.set("fSouKin", 13580245.8);
    h.set("fCrDate", 45397.5);
    h.set("fEdDate", 45400.25);
    h.set("fPrDate", 0.0);
    h.set("fNyuKu", qint64(0));
    h.set("fGrpCD", qint64(3));
    h.set("fGrpMei", QStringLiteral("官公庁"));
    h.set("fYusen", QStringLiteral("1"));
    h.set("fTeiKin", 15000000.0);
    h.set("fTanKu", QStringLiteral("1"));
}

QByteArray pictureBytes(int seed, int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + seed * 7) & 0xFF);
    return bytes;
}

Row line(int index, int workItems)
{
    Row l = newLineRow();
    const int kouNo = index % std::max(1, workItems);
    const int kind = kLineKinds[index % std::size(kLineKinds)];
    l.set("fKouNo", qint64(kouNo));
    l.set("fGyoNo", qint64(index / std::max(1, workItems) + 1));
    const int code = kind == 4 ? 91002 : kind == 5 ? 91001 : 1001 + index % 89000;
    l.set("fHinCD", QString::number(code));
    l.set("fGyoKu", qint64(kind));
    l.set("fHinsyu", qint64(index % 7));
    l.set("fSHin", qint64(code));
    l.set("fHinban", QStringLiteral("VP-%1").arg(index));
    l.set("fMei", QStringLiteral("硬質塩化ﾋﾞﾆﾙ管 %1").arg(index));
    l.set("fMSu", number(1 + index % 50 * 0.25));
    l.set("fGSu", number(1 + index % 50 * 0.25));
    l.set("fTani", QStringLiteral("ｍ"));
    l.set("fKake", 0.05);
    l.set("fMTan", number(1200 + index % 300));
    l.set("fMasTan", 1200.0);
    l.set("fMGen", number(900 + index % 200));
    l.set("fMasGen", 900.0);
    l.set("fKin", number((1200 + index % 300) * (1 + index % 50 * 0.25)));
    if (kind != 4) {
        l.set("fGen", 900.0 * (1 + index % 50));
        l.set("fZai", 1000.0 + index);
        l.set("fRoumu", 200.0);
        l.set("fEKei2", 0.5);
    } else {
        l.set("fGen", 0.0);
    }
    l.set("fBikou", QStringLiteral("備考%1").arg(index));
    l.set("fRitsu1", qint64(80));
    l.set("fKake1", qint64(1));
    l.set("fHikCD", qint64(1));
    l.set("fHatCD", qint64(index % 5));
    l.set("fSouKin", 1.5 * index);
    if (index % 3 == 0)
        l.set("fDate", 45397.0 + index % 30);
    l.set("fTiiki", QStringLiteral("東京"));
    l.set("fKaMei0", QStringLiteral("標準"));
    l.set("fExpCD1", QStringLiteral("EXT%1").arg(index));
    l.set("fTeiTan", 1500.0);
    return l;
}

Row workItem(int kouNo)
{
    Row w = newWorkItemRow();
    w.set("fKouNo", qint64(kouNo));
    w.set("fFLG", qint64(kouNo == 0 ? 0 : 1));
    w.set("fOKouNo", qint64(0));
    w.set("fTKin", 100000.0 * (kouNo + 1));
    w.set("fTGen", 80000.0 * (kouNo + 1));
    w.set("fTZei", 1000.0);
    w.set("fPNo", qint64(0));
    w.set("fLayout", qint64(kouNo % 3));
    w.set("fTTeiKin", 5.25);
    w.set("fPrtFlg", qint64(kouNo % 2));
    return w;
}

Row layoutRow(int index)
{
    static const char* const kFields[] = {"fHinCD", "fMei", "fMSu", "fTani", "fMTan", "fKin"};
    Row r = newLayoutRow();
    r.set("fPHyo", qint64(1 + index / 8));
    r.set("fNo", qint64(1 + index % 8));
    r.set("fFldName", QString::fromLatin1(kFields[index % std::size(kFields)]));
    r.set("fWidth", qint64(40 + index));
    r.set("fRead",
        qint64(QString::fromLatin1(kFields[index % std::size(kFields)]) == "fKin" ? 0 : index % 2));
    r.set("fTAlign", qint64(index % 3));
    return r;
}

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
            l.set("fImage", pictureBytes(i, 300 + 97 * i));
        if (i >= size.pictures && i < size.pictures + size.urls)
            l.set("fURL", QStringLiteral("https://example.com/item/%1").arg(i));
        lines.push_back(std::move(l));
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Row& a, const Row& b) {
        return integerOf(a.value("fKouNo")) < integerOf(b.value("fKouNo"));
    });
    content.lines = std::move(lines);
    for (int kouNo = 0; kouNo < workItems; ++kouNo)
        content.workItems.push_back(workItem(kouNo));
    for (int i = 0; i < size.layoutColumns; ++i)
        content.layoutRows.push_back(layoutRow(i));
    if (size.memoBytes > 0)
        content.memo = memoText(size.memoBytes);
    for (int slot = 1; slot <= size.reports; ++slot)
        content.reports.push_back(
            {QStringLiteral("mitsu%1.rp5").arg(slot), pictureBytes(slot, 1000 + slot)});
    content.view = {true, 2};
    content.version = 600;
    return content;
}

} // namespace rova::formats
