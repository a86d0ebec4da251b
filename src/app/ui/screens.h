#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace kontavo {

class Tfdm;
class Tfdmcnt;
class Tfdmter;
class ScreenRegistry;

// What a screen gets when the shell opens it.
struct ScreenContext
{
    Tfdm &dm;
    Tfdmcnt &cnt;
    Tfdmter &ter;
    QMdiArea &mdi;
    ScreenRegistry &screens;
    // A code for the screen to locate (the account of the balancing-account check).
    QString code;
};

// The screens the shell can open, by id. Each subsystem registers its own at start-up; a
// menu entry, button or launcher entry whose screen is not registered stays disabled.
class ScreenRegistry : public QObject
{
    Q_OBJECT

public:
    // Builds the screen's widget, or does its work and returns null (a modal screen, a
    // catalogue printed at once).
    using Factory = std::function<QWidget *(ScreenContext &)>;

    explicit ScreenRegistry(QObject *parent = nullptr);

    void registerScreen(const QString &id, Factory factory);
    void registerScreen(const char *id, Factory factory)
    {
        registerScreen(QString::fromLatin1(id), std::move(factory));
    }
    bool has(const QString &id) const { return m_factories.contains(id); }
    bool has(const char *id) const { return has(QString::fromLatin1(id)); }
    QStringList ids() const { return m_factories.keys(); }

    // Opens the screen as a document window of the context's area and shows it; null when
    // the id is unknown or the factory opened nothing there.
    QMdiSubWindow *open(const QString &id, ScreenContext &context);
    // Builds the screen inside a modal dialog over `parent` and waits until it closes; true
    // when it closed with an accepted result (a choice made, a record created).
    bool exec(const QString &id, ScreenContext &context, QWidget *parent);

signals:
    void changed();

private:
    QHash<QString, Factory> m_factories;
};

// The screen ids of the shell's menus, buttons and launcher windows; the same id wherever the
// same screen opens. The report kind letter (`Tfdmcnt::tipo_informe`) picks a form's mode.
namespace screens {
// Accounts, third parties, centres, numbering (master data)
inline constexpr char NuevaCuenta[] = "nueva_cuenta";
inline constexpr char Cuentas[] = "cuentas";
inline constexpr char CuentasNiif[] = "cuentas_niif";
inline constexpr char NuevaCuentaNiif[] = "nueva_cuenta_niif";
inline constexpr char ModificarCuenta[] = "modificar_cuenta";
inline constexpr char ModificarCuentaNiif[] = "modificar_cuenta_niif";
inline constexpr char Puc[] = "puc";
inline constexpr char NormaCuenta[] = "norma_cuenta";
inline constexpr char NormasNiif[] = "normas_niif";
inline constexpr char Estructura[] = "estructura";
inline constexpr char CopiarCuentasNiif[] = "copiar_cuentas_niif";
inline constexpr char NuevoTercero[] = "nuevo_tercero";
inline constexpr char Terceros[] = "terceros";
inline constexpr char ModificarTercero[] = "modificar_tercero";
inline constexpr char DocumentosTercero[] = "documentos_tercero";
inline constexpr char NuevoDocumentoTercero[] = "nuevo_documento_tercero";
inline constexpr char Ciudades[] = "ciudades";
inline constexpr char Paises[] = "paises";
inline constexpr char Centros[] = "centros";
inline constexpr char Numeracion[] = "numeracion";
// Vouchers, templates, automatic entries, posting
inline constexpr char Comprobante[] = "comprobante";
inline constexpr char BusquedaComprobantes[] = "busqueda_comprobantes";
// A stored voucher by its ENCO_CONSEC, handed over as the context's code.
inline constexpr char EditarComprobante[] = "editar_comprobante";
inline constexpr char ImprimirComprobante[] = "imprimir_comprobante";
inline constexpr char ImpresionMasiva[] = "impresion_masiva";
inline constexpr char NuevaPlantilla[] = "nueva_plantilla";
inline constexpr char BusquedaPlantillas[] = "busqueda_plantillas";
inline constexpr char Automaticos[] = "automaticos";
inline constexpr char Categorias[] = "categorias";
inline constexpr char SinContabilizar[] = "sin_contabilizar";
// Catalogue reports
inline constexpr char CatalogoCuentas[] = "catalogo_cuentas";
inline constexpr char CatalogoTerceros[] = "catalogo_terceros";
inline constexpr char CatalogoCentros[] = "catalogo_centros";
inline constexpr char CatalogoTipos[] = "catalogo_tipos";
inline constexpr char CatalogoPlantillas[] = "catalogo_plantillas";
// Ledgers and inquiries
inline constexpr char AuxiliarCuenta[] = "auxiliar_cuenta";
inline constexpr char AuxiliarTercero[] = "auxiliar_tercero";
inline constexpr char AuxiliarCentro[] = "auxiliar_centro";
inline constexpr char Consecutivos[] = "consecutivos";
inline constexpr char Cronologico[] = "cronologico";
inline constexpr char DiarioDetallado[] = "diario_detallado";
inline constexpr char ConsultaAuxiliarCuenta[] = "consulta_auxiliar_cuenta";
inline constexpr char ConsultaAuxiliarCuentaNiif[] = "consulta_auxiliar_cuenta_niif";
inline constexpr char SaldosTercero[] = "saldos_tercero"; // an account's balances by third party
inline constexpr char SaldosTerceroNiif[] = "saldos_tercero_niif";
inline constexpr char BalancePrueba[] = "balance_prueba";
// Statements (kinds G, D, P, T, R, C) and books (M, I, D)
inline constexpr char BalanceCuentas[] = "balance_cuentas";
inline constexpr char ResultadosCuentas[] = "resultados_cuentas";
inline constexpr char BalanceTerceros[] = "balance_terceros";
inline constexpr char BalanceCentros[] = "balance_centros";
inline constexpr char ResultadosTerceros[] = "resultados_terceros";
inline constexpr char ResultadosCentros[] = "resultados_centros";
inline constexpr char BalanceAcumulado[] = "balance_acumulado";
inline constexpr char ComparativoAnual[] = "comparativo_anual";
inline constexpr char BalanceComparativo[] = "balance_comparativo";
inline constexpr char ComparaCentros[] = "compara_centros";
inline constexpr char ResultadoAnual[] = "resultado_anual";
inline constexpr char EstadosGenerales[] = "estados_generales"; // kinds P, S, F
inline constexpr char NotasEstados[] = "notas_estados";
inline constexpr char LibrosOficiales[] = "libros_oficiales";
inline constexpr char NumeracionHojas[] = "numeracion_hojas";
inline constexpr char BalanceAnual[] = "balance_anual";
inline constexpr char ComparativoCentros[] = "comparativo_centros";
inline constexpr char ConsolidadoBalance[] = "consolidado_balance";
inline constexpr char ConsolidadoResultados[] = "consolidado_resultados";
// Period processes
inline constexpr char SaldosIniciales[] = "saldos_iniciales";
inline constexpr char AjusteInflacion[] = "ajuste_inflacion";
inline constexpr char ConsultaAjustes[] = "consulta_ajustes";
inline constexpr char CierreTerceros[] = "cierre_terceros";
inline constexpr char ConsultaCierreTerceros[] = "consulta_cierre_terceros";
inline constexpr char CierreAnual[] = "cierre_anual";
inline constexpr char ConsultaCierreAnual[] = "consulta_cierre_anual";
inline constexpr char Presupuesto[] = "presupuesto";
inline constexpr char DiferenciaCambio[] = "diferencia_cambio";
// Fixed assets, tax reports
inline constexpr char Activos[] = "activos";
inline constexpr char Articulos[] = "articulos"; // the article register of inventory-account lines
inline constexpr char Certificados[] = "certificados";
inline constexpr char CertificadosDetalle[] = "certificados_detalle";
inline constexpr char CertificadosRecibidos[] = "certificados_recibidos";
inline constexpr char MediosMagneticos[] = "medios_magneticos";
inline constexpr char MediosMagneticosCsv[] = "medios_magneticos_csv";
inline constexpr char Supersociedades[] = "supersociedades";
inline constexpr char MediosBogota[] = "medios_bogota";
// Data exchange and maintenance tools
inline constexpr char Importar[] = "importar";
inline constexpr char Exportar[] = "exportar";
inline constexpr char RecalculoSaldos[] = "recalculo_saldos";
inline constexpr char CambiarCategoria[] = "cambiar_categoria";
inline constexpr char AbrirAuxiliar[] = "abrir_auxiliar";
inline constexpr char ReemplazarCuenta[] = "reemplazar_cuenta";
inline constexpr char ReemplazarTercero[] = "reemplazar_tercero";
inline constexpr char ReemplazarCentro[] = "reemplazar_centro";
inline constexpr char BorrarMovimientos[] = "borrar_movimientos";
inline constexpr char MoverMovimientos[] = "mover_movimientos";
inline constexpr char CopiarCatalogo[] = "copiar_catalogo";
inline constexpr char BorrarPlan[] = "borrar_plan";
inline constexpr char CopiarTerceros[] = "copiar_terceros";
// Formats, international reporting, user procedures
inline constexpr char FormatosEspeciales[] = "formatos_especiales";
inline constexpr char BalanceAperturaNiif[] = "balance_apertura_niif";
inline constexpr char ConciliacionPatrimonial[] = "conciliacion_patrimonial";
inline constexpr char Taxonomias[] = "taxonomias";
inline constexpr char ProcedimientosUsuario[] = "procedimientos_usuario";
inline constexpr char PlanillasDatos[] = "planillas_datos";
} // namespace screens

} // namespace kontavo
