/*
 * Fills the billing tables with small, known rows and reads a report's query back as text that a
 * test can compare with a list. A test empties the tables with limpa(), inserts headers first,
 * then passes the id each insert returns to the next call, as a lot's id goes into a guide and a
 * guide's id into its lines. Totals are stored as given and never worked out from the lines, so a
 * case that needs them to agree must set both. Inserts go through TestDatabase, while the report
 * runs on the data module's connection, which must therefore be set up first.
 */
#pragma once
// Rows of the billing reports' tests: appointments with their lines, older and 4.00 lots with
// their guides, cooperatives, and running a report's query on the program's connection.
#include "Dataset.h"
#include "DatasetSql.h"
#include "DmClinicaDados.h"
#include "TestDatabase.h"
#include "TestSession.h"

#include <QDate>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace RelatoriosFixture {

using TestDatabase::exec;

// These ids refer to rows that are not inserted here, and limpa() does not touch their tables.
// Some inserts below repeat 30001, 32001 and 35001 as literals inside the SQL, so changing a
// constant alone does not change those rows.
inline constexpr qint64 kSaudeVida = 30001;  // "Saúde Vida", clinic 1
inline constexpr qint64 kBemEstar = 30002;   // "Bem Estar Saúde", clinic 1
inline constexpr qint64 kOutraClinicaOp = 30006;
inline constexpr qint64 kMarina = 32001;     // "Dra. Marina Lopes"
inline constexpr qint64 kPaulo = 32002;      // "Dr. Paulo Henrique Souza"
inline constexpr qint64 kMaria = 35001;      // "Maria Aparecida dos Santos"
inline constexpr qint64 kJoao = 35002;

inline void limpa()
{
    TestDatabase::reset({"consulta", "consulta_procedimentos", "guia_honorario", "guia_honorario_procedimentos",
                         "lotes_cabecalho", "cad_cooperativa", "vestrel35_guias.lotenovopadrao",
                         "vestrel35_guias.guia_tuss_novopadrao", "vestrel35_guias.guia_tuss_novopadraoprocedimentos"});
    // Lines are deleted before the guides, appointments and lots they hang from, so that no row is
    // left pointing at a deleted one along the way.
    for (const char *t : {"vestrel35_clientes.consulta_procedimentos", "vestrel35_clientes.guia_honorario_procedimentos",
                          "vestrel35_clientes.guia_honorario", "vestrel35_clientes.lotes_cabecalho",
                          "vestrel35_guias.guia_tuss_novopadraoprocedimentos", "vestrel35_guias.guia_tuss_novopadrao",
                          "vestrel35_guias.lotenovopadrao", "vestrel35_clientes.consulta",
                          "vestrel35_clientes.cad_cooperativa"})
        exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
}

// An appointment as a case writes it.
struct Consulta
{
    // The defaults make a complete appointment of clinic Matriz, so a case sets just the fields it
    // is about. The QVariant fields are those a case may want stored as null.
    QDate dia{2024, 5, 10};
    QString hora = QStringLiteral("08:00");
    qint64 med = kMarina;
    QString status = QStringLiteral("R");
    QString origem = QStringLiteral("C");
    QVariant pac = kMaria;
    qint64 op = kSaudeVida;
    QVariant proCodigo = QStringLiteral("10101012");
    QString proNome = QStringLiteral("Consulta em consultório");
    double valor = 150.5;
    // Kept apart from valor because they go to different columns, Con_TotalGeral and Pro_Valor; a
    // case that changes one usually has to change the other.
    QVariant total = 150.5;
    // Null by default, which leaves the appointment outside any lot.
    QVariant lote;
    // Null means no receipt was informed, which is not the same as a 0 stored in these columns.
    QVariant recebido, glosa;
    QVariant cnpjSolicitante;
    qint64 cli = TestSession::Matriz;
    QString tipo = QStringLiteral("N");
    QString numGuia = QStringLiteral("0000000001");
    QString matricula = QStringLiteral("000123456");
};

// Day and hour are bound twice, once for their own columns and once for the TIMESTAMP that joins
// them, so the three columns cannot disagree. The values are matched by position: a new column
// needs its place in the list of names, the placeholders and the bound values alike. Returns the
// new row's id.
inline qint64 consulta(const Consulta &c)
{
    return exec(QStringLiteral("INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Data, Con_Hora, Con_Data_Horario, "
                               "Med_ID, Con_Status, Con_Origem, Pac_Codigo, Op_ID, Pro_Codigo, Pro_Nome, Pro_Valor, "
                               "Con_TotalGeral, ID_Lote, Rec_ValorFinal, Con_TotalGeral_Glosa, Con_ContratSolOpCNPJ, "
                               "Con_Tipo, Con_PriVez, Con_NumGuia, Pac_Matricula, Con_ContratadoSol, Con_Senha) "
                               "VALUES (?, ?, ?, TIMESTAMP(?, ?), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'S', ?, ?, "
                               "'Hospital Central', 'S123')"),
                {c.cli, c.dia, c.hora, c.dia, c.hora, c.med, c.status, c.origem, c.pac, c.op, c.proCodigo, c.proNome,
                 c.valor, c.total, c.lote, c.recebido, c.glosa, c.cnpjSolicitante, c.tipo, c.numGuia, c.matricula})
        .lastInsertId()
        .toLongLong();
}

// A 3.x line of an appointment.
inline void linha(qint64 con, const char *codigo, const char *nome, double total = 10.0, int qtde = 1)
{
    // The unit value is derived from the total, so 10.0 over a quantity of 4 stores 2.5. The
    // quantity must not be 0, as it is the divisor. The appointment's own total is left unchanged.
    exec(QStringLiteral("INSERT INTO vestrel35_clientes.consulta_procedimentos (Con_Codigo, Pro_Codigo, Pro_Nome, "
                        "Pro_Qtde, Pro_Aut, Pro_ValorUnit, Pro_ValorTotal, Pro_VrFilme, Pro_VrUCO) "
                        "VALUES (?, ?, ?, ?, 1, ?, ?, 0, 0)"),
         {con, QString::fromUtf8(codigo), QString::fromUtf8(nome), qtde, total / qtde, total});
}

// One date serves as the lot's date and as both ends of its period, giving a lot of a single day.
// The guide count and the total are stored as 0 and stay so when guides are added.
inline qint64 loteAntigo(const char *tipo, const QDate &inicio, qint64 op = kSaudeVida, qint64 cli = TestSession::Matriz)
{
    return exec(QStringLiteral("INSERT INTO vestrel35_clientes.lotes_cabecalho (Cli_ID, Op_ID, Lot_Tipo, Lot_Status, "
                               "Lot_Data, Lot_DataIni, Lot_DataFim, Lot_VersaoXML, Lot_QtdeGuias, Lot_ValorTotal) "
                               "VALUES (?, ?, ?, 'A', ?, ?, ?, '3', 0, 0)"),
                {cli, op, QString::fromLatin1(tipo), inicio, inicio, inicio})
        .lastInsertId()
        .toLongLong();
}

// The issue date also fills the start and end of billing. A null lote leaves the guide outside any
// lot, and the optional received and denied values are stored as null unless given. The operator
// is fixed to kSaudeVida and the doctor to 32001.
inline qint64 honorario(const QVariant &lote, const QDate &emissao, double total, const QVariant &recebido = {},
                        const QVariant &glosa = {}, qint64 cli = TestSession::Matriz, qint64 pac = kMaria)
{
    return exec(QStringLiteral("INSERT INTO vestrel35_clientes.guia_honorario (Cli_ID, Pac_Codigo, Op_ID, Pac_Matricula, "
                               "Hon_NumGuia, Hon_NumGuiaSol, Hon_ContratadoExecutadoCNPJ, Hon_ContratadoExecutado, "
                               "Hon_ContratadoExecutanteCNPJ, Hon_ContratadoExecutante, Hon_DataInicioFat, "
                               "Hon_DataFinalFat, Med_ID, Hon_TotalGuia, Hon_DataEmissao, Hon_LiberaLote, Hon_Lote, "
                               "Rec_ValorFinal, Rec_ValorGlosa) VALUES (?, ?, ?, '000777888', 'HON-0001', '1', "
                               "'11222333000181', 'Hospital Executor', '11222333000181', 'Clínica', ?, ?, 32001, ?, ?, "
                               "'L', ?, ?, ?)"),
                {cli, pac, kSaudeVida, emissao, emissao, total, emissao, lote, recebido, glosa})
        .lastInsertId()
        .toLongLong();
}

// Takes a date with time, unlike loteAntigo, so a case can place a lot near the edge of a day.
inline qint64 loteNovo(const QDateTime &gerado, const char *situacao = "A", qint64 op = kSaudeVida,
                       qint64 cli = TestSession::Matriz)
{
    return exec(QStringLiteral("INSERT INTO vestrel35_guias.lotenovopadrao (Cli_ID, OpCodigo, TipoGuia, DataGerado, "
                               "LoteSituacao, VersaoTISS, LotLog) VALUES (?, ?, 'E', ?, ?, 9, '')"),
                {cli, op, gerado, QString::fromLatin1(situacao)})
        .lastInsertId()
        .toLongLong();
}

// A 4.00 guide; `origem` its appointment (0: none).
struct Guia400
{
    // Holds a lot id from loteNovo, or null for a guide in no lot.
    QVariant lote;
    QDateTime data{QDate(2024, 5, 20), QTime(10, 0)};
    // Equals two lines of linha400 at their default 100; other combinations need it set by hand.
    double total = 200;
    QVariant recebido, glosa;
    qint64 origem = 0;
    QString regTipo = QStringLiteral("O");
    QString tipoGuia = QStringLiteral("S");
    QString status = QStringLiteral("A");
    QString valida = QStringLiteral("V");
    qint64 cli = TestSession::Matriz;
};

// Operator 30001 and patient 35001 are written into the statement, so Guia400 offers no field for
// them. The values are bound in the order of the columns, which differs from the order of the
// struct's fields.
inline qint64 guia400(const Guia400 &g)
{
    return exec(QStringLiteral("INSERT INTO vestrel35_guias.guia_tuss_novopadrao (Cli_ID, GuData, GuRegOrigem, GuRegTipo, "
                               "GuTipoGuia, GuiLog, GuiStatus, GuValida, VersaoTISS, PacCodigo, OpNumero, NomePaciente, "
                               "AtendimentoRN, CodigoOperadora, NomeContratadoExecutante, CodigoLote, VrTotalGerarl, "
                               "GuRecTotRecebido, GuTotalGlosa) VALUES (?, ?, ?, ?, ?, '', ?, ?, 9, 35001, 30001, 'P', "
                               "'N', '1', 'C', ?, ?, ?, ?)"),
                {g.cli, g.data, g.origem, g.regTipo, g.tipoGuia, g.status, g.valida, g.lote, g.total, g.recebido,
                 g.glosa})
        .lastInsertId()
        .toLongLong();
}

inline void linha400(qint64 guia, const char *codigo, const char *nome, double total = 100.0)
{
    // The quantity is fixed at 1, so the same amount serves as unit value and as line total.
    exec(QStringLiteral("INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos (GuiID, TipoItem, "
                        "CodigoProcedimento, Descricao, Qtde, VrUnit, VrFilme, VrUCO, VrTotal) "
                        "VALUES (?, 'E', ?, ?, 1, ?, 0, 0, ?)"),
         {guia, QString::fromUtf8(codigo), QString::fromUtf8(nome), total, total});
}

inline qint64 cooperativa(const QString &nome, const QString &cnpj, const char *status = "A",
                          qint64 cli = TestSession::Matriz)
{
    // A null QString is bound as SQL NULL; COALESCE stores an empty text instead, so a cooperative
    // without CNPJ can be written.
    return exec(QStringLiteral("INSERT INTO vestrel35_clientes.cad_cooperativa (Cli_ID, cop_Nome, cop_CNPJ, "
                               "cop_DataInclui, cop_Status) VALUES (?, ?, COALESCE(?, ''), '2024-01-01', ?)"),
                {cli, nome, cnpj, QString::fromLatin1(status)})
        .lastInsertId()
        .toLongLong();
}

// The rows of a query, each as the named columns' texts joined by "|".
inline QStringList linhas(const QString &sql, const QVariantMap &params, const QStringList &colunas)
{
    // Statement first, then parameters, then open(): the parameters belong to the statement just
    // set.
    Dataset ds(DmClinica->UniConnectionCliente);
    DatasetSql::setSql(ds, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        ds.setParam(it.key(), it.value());
    ds.open();
    QStringList out;
    for (ds.first(); !ds.eof(); ds.next()) {
        QStringList l;
        for (const QString &c : colunas) {
            const QVariant v = ds.value(c);
            // Doubles get two decimals, so 150.5 compares as "150.50". A null becomes an empty
            // text and so looks the same as an empty string in the expected row.
            l << (v.isNull() ? QString() : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString());
        }
        out << l.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace RelatoriosFixture
