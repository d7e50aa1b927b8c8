/*
 * Checks that the tests run inside a QApplication on the offscreen platform.
 */
#include <gtest/gtest.h>

#include <QApplication>

TEST(TestSupport, RunsInsideAnOffscreenApplication)
{
    ASSERT_NE(QApplication::instance(), nullptr);
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
}
