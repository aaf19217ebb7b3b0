#pragma once
// The writes of a TISS 4.00 guide's receipt, for the receipt wizard and the billing worklist's
// automatic receipts, without widgets. Each step is one transaction: it locks the clinic's guide
// row, checks the account is open (the steps that need it) and the payout marks of the locked
// lines, writes the lines, sums both totals again from the stored lines, and writes totals,
// state, date and its log line (on top of GuiLog) in one statement. A step cut half-way leaves
// nothing of itself; two desks on one guide take their turns on the guide's lock.
//
//   RecebimentoGuiaGravacao rec(conn, cliId, LoginPor);
//   auto r = rec.itens(guId, RecebimentoGuiaGravacao::Acao::Recebe);
//   if (!r.recusa.isEmpty()) info(r.recusa);
//   if (r.linhasPuladas) info(RecebimentoGuia::kMsgLinhasPuladas);
//
// Database failures throw EDatabaseError (nothing of the step is kept).
#include <QDate>
#include <QList>
#include <QVariantMap>
#include <QString>
#include <QtGlobal>

#include <optional>

class DbConnection;

class RecebimentoGuiaGravacao
{
public:
    RecebimentoGuiaGravacao(DbConnection &conn, qint64 cliId, QString usuario);
    // DmClinica's connection, the session's clinic and LoginPor.
    static RecebimentoGuiaGravacao forSession();

    enum class Acao { Recebe, Glosa, Limpa };
    struct Glosa
    {
        QString motivo;
        qint64 recebidoCentavos = 0; // already read by RecebimentoGuia::leValorRecebido
    };
    struct Resultado
    {
        bool encontrada = true;     // false: no such guide (or line) of the clinic; nothing written
        bool feito = false;         // the step was written
        QString recusa;             // the message instead of the step (closed, marked line, value...)
        bool linhasPuladas = false; // marked lines were left as they were: tell kMsgLinhasPuladas
        QString estado;             // GuRecSitua after the step
    };

    // One item line (Qtde > 0) of the guide: received in full (no glosa) or denied with a reason
    // and the value received.
    Resultado item(qint64 guId, qint64 guiProcedId, const std::optional<Glosa> &glosa);
    // Every item line without its payout mark.
    Resultado itens(qint64 guId, Acao acao, const QString &motivo = {});
    // One listed expense (kinds "01", "05", "07") of the guide.
    Resultado despesa(qint64 guId, qint64 outId, const std::optional<Glosa> &glosa);
    // Every listed expense ("Recebe" keeps the reasons).
    Resultado despesas(qint64 guId, Acao acao, const QString &motivo = {});
    // "Receber toda a conta" (and the worklist's automatic receipt, automatico): every item line
    // without mark and every listed expense received in full, then the account closed by the
    // closing rule with today's date.
    Resultado recebeTudo(qint64 guId, bool automatico = false);
    // "Encerrar conta": the closing rule on the stored lines, today's date.
    Resultado encerra(qint64 guId);
    // "Reabrir conta": state "A"; lines, totals and date stay. No guard.
    Resultado reabre(qint64 guId);
    // The receipt date (any state).
    Resultado informaData(qint64 guId, const QDate &dia);
    // A remark put on top of the previous ones (any state).
    Resultado incluiObservacao(qint64 guId, const QString &texto);

    // --- what the wizard shows (each read scoped by the clinic through the guide) ---

    // The receipt view of the guide (sp_listaguiarecedimento): its columns, the operator's name
    // and logo, the category totals and Situacaoguia; empty for a guide of another clinic.
    QVariantMap leGuia(qint64 guId) const;
    // The guide's item lines with Qtde > 0, in stored order, with TabelaD, GrauPartDescreve and
    // VrRepasse (PValorRec - VrUCO).
    QList<QVariantMap> leItens(qint64 guId) const;
    // The guide's listed expenses (kinds "01", "05", "07") by kind and description.
    QList<QVariantMap> leDespesas(qint64 guId) const;

private:
    template <class Linhas>
    Resultado passo(qint64 guId, bool guarda, Linhas &&linhas);

    DbConnection &m_conn;
    qint64 m_cliId;
    QString m_usuario;
};
