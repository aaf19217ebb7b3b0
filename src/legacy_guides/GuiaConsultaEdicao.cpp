/*
 * Fills, checks and saves a single consultation guide held as a map from column name to value.
 * padroes() puts defaults into blank columns, the cooperative and procedure lookups each return
 * data that a matching aplica function copies into the map, valida() runs the operator's rules,
 * and grava() converts the map to typed columns and hands them to GuiaAntigaAlteracao::aplica().
 * grava() does not run the rules, so valida() has to come first and on the same map, since it may
 * change it. Problems come back as texts or failures for the caller to show.
 */
#include "GuiaConsultaEdicao.h"

#include "Dataset.h"
#include "DbConnection.h"
#include "Dinheiro.h"
#include "DinheiroBanco.h"
#include "GuiaAntigaNumeros.h"
#include "GuiaLarguras.h"
#include "SqlComando.h"

#include <QDate>
#include <QSqlQuery>

namespace GuiaConsultaEdicao {

using RegrasGuiaAntiga::Aviso;
using RegrasGuiaAntiga::Regra;

namespace {

// A column missing from the map reads as an empty text, the same as a NULL one.
QString valor(const QVariantMap &g, const QString &coluna)
{
    return g.value(coluna).toString();
}

// Missing, NULL, empty and blanks-only values all count as empty. The rules and the defaults share
// this test, so a column a rule would call blank is also one that padroes() may fill.
bool vazio(const QVariantMap &g, const QString &coluna)
{
    return valor(g, coluna).trimmed().isEmpty();
}

// A check of a column that is always on.
Regra sempre(const QString &coluna, const QString &mensagem)
{
    // Returns the number of failures, 0 or 1. The column name is captured by value because the
    // rule is kept in a static table long after this call ends.
    return {coluna, [coluna](const QVariantMap &g, const Restricoes &) { return vazio(g, coluna) ? 1 : 0; }, mensagem,
            Aviso::Erro};
}

// A rule of the operator's number: skipped while CfgNumGuiaAtOp copies the provider's number.
Regra doNumeroOperadora(Regra r)
{
    // The original check is copied out before r.falhas is replaced, so the new function wraps the
    // old one and does not call itself. While the flag is on, the wrapped rule reports 0 failures
    // whatever the value.
    auto falhas = r.falhas;
    r.falhas = [falhas](const QVariantMap &g, const Restricoes &rr) {
        return rr.sim(QStringLiteral("CfgNumGuiaAtOp")) ? 0 : falhas(g, rr);
    };
    return r;
}

// "Digits only" under a rule flag, whatever the value (an empty value is not digits).
Regra soNumeros(const QString &item, const QString &flag, const QString &coluna, const QString &mensagem)
{
    return RegrasGuiaAntiga::numerico(item, flag, coluna, mensagem, true);
}

// Column names are plain ASCII and are read as Latin-1. The field labels contain accents and "º",
// so they must be read with fromUtf8 or the message comes out garbled.
struct Largura
{
    const char *coluna;
    const char *campo;
    int limite;
};

// The widths of the editor's text columns of consulta.
const Largura kLarguras[] = {
    {"Con_NumGuia", "2-Nº Guia Prestador", 20},
    {"Con_NumAtribOp", "3-Nº Atribuido pela operadora", 20},
    {"Pac_Matricula", "4-Nº Cat", 20},
    {"Con_ContratSolOpCNPJ", "9-Código na operadora", 20},
    {"Con_ContratadoSol", "10-Contratado", 50},
    {"Con_Contratado_Cnes", "11. Código CNES", 10},
    {"Pro_TabelaTISS", "20-Tabela", 2},
    {"Pro_Codigo", "21-Código", 10},
    {"Pro_Nome", "Descrição", 100},
    {"Con_ObservacaoGuia", "23-Observação/Justificativa", 255},
};

// This is the column key of the provider's guide number, not a default number.
const QString kPadraoNumeroGuia = QStringLiteral("Con_NumGuia");

} // namespace

// Writes the form grava() reads back, a decimal comma without thousands separators, so a value put
// in the map by aplicaProcedimento() can be saved untouched.
QString textoValor(Dinheiro v)
{
    // the exact decimal with a comma: "1500,00", "-0,50"
    return DinheiroBanco::literal(v).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The order of the table is the order in which problems are reported, because valida() stops at
// the first failing rule. Moving a rule changes which message the user sees first.
const QList<Regra> &regras()
{
    using namespace RegrasGuiaAntiga;
    // Built once, on the first call, and returned by reference afterwards. The rules therefore
    // hold no guide or operator data; both are passed in at each check.
    static const QList<Regra> tabela = [] {
        QList<Regra> t;
        // Placed before the digit and length rules of the same column, so an empty card number is
        // answered as missing and not as badly formed.
        t << sempre(QStringLiteral("Pac_Matricula"), QStringLiteral("O número da carteirinha do convênio do paciente é de preenchimento obrigatório"));
        t << soNumeros(QStringLiteral("Pac_Matricula"), QStringLiteral("CfgNumCatSoNum"), QStringLiteral("Pac_Matricula"),
                       QStringLiteral("A carteirinha deve conter somente números"));
        t << maximo(QStringLiteral("Pac_Matricula"), QStringLiteral("CfgNumCatTamMax"), QStringLiteral("CfgNumCatTamMaxNum"),
                    QStringLiteral("Pac_Matricula"), QStringLiteral("A carteirinha deve ter no máximo:"));
        t << minimo(QStringLiteral("Pac_Matricula"), QStringLiteral("CfgNumCatTamMin"), QStringLiteral("CfgNumCatTamMinNum"),
                    QStringLiteral("Pac_Matricula"), QStringLiteral("A carteirinha deve ter no mínimo:"));
        // Needs both the flag and a blank date to fail. A null date converts to an empty text, so
        // it counts as blank here.
        t << Regra{QStringLiteral("Pac_Validade"),
                   [](const QVariantMap &g, const Restricoes &r) {
                       return r.sim(QStringLiteral("CfgValidade")) && vazio(g, QStringLiteral("Pac_Validade")) ? 1 : 0;
                   },
                   QStringLiteral("A validade da carteirinha é obrigatória."), Aviso::Erro};
        const QString atrib = QStringLiteral("Con_NumAtribOp");
        // The four rules of the operator's number are each wrapped, so they all switch off
        // together when that number is a copy of the provider's. A new rule on this column needs
        // the same wrapper.
        t << doNumeroOperadora(obrigatorio(atrib, QStringLiteral("CfgNumGuiaAtOpObrig"), QStringLiteral("Con_NumAtribOp"),
                                           QStringLiteral("O número atribuído pela operadora é obrigatório."),
                                           Aviso::Erro));
        // This check has its own flag, separate from the mandatory one, and an empty number fails
        // it too.
        t << doNumeroOperadora(
            soNumeros(atrib, QStringLiteral("CfgNumGuiaAtOpNum"), QStringLiteral("Con_NumAtribOp"),
                      QStringLiteral("O número atribuído pela operadora deve conter somente números.")));
        t << doNumeroOperadora(maximo(atrib, QStringLiteral("CfgNumGuiaAtOpMax"), QStringLiteral("CfgNumGuiaAtOpMaxNum"),
                                      QStringLiteral("Con_NumAtribOp"),
                                      QStringLiteral("O número atribuído pela operadora deve ter no máximo:")));
        t << doNumeroOperadora(minimo(atrib, QStringLiteral("CfgNumGuiaAtOpMin"), QStringLiteral("CfgNumGuiaAtOpMinNum"),
                                      QStringLiteral("Con_NumAtribOp"),
                                      QStringLiteral("O número atribuído pela operadora deve ter no mínimo:")));
        t << obrigatorio(QStringLiteral("Con_IndicaAcidente"), QStringLiteral("CfgIndicaAcidente"),
                         QStringLiteral("Con_IndicaAcidente"), QStringLiteral("A indicação de acidente é obrigatória."),
                         Aviso::Erro);
        t << obrigatorio(QStringLiteral("Con_TipoConsulta"), QStringLiteral("CfgTipoConsulta"),
                         QStringLiteral("Con_TipoConsulta"), QStringLiteral("O tipo de consulta é obrigatória."),
                         Aviso::Erro);
        t << sempre(QStringLiteral("Pro_Codigo"), QStringLiteral("O código do procedimento é obrigatório."));
        t << sempre(QStringLiteral("Pro_Nome"), QStringLiteral("A descrição do procedimento é obrigatório."));
        t << sempre(QStringLiteral("Pro_TabelaTISS"), QStringLiteral("A tabela do procedimento é obrigatório."));
        // Tests presence, not format: "abc" passes here and is refused later by grava(), while a
        // numeric 0 reads as "0" and counts as filled.
        t << sempre(QStringLiteral("Pro_Valor"), QStringLiteral("O valor do procedimento é obrigatório."));
        return t;
    }();
    return tabela;
}

// Gives the first failure, or nothing when the guide passes. The guide is taken by reference
// because the step below may change it, and that change stays even when a rule then fails.
std::optional<RegrasGuiaAntiga::Falha> valida(QVariantMap &guia, const Restricoes &r)
{
    // Overwrites any previous value, including the "N" padroes() may have set, whereas padroes()
    // itself only fills a blank.
    if (r.sim(QStringLiteral("CfgDiretaLote")))
        guia[QStringLiteral("Con_LiberaLote")] = QStringLiteral("L");
    for (const Regra &regra : regras()) {
        // Rules are evaluated one at a time so that the ones after the first failure do not run.
        const QList<RegrasGuiaAntiga::Falha> f = RegrasGuiaAntiga::avalia({regra}, guia, r);
        if (!f.isEmpty())
            return f.first();
    }
    return std::nullopt;
}

// Maps a list position starting at 1 to the stored code: 1 gives "0", 3 gives "2" and 4 gives "9",
// not "3". Position 0 or anything past 4 gives an empty text, which padroes() takes as no default
// configured.
QString acidentePadrao(int item)
{
    static const QStringList codigos{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9")};
    return item >= 1 && item <= codigos.size() ? codigos.at(item - 1) : QString();
}

// Here position and code coincide, so 3 gives "3"; outside 1 to 4 the result is empty and no
// default applies.
QString tipoConsultaPadrao(int item)
{
    return item >= 1 && item <= 4 ? QString::number(item) : QString();
}

// Only blank columns are filled, so values already on the guide survive and a second call does not
// replace them. The operator's own defaults come first and need r.existe(); the general ones
// follow for every guide. The result tells the caller which number boxes were filled by rule and
// which procedure code was the default.
Exibicao padroes(QVariantMap &guia, const Restricoes &r, const Paciente &p)
{
    Exibicao e;
    const qint64 conCodigo = guia.value(QStringLiteral("Con_Codigo")).toLongLong();
    if (r.existe()) {
        if (r.sim(QStringLiteral("CfgDiretaLote")) && vazio(guia, QStringLiteral("Con_LiberaLote")))
            guia[QStringLiteral("Con_LiberaLote")] = QStringLiteral("L");
        // The read-only mark is set only when the number is generated here; a guide that already
        // has a number does not get it.
        if (r.sim(QStringLiteral("CfgNumGuiaPrest")) && vazio(guia, kPadraoNumeroGuia)) {
            e.numeroGuiaSoLeitura = true;
            guia[kPadraoNumeroGuia] = GuiaAntigaNumeros::numeroGuia(conCodigo);
        }
        // Has to follow the step above, because it copies the guide number: run earlier, it would
        // copy a blank where that step is about to generate one.
        if (r.sim(QStringLiteral("CfgNumGuiaAtOp")) && vazio(guia, QStringLiteral("Con_NumAtribOp"))) {
            e.numeroOperadoraSoLeitura = true;
            guia[QStringLiteral("Con_NumAtribOp")] = valor(guia, kPadraoNumeroGuia);
        }
        const QString acidente = acidentePadrao(r.numero(QStringLiteral("CfgIndicaAcidentePadrao")));
        if (!acidente.isEmpty() && vazio(guia, QStringLiteral("Con_IndicaAcidente")))
            guia[QStringLiteral("Con_IndicaAcidente")] = acidente;
        const QString tipo = tipoConsultaPadrao(r.numero(QStringLiteral("CfgTipoConsultaPadrao")));
        if (!tipo.isEmpty() && vazio(guia, QStringLiteral("Con_TipoConsulta")))
            guia[QStringLiteral("Con_TipoConsulta")] = tipo;
        // Fills just the code. Name, table and value stay as they were until a procedure is looked
        // up and passed to aplicaProcedimento(); the code is also returned for the caller.
        if (r.sim(QStringLiteral("CfgCodigoProcedPadrao")) && vazio(guia, QStringLiteral("Pro_Codigo"))) {
            e.codigoPadrao = r.texto(QStringLiteral("CfgCodigoProcedimentoNum"));
            guia[QStringLiteral("Pro_Codigo")] = e.codigoPadrao;
        }
    }
    // Covers guides without operator rules or without the numbering flag: the number is still
    // generated from the key, but without the read-only mark.
    if (vazio(guia, kPadraoNumeroGuia))
        guia[kPadraoNumeroGuia] = GuiaAntigaNumeros::numeroGuia(conCodigo);
    const qint64 op = guia.value(QStringLiteral("Op_ID")).toLongLong();
    // Card number and expiry are filled independently, so a typed number is kept even when the
    // expiry comes from the patient's record.
    auto cartao = [&](const QString &matricula, const QVariant &validade) {
        if (vazio(guia, QStringLiteral("Pac_Matricula")))
            guia[QStringLiteral("Pac_Matricula")] = matricula;
        if (guia.value(QStringLiteral("Pac_Validade")).isNull() || vazio(guia, QStringLiteral("Pac_Validade")))
            guia[QStringLiteral("Pac_Validade")] = validade;
    };
    // A patient has two operator slots and the one matching the guide's operator supplies the
    // card; the first wins if both match. Requiring op above 0 keeps a guide without an operator
    // from matching an empty slot.
    if (op > 0 && p.opCodOp == op)
        cartao(p.matricula, p.validade);
    else if (op > 0 && p.opCodOp2 == op)
        cartao(p.matricula2, p.validade2);
    if (vazio(guia, QStringLiteral("Con_AtendRN")))
        guia[QStringLiteral("Con_AtendRN")] = QStringLiteral("N");
    // Must stay after the CfgDiretaLote step: with "N" already in place that step would no longer
    // find a blank and "L" would not be set.
    if (vazio(guia, QStringLiteral("Con_LiberaLote")))
        guia[QStringLiteral("Con_LiberaLote")] = QStringLiteral("N");
    return e;
}

// Finds a cooperative of the clinic linked to both the operator and the doctor. The cooperative
// and its operator link must have status 'A'; the doctor link has no status condition. If several
// qualify, the first by name and then by key is taken, so repeated calls agree. Without an
// operator or a doctor no query is run.
std::optional<Cooperativa> cooperativa(DbConnection &conn, qint64 cliId, qint64 opId, qint64 medId)
{
    if (opId <= 0 || medId <= 0)
        return std::nullopt;
    QSqlQuery q = SqlComando::seleciona(
                      conn, QStringLiteral(
                                "SELECT C.cop_Nome, C.cop_CNPJ FROM vestrel35_clientes.rel_coopoperadora1 R "
                                "JOIN vestrel35_clientes.cad_cooperativa C ON R.cop_ID = C.cop_ID "
                                "JOIN vestrel35_clientes.rel_coopmedico M ON M.Cop_ID = C.cop_ID "
                                "WHERE C.Cli_ID = :cli AND C.cop_Status = 'A' AND R.Op_ID = :op AND R.rel_Status = 'A' "
                                "AND M.Med_ID = :med ORDER BY C.cop_Nome, C.cop_ID LIMIT 1"))
                      .param(QStringLiteral("cli"), cliId)
                      .param(QStringLiteral("op"), opId)
                      .param(QStringLiteral("med"), medId)
                      .abre();
    if (!q.next())
        return std::nullopt;
    return Cooperativa{q.value(0).toString(), q.value(1).toString()};
}

// Returns an empty text both on success and when there is no cooperative, in which case the guide
// is left alone. Otherwise the text is the refusal.
QString aplicaCooperativa(QVariantMap &guia, const std::optional<Cooperativa> &c)
{
    if (!c)
        return {};
    // Both widths are checked before anything is written, so a refusal leaves the guide unchanged:
    // a 60-character name exceeds the limit of 50 and the tax number is not copied either. Columns
    // other than these two compare an empty text and pass.
    for (const Largura &l : kLarguras) {
        const QString coluna = QLatin1String(l.coluna);
        const QString v = coluna == QLatin1String("Con_ContratadoSol")      ? c->nome
                          : coluna == QLatin1String("Con_ContratSolOpCNPJ") ? c->cnpj
                                                                            : QString();
        if (v.size() > l.limite)
            return GuiaLarguras::mensagem(QString::fromUtf8(l.campo), l.limite, int(v.size()));
    }
    guia[QStringLiteral("Con_ContratadoSol")] = c->nome;
    guia[QStringLiteral("Con_ContratSolOpCNPJ")] = c->cnpj;
    // Cleared because a cooperative brings only name and tax number, and the old code would
    // describe the previous contractor. grava() later stores the empty text as NULL.
    guia[QStringLiteral("Con_Contratado_Cnes")] = QString();
    return {};
}

std::optional<Procedimento> procedimento(DbConnection &conn, qint64 cliId, qint64 opId, const QString &codigo)
{
    const DbConnection::Proposito lendo(conn, ServerErrors::Acesso::Leitura); // the routine only reads
    // Searches by prefix: the typed code is escaped, so a "%" or "_" in it is matched literally,
    // and then "%" is added. "1010" can therefore return a longer code such as "10101012".
    QSqlQuery q =
        SqlComando::comando(conn, QStringLiteral("CALL vestrel35_clientes.sp_buscaprocedimentoresultadolimitado("
                                                 ":cli, :op, :codigo, :nome)"))
            .param(QStringLiteral("cli"), cliId)
            .param(QStringLiteral("op"), opId)
            .param(QStringLiteral("codigo"), QString(Dataset::escapeLike(codigo) + QLatin1Char('%')))
            .param(QStringLiteral("nome"), QString())
            .abre();
    // The first row is copied out before the cursor moves on, since q.value() reads the current
    // row. With no rows the result stays empty.
    std::optional<Procedimento> p;
    if (q.next())
        p = Procedimento{q.value(QStringLiteral("Pro_Codigo")).toString(), q.value(QStringLiteral("Pro_Nome")).toString(),
                         q.value(QStringLiteral("Pro_TabelaTISS")).toString(), q.value(QStringLiteral("Pro_VrMedico"))};
    // Reads the remaining rows to the end, so the CALL's result is finished before the connection
    // is used for another command.
    while (q.next()) {
    }
    return p;
}

// Replaces all the procedure columns together, so code, name, table and price always belong to the
// same row.
void aplicaProcedimento(QVariantMap &guia, const Procedimento &p)
{
    guia[QStringLiteral("Pro_Codigo")] = p.codigo;
    guia[QStringLiteral("Pro_Nome")] = p.nome;
    guia[QStringLiteral("Pro_TabelaTISS")] = p.tabela;
    // A NULL price becomes an empty text, not "0,00", so the mandatory rule on Pro_Valor catches
    // it. A price of 150 becomes "150,00", and the same text goes to the total because the guide
    // has one procedure.
    const QString valor = p.valor.isNull() ? QString() : textoValor(DinheiroBanco::le(p.valor));
    guia[QStringLiteral("Pro_Valor")] = valor;
    guia[QStringLiteral("Con_TotalGeral")] = valor;
}

QString mensagemSemCodigo()
{
    return QStringLiteral("Informe o código do procedimento.");
}

QString mensagemNaoEncontrado()
{
    return QStringLiteral("Procedimento não encontrado.");
}

QString mensagemValorInvalido()
{
    return QStringLiteral("O valor do procedimento deve ser um valor em reais, como 150,00.");
}

QString mensagemSalva()
{
    return QStringLiteral("A guia foi salva.");
}

// The columns grava() takes from the map; other keys, such as Op_ID, are ignored and so cannot be
// changed by a save. Con_TotalGeral is absent on purpose of the save, which sets it from
// Pro_Valor.
const QStringList &colunas()
{
    static const QStringList c{
        QStringLiteral("Con_NumGuia"),        QStringLiteral("Con_NumAtribOp"),     QStringLiteral("Pac_Matricula"),
        QStringLiteral("Pac_Validade"),       QStringLiteral("Con_AtendRN"),        QStringLiteral("Con_ContratSolOpCNPJ"),
        QStringLiteral("Con_ContratadoSol"),  QStringLiteral("Con_Contratado_Cnes"), QStringLiteral("Con_IndicaAcidente"),
        QStringLiteral("Con_TipoConsulta"),   QStringLiteral("Pro_TabelaTISS"),     QStringLiteral("Pro_Codigo"),
        QStringLiteral("Pro_Nome"),           QStringLiteral("Pro_Valor"),          QStringLiteral("Con_ObservacaoGuia"),
        QStringLiteral("Con_LiberaLote"),
    };
    return c;
}

// All conversion and checking happens before aplica(), so a refusal here returns without touching
// the database. Refusals are limited to widths and an unreadable value; the operator's rules are
// not repeated.
GuiaAntigaAlteracao::Resultado grava(DbConnection &conn, qint64 cliId, qint64 conCodigo, const QVariantMap &guia)
{
    GuiaAntigaAlteracao::Resultado recusa;
    QVariantMap colunasGuia;
    for (const QString &c : colunas()) {
        QVariant v = guia.value(c);
        // Blank texts become NULL, while others keep their outer blanks as typed. Pro_Valor is
        // left out because it is parsed separately below and replaced there.
        if (v.typeId() == QMetaType::QString && c != QLatin1String("Pro_Valor")) {
            const QString t = v.toString();
            v = t.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
        }
        colunasGuia.insert(c, v);
    }
    // Runs on the converted columns, so a box holding nothing but blanks has length 0 and cannot
    // be refused as too wide.
    for (const Largura &l : kLarguras) {
        const QString t = colunasGuia.value(QLatin1String(l.coluna)).toString();
        if (t.size() > l.limite) {
            recusa.recusa = GuiaLarguras::mensagem(QString::fromUtf8(l.campo), l.limite, int(t.size()));
            return recusa;
        }
    }
    const QVariant v = guia.value(QStringLiteral("Pro_Valor"));
    Dinheiro valor;
    // The map may hold a number as read from the database or the text of the box; numbers skip the
    // text parsing.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
        valor = Dinheiro::deReais(v.toDouble());
    } else {
        // the box's text as typed: digits and a decimal comma, no thousands, no currency sign, and
        // an empty box is not 0
        const QString t = v.toString().trimmed();
        // "150,00" is read as money, while an empty box and "R$ 150,00" are turned away before
        // deTexto() is called. Either case, like a text it cannot read, ends in the same refusal.
        const std::optional<Dinheiro> lido =
            t.isEmpty() || t.startsWith(QLatin1String("R$")) ? std::nullopt : Dinheiro::deTexto(t);
        if (!lido) {
            recusa.recusa = mensagemValorInvalido();
            return recusa;
        }
        valor = *lido;
    }
    // Replaces what the loop stored with a real date, or with a NULL of date type when the value
    // is missing or does not convert to a valid date.
    const QVariant validade = guia.value(QStringLiteral("Pac_Validade"));
    colunasGuia[QStringLiteral("Pac_Validade")] =
        validade.toDate().isValid() ? QVariant(validade.toDate()) : QVariant(QMetaType::fromType<QDate>());
    // The total is set from the same parsed amount, so a different Con_TotalGeral in the map has
    // no effect and the two columns stay equal.
    colunasGuia[QStringLiteral("Pro_Valor")] = QVariant::fromValue(valor);
    colunasGuia[QStringLiteral("Con_TotalGeral")] = QVariant::fromValue(valor);

    GuiaAntigaAlteracao::Alvo alvo;
    alvo.conn = &conn;
    alvo.cliId = cliId;
    alvo.chave = conCodigo;
    alvo.tabela = GuiaAntigaAlteracao::Tabela::Consulta;
    // The locked guide is ignored because the new values do not depend on what is stored. The
    // change carries guide columns alone, and the outcome of aplica() is returned to the caller as
    // it is.
    return GuiaAntigaAlteracao::aplica(alvo, [&](const GuiaAntigaAlteracao::GuiaTravada &) {
        GuiaAntigaAlteracao::Alteracao a;
        a.colunas = colunasGuia;
        return a;
    });
}

} // namespace GuiaConsultaEdicao
