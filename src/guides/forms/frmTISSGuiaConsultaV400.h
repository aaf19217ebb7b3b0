#pragma once
// The clinic-side editor of an appointment's TISS 4.00 consultation guide: creates the guide
// ("Gerar de Consulta") or shows it ("Alterar Guia"), switches its charge kind between operator
// and cooperative, validates and prints it. Opened with its struct (Aberturas::GuiaConsultaV400).
#include "Aberturas.h"
#include "GuiaConsultaComum.h"
#include "GuiaEditorV400.h"

#include <QPointer>
#include <functional>

class Dataset;

class TTISSGuiaConsultaV400 : public TGuiaEditorV400
{
    Q_OBJECT

public:
    explicit TTISSGuiaConsultaV400(const Aberturas::GuiaConsultaV400 &abertura, QWidget *parent = nullptr);
    ~TTISSGuiaConsultaV400() override;

    Dataset *dsConsulta = nullptr;         // sp_retornadadosconsulta
    Dataset *dsGuia = nullptr;             // sp_guiaconsulta
    Dataset *dsGuiaEdit = nullptr;         // the guide row (the clinic's consultation guide only)
    Dataset *dsProcedimento = nullptr;     // its lines with TabelaD
    Dataset *dsProcedimentoEdit = nullptr; // its lines' writable columns

    // What it was opened with; IDDaGuiaC becomes the new GuID once the editor created the guide.
    const Aberturas::GuiaConsultaV400 &abertura() const { return m_abertura; }
    int VersaoGuiaCheck = 0;  // VersaoTISS of the shown guide (printing)
    QString TipodeCobrancaGC; // current charge kind "P", "C", "O"

    // The rule set every new editor takes (the consultation check plugs in here; tests put a double).
    inline static std::function<std::unique_ptr<GuiaVista::Regras>()> fabricaRegras;

    void CarregaDadosGuia() override;
    void CarregaDadosVizuaisdaGuia() override;
    bool CriaNovaGuia();
    void VerificaTipoCobarncaEmEdicao();
    // The charge-kind switch ("Será faturada como:").
    void DBText31Click();

    // The field edits (caption and value of an item lead to the same one).
    void DBText6Click();  // "Nº Guia Prestador:"
    void DBText7Click();  // "Nº Guia operadora:"
    void DBText11Click(); // "Nome Social:"
    void DBText25Click(); // "Atendimento a Recém Nato:"
    void DBText26Click(); // the procedure
    void Label7Click();   // the patient's name and card, through the patient registry

protected:
    GuiaVista::Vista montaVista() override;
    GuiaConsultaRegras::AtualizacaoEstatica atualizaDadosEstaticos(const GuiaAlteracao::GuiaTravada &g) override;
    void imprime() override;
    qint64 operadora() const override;

private:
    GuiaConsultaComum::Datasets datasets() const;
    QSqlRecord consulta() const;
    void registraEdicoes();
    Aberturas::GuiaConsultaV400 m_abertura;
    bool m_consultaLida = false;
};

namespace frmTISSGuiaConsultaV400 {
inline QPointer<TTISSGuiaConsultaV400> TISSGuiaConsultaV400;
} // namespace frmTISSGuiaConsultaV400
