#include "frmGuiaConsultaFaturamento.h"

#include "AppError.h"
#include "ConfiguraGuiaLeitura.h"
#include "Dataset.h"
#include "DialogMessage.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "GuiaAntiga.h"
#include "GuiaAntigaTela.h"
#include "GuiaConsultaEdicao.h"
#include "GuiaAntigaDominios.h"
#include "ImpGuiaConsultaRv300.h"
#include "RegistryKit.h"
#include "Session.h"
#include "frmIncluiProcedimentosSADTv400.h"
#include "frmbuscaProcedimento.h"
#include "myProcsNumeros.h"

#include <QButtonGroup>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using GuiaAntigaTela::codigoDe;
using GuiaAntigaTela::linhaAtual;

namespace {

const QStringList kRecemNato{QStringLiteral("S"), QStringLiteral("N")};
const QStringList kAcidente{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9")};
const QStringList kTipoConsulta{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
const QStringList kStatus{QStringLiteral("N"), QStringLiteral("L")};

QString textoData(const QVariant &v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString textoValor(const QVariant &v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return {};
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    return GuiaConsultaEdicao::textoValor(v.toDouble());
}

QString moeda(const QVariant &v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return {};
    if (v.typeId() == QMetaType::QString) {
        const std::optional<double> d = myProcs::LeValorMoeda(v.toString().trimmed());
        return d ? myProcs::FormataMoeda(*d) : QString();
    }
    return myProcs::FormataMoeda(v.toDouble());
}

void mostraFalha(const RegrasGuiaAntiga::Falha &f)
{
    switch (f.aviso) {
    case RegrasGuiaAntiga::Aviso::Erro:
        RegistryKit::error(f.mensagem);
        break;
    case RegrasGuiaAntiga::Aviso::Mensagem:
        Dialogs::showMessage(f.mensagem);
        break;
    case RegrasGuiaAntiga::Aviso::Nenhum:
        break;
    }
}

} // namespace

namespace frmGuiaConsultaFaturamento {

QString mensagemCarga()
{
    return QStringLiteral("Não foi possível recuperar os dados para a guia, tente novamente.");
}

void carrega(const Aberturas::Guia3x &abertura)
{
    bool carregada = false;
    TDialogMessage::ShowWaitMessage(QStringLiteral("Carregando dados da guia ..."), [&] {
        carregada = meusProcedimentos::CarregaGuiaConsulta(abertura.Con_Codigo);
    });
    if (!carregada)
        throw AppError(mensagemCarga());
}

} // namespace frmGuiaConsultaFaturamento

TGuiaConsultaFaturamento::TGuiaConsultaFaturamento(const Aberturas::Guia3x &abertura, QWidget *parent)
    : QDialog(parent), m_abertura(abertura)
{
    setObjectName(QStringLiteral("TGuiaConsultaFaturamento"));
    setWindowTitle(QStringLiteral("Guia de Consulta Faturamento"));
    buildLayout();
    connectHandlers();
    if (abertura.GuiasValorNaoEditavel)
        for (QWidget *w : std::initializer_list<QWidget *>{editConProValor, Label76, DBText8, DBText15})
            w->hide();
}

TGuiaConsultaFaturamento::~TGuiaConsultaFaturamento()
{
    // the shared row is never left with pending changes
    CatalogDataset *ds = DmClinica ? DmClinica->dsExibeDadosGuia : nullptr;
    if (ds && ds->isOpen() && ds->state() != Dataset::State::Browse)
        ds->cancel();
}

void TGuiaConsultaFaturamento::buildLayout()
{
    auto caixa = [this](const char *nome, int largura) { return Forms::lineEdit(this, nome, largura); };
    auto rotulo = [this](const char *nome) { return Forms::namedLabel(this, nome); };
    auto grupo = [this](const char *nome, const QString &titulo, const QStringList &itens, int colunas) {
        return GuiaAntigaTela::grupo(this, nome, titulo, itens, colunas);
    };
    QLabel *titulo = Forms::boldLabel(this, QStringLiteral("GUIA DE CONSULTA FATURAMENTO"), 2);

    editConNumGuia = caixa("editConNumGuia", 20);
    editConNumAtribuidoOperadora = caixa("editConNumAtribuidoOperadora", 20);
    editConNumCat = caixa("editConNumCat", 20);
    editConValidCat = caixa("editConValidCat", 10);
    editConValidCat->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    editConCodigoSol = caixa("editConCodigoSol", 20);
    editConContratadoSol = caixa("editConContratadoSol", 50);
    editConCnesSol = caixa("editConCnesSol", 10);
    editConProTabela = caixa("editConProTabela", 2);
    editConProCodigo = caixa("editConProCodigo", 10);
    editConProDescri = caixa("editConProDescri", 100);
    editConProValor = caixa("editConProValor", 20);
    MemObservacao = Forms::plainTextEdit(this, "MemObservacao", 60);
    rgRecemNat = grupo("rgRecemNat", QStringLiteral("6-Atend. do Recem Nato"),
                       {QStringLiteral("Sim"), QStringLiteral("Não")}, 2);
    rgConIndicaAcidente = grupo("rgConIndicaAcidente", QStringLiteral("17-Indicação de Acidente"),
                                {QStringLiteral("Acid. ou Doença Rel. Trabalho"), QStringLiteral("Trânsito"),
                                 QStringLiteral("Outros"), QStringLiteral("Não Acidente")},
                                2);
    rgConTipoConsulta = grupo("rgConTipoConsulta", QStringLiteral("19-Tipo de Consulta"),
                              {QStringLiteral("Primeira Consulta"), QStringLiteral("Retorno"),
                               QStringLiteral("Pré-Natal"), QStringLiteral("Por Encaminhamento")},
                              2);
    rgConStatusGuia = grupo("rgConStatusGuia", QStringLiteral("Status da Guia"),
                            {QStringLiteral("Aguardando"), QStringLiteral("Liberada para Lote")}, 2);
    lbRegANS = rotulo("lbRegANS");
    lbPacNome = rotulo("lbPacNome");
    lbPacCodigo = rotulo("lbPacCodigo");
    lbOperadora = rotulo("lbOperadora");
    dbImageLogo = rotulo("dbImageLogo");
    dbImageLogo->setFixedSize(145, 58);
    lbMedNome = rotulo("lbMedNome");
    lbMedConselho = rotulo("lbMedConselho");
    lbMedCRMNum = rotulo("lbMedCRMNum");
    lbMedCRMUF = rotulo("lbMedCRMUF");
    lbCbo = rotulo("lbCbo");
    lbConCodigo = rotulo("lbConCodigo");
    lbConData = rotulo("lbConData");
    lbLote = rotulo("lbLote");
    Label76 = new QLabel(QStringLiteral("22-Valor:"), this);
    Label76->setObjectName(QStringLiteral("Label76"));
    DBText8 = rotulo("DBText8");
    DBText15 = rotulo("DBText15");

    auto botao = [this](const char *nome, const QString &texto) {
        return Forms::button(this, nome, texto, Forms::BarButtonNoAutoDefault);
    };
    GuiaAntigaTela::botoes(this, Button1, Button2, btnConImprime, QStringLiteral("Imprimir"), Button3);
    btnConGeraNumero = botao("btnConGeraNumero", QStringLiteral("Copiar -->"));
    btnConProcedimento = botao("btnConProcedimento", QStringLiteral("Localizar"));

    QHBoxLayout *topo = GuiaAntigaTela::topo(this, dbImageLogo, lbOperadora, titulo, lbConCodigo);
    topo->addWidget(new QLabel(QStringLiteral("Data de realização:"), this));
    topo->addWidget(lbConData);
    topo->addWidget(new QLabel(QStringLiteral("Lote:"), this));
    topo->addWidget(lbLote);

    pnDados = new QWidget(this);
    pnDados->setObjectName(QStringLiteral("pnDados"));
    auto *grade = new QGridLayout(pnDados);
    grade->setContentsMargins(0, 0, 0, 0);
    auto poe = [&](int linha, int coluna, const QString &texto, QWidget *w, int span = 1) {
        Forms::addCaptioned(grade, pnDados, linha, coluna, texto, w, span);
    };
    auto par = [&](QWidget *a, QWidget *b) { return Forms::sideBySide(pnDados, a, b); };
    poe(0, 0, QStringLiteral("1-ANS:"), lbRegANS);
    poe(0, 1, QStringLiteral("2-Nº Guia Prestador:"), par(editConNumGuia, btnConGeraNumero));
    poe(0, 2, QStringLiteral("3-Nº Atribuido pela operadora:"), editConNumAtribuidoOperadora);
    poe(1, 0, QStringLiteral("4-Nº Cat:"), editConNumCat);
    poe(1, 1, QStringLiteral("5-Validade:"), editConValidCat);
    grade->addWidget(rgRecemNat, 2, 2, 2, 1);
    poe(2, 0, QStringLiteral("7-Nome:"), par(lbPacNome, lbPacCodigo), 2);
    poe(3, 0, QStringLiteral("9-Código na operadora:"), editConCodigoSol);
    poe(3, 1, QStringLiteral("10-Contratado"), editConContratadoSol);
    poe(3, 2, QStringLiteral("11. Código CNES:"), editConCnesSol);
    poe(4, 0, QStringLiteral("12-Profissional"), lbMedNome);
    poe(4, 1, QStringLiteral("13-Conselho"), lbMedConselho);
    poe(4, 2, QStringLiteral("14-Número"), lbMedCRMNum);
    poe(5, 0, QStringLiteral("15-UF"), lbMedCRMUF);
    poe(5, 1, QStringLiteral("16-CBO"), lbCbo);
    grade->addWidget(rgConIndicaAcidente, 12, 0, 1, 2);
    grade->addWidget(rgConTipoConsulta, 12, 2, 1, 1);
    poe(7, 0, QStringLiteral("20-Tabela:"), editConProTabela);
    poe(7, 1, QStringLiteral("21-Código:"), par(editConProCodigo, btnConProcedimento));
    poe(7, 2, QStringLiteral("Descrição:"), editConProDescri);
    grade->addWidget(Label76, 16, 0);
    grade->addWidget(editConProValor, 17, 0);
    poe(9, 0, QStringLiteral("23-Observação/Justificativa"), MemObservacao, 2);
    grade->addWidget(rgConStatusGuia, 18, 2, 2, 1);

    auto *totais = new QHBoxLayout;
    totais->addWidget(new QLabel(QStringLiteral("Total de Procedimentos"), this));
    totais->addWidget(DBText8);
    totais->addWidget(new QLabel(QStringLiteral("Total da Guia"), this));
    totais->addWidget(DBText15);
    totais->addStretch(1);

    QHBoxLayout *botoes = GuiaAntigaTela::barra({Button1, Button2, btnConImprime, Button3});

    auto *principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(pnDados, 1);
    principal->addLayout(totais);
    principal->addLayout(botoes);
}

void TGuiaConsultaFaturamento::connectHandlers()
{
    using T = TGuiaConsultaFaturamento;
    GuiaAntigaTela::ligaBotoes(this);
    Forms::connectHandler(btnConGeraNumero, &QPushButton::clicked, this, &T::btnConGeraNumeroClick);
    Forms::connectHandler(btnConProcedimento, &QPushButton::clicked, this, &T::btnConProcedimentoClick);
    Forms::connectHandler(editConProCodigo, &QLineEdit::returnPressed, this, &T::editConProCodigoEnter);
    for (QLineEdit *e : findChildren<QLineEdit *>())
        connect(e, &QLineEdit::textChanged, this, [this] { alterado(); });
    connect(MemObservacao, &QPlainTextEdit::textChanged, this, [this] { alterado(); });
    for (TGrupoOpcoes *g : {rgRecemNat, rgConIndicaAcidente, rgConTipoConsulta, rgConStatusGuia})
        connect(g->grupo(), &QButtonGroup::idToggled, this, [this](int, bool) { alterado(); });
}

void TGuiaConsultaFaturamento::alterado()
{
    if (!m_mostrando)
        m_editando = true;
}

void TGuiaConsultaFaturamento::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrada)
        return;
    m_mostrada = true;
    Forms::guarded([this] { FormShow(); });
}

void TGuiaConsultaFaturamento::FormShow()
{
    CatalogDataset &ds = *DmClinica->dsExibeDadosGuia;
    QVariantMap guia = linhaAtual(ds);
    if (ds.isOpen() && ds.state() != Dataset::State::Browse)
        ds.cancel();
    m_armazenada = linhaAtual(ds);
    if (guia.isEmpty())
        throw AppError(frmGuiaConsultaFaturamento::mensagemCarga());

    bool travada = true;
    if (guia.value(QStringLiteral("Con_FatFinaliz")).toString().trimmed() == QLatin1String("F"))
        RegistryKit::info(QStringLiteral("Esta guia já se encontra finalizada."));
    else if (guia.value(QStringLiteral("ID_Lote")).toLongLong() > 0)
        RegistryKit::info(GuiaAntigaAlteracao::Alvo::mensagemEmLote());
    else
        travada = false;
    Button1->setEnabled(!travada);
    pnDados->setEnabled(!travada);

    DbConnection &conn = *DmClinica->UniConnectionCliente;
    const qint64 cli = Session.cliId();
    const qint64 op = guia.value(QStringLiteral("Op_ID")).toLongLong();
    // the guide's own doctor, wherever the guide was opened from
    const QString recusa = GuiaConsultaEdicao::aplicaCooperativa(
        guia, GuiaConsultaEdicao::cooperativa(conn, cli, op, guia.value(QStringLiteral("Med_ID")).toLongLong()));
    if (!recusa.isEmpty())
        RegistryKit::info(recusa);

    const ConfiguraGuia::Restricoes regras = ConfiguraGuia::le(conn, cli, op, QStringLiteral("C"));
    GuiaConsultaEdicao::Paciente paciente;
    const CatalogDataset &pac = *DmClinica->dsPacienteGuia;
    if (pac.isOpen() && !pac.isEmpty()) {
        paciente.opCodOp = pac.value(QStringLiteral("Op_CodOP")).toLongLong();
        paciente.matricula = pac.value(QStringLiteral("Pac_Matricula")).toString();
        paciente.validade = pac.value(QStringLiteral("Pac_Validade"));
        paciente.opCodOp2 = pac.value(QStringLiteral("Op_CodOP2")).toLongLong();
        paciente.matricula2 = pac.value(QStringLiteral("Pac_Matricula2")).toString();
        paciente.validade2 = pac.value(QStringLiteral("Pac_Validade2"));
    }
    const GuiaConsultaEdicao::Exibicao e = GuiaConsultaEdicao::padroes(guia, regras, paciente);
    m_guia = guia;
    mostra(guia);
    editConNumGuia->setReadOnly(e.numeroGuiaSoLeitura);
    editConNumAtribuidoOperadora->setReadOnly(e.numeroOperadoraSoLeitura);
    btnConGeraNumero->setEnabled(!e.numeroOperadoraSoLeitura);
    if (!e.codigoPadrao.isEmpty())
        procura(e.codigoPadrao);
    m_editando = true; // the row is in edit from the opening to the first save
}

void TGuiaConsultaFaturamento::mostra(const QVariantMap &g)
{
    m_mostrando = true;
    auto t = [&](const char *c) { return g.value(QLatin1String(c)).toString(); };
    editConNumGuia->setText(t("Con_NumGuia"));
    editConNumAtribuidoOperadora->setText(t("Con_NumAtribOp"));
    editConNumCat->setText(t("Pac_Matricula"));
    const QVariant validade = g.value(QStringLiteral("Pac_Validade"));
    editConValidCat->setText(validade.typeId() == QMetaType::QString ? validade.toString() : textoData(validade));
    editConCodigoSol->setText(t("Con_ContratSolOpCNPJ"));
    editConContratadoSol->setText(t("Con_ContratadoSol"));
    editConCnesSol->setText(t("Con_Contratado_Cnes"));
    editConProTabela->setText(t("Pro_TabelaTISS"));
    editConProCodigo->setText(t("Pro_Codigo"));
    editConProDescri->setText(t("Pro_Nome"));
    editConProValor->setText(textoValor(g.value(QStringLiteral("Pro_Valor"))));
    MemObservacao->setPlainText(t("Con_ObservacaoGuia"));
    rgRecemNat->setItemIndex(int(kRecemNato.indexOf(t("Con_AtendRN").trimmed())));
    rgConIndicaAcidente->setItemIndex(int(kAcidente.indexOf(t("Con_IndicaAcidente").trimmed())));
    rgConTipoConsulta->setItemIndex(int(kTipoConsulta.indexOf(t("Con_TipoConsulta").trimmed())));
    rgConStatusGuia->setItemIndex(int(kStatus.indexOf(t("Con_LiberaLote").trimmed())));
    lbConCodigo->setText(t("Con_Codigo"));
    lbConData->setText(textoData(g.value(QStringLiteral("Con_Data"))));
    lbLote->setText(t("ID_Lote"));
    lbCbo->setText(t("Cbo_Codigo"));
    DBText8->setText(moeda(g.value(QStringLiteral("Pro_Valor"))));
    DBText15->setText(moeda(g.value(QStringLiteral("Con_TotalGeral"))));
    const CatalogDataset &pac = *DmClinica->dsPacienteGuia;
    const bool temPac = pac.isOpen() && !pac.isEmpty();
    lbPacNome->setText(temPac ? pac.value(QStringLiteral("Pac_Nome")).toString() : QString());
    lbPacCodigo->setText(t("Pac_Codigo"));
    lbRegANS->setText(GuiaAntigaTela::mostraOperadora(lbOperadora, dbImageLogo));
    const CatalogDataset &med = *DmClinica->dsMedicoGuia;
    const bool temMed = med.isOpen() && !med.isEmpty();
    auto m = [&](const char *c) { return temMed ? med.value(QLatin1String(c)).toString() : QString(); };
    lbMedNome->setText(m("Med_Nome"));
    lbMedConselho->setText(m("Med_Conselho"));
    lbMedCRMNum->setText(m("Med_CRMNum"));
    lbMedCRMUF->setText(m("Med_CRMUF"));
    m_mostrando = false;
}

QVariantMap TGuiaConsultaFaturamento::coleta() const
{
    QVariantMap g = m_guia;
    g[QStringLiteral("Con_NumGuia")] = editConNumGuia->text();
    g[QStringLiteral("Con_NumAtribOp")] = editConNumAtribuidoOperadora->text();
    g[QStringLiteral("Pac_Matricula")] = editConNumCat->text();
    const QString validade = editConValidCat->text().trimmed();
    const QDate d = QDate::fromString(validade, QStringLiteral("dd/MM/yyyy"));
    g[QStringLiteral("Pac_Validade")] = validade.isEmpty() ? QVariant(QMetaType::fromType<QDate>())
                                        : d.isValid()      ? QVariant(d)
                                                           : QVariant(validade);
    g[QStringLiteral("Con_ContratSolOpCNPJ")] = editConCodigoSol->text();
    g[QStringLiteral("Con_ContratadoSol")] = editConContratadoSol->text();
    g[QStringLiteral("Con_Contratado_Cnes")] = editConCnesSol->text();
    g[QStringLiteral("Pro_TabelaTISS")] = editConProTabela->text();
    g[QStringLiteral("Pro_Codigo")] = editConProCodigo->text();
    g[QStringLiteral("Pro_Nome")] = editConProDescri->text();
    g[QStringLiteral("Pro_Valor")] = editConProValor->text();
    g[QStringLiteral("Con_ObservacaoGuia")] = MemObservacao->toPlainText();
    g[QStringLiteral("Con_AtendRN")] = codigoDe(kRecemNato, rgRecemNat->itemIndex());
    g[QStringLiteral("Con_IndicaAcidente")] = codigoDe(kAcidente, rgConIndicaAcidente->itemIndex());
    g[QStringLiteral("Con_TipoConsulta")] = codigoDe(kTipoConsulta, rgConTipoConsulta->itemIndex());
    g[QStringLiteral("Con_LiberaLote")] = codigoDe(kStatus, rgConStatusGuia->itemIndex());
    return g;
}

void TGuiaConsultaFaturamento::Button1Click()
{
    if (!Button1->isEnabled())
        return;
    QVariantMap g = coleta();
    DbConnection &conn = *DmClinica->UniConnectionCliente;
    const qint64 cli = Session.cliId();
    const ConfiguraGuia::Restricoes regras =
        ConfiguraGuia::le(conn, cli, g.value(QStringLiteral("Op_ID")).toLongLong(), QStringLiteral("C"));
    std::optional<RegrasGuiaAntiga::Falha> falha = GuiaConsultaEdicao::valida(g, regras);
    // then the codes the operator's TISS version refuses
    if (!falha) {
        const auto codigos =
            GuiaAntigaDominios::falhas(conn, cli, QStringLiteral("C"), g, g.value(QStringLiteral("Op_ID")).toLongLong(),
                                       g.value(QStringLiteral("Con_Codigo")).toLongLong());
        if (!codigos.isEmpty())
            falha = codigos.first();
    }
    if (g.value(QStringLiteral("Con_LiberaLote")).toString() != codigoDe(kStatus, rgConStatusGuia->itemIndex())) {
        m_mostrando = true;
        rgConStatusGuia->setItemIndex(int(kStatus.indexOf(g.value(QStringLiteral("Con_LiberaLote")).toString())));
        m_mostrando = false;
    }
    if (falha) {
        if (QWidget *w = findChild<QWidget *>(falha->item))
            w->setFocus();
        mostraFalha(*falha);
        return;
    }
    if (!m_editando)
        return;
    const qint64 con = g.value(QStringLiteral("Con_Codigo")).toLongLong();
    const GuiaAntigaAlteracao::Resultado r = GuiaConsultaEdicao::grava(conn, cli, con, g);
    if (!r.gravada) {
        RegistryKit::info(r.recusa);
        return;
    }
    CatalogDataset &ds = *DmClinica->dsExibeDadosGuia;
    if (ds.isOpen())
        ds.refresh();
    m_armazenada = linhaAtual(ds);
    m_guia = m_armazenada;
    mostra(m_guia);
    m_editando = false;
    RegistryKit::info(GuiaConsultaEdicao::mensagemSalva());
}

void TGuiaConsultaFaturamento::Button2Click()
{
    if (!m_editando)
        return;
    m_guia = m_armazenada;
    mostra(m_guia);
    m_editando = false;
    RegistryKit::info(QStringLiteral("Alterações descartadas."));
}

void TGuiaConsultaFaturamento::Button3Click()
{
    if (m_editando
        && Dialogs::messageBox(QStringLiteral("A guia não foi salva, deseja sair assim mesmo?"), RegistryKit::Caption,
                               Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No, Dialogs::Yes)
               != Dialogs::Yes)
        return;
    reject();
}

void TGuiaConsultaFaturamento::btnConImprimeClick()
{
    if (m_editando) {
        RegistryKit::info(QStringLiteral("Para imprimir clique em salvar antes."));
        return;
    }
    ImpGuiaConsultaRv300::imprime(*DmClinica->UniConnectionCliente, Session.cliId(),
                                  m_guia.value(QStringLiteral("Con_Codigo")).toLongLong(), this);
}

void TGuiaConsultaFaturamento::btnConGeraNumeroClick()
{
    editConNumAtribuidoOperadora->setText(editConNumGuia->text());
}

void TGuiaConsultaFaturamento::editConProCodigoEnter()
{
    if (editConProCodigo->text().trimmed().isEmpty()) {
        RegistryKit::info(GuiaConsultaEdicao::mensagemSemCodigo());
        editConProCodigo->setFocus();
        return;
    }
    procura(editConProCodigo->text());
}

void TGuiaConsultaFaturamento::procura(const QString &codigo)
{
    const std::optional<GuiaConsultaEdicao::Procedimento> p =
        GuiaConsultaEdicao::procedimento(*DmClinica->UniConnectionCliente, Session.cliId(),
                                         m_guia.value(QStringLiteral("Op_ID")).toLongLong(), codigo);
    if (!p) {
        RegistryKit::info(GuiaConsultaEdicao::mensagemNaoEncontrado());
        editConProCodigo->setFocus();
        editConProCodigo->selectAll();
        return;
    }
    QVariantMap g = coleta();
    GuiaConsultaEdicao::aplicaProcedimento(g, *p);
    editConProCodigo->setText(g.value(QStringLiteral("Pro_Codigo")).toString());
    editConProDescri->setText(g.value(QStringLiteral("Pro_Nome")).toString());
    editConProTabela->setText(g.value(QStringLiteral("Pro_TabelaTISS")).toString());
    editConProValor->setText(g.value(QStringLiteral("Pro_Valor")).toString());
    DBText8->setText(moeda(g.value(QStringLiteral("Pro_Valor"))));
    DBText15->setText(moeda(g.value(QStringLiteral("Con_TotalGeral"))));
}

void TGuiaConsultaFaturamento::btnConProcedimentoClick()
{
    const frmbuscaProcedimento::Abertura a{m_guia.value(QStringLiteral("Op_ID")).toLongLong(), editConProCodigo->text()};
    Forms::execModal(new TbuscaProcedimento(a, this), [this](TbuscaProcedimento &b, int) {
        if (!b.salvou())
            return;
        const CatalogDataset &ds = *DmClinica->dsProcedimento;
        if (!ds.isOpen() || ds.isEmpty())
            return;
        editConProCodigo->setText(ds.value(QStringLiteral("Pro_Codigo")).toString());
        editConProDescri->setText(ds.value(QStringLiteral("Pro_Nome")).toString());
        editConProTabela->setText(ds.value(QStringLiteral("Pro_TabelaTISS")).toString());
        const QVariant v = ds.value(QStringLiteral("Pro_VrMedico"));
        editConProValor->setText(v.isNull() ? QString() : GuiaConsultaEdicao::textoValor(v.toDouble()));
    });
}
