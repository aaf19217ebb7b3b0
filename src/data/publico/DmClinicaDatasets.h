/*
 * Two macro lists, one of groups and one of datasets, are expanded at compile time into the enums
 * CatalogGroup and Ds and the constant table kList. Each list takes another macro as its argument
 * and applies it to every line, so the same lines can yield enumerators, table rows or, in the
 * headers that include this one, data members and function declarations. Ds and kList come from
 * the same list in the same order, which lets name() and group() turn an identifier into its row
 * by plain indexing. groupName() does the same for groups, with an array expanded from the group
 * list.
 */
#pragma once
// The one list of the data module's shared datasets: each line names a dataset once, with the
// group whose catalogue file (Catalog<Group>.cpp) defines it. Everything else is derived from
// it: TDmClinica's members (DmClinica->dsEmpresa), the names they carry, the identifiers
// Define takes (Ds::dsEmpresa) and the checks of the catalogue test.
//
// Add a dataset: its line below, then its Define in its group's file. A dataset that no group
// defines yet is in the group `pendente`: it is declared, and opening it says "not built".
// Add a group: its line in VESTREL_CATALOG_GROUPS and a file Catalog<Group>.cpp defining
// `void CatalogGroups::<group>(CatalogGroups::Definitions &defs)`; nothing else.

// G(group, what): the groups, in the order the catalogue is assembled.
#define VESTREL_CATALOG_GROUPS(G)                                              \
    G(clinica, "the clinic context and its head office")                       \
    G(usuarios, "users and login")                                             \
    G(mensagens, "internal messages and notices")                              \
    G(configuracoes, "per-clinic settings")                                    \
    G(medicos, "doctors (cad_medicos)")                                        \
    G(pacientes, "patients and their appointment receivables")                 \
    G(cooperativas, "cooperatives and their links to operators and doctors")   \
    G(operadoras, "operators and their billing calendar")                      \
    G(implantes, "patients' implants and their report")                       \
    G(contatos, "suppliers and the contacts book")                             \
    G(documentos, "documents of appointments, their models and the contracts") \
    G(taxas, "operators' fees, gases, rentals and daily rates; TUSS units")    \
    G(procedimentos, "price tables, standard tables and the reference lists")  \
    G(prontuario, "patients' medical records per specialty")                  \
    G(agenda, "the agenda: a doctor's day, its counters, its free days, the slot row") \
    G(email, "the installation's mail-server settings")                       \
    G(guias400, "TISS 4.00 guides: an operator's procedures of a coding standard, an appointment's SP/SADT codes, the last guide number") \
    G(guiasantigas, "the older (3.x) guides: the appointment row as a guide, the operators' guide rules") \
    G(financeiro, "receivables and payables, their sums, month lists, account types and suppliers") \
    G(faturamento, "billing lots and their TISS files: the files' transaction sequence") \
    G(lotes, "older (3.x) billing lots: the lot list, free guides, a lot's guides, its count and sum") \
    G(repasse, "older doctors' payouts: doctors, pending work and sums, lots, items and their sums")

// D(name, group): the datasets, in the order the data module creates them.
#define VESTREL_DM_DATASETS(D) \
    D(dsEmpresa, clinica) \
    D(dsMatriz, clinica) \
    D(dsUsuarioMestre, usuarios) \
    D(dscadFuncionario, usuarios) \
    D(dsMedicoLogin, usuarios) \
    D(dsFuncionario, usuarios) \
    D(dsVersao, usuarios) \
    D(dsVersaoAtiva, usuarios) \
    D(dsQueryUsuario, usuarios) \
    D(dsGraficoAtendimento, usuarios) \
    D(dsAvisoOperadora, mensagens) \
    D(dsVerificaNovaMensagem, mensagens) \
    D(dsMensagem, mensagens) \
    D(dsListaContatosMen, mensagens) \
    D(dsConfiguracoes, configuracoes) \
    D(dsVestrelPaciente, pacientes) \
    D(dsPacienteGuia, pacientes) \
    D(dsInadimplentes, pacientes) \
    D(dsFinanceiroPaciente, pacientes) \
    D(dsImplantesPaciente, implantes) \
    D(dsRelatorioImplantes, implantes) \
    D(dsAgendaTelefonica, contatos) \
    D(dsFornecedor, contatos) \
    D(dsMedicos, medicos) \
    D(dsMedicos2, medicos) \
    D(dsMedicoGuia, medicos) \
    D(dsMedicoSolicitante, medicos) \
    D(dsCBO, medicos) \
    D(dsCBOMedico, medicos) \
    D(dsConselho, medicos) \
    D(dsCooperativa, cooperativas) \
    D(dsRelatCoopOp, cooperativas) \
    D(dsRelatCoopMed, cooperativas) \
    D(dsOperadora, operadoras) \
    D(dsOperadoraini, operadoras) \
    D(dsCadOperadora, operadoras) \
    D(dsOperadoraGuia, operadoras) \
    D(dsCalendarioOperadora, operadoras) \
    D(dsProcedimento, procedimentos) \
    D(dsCadProcedimentos, procedimentos) \
    D(dsAtualizaTabelasPro, procedimentos) \
    D(dsProcedimentosLista, procedimentos) \
    D(dsClassificacao, procedimentos) \
    D(dsSubClassificacao, procedimentos) \
    D(dsTabelaRef, procedimentos) \
    D(dsTabelaRefProced, procedimentos) \
    D(dsTerminologias, procedimentos) \
    D(dsCadTaxas, taxas) \
    D(dsUnidadeTUSS, taxas) \
    D(dsAgendaConsulta, agenda) \
    D(dsEditaConsulta, agenda) \
    D(dsGeraAgenda, agenda) \
    D(dsAgendaDiaLivre, agenda) \
    D(dsListaDiasAgendaConsulta, agenda) \
    D(dsAgendaBloqueio, agenda) \
    D(dsSomaAgenda, agenda) \
    D(dsAgendaGrupo, agenda) \
    D(dsAgendaSessao, agenda) \
    D(dsSessoesAgenda, agenda) \
    D(dsUltimasConsultasPac, agenda) \
    D(dsUltimaConsultaRealizada, agenda) \
    D(dsVerificaAgendado, agenda) \
    D(dsPesquisaConsulta, agenda) \
    D(dsInfoConsulta, agenda) \
    D(dsListaControleConsultas, agenda) \
    D(dsListaProcedimenttoDinamico, pendente) \
    D(dsConsultaProcedimento, pendente) \
    D(dsImprimeAgendaCompleta, agenda) \
    D(dsExibeDadosGuia, guiasantigas) \
    D(dsExibeDadosGuiaSADT, guiasantigas) \
    D(dsExibeProcedSADT, guiasantigas) \
    D(dsExibeDadosGuiaHon, guiasantigas) \
    D(dsExibeProcedHonorario, guiasantigas) \
    D(dsImprimeGuiaCon, pendente) \
    D(dsImprimeGuiaHonorario, pendente) \
    D(dsTaxasGuia, guiasantigas) \
    D(dsMotivoEncerra, guiasantigas) \
    D(dsConfiguraGuia, guiasantigas) \
    D(dsContratadoSADT, guias400) \
    D(dsGuiaModeloPro, guiasantigas) \
    D(dsCID, procedimentos) \
    D(dsEvolucaoImprime, documentos) \
    D(dsLotesFiltro, lotes) \
    D(dsTISSSADT, lotes) \
    D(dsTISSSADTPesq, lotes) \
    D(dsTISSHonorario, lotes) \
    D(dsHonPesq, lotes) \
    D(dsRecebimentos, financeiro) \
    D(dsRecebimentosSoma, financeiro) \
    D(dsListaRecebe, financeiro) \
    D(dsListaPagVencimento, financeiro) \
    D(dsAnamnese, documentos) \
    D(dsEmail, email) \
    D(dsEspecProntuario, prontuario) \
    D(dsEspecialidade, prontuario) \
    D(dsEvolucao, documentos) \
    D(dsListaAnamnese, documentos) \
    D(dsModelo, documentos) \
    D(dsModeloPadrao, documentos) \
    D(dsModeloSalvo, documentos) \
    D(dsProntuario, prontuario) \
    D(dsGeraNumeroGuia, guias400) \
    D(dsLocalizarProced, guias400) \
    D(dsProcedGuiaExames, guias400) \
    D(dsConsulta, lotes) \
    D(dsHonQtde, lotes) \
    D(dsHonSoma, lotes) \
    D(dsImpLoteCompleto, lotes) \
    D(dsQtdeSADT, lotes) \
    D(dsRelatCooperativaFatura, lotes) \
    D(dsSomaSADT, lotes) \
    D(dsTISSGUIAAlteraLote, lotes) \
    D(dsTISSHonorarioAlteraLote, lotes) \
    D(dsTISSSADTImp, lotes) \
    D(dsConvenioRepassePendente, repasse) \
    D(dsEditaHonorarioProced, repasse) \
    D(dsEditaRecebimentos, financeiro) \
    D(dsFluxodeCaixa, pendente) \
    D(dsFornecedorFinanceiro, financeiro) \
    D(dsImpLote, repasse) \
    D(dsIncluiPagamento, repasse) \
    D(dsListaFluxoData, pendente) \
    D(dsListaMedicoPagRepasse, repasse) \
    D(dsListaMedicoRepasse, repasse) \
    D(dsListaMedicoRepasseConvenio, repasse) \
    D(dsLocalizaRecebimentos, guiasantigas) \
    D(dsPagamentos, financeiro) \
    D(dsPagamentosSoma, financeiro) \
    D(dsRepasseConvenio, repasse) \
    D(dsRepasseLote, repasse) \
    D(dsRepasseLoteConvenio, repasse) \
    D(dsRepasseLotePago, repasse) \
    D(dsRepasseMedico, repasse) \
    D(dsRepassePago, repasse) \
    D(dsRepassePendente, repasse) \
    D(dsSomaConvenioNaoRepasse, repasse) \
    D(dsSomaFluxoCaixa, pendente) \
    D(dsSomaNaoRepasse, repasse) \
    D(dsSomaRecebFluxoCaixa, pendente) \
    D(dsSomaRepasse, repasse) \
    D(dsSomaRepasseConvenio, repasse) \
    D(dsTipoContaFinanceiro, financeiro) \
    D(dsFiltraGuia, pendente) \
    D(dsGuiaModelo, guiasantigas) \
    D(dsListaGuiaExamePAc, guiasantigas) \
    D(dsLotes, pendente) \
    D(dsSolExamesPro, guiasantigas) \
    D(dsSolicitaExames, guiasantigas) \
    D(dsSequencial, faturamento) \
    D(dsSADTProcedReal, lotes) \
    D(dsDespesasGuias, lotes) \
    D(dsHonProced, pendente) \
    D(dsVerificaGuiasFinalizadasCOn, guiasantigas) \
    D(dsVerificaGuiasFinalizadasHon, guiasantigas) \
    D(dsGravaAgenda, agenda)

// The groups, plus `pendente` for the datasets no group defines yet.
enum class CatalogGroup {
// Keeps only the identifier of each line; the descriptive text is dropped here. The helper macro
// is undefined right after its use, so its name cannot leak into the files that include this
// header.
#define VESTREL_GROUP_ENUM(group, what) group,
    // Values follow the order of the list from 0: clinica is 0, usuarios 1, agenda 14, repasse 21,
    // and pendente, written after the expansion, 22. pendente stays out of the list because
    // CatalogGroups.h expands that list into one function per group and would otherwise declare
    // one for it too. Moving or inserting a group renumbers those after it, so a number should not
    // be stored outside the build.
    VESTREL_CATALOG_GROUPS(VESTREL_GROUP_ENUM)
#undef VESTREL_GROUP_ENUM
    pendente
};

// One identifier per dataset, for Define and the data module.
enum class Ds {
// The group is dropped here and joins the dataset again in kList. Since Ds is a scoped enum, an
// enumerator can share its spelling with the TDmClinica member made from the same line.
#define VESTREL_DS_ENUM(name, group) name,
    // dsEmpresa becomes 0, dsMatriz 1, dsUsuarioMestre 2 and so on down the list. Listing a name
    // twice does not compile, because an enum cannot repeat an enumerator. In the list itself
    // every line but the last must end in a backslash, and a // comment placed on a line would
    // swallow all the lines joined after it.
    VESTREL_DM_DATASETS(VESTREL_DS_ENUM)
#undef VESTREL_DS_ENUM
};

namespace DmDatasets {

// One row of kList, built from one line of the dataset list. The members are filled by position,
// name first and then group, so their order here must match the braces in VESTREL_DS_ENTRY.
struct Entry
{
    // The identifier turned into a string literal by the preprocessor, with its exact letter case
    // ("dscadFuncionario"). The literal lives as long as the program, so nobody owns or frees it.
    const char *name;
    // Written as CatalogGroup::group in the row macro, so a line whose group is neither in the
    // group list nor pendente stops the compilation instead of giving a row with a wrong group.
    CatalogGroup group;
};

// Every line of the list, in its order (indexed by Ds).
inline constexpr Entry kList[] = {
#define VESTREL_DS_ENTRY(name, group) {#name, CatalogGroup::group},
    VESTREL_DM_DATASETS(VESTREL_DS_ENTRY)
#undef VESTREL_DS_ENTRY
};

// The enumerator's value is the row number, so there is no search: Ds::dsMedicoLogin is 4, and
// kList[4].name is "dsMedicoLogin". The index is not checked, so ds must be a listed enumerator
// and not an arbitrary integer cast to Ds. The Define constructors take a definition's name from
// here, which keeps it equal to the member's name.
inline constexpr const char *name(Ds ds) { return kList[static_cast<int>(ds)].name; }
// Reads the same row as name(), under the same precondition: Ds::dsAvisoOperadora is 10, whose row
// gives CatalogGroup::mensagens. For a dataset such as dsLotes the answer is pendente, which has
// no entry in the group list.
inline constexpr CatalogGroup group(Ds ds) { return kList[static_cast<int>(ds)].group; }

// A group's name as the list writes it.
inline constexpr const char *groupName(CatalogGroup g)
{
    // Expanded from the same list as CatalogGroup, with "pendente" last in both, so each position
    // matches its enumerator. The comma that ends the macro matters: without it, neighbouring
    // literals would merge into one string and shift every later index.
    constexpr const char *names[] = {
#define VESTREL_GROUP_NAME(group, what) #group,
        VESTREL_CATALOG_GROUPS(VESTREL_GROUP_NAME)
#undef VESTREL_GROUP_NAME
        "pendente"};
    // The array is local but its elements point to string literals, so the returned pointer stays
    // valid after the call. CatalogGroup::mensagens, value 2, gives "mensagens", and pendente,
    // value 22, the last element. As with the datasets, g must be a real enumerator, since the
    // index is used unchecked.
    return names[static_cast<int>(g)];
}

} // namespace DmDatasets
