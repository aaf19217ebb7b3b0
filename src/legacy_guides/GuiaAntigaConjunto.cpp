/*
 * Opens the datasets of one guide in order of dependency: the guide row comes first, because its
 * columns supply the keys of the patient, operator, doctor and lines. For a guide without a row,
 * abreNova() takes the keys from the caller and leaves guia and medico closed. Both begin by
 * closing everything, so one object can be used for several guides in turn. The contracted party
 * is filled in last, from the operator just opened and the clinic's row in DmClinica.
 */
#include "GuiaAntigaConjunto.h"

#include "AppError.h"
#include "ConjuntoReabre.h"
#include "DatasetCatalog.h"
#include "DmClinicaDados.h"
#include "GuiaLarguras.h"

#include <QVariant>

namespace {

// Compared with the name's length in characters: 50 pass, 51 make preencheContratado() throw.
constexpr int kLarguraContratado = 50; // consulta.Con_ContratadoSol / Con_ContratadoExec

} // namespace

// linhas stays null for a consultation, so code that handles all types must test it, as fecha()
// and abreNova() do.
GuiaAntigaConjunto::GuiaAntigaConjunto(Tipo tipo, DbConnection *conn, QObject *dono) : m_tipo(tipo)
{
    switch (tipo) {
    case Tipo::Consulta:
        guia = new CatalogDataset(QStringLiteral("dsExibeDadosGuia"), conn, dono);
        break;
    case Tipo::SADT:
        guia = new CatalogDataset(QStringLiteral("dsExibeDadosGuiaSADT"), conn, dono);
        linhas = new CatalogDataset(QStringLiteral("dsExibeProcedSADT"), conn, dono);
        break;
    case Tipo::Honorario:
        guia = new CatalogDataset(QStringLiteral("dsExibeDadosGuiaHon"), conn, dono);
        linhas = new CatalogDataset(QStringLiteral("dsExibeProcedHonorario"), conn, dono);
        break;
    }
    paciente = new CatalogDataset(QStringLiteral("dsPacienteGuia"), conn, dono);
    operadora = new CatalogDataset(QStringLiteral("dsOperadoraGuia"), conn, dono);
    medico = new CatalogDataset(QStringLiteral("dsMedicoGuia"), conn, dono);
}

void GuiaAntigaConjunto::fecha()
{
    for (CatalogDataset *ds : {guia, linhas, paciente, operadora, medico})
        if (ds)
            ds->close();
}

bool GuiaAntigaConjunto::abre(qint64 cliId, qint64 chave, qint64 medId)
{
    fecha();
    ConjuntoProprio::reabre(guia, {{"pCli_ID", cliId}, {"pConCodigo", chave}});
    // Without a guide row there are no keys for the other datasets, so the attempt ends here with
    // guia closed again.
    if (guia->isEmpty()) {
        fecha();
        return false;
    }
    ConjuntoProprio::reabre(paciente, {{"pCliID", cliId}, {"pPacCodigo", guia->value(QStringLiteral("Pac_Codigo"))}});
    ConjuntoProprio::reabre(operadora, {{"pCliID", cliId}, {"pOPID", guia->value(QStringLiteral("Op_ID"))}});
    // Only an SP/SADT guide looks at medId: 12 opens doctor 12, and 0 falls back to
    // Med_IDSolicitante. The other types use the row's Med_ID.
    QVariant doutor = guia->value(QStringLiteral("Med_ID"));
    if (m_tipo == Tipo::SADT)
        doutor = medId != 0 ? QVariant(medId) : guia->value(QStringLiteral("Med_IDSolicitante"));
    ConjuntoProprio::reabre(medico, {{"pCLIID", cliId}, {"pMedID", doutor}});
    switch (m_tipo) {
    case Tipo::Consulta:
        break;
    case Tipo::SADT:
        ConjuntoProprio::reabre(linhas, {{"pCliID", cliId}, {"pConCodigo", guia->value(QStringLiteral("Con_Codigo"))}});
        break;
    case Tipo::Honorario:
        ConjuntoProprio::reabre(linhas, {{"pCliID", cliId}, {"pHonCodigo", guia->value(QStringLiteral("Hon_Codigo"))}});
        break;
    }
    // A fee guide's row comes from another table, without the Con_ columns written there. The call
    // must follow the opening of operadora, whose Op_CodOP it reads.
    if (m_tipo != Tipo::Honorario)
        preencheContratado();
    return true;
}

void GuiaAntigaConjunto::abreNova(qint64 cliId, qint64 opId, const QVariant &pacCodigo)
{
    fecha();
    // The key -1 is there to match no line, giving an open dataset with no rows. The parameter's
    // name depends on the guide type, as in abre().
    if (linhas)
        ConjuntoProprio::reabre(linhas,
                                {{"pCliID", cliId}, {m_tipo == Tipo::Honorario ? "pHonCodigo" : "pConCodigo", -1}});
    ConjuntoProprio::reabre(operadora, {{"pCliID", cliId}, {"pOPID", opId}});
    trocaPaciente(cliId, pacCodigo);
}

void GuiaAntigaConjunto::trocaPaciente(qint64 cliId, const QVariant &pacCodigo)
{
    ConjuntoProprio::reabre(paciente, {{"pCliID", cliId}, {"pPacCodigo", pacCodigo}});
}

void GuiaAntigaConjunto::preencheContratado()
{
    // A filled Con_ContratadoSol marks a guide that already has its data; returning here keeps its
    // stored totals from being reset.
    if (!guia->value(QStringLiteral("Con_ContratadoSol")).toString().trimmed().isEmpty())
        return;
    const CatalogDataset &empresa = *DmClinica->dsEmpresa;
    const QString nome = empresa.value(QStringLiteral("Cli_Fantasia")).toString();
    // Checked before edit(), so a name that is too long throws while the row is still unchanged.
    if (nome.size() > kLarguraContratado)
        throw AppError(GuiaLarguras::mensagem(QStringLiteral("Nome do Contratado"), kLarguraContratado, nome.size()));
    // The code the operator's row holds takes precedence; the clinic's CNPJ or CPF is used only
    // when that is blank.
    QString codigo = operadora->value(QStringLiteral("Op_CodOP")).toString();
    if (codigo.trimmed().isEmpty())
        codigo = empresa.value(QStringLiteral("Cli_CNPJ_CPF")).toString();
    guia->edit();
    guia->setValue(QStringLiteral("Con_ContratadoSol"), nome);
    guia->setValue(QStringLiteral("Con_ContratSolOpCNPJ"), codigo);
    if (m_tipo == Tipo::Consulta) {
        guia->setValue(QStringLiteral("Con_Contratado_Cnes"), empresa.value(QStringLiteral("Cli_RegANS")));
        // A consultation has no line dataset, so its total is the row's own Pro_Valor. The return
        // skips the executing party and partial totals, which only SP/SADT guides fill.
        guia->setValue(QStringLiteral("Con_TotalGeral"), guia->value(QStringLiteral("Pro_Valor")));
        return;
    }
    guia->setValue(QStringLiteral("Con_ContratadoExec"), nome);
    guia->setValue(QStringLiteral("Con_ContratExecOpCNPJ"), codigo);
    guia->setValue(QStringLiteral("Con_Contratado_CnesExecutante"), empresa.value(QStringLiteral("Cli_RegANS")));
    guia->setValue(QStringLiteral("Con_MotivoEncerramento"), QStringLiteral("  "));
    // Every total starts at 0.0, not NULL. The row remains in edit, so the caller has to post or
    // cancel it.
    for (const char *total : {"Con_TotalProced", "Con_TotalTaxasAlu", "Con_TotalMateriais", "Con_TotalMedicamento",
                              "Con_TotalOpmed", "Con_TotalDiaria", "Con_TotalGases", "Con_TotalGeral"})
        guia->setValue(QString::fromLatin1(total), 0.0);
}
