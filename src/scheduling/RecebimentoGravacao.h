#pragma once
// Every write of an appointment's receivables (recebimentos, origin "AGD"): one receivable, an
// instalment series, the alteration, the removal, settling, marking as a debt and reopening. Each
// is one conditional statement, or one TransactionGuard (a series), on a connection given, for
// one clinic. A write that depends on the row's status applies only while the row keeps the
// status it was read with; otherwise it writes nothing and says so (Lost, or NotFound when the
// row is gone), and the caller shows kMsgAlteradoOutraEstacao and reads the list again.
// Database failures throw EDatabaseError; a series cut half-way leaves no row.
//
//   RecebimentoGravacao w = RecebimentoGravacao::forSession();
//   qint64 codigo = w.incluiUm(novo);                       // the new rec_Codigo
//   QList<qint64> serie = w.incluiSerie(novo, plano.parcelas);
//   if (w.efetua(codigo, "A", hoje, 15000, 0, obs) != Agenda::WriteOutcome::Won) ...
#include "AgendamentoGravacao.h"
#include "Recebimentos.h"

#include <QDate>
#include <QList>
#include <QString>

class DbConnection;
class SqlComando;

namespace Recebimentos {

// What the receiving window saves for a new receivable (or each row of a series).
struct NovoRecebimento
{
    qint64 conCodigo = 0; // rec_OrigemID
    QDate dataConsulta;   // rec_DataDocumento, and the dates of a cash payment
    qint64 pacCodigo = 0;
    QString pacNome;
    QString letra; // rec_TipoRecebimento
    bool notaFiscal = false;
    QString outroMeio;  // rec_ObservacaoOutroMeio
    QString observacao; // rec_Observacao
    qint64 totalCentavos = 0;
    QDate dataAReceber; // the expected date (a single receivable)
};

// What "Alterar" saves on a row.
struct Alteracao
{
    QString letra; // the row's own form of payment (the window locks it)
    QDate dataConsulta;
    QDate dataAReceber;
    qint64 valorCentavos = 0;
    QString observacao;
    QString outroMeio;
    bool notaFiscal = false;
};

using Agenda::WriteOutcome;

// "Paciente: " + code + " " + name.
QString descricao(qint64 pacCodigo, const QString &pacNome);

class RecebimentoGravacao
{
public:
    RecebimentoGravacao(DbConnection &connection, qint64 cliId);
    // DmClinica->UniConnectionCliente and the session's clinic.
    static RecebimentoGravacao forSession();

    // One receivable (instalment 1 of 1, series id 0) with the payment rule; its rec_Codigo.
    qint64 incluiUm(const NovoRecebimento &novo);
    // A series, all or nothing: every instalment of the plan in order, rec_parcelaTotal the
    // number listed, rec_ValorTotal the total, rec_ParcelaID the first row's own rec_Codigo on
    // every row. Returns the rows' codes in order.
    QList<qint64> incluiSerie(const NovoRecebimento &novo, const QList<Parcela> &parcelas);

    // The alteration of a row still in `statusLido` (the caller refuses settled rows first,
    // recusaAlteracao). A single receivable also takes the new value as its total and keeps
    // series id 0; an instalment keeps its series' id and total.
    WriteOutcome altera(qint64 recCodigo, const QString &statusLido, const Alteracao &a);

    // Removes a single receivable only while it is "A".
    WriteOutcome remove(qint64 recCodigo);
    // Removes the open ("A") rows of a series in one statement; the number removed.
    int removeSerie(qint64 parcelaId);

    // "Efetuar Recebimento": received on `data` with the value, the additional and the note.
    WriteOutcome efetua(qint64 recCodigo, const QString &statusLido, const QDate &data, qint64 valorCentavos,
                        qint64 adicionalCentavos, const QString &observacao);
    // "Marcar como não recebido": the patient's debt.
    WriteOutcome marcaNaoRecebido(qint64 recCodigo, const QString &statusLido);
    // "Reabrir recebimento": to be received again, value received 0, no date received.
    WriteOutcome reabre(qint64 recCodigo, const QString &statusLido);

private:
    // writes one receivable and gives its rec_Codigo
    qint64 insere(const NovoRecebimento &novo, int parcela, int total, qint64 parcelaId, qint64 valorCentavos,
                  const QDate &dataAReceber);
    WriteOutcome resultado(int linhas, qint64 recCodigo);
    // runs the UPDATE while the row is the agenda's and keeps the status it was read with
    WriteOutcome atualizaSe(qint64 recCodigo, const QString &statusLido, SqlComando alteracao);

    DbConnection &m_connection;
    qint64 m_cliId;
};

} // namespace Recebimentos
