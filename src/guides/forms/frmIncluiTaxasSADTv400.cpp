#include "frmIncluiTaxasSADTv400.h"

#include "AppError.h"
#include "ColorCodes.h"
#include "Dataset.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "LinhasGuiaGravacao.h"
#include "Guarded.h"
#include "GuiaLarguras.h"
#include "LinhaProcedimento.h"
#include "RegistryKit.h"
#include "Session.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace frmIncluiTaxasSADTv400;

namespace {

// Row colours of the kinds (Windows colour values: blue, green, red from the high byte).
const QColor kCorGas = ColorCodes::fromWindows(0x8080FF);    // "01"
const QColor kCorTaxa = ColorCodes::fromWindows(0x80FF80);   // "07"
const QColor kCorDiaria = ColorCodes::fromWindows(0xFFFF80); // "05"

constexpr int kLarguraDescricao = 150;

} // namespace

namespace frmIncluiTaxasSADTv400 {

namespace {

QLabel *legenda(QWidget *parent, const char *nome, const QString &texto, const QColor &cor)
{
    auto *l = new QLabel(texto, parent);
    l->setObjectName(QLatin1String(nome));
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, cor);
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    l->setMargin(3);
    return l;
}

} // namespace

Legendas criaLegendas(QWidget *parent)
{
    return {legenda(parent, "lbLegendaGas", QStringLiteral("Gás"), kCorGas),
            legenda(parent, "lbLegendaTaxa", QStringLiteral("Taxa/Aluguel"), kCorTaxa),
            legenda(parent, "lbLegendaDiaria", QStringLiteral("Diária"), kCorDiaria)};
}

void coloreDespesas(DatasetGrid &grade)
{
    // GrListaTaxasDrawColumnCell: every cell of a row in its kind's colour, black text
    grade.model()->setRowColors(
        rowColorsByLetter(QStringLiteral("Out_dm_outrasDespesas"), {{QStringLiteral("01"), {kCorGas, Qt::black}},
                                                                    {QStringLiteral("07"), {kCorTaxa, Qt::black}},
                                                                    {QStringLiteral("05"), {kCorDiaria, Qt::black}}}));
}

void abre(const Abertura &abertura, QWidget *parent)
{
    Forms::execModal(new TIncluiTaxasSADTv400(abertura, parent));
}

} // namespace frmIncluiTaxasSADTv400

TIncluiTaxasSADTv400::TIncluiTaxasSADTv400(const Abertura &abertura, QWidget *parent)
    : QDialog(parent), m_a(abertura)
{
    setObjectName(QStringLiteral("TIncluiTaxasSADTv400"));
    setWindowTitle(QStringLiteral("Taxas de Guia SP/SADT"));
    dsTaxasGuia = new Dataset(QStringLiteral("dsTaxasGuia"), DmClinica->UniConnectionCliente, this);
    dsTaxasGuia->setSql(LinhasGuiaGravacao::sqlDespesas());
    dsTaxasGuia->setReadOnly(true);
    m_grade = montaTela(this, dsTaxasGuia);
    for (QDoubleSpinBox *c : {editTaxQtde, editTaxVrUnit, editTaxVrTotal, editTaxRedAcresc})
        c->setSpecialValueText(QStringLiteral(" ")); // empty when 0
    editTaxVrTotal->setReadOnly(true);
    connectHandlers();
}

void TIncluiTaxasSADTv400::connectHandlers()
{
    // a choice in the list always fills the fields; leaving the box only when the item changed
    Forms::connectHandler(lkpTaxa, &QComboBox::activated, this, [this] {
        editTaxCodigo->clear();
        lkpTaxaExit();
    });
    for (QDoubleSpinBox *c : {editTaxQtde, editTaxVrUnit, editTaxRedAcresc})
        Forms::connectHandler(c, &QDoubleSpinBox::valueChanged, this, &TIncluiTaxasSADTv400::editTaxQtdeChange);
    Forms::connectHandler(Button4, &QPushButton::clicked, this, &TIncluiTaxasSADTv400::Button4Click);
    Forms::connectHandler(btnRemove, &QPushButton::clicked, this, &TIncluiTaxasSADTv400::btnRemoveClick);
    Forms::connectHandler(dsTaxasGuia, &Dataset::rowsReset, this, &TIncluiTaxasSADTv400::dTaxasGuiaDataChange);
    Forms::connectHandler(dsTaxasGuia, &Dataset::currentRowChanged, this, &TIncluiTaxasSADTv400::dTaxasGuiaDataChange);
}

bool TIncluiTaxasSADTv400::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == editTaxCodigo && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Forms::guarded([this] { editTaxCodigoKeyDown(); });
            return true;
        }
    }
    if (watched == lkpTaxa && event->type() == QEvent::FocusOut)
        Forms::guarded([this] { lkpTaxaExit(); });
    return QDialog::eventFilter(watched, event);
}

void TIncluiTaxasSADTv400::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Forms::guarded([this] {
        abreLista();
        CatalogDataset *term = DmClinica->dsTerminologias;
        CatalogDataset *unidades = DmClinica->dsUnidadeTUSS;
        if (!term->isOpen())
            term->open();
        if (!unidades->isOpen())
            unidades->open();
        lkpTaxTabela->clear();
        for (int i = 0; i < term->recordCount(); ++i)
            lkpTaxTabela->addItem(term->valueAt(i, term->fieldIndex("term_Descricao")).toString(),
                                  term->valueAt(i, term->fieldIndex("term_Codigo")));
        LimpaCamposTaxa();

        CatalogDataset *taxas = DmClinica->dsCadTaxas;
        taxas->close();
        taxas->setFiltered(false);
        taxas->setFilter(QString());
        taxas->setParam("pOPID", m_a.pOpIDTax);
        taxas->setParam("pCliID", Session.cliId());
        taxas->setParam("ptaxstatus", QStringLiteral("A"));
        taxas->setParam("ptaxtipo1", QStringLiteral("G"));
        taxas->setParam("ptaxtipo2", QStringLiteral("T"));
        taxas->setParam("ptaxtipo3", QStringLiteral("A"));
        taxas->setParam("ptaxtipo4", QVariant());
        taxas->setParam("ptaxDescricao", QVariant()); // every name
        taxas->open();
        lkpTaxa->clear();
        for (int i = 0; i < taxas->recordCount(); ++i)
            lkpTaxa->addItem(taxas->valueAt(i, taxas->fieldIndex("tax_descricao")).toString(),
                             taxas->valueAt(i, taxas->fieldIndex("tax_codigo")));
        lkpTaxa->setCurrentIndex(-1);
    });
}

void TIncluiTaxasSADTv400::abreLista()
{
    dsTaxasGuia->close();
    dsTaxasGuia->setParam("pGuID", m_a.pIDGuiaTax);
    dsTaxasGuia->setParam("pCliID", Session.cliId());
    dsTaxasGuia->open();
    dTaxasGuiaDataChange();
}

void TIncluiTaxasSADTv400::LimpaCamposTaxa()
{
    editTaxCodigo->clear();
    editTaxQtde->setValue(1);
    editTaxVrUnit->setValue(0);
    editTaxVrTotal->setValue(0);
    editTaxRedAcresc->setValue(1);
    edittaxUnidade->clear();
    dtpTaxExecucao->setDate(m_a.pDataExecucaoTaxa.isValid() ? m_a.pDataExecucaoTaxa : QDate::currentDate());
}

void TIncluiTaxasSADTv400::dTaxasGuiaDataChange()
{
    btnRemove->setEnabled(dsTaxasGuia->isOpen() && !dsTaxasGuia->isEmpty());
}

void TIncluiTaxasSADTv400::preencheDoItem()
{
    CatalogDataset *taxas = DmClinica->dsCadTaxas;
    lkpTaxa->setCurrentIndex(lkpTaxa->findData(taxas->value("tax_codigo")));
    lkpTaxTabela->setCurrentIndex(lkpTaxTabela->findData(taxas->value("Pro_TabelaTISS").toString().trimmed()));
    editTaxQtde->setValue(1);
    editTaxVrUnit->setValue(taxas->value("tax_VrUnit").toDouble());
    editTaxRedAcresc->setValue(1);
    CatalogDataset *unidades = DmClinica->dsUnidadeTUSS;
    if (unidades->locate(QStringLiteral("UndNumero"), taxas->value("undCodigo").toString().trimmed()))
        edittaxUnidade->setText(unidades->value("UndNome").toString());
    else
        edittaxUnidade->clear();
    editTaxQtdeChange();
}

void TIncluiTaxasSADTv400::editTaxCodigoKeyDown()
{
    if (editTaxCodigo->text().trimmed().isEmpty())
        return;
    if (!DmClinica->dsCadTaxas->locate(QStringLiteral("tax_codigo"), editTaxCodigo->text()))
        return;
    preencheDoItem();
}

void TIncluiTaxasSADTv400::lkpTaxaExit()
{
    if (lkpTaxa->currentIndex() < 0 || lkpTaxa->currentText().trimmed().isEmpty())
        return;
    const QVariant codigo = lkpTaxa->currentData();
    if (editTaxCodigo->text() == codigo.toString())
        return; // the item shown already
    editTaxCodigo->setText(codigo.toString());
    if (DmClinica->dsCadTaxas->locate(QStringLiteral("tax_codigo"), codigo))
        preencheDoItem();
}

void TIncluiTaxasSADTv400::editTaxQtdeChange()
{
    editTaxVrTotal->setValue(
        LinhaProcedimento::totalDespesa(Dinheiro::deReais(editTaxVrUnit->value()), editTaxQtde->value(), editTaxRedAcresc->value())
            .emReais());
}

void TIncluiTaxasSADTv400::Button4Click()
{
    const auto recusa = [](const QString &texto, QWidget *foco) {
        RegistryKit::info(texto);
        foco->setFocus();
    };
    const QString codigo = editTaxCodigo->text().trimmed();
    if (codigo.isEmpty())
        return recusa(QStringLiteral("O campo código é obrigatório."), editTaxCodigo);
    if (lkpTaxa->currentText().trimmed().isEmpty())
        return recusa(QStringLiteral("O campo TAXA é obrigatório."), lkpTaxa);
    if (editTaxQtde->value() == 0)
        return recusa(QStringLiteral("A quantidade está incorreta."), editTaxQtde);
    if (editTaxRedAcresc->value() == 0)
        return recusa(QStringLiteral("A redução ou acréscimo está incorreta."), editTaxRedAcresc);
    if (lkpTaxTabela->currentText().trimmed().isEmpty())
        return recusa(QStringLiteral("A tabela TISS de terminologia deve ser informada."), lkpTaxTabela);

    // The item, its kind, description and unit come from the typed code, never from a row
    // left current before.
    CatalogDataset *taxas = DmClinica->dsCadTaxas;
    if (!taxas->locate(QStringLiteral("tax_codigo"), codigo))
        return recusa(QStringLiteral("Informe um código de taxa cadastrado para este convênio."), editTaxCodigo);
    const QString tipo = LinhaProcedimento::tipoDespesa(taxas->value("tax_tipo").toString());
    if (tipo.isEmpty())
        return recusa(QStringLiteral("Informe um código de taxa cadastrado para este convênio."), editTaxCodigo);
    CatalogDataset *unidades = DmClinica->dsUnidadeTUSS;
    if (!unidades->locate(QStringLiteral("UndNumero"), taxas->value("undCodigo").toString().trimmed()))
        return recusa(QStringLiteral("A unidade de medida desta taxa não foi encontrada, confira o cadastro de taxas."),
                      editTaxCodigo);
    const QString descricao = taxas->value("tax_descricao").toString();
    if (descricao.size() > kLarguraDescricao)
        return recusa(GuiaLarguras::mensagem(QStringLiteral("Taxa"), kLarguraDescricao, int(descricao.size())),
                      lkpTaxa);

    const double qtde = editTaxQtde->value();
    const Dinheiro unitario = Dinheiro::deReais(editTaxVrUnit->value());
    const double fator = editTaxRedAcresc->value();
    const LinhaProcedimento::Colunas colunas{
        {QStringLiteral("Cli_ID"), Session.cliId()},
        {QStringLiteral("GuID"), m_a.pIDGuiaTax},
        {QStringLiteral("Con_Codigo"), m_a.pOpConCodigoTax},
        {QStringLiteral("Out_sequencialItem"), 0},
        {QStringLiteral("Out_dm_outrasDespesas"), tipo},
        {QStringLiteral("Out_dataExecucao"), dtpTaxExecucao->date()},
        {QStringLiteral("term_Codigo"), lkpTaxTabela->currentData()},
        {QStringLiteral("pro_codigo"), codigo},
        {QStringLiteral("Out_quantidadeExecutada"), qtde},
        {QStringLiteral("Out_unidadeMedida"), unidades->value("UndNumero").toString().trimmed()},
        {QStringLiteral("Out_reducaoAcrescimo"), fator},
        {QStringLiteral("Out_valorUnitario"), QVariant::fromValue(unitario)},
        {QStringLiteral("Out_valorTotal"), QVariant::fromValue(LinhaProcedimento::totalDespesa(unitario, qtde, fator))},
        {QStringLiteral("Out_descricaoProcedimento"), descricao},
    };
    qint64 outId = 0;
    const auto r = LinhasGuiaGravacao::insereDespesa(*DmClinica->UniConnectionCliente, Session.cliId(), m_a.pIDGuiaTax,
                                                     colunas, &outId);
    if (r == LinhasGuiaGravacao::Resultado::EmLote) {
        RegistryKit::info(LinhasGuiaGravacao::kMsgEmLote);
        return;
    }
    if (r == LinhasGuiaGravacao::Resultado::NaoEncontrada)
        throw AppError(QStringLiteral("A guia não foi encontrada."));
    abreLista();
    dsTaxasGuia->locate(QStringLiteral("Out_ID"), outId);
}

void TIncluiTaxasSADTv400::btnRemoveClick()
{
    if (!dsTaxasGuia->isOpen() || dsTaxasGuia->isEmpty())
        return;
    if (!RegistryKit::ask(QStringLiteral("Deseja excluir esta taxa?")))
        return;
    const qint64 outId = dsTaxasGuia->value("Out_ID").toLongLong();
    const auto r =
        LinhasGuiaGravacao::removeDespesa(*DmClinica->UniConnectionCliente, Session.cliId(), m_a.pIDGuiaTax, outId);
    abreLista();
    if (r == LinhasGuiaGravacao::Resultado::EmLote)
        RegistryKit::info(LinhasGuiaGravacao::kMsgEmLote);
}
