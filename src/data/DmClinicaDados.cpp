#include "DmClinicaDados.h"

#include <QHash>

namespace {

struct Member
{
    const char *name;
    CatalogDataset *TDmClinica::*member;
};

// Every declared dataset, by the name it carries.
const Member kMembers[] = {
        {"dsEmpresa", &TDmClinica::dsEmpresa},
        {"dsMatriz", &TDmClinica::dsMatriz},
        {"dsUsuarioMestre", &TDmClinica::dsUsuarioMestre},
        {"dscadFuncionario", &TDmClinica::dscadFuncionario},
        {"dsMedicoLogin", &TDmClinica::dsMedicoLogin},
        {"dsFuncionario", &TDmClinica::dsFuncionario},
        {"dsVersao", &TDmClinica::dsVersao},
        {"dsVersaoAtiva", &TDmClinica::dsVersaoAtiva},
        {"dsQueryUsuario", &TDmClinica::dsQueryUsuario},
        {"dsGraficoAtendimento", &TDmClinica::dsGraficoAtendimento},
        {"dsAvisoOperadora", &TDmClinica::dsAvisoOperadora},
        {"dsVerificaNovaMensagem", &TDmClinica::dsVerificaNovaMensagem},
        {"dsMensagem", &TDmClinica::dsMensagem},
        {"dsListaContatosMen", &TDmClinica::dsListaContatosMen},
        {"dsConfiguracoes", &TDmClinica::dsConfiguracoes},
        {"dsVestrelPaciente", &TDmClinica::dsVestrelPaciente},
        {"dsPacienteGuia", &TDmClinica::dsPacienteGuia},
        {"dsInadimplentes", &TDmClinica::dsInadimplentes},
        {"dsFinanceiroPaciente", &TDmClinica::dsFinanceiroPaciente},
        {"dsImplantesPaciente", &TDmClinica::dsImplantesPaciente},
        {"dsRelatorioImplantes", &TDmClinica::dsRelatorioImplantes},
        {"dsAgendaTelefonica", &TDmClinica::dsAgendaTelefonica},
        {"dsFornecedor", &TDmClinica::dsFornecedor},
        {"dsMedicos", &TDmClinica::dsMedicos},
        {"dsMedicos2", &TDmClinica::dsMedicos2},
        {"dsMedicoGuia", &TDmClinica::dsMedicoGuia},
        {"dsMedicoSolicitante", &TDmClinica::dsMedicoSolicitante},
        {"dsCBO", &TDmClinica::dsCBO},
        {"dsCBOMedico", &TDmClinica::dsCBOMedico},
        {"dsConselho", &TDmClinica::dsConselho},
        {"dsCooperativa", &TDmClinica::dsCooperativa},
        {"dsRelatCoopOp", &TDmClinica::dsRelatCoopOp},
        {"dsRelatCoopMed", &TDmClinica::dsRelatCoopMed},
        {"dsOperadora", &TDmClinica::dsOperadora},
        {"dsOperadoraini", &TDmClinica::dsOperadoraini},
        {"dsCadOperadora", &TDmClinica::dsCadOperadora},
        {"dsOperadoraGuia", &TDmClinica::dsOperadoraGuia},
        {"dsCalendarioOperadora", &TDmClinica::dsCalendarioOperadora},
        {"dsProcedimento", &TDmClinica::dsProcedimento},
        {"dsCadProcedimentos", &TDmClinica::dsCadProcedimentos},
        {"dsAtualizaTabelasPro", &TDmClinica::dsAtualizaTabelasPro},
        {"dsProcedimentosLista", &TDmClinica::dsProcedimentosLista},
        {"dsClassificacao", &TDmClinica::dsClassificacao},
        {"dsSubClassificacao", &TDmClinica::dsSubClassificacao},
        {"dsTabelaRef", &TDmClinica::dsTabelaRef},
        {"dsTabelaRefProced", &TDmClinica::dsTabelaRefProced},
        {"dsTerminologias", &TDmClinica::dsTerminologias},
        {"dsCadTaxas", &TDmClinica::dsCadTaxas},
        {"dsUnidadeTUSS", &TDmClinica::dsUnidadeTUSS},
        {"dsAgendaConsulta", &TDmClinica::dsAgendaConsulta},
        {"dsEditaConsulta", &TDmClinica::dsEditaConsulta},
        {"dsGeraAgenda", &TDmClinica::dsGeraAgenda},
        {"dsAgendaDiaLivre", &TDmClinica::dsAgendaDiaLivre},
        {"dsListaDiasAgendaConsulta", &TDmClinica::dsListaDiasAgendaConsulta},
        {"dsAgendaBloqueio", &TDmClinica::dsAgendaBloqueio},
        {"dsSomaAgenda", &TDmClinica::dsSomaAgenda},
        {"dsAgendaGrupo", &TDmClinica::dsAgendaGrupo},
        {"dsAgendaSessao", &TDmClinica::dsAgendaSessao},
        {"dsSessoesAgenda", &TDmClinica::dsSessoesAgenda},
        {"dsUltimasConsultasPac", &TDmClinica::dsUltimasConsultasPac},
        {"dsUltimaConsultaRealizada", &TDmClinica::dsUltimaConsultaRealizada},
        {"dsVerificaAgendado", &TDmClinica::dsVerificaAgendado},
        {"dsPesquisaConsulta", &TDmClinica::dsPesquisaConsulta},
        {"dsInfoConsulta", &TDmClinica::dsInfoConsulta},
        {"dsListaControleConsultas", &TDmClinica::dsListaControleConsultas},
        {"dsListaProcedimenttoDinamico", &TDmClinica::dsListaProcedimenttoDinamico},
        {"dsConsultaProcedimento", &TDmClinica::dsConsultaProcedimento},
        {"dsImprimeAgendaCompleta", &TDmClinica::dsImprimeAgendaCompleta},
        {"dsExibeDadosGuia", &TDmClinica::dsExibeDadosGuia},
        {"dsExibeDadosGuiaSADT", &TDmClinica::dsExibeDadosGuiaSADT},
        {"dsExibeProcedSADT", &TDmClinica::dsExibeProcedSADT},
        {"dsExibeDadosGuiaHon", &TDmClinica::dsExibeDadosGuiaHon},
        {"dsExibeProcedHonorario", &TDmClinica::dsExibeProcedHonorario},
        {"dsImprimeGuiaCon", &TDmClinica::dsImprimeGuiaCon},
        {"dsImprimeGuiaHonorario", &TDmClinica::dsImprimeGuiaHonorario},
        {"dsTaxasGuia", &TDmClinica::dsTaxasGuia},
        {"dsMotivoEncerra", &TDmClinica::dsMotivoEncerra},
        {"dsConfiguraGuia", &TDmClinica::dsConfiguraGuia},
        {"dsContratadoSADT", &TDmClinica::dsContratadoSADT},
        {"dsGuiaModeloPro", &TDmClinica::dsGuiaModeloPro},
        {"dsCID", &TDmClinica::dsCID},
        {"dsEvolucaoImprime", &TDmClinica::dsEvolucaoImprime},
        {"dsLotesFiltro", &TDmClinica::dsLotesFiltro},
        {"dsTISSSADT", &TDmClinica::dsTISSSADT},
        {"dsTISSSADTPesq", &TDmClinica::dsTISSSADTPesq},
        {"dsTISSHonorario", &TDmClinica::dsTISSHonorario},
        {"dsHonPesq", &TDmClinica::dsHonPesq},
        {"dsRecebimentos", &TDmClinica::dsRecebimentos},
        {"dsRecebimentosSoma", &TDmClinica::dsRecebimentosSoma},
        {"dsListaRecebe", &TDmClinica::dsListaRecebe},
        {"dsListaPagVencimento", &TDmClinica::dsListaPagVencimento},
        {"dsQuery", &TDmClinica::dsQuery},
        {"dsQuery2", &TDmClinica::dsQuery2},
        {"UniQuery1", &TDmClinica::UniQuery1},
        {"dsQueryArquivo", &TDmClinica::dsQueryArquivo},
        {"dsAnamnese", &TDmClinica::dsAnamnese},
        {"dsEmail", &TDmClinica::dsEmail},
        {"dsEspecProntuario", &TDmClinica::dsEspecProntuario},
        {"dsEspecialidade", &TDmClinica::dsEspecialidade},
        {"dsEvolucao", &TDmClinica::dsEvolucao},
        {"dsListaAnamnese", &TDmClinica::dsListaAnamnese},
        {"dsModelo", &TDmClinica::dsModelo},
        {"dsModeloPadrao", &TDmClinica::dsModeloPadrao},
        {"dsModeloSalvo", &TDmClinica::dsModeloSalvo},
        {"dsProntuario", &TDmClinica::dsProntuario},
        {"dsGeraNumeroGuia", &TDmClinica::dsGeraNumeroGuia},
        {"dsLocalizarProced", &TDmClinica::dsLocalizarProced},
        {"dsProcedGuiaExames", &TDmClinica::dsProcedGuiaExames},
        {"dsConsulta", &TDmClinica::dsConsulta},
        {"dsHonQtde", &TDmClinica::dsHonQtde},
        {"dsHonSoma", &TDmClinica::dsHonSoma},
        {"dsImpLoteCompleto", &TDmClinica::dsImpLoteCompleto},
        {"dsQtdeSADT", &TDmClinica::dsQtdeSADT},
        {"dsRelatCooperativaFatura", &TDmClinica::dsRelatCooperativaFatura},
        {"dsSomaSADT", &TDmClinica::dsSomaSADT},
        {"dsTISSGUIAAlteraLote", &TDmClinica::dsTISSGUIAAlteraLote},
        {"dsTISSHonorarioAlteraLote", &TDmClinica::dsTISSHonorarioAlteraLote},
        {"dsTISSSADTImp", &TDmClinica::dsTISSSADTImp},
        {"dsConvenioRepassePendente", &TDmClinica::dsConvenioRepassePendente},
        {"dsEditaHonorarioProced", &TDmClinica::dsEditaHonorarioProced},
        {"dsEditaRecebimentos", &TDmClinica::dsEditaRecebimentos},
        {"dsFluxodeCaixa", &TDmClinica::dsFluxodeCaixa},
        {"dsFornecedorFinanceiro", &TDmClinica::dsFornecedorFinanceiro},
        {"dsImpLote", &TDmClinica::dsImpLote},
        {"dsIncluiPagamento", &TDmClinica::dsIncluiPagamento},
        {"dsListaFluxoData", &TDmClinica::dsListaFluxoData},
        {"dsListaMedicoPagRepasse", &TDmClinica::dsListaMedicoPagRepasse},
        {"dsListaMedicoRepasse", &TDmClinica::dsListaMedicoRepasse},
        {"dsListaMedicoRepasseConvenio", &TDmClinica::dsListaMedicoRepasseConvenio},
        {"dsLocalizaRecebimentos", &TDmClinica::dsLocalizaRecebimentos},
        {"dsPagamentos", &TDmClinica::dsPagamentos},
        {"dsPagamentosSoma", &TDmClinica::dsPagamentosSoma},
        {"dsRepasseConvenio", &TDmClinica::dsRepasseConvenio},
        {"dsRepasseLote", &TDmClinica::dsRepasseLote},
        {"dsRepasseLoteConvenio", &TDmClinica::dsRepasseLoteConvenio},
        {"dsRepasseLotePago", &TDmClinica::dsRepasseLotePago},
        {"dsRepasseMedico", &TDmClinica::dsRepasseMedico},
        {"dsRepassePago", &TDmClinica::dsRepassePago},
        {"dsRepassePendente", &TDmClinica::dsRepassePendente},
        {"dsSomaConvenioNaoRepasse", &TDmClinica::dsSomaConvenioNaoRepasse},
        {"dsSomaFluxoCaixa", &TDmClinica::dsSomaFluxoCaixa},
        {"dsSomaNaoRepasse", &TDmClinica::dsSomaNaoRepasse},
        {"dsSomaRecebFluxoCaixa", &TDmClinica::dsSomaRecebFluxoCaixa},
        {"dsSomaRepasse", &TDmClinica::dsSomaRepasse},
        {"dsSomaRepasseConvenio", &TDmClinica::dsSomaRepasseConvenio},
        {"dsTipoContaFinanceiro", &TDmClinica::dsTipoContaFinanceiro},
        {"dsFiltraGuia", &TDmClinica::dsFiltraGuia},
        {"dsGuiaModelo", &TDmClinica::dsGuiaModelo},
        {"dsListaGuiaExamePAc", &TDmClinica::dsListaGuiaExamePAc},
        {"dsLotes", &TDmClinica::dsLotes},
        {"dsSolExamesPro", &TDmClinica::dsSolExamesPro},
        {"dsSolicitaExames", &TDmClinica::dsSolicitaExames},
        {"dsSequencial", &TDmClinica::dsSequencial},
        {"dsSADTProcedReal", &TDmClinica::dsSADTProcedReal},
        {"dsDespesasGuias", &TDmClinica::dsDespesasGuias},
        {"dsHonProced", &TDmClinica::dsHonProced},
        {"dsVerificaGuiasFinalizadasCOn", &TDmClinica::dsVerificaGuiasFinalizadasCOn},
        {"dsVerificaGuiasFinalizadasHon", &TDmClinica::dsVerificaGuiasFinalizadasHon},
};

} // namespace

TDmClinica::TDmClinica(QObject *parent)
    : QObject(parent), ImageList1(ImageList::standard()), ImagePopMenu(ImageList::standard())
{
    setObjectName(QStringLiteral("DmClinica"));
    StatusConexao = new ConnectionStatus(this);
    UniConnectionCliente = new DbConnection(this);
    UniConnectionCliente->setObjectName(QStringLiteral("UniConnectionCliente"));
    UniConnectionCliente->setSettings(DbConnection::clinicDefaults());
    UniConnectionCliente->setStatus(StatusConexao);
    UniConnectionCliente->setShowConnectErrorMessage(true);
    for (const Member &m : kMembers) {
        auto *ds = new CatalogDataset(QString::fromLatin1(m.name), UniConnectionCliente, this);
        this->*(m.member) = ds;
        m_datasets.append(ds);
    }
    if (!DmClinicaDados::DmClinica)
        DmClinicaDados::DmClinica = this;
}

TDmClinica::~TDmClinica()
{
    for (CatalogDataset *ds : std::as_const(m_datasets))
        ds->close();
}

void TDmClinica::ConfigurarEConectarBanco()
{
    ::ConfigurarEConectarBanco(*UniConnectionCliente);
}

CatalogDataset *TDmClinica::dataset(const QString &name) const
{
    for (CatalogDataset *ds : m_datasets)
        if (ds->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return ds;
    return nullptr;
}

void TDmClinica::closeSessionDatasets()
{
    for (CatalogDataset *ds : {dscadFuncionario, dsEmpresa, dsVestrelPaciente, dsProcedimento, dsMotivoEncerra,
                               dsExibeDadosGuia, dsExibeDadosGuiaSADT, dsExibeProcedSADT, dsImprimeGuiaCon})
        ds->close();
}
