#pragma once

#include <QDialog>

namespace rova::controls {
class FormBuilder;
}

namespace rova::app {

/// The splash form shown while the program starts, which doubles as the About box of
/// the version-information command: a borderless 568 x 266 window with a picture on the
/// left and the product name and version on the right.
///
/// A click on the picture or anywhere else on the form closes it when it is shown
/// modally (the About box); the splash, shown modelessly, ignores clicks.
class SplashWindow : public QDialog {
    Q_OBJECT
public:
    /// The version line the form shows.
    static constexpr const char* versionText = "Version 6.0.14";

    explicit SplashWindow(QWidget* owner = nullptr);
    ~SplashWindow() override;

    /// Shows the form as the About box owned by `owner`, modally, and frees it again.
    static void showAbout(QWidget* owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPicture(const controls::FormBuilder& form);
    void buildProductArea(const controls::FormBuilder& form);
    void buildEdges(const controls::FormBuilder& form);
    void buildCover(const controls::FormBuilder& form);
    void closeWhenModal();
};

/// The form while it exists (the splash during start-up, or the About box).
extern SplashWindow* theSplashWindow;

} // namespace rova::app
