#pragma once
// The receipt of a billed 3.x guide (SP/SADT, consultation, individual fee) and of a whole 3.x
// lot, without database or widgets: a line's state, what each line action and each walk over a
// list asks and writes, the guide's totals from its lines, the denial and finish checks, the
// receivables of a guide ("GUI", "GUH") and of a lot ("LOT"), and the lot's receipt state.
// Money is handled in cents. The writes are RecebimentoAntigoGravacao; the receipt forms and the
// lot screen show what these rules answer.
//
//   using namespace RecebimentoAntigo;
//   Passo p = acao(Lista::Procedimentos, Acao::Recebida, linha);
//   if (!p.aviso.isEmpty()) info(p.aviso);
//   else if (p.pergunta.isEmpty() || ask(p.pergunta)) grava(linha.id, *p.valores);
#include "Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtGlobal>

#include <optional>

namespace RecebimentoAntigo {

inline const QString kCaption = QStringLiteral("VESTREL DIZEZURI");

// --- messages of the guide receipt forms ---
inline const QString kMsgRepasseLinha =
    QStringLiteral("O repasse para este procedimento ja foi realizado, para alterar os dados, reabra o repasse.");
inline const QString kMsgFechadaPeloLote =
    QStringLiteral("Esta guia foi fechada através do lote, para alterar reabra o lote.");
inline const QString kMsgFalhaValores = QStringLiteral("Falha ao atualizar valores.");
inline const QString kMsgProcedimentoRecebido = QStringLiteral("Procedimento já recebido");
inline const QString kMsgItemRecebido = QStringLiteral("Ítem já recebido");
inline const QString kPerguntaProcedimentoGlosaRecebe =
    QStringLiteral("Este procedimento possui uma glosa informada, deseja marcar como recebido?, Ao marcar como "
                   "recebido a glosa será removida.");
inline const QString kPerguntaItemGlosaRecebe =
    QStringLiteral("Este Ítem possui uma glosa informada, deseja marcar como recebido?, Ao marcar como recebido a "
                   "glosa será removida.");
inline const QString kPerguntaProcedimentoGlosaTotal =
    QStringLiteral("Este procedimento foi recebido, deseja marcar como glosa completa?");
inline const QString kPerguntaItemGlosaTotal = QStringLiteral("Este Ítem foi recebido, deseja marcar como glosa completa?");
// The expense walk "Marcar todos como glosa" asks with a small "í".
inline const QString kPerguntaItensGlosaTotal =
    QStringLiteral("Este ítem foi recebido, deseja marcar como glosa completa?");
inline const QString kPerguntaProcedimentoLimpa =
    QStringLiteral("Este procedimento foi recebido, deseja limpar as informações?");
inline const QString kPerguntaItemLimpa = QStringLiteral("Este Ítem foi recebido, deseja limpar as informações?");
inline const QString kMsgGlosaAcima = QStringLiteral("O valor da glosa não pode ser superior ao valor total.");
inline const QString kMsgGlosaNegativa = QStringLiteral("O valor da glosa não pode ser negativo.");
inline const QString kMsgValorInvalido = QStringLiteral("Valor inválido.");
inline const QString kMsgFinalizarSoma =
    QStringLiteral("Para finalizar a guia é necessário que o valor da glosa e o valor recebido somados tenha o mesmo "
                   "valor total do procedimento.");
inline const QString kMsgGuiaSalva = QStringLiteral("A guia foi salva.");
inline const QString kMsgDescartadas = QStringLiteral("Alterações descartadas.");
inline const QString kMsgSemDespesas = QStringLiteral("Não há nenhum lançamento para a guia de outras despesas.");
inline const QString kMsgGuiaNaoEncontrada = QStringLiteral("A guia não foi encontrada; a lista foi atualizada.");
inline const QString kMsgObservacaoLonga =
    QStringLiteral("Observação: o texto passa do limite de %1 caracteres.");

// --- messages of the lot screen ---
inline const QString kPerguntaMarcarLote = QStringLiteral("Deseja marcar este lote como recebido?");
inline const QString kMsgLoteFinalizado = QStringLiteral("Este lote já se encontra finalizado.");
inline const QString kMsgGuiasFinalizadasMarcar =
    QStringLiteral("Algumas das guias já foram finalizadas independentes, o fechamento por lote só é possível "
                   "quando todas as guias estão abertas.");
inline const QString kPerguntaReabrirLote = QStringLiteral("Deseja reabrir este lote?");
inline const QString kMsgGuiasFinalizadasReabrir =
    QStringLiteral("Algumas das guias já foram finalizadas independentes, não será possível reabrir o lote, reabra "
                   "cada guia individual.");
inline const QString kMsgLoteAberto = QStringLiteral("Este lote já se encontra aberto.");
inline const QString kMsgRepasseConsultas =
    QStringLiteral("Algumas das guias possuem repasses já feitos, não será possível reabrir. Para reabrir uma guia "
                   "com o repasse já feito, vá em repasse e remova do lote.");
inline const QString kMsgLinhasMantidas =
    QStringLiteral("Alguns procedimentos não foram reabertos pois o repasse já foi realizado.");
inline const QString kMsgErroComando = QStringLiteral("Erro ao processar comando.");
inline const QString kMsgConsultaFechadaPeloLote =
    QStringLiteral("A guia não poderá ser alterada individualmente pois foi feito um fechamento do lote, para "
                   "alterar a guia individualmente reabra o lote.");
inline const QString kMsgLoteNaoEncontrado = QStringLiteral("O lote não foi encontrado; a lista foi atualizada.");

// --- money ---
qint64 centavos(const QVariant &valor); // null or empty: 0; rounded half away from zero
QVariant reais(qint64 centavos);        // the value a money column takes (a Dinheiro)

// --- lines ---

// The lists of a receipt: SP/SADT procedure lines, SP/SADT other expenses ("01", "05", "07"),
// fee-guide lines.
enum class Lista { Procedimentos, Despesas, ProcedimentosHonorario };

// A line as listed: its total (Pro_ValorTotal / Out_valorTotal), denial and received value, its
// payout mark ("S"), and for expenses the kind.
struct Linha
{
    qint64 id = 0;
    qint64 total = 0;
    qint64 glosa = 0;
    qint64 recebido = 0;
    bool repassada = false;
    QString tipo; // Out_dm_outrasDespesas of an expense
};

// A line of a list as read (all its columns) for the rules.
Linha linhaDe(Lista lista, const QVariantMap &row);

// A line's receipt state, from its values (never stored).
enum class Estado { NaoInformada, Recebida, ComGlosa, GlosaTotal };
Estado estado(const Linha &l);

// The guards of a line action, in order (a fee line: the lot before the payout mark; SP/SADT: the
// payout mark first); the message to show, empty when the action may go on.
// A walk checks the lot guard once (paidOut false) and the payout guard per line.
QString guarda(Lista lista, const Linha &l, bool fechadaPeloLote, bool porLinha = true);

// The actions of the pop-up menus ("Possui Glosa" opens the denial panel instead).
enum class Acao { Recebida, GlosaTotal, NaoRecebida };

struct Valores
{
    qint64 glosa = 0;
    qint64 recebido = 0;
    bool operator==(const Valores &) const = default;
};

// What one action on one line does: a message and nothing else, or an optional question (Yes
// goes on) and the values to write.
struct Passo
{
    qint64 id = 0;
    QString aviso;
    QString pergunta;
    std::optional<Valores> valores;
};
Passo acao(Lista lista, Acao a, const Linha &l);

// A walk over every line ("Marcar todos como recebidos": Acao::Recebida, "Marcar todos como
// glosa": Acao::GlosaTotal): the steps in list order. Lines already received in full are left
// out of "Recebida" walks; a paid-out procedure line is a step with its message and no values.
// The form runs them in order: the message shown, a question answered "Não" ends the walk.
QList<Passo> caminhada(Lista lista, Acao a, const QList<Linha> &linhas);

// --- the denial panels and the guide denial box ---

// A typed denial (money text read strictly) against its total: the cents, or the refusal. A box
// filled with thousands points ("1.500,00") is read with Milhares::Aceita.
struct GlosaLida
{
    std::optional<qint64> glosa;
    QString recusa;
};
GlosaLida leGlosa(const QString &texto, qint64 total, Dinheiro::Milhares milhares = Dinheiro::Milhares::Recusa);
// The refusal of a denial already read; empty when it is accepted.
QString recusaGlosa(qint64 glosa, qint64 total);

// Finishing needs denial + received = the guide's total; empty when it does.
QString recusaFinalizar(qint64 glosa, qint64 recebido, qint64 total);

// --- the SP/SADT guide's totals ---

// The seven expense groups, in the order of the "Valores" page.
enum Grupo { Proced, TaxasAlu, Materiais, Medicamento, Opmed, Diaria, Gases, NumGrupos };
// The column stem of a group ("Con_TotalProced", ...).
QString colunaGrupo(int g);

struct Totais
{
    qint64 faturado[NumGrupos] = {};
    qint64 glosa[NumGrupos] = {};
    qint64 recebido[NumGrupos] = {};
    qint64 geral = 0;
    qint64 geralGlosa = 0;
    qint64 geralRecebido = 0;
};
// The totals as stored on the guide row (columns Con_Total*, their _Glosa and _Recebido twins).
Totais totaisGravados(const QVariantMap &guia);
// The recompute: procedure billed, denied and received from the lines; fees ("07"), gases ("01")
// and daily rates ("05") denied and received from the expense lines; the billed expense totals and
// the materials, medicines and OPME groups kept from `gravados`; the general totals summed.
Totais recalcula(const QList<Linha> &procedimentos, const QList<Linha> &despesas, const Totais &gravados);
// The guide columns the recompute writes (Con_TotalProced, the twins, Con_TotalGeral*,
// Rec_ValorGlosa, Rec_ValorFinal), as money.
QVariantMap colunas(const Totais &t);

// --- receivables ---

// The kinds of guide a receipt form saves, with what differs between them.
enum class TipoGuia { SADT, Consulta, Honorario };
QString origem(TipoGuia t);         // "GUI", "GUI", "GUH"
QString descreveOrigem(TipoGuia t); // "Guia de SADT", "Guia de Consulta", "Guia de Honorário"
// The receivable's description: "Consulta data: dd/MM/yyyy, médico " + doctor (SP/SADT: the
// requesting doctor; consultation: the guide's), "Guia data: dd/MM/yyyy" for a fee guide.
QString descricaoGuia(TipoGuia t, const QDate &data, const QString &medico);
// "Glosa no valor de: R$" + the denial as plain number text (25 → "R$25", 12.5 → "R$12,5").
QString observacaoGlosa(qint64 glosa);
// "Lote nº: 57 de 05/03/2024".
QString descricaoLote(qint64 lotCod, const QDate &data);
inline const QString kOrigemLote = QStringLiteral("LOT");
inline const QString kDescreveLote = QStringLiteral("Lote");
inline const QString kOutroMeio = QStringLiteral("Por confirmação");

// The lot's receipt state from its guides as stored: all finished "F", some "P", none "".
QString estadoLote(int finalizadas, int guias);

// The lot kinds of the lot screen: "SADT", "CONSULTA", "HONORARIO" and their Lot_Tipo letters.
enum class TipoLote { SADT, Consulta, Honorario };
QString letraLote(TipoLote t);  // "E", "C", "H"
QString nomeLote(TipoLote t);   // "SADT", "CONSULTA", "HONORARIO"
// The state filter of the lot screen's radio: 0 "A RECEBER", 1 "PARCIALMENTE", 2 "RECEBIDA".
QString estadoDoFiltro(int indice); // "", "P", "F"

// The receipt note takes at most its column's length (255 on consulta, 250 on guia_honorario).
inline constexpr int kMaxObservacaoConsulta = 255;
inline constexpr int kMaxObservacaoHonorario = 250;
QString recusaObservacao(const QString &texto, int maximo); // empty when it fits

} // namespace RecebimentoAntigo
