/*
 * Loads the datasets of DmClinica shared by the older guide editors, for one consultation, SP/SADT
 * or fee guide, and counts how often a procedure code stands on the guide. A loader opens the
 * guide row first, because that row holds the keys of the patient, operator and doctor opened
 * after it. The consultation and SP/SADT loaders then hand over to their fill-in routine, which
 * needs the operator dataset already loaded and may leave the guide row in edit state. The fee
 * loader does no fill-in. Results stay in the shared datasets, so loading another guide replaces
 * what the previous one left there.
 */
#include "GuiaAntiga.h"

#include "AppError.h"
#include "DatasetCatalog.h"
#include "DmClinicaDados.h"
#include "GuiaLarguras.h"
#include "Session.h"

#include <QVariant>

namespace meusProcedimentos {

namespace {

// Checked before the name is written: 50 characters pass, 51 are refused.
constexpr int kLarguraContratado = 50; // consulta.Con_ContratadoSol / Con_ContratadoExec

// Reuse: the new parameters on an open dataset refreshed, a closed one opened. An unposted
// fill-in of the previous guide is dropped first, so loading never writes.
void abre(CatalogDataset &ds, std::initializer_list<std::pair<const char *, QVariant>> params)
{
    if (ds.state() == Dataset::State::Edit || ds.state() == Dataset::State::Insert)
        ds.cancel();
    for (const auto &p : params)
        ds.setParam(QString::fromLatin1(p.first), p.second);
    // The parameters are set before this call, so the rows read belong to the new guide.
    ds.refreshOrOpen();
}

// Closed, parameterised and opened afresh.
void reabre(CatalogDataset &ds, std::initializer_list<std::pair<const char *, QVariant>> params)
{
    // Closing comes first, so the dataset holds no rows of the previous guide while its parameters
    // change.
    ds.close();
    for (const auto &p : params)
        ds.setParam(QString::fromLatin1(p.first), p.second);
    ds.open();
}

// Gives the code the operator knows the clinic by or, when that is blank, the clinic's CNPJ/CPF.
// It reads dsOperadoraGuia, so the guide's operator must be loaded before the fill-in runs.
QString codigoContratado()
{
    const QString op = DmClinica->dsOperadoraGuia->value(QStringLiteral("Op_CodOP")).toString();
    // Trimming serves the test alone: a code of blanks counts as missing, while a real one is
    // returned as stored.
    if (!op.trimmed().isEmpty())
        return op;
    return DmClinica->dsEmpresa->value(QStringLiteral("Cli_CNPJ_CPF")).toString();
}

// Throws instead of cutting a long name. The fill-in routines call it before edit(), so a refusal
// leaves the guide row as it was.
QString nomeContratado()
{
    const QString nome = DmClinica->dsEmpresa->value(QStringLiteral("Cli_Fantasia")).toString();
    if (nome.size() > kLarguraContratado)
        throw AppError(GuiaLarguras::mensagem(QStringLiteral("Nome do Contratado"), kLarguraContratado, nome.size()));
    return nome;
}

// Used when the guide row is not found, so the editors don't see the patient, operator or lines of
// the guide loaded before.
void fecha(std::initializer_list<CatalogDataset *> lista)
{
    for (CatalogDataset *ds : lista)
        ds->close();
}

} // namespace

// Walks the rows by index with the filter switched off, then puts filter and position back. For
// example, with lines of code A for professionals 1, 1 and 2, asking for A and 1 gives 2, and
// asking for A with a blank professional gives 3.
int contaLinhasDoCodigo(const Dataset &linhas, const QString &colunaProfissional, const QString &proCodigo,
                        const QString &codOpCpf)
{
    // The const is cast away because switching the filter and moving the row change the dataset
    // for a moment; both are restored before returning.
    Dataset &ds = const_cast<Dataset &>(linhas);
    // A closed dataset counts as a guide without lines.
    if (!ds.isOpen())
        return 0;
    const bool filtrado = ds.isFiltered();
    // Taken while the filter is still on, so the number refers to the filtered rows and fits again
    // only after the filter is back.
    const int atual = ds.recNo();
    if (filtrado)
        ds.setFiltered(false);
    const int colCodigo = ds.fieldIndex(QStringLiteral("Pro_Codigo"));
    const int colProf = ds.fieldIndex(colunaProfissional);
    // A blank professional means the code is counted whoever performed it.
    const bool porProfissional = !codOpCpf.trimmed().isEmpty();
    int n = 0;
    for (int i = 0; i < ds.recordCount(); ++i) {
        if (ds.valueAt(i, colCodigo).toString() != proCodigo)
            continue;
        if (porProfissional && ds.valueAt(i, colProf).toString() != codOpCpf)
            continue;
        ++n;
    }
    if (filtrado) {
        ds.setFiltered(true);
        // A negative position means there was no current row to go back to.
        if (atual >= 0)
            ds.moveTo(atual);
    }
    return n;
}

int RetornaQtdeProcedRepete(const QString &ProCodigo, const QString &CodOpCPF)
{
    return contaLinhasDoCodigo(*DmClinica->dsExibeProcedSADT, QStringLiteral("Con_CodOpCPF"), ProCodigo, CodOpCPF);
}

int RetornaQtdeProcedRepeteHonorario(const QString &ProCodigo, const QString &CodOpCPF)
{
    return contaLinhasDoCodigo(*DmClinica->dsExibeProcedHonorario, QStringLiteral("Hon_CodOpCPF"), ProCodigo, CodOpCPF);
}

// Loads in order of dependence: guide, then patient, operator and doctor by the guide's keys, then
// the fill-in. When the guide is not found, dsMedicos is left alone, since it depends on the
// clinic and not on the guide.
bool CarregaGuiaConsulta(qint64 ConCodigo)
{
    const qint64 cli = Session.cliId();
    CatalogDataset &guia = *DmClinica->dsExibeDadosGuia;
    abre(guia, {{"pCli_ID", cli}, {"pConCodigo", ConCodigo}});
    if (guia.isEmpty()) {
        fecha({&guia, DmClinica->dsPacienteGuia, DmClinica->dsOperadoraGuia, DmClinica->dsMedicoGuia});
        return false;
    }
    abre(*DmClinica->dsPacienteGuia, {{"pCliID", cli}, {"pPacCodigo", guia.value(QStringLiteral("Pac_Codigo"))}});
    abre(*DmClinica->dsOperadoraGuia, {{"pCliID", cli}, {"pOPID", guia.value(QStringLiteral("Op_ID"))}});
    abre(*DmClinica->dsMedicoGuia, {{"pCLIID", cli}, {"pMedID", guia.value(QStringLiteral("Med_ID"))}});
    abre(*DmClinica->dsMedicos, {{"pCliID", cli}});
    CarregaDadosConsulta();
    return true;
}

void CarregaDadosConsulta()
{
    CatalogDataset &guia = *DmClinica->dsExibeDadosGuia;
    // A filled name marks a guide that was edited before; returning here keeps its stored values.
    if (!guia.value(QStringLiteral("Con_ContratadoSol")).toString().trimmed().isEmpty())
        return;
    const QString nome = nomeContratado();
    guia.edit();
    guia.setValue(QStringLiteral("Con_ContratadoSol"), nome);
    guia.setValue(QStringLiteral("Con_ContratSolOpCNPJ"), codigoContratado());
    guia.setValue(QStringLiteral("Con_Contratado_Cnes"), DmClinica->dsEmpresa->value(QStringLiteral("Cli_RegANS")));
    // A consultation has one price, so the grand total starts as the value of its procedure.
    guia.setValue(QStringLiteral("Con_TotalGeral"), guia.value(QStringLiteral("Pro_Valor")));
}

bool CarregaGuiaSADT(qint64 ConCodigo, qint64 MedID)
{
    const qint64 cli = Session.cliId();
    // This list takes no parameter from the guide, so it can be opened before the guide is known
    // to exist.
    abre(*DmClinica->dsMotivoEncerra, {});
    CatalogDataset &guia = *DmClinica->dsExibeDadosGuiaSADT;
    abre(guia, {{"pCli_ID", cli}, {"pConCodigo", ConCodigo}});
    if (guia.isEmpty()) {
        fecha({&guia, DmClinica->dsExibeProcedSADT, DmClinica->dsPacienteGuia, DmClinica->dsOperadoraGuia,
               DmClinica->dsMedicoGuia});
        return false;
    }
    abre(*DmClinica->dsPacienteGuia, {{"pCliID", cli}, {"pPacCodigo", guia.value(QStringLiteral("Pac_Codigo"))}});
    abre(*DmClinica->dsOperadoraGuia, {{"pCliID", cli}, {"pOPID", guia.value(QStringLiteral("Op_ID"))}});
    abre(*DmClinica->dsMedicos, {{"pCliID", cli}});
    // A MedID of 0 stands for no choice by the caller, and the guide's requesting doctor is loaded
    // instead.
    const QVariant medico = MedID != 0 ? QVariant(MedID) : guia.value(QStringLiteral("Med_IDSolicitante"));
    abre(*DmClinica->dsMedicoGuia, {{"pCLIID", cli}, {"pMedID", medico}});
    CarregaDadosSADT();
    return true;
}

// Two steps: fill in a guide with a blank contracted party, then load the procedure lines, which
// happens whether or not the fill-in was needed.
void CarregaDadosSADT()
{
    CatalogDataset &guia = *DmClinica->dsExibeDadosGuiaSADT;
    if (guia.value(QStringLiteral("Con_ContratadoSol")).toString().trimmed().isEmpty()) {
        const QString nome = nomeContratado();
        const QString codigo = codigoContratado();
        guia.edit();
        guia.setValue(QStringLiteral("Con_ContratadoSol"), nome);
        // Requesting and executing party both start as the clinic, with the same name and code.
        guia.setValue(QStringLiteral("Con_ContratadoExec"), nome);
        guia.setValue(QStringLiteral("Con_ContratSolOpCNPJ"), codigo);
        guia.setValue(QStringLiteral("Con_ContratExecOpCNPJ"), codigo);
        guia.setValue(QStringLiteral("Con_Contratado_CnesExecutante"),
                      DmClinica->dsEmpresa->value(QStringLiteral("Cli_RegANS")));
        guia.setValue(QStringLiteral("Con_MotivoEncerramento"), QStringLiteral("  "));
        // The totals are set to 0.0 so that they hold a number instead of null.
        for (const char *total : {"Con_TotalProced", "Con_TotalTaxasAlu", "Con_TotalMateriais", "Con_TotalMedicamento",
                                  "Con_TotalOpmed", "Con_TotalDiaria", "Con_TotalGases", "Con_TotalGeral"})
            guia.setValue(QString::fromLatin1(total), 0.0);
    }
    CatalogDataset &linhas = *DmClinica->dsExibeProcedSADT;
    reabre(linhas, {{"pCliID", Session.cliId()}, {"pConCodigo", guia.value(QStringLiteral("Con_Codigo"))}});
}

// Unlike the other two loaders it closes and reopens the guide's datasets instead of refreshing
// them, and it leaves the row out of edit state because nothing is filled in.
bool CarregaGuiaHonorarios(qint64 HonCodigo)
{
    const qint64 cli = Session.cliId();
    CatalogDataset &medicos = *DmClinica->dsMedicos;
    // The doctor list is opened here just when closed; an open one is kept with the rows it has.
    if (!medicos.isOpen()) {
        medicos.setParam(QStringLiteral("pCliID"), cli);
        medicos.open();
    }
    CatalogDataset &guia = *DmClinica->dsExibeDadosGuiaHon;
    // The parameter is called pConCodigo, yet it takes the fee guide's key, HonCodigo.
    reabre(guia, {{"pCli_ID", cli}, {"pConCodigo", HonCodigo}});
    if (guia.isEmpty()) {
        fecha({&guia, DmClinica->dsExibeProcedHonorario, DmClinica->dsPacienteGuia, DmClinica->dsMedicoGuia,
               DmClinica->dsOperadoraGuia});
        return false;
    }
    reabre(*DmClinica->dsExibeProcedHonorario,
           {{"pCliID", cli}, {"pHonCodigo", guia.value(QStringLiteral("Hon_Codigo"))}});
    reabre(*DmClinica->dsPacienteGuia, {{"pCliID", cli}, {"pPacCodigo", guia.value(QStringLiteral("Pac_Codigo"))}});
    reabre(*DmClinica->dsMedicoGuia, {{"pCLIID", cli}, {"pMedID", guia.value(QStringLiteral("Med_ID"))}});
    reabre(*DmClinica->dsOperadoraGuia, {{"pCliID", cli}, {"pOPID", guia.value(QStringLiteral("Op_ID"))}});
    return true;
}

} // namespace meusProcedimentos
