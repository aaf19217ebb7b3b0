#pragma once
// The consultation guide's rules without widgets: the version code, the charge kind of a new
// guide, the new guide's columns and standard line, the copied-data refresh, the card slots,
// the contracted party by charge kind, the length check of copied values, the visibility of the
// view's items and the action buttons' states. The editors (frmTISSGuiaConsultaV400 and its
// billing twin) feed them the rows they read and write what they return.
#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace GuiaConsultaRegras {

// The operator's Op_versaoTiss as TissVersionCode (1..9), 0 for "Nenhuma", "" or anything else.
int RetornaVersaoTISSNumerica(const QString &opVersaoTiss);

// The message that stops loading when the operator has no usable TISS version.
QString mensagemSemVersao();

// One active cooperative (cad_cooperativa) as the guide takes it.
struct Cooperativa
{
    qint64 id = 0;
    QString nome; // cop_Nome
    QString cnpj; // cop_CNPJ
};

// Charge kind of a new guide: "P" for a private operator; "O" when the operator and the doctor
// each have exactly one active cooperative link and both name the same cooperative; "C" in every
// other case.
QString tipoCobranca(bool particular, const QList<Cooperativa> &daOperadora, const QList<Cooperativa> &doMedico);
// The cooperative a guide of charge kind "O" takes: the first by name linked to both the operator
// and the doctor (the lists come ordered by name); none when no cooperative is linked to both.
std::optional<Cooperativa> cooperativaComum(const QList<Cooperativa> &daOperadora, const QList<Cooperativa> &doMedico);

// The clinic's own data (dsEmpresa).
struct Clinica
{
    qint64 cliId = 0;
    QString nome;    // Cli_Nome
    QString cnpjCpf; // Cli_CNPJ_CPF
    QString regAns;  // Cli_RegANS
};

// The appointment as sp_retornadadosconsulta gives it (column -> value).
using Consulta = QSqlRecord;

// The patient's card of the appointment's operator: slot 1 when Op_CodOP is the operator, else
// slot 2 when Op_CodOP2 is, else none (both null). Never for a private operator.
struct Carteira
{
    QVariant numero;
    QVariant validade;
    bool achada = false;
};
Carteira carteira(const Consulta &c);

// The contracted party of a guide by charge kind: "P" the clinic; "C" the operator's code for the
// clinic (CodigoOperadora, when not blank) or the clinic's CNPJ/CPF, with the clinic's name and
// ANS registry; "O" the cooperative with CNES "0000000" (without a cooperative: all empty).
struct Contratado
{
    QString codigo;
    QString nome;
    QString cnes;
};
Contratado contratado(const QString &tipo, const Consulta &c, const Clinica &clinica,
                      const std::optional<Cooperativa> &cooperativa);

// The five executing-professional columns from the appointment's doctor.
QVariantMap profissional(const Consulta &c);

// Throws AppError (GuiaLarguras' message naming the field) when a register value the new guide or
// a switch copies is longer than its guide column; call before anything is written.
void confereCopias(const Consulta &c, const Contratado &contratado);

// The new guide's header (every column the editor sets; GuID, CodigoLote, CoberturaEspecial and
// SaudeOcupacional left out). The log is the stamped line of "A guia foi gerada.".
QVariantMap colunasNovaGuia(const Consulta &c, const Clinica &clinica, const QString &tipo,
                            const std::optional<Cooperativa> &cooperativa, const QString &numGuiaPrestador,
                            bool numeroTambemDaOperadora, const QString &linhaLog);

// The price-table row of a procedure (Pro_Codigo, Pro_Nome, Pro_VrMedico, pro_UcoValor,
// Pro_TabelaTISS, Pro_ID), as the editor reads it from cad_procedimentos.
using Procedimento = QSqlRecord;

// The standard consultation line of a new guide: nothing without a price-table row. Amounts in
// cents (VrUCO := pro_UcoValor or 0; VrTotal := Pro_VrMedico or 0 + VrUCO; VrUnit := VrTotal).
std::optional<QVariantMap> linhaPadrao(const Consulta &c, const Procedimento &p);
// The priced values of a line from a price-table row (VrUnit, VrUCO, VrTotal).
QVariantMap precoLinha(const Procedimento &p);

// AtualizaDadosEstaticos: the columns to bring in line with the registers and their log texts
// (version, ANS registry, patient name), from the locked guide row and the appointment.
struct AtualizacaoEstatica
{
    QVariantMap colunas;
    QStringList log;
};
AtualizacaoEstatica atualizaDadosEstaticos(const QSqlRecord &guia, const Consulta &c);

// The charge-kind switches' columns (the professional columns included) and their log texts.
// To cooperative without a cooperative linked to both: no columns, the log line only.
struct Troca
{
    QVariantMap colunas;
    QStringList log;
    bool trocou = false;
};
Troca paraCooperativa(const Consulta &c, const std::optional<Cooperativa> &cooperativa);
Troca paraConvenio(const Consulta &c, const Clinica &clinica);

// Texts of the editors.
QString mensagemSemConsulta();     // "Erro ao localizar a consulta para criar a guia."
QString mensagemParticular();      // the "P" click
QString perguntaParaCooperativa(); // the "C" click
QString perguntaParaConvenio();    // the "O" click
QString logSemCooperativa();
QString logGerada(); // "A guia foi gerada."

// Items of the view hidden by version (1..6) and by charge kind ("P"), by caption.
QStringList ocultosPorVersao(int versao);
QStringList ocultosPorTipo(const QString &tipoCobranca);

// Which side an editor is.
enum class Lado { Clinica, Faturamento };

// The action button ("Validar" clinic side, "Liberar" billing side) and "Imprimir" by GuValida;
// both off while the view is empty.
struct Botoes
{
    bool acao = false;
    bool imprimir = false;
};
Botoes botoes(Lado lado, bool vistaVazia, const QString &guValida);

// The action's button text and the state a passed check gives: "Validar"/"V", "Liberar"/"F".
QString textoAcao(Lado lado);
QString estadoAprovado(Lado lado);
QString logAprovado(Lado lado); // "A guia foi validada." / "A guia foi Liberada."
QString logFalha(Lado lado);    // "Erro ao validar.: " / "Erro ao Liberar.: " (the check's text follows)

// The terminology table's text of a line: "22 - Procedimentos e eventos em saúde"; for a code
// the table lacks, "Tabela não informada".
QString tabelaDescricao(const QString &codigo, const QString &descricao);

} // namespace GuiaConsultaRegras
