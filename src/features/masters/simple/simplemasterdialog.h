#pragma once

#include "features/masters/simple/simplemaster.h"

namespace rova::db {
class Session;
}

namespace rova::masters {

/// The one dialog of the simple masters (`TFrmKom`, `TFrmBco`, `TFrmTani`, `TFrmTnt`,
/// `TFrmHat`, `TFrmSya`, `TFrTaniKB`), built from a `SimpleMaster` description: the master
/// table dialog with the count where the master shows it, its hints, close caption, size and
/// centring.
class SimpleMasterDialog : public controls::MasterTableDialog {
    Q_OBJECT
public:
    /// The dialog of `master`, whose table lies in `session` (the masters session, or the work
    /// session for the price-book units).
    SimpleMasterDialog(const SimpleMaster& master, db::Session& session, QWidget* owner = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    Centring centring_;
    bool centred_ = false;
};

/// Shows the dialog of `master` modally over `session`, owned by `owner`.
void ShowSimpleMaster(const SimpleMaster& master, db::Session& session, QWidget* owner);

} // namespace rova::masters
