#pragma once

#include "app/forms/batcheditor.h"
#include "app/forms/cataloglist.h"

class QLabel;

namespace kontavo::templates {

// "Conceptos para registro": the concepts of the automatic entries. Opened by an automatic
// entry's "F8:Conceptos" it is a picker: "Seleccionar" leaves the code in
// Tfdmcnt::codigo_seleccionado and closes.
class Tfconceptos : public forms::CatalogList
{
    Q_OBJECT

public:
    explicit Tfconceptos(const ScreenContext &context, QWidget *parent = nullptr);
    void nuevo();
    void modifique();
    void elimine();

protected:
    void modify() override { modifique(); }
    void handBack(const QString &code) override;
};

// "Registros automáticos": the automatic entries; F6 executes the current one.
class Tfautomaticos : public forms::CatalogList
{
    Q_OBJECT

public:
    explicit Tfautomaticos(const ScreenContext &context, QWidget *parent = nullptr);
    void nuevo();
    void modifique();
    void elimine();
    void ejecute();

protected:
    void modify() override { modifique(); }
};

// "Nuevo concepto para registro automático" / "Modificar concepto para registro automático":
// the concept (one row) over its lines. New lines take the next number, base "FIN" and credit;
// accounts are checked as a voucher line's and named below the grid; a line left without an
// account to post is dropped when saving. F2 writes the concept and its lines at once.
class Tfconcepto : public forms::BatchEditor
{
    Q_OBJECT

public:
    // `codigo` empty: a new concept.
    Tfconcepto(const ScreenContext &context, const QString &codigo, QWidget *parent = nullptr);
    static QWidget *create(ScreenContext &context, bool nuevo);
    bool encontrado() const { return m_encontrado; }

protected:
    void initRow(db::ClientDataSet &set, int row, bool detail) override;
    bool checkBatch() override;

private:
    void revise(db::ClientDataSet *set, int row, int column);
    void muestreNombres();

    bool m_nuevo;
    bool m_encontrado = true;
    bool m_revisando = false;
    QLabel *m_afectar, *m_base;
};

// "Nuevo Registro automático" / "Modificar Registro automático": code, description, voucher
// type and prefix over its list of concepts; "F8:Conceptos" picks one into the current line.
class Tfregistroauto : public forms::BatchEditor
{
    Q_OBJECT

public:
    Tfregistroauto(const ScreenContext &context, const QString &codigo, QWidget *parent = nullptr);
    static QWidget *create(ScreenContext &context, bool nuevo);
    bool encontrado() const { return m_encontrado; }
    // "F8:Conceptos": the concept chosen goes into the current line, or a new one.
    void elijaConcepto();
    void pongaConcepto(const QString &codigo);

protected:
    void initRow(db::ClientDataSet &set, int row, bool detail) override;

private:
    bool m_encontrado = true;
};

} // namespace kontavo::templates
