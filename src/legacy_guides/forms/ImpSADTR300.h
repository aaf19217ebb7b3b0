#pragma once
// The exam-request guide's print ("Guia SADT de Solicitação de exames", A4 landscape): the SP/SADT
// sheet with the request part filled from the editor's current values, the requested exams under
// columns 25 to 27 and the execution part left blank. It reads a plain structure, filled by the
// editor:
//
//   TTISSImpSADTR300 imp(guia);   // the holder
//   imp.preview(this);            // then drop it
//
// Logo rule: with the operator's logo the picture `QrImagem` prints and the operator's name
// `qrCvnNome` is blank; without it, the name prints in its place.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include "ImpressaoGuiaPecas.h"
#include "Report.h"
#include "ReportRows.h"
#include "SolicitacaoExames.h"

class QWidget;

struct GuiaSolicitacaoImpressa
{
    QByteArray logo;          // Op_Logomarca; empty: Op_Nome prints
    QString nomeOperadora;    // Op_Nome
    QString registroANS;      // Op_RegANS
    qint64 conCodigo = 0;     // "Consulta Nº" (0: blank)
    QString carteira;         // Pac_Matricula of the guide
    QDate validade;           // Pac_Validade of the guide
    QString nomePaciente;     // Pac_Nome
    QString recemNato;        // Con_AtendRN
    QString codigoContratado; // Con_ContratSolOpCNPJ
    QString nomeContratado;   // Con_ContratadoSol
    QString nomeSolicitante;  // Med_Nome
    QString conselho;         // Med_CRM
    QString numeroConselho;   // Med_CRMNum
    QString ufConselho;       // Med_CRMUF as stored (printed as the state's code)
    QString cbo;              // Cbo_CodigoSolicitante
    QString carater;          // Con_CaraterAtend
    QDate dataSolicitacao;    // Con_DataSolicitacao
    QString indicacao;        // Con_IndicacaoClinica
    QList<SolicitacaoExames::Linha> linhas;
};

class TTISSImpSADTR300 : public ImpressaoGuiaPecas::Folha
{
public:
    explicit TTISSImpSADTR300(const GuiaSolicitacaoImpressa &guia);

    Report RepTissGuiaSADTF;

private:
    ReportListRows m_linhas;
};
