#pragma once
// "Procedimentos de Guias SADT": adds procedure lines to an older (3.x) SP/SADT guide (one line of
// quantity 1 per unit, each priced counting the ones before) and removes them. The opener names
// the guide; the dialog reads that guide's operator and lines itself:
//
//   frmIncluiProcedimentosSADT::abre(this, {{cliId, conCodigo, conData, opId}, medId});
//
// Every "Salvar" writes its units in one call of the change primitive (GuiaAntigaAlteracao),
// which re-checks the lot and the finished state on the locked row, renumbers and re-sums.
#include "GuiaAntigaPreco.h"
#include "ProcedimentosSADTTela.h"

#include <QDate>
#include <QPointer>
#include <QString>

class Dataset;
class TIncluiProcedimentosSADT;

namespace frmIncluiProcedimentosSADT {

// The guide the lines go to.
struct Guia
{
    qint64 cliId = 0;
    qint64 conCodigo = 0;
    QDate conData;
    qint64 opId = 0;
};

struct Abertura
{
    Guia guia;
    qint64 medIdProposto = 0; // the professional proposed (the guide's doctor)
    int itemGrau = 12;        // "12 Clínico"
};

// The calling contract of the openers.
inline qint64 OpIDBuscaChamada = 0; // operator whose procedures are searched
inline QString SOrigemChamadaS;     // "C" from the editor; "SADT" after closing
inline bool SDobraS = false;
inline bool SHospDiaS = false;

inline QPointer<TIncluiProcedimentosSADT> IncluiProcedimentosSADT;

// "A guia está em um lote, retire antes de alterar."
QString mensagemLote();

// Creates the dialog on the guide, presets the professional, his CPF and the degree, sets
// OpIDBuscaChamada, runs it modally, resets the globals as the openers do and frees it.
void abre(QWidget *parent, const Abertura &abertura);

} // namespace frmIncluiProcedimentosSADT

class TIncluiProcedimentosSADT : public ProcedimentosSADTTela
{
public:
    explicit TIncluiProcedimentosSADT(const frmIncluiProcedimentosSADT::Guia &guia, QWidget *parent = nullptr);
    ~TIncluiProcedimentosSADT() override;

    Dataset *dsLinhas = nullptr; // the guide's lines, the lower grid

    void Button1Click() override;

protected:
    qint64 cliIdBusca() const override { return m_guia.cliId; }
    qint64 opIdBusca() const override { return frmIncluiProcedimentosSADT::OpIDBuscaChamada; }
    qint64 opIdPercentuais() const override { return m_guia.opId; }
    void aoMostrar() override { reabreLinhas(); }
    LinhaProcedimento::RegrasLinha regrasLinha() const override;
    void grava() override;
    LinhaProcedimento::PrecoUnidade calculaPreco(const LinhaProcedimento::EntradaUnidade &e) override;

private:
    void reabreLinhas();

    frmIncluiProcedimentosSADT::Guia m_guia;
};
