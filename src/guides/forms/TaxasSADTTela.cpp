#include "TaxasSADTTela.h"

#include "DatasetTableModel.h"
#include "FormLayout.h"
#include "frmIncluiTaxasSADTv400.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QDoubleSpinBox *caixaNumero(QWidget *parent, const char *nome, int casas)
{
    auto *c = new QDoubleSpinBox(parent);
    c->setObjectName(QLatin1String(nome));
    c->setDecimals(casas);
    c->setRange(0, 99999999.99);
    c->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return c;
}

} // namespace

QList<GridColumn> TaxasSADTTela::colunasDespesas(int larguraDescricao)
{
    return {{"pro_codigo", "Código"},
            {"Out_sequencialItem", "Seq."},
            {"Out_dm_outrasDespesas", "Tipo"},
            {"Out_dataExecucao", "Data"},
            {"term_Codigo", "Tabela"},
            {"Out_quantidadeExecutada", "Qtde."},
            {"Out_unidadeMedida", "Unidade"},
            {"Out_reducaoAcrescimo", "Red/Acres."},
            {"Out_valorUnitario", "Vr. Unit"},
            {"Out_valorTotal", "Vr. Total"},
            {"Out_descricaoProcedimento", "Descrição", larguraDescricao}};
}

DatasetGrid *TaxasSADTTela::montaTela(QDialog *dialogo, Dataset *despesas)
{
    auto named = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    auto *titulo = named(Forms::boldLabel(dialogo, QStringLiteral("TAXAS PARA GUIA SP/SADT"), 2), "lblTitulo");

    editTaxCodigo = Forms::lineEdit(dialogo, "editTaxCodigo", 10);
    editTaxCodigo->installEventFilter(dialogo);
    lkpTaxa = named(new QComboBox(dialogo), "lkpTaxa");
    lkpTaxa->setMinimumWidth(320);
    lkpTaxa->installEventFilter(dialogo);
    editTaxQtde = caixaNumero(dialogo, "editTaxQtde", 4);
    editTaxVrUnit = caixaNumero(dialogo, "editTaxVrUnit", 2);
    editTaxVrTotal = caixaNumero(dialogo, "editTaxVrTotal", 2);
    editTaxRedAcresc = caixaNumero(dialogo, "editTaxRedAcresc", 2);
    edittaxUnidade = named(new QLineEdit(dialogo), "edittaxUnidade");
    edittaxUnidade->setReadOnly(true);
    dtpTaxExecucao = Forms::dateEdit(dialogo, "dtpTaxExecucao");
    lkpTaxTabela = named(new QComboBox(dialogo), "lkpTaxTabela");
    GrListaTaxas = named(new QTableView(dialogo), "GrListaTaxas");
    Button4 = Forms::button(dialogo, "Button4", QStringLiteral("Salvar"), Forms::BarButtonNoAutoDefault);
    btnRemove = Forms::button(dialogo, "btnRemove", QStringLiteral("Remover"), Forms::BarButtonNoAutoDefault);
    const auto legendas = frmIncluiTaxasSADTv400::criaLegendas(dialogo);
    lbLegendaGas = legendas.gas;
    lbLegendaTaxa = legendas.taxa;
    lbLegendaDiaria = legendas.diaria;

    auto *campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Código"), dialogo), 0, 0);
    campos->addWidget(editTaxCodigo, 1, 0);
    campos->addWidget(new QLabel(QStringLiteral("Taxa"), dialogo), 0, 1, 1, 3);
    campos->addWidget(lkpTaxa, 1, 1, 1, 3);
    campos->addWidget(new QLabel(QStringLiteral("Qtde"), dialogo), 2, 0);
    campos->addWidget(editTaxQtde, 3, 0);
    campos->addWidget(new QLabel(QStringLiteral("Valor Unitário"), dialogo), 2, 1);
    campos->addWidget(editTaxVrUnit, 3, 1);
    campos->addWidget(new QLabel(QStringLiteral("Valor Total"), dialogo), 2, 2);
    campos->addWidget(editTaxVrTotal, 3, 2);
    campos->addWidget(new QLabel(QStringLiteral("Redução/Acréscimo"), dialogo), 2, 3);
    campos->addWidget(editTaxRedAcresc, 3, 3);
    campos->addWidget(new QLabel(QStringLiteral("Unidade"), dialogo), 4, 0);
    campos->addWidget(edittaxUnidade, 5, 0);
    campos->addWidget(new QLabel(QStringLiteral("Data da Execução"), dialogo), 4, 1);
    campos->addWidget(dtpTaxExecucao, 5, 1);
    campos->addWidget(new QLabel(QStringLiteral("Tabela TISS"), dialogo), 4, 2, 1, 2);
    campos->addWidget(lkpTaxTabela, 5, 2, 1, 2);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(lbLegendaGas);
    botoes->addWidget(lbLegendaTaxa);
    botoes->addWidget(lbLegendaDiaria);
    botoes->addStretch(1);
    botoes->addWidget(Button4);
    botoes->addWidget(btnRemove);

    auto *principal = new QVBoxLayout(dialogo);
    principal->addWidget(titulo);
    principal->addLayout(campos);
    principal->addWidget(GrListaTaxas, 1);
    principal->addLayout(botoes);

    auto *grade = new DatasetGrid(GrListaTaxas, despesas, dialogo);
    grade->setColumns(colunasDespesas(260));
    frmIncluiTaxasSADTv400::coloreDespesas(*grade);
    return grade;
}
