/*
 * Makes a second fee guide out of a stored one, for another professional and degree. verifica
 * holds the checks that come before the copy; replica takes the connection's lease and runs
 * replicaUmaVez, again if the database reports a conflict. One attempt reads the guide and the
 * professional, inserts a provisional header to get its key, inserts the re-priced lines under
 * that key while summing them, and then goes back to the header with the sum and the number. The
 * commit is the last step, so a return or an exception before it leaves nothing stored.
 */
#include "HonorarioReplicacao.h"

#include "AppError.h"
#include "Clock.h"
#include "DbConnection.h"
#include "DinheiroBanco.h"
#include "GuiaAntigaNumeros.h"
#include "Hashes.h"
#include "HonorarioGravacao.h"
#include "LinhaProcedimento.h"
#include "LinhaPreco.h"
#include "SqlComando.h"
#include "TransactionGuard.h"
#include "myProcsNumeros.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace HonorarioReplicacao {

namespace {

// Copies the row's values out by column name, so they can still be used after the query that read
// them is gone.
QVariantMap mapa(const QSqlRecord &r)
{
    QVariantMap m;
    for (int i = 0; i < r.count(); ++i)
        m.insert(r.fieldName(i), r.value(i));
    return m;
}

// Null and blank text become 0; other values go through toInt, so "2" gives 2.
QVariant inteiroOuZero(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty() ? 0 : v.toInt();
}

// One attempt under its own guard. Conflicts leave as exceptions so that the retry in replica sees
// them; the other database errors of the two write blocks become a falha.
Resultado replicaUmaVez(DbConnection &conn, qint64 cliId, qint64 honCodigo, const Destino &d)
{
    TransactionGuard tx(conn);
    QSqlQuery g = SqlComando::seleciona(conn, QStringLiteral("SELECT * FROM vestrel35_clientes.guia_honorario "
                                                             "WHERE Cli_ID = :cli AND Hon_Codigo = :guia"))
                      .param(QStringLiteral("cli"), cliId)
                      .param(QStringLiteral("guia"), honCodigo)
                      .abre();
    // The clinic is part of the condition, so another clinic's guide ends here just like a missing
    // one.
    if (!g.next())
        return Resultado{0, mensagemFalhaGuia()};
    const QSqlRecord fonte = g.record();

    // a degree the operator leaves at 0 keeps the whole value
    const LinhaProcedimento::PercentuaisOperadora operadora =
        LinhaProcedimento::lePercentuais(conn, cliId, fonte.value(QStringLiteral("Op_ID")).toLongLong());
    // The inner block ends the query before the writes start; only the copied values stay.
    QVariantMap medico;
    {
        QSqlQuery m = SqlComando::seleciona(conn, QStringLiteral("SELECT Med_CRMTabTISS, Med_CRMNum, Med_CRMUF, "
                                                                 "Cbo_Codigo FROM vestrel35_clientes.cad_medicos "
                                                                 "WHERE Cli_ID = :cli AND Med_ID = :med"))
                          .param(QStringLiteral("cli"), cliId)
                          .param(QStringLiteral("med"), d.medId)
                          .abre();
        // The professional must belong to the same clinic as the guide.
        if (!m.next())
            return Resultado{0, mensagemProfissional()};
        medico = mapa(m.record());
    }
    const QString grau = HonorarioGravacao::codigoGrau(d.grauTexto);
    // p is a percentage, so 100 leaves the values as they are.
    const double p = LinhaProcedimento::percentualGrau(grau, operadora, 100);
    const QString tag = etiqueta(cliId, fonte.value(QStringLiteral("Pac_Codigo")).toLongLong(), Clock::now());

    qint64 nova = 0;
    try {
        // The number is derived from the key, and the key exists only after this insert; "0" holds
        // its place until the update at the end.
        SqlComando cab = SqlComando::insere(conn, QStringLiteral("vestrel35_clientes.guia_honorario"));
        // Hon_TotalGuia comes over with the source's value here and is replaced by the sum of the
        // new lines below.
        for (const char *c : {"Cli_ID", "Pac_Codigo", "Pac_Matricula", "Pac_Validade", "Op_ID", "Hon_NumGuiaSol",
                              "Hon_NumGuiaATribuido", "Hon_ContratadoExecutadoCNPJ", "Hon_ContratadoExecutado",
                              "Hon_ContratadoExecutadoCnes", "Hon_ContratadoExecutanteCNPJ", "Hon_ContratadoExecutante",
                              "Hon_ContratadoExecutanteCNES", "Med_ID", "Grau_ID", "Aco_ID", "Hon_ObservacaoGuia",
                              "Hon_TotalGuia", "Hon_DataInicioFat", "Hon_DataFinalFat", "Hon_Senha", "Hon_DataEmissao",
                              "Hon_RecemNato", "Hon_Atendimento"})
            cab.valor(QLatin1String(c), fonte.value(QLatin1String(c)));
        nova = cab.valor(QStringLiteral("Hon_NumGuia"), QStringLiteral("0"))
                   .valor(QStringLiteral("Hon_LiberaLote"), QStringLiteral("N"))
                   .valor(QStringLiteral("Con_Tipo"), QStringLiteral("N"))
                   .valor(QStringLiteral("Hon_Hash"), tag)
                   .executaNovaChave();
    } catch (const EDatabaseError &e) {
        // A conflict must not turn into a message here, or the attempt would not be repeated.
        if (DbConnection::isConflict(e.nativeCode()))
            throw;
        return Resultado{0, mensagemFalhaGuia()};
    }
    // There is no number when the key is too long for it; returning before the commit also drops
    // the header just inserted.
    const std::optional<QString> numero = GuiaAntigaNumeros::numeroGuiaHonorario(nova);
    if (!numero)
        return Resultado{0, GuiaAntigaNumeros::mensagemNumeroLongo()};

    Dinheiro total;
    try {
        QSqlQuery l = SqlComando::seleciona(conn, QStringLiteral("SELECT * FROM "
                                                                 "vestrel35_clientes.guia_honorario_procedimentos "
                                                                 "WHERE Hon_Codigo = :guia "
                                                                 "ORDER BY Pro_Porte DESC, Pro_Nome, Hon_ProCodigo"))
                          .param(QStringLiteral("guia"), honCodigo)
                          .abre();
        // All source lines are read before the first insert, because the inserts go to the same
        // table over the same connection.
        QList<QSqlRecord> linhas;
        while (l.next())
            linhas << l.record();
        for (const QSqlRecord &s : linhas) {
            // The percentage is applied to the unit value and the line total is then worked out
            // from that result: a unit of 200.00 at 30 percent is stored as 60.00.
            const Dinheiro unit = meusProcedimentos::Porcentagem(DinheiroBanco::le(s.value(QStringLiteral("Pro_ValorUnit"))), p);
            meusProcedimentos::EntradaLinha e; // the copy's unit as it is: no share, no film, factor once
            e.porte = unit.emReais();
            e.quantidade = s.value(QStringLiteral("Pro_Qtde")).toDouble();
            // A null reduction counts as 1.0 in the calculation, while the stored column is copied
            // as it is and stays null. A stored 0 is not null and is used as 0.
            e.fator = s.value(QStringLiteral("Pro_Red")).isNull() ? 1.0 : s.value(QStringLiteral("Pro_Red")).toDouble();
            e.tipo = QStringLiteral("P");
            const Dinheiro linhaTotal = meusProcedimentos::calculaLinha(e).vrTotal;
            // Adds the same amounts that are stored in Pro_ValorTotal, so the header's total
            // agrees with its lines.
            total += linhaTotal;
            SqlComando ins = SqlComando::insere(conn, QStringLiteral("vestrel35_clientes.guia_honorario_procedimentos"));
            ins.valor(QStringLiteral("Hon_Codigo"), nova);
            for (const char *c : {"Pro_Codigo", "Pro_Nome", "Pro_TabelaTISS", "Pro_Qtde", "Pro_Porte", "Pro_Red",
                                  "Pro_Data", "Pro_HrIni", "Pro_HrFim", "Hon_Seq"})
                ins.valor(QLatin1String(c), s.value(QLatin1String(c)));
            // Film and UCO values are scaled by the same percentage as the unit, but are only
            // stored: they do not enter the line's total.
            ins.valor(QStringLiteral("Pro_ValorUnit"), DinheiroBanco::valor(unit))
                .valor(QStringLiteral("Pro_ValorTotal"), DinheiroBanco::valor(linhaTotal))
                .valor(QStringLiteral("Pro_Via"), inteiroOuZero(s.value(QStringLiteral("Pro_Via"))))
                .valor(QStringLiteral("Pro_Tec"), inteiroOuZero(s.value(QStringLiteral("Pro_Tec"))))
                .valor(QStringLiteral("Med_ID"), d.medId)
                .valor(QStringLiteral("Med_Nome"), d.medNome)
                .valor(QStringLiteral("Grau_ID"), grau)
                .valor(QStringLiteral("Hon_CodOpCPF"), d.codOpCpf)
                .valor(QStringLiteral("Pro_VrFilme"),
                       DinheiroBanco::valor(meusProcedimentos::Porcentagem(DinheiroBanco::le(s.value(QStringLiteral("Pro_VrFilme"))), p)))
                .valor(QStringLiteral("Pro_VrUCO"),
                       DinheiroBanco::valor(meusProcedimentos::Porcentagem(DinheiroBanco::le(s.value(QStringLiteral("Pro_VrUCO"))), p)));
            // The council and occupation columns come from the new professional's record, not from
            // the source line.
            for (const char *c : {"Med_CRMTabTISS", "Med_CRMNum", "Med_CRMUF", "Cbo_Codigo"})
                ins.valor(QLatin1String(c), medico.value(QLatin1String(c)));
            ins.executa();
        }
        // Total and number are known only now. A source without lines still gives a guide, with
        // the total as it was initialised.
        SqlComando::altera(conn, QStringLiteral("vestrel35_clientes.guia_honorario"))
            .valor(QStringLiteral("Hon_TotalGuia"), DinheiroBanco::valor(total))
            .valor(QStringLiteral("Hon_NumGuia"), *numero)
            .onde(QStringLiteral("Cli_ID = :cli AND Hon_Codigo = :guia"))
            .param(QStringLiteral("cli"), cliId)
            .param(QStringLiteral("guia"), nova)
            .executa();
    } catch (const EDatabaseError &e) {
        // Same split as for the header: a conflict goes up to the retry, another error becomes the
        // message about the lines.
        if (DbConnection::isConflict(e.nativeCode()))
            throw;
        return Resultado{0, mensagemFalhaConta()};
    }
    tx.commit();
    return Resultado{nova, {}};
}

} // namespace

// The order decides which message is shown when several checks fail.
QString verifica(const QString &grauLinhaAtual, bool temLinhas, const Destino &d)
{
    // A guide without lines has no degree to compare, so this check is skipped for it. Only "00"
    // passes, with surrounding spaces ignored.
    if (temLinhas && grauLinhaAtual.trimmed() != QLatin1String("00"))
        return mensagemNaoCirurgiao();
    if (d.medId <= 0)
        return mensagemProfissional();
    // "01 Primeiro Auxiliar" gives 01 and passes; a text that does not start with two digits gives
    // an empty code and stops here.
    if (HonorarioGravacao::codigoGrau(d.grauTexto).isEmpty())
        return mensagemGrau();
    return {};
}

// The parts are joined without separators: clinic 7 and patient 123 start the text with 7123,
// followed by the moment to the second.
QString etiqueta(qint64 cliId, qint64 pacCodigo, const QDateTime &momento)
{
    return Hashes::CalcHash2(QString::number(cliId) + QString::number(pacCodigo)
                                 + momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                             Hashes::haMD5)
        .toLower();
}

Resultado replica(DbConnection &conn, qint64 cliId, qint64 honCodigo, const Destino &d)
{
    // Taken outside the retry, so the lease covers every attempt, while each attempt opens a guard
    // of its own.
    DbConnection::Lease lease(conn);
    return TransactionGuard::retrying(conn, [&] { return replicaUmaVez(conn, cliId, honCodigo, d); });
}

QString mensagemNaoCirurgiao()
{
    return QStringLiteral("A replicação de guia só poderá ser feita a partir de uma guia em que o profissional é "
                          "cirurgião.");
}
QString mensagemProfissional()
{
    return QStringLiteral("Selecione um profissional.");
}
QString mensagemGrau()
{
    return QStringLiteral("Informe o grau de participação.");
}
QString mensagemFalhaGuia()
{
    return QStringLiteral("Falha ao replicar guia, tente novamente.");
}
QString mensagemFalhaConta()
{
    return QStringLiteral("Falha ao replicar conta, tente novamente.");
}
QString mensagemReplicada()
{
    return QStringLiteral("Conta replicada.");
}

} // namespace HonorarioReplicacao
