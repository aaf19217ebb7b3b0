#pragma once
// The other-expenses guide ("GUIA DE OUTRAS DESPESAS", A4 landscape) of an SP/SADT guide: its
// gases, daily rates, taxes and rentals, with the guide's partial totals and, as "Total Geral
// R$", the expenses without the procedures. The layout reads a plain structure, so every caller
// (the 4.00 editors, the older 3.x editors) fills it from its own rows:
//
//   GuiaOutrasDespesas g = GuiaOutrasDespesas::daGuia(guiaRow, taxasRows);  // 4.00 columns
//   TTISSImpOutrasDespv300 imp(g);                                          // the holder
//   imp.preview();                                                         // then drop it
//
// Logo rule: with the operator's logo the picture `QrImagem` prints and the operator's name
// `qrCvnNome` is blank; without it, the name prints in its place.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include "ImpressaoGuiaPecas.h"
#include "Dinheiro.h"
#include "Report.h"
#include "ReportRows.h"

class QWidget;

// One other-expense line as printed.
struct OutraDespesaImpressa
{
    QString sequencial;    // Out_sequencialItem
    QString tipo;          // Out_dm_outrasDespesas ("01" gases, "05" daily rates, "07" taxes and rentals)
    QDate data;            // Out_dataExecucao
    QString tabela;        // term_Codigo
    QString codigo;        // pro_codigo
    double quantidade = 0; // Out_quantidadeExecutada
    QString unidade;       // Out_unidadeMedida
    double fator = 1;      // Out_reducaoAcrescimo
    Dinheiro valorUnitario;
    Dinheiro valorTotal;
    QString descricao; // Out_descricaoProcedimento
};

struct GuiaOutrasDespesas
{
    QByteArray logo;       // the operator's logo (PNG, JPEG ...); empty: its name prints
    QString nomeOperadora; // trade name
    QString registroANS;
    QString numeroGuia;      // the referenced guide's provider number
    QString codigoOperadora; // the executant's code at the operator
    QString nomeContratado;  // the executant's name
    QString cnes;            // the executant's CNES
    QList<OutraDespesaImpressa> linhas;
    Dinheiro gases, medicamentos, materiais, opme, taxasAlugueis, diarias;

    // The total of the expense guide: the six partial totals, without the procedures.
    Dinheiro totalDespesas() const;

    // From a 4.00 SP/SADT guide row (Op_Fantasia, Op_Logomarca, RegANS, NumGuiaPrestador,
    // CodigoOperadora, NomeContratadoExecutante, CnesExecutante and the VrTotal... columns) and its
    // other-expense rows (consulta_outrasdespesas columns with term_Codigo and pro_codigo).
    static GuiaOutrasDespesas daGuia(const QVariantMap &guia, const QList<QVariantMap> &taxas);
};

class TTISSImpOutrasDespv300 : public ImpressaoGuiaPecas::Folha
{
public:
    explicit TTISSImpOutrasDespv300(const GuiaOutrasDespesas &guia);

    Report RepTissGuiaOutrasDesp;

private:
    ReportListRows m_linhas;
};

// The layout itself over the structure; the rows are the structure's lines as report rows.
void montaOutrasDespesas(Report &r, const GuiaOutrasDespesas &guia);
ReportListRows linhasOutrasDespesas(const GuiaOutrasDespesas &guia);
