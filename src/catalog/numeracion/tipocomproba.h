#pragma once

#include "app/forms/batcheditor.h"

namespace kontavo::catalog {

// "Registro de tipos de comprobante": the voucher types and, below, the prefixes of the
// selected type, edited in place and sent in one batch on F2 (which closes); Esc drops every
// change. F8 "Formato" is shown for a type with a print format of its own and opens the format
// designer for the selected prefix (or for the type, when the configuration says so); it stays
// disabled while the designer is not installed.
class Tftipocomproba : public forms::BatchEditor
{
    Q_OBJECT

public:
    // The format designer's screen id.
    static const char kDisenoFormato[];

    explicit Tftipocomproba(const ScreenContext &context, QWidget *parent = nullptr);

    // Opens the screen after the access check (option 60); null, after telling so, when refused.
    static QWidget *abra(ScreenContext &context);

    // F8: the format key of the selected type and prefix (empty when there is none).
    QString claveFormato() const;
    void SBFormatoClick();

protected:
    void initRow(db::ClientDataSet &set, int row, bool detail) override;
    bool checkBatch() override;
    void placeWindow() override { placeCentred(); }

private:
    void showFormatKey();
    bool checkTypes();
    bool checkPrefixes(db::ClientDataSet &set, int typeRow);
};

} // namespace kontavo::catalog
