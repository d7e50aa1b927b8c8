// The estimate windows of the frame from the keyboard: a window made over a maximised one is
// in front and takes the keys.

#include "support/mainwindowfixture.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "features/masters/estimatelist/estimatelistgrid.h"
#include "features/masters/estimatelist/estimatelistrows.h"
#include "support/namedchild.h"
#include "support/uiscript.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace rova::editor::test {
namespace {

using namespace Qt::StringLiterals;

/// Presses `keys` where the focus of the program is, as the user's keyboard does.
void press(QKeyCombination keys)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus) << "no widget has the keys";
    QTest::keyClick(focus, keys.key(), keys.keyboardModifiers());
    QCoreApplication::processEvents();
}

/// The frame becomes the active window again once the dialogs it showed are closed, as the
/// desktop makes it.
void activateAfterDialogs(QWidget& main)
{
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(&main);
    QCoreApplication::processEvents();
}

/// The estimate window the focused widget belongs to, or null.
EstimateEditor* windowWithTheKeys()
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* editor = qobject_cast<EstimateEditor*>(w))
            return editor;
    return nullptr;
}

std::string captionOf(const EstimateEditor* window)
{
    return window ? window->windowTitle().toStdString() : "<none>";
}

std::string activeCaption(const shell::MainWindow& main)
{
    const QMdiSubWindow* active = main.mdiArea().activeSubWindow();
    return active ? active->windowTitle().toStdString() : "<none>";
}

/// Answers the estimate list by opening the file `name` of its folder.
void openFromTheList(rova::test::UiScript& ui, const QString& name)
{
    ui.dialogs().on("FrmHyo3", [name](QDialog& list) {
        list.show();
        auto& grid = rova::test::namedChild<masters::EstimateListGrid>(list, "StrGrd1");
        const QAbstractItemModel& rows = *grid.model();
        for (int row = 0; row < rows.rowCount(); ++row)
            if (rows.index(row, masters::kFileNameColumn).data().toString() == name)
                grid.setCurrentIndex(rows.index(row, masters::kFileNameColumn));
        rova::test::namedChild<QPushButton>(list, "BtOpen").click();
        return list.result();
    });
}

/// The old window's states before another window is made over it.
enum class OldWindow { Maximised, Normal, Minimised };

void putInState(QWidget& window, OldWindow state)
{
    switch (state) {
    case OldWindow::Maximised:
        window.showMaximized();
        break;
    case OldWindow::Normal:
        window.showNormal();
        break;
    case OldWindow::Minimised:
        window.showMinimized();
        break;
    }
    QCoreApplication::processEvents();
}

// An estimate open on 明細, its grid holding the keys, in a maximised, normal or minimised
// window; then a new estimate (Ctrl+N) or an opened one (開く, 一覧表で開く): the new window is
// active and in front, and Enter goes to it.
TEST_F(MainWindowTest, ANewOrOpenedEstimateIsInFrontAndTakesTheKeysWhateverTheOldWindowWas)
{
    const QString first = writeEstimate(QStringLiteral("前.qi6"));
    const QString second = writeEstimate(QStringLiteral("後.qi6"));
    const QString current = QDir::currentPath();
    QDir::setCurrent(estimatesFolder());
    struct Way {
        const char* name;
        std::function<void(rova::test::UiScript&)> run;
    };
    const Way ways[] = {
        {"Ctrl+N", [](rova::test::UiScript&) { press(Qt::CTRL | Qt::Key_N); }},
        {"開く",
            [&](rova::test::UiScript& ui) {
                ui.dialogs().answerFile(QStringLiteral("OpenDialog"), second);
                press(Qt::CTRL | Qt::Key_O);
            }},
        {"一覧表で開く",
            [](rova::test::UiScript& ui) {
                openFromTheList(ui, QStringLiteral("後.qi6"));
                QApplication::focusWidget()->window()->findChild<QAction*>(u"Open2"_s)->trigger();
            }},
    };
    for (const OldWindow state : {OldWindow::Maximised, OldWindow::Normal, OldWindow::Minimised})
        for (const Way& way : ways) {
            SCOPED_TRACE(testing::Message() << way.name << " over state " << int(state));
            rova::test::UiScript ui;
            auto main = showMain();
            QApplication::setActiveWindow(main.get());
            EstimateEditor& old = openSettled(*main, first);
            press(Qt::Key_F11); // 明細
            ASSERT_EQ(windowWithTheKeys(), &old);
            putInState(*old.parentWidget(), state);

            way.run(ui);
            activateAfterDialogs(*main);
            ASSERT_EQ(main->editorWindows().size(), 2);
            const EstimateEditor* made = main->editorWindows().last();
            EXPECT_EQ(activeCaption(*main), captionOf(made));
            EXPECT_EQ(captionOf(windowWithTheKeys()), captionOf(made));
            press(Qt::Key_Return);
            EXPECT_FALSE(old.document().lines().isEditing()) << "Enter went to the old estimate";
            EXPECT_EQ(activeCaption(*main), captionOf(made));
            for (EstimateEditor* window : main->editorWindows())
                window->document().setModified(false);
        }
    QDir::setCurrent(current);
}

} // namespace
} // namespace rova::editor::test
