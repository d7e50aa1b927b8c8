#pragma once

#include <QString>

#include <optional>

namespace rova::editor {

/// The words the cover page shows beside a coded header field; nothing for a code outside
/// 1 to 3 (or text that is no number).
///
/// Rounding (fHasu, fZHasu): 四捨五入, 切り捨て, 切り上げ.
std::optional<QString> RoundingText(const QString& code);
/// Tax mode (fZSyori): 自動計算する, 自動計算しない, 消費税込み.
std::optional<QString> TaxModeText(const QString& code);
/// Order state (fJyuKu): 未定, 受注, 失注.
std::optional<QString> OrderStateText(const QString& code);
/// Price source (fTanKu): 単価, 原価, 定価.
std::optional<QString> PriceSourceText(const QString& code);

} // namespace rova::editor
