#pragma once

#include <QString>

#include <cstdint>

namespace rova::os {
class Registry;
}

namespace rova::model {

/// The name the save dialog proposes for an estimate never saved (IniFName), stored as the
/// number of its choice; a stored number converts with ProposedFileName(number).
enum class ProposedFileName : int {
    EstimateNumber = 0, ///< 見積No.
    ConstructionName = 1, ///< 工事名
    Blank = 2, ///< 空白
};

/// Font and colours of one guide window (material guide, code guide).
struct GuideLook {
    QString font;
    QString fontSize;
    std::int32_t text = 0; ///< stored colours (StoredColor)
    std::int32_t background = 0;
    std::int32_t selectedText = 0;
};

/// The program-wide values of the registry section "6.0" that the settings
/// dialog edits: fonts, guide colours and a few option flags. Values absent
/// from the registry take the defaults given with each member.
struct SettingsRegistryValues {
    QString itemsFont; ///< HinFont (default: the dialog's font)
    QString itemsFontSize; ///< HinFSize (default: the dialog's size)
    ProposedFileName fileNameDefault = ProposedFileName::EstimateNumber; ///< IniFName
    bool tableInput = false; ///< DEdit "1"/"0"
    QString subtotalText; ///< SumStr, at most 64 characters
    bool hideUnderscore = true; ///< HinUBFlg: "_" is not printed
    QString coverFont; ///< KenFont (default: the dialog's font)
    QString coverFontSize = QStringLiteral("9"); ///< KenFSize
    int labourFactorSlot = 1; ///< KakeKu: 0 常に選択, 1 to 5 歩掛１ … 歩掛５
    GuideLook materialGuide; ///< ZaiFont, ZaiFSize, ZaiFColor, ZaiBColor, ZaiFSColor
    GuideLook codeGuide; ///< CodeFont, CodeFSize, CodeFColor, CodeBColor, CodeFSColor
    std::int32_t rowNumberText = 0; ///< GyoFColor (default white)
    std::int32_t rowNumberBackground = 0; ///< GyoBColor (default maroon)
    bool rowNumberBold = false; ///< GyoBold

    static constexpr int kSubtotalTextLength = 64;

    /// The values in the registry, with `dialogFont` and `dialogFontSize`
    /// where a font is absent.
    static SettingsRegistryValues read(
        const os::Registry& registry, const QString& dialogFont, const QString& dialogFontSize);
    /// Writes every value; false when the registry file cannot be saved.
    bool write(os::Registry& registry) const;

    /// IniFName (見積No. when absent or unknown).
    static ProposedFileName readFileNameDefault(const os::Registry& registry);
    /// DEdit: "1" is on; absent or empty is off.
    static bool readTableInput(const os::Registry& registry);
    /// KakeKu: absent, empty or not a slot 0 to 5 gives 1.
    static int readLabourFactorSlot(const os::Registry& registry);
};

} // namespace rova::model
