#include "model/stripspaces.h"

#include <gtest/gtest.h>

namespace {

TEST(StripSpaces, RemovesFullAndHalfWidthSpacesOnly)
{
    // "メ" is 0x83 0x81 in CP932 and "@" is 0x40: together they hold the
    // bytes of a full-width space without being one.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("見　積 書"), QStringLiteral("見積書")},
        {QStringLiteral("　 メ@ 　ｱ "), QStringLiteral("メ@ｱ")},
        {QStringLiteral("＝　＝"), QStringLiteral("＝＝")},
        {QStringLiteral("\tA"), QStringLiteral("\tA")},
        {QStringLiteral("　　"), QString()},
    };
    for (const auto& [input, expected] : cases) {
        QString text = input;
        rova::model::StripSpaces(text);
        EXPECT_EQ(text, expected) << input.toStdString();
    }
}

} // namespace
