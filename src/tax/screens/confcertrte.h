#pragma once

#include "app/forms/batcheditor.h"

namespace kontavo::tax {

// "Configuración certificados retención": the base accounts of each withholding account, edited
// in place. A double click or "?" in an account cell opens the chart and the chosen account
// fills the cell. The NIIF twin edits the NIIF table against the NIIF chart.
class Tfconfcertrte : public forms::BatchEditor
{
    Q_OBJECT

public:
    explicit Tfconfcertrte(const ScreenContext &context, bool niif = false, QWidget *parent = nullptr);
    bool niif() const { return m_niif; }

protected:
    void initRow(db::ClientDataSet &set, int row, bool detail) override;
    bool checkBatch() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void activated() override;
    void placeWindow() override { placeCentred(); }

private:
    void lookup(int row, const QString &field);
    bool valide(const QString &code);
    QString nombre(const QString &code);

    bool m_niif;
    int m_lookupRow = -1;
    QString m_lookupField;
};

class TfconfcertrteNiif : public Tfconfcertrte
{
    Q_OBJECT
public:
    explicit TfconfcertrteNiif(const ScreenContext &context) : Tfconfcertrte(context, true) {}
};

} // namespace kontavo::tax
