#pragma once

#include <QStringView>

namespace rova::model {

/// Texts the estimate engine shows through EngineServices.
inline constexpr QStringView TooManyWorkItemsMessage = u"工事項目が９９９を超えています。";
inline constexpr QStringView CompoundDivisionByZeroMessage = u"ぜろで割ろうとした";
inline constexpr QStringView FormulaDivisionByZeroMessage = u"0 による除算.";
inline constexpr QStringView LabourFactorChoiceMessage
    = u"設定された式に選択歩掛があります。歩掛を選択してください。";
inline constexpr QStringView FormulaCaption = u"式：";
/// A work item reached twice while walking the tree (a cyclic or self-referencing estimate).
inline constexpr QStringView CyclicEstimateMessage = u"工事項目の参照が循環しています。";
/// A work-item tree past MaxWorkItemTreeNodes: sub-items shown already show without their own.
inline constexpr QStringView WorkItemTreeCutMessage
    = u"工事項目の参照が多すぎるため、ツリーでは何度も参照される工事項目の下の階層を一部省きます。"
      u"下の階層は最初の参照の下に表示します。";
/// A formula with a letter or number the evaluator does not know, or too many groups.
inline constexpr QStringView MalformedFormulaMessage = u"計算式が正しくありません。";

} // namespace rova::model
