/*
 * Decides what a patient record lacks before it can be saved, runs the patient search, looks for
 * duplicate documents and totals receivables in whole cents. The save check builds on the
 * required-field check, which takes its switches from a settings row read beforehand and passed in
 * as a map. The search settles its parameters first, with an extra query when a CPF is typed, and
 * only then opens the caller's dataset. Results come back as column names, enum values or plain
 * structs, so forms choose how to show them.
 */
#include "PacienteRegras.h"

#include "myProcs.h"
#include "Dataset.h"
#include "DatasetCatalog.h"
#include "DinheiroBanco.h"
#include "SqlComando.h"

#include <QDate>
#include <QDateTime>
#include <QHash>

#include <cmath>
#include <limits>

using namespace myProcs;

namespace {

// Dates are tested by validity and everything else by its trimmed text. A numeric 0 has the text
// "0" and so counts as filled.
bool vazio(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QDate:
        return !v.toDate().isValid();
    case QMetaType::QDateTime:
        return !v.toDateTime().isValid();
    default:
        return v.toString().trimmed().isEmpty();
    }
}

// An operator code of 0 also means none chosen, which vazio alone would accept. Text that is not a
// number converts to 0 and counts as empty too.
bool vazioOperadora(const QVariant &v)
{
    return vazio(v) || v.toLongLong() == 0;
}

} // namespace

QStringList ValidaCamposObrigPacientes(const QVariantMap &paciente, const std::optional<QVariantMap> &linhaP)
{
    QStringList falhas;
    if (!linhaP)
        return falhas;
    // Only an exact "S" switches a rule on; a missing column reads as an empty string and leaves
    // the field optional.
    const auto exige = [&](int n) { return linhaP->value(QStringLiteral("c%1").arg(n)).toString() == QLatin1String("S"); };
    // QVariantMap keys are case-sensitive, so "pac_estadocivil" and "Pac_Sexo" must be spelt just
    // as the dataset names them. A key not found gives an invalid QVariant, which vazio treats as
    // blank.
    const auto valor = [&](const char *coluna) { return paciente.value(QLatin1String(coluna)); };
    const auto campo = [&](int n, const char *coluna) {
        if (exige(n) && vazio(valor(coluna)))
            falhas << QLatin1String(coluna);
    };

    // A foreign patient skips this rule altogether, even with the CPF blank. For others a filled
    // number with wrong check digits fails just as an empty one does.
    if (exige(1) && valor("pac_estrangeiro").toString().trimmed() != QLatin1String("S")) {
        const QString cpf = valor("Pac_CPF").toString().trimmed();
        if (cpf.isEmpty() || !CpfOK(cpf))
            falhas << QStringLiteral("Pac_CPF");
    }
    campo(2, "Pac_RG");
    campo(3, "Pac_Sexo");
    campo(4, "Pac_Nascimento");
    campo(5, "Pac_SUS");
    campo(6, "Pac_Pai");
    campo(7, "Pac_Mae");
    campo(8, "pac_estadocivil");
    campo(9, "Pac_Email");
    // One switch covers the whole address, but each blank part is reported by itself: with only
    // Pac_CEP and Pac_Estado empty, those two names are added.
    for (const char *c : {"Pac_CEP", "Pac_Endereco", "Pac_Cidade", "Pac_Bairro", "Pac_Estado"})
        campo(10, c);
    if (exige(11) && vazioOperadora(valor("Op_CodOP")))
        falhas << QStringLiteral("Op_CodOP");
    return falhas;
}

namespace PacienteRegras {

// Collects every refusal instead of stopping at the first, so the form can mark all the fields at
// once.
QStringList camposQueOSalvarRecusa(const QVariantMap &paciente, const std::optional<QVariantMap> &linhaP)
{
    const auto texto = [&](const char *coluna) { return paciente.value(QLatin1String(coluna)).toString().trimmed(); };
    QStringList campos;
    const QString nome = texto("Pac_Nome");
    if (nome.isEmpty() || !validaNomeSobrenome(nome))
        campos << QStringLiteral("Pac_Nome");
    campos << ValidaCamposObrigPacientes(paciente, linhaP);
    // Applies whatever the settings row says, and to foreign patients too: the CPF may be left
    // blank, but a filled one must be valid.
    if (const QString cpf = texto("Pac_CPF"); !cpf.isEmpty() && !CpfOK(cpf))
        campos << QStringLiteral("Pac_CPF");
    // One phone is enough; when both are blank only the first is named, so a single box is marked.
    if (texto("Pac_Fone1").isEmpty() && texto("Pac_Fone2").isEmpty())
        campos << QStringLiteral("Pac_Fone1");
    if (const QString email = texto("Pac_Email"); !email.isEmpty() && !ValidarEMail(email))
        campos << QStringLiteral("Pac_Email");
    // A required CPF with wrong digits is added by both checks above. The first occurrence is
    // kept, so the order of the list does not change.
    campos.removeDuplicates();
    return campos;
}

QString nomeDoCampo(const QString &coluna)
{
    // Built once, on the first call, and then shared. A column newly reported by the checks above
    // needs an entry here, or the user sees its raw column name.
    static const QHash<QString, QString> nomes = {
        {QStringLiteral("Pac_Nome"), QStringLiteral("Nome")},
        {QStringLiteral("Pac_CPF"), QStringLiteral("CPF")},
        {QStringLiteral("Pac_RG"), QStringLiteral("RG")},
        {QStringLiteral("Pac_Sexo"), QStringLiteral("Sexo")},
        {QStringLiteral("Pac_Nascimento"), QStringLiteral("Data de Nascimento")},
        {QStringLiteral("Pac_SUS"), QStringLiteral("Cartão Nacional de Saúde")},
        {QStringLiteral("Pac_Pai"), QStringLiteral("Nome do Pai")},
        {QStringLiteral("Pac_Mae"), QStringLiteral("Nome da Mãe")},
        {QStringLiteral("pac_estadocivil"), QStringLiteral("Estado Civil")},
        {QStringLiteral("Pac_Email"), QStringLiteral("E-mail")},
        {QStringLiteral("Pac_CEP"), QStringLiteral("CEP")},
        {QStringLiteral("Pac_Endereco"), QStringLiteral("Endereço")},
        {QStringLiteral("Pac_Cidade"), QStringLiteral("Cidade")},
        {QStringLiteral("Pac_Bairro"), QStringLiteral("Bairro")},
        {QStringLiteral("Pac_Estado"), QStringLiteral("UF")},
        {QStringLiteral("Op_CodOP"), QStringLiteral("Operadora")},
        {QStringLiteral("Pac_Fone1"), QStringLiteral("Telefone")},
    };
    return nomes.value(coluna, coluna);
}

std::optional<QVariantMap> linhaConfiguracaoP(Dataset &ds, qint64 cliId)
{
    // Closing first makes open run the query again with the new parameters, so a changed setting
    // is seen on the next call.
    ds.close();
    ds.setParam(QStringLiteral("pCliID"), cliId);
    ds.setParam(QStringLiteral("pOrigem"), QStringLiteral("P"));
    ds.open();
    if (ds.isEmpty())
        return std::nullopt;
    // The values are copied into a map, so the result stays usable after the dataset is closed or
    // moved to another row.
    return valoresAtuais(ds);
}

// Reads the row the dataset stands on without moving it; the caller must have placed it on a row
// first.
QVariantMap valoresAtuais(const Dataset &ds)
{
    QVariantMap m;
    for (const QString &n : ds.fieldNames())
        m.insert(n, ds.value(n));
    return m;
}

QString mensagemCpfNaoEncontrado()
{
    return QStringLiteral("Nenhum paciente com este CPF foi encontrado");
}

QString mensagemCpfRemovido()
{
    return QStringLiteral("O CPF foi encontrado em um paciente removido, pesquise em removidos por este CPF.");
}

// The document is compared exactly as passed in, without stripping punctuation, so the caller must
// supply it in its stored form. The query has no status condition, so removed patients count as
// duplicates too.
std::optional<Duplicado> duplicado(DbConnection &conn, qint64 cliId, Documento documento, const QString &valor,
                                   const QVariant &proprio)
{
    const QString sql = documento == Documento::CPF
                            ? QStringLiteral("SELECT Pac_Codigo, Pac_Nome FROM vestrel35_clientes.cad_paciente "
                                             "WHERE Cli_ID=:pCliID AND Pac_CPF=:pValor AND Pac_Codigo<>:pPacCodigo LIMIT 1")
                            : QStringLiteral("SELECT Pac_Codigo, Pac_Nome FROM vestrel35_clientes.cad_paciente "
                                             "WHERE Cli_ID=:pCliID AND Pac_RG=:pValor AND Pac_Codigo<>:pPacCodigo LIMIT 1");
    QSqlQuery q = SqlComando::seleciona(conn, sql)
                      .param(QStringLiteral("pCliID"), cliId)
                      .param(QStringLiteral("pValor"), valor)
                      .param(QStringLiteral("pPacCodigo"), proprio.isNull() ? QVariant(0) : proprio)
                      .abre();
    if (!q.next())
        return std::nullopt;
    return Duplicado{q.value(0).toLongLong(), q.value(1).toString()};
}

// The clinic is part of the condition, so a patient code from another clinic updates nothing and
// gives false.
bool pedeVoltarWhats(DbConnection &conn, qint64 cliId, qint64 pacCodigo, const QDateTime &agora)
{
    return SqlComando::altera(conn, QStringLiteral("vestrel35_clientes.cad_paciente"))
               .valor(QStringLiteral("pac_voltarWhats"), QStringLiteral("X"))
               .valor(QStringLiteral("pac_voltarDataSolicita"), agora)
               .onde(QStringLiteral("Cli_ID=:pCliID AND Pac_Codigo=:pPacCodigo"))
               .param(QStringLiteral("pCliID"), cliId)
               .param(QStringLiteral("pPacCodigo"), pacCodigo)
               .executa()
           == 1;
}

QString mensagemLimite()
{
    return QStringLiteral("Foram encontrados mais de 20 pacientes com este parametro, exibindo os 20 primeiros, refine a "
                          "busca para maiores detalhes.");
}

QString mensagemNenhum()
{
    return QStringLiteral("Nenhum paciente encontrado com este parametro, refine a busca para maiores detalhes.");
}

namespace {

// Accepts only the ASCII digits 0 to 9: "123.456.789-09" becomes "12345678909", and text without
// digits becomes empty.
QString soDigitos(const QString &texto)
{
    QString d;
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d += c;
    return d;
}

} // namespace

ResultadoBusca buscar(Dataset &ds, qint64 cliId, TipoBusca tipo, const QString &texto, const QString &status)
{
    const QString t = texto.trimmed();
    // Returns before the dataset is closed, so a list already on screen stays open.
    if (t.isEmpty())
        return ResultadoBusca::Nada;
    // From here on the old list is gone, whichever way the search ends.
    ds.close();
    QString nome;
    qint64 codigo = -1;
    switch (tipo) {
    case TipoBusca::Nome:
        // The typed text is escaped before the wildcard is added, so only the final "%" acts as
        // one: "Ana" becomes "Ana%".
        nome = Dataset::escapeLike(t) + QLatin1Char('%');
        break;
    case TipoBusca::Prontuario: {
        bool ok = false;
        const QString d = soDigitos(t);
        const qint64 n = d.toLongLong(&ok);
        // Comparing with the typed text refuses mixed input: "12a" has the digits "12", differs
        // from them and gives -1, while "007" gives 7.
        codigo = (ok && d == t) ? n : -1; // too large, or not a number: finds nothing
        break;
    }
    case TipoBusca::CPF: {
        // Runs on the dataset's own connection, so that must be set. Should several patients share
        // the CPF, the lowest code is taken.
        QSqlQuery q = SqlComando::seleciona(*ds.connection(),
                                            QStringLiteral("SELECT Pac_Codigo, PAc_Status FROM vestrel35_clientes.cad_paciente "
                                                           "WHERE Cli_ID=:pCliID AND Pac_CPF=:pPacCPF "
                                                           "ORDER BY Pac_Codigo LIMIT 1"))
                          .param(QStringLiteral("pCliID"), cliId)
                          .param(QStringLiteral("pPacCPF"), soDigitos(t))
                          .abre();
        if (!q.next())
            return ResultadoBusca::CpfNaoEncontrado;
        // Reported apart from "not found", so that the user learns to look among the removed
        // patients.
        if (status == QLatin1String("A") && q.value(1).toString() == QLatin1String("R"))
            return ResultadoBusca::CpfRemovido;
        codigo = q.value(0).toLongLong();
        break;
    }
    }
    // All the parameters are set on every search, so none keeps a value from the previous one. A
    // name search leaves the code at -1; the other kinds leave the name empty.
    ds.setParam(QStringLiteral("pCLIID"), cliId);
    ds.setParam(QStringLiteral("pPacNome"), nome);
    ds.setParam(QStringLiteral("pPacCodigo"), codigo);
    ds.setParam(QStringLiteral("pPacStatus"), status);
    ds.open();
    return ResultadoBusca::Aberto;
}

namespace {

// An empty value counts as 0 and is never handed to the money reader.
qint64 centavos(const QVariant &v)
{
    return vazio(v) ? 0 : DinheiroBanco::le(v).centavos();
}

} // namespace

// Example: an instalment of 100.00 with type "E", count 1 and nothing received adds 10000 to
// aReceber, cartao and aVista, and 0 to recebido.
TotaisFinanceiro somarFinanceiro(const QList<LinhaFinanceiro> &linhas)
{
    TotaisFinanceiro t;
    for (const LinhaFinanceiro &l : linhas) {
        const qint64 parcela = centavos(l.valorParcela);
        t.aReceber += parcela;
        t.recebido += centavos(l.valorRecebido);
        // The split by type uses the instalment value, not the received one. A blank or other
        // letter joins no group, so the groups can add up to less than aReceber.
        const QString tipo = l.tipo.trimmed();
        if (tipo == QLatin1String("D"))
            t.dinheiro += parcela;
        else if (tipo == QLatin1String("C") || tipo == QLatin1String("E"))
            t.cartao += parcela;
        else if (tipo == QLatin1String("Q"))
            t.cheque += parcela;
        else if (tipo == QLatin1String("T"))
            t.transferencia += parcela;
        else if (tipo == QLatin1String("O"))
            t.outro += parcela;
        // An empty count goes to aPrazo, so aVista and aPrazo together always equal aReceber.
        if (!vazio(l.parcelaTotal) && l.parcelaTotal.toLongLong() == 1)
            t.aVista += parcela;
        else
            t.aPrazo += parcela;
    }
    return t;
}

QString formatarCentavos(qint64 c)
{
    return Dinheiro::deCentavos(c).textoMoeda();
}

} // namespace PacienteRegras
