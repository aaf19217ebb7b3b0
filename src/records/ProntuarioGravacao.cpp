/*
 * Saves blocks of record text and a doctor's record type, and runs the searches around them: the
 * specialties a patient has records in, the description of a CID code, and patients by name,
 * record or CPF. The searches run on datasets passed in by the caller and leave their rows there.
 * They report an empty result through the return value, while gravaBloco() throws when no row is
 * written.
 */
#include "ProntuarioGravacao.h"

#include "AppError.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "DbConnection.h"
#include "PacienteRegras.h"
#include "ProntuarioRegras.h"
#include "SqlComando.h"

#include <QSet>

namespace ProntuarioGravacao {

// The newest block goes first: saving "B" over a stored "A" gives "B", the separator, then "A".
// IFNULL keeps a NULL text from turning the whole CONCAT into NULL.
void gravaBloco(DbConnection &c, qint64 cliId, qint64 pacCodigo, int cbos, const QString &bloco)
{
    // One statement, so the server puts the block on the row as it is at that moment: a save
    // made meanwhile by someone else is never overwritten, and the first save of a specialty
    // cannot collide with another on the key.
    const int n = SqlComando::comando(
                      c, QStringLiteral("INSERT INTO vestrel35_clientes.prontuario (Pac_Cod, CBOS, Pront_Texto) "
                                        "SELECT P.Pac_Codigo, :cbos, :bloco FROM vestrel35_clientes.cad_paciente P "
                                        "WHERE P.Cli_ID = :cli AND P.Pac_Codigo = :pac "
                                        "ON DUPLICATE KEY UPDATE Pront_Texto = "
                                        "CONCAT(VALUES(Pront_Texto), :separador, IFNULL(Pront_Texto, ''))"))
                      .param(QStringLiteral("cbos"), cbos)
                      .param(QStringLiteral("bloco"), bloco)
                      .param(QStringLiteral("cli"), cliId)
                      .param(QStringLiteral("pac"), pacCodigo)
                      .param(QStringLiteral("separador"), QStringLiteral(" \r\n \r\n"))
                      .executa();
    // The SELECT yields no row when the patient is not in this clinic, so nothing is written and
    // the count is 0. Updating an existing row adds at least the separator, so it does not count
    // as 0.
    if (n == 0)
        throw AppError(ProntuarioRegras::kPacienteNaoEncontrado);
}

bool FiltraEspecialidade(Dataset &dsEspec, Dataset &dsEspecialidade, qint64 cliId, qint64 pacCodigo)
{
    dsEspec.setParam(QStringLiteral("pCliID"), cliId);
    dsEspec.setParam(QStringLiteral("pPacCodigo"), pacCodigo);
    dsEspec.refreshOrOpen();
    QStringList codigos;
    for (dsEspec.first(); !dsEspec.eof(); dsEspec.next()) {
        const QString codigo = ProntuarioRegras::cboTexto(dsEspec.value(QStringLiteral("CBOS")));
        if (!codigo.isEmpty() && !codigos.contains(codigo))
            codigos << codigo;
    }
    // Puts the caller's cursor back on the first row after the loop left it at the end.
    dsEspec.first();
    QStringList termos;
    // Two distinct codes give "Cbo_Codigo = :pCbo0 OR Cbo_Codigo = :pCbo1"; the binding loop below
    // uses the same index.
    for (int i = 0; i < codigos.size(); ++i)
        termos << QStringLiteral("Cbo_Codigo = :pCbo") + QString::number(i);
    dsEspecialidade.close();
    DatasetSql::setSql(dsEspecialidade, QStringLiteral("select * from vestrel35_clientes.tiss_cbo Where ")
                                            + termos.join(QStringLiteral(" OR "))
                                            + QStringLiteral(" ORDER BY Cbo_Descricao"));
    // Without codes the WHERE has no terms, so the statement must not be opened; dsEspecialidade
    // stays closed.
    if (termos.isEmpty())
        return false;
    for (int i = 0; i < codigos.size(); ++i)
        dsEspecialidade.setParam(QStringLiteral("pCbo") + QString::number(i), codigos.at(i));
    dsEspecialidade.open();
    return !dsEspecialidade.isEmpty();
}

std::optional<QString> descricaoCid(Dataset &dsCID, const QString &campo)
{
    const QString codigo = ProntuarioRegras::codigoCidPesquisado(campo);
    if (codigo.isEmpty())
        return std::nullopt;
    dsCID.close();
    dsCID.setParam(QStringLiteral("pCidCodigo"), codigo);
    // Cleared so that a description from an earlier search on this dataset does not linger.
    dsCID.setParam(QStringLiteral("pCidDescricao"), QVariant());
    dsCID.open();
    if (dsCID.isEmpty())
        return std::nullopt;
    dsCID.first();
    // A code found with a NULL description returns an empty string, unlike the nullopt for no code
    // or no match.
    return dsCID.value(QStringLiteral("CID_Descricao")).toString();
}

ResultadoBusca pesquisaPaciente(Dataset &dsPaciente, qint64 cliId, TipoBusca tipo, const QString &texto)
{
    using PacienteRegras::ResultadoBusca;
    const PacienteRegras::TipoBusca t = tipo == TipoBusca::Nome         ? PacienteRegras::TipoBusca::Nome
                                        : tipo == TipoBusca::Prontuario ? PacienteRegras::TipoBusca::Prontuario
                                                                        : PacienteRegras::TipoBusca::CPF;
    // Qualified because the using-declaration above makes the plain name mean the enum of
    // PacienteRegras.
    ProntuarioGravacao::ResultadoBusca r;
    switch (PacienteRegras::buscar(dsPaciente, cliId, t, texto, QStringLiteral("A"))) {
    case ResultadoBusca::Nada:
        return r;
    case ResultadoBusca::CpfNaoEncontrado:
        r.mensagem = PacienteRegras::mensagemCpfNaoEncontrado();
        return r;
    case ResultadoBusca::CpfRemovido:
        r.mensagem = PacienteRegras::mensagemCpfRemovido();
        return r;
    case ResultadoBusca::Aberto:
        break;
    }
    r.listou = true;
    const int linhas = dsPaciente.recordCount();
    // A full page means further matches may exist, so a message goes along with the rows. listou
    // is true for an empty result too.
    if (linhas == PacienteRegras::kLimiteBusca)
        r.mensagem = kLimitePacientes;
    else if (linhas == 0)
        r.mensagem = kNenhumPaciente;
    return r;
}

void gravaTipoProntuario(DbConnection &conn, qint64 cliId, qint64 medId, const QString &tipo)
{
    // The clinic in the condition limits the change to a doctor registered under cliId.
    SqlComando::altera(conn, QStringLiteral("vestrel35_clientes.cad_medicos"))
        .valor(QStringLiteral("Med_TipoProntuario"), tipo)
        .onde(QStringLiteral("Med_ID=:pMedID AND Cli_ID=:pCliID"))
        .param(QStringLiteral("pMedID"), medId)
        .param(QStringLiteral("pCliID"), cliId)
        .executa();
}

} // namespace ProntuarioGravacao
