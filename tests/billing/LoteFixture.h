#pragma once
// Rows of the new-standard lots' tests: appointments, guides and lots written straight into the
// test database (as other parts of the program leave them), and reads of what the lot work wrote.
#include "TestDatabase.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <stdexcept>

namespace LoteFixture {

// The reset covers appointments and operators too, though `limpa()` empties just the first two
// tables afterwards.
inline const QStringList kTabelas{"vestrel35_guias.lotenovopadrao", "vestrel35_guias.guia_tuss_novopadrao",
                                  "vestrel35_clientes.consulta", "vestrel35_clientes.cad_operadoras"};

using TestDatabase::exec;
using TestDatabase::scalar;

// A clean slate: no lot and no guide of the demo rows in the way.
inline void limpa()
{
    TestDatabase::reset(kTabelas);
    // The deletes follow the reset because the reset is what puts the demo rows in place; in the
    // other order they would be back.
    exec(QStringLiteral("DELETE FROM vestrel35_guias.lotenovopadrao"));
    exec(QStringLiteral("DELETE FROM vestrel35_guias.guia_tuss_novopadrao"));
}

// An appointment of clinic 1's patient 35001 with Dr. José Araújo.
inline qint64 consulta(const QDate &dia, const QString &hora, const QString &status = QStringLiteral("R"),
                       const QString &tipo = QStringLiteral("N"), qint64 cli = 1, qint64 op = 30001, qint64 pac = 35001)
{
    // Day and hour are bound twice, once for their own columns and once for the combined
    // TIMESTAMP, so the three cannot disagree. The values follow the column order, with `pac`
    // before `tipo` and `op`, unlike the parameters.
    QSqlQuery q = exec(QStringLiteral("INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Data, Con_Hora, "
                                      "Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Tipo, Op_ID, Con_Origem) "
                                      "VALUES (?, ?, ?, TIMESTAMP(?, ?), 1, ?, ?, ?, ?, 'C')"),
                       {cli, dia, hora, dia, hora, status, pac, tipo, op});
    return q.lastInsertId().toLongLong();
}

// The defaults make a guide that belongs to no lot and no appointment, so a test sets just the
// fields it is about. Patient name, doctor and operator code are fixed in the INSERT: changing
// `pac` or `op` changes the ids alone.
struct Guia
{
    qint64 origem = -1; // GuRegOrigem (an appointment, or -1)
    QString regTipo = QStringLiteral("O");
    QString tipoGuia = QStringLiteral("C");
    QString status = QStringLiteral("A");
    QString valida = QStringLiteral("F");
    QString cobranca = QStringLiteral("C");
    qint64 op = 30001;
    qint64 cli = 1;
    // Left null, the guide is stored with no lot and GuiFaturada 'N'; any value makes it 'S', so
    // the two columns agree.
    QVariant lote; // CodigoLote
    // Also gives GuData, at 08:00 of the same day.
    QDate atendimento = QDate(2026, 5, 4);
    double valor = 120;
    // Empty is stored as NULL, so an empty string never reaches the column.
    QString recibo;     // GuRecSitua
    QVariant recursoDe; // GuIDRecursoOrigem
    qint64 pac = 35001;
};

inline qint64 guia(const Guia &g)
{
    QSqlQuery q =
        exec(QStringLiteral(
                 "INSERT INTO vestrel35_guias.guia_tuss_novopadrao (Cli_ID, GuData, DataAtendimento, GuRegOrigem, "
                 "GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida, GuiFaturada, GuTipoCobranca, VersaoTISS, "
                 "CodigoLote, PacCodigo, OpNumero, Med_ID, NomePaciente, AtendimentoRN, CodigoOperadora, "
                 "NomeContratadoExecutante, VrTotalGerarl, GuRecSitua, GuIDRecursoOrigem) "
                 "VALUES (?, ?, ?, ?, ?, ?, 'Gerou a guia.\r\n', ?, ?, ?, ?, 9, ?, ?, ?, 1, "
                 "'Maria Aparecida dos Santos', 'N', '100234', 'Clínica São Lucas Ltda.', ?, ?, ?)"),
             {g.cli, QDateTime(g.atendimento, QTime(8, 0)), g.atendimento, g.origem, g.regTipo, g.tipoGuia, g.status,
              g.valida, g.lote.isNull() ? QVariant(QStringLiteral("N")) : QVariant(QStringLiteral("S")), g.cobranca,
              g.lote, g.pac, g.op, g.valor, g.recibo.isEmpty() ? QVariant() : QVariant(g.recibo), g.recursoDe});
    return q.lastInsertId().toLongLong();
}

// A guide of a done appointment on day `dia` at `hora`.
inline qint64 guiaDeConsulta(const QDate &dia, const QString &hora, Guia g = {})
{
    // `g` is a copy, so the caller's guide keeps its own origin and date. The appointment takes
    // the defaults of `consulta()`: with `g.cli = 2` the guide is of clinic 2 but its appointment
    // is still of clinic 1.
    g.origem = consulta(dia, hora);
    g.atendimento = dia;
    return guia(g);
}

inline qint64 lote(const QString &situacao = QStringLiteral("A"), const QString &tipo = QStringLiteral("C"),
                   qint64 op = 30001, qint64 cli = 1,
                   const QString &log = QStringLiteral("01/05/2026 08:00:00 - Ana - Criou o lote.\r\n"))
{
    // A protocol number is written just for situation "E"; with any other, NumeroProtocolo is
    // NULL.
    QSqlQuery q = exec(QStringLiteral("INSERT INTO vestrel35_guias.lotenovopadrao (Cli_ID, OpCodigo, TipoGuia, "
                                      "DataGerado, LoteSituacao, VersaoTISS, NumeroProtocolo, LotLog) "
                                      "VALUES (?, ?, ?, '2026-05-01 08:00:00', ?, 9, ?, ?)"),
                       {cli, op, tipo, situacao,
                        situacao == QLatin1String("E") ? QVariant(QStringLiteral("PROT-77")) : QVariant(), log});
    return q.lastInsertId().toLongLong();
}

// `n` free released consultation guides without appointment of operator 30001, R$ 10 each, seen
// on consecutive days from 2025-01-02 (so their order by date is their GuID's).
inline void muitasGuias(int n)
{
    // One INSERT ... SELECT over MariaDB's sequence table makes all the rows without a round trip
    // for each. The count is part of that table's name, so it is joined to the text instead of
    // bound. With n = 3, seq runs 1 to 3 and the dates are 2025-01-02, 01-03 and 01-04.
    exec(
        QStringLiteral(
            "INSERT INTO vestrel35_guias.guia_tuss_novopadrao (Cli_ID, GuData, DataAtendimento, GuRegOrigem, "
            "GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida, GuiFaturada, GuTipoCobranca, VersaoTISS, "
            "PacCodigo, OpNumero, Med_ID, NomePaciente, AtendimentoRN, CodigoOperadora, NomeContratadoExecutante, "
            "VrTotalGerarl) SELECT 1, '2026-04-01 07:00:00', DATE_ADD('2025-01-01', INTERVAL seq DAY), -1, 'O', 'C', "
            "'Gerou a guia.\r\n', 'A', 'F', 'N', 'C', 9, 35001, 30001, 1, 'Maria Aparecida dos Santos', 'N', '100234', "
            "'Clínica São Lucas Ltda.', 10 FROM seq_1_to_")
        + QString::number(n));
}

inline QSqlRecord linha(const char *tabela, const char *chave, qint64 id)
{
    // Table and column names cannot be bound as parameters, so they go into the text, and the id
    // alone is bound.
    QSqlQuery q = exec(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(QString::fromLatin1(tabela), QString::fromLatin1(chave)),
        {id});
    // `next()` must move onto the row before `record()` can carry its values. With no such id the
    // record has no fields, so a test can tell a missing row by `isEmpty()`.
    return q.next() ? q.record() : QSqlRecord();
}

inline QSqlRecord guiaRow(qint64 id)
{
    return linha("vestrel35_guias.guia_tuss_novopadrao", "GuID", id);
}

inline QSqlRecord loteRow(qint64 id)
{
    return linha("vestrel35_guias.lotenovopadrao", "IdLote", id);
}

inline int guiasNoLote(qint64 id)
{
    // Counts by CodigoLote alone, whatever GuiFaturada says. Guides with a NULL lot never match,
    // and a lot without guides gives 0.
    return scalar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.guia_tuss_novopadrao WHERE CodigoLote = ?"),
                  {id})
        .toInt();
}

} // namespace LoteFixture
