// Every form the main window's menu opens is registered here, by the component name of its
// menu item (src/shell/MenuAcoes.cpp lists the items with their tab or dialog). An item left
// out tells the user that the feature is not available in this version.
#include "FormRegistrations.h"

#include "Dataset.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "AppError.h"
#include "ConferenciasPendentes.h"
#include "FormRegistry.h"
#include "MenuAcoes.h"
#include "Session.h"
#include "DeferredTimer.h"
#include "frmAgendaConsulta.h"
#include "RepasseLotes.h"
#include "frmInformarRecebimento.h"
#include "frmRecebimento.h"
#include "frmRepasseMedico.h"
#include "frmGuiaHonorarioIndividual.h"
#include "frmGuiaConsultaFaturamento.h"
#include "frmGuiaConsultaRecebimentoGlosa.h"
#include "frmGuiaHonorarioIndividualRecebimentoGlosa.h"
#include "ImpHonorario.h"
#include "frmGuiaSADTFaturamento.h"
#include "frmReplicarHonorario.h"
#include "frmConsultaRepasses.h"
#include "frmAdicionaExtrasRepassev400.h"
#include "frmFluxoDeCaixa.h"
#include "frmImpressaoFinanceira.h"
#include "frmPagamentoRepassev400.h"
#include "frmRelatorioRepasseMedico.h"
#include "frmRepasseComprovantesv400.h"
#include "frmAssistenteRecebimentoGuia.h"
#include "frmpagamentos.h"
#include "frmFaturaGuias.h"
#include "frmAgendaConsultaAcoes.h"
#include "frmAgendaConsultaHorarios.h"
#include "frmAbreAgenda.h"
#include "frmferiadosrecessos.h"
#include "frmAgendaTelefonica.h"
#include "frmAlteraDadosAdministrativo.h"
#include "frmAlteradadospessoais.h"
#include "frmAlteradadospessoaisMedico.h"
#include "frmCadCooperativas.h"
#include "frmCadastroFornecedor.h"
#include "frmCadastroFuncionarios.h"
#include "frmCadastroGruposAtendimento.h"
#include "frmCadastroMedicos.h"
#include "frmCadastroOperadoras.h"
#include "frmCadastroPacientes.h"
#include "frmCadastroProcedimentos.h"
#include "frmConfiguracoes.h"
#include "frmBuscaProcedimentoSADTFaturamento.h"
#include "frmConfigurarGuias.h"
#include "frmLocalizaGuias.h"
#include "frmCadastroModelosGuiaExames.h"
#include "frmGuiaSADTSolicitacaoExames.h"
#include "frmListaGuiasDeSolicitacaoExames.h"
#include "frmContratosTermos.h"
#include "MensagensUsuario.h"
#include "frmMensagens.h"
#include "frmModelo.h"
#include "frmProntuario.h"
#include "frmProntuarioInclusao.h"
#include "frmMensagensWhatsApp.h"
#include "frmFilial.h"
#include "frmArquivamento.h"
#include "frmConfiguracoesAdicionais.h"
#include "frmVestrelClinicaMenu.h"
#include "frmImplantesPaciente.h"
#include "frmRelatorioImplantes.h"
#include "frmRelatoriosGeraisEmpresa.h"
#include "frmcadastroClinicaConsultorio.h"
#include "frmRepassev2.h"
#include "NavegadorWeb.h"
#include "PortalRelatorios.h"
#include "frmTabelasOperadoras.h"
#include "frmValorizaProcedimento.h"
#include "frmReplicaTableMatrizFilial.h"
#include "frmReplicacaoTabelas.h"
#include "frmcadTaxas.h"
#include "frmAnamneseEvoluir.h"
#include "frmAnamnese.h"
#include "frmListagemExames.h"
#include "frmLocalizaAnamnese.h"
#include "frmCadastroModelo.h"
#include "frmModelosContratosInformativos.h"
#include "frmCadastroExamesguiasSPSADT.h"
#include "AgendaGuiasImpressoes.h"
#include "GuiasV400Janelas.h"
#include "LotesNovoPadraoJanelas.h"
#include "frmRecebedeConsulta.h"
#include "frmLocalizaConsulta.h"
#include "frminfoSobreAgendamento.h"

#include <QLabel>
#include "ListaEsperaJanelas.h"
#include "LotesAntigosJanelas.h"
#include "LoteRegistro.h"
#include "frmAgendaConsultaAgendamento.h"

void registerForms()
{
    // "Agenda" > "Agenda": the agenda of consultations, refreshed every 20 seconds for a
    // doctor's login and every 60 seconds for an employee's or administrator's.
    FormRegistry::add(QStringLiteral("Agenda1"),
                      {.create = [] { return FormRegistry::into(frmAgendaConsulta::AgendaConsulta); },
                       .after = [](QWidget *form) {
                           frmAgendaConsulta::TipoAgenda = QStringLiteral("C");
                           static_cast<TAgendaConsulta *>(form)->TimerAtualizaConsulta->setInterval(
                               Session.rbMedico() ? 20000 : 60000);
                       }});
    // The agenda's status actions, transfer, slot actions and openers.
    frmAgendaConsulta::registraAcoesStatus();
    frmAgendaConsulta::registraAbridores();
    frmAgendaConsulta::registraHorariosESessoes();
    // An appointment's guides, the grouped appointments and the agenda's prints.
    AgendaGuiasImpressoes::registra();
    // The TISS 4.00 guide editors the agenda's guide list and new-guide chooser open.
    GuiasV400Janelas::registra();
    // The new-standard lot editor and the lot change-log viewer, opened by name with their values.
    LotesNovoPadraoJanelas::registra();
    // The agenda's booking ("Agendar", "Alterar") and presence ("Presente", "Realizado") actions.
    frmAgendaConsulta::registraAgendamento();
    // "Financeiro" > "Recebimentos" and "Pagamentos": the month list of the session clinic is read
    // again before the browser is made.
    FormRegistry::add(QStringLiteral("Recebimentos1"),
                      {.before = frmRecebimento::PreparaMenu,
                       .create = [] { return FormRegistry::into(frmRecebimento::Recebimento); }});
    FormRegistry::add(QStringLiteral("Pagamentos1"),
                      {.before = frmpagamentos::PreparaMenu,
                       .create = [] { return FormRegistry::into(frmpagamentos::pagamentos); }});
    // "Faturamento" > "Faturar Guias Novo" > "Guias": the billing worklist of the 4.00 guides.
    FormRegistry::add(QStringLiteral("Guias2"), FormRegistry::form(frmFaturaGuias::FaturaGuias));
    // A payout lot's payable stays while its lot is paid.
    RepasseLotes::registraGuardaPagamentos();
    // "Faturamento" > "Repasse" > "Repasse Antigo": the older doctors' payouts.
    FormRegistry::add(QStringLiteral("RepasseAntigo1"),
                      {.create = [] { return FormRegistry::into(frmRepasseMedico::RepasseMedico); }});
    // "Faturamento" > "Repasse" > "Repasse Novo": the doctors' 4.00 payouts and their lots.
    FormRegistry::add(QStringLiteral("RepasseNovo1"),
                      {.create = [] { return FormRegistry::into(frmConsultaRepasses::ConsultaRepasses); }});
    // The payout lot's extras.
    FormRegistry::add(Aberturas::kAdicionaExtrasRepassev400, frmAdicionaExtrasRepassev400::AdicionaExtrasRepassev400);
    // The payout lot's payment, receipts and print; a paid lot keeps its "R40" payable.
    FormRegistry::add(Aberturas::kPagamentoRepassev400, frmPagamentoRepassev400::PagamentoRepassev400);
    FormRegistry::add(Aberturas::kRepasseComprovantesv400, frmRepasseComprovantesv400::RepasseComprovantesv400);
    FormRegistry::add(Aberturas::kImpressaoFinanceira, frmImpressaoFinanceira::ImpressaoFinanceira);
    RepasseNovoLotes::registraGuardaPagamentos();
    // "Relatorios" > "Financeiro" > "Repasse": a doctor's payout report.
    FormRegistry::add(QStringLiteral("Repasse2"), FormRegistry::form(frmRelatorioRepasseMedico::RelatorioRepasseMedico));
    // "Financeiro" > "Fluxo de Caixa"
    FormRegistry::add(QStringLiteral("FluxodeCaixa1"), FormRegistry::form(frmFluxoDeCaixa::FluxoDeCaixa));
    // The billing worklist's manual receipt of a 4.00 guide.
    FormRegistry::add(Aberturas::kAssistenteRecebimentoGuia, frmAssistenteRecebimentoGuia::AssistenteRecebimentoGuia);
    // The lot receipt screen's receipt of a 3.x consultation guide.
    FormRegistry::add(Aberturas::kRecebimentoConsulta3x, frmGuiaConsultaRecebimentoGlosa::GuiaConsultaRecebimentoGlosa);
    // The lot receipt screen's receipt of a 3.x fee guide; it prints as the fee editor does.
    FormRegistry::add(Aberturas::kRecebimentoHonorario3x,
                      frmGuiaHonorarioIndividualRecebimentoGlosa::GuiaHonorarioIndividualRecebimentoGlosa);
    frmGuiaHonorarioIndividualRecebimentoGlosa::defineImpressao(
        [](QWidget *w, const QVariantMap &guia, const QList<QVariantMap> &linhas) {
            TTISSImpHonorario imp(guia, linhas);
            imp.preview(w);
        });
    // "Faturamento" > "Faturar Guias" > "Informar Recebimento/Glosa": the receipts of billed 3.x lots.
    FormRegistry::add(QStringLiteral("InformarRecebimentoGlosa1"),
                      FormRegistry::form(frmInformarRecebimento::InformarRecebimento));
    // "Cadastros" > "Médico"
    FormRegistry::add(QStringLiteral("Mdico1"),
                      {.before = frmCadastroMedicos::PreparaMenu,
                       .create = [] { return FormRegistry::into(frmCadastroMedicos::CadastroMedicos); }});
    // "Cadastros" > "Grupos de Atendimento"
    FormRegistry::add(QStringLiteral("GruposdeAtendimento1"),
                      {.before = frmCadastroGruposAtendimento::PreparaMenu,
                       .create = [] { return FormRegistry::into(frmCadastroGruposAtendimento::CadastroGruposAtendimento); }});
    // "Cadastros" > "Operadoras/Convênios": the clinic's active operators, every name, are read
    // before the form is made.
    FormRegistry::add(QString::fromLatin1(MenuAcoes::OperadorasConvenios),
                      {[] { TCadastroOperadoras::prepararDados(); },
                       [] { return static_cast<QWidget *>(FormRegistry::into(frmCadastroOperadoras::CadastroOperadoras)); },
                       {}});
    // "Cadastros" > "Cooperativas"
    FormRegistry::add(QStringLiteral("Cooperativas1"), FormRegistry::form(frmCadCooperativas::CadCooperativas));
    // "Pacientes" > "Cadastrar Paciente": the registry as the menu opens it.
    FormRegistry::add(QStringLiteral("Pronturios1"),
                      FormRegistry::form(frmCadastroPacientes::CadastroPacientes));
    // "Pacientes" > "Prontuário": the record browser, modal.
    FormRegistry::add(QStringLiteral("Prontuario1"), FormRegistry::form(frmProntuario::Prontuario));
    // The medical record entry the agenda's "Prontuario" opens for the appointment it hands over
    // (the agenda parents it into its own tab, without a border).
    FormRegistry::add(
        Aberturas::kProntuarioInclusao,
        {.create = [](const Aberturas::ProntuarioInclusao &a) -> QWidget * {
             return FormRegistry::into(frmProntuarioInclusao::ProntuarioInclusao, a);
         },
         .after =
             [](QWidget *form, const Aberturas::ProntuarioInclusao &) {
                 Dataset *agenda = DmClinica->dsAgendaConsulta;
                 const QString nome = agenda->isOpen() && !agenda->isEmpty()
                                          ? agenda->value(QStringLiteral("Pac_Nome")).toString()
                                          : QString();
                 form->setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
                 form->setWindowTitle(QStringLiteral("Prontuário de: ") + nome);
             }});
    // "Cadastros" > "Funcionário": the list is re-opened on the session clinic once the form exists
    FormRegistry::add(QStringLiteral("Funcionrio1"),
                      {.create = [] { return FormRegistry::into(frmCadastroFuncionarios::CadastroFuncionarios); },
                       .after = [](QWidget *) { frmCadastroFuncionarios::PreparaMenu(); }});
    // "Cadastros" > "Filiais"
    FormRegistry::add(QStringLiteral("Filiais1"), FormRegistry::form(frmFilial::Filial));
    // "Cadastros" > "Clínica/Consultório"
    FormRegistry::add(QStringLiteral("Clnica1"),
                      FormRegistry::form(frmcadastroClinicaConsultorio::cadastroClinicaConsultorio));
    // "Cadastros" > "Agenda": the contacts book.
    FormRegistry::add(QStringLiteral("Agenda2"), FormRegistry::form(frmAgendaTelefonica::AgendaTelefonica));
    // "Cadastros" > "Fornecedor"
    FormRegistry::add(QStringLiteral("Fornecedorr1"), FormRegistry::form(frmCadastroFornecedor::CadastroFornecedor));
    // "Cadastros" > "Configurações"
    FormRegistry::add(QStringLiteral("Configuraes1"), FormRegistry::form(frmConfiguracoes::Configuracoes));
    // "Relatorios" > "Implantes"
    FormRegistry::add(QStringLiteral("Implantes1"), FormRegistry::form(frmRelatorioImplantes::RelatorioImplantes));
    // "Dados Pessoais" > "Relatórios da Empresa": the plain-text exports, in a tab.
    FormRegistry::add(QStringLiteral("RelatriosdaEmpresa1"),
                      FormRegistry::form(frmRelatoriosGeraisEmpresa::RelatoriosGeraisEmpresa));
    // A patient's implants, opened by the patient registry and the agenda with the patient once
    // they have set dsImplantesPaciente.
    FormRegistry::add(Aberturas::kImplantesPaciente, frmImplantesPaciente::ImplantesPaciente);
    FormRegistry::add(Aberturas::kArquivamento, ArquivamentoFormUnit::Arquivamento);
    // "Faturamento" > "Repasse" > "Repasse e relatórios de pagamento"
    FormRegistry::add(QStringLiteral("Repasseerelatriosdepagamento1"), FormRegistry::form(frmRepassev2::Repassev2));
    // "Cadastros" > "Mensagens WhatsApp"
    FormRegistry::add(QStringLiteral("MensagensWhatsApp1"),
                      FormRegistry::form(frmMensagensWhatsApp::MensagensWhatsApp));
    // The messages icon of the home page (the tray icon does the same): the centre of the
    // logged user.
    FormRegistry::add(QString::fromLatin1(MenuAcoes::MensagensIcone),
                      {.before = [] { MensagensUsuario::daSessao(); }, // nobody logged: refused before it opens
                       .create = [] { return FormRegistry::into(frmMensagens::Mensagens); }});
    // "Relatorios" > "Acessar relatórios": a new portal window per click.
    FormRegistry::add(QStringLiteral("Atendimentos1"),
                      {.create = []() -> QWidget * {
                          QString erro;
                          QWidget *portal =
                              NavegadorWeb::portal(PortalRelatorios::url(), PortalRelatorios::parametros(), &erro);
                          if (!portal)
                              Dialogs::showMessage(
                                  QStringLiteral("ERRO: Não foi possível inicializar o portal web. Detalhes: ") + erro);
                          return portal;
                      }});
    // "Dados Pessoais" > "Alterar": the form of the logged user's kind.
    FormRegistry::add(QStringLiteral("Alterar1"), {.create = []() -> QWidget * {
                          switch (Session.loginKind) {
                          case LoginKind::Administrativo:
                              return FormRegistry::into(frmAlteraDadosAdministrativo::AlteraDadosAdministrativo);
                          case LoginKind::Medico:
                              return FormRegistry::into(frmAlteradadospessoaisMedico::Alteradadospessoaismedico);
                          case LoginKind::Clinica:
                              return FormRegistry::into(frmAlteradadospessoais::Alteradadospessoais);
                          case LoginKind::None:
                              break;
                          }
                          return nullptr;
                      }});
    // "Cadastros" > "Tabelas" > "Tabelas Operadoras" and "Valorização de Tabelas" (modal)
    FormRegistry::add(QStringLiteral("abelasOperadoras1"), FormRegistry::form(frmTabelasOperadoras::TabelasOperadoras));
    FormRegistry::add(QStringLiteral("ValorizaodeTabelas1"),
                      FormRegistry::form(frmValorizaProcedimento::ValorizaProcedimento));
    // "Cadastros" > "Tabelas" > "Replicação de Tabelas", "Replicar Tabela Matriz para Filial"
    // and "Taxas/Gases/Aluguéis" (modal)
    FormRegistry::add(QStringLiteral("ReplicaodeTabelas1"),
                      FormRegistry::form(frmReplicacaoTabelas::ReplicacaoTabelas));
    FormRegistry::add(QStringLiteral("ReplicarTabelaMatrizparaFilial1"),
                      FormRegistry::form(frmReplicaTableMatrizFilial::ReplicaTableMatrizFilial));
    FormRegistry::add(QStringLiteral("axasGasesAluguis1"), FormRegistry::form(frmcadTaxas::cadTaxas));
    // Not a menu item: the operator registry's "Tabela de Procedimentos" opens it (modally) over
    // its current operator; `before` prepares the datasets and the coding standard.
    FormRegistry::add(QStringLiteral("TCadastroProcedimentos"),
                      {.before = frmCadastroProcedimentos::PreparaTabelaDoOperador,
                       .create = [] { return static_cast<QWidget *>(
                                          FormRegistry::into(frmCadastroProcedimentos::CadastroProcedimentos)); },
                       .after = {}});

    // The 3.x individual fee guide: an existing one (the older lots' "Abrir guia selecionada", the
    // guide search) and a new one (the guide search); the copy of a surgeon's fee guide.
    FormRegistry::add(Aberturas::kHonorario3x, frmGuiaHonorarioIndividual::GuiaHonorarioIndividual);
    FormRegistry::add(Aberturas::kHonorario3xNova, frmGuiaHonorarioIndividual::GuiaHonorarioIndividual);
    FormRegistry::add(Aberturas::kReplicarHonorario, frmReplicarHonorario::ReplicarHonorario);
    // The 3.x consultation guide (the agenda's and the grouped booking's "Guia", the older lots, the
    // guide search): the editor opens its own working set of the appointment's guide; a guide that
    // cannot be opened opens nothing.
    FormRegistry::add(Aberturas::kConsulta3x, frmGuiaConsultaFaturamento::GuiaConsultaFaturamento);

    // The 3.x SP/SADT guide of an appointment (the agenda's "Guias", the grouped "Guia", the older
    // lots' "Abrir guia selecionada"): its values show unless the clinic keeps them out of sight.
    FormRegistry::add(Aberturas::kSADT3x,
                      FormRegistry::FabricaTipada<Aberturas::Guia3x>{
                          .before =
                              [](const Aberturas::Guia3x &a) {
                                  frmGuiaSADTFaturamento::ValoresVisiveisSADT =
                                      !(a.GuiasValorNaoEditavel || Session.GuiasValorNaoEditavel);
                              },
                          .create = [](const Aberturas::Guia3x &a) {
                              return static_cast<QWidget *>(
                                  FormRegistry::into(frmGuiaSADTFaturamento::GuiaSADTFaturamento, a));
                          },
                          .after = {}});

    // Not a menu item: the operator registry's "Configurar" opens it (modally) over its current
    // operator of dsCadOperadora.
    FormRegistry::add(QStringLiteral("TConfigurarGuias"),
                      {.before = {},
                       .create =
                           [] {
                               Dataset *op = DmClinica->dsCadOperadora;
                               if (!op->isOpen() || op->isEmpty())
                                   throw AppError(QStringLiteral("Nenhuma operadora selecionada."));
                               return static_cast<QWidget *>(FormRegistry::into(
                                   frmConfigurarGuias::ConfigurarGuias,
                                   frmConfigurarGuias::Operadora{op->value(QStringLiteral("Op_ID")).toLongLong(),
                                                                 op->value(QStringLiteral("Op_Fantasia")).toString()}));
                           },
                       .after = {}});

    // The booking form's SP/SADT lines box of an exam appointment ("Incluir", "Alterar",
    // "Incluir procedimento") writes through the older guides.
    frmBuscaProcedimentoSADTFaturamento::registraAcoesAgendamento();

    // The agenda's "Guia de Solicitação de Exames (Não Fatura)": the exam-request guide of the
    // appointment under the agenda's cursor.
    FormRegistry::add(Aberturas::kSolicitacaoExames, {.create = frmGuiaSADTSolicitacaoExames::daAgenda});
    // The patient registry's "Exames": the exam-request guides of its current patient.
    FormRegistry::add(QStringLiteral("TListaGuiasDeSolicitacaoExames"),
                      {.before = {},
                       .create =
                           [] {
                               Dataset *pac = DmClinica->dsVestrelPaciente;
                               if (!pac->isOpen() || pac->isEmpty())
                                   throw AppError(QStringLiteral("Nenhum paciente selecionado."));
                               return static_cast<QWidget *>(new TListaGuiasDeSolicitacaoExames(
                                   pac->value(QStringLiteral("Pac_Codigo")).toLongLong()));
                           },
                       .after = {}});
    // "Modelos" > "Guia de Solicitação de Exames" (modal): the exam models.
    FormRegistry::add(QStringLiteral("GuiadeSolicitaodeExames1"),
                      FormRegistry::form(frmCadastroModelosGuiaExames::CadastroModelosGuiaExames));

    // The agenda's document items ("Atestado", "Atestado de Comparecimento", "Receituário",
    // "Justificativa de Solicitação de Exames"): the kind (R, A, J or C) and the appointment.
    FormRegistry::add(Aberturas::kModelo, frmModelo::Modelo);
    // The agenda's "Contratos e Termos": the appointment under its cursor.
    FormRegistry::add(Aberturas::kContratosTermos, frmContratosTermos::ContratosTermos);

    // "Modelos" > "Cadastrar Modelos" and "Contratos e Informativos" (modal); the model registry
    // is also opened by name by "Criar Modelo" of the document and anamnesis editors.
    FormRegistry::add(QStringLiteral("CadastrarModelos1"), FormRegistry::form(frmCadastroModelo::CadastroModelo));
    FormRegistry::add(QStringLiteral("TCadastroModelo"), FormRegistry::form(frmCadastroModelo::CadastroModelo));
    FormRegistry::add(QStringLiteral("ContratoseInformativos1"),
                      FormRegistry::form(frmModelosContratosInformativos::ModelosContratosInformativos));
    // "Modelos" > "Cadastro de Exames para Guia SP/SADT" (modal); the SP/SADT editors' "Alterar um
    // modelo" opens the same registry by its class name.
    FormRegistry::add(QStringLiteral("CadastrodeExamesparaGuiaSPSADT1"),
                      FormRegistry::form(frmCadastroExamesguiasSPSADT::CadastroExamesguiasSPSADT));
    FormRegistry::add(QStringLiteral("TCadastroExamesguiasSPSADT"),
                      FormRegistry::form(frmCadastroExamesguiasSPSADT::CadastroExamesguiasSPSADT));
    // The anamnesis list's editor: its opener prepares dsAnamnese's row.
    FormRegistry::add(Aberturas::kAnamneseEvoluir, frmAnamneseEvoluir::AnamneseEvoluir);
    // "Agenda" > "Gerar": the slot generation without the agenda's preselection.
    FormRegistry::add(QStringLiteral("GerarAgenda1"), {.create = [] {
                          return FormRegistry::into(frmAbreAgenda::AbreAgenda, frmAbreAgenda::Abertura{});
                      }});
    // "Cadastros" > "Feriados e Recessos"
    FormRegistry::add(QStringLiteral("FeriadoseRecessos1"), FormRegistry::form(frmferiadosrecessos::feriadosrecessos));
    // The agenda's "Receber" (and the grouped appointments): the appointment's receivables;
    // dsRecebimentos with its totals are pointed to that appointment's "AGD" rows.
    FormRegistry::add(Aberturas::kRecebeConsulta,
                      {.before =
                           [](const Aberturas::RecebeConsulta &a) {
                               frmRecebedeConsulta::AbreRecebimentosDaConsulta(a.ConsultaCodigoRecebe);
                           },
                       .create = [](const Aberturas::RecebeConsulta &a) -> QWidget * {
                           return FormRegistry::into(frmRecebedeConsulta::RecebedeConsulta, a);
                       }});
    // The agenda's "Localizar": the heading follows the agenda's kind.
    FormRegistry::add(Aberturas::kLocalizaConsulta, frmLocalizaConsulta::LocalizaConsulta);
    // The agenda's "Mais informações": the appointment's stamps and messages, and its label.
    FormRegistry::add(Aberturas::kInfoAgendamento,
                      {.before =
                           [](const Aberturas::InfoAgendamento &a) {
                               frminfoSobreAgendamento::abreInformacoes(a.Con_Codigo);
                           },
                       .create = [](const Aberturas::InfoAgendamento &a) -> QWidget * {
                           return FormRegistry::into(frminfoSobreAgendamento::infoSobreAgendamento, a);
                       }});
    // The waiting lists: the agenda's "Lista de espera", the booking's patients waiting for a
    // vacancy and the patient lookup's waiting-list search.
    ListaEsperaJanelas::registra();
    // "Faturamento" > "Faturar Guias" > "Lotes" and the billing-site window of the start-up.
    LotesAntigosJanelas::registra();
    // The lot exports whose outcome was not known (both standards, every lot of the clinic), read
    // again after the login and whenever the server answers again: the clerk is told what became
    // of each one settled, without opening the lot or the "Lotes" screen.
    ConferenciasPendentes::registra(LoteRegistro::kTitulo, [] {
        DbConnection &conn = *DmClinica->UniConnectionCliente;
        const qint64 cli = Session.cliId();
        return LoteRegistro::conferidas(conn, LoteRegistro::Prova::Tipo::ArquivoNovo, cli)
               + LoteRegistro::conferidas(conn, LoteRegistro::Prova::Tipo::LoteAntigo, cli);
    });
    // "Faturamento" > "Faturar Guias" > "Guias" > "Pendentes" and "Recurso": the 3.x guide search.
    frmLocalizaGuias::registra();

    // "Pacientes" > "Anamnese/Exame/Escala de Morse": the patient search (modal).
    FormRegistry::add(QStringLiteral("Anamnese1"), FormRegistry::form(frmLocalizaAnamnese::LocalizaAnamnese));
    // The anamnesis list: the patient, the kind ("D" from the agenda) and the appointment.
    FormRegistry::add(Aberturas::kAnamnese, frmAnamnese::Anamnese);
    // The record entry's "Proced/Exames", opened with the patient.
    FormRegistry::add(Aberturas::kListagemExames, frmListagemExames::ListagemExames);
    // The holder of the clinic's cloud-drive client, created among the start-up objects and
    // freed with the main window (a window of its own, never shown).
    FormRegistry::addStartupObject(FormRegistry::StartupSlot::ConfiguracoesAdicionais, [] {
        frmConfiguracoesAdicionais::ConfiguracoesAdicionais =
            new TConfiguracoesAdicionais(frmVestrelClinicaMenu::VestrelClinicaMenu);
    });
}
