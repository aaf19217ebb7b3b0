#pragma once
// The TISS 4.00 payout lots of a doctor, without widgets: a line's payout value, the texts of the
// coded columns, the rows of the two lists of the lot editor (lines offered for a lot, the lot's
// lines and extras) with their totals, the lot's log lines, and what each action and button may
// do in each state of the lot.
//
//   Dinheiro v = RepasseNovo::valorRepasse(linha.pValorRec, linha.pTipoRec, ...);   // never below 0
//   if (auto recusa = RepasseNovo::recusa(RepasseNovo::Acao::Liberar, situacao)) show(*recusa);
#include "Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace RepasseNovo {

// ---- the payout value of a line ----
// base = PValorRec when PTipoRec (blanks trimmed) is not empty, else VrTotal; value = base - VrUCO
// - VrFilme, each read to the cent; NULLs count as 0; never below 0 (a fully denied line with UCO
// or film pays nothing).
Dinheiro valorRepasse(const QVariant &pValorRec, const QVariant &pTipoRec, const QVariant &vrTotal,
                      const QVariant &vrUCO, const QVariant &vrFilme);

// ---- code sets ----
QString textoGrauPart(const QString &codigo);      // "00" "Cirurgião" .. "13" "Intensivista", else ""
QString textoTipoRec(const QString &codigo);       // "T" "Recebido", "P" "Parcial", "R" "Recurso", "N" "Não Recebido"
QString textoTipoAdicional(const QString &codigo); // "00" "Imposto" .. "05" "Outro tipo de despesa"
QString textoSituacao(const QString &codigo);      // "A" "Aberto", "R" "Removido", "F" "Liberado", "P" "Pago"
QString textoFormaPgt(const QString &codigo);      // "D" "Dinheiro", "C" "Cheque", ... "O" "Outras Formas"

// ---- rows of the lists ----
// One row of either list. `origem` is "G" for a procedure line, "D" for an extra (lot list only).
struct Linha
{
    qint64 guiProcedID = 0;
    qint64 medIDSis = 0;
    QString nomeProfissional;
    QString tipoItem;
    QDate dataRealizacao;
    QString nomePaciente;
    QString codigoProcedimento;
    QString descricao;
    QVariant qtde;
    QString via, tecnica;
    QVariant fatRedAcresc, vrUnit, vrTotal, vrUCO, vrFilme, pValorRec;
    QString grauPart; // as text
    QString pTipoRec; // as text
    QString pMotivoNaoRecebeGlosa;
    QString pRepasseF;
    QVariant pRepasseLote;
    qint64 guID = 0;
    QString cvnNome;
    Dinheiro vrPgFinal;
    QString guRecSitua;    // offered lines only
    QString origemDados;   // lot rows only: "G" or "D"
    QString tipoAdicional; // extras only
};

// A row of a result read by column name (a dataset's current row, a query's record).
using Campos = std::function<QVariant(const char *)>;

// A row of sp_listamedicorepasseprocedimentos as the offered list shows it (its payout value
// computed), and as the overview shows it.
Linha linhaOfertada(const Campos &c);
// A line of the lot (the lot's read of its lines): its frozen VrPgMedico is its value.
Linha linhaDoLote(const Campos &c);
// An extra of the lot (loteadicionaisrepassenovo with ValorTotal), shown with the lot's doctor.
Linha extraDoLote(const Campos &c, qint64 medId, const QString &nomeMedico, qint64 lote);
// Procedure lines before extras, then by the day of execution (a stable sort).
void ordenaLote(QList<Linha> &linhas);

struct TotaisLote
{
    Dinheiro linhas;                                   // pTotCalculo: the frozen values of the lines
    Dinheiro extras;                                   // signed sum of the extras
    Dinheiro final() const { return linhas + extras; } // pTotFinal
    int itens = 0;                                     // lines and extras
};
TotaisLote totais(const QList<Linha> &lote);

// Which rows are painted how: offered "Recebido" (light yellow) or "Pendente" (cream); lot rows
// "Repasse" (light yellow), "Acréscimo" (money green), "Imposto/Desconto/Taxa/Aluguel/Outras"
// (light orange).
enum class Cor { Recebido, Pendente, Repasse, Acrescimo, Deducao };
Cor corOfertada(const Linha &l);
Cor corDoLote(const Linha &l);

// ---- the lot's log ----
inline const QString kLogCriou = QStringLiteral(" - Criou o lote. ");
inline const QString kLogIncluiu = QStringLiteral(" - Incluiu um procedimento ao lote. ");
inline const QString kLogIncluiuTodos = QStringLiteral(" - Incluiu todos os procedimentos ao lote. ");
inline const QString kLogRemoveu = QStringLiteral(" - Removeu um procedimento do lote. ");
inline const QString kLogRemoveuTodos = QStringLiteral(" - Removeu todos os procedimentos do lote. ");
inline const QString kLogLiberou = QStringLiteral(" - Liberou o lote para a data: ");
inline const QString kLogReabriu = QStringLiteral(" - Reabriu o lote. ");
inline const QString kLogRemoveuLote = QStringLiteral(" - Removeu o lote. ");
// "dd/mm/yyyy hh:mm:ss - <LoginPor>" + the action text + CR LF, at the program's clock.
QString linhaLog(const QString &acao);

// ---- actions and buttons by the lot's state ----
// The lot's state: "" no lot selected, else LoteSituacao ("A", "F", "P", "R").
enum class Acao {
    VerLancamentos,
    Incluir,
    IncluirTodos,
    Remover,
    RemoverTodos,
    GerarNovo,
    Liberar,
    Pagar,
    Reabrir,
    Excluir,
    Extras,
    VerLog,
    Imprimir,
    Comprovantes
};
// The refusal an action meets in this state before anything else, or none ("go").
std::optional<QString> recusa(Acao acao, const QString &situacao);

struct Botoes
{
    bool verLancamentos = false, comprovantes = false, verLog = false, excluir = false, liberar = false, pagar = false,
         reabrir = false, extras = false, imprimir = false, incluirTodos = false, removerTodos = false,
         gerarNovo = false, incluir = false, remover = false;
};
// The buttons and pop-up items for the lot's state, whether lines are offered and whether the
// lot has rows. "Adicionar Extras" keeps `extrasAntes` when no lot is selected.
Botoes botoes(const QString &situacao, bool haOfertadas, bool loteComLinhas, bool extrasAntes);

// ---- messages ----
inline const QString kCaption = QStringLiteral("VESTREL DIZEZURI");
inline const QString kMsgMedicoNaoEncontrado = QStringLiteral("Médico não encontrado.");
inline const QString kMsgSelecioneLote = QStringLiteral("Selecione um lote.");
inline const QString kMsgSelecionePesquisar = QStringLiteral("Selecione um lote para pesquisar.");
inline const QString kMsgSelecioneIncluir = QStringLiteral("Selecione um lote para incluir o repasse.");
inline const QString kMsgSelecioneRemover = QStringLiteral("Selecione um lote para remover o repasse.");
inline const QString kMsgSelecioneImprimir = QStringLiteral("Selecione um lote para imprimir o repasse.");
inline const QString kMsgSoAberto =
    QStringLiteral("Este lote não pode ser alterado, apenas lotes com status de Aberto podem ser alterados.");
inline const QString kMsgSemDisponiveis = QStringLiteral("Não existem repasses disponíveis para incluir neste lote.");
inline const QString kMsgRemoverReabra =
    QStringLiteral("Para remover um lançamento deste lote, altere seu status para Aberto, clique em Reabrir.");
inline const QString kMsgSemItensTabela = QStringLiteral("Não existem ítens na tabela");
inline const QString kMsgExtraNaoRemove = QStringLiteral(
    "O ítem não pode ser removido por esta opção, Extras só podem ser removidos pelo botão Adicionar Extras.");
inline const QString kMsgSemItensLote = QStringLiteral("Não existem ítens lançados para este lote.");
inline const QString kMsgSemRepasses = QStringLiteral("Não há repasses a serem feitos.");
inline const QString kMsgAnteriorPago =
    QStringLiteral("Para criar um novo lote o anterior deve estar com status de PAGO.");
inline const QString kMsgNaoLibera = QStringLiteral("Lotes com status de PAGO ou REMOVIDO não podem ser Liberados.");
inline const QString kMsgLiberarVazio =
    QStringLiteral("Para liberar o lote pelo menos um lançamento deverá ser feito.");
inline const QString kMsgSoLiberadoPaga =
    QStringLiteral("Este lote não pode ser alterado, apenas lotes com status de Liberado podem ser pagos.");
inline const QString kMsgJaAberto = QStringLiteral("Este lote ja se encontra aberto.");
inline const QString kMsgReabrir = QStringLiteral(
    "Se o lote tiver sido pago as opção forma de pagamento será removida, comprovantes e outros anexos não "
    "serão alterados, deseja reabrir?");
inline const QString kMsgNaoRemoveLote =
    QStringLiteral("Este lote não pode ser removido, apenas lotes com status de Aberto podem ser alterados.");
inline const QString kMsgLoteComLancamentos =
    QStringLiteral("Este lote possui lançamentos, para excluir remova todos os lançamentos do mesmo.");
// A lost race: the line or the lot changed on another desk since the lists were read.
inline const QString kMsgProcedimentoAlterado =
    QStringLiteral("Este procedimento foi alterado em outra estação; a lista foi atualizada.");
inline const QString kMsgLoteAlterado =
    QStringLiteral("Este lote foi alterado em outra estação; a lista foi atualizada.");

} // namespace RepasseNovo
