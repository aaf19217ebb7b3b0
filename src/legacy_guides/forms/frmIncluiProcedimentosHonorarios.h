#pragma once
// "Procedimentos de Guia de Honorário": adds procedure lines to a 3.x fee guide (one line of
// quantity 1 per unit, each priced as a repetition of the lines before it) and removes them. The
// fee-guide editor opens it on its saved guide:
//
//   frmIncluiProcedimentosHonorarios::abre(this, {honCodigo, opId, dataInicioFat, "A"});
//
// Every "Salvar" and "Remover" is one locked write of the guide (HonorarioGravacao), which
// stores the lines, their numbers and Hon_TotalGuia together and refuses a guide that went into
// a lot meanwhile. The start and end times are not offered: lines get no times.
#include "GuiaAntigaPreco.h"
#include "ProcedimentosSADTTela.h"

#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QString>

class Dataset;
class DatasetGrid;
class TIncluiProcedimentosHonorarios;

namespace frmIncluiProcedimentosHonorarios {

// The accommodation of the guide the dialog is opened on ("Apartamento", "Hospital DIA"), set by
// abre() from Hon_Atendimento; and the pricing gate (quiet while a procedure's values load).
inline bool SDobraS = false;
inline bool SHospDiaS = false;
inline bool LiberaCalculo = false;

struct Abertura
{
    qint64 Hon_Codigo = 0;
    qint64 Op_ID = 0;
    QDate Hon_DataInicioFat;
    QString Hon_Atendimento; // "E", "A", "D"
};

inline QPointer<TIncluiProcedimentosHonorarios> IncluiProcedimentosHonorarios;

// Sets the accommodation flags from Hon_Atendimento, runs the dialog modally and frees it.
void abre(QWidget *parent, const Abertura &abertura);

// The accommodation factor of a new line: 1.5 "Hospital DIA" (with or without the room flag),
// 2 "Apartamento", else 1.
double fatorAcomodacao();

} // namespace frmIncluiProcedimentosHonorarios

class TIncluiProcedimentosHonorarios : public QDialog, public ProcedimentosSADTTela
{
public:
    explicit TIncluiProcedimentosHonorarios(const frmIncluiProcedimentosHonorarios::Abertura &abertura,
                                            QWidget *parent = nullptr);
    ~TIncluiProcedimentosHonorarios() override;

    bool setProfissional(qint64 medId);
    void btnBuscaClick();
    void CarregaDadosProcedimento();
    void CalculaTotal();
    void lkpProfissionalCloseUp();
    void Button2Click();
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();
    void dExibeProcedimentoDataChange();
    bool temProcedimento() const;
    GuiaAntigaPreco::EntradaUnidade entradaUnidade() const;
    void mostraPreco(const GuiaAntigaPreco::PrecoUnidade &u);

    frmIncluiProcedimentosHonorarios::Abertura m_guia;
    Dataset *dsProfissionais = nullptr;
    GuiaAntigaPreco::PercentuaisOperadora m_operadora;
};
