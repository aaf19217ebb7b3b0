#pragma once
// The SP/SADT guide editor on the guide editor frame, one class for both sides: the clinic side
// (TTISSGuiaSPSADTExamesV400) creates the appointment's guide ("Gerar de Exames") or shows it and
// validates it; the billing side (TTISSGuiaSPSADTExamesFaturamentoV400) also shows guides made
// without an appointment (origin "P"), releases them ("Liberar"), refuses every change of a guide
// in a lot and puts a released guide into its operator's open lot of kind "E" ("Lote:").
// Page "Cabeçalho" holds the view by section; the page control takes the lines' pages later.
// Each side is opened with its own struct (Aberturas.h) and hands its values over here.
#include "Aberturas.h"
#include "GuiaEditorV400.h"
#include "LinhasGuiaPaginas.h"

#include <functional>

class Dataset;
class QTabWidget;

class TGuiaSPSADTEditorV400 : public TGuiaEditorV400
{
    Q_OBJECT

public:
    ~TGuiaSPSADTEditorV400() override;

    Dataset *dsConsulta = nullptr;                       // sp_retornadadosconsulta
    Dataset *dsGuia = nullptr;                           // sp_guiaexame
    Dataset *dsGuiaEdit = nullptr;                       // the guide row (the clinic's SP/SADT guide only)
    Dataset *dsPaciente = nullptr;                       // billing, origin "P": the guide's patient
    Dataset *dsOperadora = nullptr;                      // billing, origin "P": the guide's operator
    QTabWidget *pgGuia = nullptr;                        // "Cabeçalho" first; the lines' pages are added after it
    QPushButton *btnCadastroMedicoSolicitante = nullptr; // "Cadastrar Solicitante"
    TLinhasGuiaPaginas *paginasLinhas = nullptr;         // "Procedimentos", "Taxas", ... "Resumo"

    // The guide and appointment it shows (the billing side's -1 appointment: a guide without one);
    // IDDaGuiaSPE becomes the new GuID once the clinic side created the guide.
    const Aberturas::GuiaSADTV400 &abertura() const { return m_abertura; }
    QString TipodeCobrancaGC;      // current charge kind "P", "C", "O"
    int VersaoGuiaCheckExames = 0; // VersaoTISS of the shown guide
    QString TipoOrigempfS;         // billing side: "C" a guide of an appointment, "P" one without

    void CarregaDadosGuia() override;
    void CarregaDadosVizuaisdaGuia() override;
    bool CriaNovaGuia();
    void VerificaTipoCobarncaEmEdicao();
    // "Cadastrar Solicitante": the requesting doctors' registry (billing side: refused in a lot).
    void btnCadastroMedicoSolicitanteClick();
    // The lot link ("Lote:", billing side).
    void DBText3Click();
    // The charge-kind switches on the locked guide (their click belongs to the field edits).
    bool TrocaConvenioPorCooperativa();
    bool TrocaCooperativaPorConvenio();
    // Billing side: the guide as stored now is in a lot: the message is shown and true returned.
    bool recusaGuiaEmLote();
    // The registers of the guide in the appointment's shape (origin "P": operator and patient rows,
    // the guide's own professional).
    QSqlRecord registros() const;

protected:
    TGuiaSPSADTEditorV400(const Tipo &tipo, const Aberturas::GuiaSADTV400 &abertura, QWidget *parent);

    GuiaVista::Vista montaVista() override;
    GuiaConsultaRegras::AtualizacaoEstatica atualizaDadosEstaticos(const GuiaAlteracao::GuiaTravada &g) override;
    void imprime() override;
    qint64 operadora() const override;

private:
    TLinhasGuiaPaginas::Anfitriao anfitriaoLinhas();
    bool faturamento() const { return lado() == GuiaConsultaRegras::Lado::Faturamento; }
    bool abreRegistros();
    void reabreRegistros();
    void limpa();

    Aberturas::GuiaSADTV400 m_abertura;
    bool m_registrosLidos = false;
};
