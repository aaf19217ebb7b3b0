#pragma once
// "Busca Procedimentos SADT Faturamento": the booking form's editor of one line of an exam
// appointment's older SP/SADT guide (a procedure with quantity, unit value, factor, route,
// technique and professional). The booking form's "Incluir" and "Alterar" reach it through
// frmAgendar::defineAcoesLinhasSADT, filled by registraAcoesAgendamento() at start-up; each
// confirmed line is written in one call of the change primitive.
//
// The unit box holds the base unit value (the table's total rounded, or typed) and never takes
// the factor: the total is unit x quantity x factor to the cent.
#include "GuiaAntigaPreco.h"
#include "LinhaProcedimentoDialogo.h"

#include <QVariantMap>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace frmBuscaProcedimentoSADTFaturamento {

// The calling contract.
inline qint64 SCodigoOp = 0; // operator whose procedures are searched
inline QString SProCodigo;   // the altered line's code; empty when including
inline QString SSitua;       // "SALVA" when confirmed
inline bool SDobra = false;

// Fills the booking form's SP/SADT line actions ("Incluir", "Alterar", "Incluir procedimento").
void registraAcoesAgendamento();

} // namespace frmBuscaProcedimentoSADTFaturamento

class TBuscaProcedimentoSADTFaturamento : public TLinhaProcedimentoDialogo
{
public:
    explicit TBuscaProcedimentoSADTFaturamento(QWidget *parent = nullptr);

    QDoubleSpinBox *editValorUnit = nullptr;
    QDoubleSpinBox *editValorTotal = nullptr;
    QLabel *lbReducao = nullptr;
    QLabel *lbHora = nullptr;
    QLineEdit *editHoraInicio = nullptr;
    QLineEdit *editHoraFim = nullptr;
    QWidget *PanProfissional = nullptr;
    QPushButton *btnHelp = nullptr;

    // The opener's presets from a stored line (the guide's first when including, the altered
    // one with its unit, quantity and total when altering).
    void preenche(const QVariantMap &linha, bool comValores);
    // The line the confirmed dialog describes, on the appointment's date.
    GuiaAntigaPreco::EntradaAgendamento linha(const QDate &data) const;

    void escolhe();
    void recalcula();

protected:
    qint64 cliIdBusca() const override;
    qint64 opIdBusca() const override { return frmBuscaProcedimentoSADTFaturamento::SCodigoOp; }
    LinhaProcedimento::RegrasLinha regrasLinha() const override;
    QWidget *caixaDe(LinhaProcedimento::CampoLinha campo) const override;
    void grava() override;
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();
};
