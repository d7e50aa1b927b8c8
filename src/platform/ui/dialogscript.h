#pragma once

#include "modalrunner.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QDialog;

namespace rova::ui {

/// Answers modal dialogs while it lives, for tests. A handler is registered
/// per dialog: by objectName, by class name (with or without namespace) or by
/// C++ type; it fills the dialog's controls and returns the modal result.
/// The latest matching registration wins. A dialog no handler matches is
/// reported to the failure handler and rejected.
class DialogScript {
public:
    using Handler = std::function<int(QDialog&)>;
    using FailureHandler = std::function<void(const QString& problem)>;

    explicit DialogScript(FailureHandler onFailure);
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    /// Handles dialogs whose objectName or class name equals the key.
    void on(const QString& key, Handler handler);

    /// Handles dialogs of type T (or derived from it).
    template <class T> void on(std::function<int(T&)> handler)
    {
        add([](QDialog& d) { return dynamic_cast<T*>(&d) != nullptr; },
            [handler = std::move(handler)](QDialog& d) { return handler(dynamic_cast<T&>(d)); });
    }

    /// Answers the common file dialogs (objectName "OpenDialog",
    /// "SaveDialog", "FolderDialog") with a path, the colour dialog with a
    /// colour and the input query with a text.
    void answerFile(const QString& dialogName, const QString& path);
    /// When typeFile chooses the file type: before the name is typed, or after.
    enum class TypeChosen { BeforeName, AfterName };
    /// Answers a common file dialog as its user does: chooses the entry of its file types that
    /// starts with `fileType` (unless empty) with the keys of that list, types `name` into its
    /// name box (before or after the type, as `when` says) and presses its accept button, so
    /// the dialog's own questions are asked (and answered by the message script). A dialog
    /// that stays open after that is cancelled.
    void typeFile(const QString& dialogName, const QString& name, const QString& fileType = {},
        TypeChosen when = TypeChosen::BeforeName);
    void answerColor(const QColor& color);
    void answerText(const QString& text);
    /// Cancels dialogs matching the key.
    void reject(const QString& key);

    /// objectName (or class name when it has none) of every dialog shown, in order.
    const QStringList& shown() const { return shown_; }

private:
    using Match = std::function<bool(QDialog&)>;
    void add(Match match, Handler handler);
    int handle(QDialog& dialog);

    FailureHandler onFailure_;
    std::vector<std::pair<Match, Handler>> handlers_;
    QStringList shown_;
    ModalRunner::Hook previous_;
};

} // namespace rova::ui
