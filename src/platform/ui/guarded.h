#pragma once

#include "platform/abort.h"

#include <concepts>
#include <exception>
#include <utility>

namespace rova::ui {

/// How a guarded action ended.
enum class Outcome {
    Done, ///< ran to its end
    Aborted, ///< ended by the silent abort: nothing shown
    Failed, ///< ended by an error, already shown to the user
};

/// The application-wide handler: beeps (information tone) and shows "\r\n"
/// followed by the error's text as an error box; a key violation shows
/// "ｺｰﾄﾞ番号が重複しています". Never throws.
void showApplicationError(const std::exception& error) noexcept;
/// The same for an exception that carries no text.
void showUnknownError() noexcept;

/// Runs one slot, event handler or timer body so that no exception crosses
/// Qt's event dispatch: the silent abort ends it quietly, any other exception
/// goes to the application-wide handler. The outcome lets the caller veto a
/// close or refuse a value when the action did not run to its end, e.g.
///
///     void closeEvent(QCloseEvent* e) override
///     {
///         if (ui::guarded([&] { FormCloseQuery(); }) != ui::Outcome::Done)
///             e->ignore();
///     }
template <class F> Outcome guarded(F&& action) noexcept
{
    try {
        std::forward<F>(action)();
        return Outcome::Done;
    } catch (const Abort&) {
        return Outcome::Aborted;
    } catch (const std::exception& error) {
        showApplicationError(error);
    } catch (...) {
        showUnknownError();
    }
    return Outcome::Failed;
}

/// Wraps a callable for connect(): the slot runs through guarded(). The
/// wrapper takes the signal's arguments the callable accepts, e.g.
/// `connect(button, &QPushButton::clicked, this, ui::guard([this] { save(); }))`.
template <class F> auto guard(F action)
{
    return [action = std::move(action)]<class... Args>(
        Args && ... args) requires std::invocable<const F&, Args...>
    {
        guarded([&] { action(std::forward<Args>(args)...); });
    };
}

} // namespace rova::ui
