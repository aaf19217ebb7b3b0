#pragma once
// The individual fee guide editor (billing side only): shows one fee guide (GuTipoGuia "H") made by
// the fee-guide generator (origin "P", CstNumeroAHonorarioA -1) or of an appointment (origin "C"),
// releases it straight from "A" ("Liberar"), prints it (fee layout, straight to the printer) and
// puts a released guide into its operator's open lot of kind "H" ("Lote:"). "Cadastrar" opens the
// register of contracted parties. A guide in a lot is refused every change.
//
// Page "Cabeçalho" holds the view by section (GuiaHonorario::vista); the lines' pages follow it in
// pgGuia. The fee guide's check plugs in through fabricaRegras (the frame's setRegras); the field
// edits register their clicks with registraClique on the items' names (their view columns).
// Opened with its struct (Aberturas::GuiaHonorarioV400) by the billing worklist and the lot editor,
// through the form registry.
#include "Aberturas.h"
#include "GuiaEditorV400.h"

#include <QPointer>
#include <functional>

class Dataset;
class QTabWidget;
class TLinhasGuiaPaginas;

class TTISSGuiaHonorarioIndividualV400 : public TGuiaEditorV400
{
    Q_OBJECT

public:
    explicit TTISSGuiaHonorarioIndividualV400(const Aberturas::GuiaHonorarioV400 &abertura,
                                              QWidget *parent = nullptr);
    ~TTISSGuiaHonorarioIndividualV400() override;

    // The rule set every new editor takes (the fee guide's check plugs in here; tests put a double).
    inline static std::function<std::unique_ptr<GuiaVista::Regras>()> fabricaRegras;

    Dataset *dsGuia = nullptr;                           // sp_guiahonorario: the shown guide (read only)
    Dataset *dsGuiaEdit = nullptr;                       // the guide row (the clinic's fee guide only)
    Dataset *dsExecutados = nullptr;                     // its lines (Qtde > 0) with TabelaD and GrauPartDescreve
    Dataset *dsPaciente = nullptr;                       // origin "P": the guide's patient
    Dataset *dsOperadora = nullptr;                      // origin "P": the guide's operator
    QTabWidget *pgGuia = nullptr;                        // "Cabeçalho" first; the lines' pages are added after it
    QPushButton *btnCadastroMedicoSolicitante = nullptr; // "Cadastrar" (place-of-care section)
    TLinhasGuiaPaginas *paginasLinhas = nullptr;         // "Procedimentos" and "Resumo" (kind "H")

    const Aberturas::GuiaHonorarioV400 &abertura() const { return m_abertura; }

    void CarregaDadosGuia() override;
    void CarregaDadosVizuaisdaGuia() override;
    // The operator's version code for a guide without appointment (0 for origin "C").
    int RetornaVersaoTISSNumerica() const;
    // "Cadastrar": the register of contracted parties, modally; the guide does not change.
    void btnCadastroMedicoSolicitanteClick();
    // The lot link ("Lote:") with lot kind "H".
    void DBText3Click();

    // The guide as stored now is in a lot (GuiFaturada "S"): the lot message is shown and true
    // returned. Every change of this editor starts with it.
    bool recusaGuiaEmLote();
    // "P" (without appointment) or "C" (of an appointment), as worked out at the last load.
    QString origem() const;
    // The shown guide's row (sp_guiahonorario; empty when none is shown).
    QSqlRecord guia() const { return m_vista.guia; }
    // Applies a change on the shown guide and refreshes the view; true when written.
    bool alteraGuia(const GuiaAlteracao::Calculo &calculo, const QString &titulo = GuiaAlteracao::tituloPadrao());
    // Reopens the datasets and repaints the view.
    void atualizaTela() { atualiza(); }
    // The frame's paint and check, for the field edits and the lines' pages.
    void restauraCor() { RestauraCor(); }
    QString consisteForm() { return ConsisteForm(); }

protected:
    GuiaVista::Vista montaVista() override;
    GuiaConsultaRegras::AtualizacaoEstatica atualizaDadosEstaticos(const GuiaAlteracao::GuiaTravada &g) override;
    void imprime() override;
    qint64 operadora() const override;

private:
    bool guiaAberta() const;
    void abreRegistros();
    void limpa();
    bool semConsulta() const { return m_abertura.CstNumeroAHonorarioA == -1; }

    Aberturas::GuiaHonorarioV400 m_abertura;
    QString TipoOrigempfH; // "P" a guide without appointment, "C" one of an appointment
};

namespace frmTISSGuiaHonorarioIndividualV400 {
inline QPointer<TTISSGuiaHonorarioIndividualV400> TISSGuiaHonorarioIndividualV400;
} // namespace frmTISSGuiaHonorarioIndividualV400
