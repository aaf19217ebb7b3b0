#include "frmIncluiProcedimentosSADTv400.h"

#include "AppError.h"
#include "GuiaContratado.h"
#include "Dataset.h"
#include "DatasetTableModel.h"
#include "DinheiroTexto.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "LinhasGuiaGravacao.h"
#include "Guarded.h"
#include "GuiaCodigos.h"
#include "RegistryKit.h"
#include "Session.h"
#include "GuiaProfissionais.h"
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
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

using namespace frmIncluiProcedimentosSADTv400;
using namespace LinhaProcedimento;

namespace {

QString dinheiro(Dinheiro v)
{
    return Forms::textoValor(v);
}

} // namespace

namespace frmIncluiProcedimentosSADTv400 {

void abre(QWidget *parent, const Abertura &abertura)
{
    auto *d = new TIncluiProcedimentosSADTv400(parent);
    IncluiProcedimentosSADTv400 = d;
    d->ligaEditor(abertura);
    d->setProfissional(abertura.medIdProposto);
    d->lkpProfissionalCloseUp();
    d->lkpGrauPart->setCurrentIndex(12);
    Forms::execModal(d);
}

} // namespace frmIncluiProcedimentosSADTv400

TGrupoOpcoes::TGrupoOpcoes(const QString &titulo, const QStringList &itens, int colunas, QWidget *parent)
    : QGroupBox(titulo, parent), m_grupo(new QButtonGroup(this))
{
    auto *grade = new QGridLayout(this);
    const int linhas = int((itens.size() + colunas - 1) / colunas);
    for (int i = 0; i < itens.size(); ++i) {
        auto *b = new QRadioButton(itens.at(i), this);
        m_grupo->addButton(b, i);
        grade->addWidget(b, i % linhas, i / linhas);
    }
}

int TGrupoOpcoes::itemIndex() const
{
    return m_grupo->checkedId();
}

void TGrupoOpcoes::setItemIndex(int item)
{
    if (QAbstractButton *b = m_grupo->button(item)) {
        b->setChecked(true);
        return;
    }
    m_grupo->setExclusive(false);
    for (QAbstractButton *b : m_grupo->buttons())
        b->setChecked(false);
    m_grupo->setExclusive(true);
}

TIncluiProcedimentosSADTv400::TIncluiProcedimentosSADTv400(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TIncluiProcedimentosSADTv400"));
    setWindowTitle(QStringLiteral("Procedimentos de Guias SADT"));
    montaTela(this, GuiaCodigos::itens(GuiaCodigos::Conjunto::GrauParticipacao));
    dsProfissionais = GuiaProfissionais::criaLista(this);
    Forms::guarded([this] { GuiaProfissionais::carrega(*dsProfissionais, lkpProfissional); });
    connectHandlers();
}

TIncluiProcedimentosSADTv400::~TIncluiProcedimentosSADTv400() = default;

void TIncluiProcedimentosSADTv400::connectHandlers()
{
    CatalogDataset *dsProcedimento = DmClinica->dsProcedimento;
    Forms::connectHandler(btnBusca, &QPushButton::clicked, this, &TIncluiProcedimentosSADTv400::btnBuscaClick);
    Forms::connectHandler(editBusca, &QLineEdit::returnPressed, this, &TIncluiProcedimentosSADTv400::btnBuscaClick);
    Forms::connectHandler(dsProcedimento, &Dataset::currentRowChanged, this,
                          &TIncluiProcedimentosSADTv400::dExibeProcedimentoDataChange);
    Forms::connectHandler(dsProcedimento, &Dataset::rowsReset, this,
                          &TIncluiProcedimentosSADTv400::dExibeProcedimentoDataChange);
    Forms::connectHandler(DBGrid1, &QTableView::clicked, this, [this] { editQtde->setFocus(); });
    for (QDoubleSpinBox *c : {editVrMedico, editVrFilme, editVrUCO, editredAcres})
        Forms::connectHandler(c, &QDoubleSpinBox::valueChanged, this, &TIncluiProcedimentosSADTv400::CalculaTotal);
    Forms::connectHandler(rbVia->grupo(), &QButtonGroup::idClicked, this, &TIncluiProcedimentosSADTv400::CalculaTotal);
    Forms::connectHandler(lkpGrauPart, &QComboBox::currentIndexChanged, this,
                          &TIncluiProcedimentosSADTv400::CalculaTotal);
    Forms::connectHandler(lkpProfissional, &QComboBox::activated, this,
                          &TIncluiProcedimentosSADTv400::lkpProfissionalCloseUp);
    Forms::connectHandler(Button2, &QPushButton::clicked, this, &TIncluiProcedimentosSADTv400::Button2Click);
    Forms::connectHandler(Button1, &QPushButton::clicked, this, &TIncluiProcedimentosSADTv400::Button1Click);
    Forms::connectHandler(btnFecha, &QPushButton::clicked, this, [this] { reject(); });
}

void TIncluiProcedimentosSADTv400::ligaEditor(const Abertura &abertura)
{
    m_editor = abertura;
    delete m_grade2;
    m_grade2 = nullptr;
    if (!m_editor.linhasExecutadas)
        return;
    m_grade2 = new DatasetGrid(DBGrid2, m_editor.linhasExecutadas, this);
    m_grade2->setColumns({{"SeqRef", "Seq. Ref."},
                          {"CodigoProcedimento", "Código"},
                          {"Descricao", "Descrição", 240},
                          {"Qtde", "Qtde"},
                          {"VrUnit", "Vr. Unit"},
                          {"FatRedAcresc", "%"},
                          {"VrTotal", "Vr. Tot"},
                          {"DataRealizacao", "Data"},
                          {"Via", "Via"},
                          {"Tecnica", "Tec"},
                          {"Tabela", "Tabela"},
                          {"ProRepasseTipo", "Tem Repasse"},
                          {"VrFilme", "Filme R$"},
                          {"VrUCO", "UCO R$"}});
}

bool TIncluiProcedimentosSADTv400::setProfissional(qint64 medId)
{
    const int i = medId == 0 ? -1 : lkpProfissional->findData(medId);
    lkpProfissional->setCurrentIndex(i);
    return i >= 0;
}

void TIncluiProcedimentosSADTv400::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Forms::guarded([this] {
        m_operadora = lePercentuais(*DmClinica->UniConnectionCliente, Session.cliId(), m_editor.opId);
        DmClinica->dsProcedimento->close();
        editBusca->clear();
        editQtde->setValue(1);
        editValorUnit->setText(dinheiro(Dinheiro()));
        editValorTotal->setText(dinheiro(Dinheiro()));
        editVrMedico->setValue(0);
        LiberaCalculo = true;
    });
}

void TIncluiProcedimentosSADTv400::done(int result)
{
    LiberaCalculo = false;
    QDialog::done(result);
}

bool TIncluiProcedimentosSADTv400::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lkpProfissional) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
            limpaProfissional();
            return true;
        }
        if (event->type() == QEvent::FocusOut)
            Forms::guarded([this] { lkpProfissionalCloseUp(); });
    }
    return QDialog::eventFilter(watched, event);
}

void TIncluiProcedimentosSADTv400::limpaProfissional()
{
    lkpProfissional->setCurrentIndex(-1);
    editCPFCodigoOP->clear();
}

bool TIncluiProcedimentosSADTv400::temProcedimento() const
{
    const CatalogDataset *ds = DmClinica->dsProcedimento;
    return ds->isOpen() && !ds->isEmpty() && ds->recNo() >= 0;
}

void TIncluiProcedimentosSADTv400::btnBuscaClick()
{
    const QString texto = editBusca->text();
    if (texto.trimmed().isEmpty()) {
        RegistryKit::info(QStringLiteral("Informe o que deseja procurar no campo de busca."));
        editBusca->setFocus();
        return;
    }
    CatalogDataset *ds = DmClinica->dsProcedimento;
    const QString padrao = Dataset::escapeLike(texto) + QLatin1Char('%');
    ds->setParam("pCliID", Session.cliId());
    ds->setParam("pOpID", m_editor.opId);
    ds->setParam("pProCodigo", padrao);
    ds->setParam("pProNome", padrao);
    ds->refreshOrOpen();
    lbMaxRegistros->setVisible(ds->recordCount() == 20);
}

void TIncluiProcedimentosSADTv400::dExibeProcedimentoDataChange()
{
    if (temProcedimento())
        CarregaDadosProcedimento();
    else
        lbNomeProcedimentoSelecionado->setText(QStringLiteral("Nenhum"));
}

void TIncluiProcedimentosSADTv400::CarregaDadosProcedimento()
{
    rbTecnica->setItemIndex(0);
    LiberaCalculo = false;
    struct Libera
    {
        bool &porta;
        ~Libera() { porta = true; }
    } libera{LiberaCalculo};
    if (!temProcedimento()) {
        editQtde->setValue(0);
        editValorUnit->setText(dinheiro(Dinheiro()));
        editValorTotal->setText(dinheiro(Dinheiro()));
        editVrFilme->setValue(0);
        editVrUCO->setValue(0);
        editVrMedico->setValue(0);
        lbNomeProcedimentoSelecionado->setText(QStringLiteral("Nenhum"));
        return;
    }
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

EntradaUnidade TIncluiProcedimentosSADTv400::entradaUnidade() const
{
    EntradaUnidade e;
    e.grau = lkpGrauPart->currentText().left(2);
    e.codigo = DmClinica->dsProcedimento->value("Pro_Codigo").toString().trimmed();
    // the professional the line is written with (none without the doctor), so a unit is counted
    // as the recalculation counts it later
    const bool semProfissional = ckbMedicoNao->isChecked() || lkpProfissional->currentIndex() < 0;
    e.codOpCPF = semProfissional ? QString() : editCPFCodigoOP->text();
    e.vrMedico = editVrMedico->value();
    e.vrUco = editVrUCO->value();
    e.vrFilme = Dinheiro::deReais(editVrFilme->value());
    e.fator = editredAcres->value();
    e.itemVia = rbVia->itemIndex();
    e.operadora = m_operadora;
    return e;
}

Procedimento TIncluiProcedimentosSADTv400::procedimento() const
{
    const CatalogDataset *ds = DmClinica->dsProcedimento;
    return {ds->value("Pro_ID").toLongLong(), ds->value("Pro_Codigo").toString(), ds->value("Pro_Nome").toString(),
            ds->value("Pro_TabelaTISS").toString(), ds->value("Pro_PorteSala").toString()};
}

void TIncluiProcedimentosSADTv400::mostraPreco(const PrecoUnidade &u)
{
    if (u.itemVia != rbVia->itemIndex())
        rbVia->setItemIndex(u.itemVia);
    editValorTotal->setText(dinheiro(u.preco.vrTotal));
    lbPorcUco->setText(u.preco.porcUco);
    editVrUCOCalc->setText(dinheiro(u.preco.vrUco));
    editValorUnit->setText(dinheiro(u.preco.vrUnit));
    editTotalProced->setText(dinheiro(u.preco.base));
    lbPorcVia->setText(QStringLiteral("%1%").arg(u.percVia));
    lbPorcMedico->setText(u.preco.porcGrau + QLatin1Char('%'));
}

void TIncluiProcedimentosSADTv400::CalculaTotal()
{
    if (!LiberaCalculo || !temProcedimento())
        return;
    DbConnection &conn = *DmClinica->UniConnectionCliente;
    const qint64 cliId = Session.cliId();
    const qint64 guId = m_editor.guiaId;
    mostraPreco(precoUnidade(entradaUnidade(), [&](const QString &codigo, const QString &prof) {
        return guId == 0 ? 0 : RetornaQtdeProcedRepeteSADT(conn, cliId, codigo, prof, guId);
    }));
}

void TIncluiProcedimentosSADTv400::lkpProfissionalCloseUp()
{
    if (lkpProfissional->currentText().trimmed().isEmpty() || lkpProfissional->currentIndex() < 0)
        return;
    dsProfissionais->refresh();
    if (!dsProfissionais->locate(QStringLiteral("Med_ID"), lkpProfissional->currentData()))
        return;
    editCPFCodigoOP->setText(dsProfissionais->value("Med_CPF").toString());
}

std::optional<Profissional> TIncluiProcedimentosSADTv400::profissionalDaLinha(QString *recusa)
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
    *recusa = recusaProfissional(p);
    return p;
}

void TIncluiProcedimentosSADTv400::Button2Click()
{
    const CatalogDataset *ds = DmClinica->dsProcedimento;
    if (!ds->isOpen() || ds->isEmpty()) {
        RegistryKit::info(QStringLiteral("Selecione um procedimento."));
        editBusca->setFocus();
        return;
    }
    if (lbNomeProcedimentoSelecionado->text() == QLatin1String("Nenhum")) {
        RegistryKit::info(QStringLiteral("Selecione um procedimento na lista clicando sobre o mesmo."));
        editBusca->setFocus();
        return;
    }
    if (editQtde->value() == 0) {
        RegistryKit::info(QStringLiteral("Informe a quantidade"));
        editQtde->setFocus();
        return;
    }
    if (rbVia->itemIndex() < 0) {
        RegistryKit::info(QStringLiteral("Marque a via de acesso utilizada."));
        rbVia->setFocus();
        return;
    }
    if (rbTecnica->itemIndex() < 0) {
        RegistryKit::info(QStringLiteral("Marque a técnica utilizada."));
        rbTecnica->setFocus();
        return;
    }
    if (!ckbMedicoNao->isChecked() && !lkpProfissional->currentText().trimmed().isEmpty()) {
        if (editCPFCodigoOP->text().trimmed().isEmpty())
            lkpProfissionalCloseUp();
        bool numero = false;
        lkpGrauPart->currentText().left(2).toInt(&numero);
        if (!numero) {
            RegistryKit::info(QStringLiteral("Informe o grau de participação."));
            lkpGrauPart->setFocus();
            return;
        }
        if (editCPFCodigoOP->text().trimmed().isEmpty()) {
            RegistryKit::info(QStringLiteral("Informe o código na operadora ou o CPF."));
            editCPFCodigoOP->setFocus();
            return;
        }
    }
    QString recusa;
    const std::optional<Profissional> prof = profissionalDaLinha(&recusa);
    if (!recusa.isEmpty()) {
        RegistryKit::info(recusa);
        (recusa.contains(QLatin1String("CPF")) ? static_cast<QWidget *>(editCPFCodigoOP) : lkpProfissional)->setFocus();
        return;
    }
    if (m_editor.guiaId == 0)
        throw AppError(QStringLiteral("Nenhuma guia aberta para receber os procedimentos."));

    DbConnection &conn = *DmClinica->UniConnectionCliente;
    const qint64 cliId = Session.cliId();
    const qint64 guId = m_editor.guiaId;
    const QDate guData = m_editor.guiaData;
    const EntradaUnidade entrada = entradaUnidade();
    const Procedimento pro = procedimento();
    const int itemTecnica = rbTecnica->itemIndex();
    const int unidades = editQtde->value();
    const auto r = LinhasGuiaGravacao::gravaUnidades(conn, cliId, guId, unidades, [&](const Contagem &conta) {
        return linhaDaUnidade(guId, guData, pro, precoUnidade(entrada, conta), itemTecnica, entrada.fator, prof);
    });
    if (r == LinhasGuiaGravacao::Resultado::EmLote) {
        RegistryKit::info(LinhasGuiaGravacao::kMsgEmLote);
        return;
    }
    if (r == LinhasGuiaGravacao::Resultado::NaoEncontrada)
        throw AppError(QStringLiteral("A guia não foi encontrada."));
    if (Dataset *linhas = m_editor.linhasExecutadas)
        linhas->refreshOrOpen();
    CalculaTotal();
}

void TIncluiProcedimentosSADTv400::Button1Click()
{
    Dataset *linhas = m_editor.linhasExecutadas;
    if (!linhas)
        return;
    if (!linhas->isOpen() || linhas->isEmpty())
        return;
    if (linhas->value("PRepasseF").toString().trimmed() == QLatin1String("F")) {
        RegistryKit::info(LinhasGuiaGravacao::kMsgRepasseFeito);
        return;
    }
    if (m_editor.guiaCodigoLote > 0) {
        RegistryKit::info(LinhasGuiaGravacao::kMsgEmLote);
        return;
    }
    if (!RegistryKit::ask(QStringLiteral("Deseja exluir este procedimento?")))
        return;
    const qint64 linha = linhas->value("GuiProcedID").toLongLong();
    auto r = LinhasGuiaGravacao::Resultado::Sumiu;
    try {
        r = LinhasGuiaGravacao::removeLinha(*DmClinica->UniConnectionCliente, Session.cliId(), m_editor.guiaId, linha);
    } catch (const EDatabaseError &) {
        RegistryKit::info(QStringLiteral("Falha ao excluir, tente novamente."));
        return;
    }
    linhas->refresh();
    if (r == LinhasGuiaGravacao::Resultado::EmLote)
        RegistryKit::info(LinhasGuiaGravacao::kMsgEmLote);
    else if (r == LinhasGuiaGravacao::Resultado::Repassado)
        RegistryKit::info(LinhasGuiaGravacao::kMsgRepasseFeito);
    else
        CalculaTotal();
}
