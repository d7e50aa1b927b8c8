/*
 * Checks two platform helpers. The printer list ends with the built-in PDF printer exactly once,
 * so printing is available without any system printer. The user data folder is rova6 under the
 * generic data location, is created and writable, and its data subfolder is the installation root.
 */
#include "platform/os/printers.h"
#include "platform/os/userdatapaths.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QStandardPaths>

TEST(Printers, PdfPrinterMakesPrintingAlwaysAvailable)
{
    const QStringList names = rova::os::printerNames();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.last(), rova::os::pdfPrinterName);
    EXPECT_EQ(names.count(rova::os::pdfPrinterName), 1);
    EXPECT_TRUE(rova::os::printerAvailable());
}

TEST(UserDataPaths, WritableFolderIsMadeUnderTheUsersDataFolder)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folder = rova::os::UserDataPaths::writableFolder();
    EXPECT_EQ(folder, data + "/rova6");
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QFileInfo(folder).isWritable());
    EXPECT_EQ(rova::os::UserDataPaths::installationRoot(), data + "/rova6/data");
}
