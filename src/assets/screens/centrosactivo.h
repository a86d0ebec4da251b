#pragma once

#include <QFrame>

namespace kontavo {
class DataGrid;
class Tfdm;
namespace db {
class DataSetModel;
}
} // namespace kontavo

namespace kontavo::assets {

class CentrosActivo;

// The panel "Centros por activo" of the modify screen: the asset's shares edited in place
// (Insert or Down on the last row starts one); F2 stores them and hides the panel when the
// database took them, Esc drops the changes and hides it.
class PanelCentros : public QFrame
{
    Q_OBJECT

public:
    PanelCentros(Tfdm &dm, const QString &code, QWidget *parent = nullptr);

    void muestre();
    bool grabe();
    void cancele();
    DataGrid *grid() const { return m_grid; }
    CentrosActivo &centros() const { return *m_centros; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void nueva();

    CentrosActivo *m_centros;
    db::DataSetModel *m_model = nullptr;
    DataGrid *m_grid;
};

} // namespace kontavo::assets
