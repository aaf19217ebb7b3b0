#include "frmIncluiProcedimentosSADT.h"

#include "GuiaAntigaTravada.h"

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

namespace {

QString dinheiro(double v)
{
    return QLocale().toString(myProcs::TBRound(v, 2), 'f', 2);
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
    QList<GuiaCodigos::Item> graus;
    for (const GuiaAntigaCodigos::Item &g : GuiaAntigaCodigos::itens(GuiaAntigaCodigos::Conjunto::GrauParticipacao))
        graus.append({g.codigo, g.texto});
    montaTela(this, graus);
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

    dsProfissionais = GuiaProfissionais::criaLista(this);
    Forms::guarded([this] { GuiaProfissionais::carrega(*dsProfissionais, lkpProfissional); });
    connectHandlers();
}

TIncluiProcedimentosSADT::~TIncluiProcedimentosSADT() = default;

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
    if (const QString r = confereProcedimento(u.procedimento); !r.isEmpty())
        return recusa(r, editBusca);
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
