#include "frmIncluiProcedimentosSADT.h"

#include "AppError.h"
#include "Dataset.h"
#include "DatasetTableModel.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "GuiaAntigaAlteracao.h"
#include "GuiaAntigaCodigos.h"
#include "GuiaProfissionais.h"
#include "RegistryKit.h"
#include "Session.h"
#include "SqlComando.h"
#include "frmIncluiProcedimentosSADTv400.h"
#include "myProcsNumeros.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

using namespace frmIncluiProcedimentosSADT;
using namespace GuiaAntigaPreco;
using LinhaProcedimento::ItemTecnica;
using LinhaProcedimento::ItemVia;
using LinhaProcedimento::tecnicas;
using LinhaProcedimento::vias;

namespace {

QString dinheiro(double v)
{
    return QLocale().toString(myProcs::TBRound(v, 2), 'f', 2);
}

QDoubleSpinBox *caixaDinheiro(QWidget *parent, const char *nome)
{
    auto *c = new QDoubleSpinBox(parent);
    c->setObjectName(QLatin1String(nome));
    c->setDecimals(2);
    c->setRange(0, 99999999.99);
    c->setButtonSymbols(QAbstractSpinBox::NoButtons);
    c->setKeyboardTracking(true);
    return c;
}

QLineEdit *caixaLeitura(QWidget *parent, const char *nome)
{
    auto *c = new QLineEdit(parent);
    c->setObjectName(QLatin1String(nome));
    c->setReadOnly(true);
    c->setAlignment(Qt::AlignRight);
    return c;
}

} // namespace

namespace frmIncluiProcedimentosSADT {

QString mensagemLote()
{
    return QStringLiteral("A guia está em um lote, retire antes de alterar.");
}

void abre(QWidget *parent, const Abertura &abertura)
{
    auto *d = new TIncluiProcedimentosSADT(abertura.guia, parent);
    IncluiProcedimentosSADT = d;
    d->setProfissional(abertura.medIdProposto);
    d->lkpGrauPart->setCurrentIndex(abertura.itemGrau);
    d->lkpProfissionalCloseUp();
    OpIDBuscaChamada = abertura.guia.opId;
    Forms::execModal(d);
    SDobraS = false;
    SHospDiaS = false;
    SOrigemChamadaS = QStringLiteral("SADT");
}

} // namespace frmIncluiProcedimentosSADT

TIncluiProcedimentosSADT::TIncluiProcedimentosSADT(const Guia &guia, QWidget *parent) : QDialog(parent), m_guia(guia)
{
    setObjectName(QStringLiteral("TIncluiProcedimentosSADT"));
    setWindowTitle(QStringLiteral("Procedimentos de Guias SADT"));
    dsLinhas = new Dataset(QStringLiteral("dsLinhas"), DmClinica->UniConnectionCliente, this);
    dsLinhas->setSql(QStringLiteral("SELECT P.* FROM vestrel35_clientes.consulta_procedimentos P "
                                    "JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = P.Con_Codigo "
                                    "WHERE C.Cli_ID=:pCliID AND P.Con_Codigo=:pConCodigo "
                                    "ORDER BY P.Pro_Seq, P.Pro_Porte DESC, P.Pro_Nome, P.con_ID"));
    dsLinhas->setReadOnly(true);
    buildLayout();
    dsProfissionais = GuiaProfissionais::criaLista(this);
    Forms::guarded([this] { GuiaProfissionais::carrega(*dsProfissionais, lkpProfissional); });
    connectHandlers();
}

TIncluiProcedimentosSADT::~TIncluiProcedimentosSADT() = default;

void TIncluiProcedimentosSADT::buildLayout()
{
    auto named = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    auto *titulo = named(new QLabel(QStringLiteral("PROCEDIMENTOS PARA GUIA SP/SADT"), this), "lblTitulo");
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    titulo->setFont(f);

    editBusca = named(new QLineEdit(this), "editBusca");
    btnBusca = named(new QPushButton(QStringLiteral("Procurar"), this), "btnBusca");
    btnBusca->setAutoDefault(false);
    auto *instrucao =
        named(new QLabel(QStringLiteral("Inclua o procedimento de maior porte primeiro."), this), "lblInstrucao");
    DBGrid1 = named(new QTableView(this), "DBGrid1");
    lbMaxRegistros =
        named(new QLabel(QStringLiteral("Exibindo no máximo 20 registros, refine a busca"), this), "lbMaxRegistros");
    lbMaxRegistros->setVisible(false);
    lbNomeProcedimentoSelecionado = named(new QLabel(QStringLiteral("Nenhum"), this), "lbNomeProcedimentoSelecionado");

    lkpProfissional = named(new QComboBox(this), "lkpProfissional");
    lkpProfissional->setMaxVisibleItems(15);
    lkpProfissional->setMinimumWidth(320);
    lkpProfissional->installEventFilter(this);
    lkpGrauPart = named(new QComboBox(this), "lkpGrauPart");
    for (const GuiaAntigaCodigos::Item &g : GuiaAntigaCodigos::itens(GuiaAntigaCodigos::Conjunto::GrauParticipacao))
        lkpGrauPart->addItem(g.codigo + QLatin1Char(' ') + g.texto, g.codigo);
    editCPFCodigoOP = named(new QLineEdit(this), "editCPFCodigoOP");
    ckbMedicoNao =
        named(new QCheckBox(QStringLiteral("Não incluir médico com os procedimentos"), this), "ckbMedicoNao");

    editVrMedico = caixaDinheiro(this, "editVrMedico");
    editVrFilme = caixaDinheiro(this, "editVrFilme");
    editVrUCO = caixaDinheiro(this, "editVrUCO");
    editredAcres = named(new QDoubleSpinBox(this), "editredAcres");
    editredAcres->setDecimals(1);
    editredAcres->setRange(1.0, 99.9);
    editredAcres->setSingleStep(0.1);
    editredAcres->setButtonSymbols(QAbstractSpinBox::NoButtons);

    QStringList textosVia, textosTecnica;
    for (const ItemVia &v : vias())
        textosVia << v.texto;
    for (const ItemTecnica &t : tecnicas())
        textosTecnica << t.texto;
    rbVia = named(new TGrupoOpcoes(QStringLiteral("Via de acesso"), textosVia, 2, this), "rbVia");
    rbTecnica = named(new TGrupoOpcoes(QStringLiteral("Técnica"), textosTecnica, 2, this), "rbTecnica");
    for (QAbstractButton *b : rbVia->grupo()->buttons())
        b->setObjectName(QStringLiteral("rbVia%1").arg(rbVia->grupo()->id(b)));
    for (QAbstractButton *b : rbTecnica->grupo()->buttons())
        b->setObjectName(QStringLiteral("rbTecnica%1").arg(rbTecnica->grupo()->id(b)));

    editQtde = named(new QSpinBox(this), "editQtde");
    editQtde->setRange(0, 99);
    editQtde->setButtonSymbols(QAbstractSpinBox::NoButtons);
    lbPorcMedico = named(new QLabel(QStringLiteral("0%"), this), "lbPorcMedico");
    editTotalProced = caixaLeitura(this, "editTotalProced");
    lbPorcVia = named(new QLabel(QStringLiteral("100%"), this), "lbPorcVia");
    lbPorcUco = named(new QLabel(QStringLiteral("0%"), this), "lbPorcUco");
    editVrUCOCalc = caixaLeitura(this, "editVrUCOCalc");
    editValorUnit = caixaLeitura(this, "editValorUnit");
    editValorTotal = caixaLeitura(this, "editValorTotal");

    DBGrid2 = named(new QTableView(this), "DBGrid2");
    auto *legendaGrade = named(new QLabel(QStringLiteral("Procedimentos incluídos na GUIA"), this), "lblIncluidos");
    Button2 = named(new QPushButton(QStringLiteral("Salvar"), this), "Button2");
    Button1 = named(new QPushButton(QStringLiteral("Remover"), this), "Button1");
    btnFecha = named(new QPushButton(QStringLiteral("Fechar"), this), "btnFecha");
    for (QPushButton *b : {Button2, Button1, btnFecha})
        b->setAutoDefault(false);

    auto *busca = new QHBoxLayout;
    busca->addWidget(editBusca, 1);
    busca->addWidget(btnBusca);
    busca->addWidget(instrucao);

    auto *profissional = new QFormLayout;
    profissional->addRow(QStringLiteral("Profissional"), lkpProfissional);
    profissional->addRow(QStringLiteral("Grau de participação"), lkpGrauPart);
    profissional->addRow(QStringLiteral("CPF OU COD. OP."), editCPFCodigoOP);
    profissional->addRow(ckbMedicoNao);

    auto *valores = new QFormLayout;
    valores->addRow(QStringLiteral("Vr. Médico:"), editVrMedico);
    valores->addRow(QStringLiteral("Red/Acres:"), editredAcres);
    valores->addRow(QStringLiteral("Vr. Filme:"), editVrFilme);
    valores->addRow(QStringLiteral("Vr. UCO:"), editVrUCO);

    auto *calculo = new QFormLayout;
    auto *medico = new QHBoxLayout;
    medico->addWidget(lbPorcMedico);
    medico->addWidget(editTotalProced, 1);
    calculo->addRow(QStringLiteral("Participação:"), medico);
    calculo->addRow(QStringLiteral("Via:"), lbPorcVia);
    auto *uco = new QHBoxLayout;
    uco->addWidget(lbPorcUco);
    uco->addWidget(editVrUCOCalc, 1);
    calculo->addRow(QStringLiteral("UCO:"), uco);
    calculo->addRow(QStringLiteral("Valor Unitário:"), editValorUnit);
    calculo->addRow(QStringLiteral("Valor Total:"), editValorTotal);
    calculo->addRow(QStringLiteral("Informe a quantidade:"), editQtde);

    auto *meio = new QHBoxLayout;
    meio->addLayout(profissional, 2);
    meio->addLayout(valores, 1);
    meio->addWidget(rbVia);
    meio->addWidget(rbTecnica);
    meio->addLayout(calculo, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(legendaGrade);
    botoes->addStretch(1);
    botoes->addWidget(Button2);
    botoes->addWidget(Button1);
    botoes->addWidget(btnFecha);

    auto *principal = new QVBoxLayout(this);
    principal->addWidget(titulo);
    principal->addLayout(busca);
    principal->addWidget(DBGrid1, 1);
    principal->addWidget(lbMaxRegistros);
    principal->addWidget(lbNomeProcedimentoSelecionado);
    principal->addLayout(meio);
    principal->addWidget(DBGrid2, 1);
    principal->addLayout(botoes);

    auto *grade2 = new DatasetGrid(DBGrid2, dsLinhas, this);
    grade2->setColumns({{"Pro_Seq", "Seq."},
                        {"Pro_Codigo", "Código"},
                        {"Pro_Nome", "Descrição", 240},
                        {"Pro_Qtde", "Qtde"},
                        {"Pro_ValorUnit", "Vr. Unit"},
                        {"Pro_Red", "%"},
                        {"Pro_ValorTotal", "Vr. Tot"},
                        {"Pro_Data", "Data"},
                        {"Pro_Via", "Via"},
                        {"Pro_Tec", "Tec"},
                        {"Pro_TabelaTISS", "Tabela"},
                        {"Con_repasse", "Tem Repasse"},
                        {"Pro_VrFilme", "Filme R$"},
                        {"Pro_VrUCO", "UCO R$"},
                        {"Med_Nome", "Profissional", 200}});

    auto *grade1 = new DatasetGrid(DBGrid1, DmClinica->dsProcedimento, this);
    grade1->setColumns({{"Pro_Codigo", "Código"},
                        {"Pro_Aux", "Aux"},
                        {"Pro_PorteAnest", "Porte Anest"},
                        {"Pro_PorteSala", "Porte Sala"},
                        {"Pro_TabelaTISS", "Tabela"},
                        {"Pro_Nome", "Nome", 280},
                        {"Pro_VrMedico", "Vr Médico"},
                        {"Pro_VrFilme", "Vr. Filme"},
                        {"pro_UcoValor", "UCO R$"},
                        {"Pro_VrTotal", "Vr Total"}});
}

void TIncluiProcedimentosSADT::connectHandlers()
{
    CatalogDataset *dsProcedimento = DmClinica->dsProcedimento;
    Forms::connectHandler(btnBusca, &QPushButton::clicked, this, &TIncluiProcedimentosSADT::btnBuscaClick);
    Forms::connectHandler(editBusca, &QLineEdit::returnPressed, this, &TIncluiProcedimentosSADT::btnBuscaClick);
    Forms::connectHandler(dsProcedimento, &Dataset::currentRowChanged, this,
                          &TIncluiProcedimentosSADT::procedimentoMudou);
    Forms::connectHandler(dsProcedimento, &Dataset::rowsReset, this, &TIncluiProcedimentosSADT::procedimentoMudou);
    Forms::connectHandler(DBGrid1, &QTableView::clicked, this, [this] { editQtde->setFocus(); });
    for (QDoubleSpinBox *c : {editVrMedico, editVrFilme, editVrUCO, editredAcres})
        Forms::connectHandler(c, &QDoubleSpinBox::valueChanged, this, &TIncluiProcedimentosSADT::CalculaTotal);
    Forms::connectHandler(rbVia->grupo(), &QButtonGroup::idClicked, this, &TIncluiProcedimentosSADT::CalculaTotal);
    Forms::connectHandler(lkpGrauPart, &QComboBox::currentIndexChanged, this, &TIncluiProcedimentosSADT::CalculaTotal);
    Forms::connectHandler(lkpProfissional, &QComboBox::activated, this,
                          &TIncluiProcedimentosSADT::lkpProfissionalCloseUp);
    Forms::connectHandler(Button2, &QPushButton::clicked, this, &TIncluiProcedimentosSADT::Button2Click);
    Forms::connectHandler(Button1, &QPushButton::clicked, this, &TIncluiProcedimentosSADT::Button1Click);
    Forms::connectHandler(btnFecha, &QPushButton::clicked, this, [this] { reject(); });
}

bool TIncluiProcedimentosSADT::setProfissional(qint64 medId)
{
    const int i = medId == 0 ? -1 : lkpProfissional->findData(medId);
    lkpProfissional->setCurrentIndex(i);
    return i >= 0;
}

void TIncluiProcedimentosSADT::reabreLinhas()
{
    dsLinhas->close();
    dsLinhas->setParam("pCliID", m_guia.cliId);
    dsLinhas->setParam("pConCodigo", m_guia.conCodigo);
    dsLinhas->open();
}

void TIncluiProcedimentosSADT::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Forms::guarded([this] {
        m_operadora = LinhaProcedimento::lePercentuais(*DmClinica->UniConnectionCliente, m_guia.cliId, m_guia.opId);
        reabreLinhas();
        DmClinica->dsProcedimento->close();
        editBusca->clear();
        editQtde->setValue(1);
        editValorUnit->setText(dinheiro(0));
        editValorTotal->setText(dinheiro(0));
        editVrMedico->setValue(0);
        LiberaCalculo = true;
    });
}

void TIncluiProcedimentosSADT::done(int result)
{
    LiberaCalculo = false;
    QDialog::done(result);
}

bool TIncluiProcedimentosSADT::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lkpProfissional) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
            lkpProfissional->setCurrentIndex(-1);
            editCPFCodigoOP->clear();
            return true;
        }
        if (event->type() == QEvent::FocusOut)
            Forms::guarded([this] { lkpProfissionalCloseUp(); });
    }
    return QDialog::eventFilter(watched, event);
}

bool TIncluiProcedimentosSADT::temProcedimento() const
{
    const CatalogDataset *ds = DmClinica->dsProcedimento;
    return ds->isOpen() && !ds->isEmpty() && ds->recNo() >= 0;
}

void TIncluiProcedimentosSADT::btnBuscaClick()
{
    const QString texto = editBusca->text();
    if (texto.trimmed().isEmpty()) {
        RegistryKit::info(QStringLiteral("Informe o que deseja procurar no campo de busca."));
        editBusca->setFocus();
        return;
    }
    CatalogDataset *ds = DmClinica->dsProcedimento;
    const QString padrao = Dataset::escapeLike(texto) + QLatin1Char('%');
    ds->setParam("pCliID", m_guia.cliId);
    ds->setParam("pOpID", OpIDBuscaChamada);
    ds->setParam("pProCodigo", padrao);
    ds->setParam("pProNome", padrao);
    ds->refreshOrOpen();
    lbMaxRegistros->setVisible(ds->recordCount() == 20);
}

void TIncluiProcedimentosSADT::procedimentoMudou()
{
    if (temProcedimento())
        CarregaDadosProcedimento();
    else
        lbNomeProcedimentoSelecionado->setText(QStringLiteral("Nenhum"));
}

void TIncluiProcedimentosSADT::CarregaDadosProcedimento()
{
    rbTecnica->setItemIndex(0);
    LiberaCalculo = false;
    const CatalogDataset *ds = DmClinica->dsProcedimento;
    editQtde->setValue(0);
    editVrFilme->setValue(ds->value("Pro_VrFilme").toDouble());
    editVrUCO->setValue(ds->value("pro_UcoValor").toDouble());
    editVrMedico->setValue(ds->value("Pro_VrMedico").toDouble());
    editredAcres->setValue(1);
    LiberaCalculo = true;
    CalculaTotal();
    lbNomeProcedimentoSelecionado->setText(ds->value("Pro_Nome").toString());
}

EntradaUnidade TIncluiProcedimentosSADT::entradaUnidade() const
{
    EntradaUnidade e;
    e.grau = lkpGrauPart->currentText().left(2);
    e.codigo = DmClinica->dsProcedimento->value("Pro_Codigo").toString().trimmed();
    // counted as the line will be written: without a professional, every line of the code
    const bool semProfissional = ckbMedicoNao->isChecked() || lkpProfissional->currentIndex() < 0;
    e.codOpCPF = semProfissional ? QString() : editCPFCodigoOP->text();
    e.vrMedico = editVrMedico->value();
    e.vrUco = editVrUCO->value();
    e.vrFilme = editVrFilme->value();
    e.fator = editredAcres->value();
    e.itemVia = rbVia->itemIndex();
    e.operadora = m_operadora;
    return e;
}

void TIncluiProcedimentosSADT::CalculaTotal()
{
    if (!LiberaCalculo || !temProcedimento())
        return;
    const PrecoUnidade u = precifica(
        entradaUnidade(), leLinhas(*DmClinica->UniConnectionCliente, m_guia.cliId, Tabela::Consulta, m_guia.conCodigo));
    if (u.itemVia != rbVia->itemIndex())
        rbVia->setItemIndex(u.itemVia);
    editValorTotal->setText(dinheiro(u.preco.vrTotal));
    lbPorcUco->setText(u.preco.porcUco);
    editVrUCOCalc->setText(dinheiro(u.preco.vrUco));
    editValorUnit->setText(dinheiro(u.preco.vrUnit));
    editTotalProced->setText(dinheiro(u.preco.base));
    lbPorcVia->setText(QString::number(u.percVia) + QLatin1Char('%'));
    lbPorcMedico->setText(u.preco.porcGrau + QLatin1Char('%'));
}

void TIncluiProcedimentosSADT::lkpProfissionalCloseUp()
{
    if (lkpProfissional->currentIndex() < 0 || lkpProfissional->currentText().trimmed().isEmpty())
        return;
    dsProfissionais->refresh();
    if (dsProfissionais->locate(QStringLiteral("Med_ID"), lkpProfissional->currentData()))
        editCPFCodigoOP->setText(dsProfissionais->value("Med_CPF").toString());
}

std::optional<Profissional> TIncluiProcedimentosSADT::profissionalDaLinha() const
{
    if (ckbMedicoNao->isChecked() || lkpProfissional->currentIndex() < 0
        || lkpProfissional->currentText().trimmed().isEmpty())
        return std::nullopt;
    const qint64 medId = lkpProfissional->currentData().toLongLong();
    if (!dsProfissionais->locate(QStringLiteral("Med_ID"), medId))
        return std::nullopt;
    Profissional p;
    p.medId = medId;
    p.nome = lkpProfissional->currentText();
    p.grau = lkpGrauPart->currentText().left(2);
    p.codigoOpCPF = editCPFCodigoOP->text();
    p.conselho = dsProfissionais->value("Med_CRMTabTISS").toString().trimmed();
    p.numeroConselho = dsProfissionais->value("Med_CRMNum").toString().trimmed();
    p.uf = dsProfissionais->value("Med_CRMUF").toString().trimmed();
    p.cbo = dsProfissionais->value("Cbo_Codigo").toString().trimmed();
    return p;
}

void TIncluiProcedimentosSADT::Button2Click()
{
    const auto recusa = [](const QString &texto, QWidget *foco) {
        RegistryKit::info(texto);
        foco->setFocus();
    };
    const CatalogDataset *ds = DmClinica->dsProcedimento;
    if (!ds->isOpen() || ds->isEmpty())
        return recusa(QStringLiteral("Selecione um procedimento."), editBusca);
    if (lbNomeProcedimentoSelecionado->text() == QLatin1String("Nenhum"))
        return recusa(QStringLiteral("Selecione um procedimento na lista clicando sobre o mesmo."), editBusca);
    if (editQtde->value() == 0)
        return recusa(QStringLiteral("Informe a quantidade"), editQtde);
    if (rbVia->itemIndex() < 0)
        return recusa(QStringLiteral("Marque a via de acesso utilizada."), rbVia);
    if (rbTecnica->itemIndex() < 0)
        return recusa(QStringLiteral("Marque a técnica utilizada."), rbTecnica);
    if (!ckbMedicoNao->isChecked() && lkpProfissional->currentIndex() >= 0) {
        if (editCPFCodigoOP->text().trimmed().isEmpty())
            lkpProfissionalCloseUp();
        bool numero = false;
        lkpGrauPart->currentText().left(2).toInt(&numero);
        if (!numero)
            return recusa(QStringLiteral("Informe o grau de participação."), lkpGrauPart);
        if (editCPFCodigoOP->text().trimmed().isEmpty())
            return recusa(QStringLiteral("Informe o código na operadora ou o CPF."), editCPFCodigoOP);
    }
    const std::optional<Profissional> prof = profissionalDaLinha();
    if (prof) {
        const QString r = confereProfissional(*prof);
        if (!r.isEmpty())
            return recusa(r, r.contains(QLatin1String("CPF")) ? static_cast<QWidget *>(editCPFCodigoOP)
                                                              : lkpProfissional);
    }

    Unidade u;
    u.procedimento = {ds->value("Pro_ID").toLongLong(), ds->value("Pro_Codigo").toString(),
                      ds->value("Pro_Nome").toString(), ds->value("Pro_TabelaTISS").toString(),
                      ds->value("Pro_PorteSala").toString()};
    u.entrada = entradaUnidade();
    u.itemTecnica = rbTecnica->itemIndex();
    u.quantidadeDigitada = editQtde->value();
    u.data = m_guia.conData;
    u.profissional = prof;
    GuiaAntigaAlteracao::Alvo alvo;
    alvo.conn = DmClinica->UniConnectionCliente;
    alvo.cliId = m_guia.cliId;
    alvo.chave = m_guia.conCodigo;
    alvo.mensagemLote = mensagemLote();
    const auto r = GuiaAntigaAlteracao::aplica(alvo, [&](const GuiaAntigaAlteracao::GuiaTravada &guia) {
        GuiaAntigaAlteracao::Alteracao a;
        QList<LinhaContada> linhas = contadas(Tabela::Consulta, guia.linhas);
        for (int i = 0; i < u.quantidadeDigitada; ++i) {
            const QVariantMap linha = linhaDaUnidade(Tabela::Consulta, u, precifica(u.entrada, linhas));
            linhas << contada(Tabela::Consulta, linha);
            a.linhasNovas << linha;
        }
        return a;
    });
    if (!r.gravada) {
        RegistryKit::info(r.recusa);
        return;
    }
    reabreLinhas();
    CalculaTotal();
}

void TIncluiProcedimentosSADT::Button1Click()
{
    if (!dsLinhas->isOpen() || dsLinhas->isEmpty())
        return;
    if (dsLinhas->value("Con_repasse").toString().trimmed() == QLatin1String("S")) {
        RegistryKit::info(GuiaAntigaAlteracao::mensagemRepasse());
        return;
    }
    DbConnection &conn = *DmClinica->UniConnectionCliente;
    const QVariant lote = SqlComando::seleciona(conn, QStringLiteral("SELECT ID_Lote FROM vestrel35_clientes.consulta "
                                                                     "WHERE Cli_ID = :cli AND Con_Codigo = :con"))
                              .param(QStringLiteral("cli"), m_guia.cliId)
                              .param(QStringLiteral("con"), m_guia.conCodigo)
                              .primeiroValor();
    if (lote.toLongLong() > 0) {
        RegistryKit::info(mensagemLote());
        return;
    }
    if (!RegistryKit::ask(QStringLiteral("Deseja exluir este procedimento?")))
        return;
    const qint64 linha = dsLinhas->value("con_ID").toLongLong();
    GuiaAntigaAlteracao::Alvo alvo;
    alvo.conn = &conn;
    alvo.cliId = m_guia.cliId;
    alvo.chave = m_guia.conCodigo;
    alvo.mensagemLote = mensagemLote();
    GuiaAntigaAlteracao::Resultado r;
    try {
        r = GuiaAntigaAlteracao::aplica(alvo, [linha](const GuiaAntigaAlteracao::GuiaTravada &) {
            GuiaAntigaAlteracao::Alteracao a;
            a.linhasRemovidas << linha;
            return a;
        });
    } catch (const EDatabaseError &) {
        RegistryKit::info(QStringLiteral("Falha ao excluir, tente novamente."));
        return;
    }
    reabreLinhas();
    if (!r.gravada) {
        RegistryKit::info(r.recusa);
        return;
    }
    CalculaTotal();
}
