#include "frmIncluiTaxasSADT.h"

#include "AppError.h"
#include "Dataset.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "GuiaAntigaAlteracao.h"
#include "GuiaAntigaPreco.h"
#include "RegistryKit.h"
#include "frmIncluiTaxasSADTv400.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace frmIncluiTaxasSADT;

namespace frmIncluiTaxasSADT {

void abre(QWidget *parent, const Guia &guia)
{
    Forms::execModal(new TIncluiTaxasSADT(guia, parent));
}

} // namespace frmIncluiTaxasSADT

TIncluiTaxasSADT::TIncluiTaxasSADT(const Guia &guia, QWidget *parent) : QDialog(parent), m_guia(guia)
{
    setObjectName(QStringLiteral("TIncluiTaxasSADT"));
    setWindowTitle(QStringLiteral("Taxas de Guia SP/SADT"));
    dsTaxasGuia = new Dataset(QStringLiteral("dsTaxasGuia"), DmClinica->UniConnectionCliente, this);
    dsTaxasGuia->setSql(QStringLiteral("SELECT * FROM vestrel35_clientes.consulta_outrasdespesas "
                                       "WHERE Cli_ID=:pCliID AND Con_Codigo=:pConCodigo "
                                       "AND Out_dm_outrasDespesas IN ('01', '05', '07') "
                                       "ORDER BY Out_sequencialItem, Out_ID"));
    dsTaxasGuia->setReadOnly(true);
    montaTela(this, dsTaxasGuia);
    connectHandlers();
}

void TIncluiTaxasSADT::connectHandlers()
{
    Forms::connectHandler(lkpTaxa, &QComboBox::activated, this, [this] {
        editTaxCodigo->clear();
        lkpTaxaExit();
    });
    for (QDoubleSpinBox *c : {editTaxQtde, editTaxVrUnit, editTaxRedAcresc, editTaxVrTotal})
        Forms::connectHandler(c, &QDoubleSpinBox::valueChanged, this, &TIncluiTaxasSADT::editTaxQtdeChange);
    Forms::connectHandler(Button4, &QPushButton::clicked, this, &TIncluiTaxasSADT::Button4Click);
    Forms::connectHandler(btnRemove, &QPushButton::clicked, this, &TIncluiTaxasSADT::btnRemoveClick);
    const auto habilita = [this] { btnRemove->setEnabled(dsTaxasGuia->isOpen() && !dsTaxasGuia->isEmpty()); };
    Forms::connectHandler(dsTaxasGuia, &Dataset::rowsReset, this, habilita);
    Forms::connectHandler(dsTaxasGuia, &Dataset::currentRowChanged, this, habilita);
}

bool TIncluiTaxasSADT::eventFilter(QObject *watched, QEvent *event)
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

void TIncluiTaxasSADT::showEvent(QShowEvent *event)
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
        lkpTaxTabela->setCurrentIndex(-1);
        LimpaCamposTaxa();

        CatalogDataset *taxas = DmClinica->dsCadTaxas;
        taxas->close();
        taxas->setFiltered(false);
        taxas->setFilter(QString());
        taxas->setParam("pOPID", m_guia.opId);
        taxas->setParam("pCliID", m_guia.cliId);
        taxas->setParam("ptaxstatus", QStringLiteral("A"));
        taxas->setParam("ptaxtipo1", QStringLiteral("G"));
        taxas->setParam("ptaxtipo2", QStringLiteral("T"));
        taxas->setParam("ptaxtipo3", QStringLiteral("A"));
        taxas->setParam("ptaxtipo4", QVariant());
        taxas->setParam("ptaxDescricao", QVariant());
        taxas->open();
        lkpTaxa->clear();
        for (int i = 0; i < taxas->recordCount(); ++i)
            lkpTaxa->addItem(taxas->valueAt(i, taxas->fieldIndex("tax_descricao")).toString(),
                             taxas->valueAt(i, taxas->fieldIndex("tax_codigo")));
        lkpTaxa->setCurrentIndex(-1);
    });
}

void TIncluiTaxasSADT::abreLista()
{
    dsTaxasGuia->close();
    dsTaxasGuia->setParam("pCliID", m_guia.cliId);
    dsTaxasGuia->setParam("pConCodigo", m_guia.conCodigo);
    dsTaxasGuia->open();
}

void TIncluiTaxasSADT::LimpaCamposTaxa()
{
    editTaxCodigo->clear();
    editTaxQtde->setValue(1);
    editTaxVrUnit->setValue(0);
    editTaxVrTotal->setValue(0);
    editTaxRedAcresc->setValue(1);
    edittaxUnidade->clear();
    dtpTaxExecucao->setDate(m_guia.conData.isValid() ? m_guia.conData : QDate::currentDate());
}

void TIncluiTaxasSADT::preencheDoItem()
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

void TIncluiTaxasSADT::editTaxCodigoKeyDown()
{
    if (editTaxCodigo->text().trimmed().isEmpty())
        return;
    if (DmClinica->dsCadTaxas->locate(QStringLiteral("tax_codigo"), editTaxCodigo->text().trimmed()))
        preencheDoItem();
}

void TIncluiTaxasSADT::lkpTaxaExit()
{
    if (lkpTaxa->currentIndex() < 0 || lkpTaxa->currentText().trimmed().isEmpty())
        return;
    const QVariant codigo = lkpTaxa->currentData();
    if (editTaxCodigo->text() == codigo.toString())
        return; // the fee shown already
    editTaxCodigo->setText(codigo.toString());
    if (DmClinica->dsCadTaxas->locate(QStringLiteral("tax_codigo"), codigo))
        preencheDoItem();
}

void TIncluiTaxasSADT::editTaxQtdeChange()
{
    if (editTaxVrUnit->value() == 0)
        return; // the total stays as typed
    const QSignalBlocker quieto(editTaxVrTotal);
    editTaxVrTotal->setValue(GuiaAntigaPreco::totalDespesa(Dinheiro::deReais(editTaxVrUnit->value()), editTaxQtde->value(),
                                                           editTaxRedAcresc->value(), Dinheiro::deReais(editTaxVrTotal->value()))
                                 .emReais());
}

GuiaAntigaAlteracao::Alvo TIncluiTaxasSADT::alvo() const
{
    GuiaAntigaAlteracao::Alvo a;
    a.conn = DmClinica->UniConnectionCliente;
    a.cliId = m_guia.cliId;
    a.chave = m_guia.conCodigo;
    a.mensagemLote = frmIncluiProcedimentosSADT::mensagemLote();
    return a;
}

void TIncluiTaxasSADT::Button4Click()
{
    // The fee written is the one whose code is in the code box, whatever row of the list or of
    // the units was current before.
    GuiaAntigaPreco::EntradaDespesa e;
    e.codigo = editTaxCodigo->text();
    CatalogDataset *taxas = DmClinica->dsCadTaxas;
    const bool achou = !e.codigo.trimmed().isEmpty() && !lkpTaxa->currentText().trimmed().isEmpty()
                       && taxas->locate(QStringLiteral("tax_codigo"), e.codigo.trimmed());
    if (achou) {
        e.descricao = taxas->value("tax_descricao").toString();
        e.tipoTaxa = taxas->value("tax_tipo").toString();
        CatalogDataset *unidades = DmClinica->dsUnidadeTUSS;
        if (unidades->locate(QStringLiteral("UndNumero"), taxas->value("undCodigo").toString().trimmed()))
            e.unidade = unidades->value("UndNumero").toString();
    }
    e.quantidade = editTaxQtde->value();
    e.vrUnit = Dinheiro::deReais(editTaxVrUnit->value());
    e.vrTotalDigitado = Dinheiro::deReais(editTaxVrTotal->value());
    e.fator = editTaxRedAcresc->value();
    e.data = dtpTaxExecucao->date();
    e.tabela = lkpTaxTabela->currentIndex() < 0 ? QString() : lkpTaxTabela->currentData().toString();
    if (const auto recusa = GuiaAntigaPreco::confereDespesa(e)) {
        using C = GuiaAntigaPreco::CampoDespesa;
        QWidget *foco = editTaxCodigo;
        switch (recusa->campo) {
        case C::Taxa:
        case C::Descricao: foco = lkpTaxa; break;
        case C::Quantidade: foco = editTaxQtde; break;
        case C::Fator: foco = editTaxRedAcresc; break;
        case C::Tabela: foco = lkpTaxTabela; break;
        case C::Codigo:
        case C::Unidade: break;
        }
        RegistryKit::info(recusa->mensagem);
        foco->setFocus();
        return;
    }
    const QVariantMap linha = GuiaAntigaPreco::despesa(e);
    const auto r = GuiaAntigaAlteracao::aplica(alvo(), [&](const GuiaAntigaAlteracao::GuiaTravada &) {
        GuiaAntigaAlteracao::Alteracao a;
        a.despesasNovas << linha;
        return a;
    });
    if (!r.gravada) {
        RegistryKit::info(r.recusa);
        return;
    }
    abreLista();
    // the new row current again: the guide's newest
    qint64 novo = 0;
    for (int i = 0; i < dsTaxasGuia->recordCount(); ++i)
        novo = std::max(novo, dsTaxasGuia->valueAt(i, dsTaxasGuia->fieldIndex("Out_ID")).toLongLong());
    dsTaxasGuia->locate(QStringLiteral("Out_ID"), novo);
}

void TIncluiTaxasSADT::btnRemoveClick()
{
    if (!dsTaxasGuia->isOpen() || dsTaxasGuia->isEmpty())
        return;
    const qint64 outId = dsTaxasGuia->value("Out_ID").toLongLong();
    const auto r = GuiaAntigaAlteracao::aplica(alvo(), [outId](const GuiaAntigaAlteracao::GuiaTravada &) {
        GuiaAntigaAlteracao::Alteracao a;
        a.despesasRemovidas << outId;
        return a;
    });
    abreLista();
    if (!r.gravada)
        RegistryKit::info(r.recusa);
}
