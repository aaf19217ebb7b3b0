#pragma once
// The rules of the new-standard lots (lotenovopadrao) without the database: the lot kinds and the
// guides each takes, the display texts, the TISS version of a new lot, the lot states and what
// moves a lot from one to another, the editor's buttons and the texts of the lot's log lines.
#include <QDate>
#include <QString>

#include <optional>

namespace LoteRegras {

// One lot kind: the guides it takes (GuTipoGuia), the origin kinds (GuRegTipo) accepted for
// guides of an appointment, and the origin kind of the appeal copies of its guides.
struct TipoLote
{
    QString tipoLote; // "C", "E" or "H"
    QString tipoGuia; // "C", "S" or "H"
    QString regTipo1; // accepted GuRegTipo
    QString regTipo2;
    QString recurso;      // GuRegTipo of an appeal copy
    QString descricaoLog; // the words of the new-lot line: "CONSULTAS", "SADT EXAMES", "HONORÁRIO INDIVIDUAL"
};

// The kind of a lot letter; none for any letter but "C", "E" and "H".
std::optional<TipoLote> tipoLote(const QString &letra);

// Display texts of the lot row (empty for an unknown value).
QString DescreveTipo(const QString &tipoGuia);
QString StatusLote(const QString &loteSituacao);
QString VersaoTISSDesc(int versaoTiss);

// The TISS version code (1-9) of the operator's version text; none for an empty text, "Nenhuma"
// or any other text: such an operator gets no lot (kVersaoNaoInformada).
std::optional<int> versaoDaOperadora(const QString &opVersaoTiss);

// --- lot states and events ---

enum class Evento {
    NovoLote,       // the editor creates a lot
    Sucessor,       // renumbering creates the successor
    LoteDaGuia,     // the guide editors' lot link creates a lot
    ProtocoloDado,  // a non-empty delivery protocol is confirmed
    ProtocoloLimpo, // the protocol is cleared
    Finaliza,       // "Finalizar/Reabrir" on an open or sent lot
    Reabre,         // "Finalizar/Reabrir" on a finalised lot
    FechaSemGuias,  // the editor is closed while the lot holds no guide
    Renumera,       // the lot gets a successor and is retired
};

// What an event depends on besides the state.
struct Fatos
{
    int guias = 0;                // guides in the lot
    bool reciboEncerrado = false; // a guide's receipt is closed (reopening)
};

struct Transicao
{
    QString para;   // the new state (empty when refused)
    QString recusa; // why not
    bool ok() const { return recusa.isEmpty(); }
};

// The state after `evento` on a lot in state `de` (empty: no lot yet).
Transicao transicao(const QString &de, Evento evento, const Fatos &fatos = {});

// --- the editor's buttons ---

struct Botoes
{
    bool incluir = false;       // put the selected guide in, put all in
    bool remover = false;       // take the selected guide out, take all out
    bool alterarNumero = false; // "Alterar Número do Lote"
    bool imprimir = false;      // "Imprime Capa", "Imprime Detalhes"
    bool finalizar = false;     // "Finalizar/Reabrir"
    bool xml = false;           // "XML"
    bool alerta = false;        // ImgAlerta: the lot has remarks
    bool operator==(const Botoes &) const = default;
};

// situacao: the loaded lot's LoteSituacao, none when no lot is loaded. livres / noLote: rows of
// the free grid and of the lot's grid. descricao: LoteDescricao. A removed lot ("R") offers only
// the prints.
Botoes AtualizaBotoes(const std::optional<QString> &situacao, int livres, int noLote, const QString &descricao);

// The info caption lbInfoLote: a new lot, an open lot, any other state; empty when none is loaded.
QString infoLote(bool novoLote, const std::optional<QString> &situacao);

// --- log lines (the text after the user's name; ChangeLog::line makes the line) ---

QString textoNovoLote(const QString &opFantasia, const QString &tipoLote);
QString textoIncluiuGuia(qint64 conCodigo, const QString &pacNome);
QString textoRemoveuGuia(qint64 conCodigo, const QString &pacNome);
QString textoGuiaIncluida(qint64 idLote);
QString textoGuiaRemovida(qint64 idLote);
QString textoSucessor(qint64 antigo, qint64 novo);
QString textoRenumerado(qint64 novo);
QString textoFinalizado();
QString textoReaberto();
QString textoRemovidoSemGuias();
QString textoProtocolo(const QString &protocolo);
QString textoProtocoloRemovido();
QString textoObservacao();

// The expected payment date of a delivered lot: the delivery date plus the operator's days
// until payment when they are above 0; otherwise the date it had.
QDate dataPagamento(const QDate &entregue, int diasRecebimento, const QDate &anterior);

// --- messages ---

inline const QString kVersaoNaoInformada = QStringLiteral(
    "A versão do TISS utilizada por este convênio não foi informada no cadastro, o lote não poderá ser gerado, "
    "entre em cadastro de operadoras e selecione a versão utilizada.");
inline const QString kSemGuiasPendentes = QStringLiteral("Não existem guias pendentes para gerar um novo lote.");
inline const QString kNaoPermiteIncluir = QStringLiteral("Este lote não permite incluir novas guias.");
inline const QString kCriandoLote = QStringLiteral("Você esta criando um novo lote.");
inline const QString kEditandoLote = QStringLiteral("Você esta editando lote.");
inline const QString kFinalizado = QStringLiteral("Este lote esta finalizado.");
inline const QString kRemovido = QStringLiteral("Este lote foi removido.");
inline const QString kSemGuiasParaFinalizar = QStringLiteral("Este lote não possui guias.");
inline const QString kReciboEncerrado =
    QStringLiteral("Este lote possui guias com o recebimento encerrado e não pode ser reaberto.");
inline const QString kGuiaIndisponivel = QStringLiteral("Esta guia não está mais disponível para este lote.");
inline const QString kAlgumasIndisponiveis =
    QStringLiteral("Algumas guias não foram incluídas por não estarem mais disponíveis.");
inline const QString kGuiaEncerrada = QStringLiteral("Esta guia ja foi encerrada e não poderá ser removida do lote.");
inline const QString kGuiaComRecurso =
    QStringLiteral("Esta guia possui um recurso e não poderá ser removida deste lote.");
inline const QString kAlgumasEncerradas =
    QStringLiteral("Algumas guias não foram removidas devido a estarem encerradas.");
inline const QString kNovoNumeroGerado = QStringLiteral("Um novo número de lote foi gerado.");
inline const QString kLoteNaoEncontrado = QStringLiteral("O lote não foi encontrado nesta clínica.");
inline const QString kLoteAlterado =
    QStringLiteral("O lote foi alterado em outra estação; confira e repita a operação.");
inline const QString kAvisoFinalizar =
    QStringLiteral("Este lote será finalizado, para reabrir clique novamente em Finalizar, só será possível reabrir se "
                   "este lote não tiver sido recebido.");
inline const QString kSeraRemovido = QStringLiteral("Este lote será removido, nenhuma guia foi lançada.");
inline const QString kIncluaGuia = QStringLiteral("Inclua uma guia ao lote.");
inline const QString kInformeDataEntrega = QStringLiteral("Informe a data de entrega.");
inline const QString kPerguntaRemoverProtocolo =
    QStringLiteral("O protocolo e a data de recebimento serão removidas, continuar?");
inline const QString kAguardeAlterando = QStringLiteral("Alterando ...");

// Questions (Yes/No, No preselected) and wait texts of the editor.
inline const QString kPerguntaIncluirTodas = QStringLiteral("Deseja incluir todas as guias a este lote?");
inline const QString kPerguntaRemoverTodas = QStringLiteral("Deseja remover todas as guias deste lote?");
inline const QString kPerguntaRenumerar = QStringLiteral(
    "Você solicitou a alteração do número do lote, o lote atual será removido e um novo será gerado e as contas "
    "associadas incluindo seus arquivos serão exportados para o novo, deseja continuar?");
inline const QString kAguardeIncluindo = QStringLiteral("Incluindo guia ao lote ...");
inline const QString kAguardeIncluindoTodas = QStringLiteral("Incluindo todas as guias ao lote ...");
inline const QString kAguardeRemovendo = QStringLiteral("Removendo a guia do lote ...");
inline const QString kAguardeRemovendoTodas = QStringLiteral("Removendo todas as guias do lote ...");
inline const QString kAguardeRenumerando = QStringLiteral("Alterando número do lote ...");

} // namespace LoteRegras
