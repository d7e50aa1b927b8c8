#pragma once

#include "features/export/text/estimateexportchoices.h"
#include "features/export/text/estimateexportdata.h"
#include "model/schema/fieldnames.h"

#include <initializer_list>

namespace rova::exports::test {

inline FieldTexts texts(std::initializer_list<std::pair<const char*, QString>> values)
{
    FieldTexts row;
    for (const auto& [field, text] : values)
        row.set(QString::fromLatin1(field), text);
    return row;
}

inline ExportItem item(const char* label, const char* field)
{
    return {QString::fromUtf8(label), QString::fromLatin1(field)};
}

/// An estimate of tax mode 1 (990 at 5 %, rounded half up) with a top level holding an
/// ordinary line, a reference to work item 2, a note, a payment line and a line whose texts
/// hold a tab, a comma, a quote and a line break; work item 2 holds one line.
inline EstimateExportData estimate()
{
    EstimateExportData data;
    data.header = texts({{fld::fMisNo2, QStringLiteral("A-01")},
        {fld::fKMei, QStringLiteral("本社<改修>&工事")}, {fld::fTei1, QStringLiteral("ﾛｳﾞｧ商事")},
        {fld::fRoumu1, QStringLiteral("0")}});
    data.taxFigures = {model::TaxMode::Computed, model::Currency::fromScaled(9900000), {}, {}, 5,
        model::RoundingMode(1)};
    ExportWorkItem top;
    top.lines = {texts({{fld::fGyoNo, QStringLiteral("1")}, {fld::fHinCD, QStringLiteral("1001")},
                     {fld::fGyoKu, QStringLiteral("0")}, {fld::fMei, QStringLiteral("配管")},
                     {fld::fMSu, QStringLiteral("2.5")}, {fld::fMTan, QStringLiteral("1234.56")},
                     {fld::fKin, QStringLiteral("1234567")}, {fld::fKake, QStringLiteral("0.25")},
                     {fld::fHatCD, QStringLiteral("3")}, {fld::fHatMei, QStringLiteral("東京資材")}}),
        texts({{fld::fGyoNo, QStringLiteral("2")}, {fld::fHinCD, QStringLiteral("2")},
            {fld::fGyoKu, QStringLiteral("0")}, {fld::fMei, QStringLiteral("電気設備")},
            {fld::fMSu, QStringLiteral("1")}, {fld::fKin, QStringLiteral("0")},
            {fld::fKake, QStringLiteral("1.5")}, {fld::fHatCD, QStringLiteral("9")}}),
        texts({{fld::fGyoNo, QStringLiteral("3")}, {fld::fHinCD, QStringLiteral("91003")},
            {fld::fGyoKu, QStringLiteral("6")}, {fld::fMei, QStringLiteral("注記")}}),
        texts({{fld::fGyoNo, QStringLiteral("4")}, {fld::fHinCD, QStringLiteral("91004")},
            {fld::fGyoKu, QStringLiteral("11")}, {fld::fMei, QStringLiteral("支払")}}),
        texts({{fld::fGyoNo, QStringLiteral("5")}, {fld::fHinCD, QStringLiteral("1002")},
            {fld::fGyoKu, QStringLiteral("0")}, {fld::fMei, QStringLiteral("a\tb,c\"d\r\ne")},
            {fld::fMSu, QStringLiteral("")}}),};
    ExportWorkItem second;
    second.number = 2;
    second.heading = QStringLiteral("電気設備");
    second.lines = {texts({{fld::fGyoNo, QStringLiteral("1")}, {fld::fHinCD, QStringLiteral("1003")},
        {fld::fGyoKu, QStringLiteral("0")}, {fld::fMei, QStringLiteral("照明")},
        {fld::fMSu, QStringLiteral("1234.5")}, {fld::fKin, QStringLiteral("0")}})};
    data.workItems = {top, second};
    data.lineFieldWidths = {{QStringLiteral("fbikou"), 30}, {QStringLiteral("furl"), 128},
        {QStringLiteral("fkake"), 10}};
    return data;
}

/// The header items 見積No., 工事名, 税抜金額, 消費税, 税込金額 and the detail items 行, 名称,
/// 見積数, 歩掛, 発注先名.
inline EstimateExportChoices choices(EstimateExportKind kind)
{
    EstimateExportChoices c;
    c.kind = kind;
    c.headerItems = {item("見積No.", fld::fMisNo2), item("工事名", fld::fKMei),
        item("税抜金額", fld::fKin), item("消費税", fld::fZei), item("税込金額", fld::fGenka)};
    c.detailItems = {item("行", fld::fGyoNo), item("名称", fld::fMei), item("見積数", fld::fMSu),
        item("歩掛", fld::fKake), item("発注先名", fld::fHatMei)};
    return c;
}

} // namespace rova::exports::test
