#pragma once
// The billing-side editor of a TISS 4.00 consultation guide: the consultation view on the guide
// editor frame with its side set to billing. It never creates a guide; it also shows guides made
// without an appointment (origin "P", GuRegOrigem -1), whose registers are the guide's own patient
// and operator; "Liberar" releases the guide ("F"); "Valor:" changes the procedure line's value;
// "Lote:" puts a released guide into its operator's open lot (LoteVinculo). A guide in a lot is
// refused every change. Opened with its struct (Aberturas::GuiaConsultaFaturamentoV400) by the
// billing worklist and the lot editor, through the form registry.
#include "Aberturas.h"
#include "GuiaConsultaComum.h"

#include <QPointer>
#include <functional>

class Dataset;

class TTISSGuiaConsultaFaturamentoV400 : public TGuiaConsultaEditorV400
{
    Q_OBJECT

public:
    explicit TTISSGuiaConsultaFaturamentoV400(const Aberturas::GuiaConsultaFaturamentoV400 &abertura,
                                              QWidget *parent = nullptr);
    ~TTISSGuiaConsultaFaturamentoV400() override;

    // dsConsulta is read for origin "C" only.
    Dataset *dsPaciente = nullptr;  // the guide's patient (origin "P")
    Dataset *dsOperadora = nullptr; // the guide's operator (origin "P")

    const Aberturas::GuiaConsultaFaturamentoV400 &abertura() const { return m_abertura; }
    QString TipoOrigempf; // "C" a guide of an appointment, "P" one without (from the struct's appointment)

    // The rule set every new editor takes (the consultation check plugs in here; tests put a double).
    inline static std::function<std::unique_ptr<GuiaVista::Regras>()> fabricaRegras;

    void CarregaDadosGuia() override;
    void CarregaDadosVizuaisdaGuia() override;
    // The procedure value ("Valor:").
    void DBText29Click();
    // The lot link ("Lote:").
    void DBText3Click();

    // The field edits shared with the clinic side each start with recusaGuiaEmLote; the
    // charge-kind switch also refuses a guide without appointment.
    void DBText26Click() override; // the procedure (dated with the guide's DataAtendimento)
    void Label7Click() override;   // the guide's patient

    // The refusal every change of this editor starts with: the guide as stored now is in a lot
    // (GuiFaturada "S"): the lot message is shown and true returned. The field edits call it first.
    bool recusaGuiaEmLote();
    // The registers of the shown guide, in the appointment's shape (sp_retornadadosconsulta
    // columns): origin "C" the appointment; origin "P" the guide's operator (Op_ID, Op_versaoTiss,
    // Op_RegANS, Op_Padrao, Op_Fantasia), patient (Pac_Codigo, Pac_Nome, card slots; the guide's
    // own name when the patient row is gone) and the guide's professional (Med_ID, Med_Nome).
    QSqlRecord registros() const override;
    // Reads the registers of the origin again (after the patient registry closed, before a refresh).
    void reabreRegistros();

protected:
    GuiaConsultaRegras::AtualizacaoEstatica atualizaDadosEstaticos(const GuiaAlteracao::GuiaTravada &g) override;
    qint64 operadora() const override;
    bool recusaEdicao() override { return recusaGuiaEmLote(); }
    bool recusaTrocaDeCobranca() override;

private:
    // Opens the registers of the origin and checks them; false (message shown) stops loading.
    bool abreRegistros();
    Aberturas::GuiaConsultaFaturamentoV400 m_abertura;
    bool m_registrosLidos = false;
};

namespace frmTISSGuiaConsultaFaturamentoV400 {
inline QPointer<TTISSGuiaConsultaFaturamentoV400> TISSGuiaConsultaFaturamentoV400;
} // namespace frmTISSGuiaConsultaFaturamentoV400
