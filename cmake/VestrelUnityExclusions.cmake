# The sources compiled on their own, outside their target's unity batches (cmake/VestrelBuild.cmake):
# each clashes with another file of its target when the two share one translation unit. Paths from
# the source root, one a line, with the reason. A file that joins a batch and clashes (a helper or
# constant of the same name in another file's anonymous namespace, a using-directive that makes a
# name ambiguous) is added here; renaming the helper and taking the line out is the better mend.
# vestrel_testsupport compiles file by file as a whole (tests/support/CMakeLists.txt): a test
# program takes only the objects it uses, and one batch object would pull in all of them.
set(VESTREL_UNITY_EXCLUDED
  src/archive/DriveOperacoes.cpp                                   # object()/isObject() helpers, as in another file of the library
  src/billing/FaturaGuiasPesquisa.cpp                              # texto, as in FaturaGuiasExibicao.cpp
  src/billing/LoteEntrega.cpp                                      # kLotes, as in LoteEdicao.cpp
  src/billing/forms/frmGeraNovaGuia.cpp                            # radio, as in frmFaturaGuias.cpp
  src/billing/forms/frmLoteNovoPadrao.cpp                          # texto, as in frmFaturaGuiasAcoes.cpp
  src/billing/forms/frmedicaolotesnovo.cpp                         # grade, valor, as in frmLotes.cpp
  src/finance/ContasGravacao.cpp                                   # using Recebimentos::reais makes reais() ambiguous in the files after it
  src/finance/RepasseLotes.cpp                                     # kLotes, as in RecebimentoAntigoGravacao.cpp
  src/finance/RepasseNovoLotes.cpp                                 # kLotes, as in RecebimentoAntigoGravacao.cpp
  src/finance/RepassePagamento.cpp                                 # kLotes, as in RecebimentoAntigoGravacao.cpp
  src/finance/forms/ContasImpressao.cpp                            # its own arial() makes the shared arial() ambiguous in the print forms after it
  src/finance/forms/ContasLista.cpp                                # nomeado, as in ContaInclusaoAlteracao.cpp
  src/finance/forms/RepasseNovoGrade.cpp                           # Linha ambiguous beside a using-directive of an earlier file
  src/finance/forms/frmAdicionaExtrasRepassev400.cpp               # aviso, nomeado, as in RepasseAnexos.cpp
  src/finance/forms/frmAssistenteRecebimentoGuia.cpp               # kCaption ambiguous beside the using of RecebimentoAntigo in an earlier file
  src/finance/forms/frmConsultaRepasses.cpp                        # aviso, nomeado, as in RepasseAnexos.cpp
  src/finance/forms/frmFluxoDeCaixa.cpp                            # aviso, as in RepasseAnexos.cpp
  src/finance/forms/frmGuiaConsultaRecebimentoGlosa.cpp            # texto, as in frmEfetuaPagamento.cpp
  src/finance/forms/frmGuiaHonorarioIndividualRecebimentoGlosa.cpp # grade ambiguous beside a using-declaration of an earlier file
  src/finance/forms/frmGuiaSADTRecebimentoGlosa.cpp                # RecebimentoAntigoTela, kColunasProc, kColunasProf, as in frmGuiaHonorarioIndividualRecebimentoGlosa.cpp
  src/finance/forms/frmImpressaoFinanceira.cpp                     # arial() ambiguous beside ContasImpressao.cpp's own arial()
  src/finance/forms/frmInformarRecebimento.cpp                     # kCaption ambiguous beside the using of RepasseNovo in an earlier file
  src/finance/forms/frmLoteRepassev400.cpp                         # RepasseNovoLotes, aviso, nomeado, as in RepasseAnexos.cpp
  src/finance/forms/frmPagamentoRepassev400.cpp                    # aviso, as in RepasseAnexos.cpp
  src/finance/forms/frmRepasseMedico.cpp                           # legenda, as in frmRecebimento.cpp
  src/finance/forms/frmimpRepasseNovo.cpp                          # its own arial() makes the shared arial() ambiguous in the print forms after it
  src/finance/forms/frmpagamentos.cpp                              # kAmarelo, kVerde, kVermelho, ..., as in frmRecebimento.cpp
  src/guides/forms/frmIncluiTaxasSADTv400.cpp                      # abre ambiguous beside the using of frmIncluiProcedimentosSADTv400 in an earlier file
  src/guides/forms/frmModeloSelecionarNP.cpp                       # Abertura ambiguous beside a using-directive of an earlier file
  src/guides/forms/frmObservacaoJustificativa.cpp                  # kLimite ambiguous beside the using of frmIndicacaoClinicaF in an earlier file
  src/guides/forms/frmSelecionaProcedimentoConsulta.cpp            # Abertura ambiguous beside a using-directive of an earlier file
  src/guides/forms/frmTISSGuiaConsultaV400.cpp                     # GuiaConsultaComum, as in frmTISSGuiaConsultaFaturamentoV400.cpp
  src/guides/forms/print/ImpOutrasDespv300.cpp                     # kMinPt, as in another print layout
  src/guides/forms/print/ImpSADTRFaturamento.cpp                   # a name another print layout defines breaks a template argument
  src/guides/forms/print/ImpressaoGuiaConsultaFastReports.cpp      # caixa, kMinPt, as in ImpGuiaConsultaRv300.cpp
  src/guides/forms/print/ImpressaoLote.cpp                         # arial, variavel, as in ImpressaoListaGuias.cpp
  src/legacy_guides/forms/frmConfigurarGuias.cpp                   # conexao, as in frmCadastroModelosGuiaExames.cpp
  src/legacy_guides/forms/frmGuiaHonorarioIndividual.cpp           # kRecemNato, kStatus, as in frmGuiaConsultaFaturamento.cpp
  src/legacy_guides/forms/frmGuiaSADTFaturamento.cpp               # kAcidente, kRecemNato, kStatus, ..., as in frmGuiaConsultaFaturamento.cpp
  src/legacy_guides/forms/frmGuiaSADTSolicitacaoExames.cpp         # conexao, named, textoData, as in frmCadastroModelosGuiaExames.cpp
  src/legacy_guides/forms/frmIncluiProcedimentosSADT.cpp           # dinheiro, as in frmIncluiProcedimentosHonorarios.cpp
  src/legacy_guides/forms/frmIncluiTaxasSADT.cpp                   # abre ambiguous beside the using of frmIncluiProcedimentosHonorarios in an earlier file
  src/legacy_guides/forms/frmListaGuiasDeSolicitacaoExames.cpp     # conexao, as in frmCadastroModelosGuiaExames.cpp
  src/legacy_guides/forms/frmLocalizaGuias.cpp                     # abre ambiguous beside the using of frmIncluiProcedimentosHonorarios in an earlier file
  src/records/forms/frmCadastroModelo.cpp                          # named() ambiguous beside another file's named()
  src/records/forms/frmEscalaMorse.cpp                             # named, as in frmAnamnese.cpp
  src/records/forms/frmImprimeAnamnese.cpp                         # arial, kTitulo, as in frmImpressaoReceituarioAtestado.cpp
  src/records/forms/frmImprimeContratosTermos.cpp                  # arial, kTitulo, as in frmImpressaoReceituarioAtestado.cpp
  src/records/forms/frmLocalizaAnamnese.cpp                        # named, as in frmEscalaMorse.cpp
  src/records/forms/frmProntuario.cpp                              # named, as in frmEscalaMorse.cpp
  src/records/forms/frmProntuarioInclusao.cpp                      # named, as in frmEscalaMorse.cpp
  src/registries/forms/frmFilial.cpp                               # grupoDeOpcoes, as in frmCadastroMedicos.cpp
  src/registries/forms/frmLocalizarPaciente.cpp                    # Abertura is ambiguous beside frmCadastroPacientes.cpp's using-directive
  src/registries/forms/frmRelatorioImplantes.cpp                   # dateEdit, as in frmImplantesPaciente.cpp
  src/registries/forms/frmRelatoriosGeraisEmpresa.cpp              # dateEdit, as in frmImplantesPaciente.cpp
  src/registries/forms/frmReplicacaoTabelas.cpp                    # TTabelasCopia, as in frmReplicaTableMatrizFilial.cpp
  src/registries/forms/frmTabelasOperadoras.cpp                    # TTabelasCopia, as in frmReplicaTableMatrizFilial.cpp
  src/registries/forms/frmbuscaProcedimento.cpp                    # kLimite, as in frmCadastroOperadoras.cpp
  src/registries/forms/frmcadTaxas.cpp                             # legenda, as in frmFinanceiroPaciente.cpp
  src/rtf/RtfWriter.cpp                                            # twips, as in RtfStreamWriter.cpp
  src/scheduling/AgendamentoGravacao.cpp                           # kTable, as in another file of the library
  src/scheduling/forms/frmAgendaConsultaAbrir.cpp                  # kNaoDisponivel, as in frmAgendaConsulta.cpp
  src/scheduling/forms/frmAgendaConsultaAgendamento.cpp            # kNaoDisponivel, as in frmAgendaConsulta.cpp
  src/scheduling/forms/frmAgendaConsultaStatus.cpp                 # kPerguntaRemover ambiguous beside the using of AbreAgenda in an earlier file
  src/scheduling/forms/frmAgendamentoAgrupado.cpp                  # its using of AgrupadoMenu makes kMsgAlteradoOutraEstacao ambiguous in the files after it
  src/scheduling/forms/frmAgendamentoSessoes.cpp                   # kCorLivre, named, as in frmAbreAgenda.cpp
  src/scheduling/forms/frmEfetuaRecebimento.cpp                    # kMsgAlteradoOutraEstacao ambiguous beside the using of AgrupadoMenu in an earlier file
  src/scheduling/forms/frmGuiasAgendaConsulta.cpp                  # legenda, as in frmAgendaConsulta.cpp
  src/scheduling/forms/frmListaEspera.cpp                          # legenda, somenteLeitura, as in frmAgendaConsulta.cpp
  src/scheduling/forms/frmRecebedeConsulta.cpp                     # legenda, as in frmAgendaConsulta.cpp
  src/scheduling/forms/frmferiadosrecessos.cpp                     # named, as in frmAbreAgenda.cpp
  src/shell/forms/Login.cpp                                        # kCaption, as in frmConfiguracoes.cpp
  src/shell/forms/frmConfiguracoes.cpp                             # kCaption, as in Login.cpp
  src/shell/forms/frmMensagensWhatsApp.cpp                         # named<W>(), as in another form of the library
  tests/billing/GuiaDominiosParidadeTest.cpp                       # Guia ambiguous beside the using of LoteNovoGuias in an earlier file
  tests/billing/LoteEdicaoTest.cpp                                 # kAgora, as in FaturaGuiasAcoesFormTest.cpp
  tests/billing/LoteEntregaFormTest.cpp                            # Guia ambiguous beside the using of LoteNovoGuias in an earlier file
  tests/billing/LoteEntregaTest.cpp                                # kAgora, as in FaturaGuiasAcoesFormTest.cpp
  tests/billing/LoteGravacaoTest.cpp                               # arquivos, kMomento, as in LoteAntigoExportacaoTest.cpp
  tests/billing/LoteNovoExportacaoTest.cpp                         # arquivos, conteudo, kCli, ..., as in LoteAntigoExportacaoTest.cpp
  tests/billing/LoteNovoGuiasTest.cpp                              # consulta ambiguous beside the using of LoteFixture in an earlier file
  tests/billing/LoteNovoPadraoFormTest.cpp                         # Guia ambiguous beside the using of LoteNovoGuias in an earlier file
  tests/billing/LoteNovoPadraoPesquisaTest.cpp                     # monta, pesquisa ambiguous beside the using of FaturaGuias in an earlier file
  tests/billing/LotesAntigosTest.cpp                               # TestDatabase, guia ambiguous beside the using of LoteFixture in an earlier file
  tests/billing/LotesTelaTest.cpp                                  # TestDatabase, guia ambiguous beside the using of LoteFixture in an earlier file
  tests/billing/LotesXmlTelaTest.cpp                               # arquivos, log, as in LoteAntigoExportacaoTest.cpp
  tests/billing/RecebimentoGuiaGravacaoTest.cpp                    # guia, kAgora, linha, ..., as in FaturaGuiasAcoesFormTest.cpp
  tests/billing/RecebimentoGuiaRegrasTest.cpp                      # despesa, item, as in RecebimentoGuiaGravacaoTest.cpp
  tests/billing/RelatoriosFaturamentoMesTest.cpp                   # consulta, limpa ambiguous beside the using of LoteFixture in an earlier file
  tests/billing/RelatoriosFaturamentoTest.cpp                      # consulta, limpa ambiguous beside the using of LoteFixture in an earlier file
  tests/billing/TissMensagemTest.cpp                               # kMomento, as in LoteAntigoExportacaoTest.cpp
  tests/data/SqlComandoTest.cpp                                    # kTabela, as in ServerErrorsTest.cpp
  tests/data/SqlNamesTest.cpp                                      # kTabela, recusa, as in SqlComandoTest.cpp
  tests/data/TransactionRetryTest.cpp                              # kTabela, as in SqlComandoTest.cpp
  tests/finance/FluxoCaixaTest.cpp                                 # kMsgSemTexto ambiguous beside the using of ContasPesquisa in an earlier file
  tests/finance/RecebimentoAntigoFormTest.cpp                      # corDaLinha, as in AssistenteRecebimentoGuiaTest.cpp
  tests/finance/RecebimentoAntigoGravacaoTest.cpp                  # guia, linha, as in AssistenteRecebimentoGuiaTest.cpp
  tests/finance/RecebimentoAntigoRegrasTest.cpp                    # kMsgValorInvalido ambiguous beside the using of RecebimentoGuia in an earlier file
  tests/finance/RecebimentoConsultaFormTest.cpp                    # kLote, as in RecebimentoAntigoGravacaoTest.cpp
  tests/finance/RecebimentoHonorarioFormTest.cpp                   # kLote, as in RecebimentoAntigoGravacaoTest.cpp
  tests/finance/RecebimentoInclusaoAlteracaoTest.cpp               # Script, as in PagamentoInclusaoAlteracaoTest.cpp
  tests/finance/RecursoGuiaAntigaTest.cpp                          # linha ambiguous beside the using of RecebimentoAntigoTeste in an earlier file
  tests/finance/RecursoHonorarioAntigoTest.cpp                     # RecursoAntigoTeste, copias, guia, as in AssistenteRecebimentoGuiaTest.cpp
  tests/finance/RelatorioRepasseTest.cpp                           # kGuia, as in RecursoGuiaAntigaTest.cpp
  tests/finance/RepasseExtrasTest.cpp                              # kLote, as in RecebimentoAntigoGravacaoTest.cpp
  tests/finance/RepasseLotesTest.cpp                               # colunas, as in ContasGravacaoTest.cpp
  tests/finance/RepasseMedicoPagamentoTest.cpp                     # sql ambiguous beside a using-declaration of an earlier file
  tests/finance/RepasseMedicoTest.cpp                              # sql ambiguous beside a using-declaration of an earlier file
  tests/finance/RepasseMovimentoTest.cpp                           # kLote, as in RecebimentoAntigoGravacaoTest.cpp
  tests/finance/RepasseNovoFormTest.cpp                            # kLote, as in RecebimentoAntigoGravacaoTest.cpp
  tests/finance/RepasseNovoLotesTest.cpp                           # guia, kMed ambiguous beside the using of RecebimentoAntigoTeste in an earlier file
  tests/finance/RepasseNovoRegrasTest.cpp                          # totais ambiguous beside the using of RecebimentoGuia in an earlier file
  tests/finance/RepassePagamentoNovoTest.cpp                       # kGuia, as in RecursoGuiaAntigaTest.cpp
  tests/guides/GuiaAlteracaoTest.cpp                               # kTabelas, as in EstradaSADTTest.cpp
  tests/guides/GuiaAntigaTest.cpp                                  # kTabelas, as in EstradaSADTTest.cpp
  tests/guides/GuiaConsultaFaturamentoV400Test.cpp                 # kTabelas, as in EstradaSADTTest.cpp
  tests/guides/GuiaConsultaV400Test.cpp                            # kTabelas, as in EstradaSADTTest.cpp
  tests/guides/GuiaEdicaoTest.cpp                                  # kTabelas, as in EstradaSADTTest.cpp
  tests/guides/GuiaHonorarioV400Test.cpp                           # kTabelas, as in EstradaSADTTest.cpp
  tests/guides/GuiaRegrasTest.cpp                                  # RegistroTeste, as in GuiaConsultaRegrasTest.cpp
  tests/guides/GuiaSADTImpressaoTest.cpp                           # kTabelas, as in EstradaSADTTest.cpp
  tests/guides/GuiaSPSADTV400Test.cpp                              # kTabelas, as in EstradaSADTTest.cpp
  tests/guides/GuiasGeracaoTest.cpp                                # mensagemSemVersao ambiguous beside the using of GuiaConsultaRegras in an earlier file
  tests/guides/GuiasRecursoTest.cpp                                # kTabelasGuias, as in GuiasGeracaoTest.cpp
  tests/guides/GuiasRotinasTest.cpp                                # kTabelasGuias, as in GuiasGeracaoTest.cpp
  tests/guides/HonorarioEdicaoTest.cpp                             # kTabelas, as in EstradaSADTTest.cpp
  tests/guides/HonorarioRegrasTest.cpp                             # kTabelas, as in EstradaSADTTest.cpp
  tests/guides/ImpOutrasDespTest.cpp                               # ImpOutrasDespTest, despesa, guia, ..., as in another file of the program
  tests/guides/ImpSADTRFaturamentoTest.cpp                         # ImpSADTRFaturamentoTest, carrega, kGuia, ..., as in another file of the program
  tests/guides/ImpressaoGuiasTest.cpp                              # logoPng, as in ImpOutrasDespTest.cpp
  tests/guides/IncluiProcedimentosTest.cpp                         # linhasDa, as in another file of the program
  tests/guides/IncluiTaxasTest.cpp                                 # despesa, as in ImpOutrasDespTest.cpp
  tests/guides/LinhaPrecoTest.cpp                                  # linha, as in another file of the program
  tests/guides/LinhaProcedimentoRegrasTest.cpp                     # Caso, as in another test of the program
  tests/guides/LinhaProcedimentoTest.cpp                           # coluna, as in CadastroExamesTest.cpp
  tests/guides/LinhasGuiaPaginasTest.cpp                           # linhasDa, as in IncluiProcedimentosTest.cpp
  tests/guides/LinhasSADTTest.cpp                                  # despesa, linhaDe, linhasDa, as in IncluiProcedimentosTest.cpp
  tests/guides/LoteVinculoTest.cpp                                 # guia, kTabelas, as in ImpOutrasDespTest.cpp
  tests/guides/ModeloSelecionarNPTest.cpp                          # exec, itens, as in CadastroExamesTest.cpp
  tests/guides/ModelosSADTTest.cpp                                 # exec, guia, as in ImpOutrasDespTest.cpp
  tests/guides/SADTEdicaoTest.cpp                                  # kTabelas, as in EstradaSADTTest.cpp
  tests/guides/SADTRegrasTest.cpp                                  # RegistroTeste, as in GuiaConsultaRegrasTest.cpp
  tests/legacy_guides/ConfigurarGuiasTest.cpp                      # kOutra, as in AgendarLinhasSADTTest.cpp
  tests/legacy_guides/GuiaAntigaAlteracaoTest.cpp                  # kOutra, as in AgendarLinhasSADTTest.cpp
  tests/legacy_guides/GuiaAntigaConjuntoTest.cpp                   # kConsulta, as in AgendarLinhasSADTTest.cpp
  tests/legacy_guides/GuiaConsultaRegrasTest.cpp                   # RegrasGuiaAntiga, as in GuiaAntigaRegrasTest.cpp
  tests/legacy_guides/GuiaHonorarioFormsTest.cpp                   # Editor, as in GuiaConsultaFormsTest.cpp
  tests/legacy_guides/GuiaSADTAntigaTest.cpp                       # kGuia, linhasDa, as in GuiaConsultaFormsTest.cpp
  tests/legacy_guides/GuiaSADTFaturamentoTest.cpp                  # kGuia, linhas, as in GuiaConsultaFormsTest.cpp
  tests/legacy_guides/GuiasLocalizacaoTest.cpp                     # linhas, as in GuiaHonorarioFormsTest.cpp
  tests/legacy_guides/HonorarioRegrasTest.cpp                      # kHon, as in GuiaHonorarioFormsTest.cpp
  tests/legacy_guides/LinhasGuiaAntigaTest.cpp                     # kGuia, linhasDa, as in GuiaConsultaFormsTest.cpp
  tests/legacy_guides/LocalizaGuiasFormTest.cpp                    # valor, as in GuiaHonorarioFormsTest.cpp
  tests/legacy_guides/SolicitacaoExamesFormsTest.cpp               # kConsulta, as in AgendarLinhasSADTTest.cpp
  tests/legacy_guides/SolicitacaoExamesTest.cpp                    # coluna, kConsulta, as in AgendarLinhasSADTTest.cpp
  tests/records/ProntuarioBrowserTest.cpp                          # executa, valor, as in ProntuarioBancoTest.cpp
  tests/records/ProntuarioInclusaoTest.cpp                         # executa, valor, as in ProntuarioBancoTest.cpp
  tests/records/ProntuarioRegrasTest.cpp                           # Falha, mensagem ambiguous beside the using of ModelosRegras in an earlier file
  tests/registries/CadastroFornecedorTest.cpp                      # db, dbValue, as in AgendaTelefonicaTest.cpp
  tests/registries/CadastroOperadorasTest.cpp                      # dbValue, as in AgendaTelefonicaTest.cpp
  tests/registries/CadastroPacientesTest.cpp                       # dbValue, as in AgendaTelefonicaTest.cpp
  tests/registries/CepConsultaTest.cpp                             # kEncontrado, as in CadastroClinicaTest.cpp
  tests/registries/CooperativasTest.cpp                            # dbValue, kHoje, as in AgendaTelefonicaTest.cpp
  tests/registries/ImplantesTest.cpp                               # db, dbValue, as in AgendaTelefonicaTest.cpp
  tests/registries/MenuMedicosTest.cpp                             # nomes, as in CadastroGruposTest.cpp
  tests/registries/RegrasFuncionarioClinicaTest.cpp                # Campo ambiguous beside the using of ProcedimentosRegras in an earlier file
  tests/registries/RotinasProcedimentosTest.cpp                    # kSaudeVida, as in RotinaReplicacaoTest.cpp
  tests/registries/TabelasOperadorasTest.cpp                       # kDiagnosticos, as in ReplicacaoTabelasTest.cpp
  tests/scheduling/AgendaAcoesRegrasTest.cpp                       # Recusa ambiguous beside the using of AbreAgenda in an earlier file
  tests/scheduling/AgendaConsultaTest.cpp                          # its kJose, kMarina, kHoje make AgendaTeste's ambiguous in the files after it
  tests/scheduling/AgendaIconesTest.cpp                            # kHoje, as in AgendaConsultaTest.cpp
  tests/scheduling/AgendaTransferenciaTest.cpp                     # kPerguntaRemover ambiguous beside the using of AbreAgenda in an earlier file
  tests/scheduling/AgendamentoGravacaoTest.cpp                     # AppointmentStatus ambiguous beside the using of AppointmentStatus in an earlier file
  tests/scheduling/AgendarGravacaoTest.cpp                         # AgendaDb, as in AgendaCorridaTest.cpp
  tests/scheduling/AgendarRegrasTest.cpp                           # Foco ambiguous beside the using of AbreAgenda in an earlier file
  tests/scheduling/AppointmentModelTest.cpp                        # AppointmentStatus ambiguous beside a using-declaration of an earlier file
  tests/scheduling/GeraAgendaRoutinesTest.cpp                      # kJose, kMarina, kSegunda, as in AgendaConsultaTest.cpp
  tests/scheduling/GuiasAgendaTest.cpp                             # kNaoDisponivel, as in AgendaAbridoresTest.cpp
  tests/scheduling/ListaEsperaFormTest.cpp                         # kAgora, as in AgendarGravacaoTest.cpp
  tests/scheduling/ListaEsperaRotinasTest.cpp                      # kDia, as in AgendarRegrasTest.cpp
  tests/scheduling/RecebimentoGravacaoTest.cpp                     # kComSerie, kSemRecebimentos, as in RecebedeConsultaTest.cpp
  tests/shell/LoginTest.cpp                                        # kCaption, as in ConfiguracoesTest.cpp
  tests/shell/PortalTest.cpp                                       # Kind, as in another test of the program
  tests/support/HttpDouble.cpp                                     # methodName(), as in another file of the test support
  tests/support/TestDatabase.cpp                                   # run() overloads clash with another file's run()
)
