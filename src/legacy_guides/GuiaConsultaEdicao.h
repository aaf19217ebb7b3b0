#pragma once
// The 3.x consultation guide as its editor works on it, without widgets: the guide's values
// travel as a map of consulta columns (Pro_Valor as the value box's text until the save reads
// it). The checks of "Salvar" (a table on RegrasGuiaAntiga, the first failure shown), the
// defaults of the opening (the operator's rule row, the provider's number, the card from the
// patient's insurance slots, newborn and status), the cooperative as contracted party, the
// procedure looked up by code and the save through the change primitive.
//
//   GuiaConsultaEdicao::Exibicao e = GuiaConsultaEdicao::padroes(guia, regras, paciente);
//   ...
//   if (auto f = GuiaConsultaEdicao::valida(guia, regras)) { show f->mensagem; focus the box of column f->item; }
//   GuiaConsultaEdicao::grava(conn, cli, conCodigo, guia);
#include "RegrasGuiaAntiga.h"
#include "GuiaAntigaAlteracao.h"
#include "Dinheiro.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

class DbConnection;

namespace GuiaConsultaEdicao {

using Restricoes = RegrasGuiaAntiga::Restricoes;

// The check table of "Salvar", in order (rule 1 is not a check: see valida()).
const QList<RegrasGuiaAntiga::Regra> &regras();

// Rule 1 (CfgDiretaLote: the status becomes "L" whatever was chosen), then the first failing
// check of the table; none when the guide may be saved.
std::optional<RegrasGuiaAntiga::Falha> valida(QVariantMap &guia, const Restricoes &r);

// The patient's insurance slots (dsPacienteGuia).
struct Paciente
{
    qint64 opCodOp = 0;
    QString matricula;
    QVariant validade;
    qint64 opCodOp2 = 0;
    QString matricula2;
    QVariant validade2;
};

// What the opening's defaults leave on the screen besides the values.
struct Exibicao
{
    bool numeroGuiaSoLeitura = false;    // CfgNumGuiaPrest
    bool numeroOperadoraSoLeitura = false; // CfgNumGuiaAtOp: and "Copiar -->" disabled
    QString codigoPadrao; // CfgCodigoProcedPadrao: the code put in the box, to be searched
};

// The rule row's defaults (AplicaCampos) when there is a row, then the provider's number, the
// card slots, newborn "N" and status "N"; boxes already filled stay as they are.
Exibicao padroes(QVariantMap &guia, const Restricoes &r, const Paciente &paciente);

// The accident indication and consultation kind of a default item (1 to 4), empty otherwise.
QString acidentePadrao(int item);
QString tipoConsultaPadrao(int item);

// The doctor's first active cooperative (by name) of the guide's active operator, of the clinic.
struct Cooperativa
{
    QString nome;
    QString cnpj;
};
std::optional<Cooperativa> cooperativa(DbConnection &conn, qint64 cliId, qint64 opId, qint64 medId);

// TrocaExecutante on the values: the cooperative becomes the contracted party (CNES cleared); a
// name longer than Con_ContratadoSol gives the column-width message and changes nothing.
// Returns the refusal, empty when applied or when there is no cooperative.
QString aplicaCooperativa(QVariantMap &guia, const std::optional<Cooperativa> &c);

// The operator's first procedure whose code starts with the typed code (LIKE-escaped, then "%").
struct Procedimento
{
    QString codigo;
    QString nome;
    QString tabela;
    QVariant valor; // Pro_VrMedico
};
std::optional<Procedimento> procedimento(DbConnection &conn, qint64 cliId, qint64 opId, const QString &codigo);
void aplicaProcedimento(QVariantMap &guia, const Procedimento &p); // code, name, table, value and total
QString textoValor(Dinheiro v); // the value box's text: "1500,00" (no thousands point)

QString mensagemSemCodigo();      // "Informe o código do procedimento."
QString mensagemNaoEncontrado();  // "Procedimento não encontrado."
QString mensagemValorInvalido();  // a value box that is not money
QString mensagemSalva();          // "A guia foi salva."

// The columns "Salvar" writes: the editor's boxes, Con_TotalGeral = Pro_Valor. Pro_Valor is read
// strictly ("1.500" refused with mensagemValorInvalido()); a text longer than its column is
// refused naming the field. Through GuiaAntigaAlteracao::aplica: a guide finished or in a lot
// since the opening is refused with its message, nothing written.
GuiaAntigaAlteracao::Resultado grava(DbConnection &conn, qint64 cliId, qint64 conCodigo, const QVariantMap &guia);

// The editor's columns, in the order of its boxes.
const QStringList &colunas();

} // namespace GuiaConsultaEdicao
