/*
 * Tests that AliasPath turns an alias name into its folder with exactly one trailing delimiter,
 * reading each name only from the session it belongs to among work, masters and items. The fixture
 * gives each session one alias and puts a second VADEREV6 in the work session, so a lookup in the
 * wrong session would give "/elsewhere".
 */
#include "model/aliaspath.h"

#include "platform/db/session.h"

#include <gtest/gtest.h>

using rova::model::AliasPath;
using rova::model::AliasSessions;

namespace {

class AliasPathTest : public ::testing::Test {
protected:
    AliasPathTest()
    {
        work.setAlias(QStringLiteral("RUDUZOD6"), QStringLiteral("/data/work"));
        masters.setAlias(QStringLiteral("VADEREV6"), QStringLiteral("/data/masters/"));
        items.setAlias(QStringLiteral("RIZIVAD6"), QStringLiteral("/data/品名"));
        // Each alias is read from its own session only.
        work.setAlias(QStringLiteral("VADEREV6"), QStringLiteral("/elsewhere"));
    }

    QString path(const char* name) const
    {
        return AliasPath(QString::fromLatin1(name), AliasSessions{work, masters, items});
    }

    rova::db::Session work{QStringLiteral("Session0")};
    rova::db::Session masters{QStringLiteral("Session1")};
    rova::db::Session items{QStringLiteral("Session2")};
};

TEST_F(AliasPathTest, GivesTheAliasFolderWithOneTrailingDelimiter)
{
    EXPECT_EQ(path("RUDUZOD6"), QStringLiteral("/data/work/"));
    // "/data/masters/" already ends in a delimiter and gains no second one.
    EXPECT_EQ(path("VADEREV6"), QStringLiteral("/data/masters/"));
    EXPECT_EQ(path("RIZIVAD6"), QStringLiteral("/data/品名/"));
}

TEST_F(AliasPathTest, UnknownNamesAndAliasesGiveNoFolder)
{
    EXPECT_EQ(path("vaderev6"), QString()); // names match exactly
    EXPECT_EQ(path("OTHER"), QString());
    EXPECT_EQ(path(""), QString());
    masters.removeAlias(QStringLiteral("VADEREV6"));
    EXPECT_EQ(path("VADEREV6"), QString()); // not taken from the work session
    // An alias holding an empty folder counts as no folder at all.
    items.setAlias(QStringLiteral("RIZIVAD6"), QString());
    EXPECT_EQ(path("RIZIVAD6"), QString());
}

} // namespace
