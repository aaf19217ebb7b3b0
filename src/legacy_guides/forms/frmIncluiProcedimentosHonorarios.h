#pragma once
// "Procedimentos de Guia de Honorário": adds procedure lines to a 3.x fee guide (one line of
// quantity 1 per unit, each priced as a repetition of the lines before it) and removes them. The
// fee-guide editor opens it on its saved guide, handing its own working set (the dialog's grid
// shows the set's lines and reads the set's guide row; nothing of the data module's). Opened
// without a set, the dialog opens one of its own on the guide.
//
//   frmIncluiProcedimentosHonorarios::abre(this, {honCodigo, opId, dataInicioFat, "A", &conjunto});
//
// Every "Salvar" and "Remover" is one locked write of the guide (HonorarioGravacao), which
// stores the lines, their numbers and Hon_TotalGuia together and refuses a guide that went into
// a lot meanwhile. The start and end times are not offered: lines get no times.
#include "GuiaAntigaPreco.h"
#include "ProcedimentosSADTTela.h"

#include <QDate>
#include <QPointer>
#include <QString>

#include <memory>

class Dataset;
class DatasetGrid;
class GuiaAntigaConjunto;
class TIncluiProcedimentosHonorarios;

namespace frmIncluiProcedimentosHonorarios {

// The accommodation of the guide the dialog is opened on ("Apartamento", "Hospital DIA"), set by
// abre() from Hon_Atendimento.
inline bool SDobraS = false;
inline bool SHospDiaS = false;

struct Abertura
{
    qint64 Hon_Codigo = 0;
    qint64 Op_ID = 0;
    QDate Hon_DataInicioFat;
    QString Hon_Atendimento; // "E", "A", "D"
    GuiaAntigaConjunto *conjunto = nullptr; // the opener's set, open on the guide (not owned), or none
};

inline QPointer<TIncluiProcedimentosHonorarios> IncluiProcedimentosHonorarios;

// Sets the accommodation flags from Hon_Atendimento, runs the dialog modally and frees it.
void abre(QWidget *parent, const Abertura &abertura);

// The accommodation factor of a new line: 1.5 "Hospital DIA" (with or without the room flag),
// 2 "Apartamento", else 1.
double fatorAcomodacao();

} // namespace frmIncluiProcedimentosHonorarios

class TIncluiProcedimentosHonorarios : public ProcedimentosSADTTela
{
public:
    explicit TIncluiProcedimentosHonorarios(const frmIncluiProcedimentosHonorarios::Abertura &abertura,
                                            QWidget *parent = nullptr);
    ~TIncluiProcedimentosHonorarios() override;

    void Button1Click() override;

protected:
    qint64 cliIdBusca() const override;
    qint64 opIdBusca() const override { return m_guia.Op_ID; }
    double fatorInicial() const override { return frmIncluiProcedimentosHonorarios::fatorAcomodacao(); }
    void dExibeProcedimentoDataChange() override;
    GuiaAntigaPreco::EntradaUnidade entradaUnidade() const override;
    LinhaProcedimento::RegrasLinha regrasLinha() const override;
    void grava() override;
    GuiaAntigaPreco::PrecoUnidade calculaPreco(const GuiaAntigaPreco::EntradaUnidade &e) override;

private:
    void buildLayout();

    frmIncluiProcedimentosHonorarios::Abertura m_guia;
    std::unique_ptr<GuiaAntigaConjunto> m_proprio; // the set opened here when the opener gave none
};
