/*
 * Builds the sectioned view of an SP/SADT guide and creates such a guide from an appointment. The
 * new row starts as the consultation guide's column map and is then adapted: the executing
 * professional leaves it and the appointment's doctor becomes the requester. Creation settles the
 * charge kind and checks the copied widths before it opens a transaction, in which the guide
 * number is drawn, the row inserted and its key read back. On a conflict the whole sequence is
 * repeated.
 */
#include "GuiaSADT.h"

#include "AppError.h"
#include "GuiaSecoes.h"
#include "ChangeLog.h"
#include "Clock.h"
#include "DbConnection.h"
#include "GuiaConsultaGravacao.h"
#include "GuiaLarguras.h"
#include "GuiasGeracao.h"
#include "TransactionGuard.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace GuiaSADT {

using namespace GuiaVista;

namespace {


QString texto(const QSqlRecord &r, const char *coluna)
{
    // A column the record lacks, or a NULL in it, comes out as an empty text.
    return r.value(QLatin1String(coluna)).toString();
}

} // namespace

QString dica()
{
    return GuiaSecoes::dica();
}

Vista vista(const QSqlRecord &guia, const QString &tipoCobranca)
{
    Vista v = GuiaSecoes::inicio(guia);
    // The charge kind comes from the caller and not from the guide row, and it also decides below
    // which items are hidden.
    v.tipoCobranca = tipoCobranca;
    const auto g = [&](const QString &legenda, const char *coluna) {
        return GuiaSecoes::item(guia, legenda, QString::fromLatin1(coluna));
    };
    const auto s = [](const char *t) { return QString::fromUtf8(t); };
    v.secoes << GuiaSecoes::identificacao(
        guia, {g(s("Versão:"), "VersaoDescGuia"), g(s("Código do Registro:"), "GuID"), g(s("Lote:"), "CodigoLote"),
               g(s("Data do atendimento:"), "DataAtendimento"), g(s("Nº Prontuário Paciente:"), "PacCodigo"),
               g(s("Nº Guia Prestador:"), "NumGuiaPrestador"), g(s("Nº Guia operadora:"), "NumGuiaOperadora"),
               g(s("Nº Guia principal:"), "NumGuiaSolIntern"), g(s("Data da autorização:"), "DataAutoriz"),
               g(s("Senha:"), "Senha"), g(s("Validade da Senha:"), "SenhaValidade"), g(s("Convênio:"), "Op_Fantasia"),
               g(s("Registro na ANS:"), "RegANS")});
    v.secoes << GuiaSecoes::beneficiario(guia, true);
    v.secoes << Secao{s("Dados do Solicitante:"),
                      QStringLiteral("pnlSolicitante"),
                      kCorBranca,
                      {g(kCodigoSolicitante, "ContratadoSolOperadora"), g(kContratadoSolicitante, "NomeContratadoSol"),
                       g(s("Conselho Profissional:"), "ConselhoProfSolD"), g(s("Nº Conselho:"), "NumeroConsSol"),
                       g(s("UF:"), "UFSD"), g(s("CBO:"), "CBOSolD"), g(s("Solicitante:"), "NomeProfSolicitante")}};
    v.secoes << Secao{s("Dados do Executante:"),
                      QStringLiteral("pnlExecutante"),
                      kCorBranca,
                      {g(s("Cód Op ou CNPJ:"), "CodigoOperadora"), g(s("Código CNES:"), "CnesExecutante"),
                       g(s("Contratado:"), "NomeContratadoExecutante")}};
    v.secoes << Secao{s("Dados do Atendimento:"),
                      QStringLiteral("pnlAtendimento"),
                      kCorBranca,
                      {g(s("Tipo de Atendimento:"), "TipoAtendimentoD"),
                       g(s("Indicação de acidente (acidente ou doença relacionada):"), "IndicacaoAcidenteD"),
                       g(s("Regime de atendimento:"), "RegimeAtendimentoD"),
                       g(s("Saúde Ocupacional:"), "SaudeOcupacionalD"),
                       g(s("Atendimento a Recém Nato:"), "RecemNascido"),
                       g(s("Motivo do encerramento do Atendimento:"), "MotivoEncerraAtendD"),
                       g(s("Tipo de Consulta:"), "TipoConsultaD")}};
    v.secoes << Secao{s("Dados da Solicitação:"),
                      QStringLiteral("pnlSolicitacao"),
                      kCorBranca,
                      {g(s("Caráter do atendimento:"), "CaraterAtendimentoD"),
                       g(s("Data da Solicitação:"), "DataSolicita"), g(s("Indicação Clínica:"), "IndicacaoClinica"),
                       g(s("Indicador de Cobertura Especial:"), "CoberturaEspecialD")}};
    v.secoes << GuiaSecoes::observacaoELog(guia);

    // ValidaVersaoGuia (versions 1 to 6; 0 leaves the items as they are) and OcultaCamposParticular
    QStringList ocultos;
    if (v.versao >= 1 && v.versao <= 6)
        ocultos << s("Nome Social:") << s("Regime de atendimento:") << s("Saúde Ocupacional:")
                << s("Indicador de Cobertura Especial:");
    ocultos << GuiaConsultaRegras::ocultosPorTipo(tipoCobranca);
    // Captions to hide are collected from both sources first and applied in one pass, so the order
    // of the two does not matter. The pass only turns items off, and it hides a listed caption in
    // whichever section it stands.
    for (Secao &sec : v.secoes)
        for (Item &i : sec.itens)
            if (ocultos.contains(i.legenda))
                i.visivel = false;
    return v;
}

bool numeroTambemDaOperadora(DbConnection &conn, qint64 cliId, qint64 opId)
{
    // The join ties the operator to the clinic, so an operator id of another clinic finds no row
    // and yields false, as does a NULL flag. Only the rule row of origin 'E' counts, not the
    // consultation's. Both ids enter the SQL as formatted integers.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT G.CfgNumGuiaAtOp FROM vestrel35_clientes.configura_guias G "
                                           "JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = G.Op_ID "
                                           "AND O.Cli_ID=%1 WHERE G.Op_ID=%2 AND G.CfgOrigem='E'")
                                .arg(QString::number(cliId), QString::number(opId)));
    return q.next() && q.value(0).toString().trimmed() == QLatin1String("S");
}

QVariantMap colunasNovaGuia(const Consulta &c, const Clinica &clinica, const QString &tipo,
                            const std::optional<Cooperativa> &cooperativa, const QString &numGuiaPrestador,
                            bool numeroTambemDaOperadora, const QString &linhaLog)
{
    // the consultation guide's header is the common part of every 4.00 guide of an appointment
    QVariantMap m = GuiaConsultaRegras::colunasNovaGuia(c, clinica, tipo, cooperativa, numGuiaPrestador,
                                                        numeroTambemDaOperadora, linhaLog);
    // An SP/SADT header names no executing professional, so these entries are taken out of the map
    // altogether instead of being set to empty.
    for (const char *col : {"NomeProfExecutante", "ConselhoProfExecutante", "NumeroConsProfExecutante",
                            "UFProfExecutante", "CBOProfExecutante"})
        m.remove(QLatin1String(col));
    // The entries from here on must come after the consultation map is built, since they overwrite
    // what it may have set for the same columns.
    m[QStringLiteral("GuTipoGuia")] = QStringLiteral("S");
    m[QStringLiteral("TipoConsulta")] = QString();
    m[QStringLiteral("TipoAtendimento")] = QString();
    // The requester's contracted party follows the charge kind and the cooperative, so a change of
    // either changes the code and name written here.
    const GuiaConsultaRegras::Contratado ct = GuiaConsultaRegras::contratado(tipo, c, clinica, cooperativa);
    m[QStringLiteral("ContratadoSolOperadora")] = ct.codigo;
    m[QStringLiteral("NomeContratadoSol")] = ct.nome;
    // The appointment's doctor is entered as the requesting professional, with council, number,
    // state and CBO from the same record.
    m[QStringLiteral("NomeProfSolicitante")] = texto(c, "Med_Nome");
    m[QStringLiteral("ConselhoProfSol")] = texto(c, "Med_CRMTabTISS");
    m[QStringLiteral("NumeroConsSol")] = texto(c, "Med_CRMNum");
    m[QStringLiteral("UFProfSol")] = texto(c, "UFT");
    m[QStringLiteral("CBOSol")] = texto(c, "Cbo_Codigo");
    return m;
}

void confereCopias(const QVariantMap &m)
{
    // Pairs each column with the name the user reads in the refusal. A copied column added to
    // colunasNovaGuia needs an entry here as well as a width in GuiaLarguras, otherwise its length
    // goes unchecked.
    static const QList<std::pair<const char *, const char *>> campos{
        {"NomePaciente", "Nome"},
        {"RegANS", "Registro na ANS"},
        {"NumCarteira", "Número da carteira"},
        {"CodigoOperadora", "Cód Op ou CNPJ"},
        {"NomeContratadoExecutante", "Contratado"},
        {"CnesExecutante", "Código CNES"},
        {"ContratadoSolOperadora", "Cód Op ou CNPJ"},
        {"NomeContratadoSol", "Contratado"},
        {"NomeProfSolicitante", "Solicitante"},
        {"ConselhoProfSol", "Conselho Profissional"},
        {"NumeroConsSol", "Nº Conselho"},
        {"UFProfSol", "UF"},
        {"CBOSol", "CBO"},
    };
    // The first value that is too long throws, so one refusal names one field. A column absent
    // from the map reads as empty and passes.
    for (const auto &[coluna, campo] : campos)
        GuiaLarguras::confere(m.value(QLatin1String(coluna)).toString(), QString::fromUtf8(campo),
                              QString::fromLatin1(coluna));
}

namespace {

qint64 criaUmaVez(DbConnection &conn, const Consulta &c, const Clinica &clinica, const QString &usuario)
{
    using namespace GuiaConsultaRegras;
    // An empty record means there is no appointment to copy from; it is refused before the
    // database is touched.
    if (c.isEmpty())
        throw AppError(mensagemSemConsulta());
    DbConnection::Lease lease(conn);
    const qint64 cliId = clinica.cliId;
    const qint64 opId = c.value(QStringLiteral("Op_ID")).toLongLong();

    // 1. the charge kind and its cooperative, the operator's SP/SADT rule
    const auto [tipo, coop] = GuiaConsultaGravacao::cobrancaNova(conn, cliId, c);
    const bool numeroOperadora = numeroTambemDaOperadora(conn, cliId, opId);
    // every copied value fits its column, before a number is drawn
    confereCopias(GuiaSADT::colunasNovaGuia(c, clinica, tipo, coop, QString(), false, QString()));

    // 2. the number and the row in one transaction
    TransactionGuard tx(conn);
    // Drawn inside the transaction together with the insert, so that number and row are committed
    // by the same tx.commit().
    const QString numero = meusProcedimentos::GeraNumGuia(conn, cliId);
    // Without a user name the log line is made by the overload that takes only the text.
    const QString log =
        usuario.isEmpty() ? ChangeLog::line(logGerada()) : ChangeLog::line(Clock::now(), usuario, logGerada());
    GuiaConsultaGravacao::insere(conn, QStringLiteral("vestrel35_guias.guia_tuss_novopadrao"),
                                 GuiaSADT::colunasNovaGuia(c, clinica, tipo, coop, numero, numeroOperadora, log));
    // 3. the new row found by its key
    QSqlQuery q = conn.exec(QStringLiteral("SELECT GuID FROM vestrel35_guias.guia_tuss_novopadrao "
                                           "WHERE GuID=LAST_INSERT_ID() AND Cli_ID=%1 AND GuTipoGuia='S'")
                                .arg(QString::number(cliId)));
    // Throwing here leaves before the commit, so a guide whose key cannot be read back is not
    // committed.
    if (!q.next())
        throw EDatabaseError(QStringLiteral("O servidor não informou o código da guia gravada."));
    // The key is taken out of the query before the commit and is what the caller uses to open the
    // new guide.
    const qint64 guId = q.value(0).toLongLong();
    tx.commit();
    return guId;
}

} // namespace

qint64 cria(DbConnection &conn, const Consulta &c, const Clinica &clinica, const QString &usuario)
{
    // a conflict with another desk runs the whole creation again, its checks included
    return TransactionGuard::retrying(conn, [&] { return criaUmaVez(conn, c, clinica, usuario); });
}

} // namespace GuiaSADT
