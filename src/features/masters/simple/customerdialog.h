#pragma once

#include "controls/mastertabledialog.h"

class QPushButton;
class QSplitter;
class QWidget;

namespace rova::masters {

/// `TFrmTis` (提出先設定): the customers (Q8TIS), shown as one list or grouped: then the
/// customer groups (Q8GRP) stand in a grid `DBGrd2` above the customers, which show only the
/// current group's customers, a new one taking that group. The rounding mode shows as its
/// pick text, an empty price rate is 100 and an empty group 0. The columns of both grids and
/// the view are kept between openings (h1tiscol.dat and h1grpcol.dat in the work folder,
/// `GrpFlg` in the registry) until 表示を初期状態に戻す throws the layouts away.
class CustomerDialog : public controls::MasterTableDialog {
    Q_OBJECT
public:
    /// The dialog over the masters of `masters`, with the layout files in `workFolder` and the
    /// view flag in the registry store `registryFile`.
    CustomerDialog(db::Session& masters, const QString& workFolder, const QString& registryFile,
        QWidget* owner = nullptr);
    ~CustomerDialog() override;

    bool grouped() const;
    db::Table& groups() { return groups_; }
    controls::RecordGrid& groupGrid() const { return *groupGrid_; }

protected:
    /// ShowCustomerCount.
    void showCount() override;
    void done(int result) override;

private:
    void buildGroupView();
    void attachCustomerEvents();
    void attachGroupEvents();
    void loadLayouts();
    void saveLayouts();
    void ApplyGroupView();
    void toggleGroupView();
    void followGroup();
    void resetLayouts();
    QString layoutFile(const char* name) const;

    db::Table groups_;
    db::DataSource groupSource_;
    controls::RecordGrid* groupGrid_ = nullptr;
    QWidget* groupPanel_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QPushButton* groupButton_ = nullptr;
    QString workFolder_;
    QString registryFile_;
    bool layoutReset_ = false;
};

} // namespace rova::masters
