#pragma once
// A doctor's TISS 4.00 payout lots on the database: the reads of the lot editor and the overview
// (the doctor, his offered lines and their sums, his lots, one lot's lines and extras) and every
// change of a lot. Each change is one transaction that locks the lot's row (of the clinic and the
// doctor), checks its state again, writes conditional statements checked by the rows they
// matched, puts its line on top of the lot's log and commits; when another desk changed the line
// or the lot meanwhile nothing is written and the message to show comes back.
//
//   RepasseNovoLotes s = RepasseNovoLotes::forSession();
//   if (auto msg = s.inclui(medId, lote, {guiProcedID}, RepasseNovo::kLogIncluiu)) show(*msg);
#include "RepasseNovoRegras.h"
#include "Dinheiro.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

class DbConnection;

class RepasseNovoLotes
{
public:
    RepasseNovoLotes(DbConnection &connection, qint64 cliId);
    static RepasseNovoLotes forSession();

    struct Medico
    {
        qint64 id = 0;
        QString nome;
    };
    // The clinic's doctor, or none.
    std::optional<Medico> medico(qint64 medId) const;

    struct Somas
    {
        Dinheiro total, recebido, uco;
    };
    struct Linhas
    {
        QList<RepasseNovo::Linha> linhas;
        Somas somas;
    };
    // The clinic's doctors having insurance lines in situation "L", "A", "T" or "O" (in a lot), by name.
    QList<Medico> medicos(const QString &situacao) const;

    // The doctor's lines of insurance guides ("C") in situation "L", "A", "T" or, with "O", of
    // the lot `lote`, and their sums.
    Linhas linhas(qint64 medId, const QString &situacao, qint64 lote = 0) const;

    struct Lote
    {
        qint64 id = 0;
        qint64 medId = 0;
        QString nomeMedico, situacao, situacaoD, formaPGD, lookup, formaPgtDetalhes, lotLog;
        QDateTime dataGerado, dataDisponivel, dataPagamento;
        Dinheiro vrTotalPago;
    };
    // The doctor's lots, newest first.
    QList<Lote> lotes(qint64 medId) const;

    struct Carga
    {
        QList<RepasseNovo::Linha> linhas; // lines then extras, sorted
        Dinheiro faturado;                // billed total of the lines
        RepasseNovo::TotaisLote totais;
    };
    Carga carregaLote(const Lote &lote) const;

    using Resultado = std::optional<QString>; // none: done; else the message to show

    // Lines into the open lot, all or none, each with its payout value computed from the line as
    // locked; one log line (`acao`) for the series.
    Resultado inclui(qint64 medId, qint64 lote, const QList<qint64> &linhas, const QString &acao);
    // Lines of this lot out of the open lot (value 0), all or none; one log line.
    Resultado remove(qint64 medId, qint64 lote, const QList<qint64> &linhas, const QString &acao);
    // A new open lot of the doctor, refused while he has one open or released: its key or the
    // refusal. Desks creating the same doctor's lot queue on his row.
    std::variant<qint64, QString> novo(qint64 medId);
    // The open lot with rows released for `data`.
    Resultado libera(qint64 medId, qint64 lote, const QDate &data);
    // A released or paid lot open again, its payment cleared and its "R40" payable deleted.
    Resultado reabre(qint64 medId, qint64 lote);
    // An open lot without rows marked removed.
    Resultado exclui(qint64 medId, qint64 lote);

    // ---- extras of an open lot (whatever its doctor) ----
    struct ExtraLido
    {
        qint64 id = 0;
        QDateTime data;
        QString tipo, descricao;
        Dinheiro valor;
        int qtde = 1;
        Dinheiro total() const { return valor.vezes(qtde); }
    };
    QList<ExtraLido> extras(qint64 lote) const;
    struct NovoExtra
    {
        QDate data;
        QString tipo; // "00".."05"
        QString descricao;
        Dinheiro valor; // as typed: the kind's sign rule is applied here
        int qtde = 1;
    };
    // The extra into the open lot with its log line; the message when the lot is no longer open.
    Resultado incluiExtra(qint64 lote, const NovoExtra &e);
    Resultado removeExtra(qint64 lote, qint64 idAdicionais);

    // ---- payment and receipts (lot of any doctor of the clinic) ----
    struct Pagamento
    {
        qint64 lote = 0;
        QString forma; // "D", "C", "T", "P", "O"
        QString descricao;
        QDate data; // the payment date chosen: the payable's due day
        Dinheiro valor;
    };
    // The released lot paid ("P") with its one paid "R40" payable, updated when it exists, else
    // inserted; refused when the lot has no receipt, or is no longer released (another desk paid
    // it or reopened it).
    Resultado paga(const Pagamento &p);

    struct Comprovante
    {
        qint64 id = 0;
        QDateTime data;
        QString funcionario, nome, tipo, tamanho;
    };
    // The clinic's lot's state ("A", "F", "P", "R"), or none.
    std::optional<QString> situacaoLote(qint64 lote) const;
    // The lot's receipts, newest first.
    QList<Comprovante> comprovantes(qint64 lote) const;
    struct Arquivo
    {
        QString nome;
        QByteArray bytes;
    };
    std::optional<Arquivo> comprovante(qint64 arqId) const;
    // One receipt stored on the lot (any state) with its log line.
    Resultado anexa(qint64 lote, const QString &nome, const QByteArray &bytes);
    // Who removes: the receipts dialog (lot neither "F" nor "P") or the payment dialog (lot "F").
    enum class Remocao { Comprovantes, Pagamento };
    Resultado removeComprovante(qint64 lote, qint64 arqId, Remocao quem);

    // The payables browser keeps a paid lot's "R40" payable.
    static void registraGuardaPagamentos();

private:
    // The lot's state, locked; medId 0 takes the lot of any doctor of the clinic.
    std::optional<QString> travaLote(qint64 medId, qint64 lote);
    bool loteTemLinhas(qint64 lote) const;
    void registra(qint64 lote, const QString &acao);

    DbConnection &m_connection;
    qint64 m_cliId;
};
