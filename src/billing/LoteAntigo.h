#pragma once
// The older (3.x) billing lots without widgets: the origins, the messages, the lot service (create,
// delete, protocol, invoice number, moving guides in and out with the lot's count and total), the
// lot screen's button table and modes, and the billing portal's address.
//
// Every move is one transaction: the lot row is locked and checked again (the clinic's, of the
// origin, still open "A"), the guide's link is one conditional statement that repeats the
// conditions of the free list (LotesAntigosSql), and the lot's count and total are recomputed
// inside, so link and totals stand or fall together. Lots hold at most 100 guides (a TISS file).
#include "UserNotice.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>

#include <optional>
#include <variant>

class DbConnection;

namespace LoteAntigo {

// The origin radio group's items, in order.
enum class Origem { SADT = 0, Consulta = 1, Honorario = 2 };

QString tipoLote(Origem origem);   // Lot_Tipo: "E", "C", "H"
QString conOrigem(Origem origem);  // Con_Origem of the guides: "E", "C"; empty for fee guides
inline bool honorario(Origem origem) { return origem == Origem::Honorario; }

inline constexpr int kMaximoGuias = 100;
inline constexpr int kTamanhoProtocolo = 50;
inline constexpr int kTamanhoNotaFiscal = 40;

inline const QString kTitulo = QStringLiteral("VESTREL DIZEZURI");
inline const QString kMsgFalhaCriar = QStringLiteral("Falha ao criar lotes, tente novamente.");
inline const QString kMsgFalhaRemover = QStringLiteral("Falha ao remover.");
inline const QString kMsgExcluido = QStringLiteral("Lote excluído.");
inline const QString kMsgFalhaAlterar = QStringLiteral("Falha ao alterar lote.");
inline const QString kMsgComGuias = QStringLiteral("Este lote possui guias e não pode ser apagado.");
inline const QString kMsgXmlGerado =
    QStringLiteral("Este lote já teve o arquivo XML gerado; não é possível incluir ou remover guias.");
inline const QString kMsgIndisponivel = QStringLiteral("Esta guia não está mais disponível para este lote.");
inline const QString kMsgErroAtualizar = QStringLiteral("Ocorreu um erro ao atualizar o lote, tente novamente.");
inline const QString kMsgMaximo = QStringLiteral("Este lote já possui 100 guias, o máximo de um arquivo XML.");
inline const QString kMsgFinalizada =
    QStringLiteral("Esta guia já foi finalizada em recebimentos, não será possível excluir.");
inline const QString kMsgFinalizadas =
    QStringLiteral("Uma ou mais guias já foram finalizadas em recebimentos, não será possível excluir em lote.");
inline const QString kMsgProtocoloLongo = QStringLiteral("O protocolo aceita no máximo 50 caracteres.");
inline const QString kMsgNotaLonga = QStringLiteral("O número da nota fiscal aceita no máximo 40 caracteres.");
// "Guias não incluídas por não estarem mais disponíveis: <n>."
QString mensagemNaoIncluidas(int n);

// What an action did, and what the user must read (nothing when it went quietly).
struct Resultado
{
    bool feito = false;       // something was written
    qint64 lotCod = 0;        // the new lot
    int movidas = 0;          // guides included or removed
    std::optional<UserNotice> aviso;
};

// The lot service over one connection, for one clinic. Database failures become the action's
// failure message; nothing is reported as done that was not committed.
class Servico
{
public:
    Servico(DbConnection &conn, qint64 cliId) : m_conn(conn), m_cliId(cliId) {}

    // A new open lot of the operator and origin, dated `hoje`, with no guide.
    Resultado cria(qint64 opId, Origem origem, const QDate &hoje);
    // Deletes the lot only while no guide of either table carries it.
    Resultado apaga(qint64 lotCod);
    // The delivery protocol and the invoice number: blanks only write nothing; outer blanks are kept.
    Resultado protocolo(qint64 lotCod, const QString &texto);
    Resultado notaFiscal(qint64 lotCod, const QString &texto);

    Resultado inclui(qint64 lotCod, Origem origem, qint64 guia);
    // The guides still free, in order, up to the lot's limit; the others are counted and told.
    Resultado incluiTodas(qint64 lotCod, Origem origem, const QList<qint64> &guias);
    // Frees the guide unless its receipt is finished ("F").
    Resultado remove(qint64 lotCod, Origem origem, qint64 guia);
    // Frees every guide of the lot, or none when one of them is finished.
    Resultado removeTodas(qint64 lotCod, Origem origem);

private:
    struct Travado
    {
        bool existe = false;
        qint64 opId = 0;
        QString tipo, status;
    };
    Travado trava(qint64 lotCod);
    std::optional<UserNotice> confere(const Travado &lote, Origem origem) const;
    int guiasDoLote(qint64 lotCod, Origem origem);
    bool vinculaLivre(qint64 lotCod, qint64 opId, Origem origem, qint64 guia);
    QSet<qint64> livres(qint64 opId, Origem origem, const QList<qint64> &guias);
    int vinculaLivres(qint64 lotCod, qint64 opId, Origem origem, const QList<qint64> &guias);
    void recalcula(qint64 lotCod, Origem origem);
    Resultado texto(qint64 lotCod, const char *coluna, const QString &valor, int maximo, const QString &longo);

    DbConnection &m_conn;
    qint64 m_cliId;
};

// --- the lot screen ---------------------------------------------------------------------------

enum class Modo { Consulta, Preenchimento }; // browse, filling

struct EstadoTela
{
    bool listaVazia = true;   // no lot listed
    bool emEdicao = false;    // "Alterar Lote" put the row in edit, until the list reloads
    int qtdeGuias = 0;        // the current lot's Lot_QtdeGuias
    QString liberadAcessoT;   // the user's rights level: "N" hides creating and altering
    Modo modo = Modo::Consulta;
};

struct Botoes
{
    // enabled
    bool gerarLote = false, alterar = false, desfazer = false, apagar = false, gerarXml = false,
         capaSimples = false, capaCompleta = false;
    // visible
    bool gerarLoteVisivel = true, alterarVisivel = true;
    // the controls of the two modes
    bool convenio = true, origem = true, guiasLivres = false, lotes = true, guiasDoLote = false;
    bool operator==(const Botoes &) const = default;
};

Botoes botoes(const EstadoTela &estado);

// --- the billing portal -----------------------------------------------------------------------

// The address the portal opens at: http(s) as stored, "http://" before an address without a
// scheme; nothing for an empty address; anything else (file:, javascript:, a program's path) is
// refused with kMsgSiteInvalido.
inline const QString kMsgSiteInvalido = QStringLiteral("Endereço do site de faturamento inválido.");
struct Portal
{
    enum class Tipo { Vazio, Abrir, Invalido } tipo = Tipo::Vazio;
    QUrl url;
};
Portal portal(const QString &site);

} // namespace LoteAntigo
