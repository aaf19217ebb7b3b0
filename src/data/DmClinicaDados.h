#pragma once
// The shared data module: the one clinic connection UniConnectionCliente, the shared image
// lists and the catalogue of shared, named, parameterised datasets that forms of every part of
// the program open, filter and post (DmClinica->dsEmpresa, DmClinica->dsQuery, ...).
//
// Creating the module creates every dataset closed, with its catalogue definition
// (DatasetCatalog); nothing is opened and nothing connects. The start-up then calls
// ConfigurarEConectarBanco(). Every declared name exists; one whose group is not built yet
// throws a clear error when opened.
//
// Use, as everywhere in the program: close; set the parameters (the clinic from
// DmClinica->dsEmpresa, see Session.cliId()); open or execute; read the fields; edit or
// insert, set fields and post (or applyUpdates() for the cached ones).
#include <QObject>
#include <QPointer>
#include <QString>

#include "ComputerInfo.h"
#include "DatasetCatalog.h"
#include "DbConnection.h"
#include "ImageList.h"
#include "Session.h"

class TDmClinica : public QObject
{
    Q_OBJECT

public:
    explicit TDmClinica(QObject *parent = nullptr);
    ~TDmClinica() override;

    // The connection of every dataset of the program, in disconnected mode.
    DbConnection *UniConnectionCliente = nullptr;
    // What the main window shows of the connection (state text, times, server address).
    ConnectionStatus *StatusConexao = nullptr;
    // Shared icons of buttons and grid cells (24 by 24), and the main menu's images.
    ImageList ImageList1;
    ImageList ImagePopMenu;
    // The workstation as the login record names it (address, computer, operating system).
    TComputerInfo ComputerInfo;

    // The creation step of the start-up: obtains the server address, applies it and connects,
    // showing a failure in a message box; never raises.
    void ConfigurarEConectarBanco();

    // A dataset by name (case-insensitive), or nullptr.
    CatalogDataset *dataset(const QString &name) const;
    QList<CatalogDataset *> datasets() const { return m_datasets; }
    // Closes the datasets the logout closes.
    void closeSessionDatasets();

    // --- the shared datasets ---
    CatalogDataset *dsEmpresa = nullptr;
    CatalogDataset *dsMatriz = nullptr;
    CatalogDataset *dsUsuarioMestre = nullptr;
    CatalogDataset *dscadFuncionario = nullptr;
    CatalogDataset *dsMedicoLogin = nullptr;
    CatalogDataset *dsFuncionario = nullptr;
    CatalogDataset *dsVersao = nullptr;
    CatalogDataset *dsVersaoAtiva = nullptr;
    CatalogDataset *dsQueryUsuario = nullptr;
    CatalogDataset *dsGraficoAtendimento = nullptr;
    CatalogDataset *dsAvisoOperadora = nullptr;
    CatalogDataset *dsVerificaNovaMensagem = nullptr;
    CatalogDataset *dsMensagem = nullptr;
    CatalogDataset *dsListaContatosMen = nullptr;
    CatalogDataset *dsConfiguracoes = nullptr;
    CatalogDataset *dsVestrelPaciente = nullptr;
    CatalogDataset *dsPacienteGuia = nullptr;
    CatalogDataset *dsInadimplentes = nullptr;
    CatalogDataset *dsFinanceiroPaciente = nullptr;
    CatalogDataset *dsImplantesPaciente = nullptr;
    CatalogDataset *dsRelatorioImplantes = nullptr;
    CatalogDataset *dsAgendaTelefonica = nullptr;
    CatalogDataset *dsFornecedor = nullptr;
    CatalogDataset *dsMedicos = nullptr;
    CatalogDataset *dsMedicos2 = nullptr;
    CatalogDataset *dsMedicoGuia = nullptr;
    CatalogDataset *dsMedicoSolicitante = nullptr;
    CatalogDataset *dsCBO = nullptr;
    CatalogDataset *dsCBOMedico = nullptr;
    CatalogDataset *dsConselho = nullptr;
    CatalogDataset *dsCooperativa = nullptr;
    CatalogDataset *dsRelatCoopOp = nullptr;
    CatalogDataset *dsRelatCoopMed = nullptr;
    CatalogDataset *dsOperadora = nullptr;
    CatalogDataset *dsOperadoraini = nullptr;
    CatalogDataset *dsCadOperadora = nullptr;
    CatalogDataset *dsOperadoraGuia = nullptr;
    CatalogDataset *dsCalendarioOperadora = nullptr;
    CatalogDataset *dsProcedimento = nullptr;
    CatalogDataset *dsCadProcedimentos = nullptr;
    CatalogDataset *dsAtualizaTabelasPro = nullptr;
    CatalogDataset *dsProcedimentosLista = nullptr;
    CatalogDataset *dsClassificacao = nullptr;
    CatalogDataset *dsSubClassificacao = nullptr;
    CatalogDataset *dsTabelaRef = nullptr;
    CatalogDataset *dsTabelaRefProced = nullptr;
    CatalogDataset *dsTerminologias = nullptr;
    CatalogDataset *dsCadTaxas = nullptr;
    CatalogDataset *dsUnidadeTUSS = nullptr;
    CatalogDataset *dsAgendaConsulta = nullptr;
    CatalogDataset *dsEditaConsulta = nullptr;
    CatalogDataset *dsGeraAgenda = nullptr;
    CatalogDataset *dsAgendaDiaLivre = nullptr;
    CatalogDataset *dsListaDiasAgendaConsulta = nullptr;
    CatalogDataset *dsAgendaBloqueio = nullptr;
    CatalogDataset *dsSomaAgenda = nullptr;
    CatalogDataset *dsAgendaGrupo = nullptr;
    CatalogDataset *dsAgendaSessao = nullptr;
    CatalogDataset *dsSessoesAgenda = nullptr;
    CatalogDataset *dsUltimasConsultasPac = nullptr;
    CatalogDataset *dsUltimaConsultaRealizada = nullptr;
    CatalogDataset *dsVerificaAgendado = nullptr;
    CatalogDataset *dsPesquisaConsulta = nullptr;
    CatalogDataset *dsInfoConsulta = nullptr;
    CatalogDataset *dsListaControleConsultas = nullptr;
    CatalogDataset *dsListaProcedimenttoDinamico = nullptr;
    CatalogDataset *dsConsultaProcedimento = nullptr;
    CatalogDataset *dsImprimeAgendaCompleta = nullptr;
    CatalogDataset *dsExibeDadosGuia = nullptr;
    CatalogDataset *dsExibeDadosGuiaSADT = nullptr;
    CatalogDataset *dsExibeProcedSADT = nullptr;
    CatalogDataset *dsExibeDadosGuiaHon = nullptr;
    CatalogDataset *dsExibeProcedHonorario = nullptr;
    CatalogDataset *dsImprimeGuiaCon = nullptr;
    CatalogDataset *dsImprimeGuiaHonorario = nullptr;
    CatalogDataset *dsTaxasGuia = nullptr;
    CatalogDataset *dsMotivoEncerra = nullptr;
    CatalogDataset *dsConfiguraGuia = nullptr;
    CatalogDataset *dsContratadoSADT = nullptr;
    CatalogDataset *dsGuiaModeloPro = nullptr;
    CatalogDataset *dsCID = nullptr;
    CatalogDataset *dsEvolucaoImprime = nullptr;
    CatalogDataset *dsLotesFiltro = nullptr;
    CatalogDataset *dsTISSSADT = nullptr;
    CatalogDataset *dsTISSSADTPesq = nullptr;
    CatalogDataset *dsTISSHonorario = nullptr;
    CatalogDataset *dsHonPesq = nullptr;
    CatalogDataset *dsRecebimentos = nullptr;
    CatalogDataset *dsRecebimentosSoma = nullptr;
    CatalogDataset *dsListaRecebe = nullptr;
    CatalogDataset *dsListaPagVencimento = nullptr;
    CatalogDataset *dsQuery = nullptr;
    CatalogDataset *dsQuery2 = nullptr;
    CatalogDataset *UniQuery1 = nullptr;
    CatalogDataset *dsQueryArquivo = nullptr;
    CatalogDataset *dsAnamnese = nullptr;
    CatalogDataset *dsEmail = nullptr;
    CatalogDataset *dsEspecProntuario = nullptr;
    CatalogDataset *dsEspecialidade = nullptr;
    CatalogDataset *dsEvolucao = nullptr;
    CatalogDataset *dsListaAnamnese = nullptr;
    CatalogDataset *dsModelo = nullptr;
    CatalogDataset *dsModeloPadrao = nullptr;
    CatalogDataset *dsModeloSalvo = nullptr;
    CatalogDataset *dsProntuario = nullptr;
    CatalogDataset *dsGeraNumeroGuia = nullptr;
    CatalogDataset *dsLocalizarProced = nullptr;
    CatalogDataset *dsProcedGuiaExames = nullptr;
    CatalogDataset *dsConsulta = nullptr;
    CatalogDataset *dsHonQtde = nullptr;
    CatalogDataset *dsHonSoma = nullptr;
    CatalogDataset *dsImpLoteCompleto = nullptr;
    CatalogDataset *dsQtdeSADT = nullptr;
    CatalogDataset *dsRelatCooperativaFatura = nullptr;
    CatalogDataset *dsSomaSADT = nullptr;
    CatalogDataset *dsTISSGUIAAlteraLote = nullptr;
    CatalogDataset *dsTISSHonorarioAlteraLote = nullptr;
    CatalogDataset *dsTISSSADTImp = nullptr;
    CatalogDataset *dsConvenioRepassePendente = nullptr;
    CatalogDataset *dsEditaHonorarioProced = nullptr;
    CatalogDataset *dsEditaRecebimentos = nullptr;
    CatalogDataset *dsFluxodeCaixa = nullptr;
    CatalogDataset *dsFornecedorFinanceiro = nullptr;
    CatalogDataset *dsImpLote = nullptr;
    CatalogDataset *dsIncluiPagamento = nullptr;
    CatalogDataset *dsListaFluxoData = nullptr;
    CatalogDataset *dsListaMedicoPagRepasse = nullptr;
    CatalogDataset *dsListaMedicoRepasse = nullptr;
    CatalogDataset *dsListaMedicoRepasseConvenio = nullptr;
    CatalogDataset *dsLocalizaRecebimentos = nullptr;
    CatalogDataset *dsPagamentos = nullptr;
    CatalogDataset *dsPagamentosSoma = nullptr;
    CatalogDataset *dsRepasseConvenio = nullptr;
    CatalogDataset *dsRepasseLote = nullptr;
    CatalogDataset *dsRepasseLoteConvenio = nullptr;
    CatalogDataset *dsRepasseLotePago = nullptr;
    CatalogDataset *dsRepasseMedico = nullptr;
    CatalogDataset *dsRepassePago = nullptr;
    CatalogDataset *dsRepassePendente = nullptr;
    CatalogDataset *dsSomaConvenioNaoRepasse = nullptr;
    CatalogDataset *dsSomaFluxoCaixa = nullptr;
    CatalogDataset *dsSomaNaoRepasse = nullptr;
    CatalogDataset *dsSomaRecebFluxoCaixa = nullptr;
    CatalogDataset *dsSomaRepasse = nullptr;
    CatalogDataset *dsSomaRepasseConvenio = nullptr;
    CatalogDataset *dsTipoContaFinanceiro = nullptr;
    CatalogDataset *dsFiltraGuia = nullptr;
    CatalogDataset *dsGuiaModelo = nullptr;
    CatalogDataset *dsListaGuiaExamePAc = nullptr;
    CatalogDataset *dsLotes = nullptr;
    CatalogDataset *dsSolExamesPro = nullptr;
    CatalogDataset *dsSolicitaExames = nullptr;
    CatalogDataset *dsSequencial = nullptr;
    CatalogDataset *dsSADTProcedReal = nullptr;
    CatalogDataset *dsDespesasGuias = nullptr;
    CatalogDataset *dsHonProced = nullptr;
    CatalogDataset *dsVerificaGuiasFinalizadasCOn = nullptr;
    CatalogDataset *dsVerificaGuiasFinalizadasHon = nullptr;

private:
    QList<CatalogDataset *> m_datasets;
};

// Globals of the unit. IDClinica, IDFuncionario and LocalAdobeReader are the session's values
// (Session.h) under the names the forms use.
namespace DmClinicaDados {
inline QPointer<TDmClinica> DmClinica;
inline qint64 &IDClinica = Session.IDClinica;
inline qint64 &IDFuncionario = Session.IDFuncionario;
inline QString &LocalAdobeReader = Session.LocalAdobeReader;
} // namespace DmClinicaDados

using DmClinicaDados::DmClinica;
