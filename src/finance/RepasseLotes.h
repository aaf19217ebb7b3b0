#pragma once
// The older doctors' payout lots: their code sets and row colours, and the writes of the payout
// screen over a connection: a doctor's open lot created (one per doctor and origin, with pending
// work), an empty open lot removed, a typed charge, credit or tax added to an open lot that is
// not overdue, and the lot's totals set from its items in one statement.
//
//   RepasseLotes w = RepasseLotes::forSession();
//   auto r = w.criaLote({medId, Repasse::Origem::Particular, liberacao, hoje});
//   if (const QString *msg = std::get_if<QString>(&r)) ... // the refusal to show
#include <QDate>
#include <QString>

#include <optional>
#include <variant>

class DbConnection;

namespace Repasse {

enum class Origem { Particular, Convenio };
QString letra(Origem o); // "P" / "C"
// "Particular", "Convênio", "Nenhuma" for any other letter.
QString textoOrigem(const QString &letra);

// The kinds the user types: "Cobrança" (index 0), "Recebimento" (1), "Impostos" (2).
struct TipoExtra
{
    const char *conTipo;  // repasse_medico.Con_Tipo: "A", "B", "I"
    QString equipe;       // Rep_TipoEquipe
    int sinal;            // -1 charges and taxes, +1 credits
};
const TipoExtra *tipoExtra(int indice); // nullptr outside 0..2

enum class Cor { Nenhuma, Oliva, Verde, Laranja, Vermelha, Azul, Verdeazulado };
// Pending rows by the work's origin ("E", "C", "H").
Cor corPendente(const QString &conOrigem);
// Items by kind ("E", "P", "C", "H", "I", "A" charge blue, "B" credit teal).
Cor corItem(const QString &conTipo);
// Open lots: olive, red once the release day has passed.
Cor corLote(const QString &status, const QDate &liberacao, const QDate &hoje);

// The unit value a percentage of the lot's total gives, in cents (halves away from zero).
qint64 percentualCentavos(double percentual, qint64 totalCentavos);

inline const QString kMsgLoteAberto = QStringLiteral("Um lote de repasse ja se encontra em aberto.");
inline const QString kMsgSemMedico = QStringLiteral("Selecione um médico para gerar um lote.");
inline const QString kMsgSemPendentes = QStringLiteral("Para criar um lote é necessário ter repasses pendentes.");
inline const QString kMsgLiberacaoPassada =
    QStringLiteral("A data para liberar o repasse não pode ser inferior a data atual.");
inline const QString kMsgSemTipo = QStringLiteral("Selecione o tipo de inclusão.");
inline const QString kMsgSemDescricao = QStringLiteral("Informe uma descrição.");
inline const QString kMsgSemUnitario = QStringLiteral("Informe o valor unitário");
inline const QString kMsgSemQuantidade = QStringLiteral("Informe a quantidade");
inline const QString kMsgLoteNaoAberto = QStringLiteral("Não existe nenhum lote em aberto, crie um primeiro.");
inline const QString kMsgLoteVencido = QStringLiteral(
    "Um lote se encontra com a data de liberação vencida, necessário conclusão do anterior para criar um novo.");
inline const QString kMsgLotePago = QStringLiteral(
    "Este pagamento pertence a um lote de repasse pago; para removê-lo, reabra o pagamento do repasse.");
inline constexpr int kMaxDescricao = 100;

} // namespace Repasse

class RepasseLotes
{
public:
    RepasseLotes(DbConnection &connection, qint64 cliId);
    static RepasseLotes forSession();

    struct NovoLote
    {
        qint64 medId = 0;
        Repasse::Origem origem = Repasse::Origem::Particular;
        QDate liberacao;
        QDate hoje;
        QDate de, ate; // insurance: the tab's interval of pending work
    };
    // The new lot's number, or the message that refuses it (the first failing test wins: an open
    // lot of the doctor and origin, no doctor, no pending work, a release day before today).
    // Desks creating the same doctor's lot queue on his row.
    std::variant<qint64, QString> criaLote(const NovoLote &n);

    // An open lot of the clinic without items, in one statement: whether it went.
    bool removeLote(qint64 lote);

    struct Extra
    {
        qint64 lote = 0;
        int tipo = -1;      // 0 "Cobrança", 1 "Recebimento", 2 "Impostos"
        QString descricao;
        qint64 unitarioCentavos = 0;
        int quantidade = 0;
        qint64 medId = 0;
        QString medNome;
        QDate hoje;
    };
    // The item and the lot's totals in one transaction; nothing (added) or the refusal. The
    // lot is locked and must be the clinic's, open and not past its release day.
    std::optional<QString> incluiExtra(const Extra &e);

    // The lot's count and total from its items (0 without items), in one statement.
    void atualizaTotais(qint64 lote);

    // The payables browser's removal guard of the payout lots' payables ("PGR"): refused while
    // the lot is paid, read locked inside the removal's transaction.
    static void registraGuardaPagamentos();

private:
    DbConnection &m_connection;
    qint64 m_cliId;
};
