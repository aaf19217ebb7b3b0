#pragma once
// The clinic-side editor of an appointment's TISS 4.00 consultation guide: creates the guide
// ("Gerar de Consulta") or shows it ("Alterar Guia"), switches its charge kind between operator
// and cooperative, validates and prints it. Opened with its struct (Aberturas::GuiaConsultaV400).
#include "Aberturas.h"
#include "GuiaConsultaComum.h"

#include <QPointer>
#include <functional>

class Dataset;

class TTISSGuiaConsultaV400 : public TGuiaConsultaEditorV400
{
    Q_OBJECT

public:
    explicit TTISSGuiaConsultaV400(const Aberturas::GuiaConsultaV400 &abertura, QWidget *parent = nullptr);
    ~TTISSGuiaConsultaV400() override;

    // What it was opened with; IDDaGuiaC becomes the new GuID once the editor created the guide.
    const Aberturas::GuiaConsultaV400 &abertura() const { return m_abertura; }

    // The rule set every new editor takes (the consultation check plugs in here; tests put a double).
    inline static std::function<std::unique_ptr<GuiaVista::Regras>()> fabricaRegras;

    void CarregaDadosGuia() override;
    void CarregaDadosVizuaisdaGuia() override;
    bool CriaNovaGuia();

    void DBText26Click() override; // the procedure (dated with the appointment's date)
    void Label7Click() override;   // the appointment's patient

protected:
    GuiaConsultaRegras::AtualizacaoEstatica atualizaDadosEstaticos(const GuiaAlteracao::GuiaTravada &g) override;
    qint64 operadora() const override;
    // The appointment (empty before it is read).
    QSqlRecord registros() const override;

private:
    Aberturas::GuiaConsultaV400 m_abertura;
    bool m_consultaLida = false;
};

namespace frmTISSGuiaConsultaV400 {
inline QPointer<TTISSGuiaConsultaV400> TISSGuiaConsultaV400;
} // namespace frmTISSGuiaConsultaV400
