#include "frmIncluiProcedimentosHonorarios.h"

#include "AppError.h"
#include "Dataset.h"
#include "DatasetTableModel.h"
#include "DinheiroTexto.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "GuiaCodigos.h"
#include "GuiaProfissionais.h"
#include "HonorarioGravacao.h"
#include "RegistryKit.h"
#include "Session.h"
#include "frmIncluiProcedimentosSADTv400.h"
#include "myProcsNumeros.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

using namespace frmIncluiProcedimentosHonorarios;

namespace {

const QString kMsgLote = QStringLiteral("A guia está em um lote, retire antes de alterar.");

QString dinheiro(Dinheiro v)
{
    return Forms::textoValor(v);
}

} // namespace

namespace frmIncluiProcedimentosHonorarios {

void abre(QWidget *parent, const Abertura &abertura)
{
    const QString a = abertura.Hon_Atendimento.trimmed();
    SDobraS = a == QLatin1String("A");
    SHospDiaS = a == QLatin1String("D");
    auto *d = new TIncluiProcedimentosHonorarios(abertura, parent);
    IncluiProcedimentosHonorarios = d;
    Forms::execModal(d);
}

double fatorAcomodacao()
{
    if (SHospDiaS)
        return 1.5;
    return SDobraS ? 2.0 : 1.0;
}

} // namespace frmIncluiProcedimentosHonorarios

TIncluiProcedimentosHonorarios::TIncluiProcedimentosHonorarios(const Abertura &abertura, QWidget *parent)
    : QDialog(parent), m_guia(abertura)
{
    setObjectName(QStringLiteral("TIncluiProcedimentosHonorarios"));
    setWindowTitle(QStringLiteral("Procedimentos de Guia de Honorário"));
    buildLayout();
    dsProfissionais = GuiaProfissionais::criaLista(this);
    Forms::guarded([this] { GuiaProfissionais::carrega(*dsProfissionais, lkpProfissional); });
    connectHandlers();
}

TIncluiProcedimentosHonorarios::~TIncluiProcedimentosHonorarios() = default;

void TIncluiProcedimentosHonorarios::buildLayout()
{
    Textos textos;
    textos.titulo = QStringLiteral("PROCEDIMENTOS PARA GUIA DE HONORÁRIO");
    textos.legendaVia = QStringLiteral("Via");
    textos.rotulosValores = {QStringLiteral("Vr. Med."), QStringLiteral("Red/Acres:"), QStringLiteral("Filme:"),
                             QStringLiteral("UCO:")};
    textos.rotulosCalculo = {QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("+"),
                             QStringLiteral("Vr. Unitário"), QStringLiteral("= Vr. Total:")};
    textos.legendaGrade.clear();
    textos.rotuloSelecionado = QStringLiteral("Procedimento selecionado:");
    montaTela(this, GuiaCodigos::itens(GuiaCodigos::Conjunto::GrauParticipacao), textos);
    editBusca->setPlaceholderText(QStringLiteral("Localizar por código ou nome"));
    editBusca->setMaxLength(100);
    editCPFCodigoOP->setMaxLength(20);

    auto *grade2 = new DatasetGrid(DBGrid2, DmClinica->dsExibeProcedHonorario, this);
    grade2->setColumns({{"Hon_Seq", "Seq. Ref."},
                        {"Pro_Codigo", "21-Código"},
                        {"Pro_Nome", "22-Descrição", 240},
                        {"Pro_Qtde", "23-Qtde"},
                        {"Pro_ValorUnit", "27-Vr. Unit"},
                        {"Pro_Red", "26-%"},
                        {"Pro_ValorTotal", "28-Vr. Tot"},
                        {"Pro_Data", "17-Data"},
                        {"Pro_Via", "24-Via"},
                        {"Pro_Tec", "25-Tec"},
                        {"Pro_TabelaTISS", "20-Tabela"},
                        {"Con_Repasse", "Tem Repasse"},
                        {"Pro_VrFilme", "Filme R$"},
                        {"Pro_VrUCO", "UCO R$"}});
}

void TIncluiProcedimentosHonorarios::connectHandlers()
{
    using T = TIncluiProcedimentosHonorarios;
    CatalogDataset *dsProcedimento = DmClinica->dsProcedimento;
    Forms::connectHandler(btnBusca, &QPushButton::clicked, this, &T::btnBuscaClick);
    Forms::connectHandler(editBusca, &QLineEdit::returnPressed, this, &T::btnBuscaClick);
    Forms::connectHandler(dsProcedimento, &Dataset::currentRowChanged, this, &T::dExibeProcedimentoDataChange);
    Forms::connectHandler(dsProcedimento, &Dataset::rowsReset, this, &T::dExibeProcedimentoDataChange);
    Forms::connectHandler(DBGrid1, &QTableView::clicked, this, [this] { editQtde->setFocus(); });
    for (QDoubleSpinBox *c : {editVrMedico, editVrFilme, editVrUCO, editredAcres})
        Forms::connectHandler(c, &QDoubleSpinBox::valueChanged, this, &T::CalculaTotal);
    Forms::connectHandler(rbVia->grupo(), &QButtonGroup::idClicked, this, &T::CalculaTotal);
    Forms::connectHandler(lkpGrauPart, &QComboBox::currentIndexChanged, this, &T::CalculaTotal);
    Forms::connectHandler(lkpProfissional, &QComboBox::activated, this, &T::lkpProfissionalCloseUp);
    Forms::connectHandler(Button2, &QPushButton::clicked, this, &T::Button2Click);
    Forms::connectHandler(Button1, &QPushButton::clicked, this, &T::Button1Click);
    Forms::connectHandler(btnFecha, &QPushButton::clicked, this, [this] { reject(); });
}

bool TIncluiProcedimentosHonorarios::setProfissional(qint64 medId)
{
    const int i = medId == 0 ? -1 : lkpProfissional->findData(medId);
    lkpProfissional->setCurrentIndex(i);
    return i >= 0;
}

void TIncluiProcedimentosHonorarios::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Forms::guarded([this] {
        m_operadora =
            LinhaProcedimento::lePercentuais(*DmClinica->UniConnectionCliente, Session.cliId(), m_guia.Op_ID);
        DmClinica->dsProcedimento->close();
        editBusca->clear();
        editQtde->setValue(1);
        editValorUnit->setText(dinheiro(Dinheiro()));
        editValorTotal->setText(dinheiro(Dinheiro()));
        editVrMedico->setValue(0);
        LiberaCalculo = true;
    });
}

void TIncluiProcedimentosHonorarios::done(int result)
{
    LiberaCalculo = false;
    QDialog::done(result);
}

bool TIncluiProcedimentosHonorarios::eventFilter(QObject *watched, QEvent *event)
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

bool TIncluiProcedimentosHonorarios::temProcedimento() const
{
    const CatalogDataset *ds = DmClinica->dsProcedimento;
    return ds->isOpen() && !ds->isEmpty() && ds->recNo() >= 0;
}

void TIncluiProcedimentosHonorarios::btnBuscaClick()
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
    ds->setParam("pOpID", m_guia.Op_ID);
    ds->setParam("pProCodigo", padrao);
    ds->setParam("pProNome", padrao);
    ds->refreshOrOpen();
    lbMaxRegistros->setVisible(ds->recordCount() == 20);
}

void TIncluiProcedimentosHonorarios::dExibeProcedimentoDataChange()
{
    CarregaDadosProcedimento();
}

void TIncluiProcedimentosHonorarios::CarregaDadosProcedimento()
{
    rbTecnica->setItemIndex(0);
    LiberaCalculo = false;
    struct Libera
    {
        ~Libera() { LiberaCalculo = true; }
    } libera;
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
    editredAcres->setValue(fatorAcomodacao());
    LiberaCalculo = true;
    CalculaTotal();
    lbNomeProcedimentoSelecionado->setText(ds->value("Pro_Nome").toString());
}

GuiaAntigaPreco::EntradaUnidade TIncluiProcedimentosHonorarios::entradaUnidade() const
{
    GuiaAntigaPreco::EntradaUnidade e;
    e.grau = HonorarioGravacao::codigoGrau(lkpGrauPart->currentText());
    e.codigo = DmClinica->dsProcedimento->value("Pro_Codigo").toString().trimmed();
    e.codOpCPF = editCPFCodigoOP->text();
    e.vrMedico = editVrMedico->value();
    e.vrUco = editVrUCO->value();
    e.vrFilme = Dinheiro::deReais(editVrFilme->value());
    e.fator = editredAcres->value();
    e.itemVia = rbVia->itemIndex();
    e.operadora = m_operadora;
    return e;
}

void TIncluiProcedimentosHonorarios::mostraPreco(const GuiaAntigaPreco::PrecoUnidade &u)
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

void TIncluiProcedimentosHonorarios::CalculaTotal()
{
    if (!LiberaCalculo || !temProcedimento())
        return;
    const GuiaAntigaPreco::PrecoUnidade u = GuiaAntigaPreco::precifica(
        entradaUnidade(), GuiaAntigaPreco::leLinhas(*DmClinica->UniConnectionCliente, Session.cliId(),
                                                    GuiaAntigaPreco::Tabela::Honorario, m_guia.Hon_Codigo));
    if (u.tipo == QLatin1String("P") && editQtde->value() > 1) {
        RegistryKit::info(HonorarioGravacao::mensagemQuantidade());
        editQtde->setValue(1);
    }
    mostraPreco(u);
}

void TIncluiProcedimentosHonorarios::lkpProfissionalCloseUp()
{
    if (lkpProfissional->currentIndex() < 0 || lkpProfissional->currentText().trimmed().isEmpty())
        return;
    dsProfissionais->refresh();
    if (!dsProfissionais->locate(QStringLiteral("Med_ID"), lkpProfissional->currentData()))
        return;
    editCPFCodigoOP->setText(dsProfissionais->value("Med_CPF").toString().trimmed());
}

void TIncluiProcedimentosHonorarios::Button2Click()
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
    const bool comProfissional = !ckbMedicoNao->isChecked() && lkpProfissional->currentIndex() >= 0
                                 && !lkpProfissional->currentText().trimmed().isEmpty();
    if (comProfissional) {
        if (editCPFCodigoOP->text().trimmed().isEmpty())
            lkpProfissionalCloseUp();
        if (HonorarioGravacao::codigoGrau(lkpGrauPart->currentText()).isEmpty()) {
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
    HonorarioGravacao::PedidoLinha p;
    p.entrada = entradaUnidade();
    p.procedimento = {ds->value("Pro_ID").toLongLong(), ds->value("Pro_Codigo").toString().trimmed(),
                      ds->value("Pro_Nome").toString(), ds->value("Pro_TabelaTISS").toString(),
                      ds->value("Pro_PorteSala").toString()};
    p.itemTecnica = rbTecnica->itemIndex();
    p.quantidade = editQtde->value();
    if (comProfissional && dsProfissionais->locate(QStringLiteral("Med_ID"), lkpProfissional->currentData())) {
        GuiaAntigaPreco::Profissional prof;
        prof.medId = lkpProfissional->currentData().toLongLong();
        prof.nome = lkpProfissional->currentText();
        prof.grau = lkpGrauPart->currentText().left(2);
        prof.codigoOpCPF = editCPFCodigoOP->text();
        prof.conselho = dsProfissionais->value("Med_CRMTabTISS").toString().trimmed();
        prof.numeroConselho = dsProfissionais->value("Med_CRMNum").toString().trimmed();
        prof.uf = dsProfissionais->value("Med_CRMUF").toString().trimmed();
        prof.cbo = dsProfissionais->value("Cbo_Codigo").toString().trimmed();
        p.profissional = prof;
    } else {
        p.entrada.codOpCPF.clear(); // counted as the lines are written: without a professional
    }
    if (p.quantidade > 1 && GuiaAntigaPreco::precifica(p.entrada, {}).tipo == QLatin1String("P")) {
        RegistryKit::info(HonorarioGravacao::mensagemQuantidade());
        editQtde->setValue(1);
        p.quantidade = 1;
    }
    const auto r = HonorarioGravacao::incluiLinhas(*DmClinica->UniConnectionCliente, Session.cliId(),
                                                   m_guia.Hon_Codigo, p, kMsgLote);
    if (!r.resultado.gravada) {
        RegistryKit::info(r.resultado.recusa);
        return;
    }
    DmClinica->dsExibeProcedHonorario->refreshOrOpen();
    CalculaTotal();
}

void TIncluiProcedimentosHonorarios::Button1Click()
{
    CatalogDataset *linhas = DmClinica->dsExibeProcedHonorario;
    if (!linhas->isOpen() || linhas->isEmpty() || linhas->recNo() < 0)
        return;
    if (linhas->value("Con_Repasse").toString().trimmed() == QLatin1String("S")) {
        RegistryKit::info(QStringLiteral("O repasse deste procedimento já foi feito, alteração não permitida."));
        return;
    }
    if (DmClinica->dsExibeDadosGuiaHon->isOpen() && DmClinica->dsExibeDadosGuiaHon->value("Hon_Lote").toLongLong() > 0) {
        RegistryKit::info(kMsgLote);
        return;
    }
    if (!RegistryKit::ask(QStringLiteral("Deseja exluir este procedimento?")))
        return;
    GuiaAntigaAlteracao::Resultado r;
    try {
        r = HonorarioGravacao::removeLinha(*DmClinica->UniConnectionCliente, Session.cliId(), m_guia.Hon_Codigo,
                                           linhas->value("Hon_ProCodigo").toLongLong(), kMsgLote);
    } catch (const EDatabaseError &) {
        RegistryKit::info(QStringLiteral("Falha ao excluir, tente novamente."));
        return;
    }
    linhas->refresh();
    if (!r.gravada)
        RegistryKit::info(r.recusa);
    else
        CalculaTotal();
}
