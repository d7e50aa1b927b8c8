/*
 * Reads and writes the registry values the settings dialog edits, each under a fixed value name,
 * with a default for every absent value. Colours pass through StoredColor as four-byte binary
 * values, and the two guide windows share one reader and one writer keyed by a name prefix. The
 * static readers for IniFName, DEdit and KakeKu serve both read and SettingsMirrors::readRegistry,
 * so both apply the same range checks.
 */
#include "model/settingsregistryvalues.h"

#include "model/storedcolor.h"

#include "platform/os/registry.h"

using namespace Qt::StringLiterals;

namespace rova::model {

namespace {

// A binary value of any length other than four bytes gives the fallback.
std::int32_t readColor(const os::Registry& registry, const QString& name, std::int32_t fallback)
{
    return StoredColor::fromBytes(registry.readBinary(name), fallback);
}

bool writeColor(os::Registry& registry, const QString& name, std::int32_t color)
{
    return registry.writeBinary(name, StoredColor::toBytes(color));
}

/// A guide's values: <prefix>Font, <prefix>FSize, <prefix>FColor, <prefix>BColor,
/// <prefix>FSColor.
GuideLook readGuide(const os::Registry& registry, const QString& prefix, const QString& font)
{
    // Only the font default comes from the caller; size and colours default to "9", white text,
    // teal background and yellow selected text.
    return {
        registry.readString(prefix + u"Font"_s, font),
        registry.readString(prefix + u"FSize"_s, u"9"_s),
        readColor(registry, prefix + u"FColor"_s, StoredColor::clWhite),
        readColor(registry, prefix + u"BColor"_s, StoredColor::clTeal),
        readColor(registry, prefix + u"FSColor"_s, StoredColor::clYellow),
    };
}

bool writeGuide(os::Registry& registry, const QString& prefix, const GuideLook& look)
{
    return registry.writeString(prefix + u"Font"_s, look.font)
        && registry.writeString(prefix + u"FSize"_s, look.fontSize)
        && writeColor(registry, prefix + u"FColor"_s, look.text)
        && writeColor(registry, prefix + u"BColor"_s, look.background)
        && writeColor(registry, prefix + u"FSColor"_s, look.selectedText);
}

} // namespace

SettingsRegistryValues SettingsRegistryValues::read(
    const os::Registry& registry, const QString& dialogFont, const QString& dialogFontSize)
{
    SettingsRegistryValues v;
    v.itemsFont = registry.readString(u"HinFont"_s, dialogFont);
    v.itemsFontSize = registry.readString(u"HinFSize"_s, dialogFontSize);
    v.fileNameDefault = readFileNameDefault(registry);
    v.tableInput = readTableInput(registry);
    // SumStr is cut to 64 characters on read as well as on write, so a longer stored text does not
    // reach the dialog.
    v.subtotalText = registry.readString(u"SumStr"_s).left(kSubtotalTextLength);
    v.hideUnderscore = registry.readBool(u"HinUBFlg"_s, true);
    v.coverFont = registry.readString(u"KenFont"_s, dialogFont);
    v.coverFontSize = registry.readString(u"KenFSize"_s, u"9"_s);
    v.labourFactorSlot = readLabourFactorSlot(registry);
    v.materialGuide = readGuide(registry, u"Zai"_s, dialogFont);
    v.codeGuide = readGuide(registry, u"Code"_s, dialogFont);
    // Row-number colours default to white text on maroon when the binary value is absent or not
    // four bytes long.
    v.rowNumberText = readColor(registry, u"GyoFColor"_s, StoredColor::clWhite);
    v.rowNumberBackground = readColor(registry, u"GyoBColor"_s, StoredColor::clMaroon);
    v.rowNumberBold = registry.readBool(u"GyoBold"_s, false);
    return v;
}

bool SettingsRegistryValues::write(os::Registry& registry) const
{
    // Values are written in turn; the first false stops the chain, and later values keep what the
    // registry already held.
    return registry.writeString(u"HinFont"_s, itemsFont)
        && registry.writeString(u"HinFSize"_s, itemsFontSize)
        && registry.writeString(u"IniFName"_s, QString::number(int(fileNameDefault)))
        && registry.writeString(u"DEdit"_s, tableInput ? u"1"_s : u"0"_s)
        && registry.writeString(u"SumStr"_s, subtotalText.left(kSubtotalTextLength))
        && registry.writeBool(u"HinUBFlg"_s, hideUnderscore)
        && registry.writeString(u"KenFont"_s, coverFont)
        && registry.writeString(u"KenFSize"_s, coverFontSize)
        && registry.writeString(u"KakeKu"_s, QString::number(labourFactorSlot))
        && writeGuide(registry, u"Zai"_s, materialGuide)
        && writeGuide(registry, u"Code"_s, codeGuide)
        && writeColor(registry, u"GyoFColor"_s, rowNumberText)
        && writeColor(registry, u"GyoBColor"_s, rowNumberBackground)
        && registry.writeBool(u"GyoBold"_s, rowNumberBold);
}

ProposedFileName SettingsRegistryValues::readFileNameDefault(const os::Registry& registry)
{
    // Absent reads as 0; a number outside 0 to 2, for example 3 or -1, falls back to
    // EstimateNumber instead of being converted.
    const int value = registry.readInteger(u"IniFName"_s, 0);
    return value >= 0 && value <= 2 ? ProposedFileName(value) : ProposedFileName::EstimateNumber;
}

bool SettingsRegistryValues::readTableInput(const os::Registry& registry)
{
    // Only exactly 1 turns table input on; 0, 2 or an absent value (read as 0) mean off.
    return registry.readInteger(u"DEdit"_s, 0) == 1;
}

int SettingsRegistryValues::readLabourFactorSlot(const os::Registry& registry)
{
    // Absent gives 1; 0 (choose per line) is a valid slot and is kept, while for example 6 or -1
    // becomes 1.
    const int slot = registry.readInteger(u"KakeKu"_s, 1);
    return slot >= 0 && slot <= 5 ? slot : 1;
}

} // namespace rova::model
