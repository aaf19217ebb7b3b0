/*
 * Reprices, renumbers and totals a guide's executed lines and changes the professional of one
 * line. The functions that return a Resultado go through altera, which locks the guide and tests
 * the lot; their calculation reads the locked guide and leaves the SQL work to the depois
 * callback. repreca, GeraSequenciaSADT and somaNaTransacao start no transaction and test no lot,
 * so their caller must have done both. A recalculation runs repreca before somaNaTransacao,
 * because the totals are summed from the values it writes.
 */
#include "LinhasSADT.h"

#include "AppError.h"
#include "GuiaContratado.h"
#include "DbConnection.h"
#include "DinheiroBanco.h"
#include "LinhasGuiaGravacao.h"
#include "GuiaAlteracao.h"
#include "SqlComando.h"
#include "SqlDinheiro.h"
#include "SqlNames.h"
#include "myProcsNumeros.h"

#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

namespace LinhasSADT {

namespace {

const QString kLinhas = QStringLiteral("vestrel35_guias.guia_tuss_novopadraoprocedimentos");
const QString kGuias = QStringLiteral("vestrel35_guias.guia_tuss_novopadrao");

// The executed lines of the guide joined to the operator's price table, in the lines' order
// (colunas and condicao: the caller's own constant text).
QSqlQuery linhasOrdenadas(DbConnection &conn, const QString &colunas, qint64 guId, qint64 opId,
                          const QString &condicao = {})
{
    // The operator is tested in the join and not in the WHERE, so a line whose procedure is
    // missing from this operator's table stays in the result with null price columns. Moved to the
    // WHERE, the test would drop such lines from pricing and numbering. GuiProcedID settles the
    // order of lines with the same name.
    return SqlComando::seleciona(conn, QStringLiteral("SELECT ") + colunas
                                           + QStringLiteral(" FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos S "
                                                            "LEFT OUTER JOIN vestrel35_clientes.cad_procedimentos P "
                                                            "ON (P.Pro_ID = S.Pro_ID AND P.Op_ID = :op) "
                                                            "WHERE S.GuiID = :guia AND S.Qtde > 0")
                                           + condicao + QStringLiteral(" ORDER BY P.Pro_Nome, S.GuiProcedID"))
        .param(QStringLiteral("op"), opId)
        .param(QStringLiteral("guia"), guId)
        .abre();
}

// The same test as "Qtde > 0" in the statements, for the records of a locked guide; a null
// quantity reads as 0 and does not count.
bool executada(const QSqlRecord &l)
{
    return l.value(QStringLiteral("Qtde")).toInt() > 0;
}

// One change of the guide through the primitive with the lot test of the lines (also a
// CodigoLote); the calculation leaves its own refusal in r.
Resultado
altera(DbConnection &conn, qint64 cliId, qint64 guId, const QString &tipoGuia,
       const std::function<GuiaAlteracao::Alteracao(const GuiaAlteracao::GuiaTravada &, Resultado &)> &calculo)
{
    return LinhasGuiaGravacao::alteraGuia<Resultado>(conn, cliId, guId, tipoGuia, calculo);
}

// Blank text is stored as NULL, other text trimmed.
QVariant nulo(const QString &t)
{
    return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed());
}

} // namespace

// The guide is joined to supply the operator of the price table, so the caller binds no operator.
// :pCliID is in the text only with daClinica and must be bound only then. Extra columns and joins
// can use the aliases S, G and P.
QString sqlExecutados(const QString &colunas, const QString &juncoes, bool daClinica)
{
    // the callers' constant column lists and joins
    return QStringLiteral("SELECT S.*, P.Pro_Nome") + (colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas)
           + QStringLiteral(" FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos S "
                            "JOIN vestrel35_guias.guia_tuss_novopadrao G ON (G.GuID = S.GuiID) "
                            "LEFT OUTER JOIN vestrel35_clientes.cad_procedimentos P "
                            "ON (P.Pro_ID = S.Pro_ID AND P.Op_ID = G.OpNumero)")
           + (juncoes.isEmpty() ? QString() : QStringLiteral(" ") + juncoes) + QStringLiteral(" WHERE ")
           + (daClinica ? QStringLiteral("G.Cli_ID = :pCliID AND ") : QString())
           + QStringLiteral("S.GuiID = :pGuiID AND S.Qtde > 0 ORDER BY P.Pro_Nome, S.GuiProcedID");
}

// Turns a stored route into the radio item that sets its percentage: blank gives 0 and "1" gives
// 1, both 100 %; " 2 " gives 2, 50 %. Any other text, not just "3", falls to item 3, 70 %.
int itemVia(const QString &via)
{
    const QString v = via.trimmed();
    if (v.isEmpty())
        return 0;
    if (v == QLatin1String("1"))
        return 1;
    if (v == QLatin1String("2"))
        return 2;
    return 3;
}

TotalUnidade CalculaTotal(const QString &grau, const QString &codigo, const QString &codOpCPF,
                          const LinhaProcedimento::PercentuaisOperadora &operadora, double vrMedico, double vrUco,
                          Dinheiro vrFilme, double fator, const QString &via, const LinhaProcedimento::Contagem &contagem)
{
    // semPercentual keeps its default of 100, so a degree "00" to "06" that the operator leaves at
    // 0 is priced in full.
    LinhaProcedimento::EntradaUnidade e;
    // The degree may come with its description; just the two-digit code takes part in the price.
    e.grau = grau.left(2);
    e.codigo = codigo;
    e.codOpCPF = codOpCPF;
    e.vrMedico = vrMedico;
    e.vrUco = vrUco;
    e.vrFilme = vrFilme;
    e.fator = fator;
    e.itemVia = itemVia(via);
    e.operadora = operadora;
    const LinhaProcedimento::PrecoUnidade u = LinhaProcedimento::precoUnidade(e, contagem);
    TotalUnidade t;
    t.vrUnit = u.preco.vrUnit;
    t.vrTotal = u.preco.vrTotal;
    t.vrUco = u.preco.vrUco;
    t.tipo = u.tipo;
    // An exam reports the route its price took, item 1, whatever was stored. A procedure reports
    // its stored text, so a value outside the table comes back unchanged although it was priced as
    // item 3.
    t.via = u.tipo == QLatin1String("E") ? LinhaProcedimento::codigoVia(u.itemVia) : via.trimmed();
    t.repeticoes = u.repeticoes;
    t.percGrau = u.percGrau;
    t.percVia = u.percVia;
    return t;
}

QString mensagem(Resultado r)
{
    // Without a default branch the compiler can warn when a new outcome has no message; the return
    // after the switch serves values outside the enumeration.
    switch (r) {
    case Resultado::Gravado:
        return {};
    case Resultado::SemLinhas:
        return kMsgSemLinhas;
    case Resultado::EmLote:
        return GuiaAlteracao::mensagemEmLote();
    case Resultado::NaoEncontrada:
        return GuiaAlteracao::mensagemNaoEncontrada();
    case Resultado::Sumiu:
        return QStringLiteral("O procedimento não foi encontrado na guia, atualize a tela.");
    case Resultado::Repassado:
        return LinhasGuiaGravacao::kMsgRepasseFeito;
    case Resultado::SemModelo:
        return QStringLiteral("Selecione um modelo para carregar.");
    }
    return {};
}

int repreca(DbConnection &conn, qint64 cliId, qint64 guId, qint64 opId, const QDate &dataRealizacao)
{
    // A line of quantity N becomes N lines of quantity 1: the copies take every column of the
    // line and, inserted in the lines' order, ids above every line of the guide. What was received
    // or paid out belongs to the line it was recorded on: the copies start without it.
    static const QStringList semCopia{QStringLiteral("pvalorrec"),   QStringLiteral("ptiporec"),
                                      QStringLiteral("pmotivonaorecebeglosa"), QStringLiteral("prepasselote"),
                                      QStringLiteral("prepassef"),   QStringLiteral("vrpgmedico"),
                                      QStringLiteral("vrrepasse")};
    // The two lists run in parallel: each position of the INSERT's columns takes the same position
    // of the SELECT. The key is left out so that the database assigns a new one. A column added to
    // the table later is copied as it is, so one that records a payment belongs in semCopia.
    QStringList origem, destino;
    for (const QString &c : conn.tableColumns(kLinhas)) {
        if (c == QLatin1String("guiprocedid"))
            continue;
        const QString nome = SqlNames::coluna(conn, kLinhas, c);
        destino << nome;
        if (c == QLatin1String("qtde") || c == QLatin1String("qtdesol"))
            origem << QStringLiteral("1");
        else if (semCopia.contains(c))
            origem << QStringLiteral("NULL");
        else
            origem << nome;
    }
    // The lines to split are read to the end before the first copy is inserted, because the copies
    // go into the table being read.
    QList<QPair<qint64, int>> multiplas;
    {
        QSqlQuery q = linhasOrdenadas(conn, QStringLiteral("S.GuiProcedID, S.Qtde"), guId, opId,
                                      QStringLiteral(" AND S.Qtde > 1"));
        while (q.next())
            multiplas << qMakePair(q.value(0).toLongLong(), q.value(1).toInt());
    }
    // checked names and constants joined; the keys are parameters
    const QString copia = QStringLiteral("INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos (")
                          + destino.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ")
                          + origem.join(QStringLiteral(", "))
                          + QStringLiteral(" FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos "
                                           "WHERE GuiProcedID = :linha AND GuiID = :guia");
    for (const auto &[id, qtde] : multiplas) {
        // Starts at 1 because the line itself stays as one of the units: a quantity of 3 needs two
        // copies. The original keeps its 3 until the update below sets it to 1.
        for (int i = 1; i < qtde; ++i)
            SqlComando::comando(conn, copia)
                .param(QStringLiteral("linha"), id)
                .param(QStringLiteral("guia"), guId)
                .executa();
    }

    const LinhaProcedimento::PercentuaisOperadora operadora = LinhaProcedimento::lePercentuais(conn, cliId, opId);
    // Read again after the inserts, so that the copies are priced and numbered along with the
    // originals.
    QSqlQuery q = linhasOrdenadas(
        conn,
        QStringLiteral("S.GuiProcedID, S.CodigoProcedimento, S.GrauPart, S.CodigoOpCPF, S.Via, S.FatRedAcresc, "
                       "P.Pro_VrMedico, P.Pro_VrFilme, P.pro_UcoValor"),
        guId, opId);
    struct Unidade
    {
        qint64 id;
        QString codigo, grau, cpf, via;
        QVariant fator;
        double vrMedico;
        Dinheiro vrFilme;
        double vrUco;
    };
    // All units are held in memory, so the updates below do not run against an open read of the
    // same table.
    QList<Unidade> unidades;
    while (q.next())
        unidades << Unidade{q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toString(),
                            q.value(3).toString(),       q.value(4).toString(),            q.value(5),
                            q.value(6).toDouble(),       DinheiroBanco::le(q.value(7)),    q.value(8).toDouble()};

    // Starts empty and grows line by line, so a line counts just those before it in the order.
    // Three equal lines get 0, 1 and 2; a count taken from the database would give each of them 3,
    // itself included.
    QList<LinhaProcedimento::LinhaContada> antes;
    const LinhaProcedimento::Contagem conta = [&](const QString &codigo, const QString &prof) {
        return LinhaProcedimento::contaRepeticoes(antes, codigo, prof);
    };
    int seq = 0;
    for (const Unidade &u : unidades) {
        // A null factor means no reduction or increase; a stored 0 stays 0.
        const double fator = u.fator.isNull() ? 1.0 : u.fator.toDouble();
        const TotalUnidade t =
            CalculaTotal(u.grau, u.codigo, u.cpf, operadora, u.vrMedico, u.vrUco, u.vrFilme, fator, u.via, conta);
        // Added after the pricing, so that a line does not count itself.
        antes << LinhaProcedimento::LinhaContada{u.codigo, u.cpf, 1};
        SqlComando linha = SqlComando::altera(conn, kLinhas);
        linha.valor(QStringLiteral("VrUnit"), DinheiroBanco::valor(t.vrUnit))
            .valor(QStringLiteral("VrTotal"), DinheiroBanco::valor(t.vrTotal))
            .valor(QStringLiteral("VrUCO"), DinheiroBanco::valor(t.vrUco))
            .valor(QStringLiteral("VrFilme"), DinheiroBanco::valor(u.vrFilme))
            .valor(QStringLiteral("QtdeSol"), 1)
            .valor(QStringLiteral("Qtde"), 1)
            .valor(QStringLiteral("SeqRef"), QString::number(++seq));
        // With an invalid date each line keeps the date it has.
        if (dataRealizacao.isValid())
            linha.valor(QStringLiteral("DataRealizacao"), dataRealizacao);
        // Writes the route only for an exam that has none; a route already stored stays as it is,
        // and a procedure without one stays blank.
        if (t.tipo == QLatin1String("E") && u.via.trimmed().isEmpty())
            linha.valor(QStringLiteral("Via"), QStringLiteral("1"));
        linha.onde(QStringLiteral("GuiProcedID = :linha AND GuiID = :guia"))
            .param(QStringLiteral("linha"), u.id)
            .param(QStringLiteral("guia"), guId)
            .executa();
    }
    // The last number given is also the number of lines priced, 0 when the guide has none.
    return seq;
}

void GeraSequenciaSADT(DbConnection &conn, qint64 guId, qint64 opId)
{
    // Uses the same order as repreca, so renumbering right after a recalculation changes no
    // number. The keys are collected before the updates start.
    QList<qint64> ids;
    QSqlQuery q = linhasOrdenadas(conn, QStringLiteral("S.GuiProcedID"), guId, opId);
    while (q.next())
        ids << q.value(0).toLongLong();
    for (int i = 0; i < ids.size(); ++i)
        SqlComando::altera(conn, kLinhas)
            .valor(QStringLiteral("SeqRef"), QString::number(i + 1))
            .onde(QStringLiteral("GuiProcedID = :linha AND GuiID = :guia"))
            .param(QStringLiteral("linha"), ids.at(i))
            .param(QStringLiteral("guia"), guId)
            .executa();
}

void somaNaTransacao(DbConnection &conn, qint64 cliId, qint64 guId, const QString &tipoGuia)
{
    SqlComando guia = SqlComando::altera(conn, kGuias);
    // :guia appears here and in the WHERE below and is bound once, at the end. Lines without a
    // quantity stay out of the sum.
    guia.expressao(QStringLiteral("VrTotalProced"),
                   QStringLiteral("(SELECT ") + SqlDinheiro::aoCentavo(QStringLiteral("SUM(L.VrTotal)"))
                       + QStringLiteral(" FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos L "
                                        "WHERE L.GuiID = :guia AND L.Qtde > 0)"));
    // For this kind the general total is the procedures' total alone. The assignment reads the
    // value set just before it in the same UPDATE, so the order of the two must stay.
    if (tipoGuia == QLatin1String("H")) {
        guia.expressao(QStringLiteral("VrTotalGerarl"), QStringLiteral("VrTotalProced"));
    } else {
        // Only this kind has its expense totals summed again from the rows; the other kinds add up
        // the partial totals already stored. A null partial counts as 0: 100.00 of procedures and
        // 20.00 of gases, with the rest null, give 120.00.
        if (tipoGuia == QLatin1String("S"))
            LinhasGuiaGravacao::somasDespesas(guia, cliId, guId);
        // MariaDB assigns left to right: the partial totals above are already the new ones.
        guia.expressao(QStringLiteral("VrTotalGerarl"),
                       SqlDinheiro::aoCentavo(QStringLiteral(
                           "COALESCE(VrTotalTaxasAlugueis, 0) + VrTotalProced + "
                           "COALESCE(VrTotalMateriais, 0) + COALESCE(VrTotalMedicamento, 0) + "
                           "COALESCE(VrTotalOPME, 0) + COALESCE(VrTotalDiarias, 0) + COALESCE(VrTotalGases, 0)")));
    }
    guia.onde(QStringLiteral("GuID = :guia AND Cli_ID = :cli"))
        .param(QStringLiteral("guia"), guId)
        .param(QStringLiteral("cli"), cliId)
        .executa();
}

Resultado recalcula(DbConnection &conn, qint64 cliId, qint64 guId, const QDate &dataRealizacao,
                    const QString &tipoGuia)
{
    return altera(conn, cliId, guId, tipoGuia, [&](const GuiaAlteracao::GuiaTravada &g, Resultado &r) {
        GuiaAlteracao::Alteracao a;
        // Also true for a guide with no lines at all. The refusal returns before the log and the
        // callback are set, so the guide stays as it was.
        if (std::none_of(g.linhas.cbegin(), g.linhas.cend(), executada)) {
            r = Resultado::SemLinhas;
            return a;
        }
        // The operator and the kind come from the locked guide and not from the caller, so they
        // are those in force when the lines are priced.
        const qint64 opId = g.valor(QStringLiteral("OpNumero")).toLongLong();
        const QString tipo = g.texto(QStringLiteral("GuTipoGuia"));
        a.log << kLogRecalculo;
        // opId and tipo are locals of the calculation, which has returned by the time this runs,
        // so they are copied. The date belongs to recalcula itself and can stay a reference.
        a.depois = [=, &dataRealizacao](DbConnection &c, int) {
            repreca(c, cliId, guId, opId, dataRealizacao);
            somaNaTransacao(c, cliId, guId, tipo);
        };
        return a;
    });
}

Resultado soma(DbConnection &conn, qint64 cliId, qint64 guId, const QString &tipoGuia)
{
    return altera(conn, cliId, guId, tipoGuia, [&](const GuiaAlteracao::GuiaTravada &g, Resultado &) {
        GuiaAlteracao::Alteracao a;
        const QString tipo = g.texto(QStringLiteral("GuTipoGuia"));
        // Leaves prices and numbers alone and sums what the lines already hold. The kind is copied
        // because it is gone when the callback runs.
        a.depois = [=](DbConnection &c, int) { somaNaTransacao(c, cliId, guId, tipo); };
        return a;
    });
}

Resultado renumera(DbConnection &conn, qint64 cliId, qint64 guId, const QString &tipoGuia)
{
    return altera(conn, cliId, guId, tipoGuia, [&](const GuiaAlteracao::GuiaTravada &g, Resultado &) {
        GuiaAlteracao::Alteracao a;
        // The operator is needed for the order alone, since the numbers follow the procedure names
        // in his price table. The totals are not touched.
        const qint64 opId = g.valor(QStringLiteral("OpNumero")).toLongLong();
        a.depois = [=](DbConnection &c, int) { GeraSequenciaSADT(c, guId, opId); };
        return a;
    });
}

Resultado alteraProfissional(DbConnection &conn, qint64 cliId, qint64 guId, qint64 guiProcedId,
                             const std::optional<LinhaProcedimento::Profissional> &profissional,
                             const QString &tipoGuia)
{
    // Checked before the guide is locked. This refusal leaves as an AppError with the message, not
    // as a Resultado, so the caller has to handle both ways.
    if (profissional) {
        const QString recusa = LinhaProcedimento::recusaProfissional(*profissional);
        if (!recusa.isEmpty())
            throw AppError(recusa);
    }
    return altera(conn, cliId, guId, tipoGuia, [&](const GuiaAlteracao::GuiaTravada &g, Resultado &r) {
        GuiaAlteracao::Alteracao a;
        const QSqlRecord l = g.linha(guiProcedId);
        // A line whose quantity is 0 is treated like one that is gone.
        if (l.isEmpty() || !executada(l)) {
            r = Resultado::Sumiu;
            return a;
        }
        GuiaAlteracao::LinhaAlterada m;
        m.guiProcedId = guiProcedId;
        if (profissional) {
            const LinhaProcedimento::Profissional &p = *profissional;
            // The list's text is cut to its code, "00 Cirurgião" to "00"; a blank degree becomes
            // NULL.
            m.colunas[QStringLiteral("GrauPart")] = nulo(p.grau.left(2));
            // A professional without a registered id is stored by name and code, with Med_ID null
            // instead of 0.
            m.colunas[QStringLiteral("Med_ID")] = p.medId > 0 ? QVariant(p.medId) : QVariant();
            m.colunas[QStringLiteral("NomeProfissional")] = nulo(p.nome);
            // Stored without "." and "-", as in "12.345-6" to "123456", the form in which the
            // repetition count compares professionals.
            m.colunas[QStringLiteral("CodigoOpCPF")] = nulo(GuiaContratado::codigoOpCPF(p.codigoOpCPF));
            m.colunas[QStringLiteral("ConselhoProfissional")] = nulo(p.conselho);
            m.colunas[QStringLiteral("NumeroConselho")] = nulo(p.numeroConselho);
            m.colunas[QStringLiteral("UFProfissional")] = nulo(p.uf);
            m.colunas[QStringLiteral("CodigoCBO")] = nulo(p.cbo);
            a.log << kLogAlterouProfissional;
        } else {
            // The columns are set to null by name, because one left out of the change would keep
            // the old professional's value. The list must name the same columns as the branch
            // above.
            for (const char *c : {"GrauPart", "Med_ID", "NomeProfissional", "CodigoOpCPF", "ConselhoProfissional",
                                  "NumeroConselho", "UFProfissional", "CodigoCBO"})
                m.colunas[QLatin1String(c)] = QVariant();
            a.log << kLogRemoveuProfissional;
        }
        a.linhasAlteradas << m;
        const QString tipo = g.texto(QStringLiteral("GuTipoGuia"));
        // Sums the totals from the stored values of the lines. The line is not priced again for a
        // new degree or professional; that takes a call to recalcula.
        a.depois = [=](DbConnection &c, int) { somaNaTransacao(c, cliId, guId, tipo); };
        return a;
    });
}

} // namespace LinhasSADT
