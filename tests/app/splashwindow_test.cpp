/*
 * Checks the splash window's fixed look and how it reacts to clicks: shown modally it acts as the
 * about box and closes accepted on a click, and shown plainly it stays up.
 */
#include "app/splashwindow.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

using namespace rova;
using namespace rova::app;
using namespace Qt::StringLiterals;

namespace {

TEST(SplashWindowTest, BorderlessFormWithPictureAndVersion)
{
    SplashWindow form;
    test::screenshotIfAsked(form, u"FrmSpr"_s);

    // Constructing the form registers it as theSplashWindow.
    EXPECT_EQ(theSplashWindow, &form);
    EXPECT_EQ(form.size(), QSize(568, 266));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(form.findChild<QLabel*>(u"LVersion"_s)->text(), u"Version 6.0.14"_s);
    const QLabel* image = form.findChild<QLabel*>(u"Image1"_s);
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->pixmap().isNull());
    EXPECT_NE(form.findChild<QWidget*>(u"Shape1"_s), nullptr);
}

TEST(SplashWindowTest, AboutBoxClosesOnAClickAnywhere)
{
    // Both the picture and the shape must close the box, so each target gets a fresh window.
    for (const QString& target : {u"Image1"_s, u"Shape1"_s}) {
        SCOPED_TRACE(target.toStdString());
        SplashWindow about;
        about.setModal(true);
        about.show();
        QTest::mouseClick(about.findChild<QWidget*>(target), Qt::LeftButton, {}, QPoint(20, 20));
        EXPECT_FALSE(about.isVisible());
        EXPECT_EQ(about.result(), QDialog::Accepted);
    }
}

TEST(SplashWindowTest, SplashIgnoresClicks)
{
    SplashWindow splash;
    splash.show();
    for (const QString& target : {u"Image1"_s, u"Shape1"_s})
        QTest::mouseClick(splash.findChild<QWidget*>(target), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(splash.isVisible());
}

TEST(SplashWindowTest, AboutIsShownModallyAndFreed)
{
    test::UiScript ui;
    // The scripted handler accepts the dialog found by its object name, so showAbout returns
    // without a user.
    ui.dialogs().on(u"FrmSpr"_s, [](QDialog&) { return int(QDialog::Accepted); });
    SplashWindow::showAbout(nullptr);
    EXPECT_EQ(ui.dialogs().shown(), QStringList{u"FrmSpr"_s});
    // After showAbout the window it made is gone again.
    EXPECT_EQ(theSplashWindow, nullptr);
}

} // namespace
