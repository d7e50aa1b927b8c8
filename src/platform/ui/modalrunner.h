#pragma once

#include <functional>

class QDialog;

namespace rova::ui {

/// The one way every modal dialog of the system is shown. Production runs
/// the dialog's own event loop; tests install a hook that fills the dialog's
/// controls and returns the modal result without any event loop.
class ModalRunner {
public:
    using Hook = std::function<int(QDialog&)>;

    /// Shows the dialog modally and returns its result (QDialog::Accepted,
    /// QDialog::Rejected or a custom value given to done()). A dialog that hides itself for a
    /// while and shows itself again stays modal until it is done. A dialog narrower than its
    /// title is widened first, so that the title bar shows the whole title.
    static int run(QDialog& dialog);

    /// Answers every dialog through the hook instead of showing it; an empty
    /// hook restores exec(). Returns the hook installed before.
    static Hook setHook(Hook hook);
};

} // namespace rova::ui
