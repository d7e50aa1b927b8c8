#pragma once

#include <QStringView>

namespace rova::editor {

/// Texts of the item-code entry and the set expansion.
inline constexpr QStringView NoSetMembersMessage
    = u"このｾｯﾄ品番には子品番が１件も登録されていません。";
/// A set item that contains itself, directly or through other sets.
inline constexpr QStringView SetContainsItselfMessage
    = u"このｾｯﾄ品番は子品番に自分自身を含んでいるため展開できません。";
/// A set with more rows, those of the sets inside it counted, than a work item has lines.
inline constexpr QStringView SetTooLargeMessage
    = u"このｾｯﾄ品番は子品番が多すぎるため展開できません。";
/// Name of a new subtotal line when the settings give none.
inline constexpr QStringView DefaultSubtotalName = u"小      計";
inline constexpr QStringView TaxLineName = u"消 費 税";
inline constexpr QStringView PaymentLineName = u"当月入金額";
/// Unit of lump-sum lines.
inline constexpr QStringView LumpSumUnit = u"式";

} // namespace rova::editor
