/*
 * Checks what is typed for a doctor, asks the database who already uses an e-mail address, and
 * lists and changes a doctor's operators. The doctor's own checks collect all failures, while the
 * requesting doctor's stop at the first. In a save, verificaIdentidade runs first, then the owner
 * lookup if emailBemFormado allows it, then verificaConselho. The two list functions only prepare
 * their queries, which the caller fills with parameters and opens.
 */
#include "MedicosCadastro.h"

#include "Dataset.h"
#include "DatasetSql.h"
#include "SqlComando.h"
#include "myProcsTexto.h"

namespace MedicosCadastro {

QList<Recusa> verificaIdentidade(const QString &nome, const QString &email)
{
    QList<Recusa> recusas;
    if (myProcs::Alltrim(nome).isEmpty())
        recusas << Recusa{QStringLiteral("Med_Nome"), QStringLiteral("Informe o nome do médico.")};
    // Blank and malformed exclude each other, so the address adds at most one refusal, while a
    // missing name is reported beside it.
    if (myProcs::Alltrim(email).isEmpty())
        recusas << Recusa{QStringLiteral("Med_Mail"), QStringLiteral("Informe um E-mail.")};
    else if (!myProcs::ValidarEMail(email))
        recusas << Recusa{QStringLiteral("Med_Mail"), QStringLiteral("O E-mail informado não é válido.")};
    return recusas;
}

bool emailBemFormado(const QString &email)
{
    // The same two tests as in verificaIdentidade, and they have to change together: otherwise the
    // owner lookup could run for an address already refused, or be skipped for one accepted.
    return !myProcs::Alltrim(email).isEmpty() && myProcs::ValidarEMail(email);
}

QList<Recusa> verificaConselho(const QString &uf, const QString &numero, const QString &conselho,
                               const QString &especialidade)
{
    QList<Recusa> recusas;
    // The state is validated only when it is not blank, which keeps Med_CRMUF to one message.
    if (myProcs::Alltrim(uf).isEmpty())
        recusas << Recusa{QStringLiteral("Med_CRMUF"), QStringLiteral("Informe a UF do conselho.")};
    else if (!myProcs::UFValida(uf))
        recusas << Recusa{QStringLiteral("Med_CRMUF"), QStringLiteral("A UF do conselho não é válida.")};
    if (myProcs::Alltrim(numero).isEmpty())
        recusas << Recusa{QStringLiteral("Med_CRMNum"), QStringLiteral("Informe o número do conselho.")};
    // The council and the specialty are compared without trimming, unlike the typed fields,
    // because they come from choices.
    if (conselho.isEmpty())
        recusas << Recusa{QStringLiteral("Med_CRMTabTISS"), QStringLiteral("Informe o conselho.")};
    if (especialidade.isEmpty())
        recusas << Recusa{QStringLiteral("Cbo_Codigo"), QStringLiteral("Informe a especialidade.")};
    return recusas;
}

std::optional<Recusa> verificaSolicitante(const QString &nome, const QString &uf, const QString &numero,
                                          const QString &conselho, const QString &especialidade)
{
    // Each return hides the later checks: with both name and number blank, only the name is told.
    // The blank test of the state must precede UFValida so that an empty field gets its own
    // message.
    if (myProcs::Alltrim(nome).isEmpty())
        return Recusa{QStringLiteral("Med_Nome"), QStringLiteral("Informe o nome do médico.")};
    if (myProcs::Alltrim(uf).isEmpty())
        return Recusa{QStringLiteral("Med_CRMUF"), QStringLiteral("Informe a UF do conselho.")};
    if (!myProcs::UFValida(uf))
        return Recusa{QStringLiteral("Med_CRMUF"), QStringLiteral("A UF do conselho não é valida.")};
    if (myProcs::Alltrim(numero).isEmpty())
        return Recusa{QStringLiteral("Med_CRMNum"), QStringLiteral("Informe o número do conselho.")};
    if (conselho.isEmpty())
        return Recusa{QStringLiteral("Med_CRMTabTISS"), QStringLiteral("Informe o conselho.")};
    if (especialidade.isEmpty())
        return Recusa{QStringLiteral("Cbo_Codigo"), QStringLiteral("Informe a especialidade.")};
    return std::nullopt;
}

QString donoEmailMedico(DbConnection &conn, qint64 cliId, const QVariant &medId, const QString &email)
{
    // The answer is a text and not a flag: "False" means the address is free, so a caller must
    // compare with that word and not test for an empty string.
    return SqlComando::seleciona(
               conn, QStringLiteral("SELECT verifica_email_medico(:pCliID, :pMedID, :pEmail) AS email_existente"))
        .param(QStringLiteral("pCliID"), cliId)
        .param(QStringLiteral("pMedID"), medId)
        .param(QStringLiteral("pEmail"), email)
        .primeiroValor()
        .toString();
}

QString donoEmailFuncionario(DbConnection &conn, qint64 cliId, const QVariant &funId, const QString &email)
{
    // Differs from the doctors' lookup in the function called and in the pFunID parameter; an
    // employee's id must not be passed to the other one.
    return SqlComando::seleciona(
               conn, QStringLiteral("SELECT verifica_email_funcionario(:pCliID, :pFunID, :pEmail) AS email_existente"))
        .param(QStringLiteral("pCliID"), cliId)
        .param(QStringLiteral("pFunID"), funId)
        .param(QStringLiteral("pEmail"), email)
        .primeiroValor()
        .toString();
}

Dataset *criaOperadorasForaDoMedico(DbConnection *conn, QObject *parent)
{
    auto *ds = new Dataset(QStringLiteral("dsOpLista"), conn, parent);
    // The parameter is spelled pCLIID here, while the statements that this code binds itself use
    // pCliID.
    DatasetSql::setReadingSql(*ds, QStringLiteral("CALL sp_listaoperadorasnaomedico(:pCLIID, :pMedID)"));
    return ds;
}

Dataset *criaOperadorasDoMedico(DbConnection *conn, QObject *parent)
{
    auto *ds = new Dataset(QStringLiteral("dsOpMed"), conn, parent);
    // Takes the same two parameters as the list of operators the doctor lacks, so after an
    // operator is added or removed both lists need to be read again to agree.
    DatasetSql::setReadingSql(*ds, QStringLiteral("CALL sp_listaoperadorastemmedico(:pCLIID, :pMedID)"));
    return ds;
}

void incluiOperadora(DbConnection &conn, qint64 cliId, const QVariant &medId, const QVariant &opId)
{
    // The pair is inserted without looking for an existing one; the list from
    // criaOperadorasForaDoMedico is what offers operators the doctor does not have yet.
    SqlComando::insere(conn, QStringLiteral("vestrel35_clientes.medico_operadora"))
        .valor(QStringLiteral("Cli_ID"), cliId)
        .valor(QStringLiteral("Med_ID"), medId)
        .valor(QStringLiteral("Op_ID"), opId)
        .executa();
}

void removeOperadora(DbConnection &conn, qint64 cliId, const QVariant &medId, const QVariant &opId)
{
    // All three conditions are needed to hit one link: without Op_ID the doctor would lose every
    // operator. A null id equals nothing in SQL, so it deletes no row, and the caller is not told
    // how many were deleted.
    SqlComando::exclui(conn, QStringLiteral("vestrel35_clientes.medico_operadora"))
        .onde(QStringLiteral("Cli_ID=:pCliID AND Med_ID=:pMedID AND Op_ID=:pOpID"))
        .param(QStringLiteral("pCliID"), cliId)
        .param(QStringLiteral("pMedID"), medId)
        .param(QStringLiteral("pOpID"), opId)
        .executa();
}

} // namespace MedicosCadastro
