/*
 * Runs a panel where a clinic follows its WhatsApp message credits, asks for packages, sets up its
 * reminder messages and prints a monthly usage report. The constructor gets the datasets and
 * builds the widgets around them; the first showing sets the clinic parameter, opens the datasets
 * and fills the controls. From then on dataset signals keep the package details, the settings and
 * the menu actions in step with the rows. User actions write through MensagensWhatsAppDados and
 * then refresh the datasets concerned, so the screen shows what is stored and not what was typed.
 */
#include "frmMensagensWhatsApp.h"

#include "AppError.h"
#include "Clock.h"
#include "DataBindings.h"
#include "DatasetTableModel.h"
#include "DinheiroBanco.h"
#include "DinheiroTexto.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "MensagensWhatsApp.h"
#include "MensagensWhatsAppDados.h"
#include "RegistryKit.h"
#include "ReportRows.h"
#include "Session.h"
#include "frmExemploMensagemWhatsAPP.h"
#include "frmImpRelatorioUsoWhatsAPP.h"
#include "frmVestrelClinicaMenu.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Gives the widget or action its object name and returns it with its own type, so that creation,
// naming and assignment fit in one expression.
template <class W>
W *namedWhatsApp(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QLabel *texto(const QString &t, QWidget *parent, bool bold = false)
{
    auto *l = new QLabel(t, parent);
    l->setWordWrap(true);
    if (bold)
        l->setStyleSheet(QStringLiteral("font-weight: bold;"));
    return l;
}

// A total of a dataset as text ("0" for none).
QString total(const Dataset *ds)
{
    // Covers a dataset that was not opened or that returned no row, where there is no value to
    // read.
    if (!ds->isOpen() || ds->isEmpty())
        return QStringLiteral("0");
    // A row can exist with a null Total, as an SQL sum over no records gives, and that counts as
    // zero as well. Other values are shown as whole numbers.
    const QVariant v = ds->value(QStringLiteral("Total"));
    return v.isNull() ? QStringLiteral("0") : QString::number(v.toLongLong());
}

const QString kTermos = QStringLiteral(
    "Ao solicitar um pacote, a clínica concorda com os termos dos parceiros que realizam o envio das mensagens e "
    "autoriza o compartilhamento com eles dos seguintes dados: o número do celular com DDD, o primeiro nome do "
    "médico, o primeiro nome do paciente, o nome e o endereço da clínica, o telefone da clínica, a data e a hora "
    "do agendamento.");

} // namespace

TMensagensWhatsApp::TMensagensWhatsApp(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TMensagensWhatsApp"));
    setWindowTitle(QStringLiteral("Mensagens WhatsApp"));
    const MensagensWhatsAppDados::Listas listas =
        MensagensWhatsAppDados::criaListas(DmClinica->UniConnectionCliente, this);
    dsTotalCreditosDisponiveis = listas.totalCreditos;
    dsPrevisao = listas.previsao;
    dsPacotesMensagens = listas.pacotes;
    dsSolicitacoesMen = listas.solicitacoes;
    dsCreditosClinica = listas.creditos;
    dsConfiguraMensagens = listas.configuracao;
    dsRelatorio = listas.relatorio;
    // Comes last because it attaches grids and signal handlers to the dataset members assigned
    // above.
    buildLayout();
}

// Creates the widgets first, then the layouts, then the grids over the datasets, and connects the
// signals at the end, so that no handler can run before the widgets it touches exist.
void TMensagensWhatsApp::buildLayout()
{
    auto *cabecalho =
        namedWhatsApp(texto(QStringLiteral("COMPRA E CONTROLE DE CRÉDITOS WHATSAPP"), this, true), "lbTitulo");
    // Setting a style sheet replaces the one that texto applied for bold, so the weight is stated
    // again together with the size.
    cabecalho->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
    auto *aviso = texto(
        QStringLiteral("A solicitação de compra de créditos pode levar até 3 dias úteis para ser efetivada"), this);

    // --- Painel de controle ---
    auto *controle = namedWhatsApp(new QGroupBox(QStringLiteral("Painel de controle"), this), "pnlControle");
    lbTotalCreditos = namedWhatsApp(new QLabel(QStringLiteral("0"), controle), "lbTotalCreditos");
    lbTotalPrevisto = namedWhatsApp(new QLabel(QStringLiteral("0"), controle), "lbTotalPrevisto");
    dtMesRelatorio = namedWhatsApp(new QDateEdit(controle), "dtMesRelatorio");
    // The control still holds a full date behind the month and year it shows; gerar uses just
    // those two parts of it.
    dtMesRelatorio->setDisplayFormat(QStringLiteral("MM/yyyy"));
    dtMesRelatorio->setCalendarPopup(true);
    btnGerar = namedWhatsApp(new QPushButton(QStringLiteral("Gerar"), controle), "btnGerar");
    rgControleEnvio =
        namedWhatsApp(new QGroupBox(QStringLiteral("Controle de envio das mensagens"), controle), "rgControleEnvio");
    rgControleEnvio->setToolTip(QStringLiteral("Ativa ou desativa o envio das mensagens"));
    rbEnvioDesativado =
        namedWhatsApp(new QRadioButton(QStringLiteral("Desativado"), rgControleEnvio), "rbEnvioDesativado");
    rbEnvioAtivado = namedWhatsApp(new QRadioButton(QStringLiteral("Ativado"), rgControleEnvio), "rbEnvioAtivado");
    rgMotivoCancelamento = namedWhatsApp(new QGroupBox(QStringLiteral("Perguntar motivo do cancelamento"), controle),
                                         "rgMotivoCancelamento");
    rgMotivoCancelamento->setToolTip(
        QStringLiteral("Ativa ou desativa a pergunta sobre o motivo do paciente ter cancelado a consulta"));
    rbMotivoDesativado =
        namedWhatsApp(new QRadioButton(QStringLiteral("Desativado"), rgMotivoCancelamento), "rbMotivoDesativado");
    rbMotivoAtivado =
        namedWhatsApp(new QRadioButton(QStringLiteral("Ativado"), rgMotivoCancelamento), "rbMotivoAtivado");
    btnSalvar = namedWhatsApp(new QPushButton(QStringLiteral("Salvar"), controle), "btnSalvar");
    btnPreVisualizar = namedWhatsApp(new QPushButton(QStringLiteral("Pré-visualizar"), controle), "btnPreVisualizar");
    // The box puts no limit of its own on the typing; salvar has the text checked before it is
    // written.
    memoPersonalizada = namedWhatsApp(new QPlainTextEdit(controle), "memoPersonalizada");

    // Radio buttons exclude each other within one parent, so each question has its own group box;
    // with a common parent, choosing one answer would clear the other question's. findChildren
    // returns them in creation order, which puts "Desativado" first.
    for (QGroupBox *g : {rgControleEnvio, rgMotivoCancelamento}) {
        auto *h = new QHBoxLayout(g);
        for (QRadioButton *rb : g->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
            h->addWidget(rb);
    }
    // Both questions start as off, so neither group is without a choice before the settings row
    // has been read.
    rbEnvioDesativado->setChecked(true);
    rbMotivoDesativado->setChecked(true);

    auto *c = new QGridLayout(controle);
    c->addWidget(texto(QStringLiteral("Total de créditos disponíveis:"), controle), 0, 0);
    c->addWidget(lbTotalCreditos, 0, 1);
    c->addWidget(texto(QStringLiteral("Total de envios previstos:*"), controle), 1, 0);
    c->addWidget(lbTotalPrevisto, 1, 1);
    c->addWidget(texto(QStringLiteral("* Total previsto leva em consideração os agendamentos de 15\n"
                                      "dias a partir da data atual e a quantidade pode variar.\n"
                                      "dependendo das respostas dos clientes."),
                       controle),
                 2, 0, 1, 2);
    auto *relatorio = new QGroupBox(QStringLiteral("Relatório de Envio de Mensagens"), controle);
    auto *r = new QHBoxLayout(relatorio);
    r->addWidget(texto(QStringLiteral("Selecione a data"), relatorio));
    r->addWidget(dtMesRelatorio);
    r->addWidget(btnGerar);
    c->addWidget(relatorio, 3, 0, 1, 2);
    c->addWidget(rgControleEnvio, 4, 0, 1, 2);
    c->addWidget(rgMotivoCancelamento, 5, 0, 1, 2);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnPreVisualizar);
    botoes->addStretch(1);
    c->addLayout(botoes, 6, 0, 1, 2);
    c->addWidget(
        texto(QStringLiteral("Para enviar uma mensagem particular junto a mensagem padrão informe abaixo: (Máx 255)"),
              controle),
        7, 0, 1, 2);
    c->addWidget(memoPersonalizada, 8, 0, 1, 2);

    // --- Painel de compras ---
    auto *compras =
        namedWhatsApp(new QGroupBox(QStringLiteral("Painel de compras (Clique com o botão direito do mouse sobre a "
                                                   "lista para mais opções)"),
                                    this),
                      "pnlCompras");
    GridPacotes = namedWhatsApp(new QTableView(compras), "GridPacotes");
    GridSolicitacoes = namedWhatsApp(new QTableView(compras), "GridSolicitacoes");
    GridCreditos = namedWhatsApp(new QTableView(compras), "GridCreditos");
    for (QTableView *g : {GridPacotes, GridSolicitacoes, GridCreditos}) {
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->horizontalHeader()->setStretchLastSection(true);
    }
    // The action is added to the grid itself, and with Qt::ActionsContextMenu the grid builds its
    // right-click menu from its own actions. Disabling the action in atualizaAcoes is therefore
    // enough to grey out the menu entry.
    actSolicitarPacote =
        namedWhatsApp(new QAction(QStringLiteral("Solicitar pacote selecionado"), GridPacotes), "actSolicitarPacote");
    GridPacotes->addAction(actSolicitarPacote);
    GridPacotes->setContextMenuPolicy(Qt::ActionsContextMenu);
    actCancelarSolicitacao = namedWhatsApp(
        new QAction(QStringLiteral("Cancelar solicitação de pacote"), GridSolicitacoes), "actCancelarSolicitacao");
    GridSolicitacoes->addAction(actCancelarSolicitacao);
    GridSolicitacoes->setContextMenuPolicy(Qt::ActionsContextMenu);
    // These labels start empty; mostraPacote fills them from the current row of the package list.
    lbCodigo = namedWhatsApp(new QLabel(compras), "lbCodigo");
    lbCreditos = namedWhatsApp(new QLabel(compras), "lbCreditos");
    lbValor = namedWhatsApp(new QLabel(compras), "lbValor");
    lbDescricao = namedWhatsApp(new QLabel(compras), "lbDescricao");
    lbDescricao->setWordWrap(true);

    auto *detalhes = new QGroupBox(QStringLiteral("Detalhes do pacote selecionado"), compras);
    auto *d = new QGridLayout(detalhes);
    d->addWidget(texto(QStringLiteral("Código:"), detalhes), 0, 0);
    d->addWidget(lbCodigo, 0, 1);
    d->addWidget(texto(QStringLiteral("Créditos:"), detalhes), 1, 0);
    d->addWidget(lbCreditos, 1, 1);
    d->addWidget(texto(QStringLiteral("Valor:"), detalhes), 2, 0);
    d->addWidget(lbValor, 2, 1);
    d->addWidget(texto(QStringLiteral("Descrição:"), detalhes), 3, 0);
    d->addWidget(lbDescricao, 3, 1);
    d->addWidget(namedWhatsApp(texto(kTermos, detalhes), "lbTermos"), 4, 0, 1, 2);

    auto *p = new QGridLayout(compras);
    p->addWidget(texto(QStringLiteral("Lista de pacotes disponíveis para compra"), compras, true), 0, 0);
    p->addWidget(GridPacotes, 1, 0);
    p->addWidget(detalhes, 1, 1);
    p->addWidget(texto(QStringLiteral("Pacote solicitado na compra e aguardando liberação"), compras, true), 2, 0, 1,
                 2);
    p->addWidget(GridSolicitacoes, 3, 0, 1, 2);
    p->addWidget(texto(QStringLiteral("Últimos 5 pacotes adquiridos"), compras, true), 4, 0, 1, 2);
    p->addWidget(GridCreditos, 5, 0, 1, 2);

    auto *paineis = new QHBoxLayout;
    paineis->addWidget(controle, 1);
    paineis->addWidget(compras, 1);
    auto *v = new QVBoxLayout(this);
    v->addWidget(cabecalho);
    v->addWidget(aviso);
    v->addLayout(paineis, 1);

    auto *gPacotes = new DatasetGrid(GridPacotes, dsPacotesMensagens, this);
    // The last column is given no width because the header stretches its last section over the
    // space that is left. The same holds for the two grids below.
    gPacotes->setColumns({{QStringLiteral("pacQtdeMensagens"), QStringLiteral("Qtde de Créditos"), 120},
                          {QStringLiteral("pacValor"), QStringLiteral("Valor")}});
    auto *gSolicitacoes = new DatasetGrid(GridSolicitacoes, dsSolicitacoesMen, this);
    gSolicitacoes->setColumns({{QStringLiteral("solDataHoraSolicitacao"), QStringLiteral("Solicitado"), 140},
                               {QStringLiteral("pacQtdeMensagens"), QStringLiteral("Qtde de Créditos"), 110},
                               {QStringLiteral("pacValor"), QStringLiteral("Valor"), 90},
                               {QStringLiteral("pacDescricao"), QStringLiteral("Descrição do pacote")}});
    auto *gCreditos = new DatasetGrid(GridCreditos, dsCreditosClinica, this);
    gCreditos->setColumns({{QStringLiteral("idDataHoraadquirido"), QStringLiteral("Comprado"), 140},
                           {QStringLiteral("idQtdeAdquirida"), QStringLiteral("Qtde Adquirida"), 110},
                           {QStringLiteral("idQtdeDisponivel"), QStringLiteral("Qtde Disponível")}});

    // The menu actions depend on whether these two lists have rows, so they are checked again when
    // the rows are reset, for instance after the last pending request has been cancelled.
    for (Dataset *ds : {dsPacotesMensagens, dsSolicitacoesMen})
        connect(ds, &Dataset::rowsReset, this, &TMensagensWhatsApp::atualizaAcoes);
    // Moving through the package list updates the details beside it, which show the row that
    // solicitarPacote would order.
    Forms::connectHandler(dsPacotesMensagens, &Dataset::currentRowChanged, this, &TMensagensWhatsApp::mostraPacote);
    // Ties the settings controls to the stored row: when the dataset's rows are reset, the radio
    // buttons and the text box are loaded from it again.
    Forms::connectHandler(dsConfiguraMensagens, &Dataset::rowsReset, this, &TMensagensWhatsApp::mostraConfiguracao);
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, &TMensagensWhatsApp::salvar);
    Forms::connectHandler(btnPreVisualizar, &QPushButton::clicked, this, &TMensagensWhatsApp::preVisualizar);
    Forms::connectHandler(btnGerar, &QPushButton::clicked, this, &TMensagensWhatsApp::gerar);
    Forms::connectHandler(actSolicitarPacote, &QAction::triggered, this, &TMensagensWhatsApp::solicitarPacote);
    Forms::connectHandler(actCancelarSolicitacao, &QAction::triggered, this, &TMensagensWhatsApp::cancelarSolicitacao);
    // The datasets have not been opened by abre yet, so this first call sets the state of both
    // actions for the time before that.
    atualizaAcoes();
}

void TMensagensWhatsApp::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first showing loads the data, so hiding the panel and showing it again keeps text
    // that was typed but not saved. The flag is set before the load, which means a failed load is
    // not tried again at the next showing.
    if (!m_aberto) {
        m_aberto = true;
        Forms::guarded([this] { abre(); });
    }
}

void TMensagensWhatsApp::abre()
{
    // The parameter is set on the datasets before they are opened. The package list is left out
    // because it is opened without a clinic, and dsRelatorio gets its parameters in gerar.
    const qint64 cliId = Session.cliId();
    for (Dataset *ds :
         {dsTotalCreditosDisponiveis, dsSolicitacoesMen, dsCreditosClinica, dsConfiguraMensagens, dsPrevisao})
        ds->setParam(QStringLiteral("pCliID"), cliId);
    dsTotalCreditosDisponiveis->close();
    dsTotalCreditosDisponiveis->open();
    // Makes the current month the default for the usage report.
    dtMesRelatorio->setDate(Clock::today());
    // Closing first forces a new read with the parameters just set, even for a dataset that was
    // already open.
    for (Dataset *ds : {dsPacotesMensagens, dsSolicitacoesMen, dsCreditosClinica, dsConfiguraMensagens, dsPrevisao}) {
        ds->close();
        ds->open();
    }
    // The two totals are plain labels without a binding, so they are written by hand here, after
    // both datasets are open. They keep these values until abre runs again, which the flag in
    // showEvent allows once per panel.
    lbTotalCreditos->setText(total(dsTotalCreditosDisponiveis));
    lbTotalPrevisto->setText(total(dsPrevisao));

    // The first opening for a clinic writes its settings row; a second user opening it at the
    // same moment finds the row written and writes nothing.
    if (dsConfiguraMensagens->isEmpty()) {
        MensagensWhatsAppDados::criaConfiguracaoInicial(
            *DmClinica->UniConnectionCliente, cliId,
            MensagensWhatsApp::linhaLog(Clock::now(), Session.LoginPor,
                                        QStringLiteral("Configurações iniciais aplicadas")));
        // Reads the row that was just written, so that the controls below start from the stored
        // settings and not from an empty dataset.
        dsConfiguraMensagens->refresh();
    }
    // Both methods also run from dataset signals; calling them here, once everything is open,
    // gives the panel its first state from the final rows.
    mostraConfiguracao();
    mostraPacote();
}

void TMensagensWhatsApp::mostraConfiguracao()
{
    // Without a settings row the method still completes: letra returns an empty string, which
    // selects "Desativado" in both groups, and the text box is cleared.
    const bool linha = dsConfiguraMensagens->isOpen() && !dsConfiguraMensagens->isEmpty();
    // Trimming lets a padded "A " count as "A". Only that letter selects "Ativado"; "D", null or
    // anything else falls to "Desativado". Checking one button clears its neighbour, so one call
    // per group is enough.
    auto letra = [&](const char *campo) {
        return linha ? dsConfiguraMensagens->value(QLatin1String(campo)).toString().trimmed() : QString();
    };
    (letra("MenAtiva") == QLatin1String("A") ? rbEnvioAtivado : rbEnvioDesativado)->setChecked(true);
    (letra("MenPergMotCancelamento") == QLatin1String("A") ? rbMotivoAtivado : rbMotivoDesativado)->setChecked(true);
    // Replaces the whole content of the box, including text that has not been saved.
    memoPersonalizada->setPlainText(linha ? MensagensWhatsApp::textoDaCaixa(
                                        dsConfiguraMensagens->value(QStringLiteral("MemPersonalizada")).toString())
                                          : QString());
}

void TMensagensWhatsApp::mostraPacote()
{
    // A list can have rows and still no current one, so recNo is tested too. In that case the four
    // labels are cleared instead of keeping the details of an earlier package.
    const bool linha =
        dsPacotesMensagens->isOpen() && !dsPacotesMensagens->isEmpty() && dsPacotesMensagens->recNo() >= 0;
    // Returns an invalid QVariant when there is no row, so the dataset is not asked for a value it
    // cannot give.
    auto valor = [&](const char *campo) {
        return linha ? dsPacotesMensagens->value(QLatin1String(campo)) : QVariant();
    };
    lbCodigo->setText(linha ? valor("pacID").toString() : QString());
    lbCreditos->setText(linha ? valor("pacQtdeMensagens").toString() : QString());
    // The price is converted by DinheiroBanco and formatted by textoMoeda, while the other fields
    // are shown as the plain text of their values.
    lbValor->setText(linha ? Forms::textoMoeda(DinheiroBanco::le(valor("pacValor"))) : QString());
    lbDescricao->setText(linha ? valor("pacDescricao").toString() : QString());
}

void TMensagensWhatsApp::atualizaAcoes()
{
    // The same conditions are tested again at the start of solicitarPacote and
    // cancelarSolicitacao, so those methods do not depend on the action being disabled in time.
    actSolicitarPacote->setEnabled(dsPacotesMensagens->isOpen() && !dsPacotesMensagens->isEmpty());
    actCancelarSolicitacao->setEnabled(dsSolicitacoesMen->isOpen() && !dsSolicitacoesMen->isEmpty());
}

void TMensagensWhatsApp::salvar()
{
    // This converted text is what gets stored and logged, while the check below is given the text
    // exactly as it stands in the box.
    const QString personalizada = MensagensWhatsApp::textoPersonalizado(memoPersonalizada->toPlainText());
    // The one check names MemPersonalizada, the column of the box.
    if (const auto recusa = MensagensWhatsApp::verificaPersonalizada(memoPersonalizada->toPlainText())) {
        RegistryKit::info(recusa->mensagem);
        // A refused text ends the method before anything is written or logged; the focus returns
        // to the box and the typing stays there to be corrected.
        memoPersonalizada->setFocus();
        return;
    }
    // "A" and "D" are the stored letters, and mostraConfiguracao compares with "A" when reading
    // them back, so the two places must agree.
    const QString ativa = rbEnvioAtivado->isChecked() ? QStringLiteral("A") : QStringLiteral("D");
    const QString pergunta = rbMotivoAtivado->isChecked() ? QStringLiteral("A") : QStringLiteral("D");
    // With sending on, the question off and the text "Bom dia", the message part reads "Salvou com
    // os dados: Controle de envio: A, envio do motivo do cancelamento: D, mensagem personalizada:
    // Bom dia". The closing line break separates it from the older log that follows it.
    const QString linha =
        MensagensWhatsApp::linhaLog(Clock::now(), Session.LoginPor,
                                    QStringLiteral("Salvou com os dados: Controle de envio: ") + ativa
                                        + QStringLiteral(", envio do motivo do cancelamento: ") + pergunta
                                        + QStringLiteral(", mensagem personalizada: ") + personalizada)
        + QStringLiteral("\r\n");
    // The log line goes on top of the stored log in the same statement, so two users' lines
    // never overwrite each other.
    MensagensWhatsAppDados::gravaConfiguracao(*DmClinica->UniConnectionCliente, Session.cliId(),
                                              {ativa, pergunta, personalizada, linha});
    // Reads the row back, so that the controls show the stored settings, before the user is told
    // that they were saved.
    dsConfiguraMensagens->refresh();
    RegistryKit::info(QStringLiteral("Dados gravados."));
}

void TMensagensWhatsApp::preVisualizar()
{
    auto *exemplo = new TExemploMensagemWhatsAPP(this);
    frmExemploMensagemWhatsAPP::ExemploMensagemWhatsAPP = exemplo;
    // Takes the text from the box and not from the dataset, so the user can look at a change
    // before saving it.
    exemplo->setLinhas(MensagensWhatsApp::exemploMensagem(memoPersonalizada->toPlainText()));
    Forms::execModal(exemplo);
}

void TMensagensWhatsApp::solicitarPacote()
{
    // Without a row there is no pacID to send, so the call ends silently.
    if (!dsPacotesMensagens->isOpen() || dsPacotesMensagens->isEmpty())
        return;
    // The package ordered is the current row of the list, the one whose details mostraPacote
    // shows.
    MensagensWhatsAppDados::solicitaPacote(*DmClinica->UniConnectionCliente, Session.cliId(),
                                           dsPacotesMensagens->value(QStringLiteral("pacID")));
    // Brings the new request into the list of pending ones, and its rowsReset signal is what lets
    // atualizaAcoes enable the cancel action when that list was empty before.
    dsSolicitacoesMen->refresh();
    dsCreditosClinica->refresh();
    RegistryKit::info(QStringLiteral("Créditos solicitados. Poderá levar até 3 dias úteis para que o pedido seja "
                                     "atendido, o valor aparecerá na próxima fatura."));
}

void TMensagensWhatsApp::cancelarSolicitacao()
{
    // The request is identified by the solID of the current row, so an empty list leaves nothing
    // to cancel.
    if (!dsSolicitacoesMen->isOpen() || dsSolicitacoesMen->isEmpty())
        return;
    // One update that finds the request only while it is still pending: a request fulfilled or
    // refused in the meantime is left as it is.
    const int linhas =
        MensagensWhatsAppDados::cancelaSolicitacao(*DmClinica->UniConnectionCliente, Session.cliId(),
                                                   dsSolicitacoesMen->value(QStringLiteral("solID")), Clock::now());
    // Both lists are refreshed whatever the result, before the message appears: if the request had
    // changed in the meantime, the user sees its present state along with the explanation.
    dsSolicitacoesMen->refresh();
    dsCreditosClinica->refresh();
    // The count returned by the update decides the message: 1 means this request was cancelled,
    // while 0 means it was no longer pending when the update ran.
    if (linhas == 1)
        RegistryKit::info(QStringLiteral("Pedido cancelado."));
    else
        RegistryKit::info(QStringLiteral("O pedido não pode ser cancelado, ele foi alterado antes do cancelamento, "
                                         "verifique se foi atendido ou recusado."));
}

void TMensagensWhatsApp::gerar()
{
    const QDate data = dtMesRelatorio->date();
    // Month and year are kept as text for the title and turned into numbers for the query: 5 May
    // 2026 gives "05" and "2026", the parameters 5 and 2026, and a title ending in "05/2026".
    const QString mes = data.toString(QStringLiteral("MM"));
    const QString ano = data.toString(QStringLiteral("yyyy"));
    // Closed before the parameters change, so that opening it runs the query for the chosen month
    // and does not keep the rows of an earlier report.
    dsRelatorio->close();
    dsRelatorio->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsRelatorio->setParam(QStringLiteral("pMes"), mes.toInt());
    dsRelatorio->setParam(QStringLiteral("pAno"), ano.toInt());
    dsRelatorio->open();
    // A month without rows ends here with a message, so no empty report is opened.
    if (dsRelatorio->isEmpty()) {
        RegistryKit::info(QStringLiteral("Nenhuma mensagem enviada no período."));
        return;
    }
    ReportListRows rows;
    // The rows are copied into memory with the dataset's field names as keys. The report looks its
    // values up as DataHora, Qtde and Descricao, so the query must return columns with those
    // names.
    const QStringList campos = dsRelatorio->fieldNames();
    for (dsRelatorio->first(); !dsRelatorio->eof(); dsRelatorio->next()) {
        QVariantMap row;
        for (const QString &campo : campos)
            row.insert(campo, dsRelatorio->value(campo));
        rows.append(row);
    }
    Dataset *empresa = DmClinica->dsEmpresa;
    // The logo is left empty here and set further down, when the main window can supply one.
    ReportLayouts::ClinicHeading heading{empresa->value(QStringLiteral("Cli_Fantasia")).toString(),
                                         empresa->value(QStringLiteral("Cli_Cabecalho")).toString(),
                                         {}};
    // The report is given the address of rows and does not take it over, so rows must live as long
    // as imp. Being declared earlier, it is destroyed later.
    TImpRelatorioUsoWhatsAPP imp(&rows, heading);
    imp.setTitulo(QStringLiteral("Relatório de envio de mensagens WhatsAPP de: ") + mes + QLatin1Char('/') + ano);
    // The main window or its logo label may not exist; the report is then shown without a logo.
    if (VestrelClinicaMenu && VestrelClinicaMenu->dbImageLogo)
        imp.setLogo(VestrelClinicaMenu->dbImageLogo->pixmap().toImage());
    imp.preview();
}
