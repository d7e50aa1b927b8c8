/*
 * Reports a temporary folder that could not be made as a test failure.
 */
#include "tempdir.h"

#include <gtest/gtest.h>

namespace rova::test {

TempDir::TempDir()
{
    EXPECT_TRUE(dir_.isValid()) << "cannot create a temporary folder";
}

} // namespace rova::test
