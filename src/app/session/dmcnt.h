#pragma once

#include <QObject>
#include <QString>

namespace kontavo {

class Tfdm;

// The accounting data module: the session's accounting year and period, shared by every
// screen (a screen that steps them changes them for all and stores them for the user).
class Tfdmcnt : public QObject
{
    Q_OBJECT

public:
    explicit Tfdmcnt(Tfdm &dm, QObject *parent = nullptr);

    QString ano;      // accounting year, four characters
    int periodo = 0;  // 0..11 months, 12 "Ajustes", 13 "Cierre"
    bool balance_desactualizado = false;
    QChar tipo_informe; // statement or book kind chosen from the menus

    void setPeriod(const QString &year, int index);
    // Sets the period and stores it for the user, as the steps do (an inquiry's year and month).
    void fije_periodo(const QString &year, int index);
    void mes_mas();
    void mes_menos();
    QString ultimo_dia() const;             // last day of the session period ("" for Cierre)
    QString compone_fecha(int day);         // yyyymmdd, the period as month
    QString compone_fecha_admin(int day);   // yyyy/mm/dd
    int ano_inicio();                       // "ANO DE INICIO"
    int mes_inicio();                       // "MES DE INICIO" as an index (minus one)
    int ano_inicio_niif();                  // "ANO DE INICIO NIIF"

    // --- accounts ---
    // The account's name; empty for an unknown code, and for an inactive one after telling so.
    QString nom_cuenta(const QString &code);
    // True when the code is a postable account, also one the user chose to create and did.
    bool valide_cuenta(const QString &code);
    QString padre(const QString &code);
    QString nom_cuenta_niif(const QString &code);
    bool valide_cuenta_niif(const QString &code);

    // Hand-off slots: a receiver reads its value when it opens or is activated, and clears it.
    QString codigo_seleccionado;
    QString codigo_a_ubicar;
    QString cuenta_consulta;
    QString articulo_consulta;
    QString proyecto_consulta; // with centro_consulta: the centre of the centre ledger inquiry
    QString centro_consulta;
    bool seleccion_niif = false;      // the code in codigo_seleccionado is an international one
    QString norma_seleccionada;       // NNIF_ID of the article chosen in the norms screen
    QString articulo_seleccionado;    // NNID_ITEM of that article
    QString categoria_seleccionada;   // CONC_COD chosen in the categories window for a line
    qint64 plantilla_seleccionada = 0; // PLAN_ID the template search hands to a voucher window

    // --- cost centres and projects (dmcnt_centros.cpp) ---
    // The project's name; empty, after telling so, for an unknown project.
    QString nom_centro(const QString &project);
    // The centre's name; empty, after telling so, for an unknown pair.
    QString nom_subcentro(const QString &project, const QString &centre);
    // True when the pair is a centre; otherwise tells the user and returns false.
    bool valide_centro(const QString &project, const QString &centre);
    // With "FILTRAR CENTROS DE COSTO POR AGENCIA" = "SI" and a session branch other than 0, the
    // condition on CENTROS that keeps the centres of branch 0 and of the session's branch, with
    // the parameter :SUCURSAL to bind to Tfdm::sucursal; empty when every centre is shown.
    QString filtro_centros();
    // Hand-off slots of the cost-centre screen's "Selecciona".
    QString proyecto_seleccionado;
    QString centro_seleccionado;
    // --- end of cost centres and projects ---

    // --- fixed assets (dmcnt_activos.cpp) ---
    // The asset's description; empty when the code is empty or unknown.
    QString desc_activo(const QString &code);
    // Hand-off slots: the asset given to the modify, impairment, documents and movement screens
    // and the one chosen in the asset list; the group and subgroup chosen in the groups screen.
    QString activo_seleccionado;
    QString grupo_seleccionado;
    QString subgrupo_seleccionado;
    // --- end of fixed assets ---

    // --- voucher types, prefixes and numbering (dmcnt_numeracion.cpp) ---
    struct PrefijoConta
    {
        QString prefijo;         // PRCO_PREF
        bool automatico = false; // PRCO_AUTO = "S": the number is only proposed, never typed
        QString numero;          // PREF_NUMERO, the running number
    };
    // The active prefixes of a type, in prefix order. None: "Debe registrar antes los
    // prefijos." goes through the error path and the list is empty.
    QVector<PrefijoConta> prefijos_activos(const QString &type);
    // The first free number at or after `proposed` for the type and prefix, the prefix's running
    // number raised to it (never lowered) in the same call; empty after a database error.
    QString proponga_numero(const QString &type, const QString &prefix, const QString &proposed);
    // True when a voucher has the number (padded); its ENCO_CONSEC goes to consec_encontrado.
    bool existe_ComContable(const QString &type, const QString &prefix, const QString &number);
    // The voucher number check: `number` is the screen's field, padded, emptied when refused
    // and moved to the first free number when the proposal itself is taken. A proposal that
    // would pass 999999 is refused with a message (the prefix is exhausted).
    bool valide_NumComConta(const QString &type, const QString &prefix, const QString &proposed, QString &number);
    // Found-voucher slot: ENCO_CONSEC of the voucher the user chose to consult (empty: none).
    QString consec_encontrado;
    // The general prefix "0000" of another module's document type exists and is active.
    void registre_prefijo(int documentType);
    // The same pair for the documents of the other modules (PREFIJOS and each module's table):
    // the number is padded to six digits, eight for sales and supplier invoices (31, 50); a
    // document found puts its identifier in documento_encontrado; the question is "Documento N
    // previamente registrado. Consultar?"; the proposal taken advances PREF_ACTUAL. A code
    // without a number of its own (30, 81, 92, 99, 181, 182, unknown) is never found.
    bool existe_numero(int documentType, const QString &prefix, const QString &number);
    bool valide_numero(int documentType, const QString &prefix, const QString &proposed, QString &number);
    QString documento_encontrado;
    // The prefix and number of another module's document. Both are emptied first, so an unknown
    // code, a code below 11 or a missing document leaves them empty.
    void numero_documento(int documentType, qint64 documentId, QString &prefix, QString &number);
    // --- end of voucher types, prefixes and numbering ---

signals:
    void periodChanged();
    // The user chose to create an account that does not exist (its code is in
    // codigo_seleccionado): the new-account screen opens, and the receiver returns once it closed.
    void crearCuentaSolicitada();
    void crearCuentaNiifSolicitada();

private:
    struct ChartTexts;
    static const ChartTexts &statutory();
    static const ChartTexts &international();
    QString accountName(const ChartTexts &chart, const QString &code);
    bool checkAccount(const ChartTexts &chart, const QString &code);
    void store();
    int clampDay(int day);

    Tfdm &m_dm;
};

} // namespace kontavo
