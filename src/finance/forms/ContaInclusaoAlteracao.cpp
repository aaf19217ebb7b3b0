/*
 * Builds and drives the entry dialog on which the concrete account forms are based. The
 * constructor only creates the controls; a derived form then places them with monta() and wires
 * them with conectaComuns(). The table holds the instalments while the dialog is open: generation
 * fills it, the side panel edits one row at a time, and parcelas() turns it back into values for
 * the derived form's write. Saving runs a fixed chain of checks, and the first refusal stops it
 * with the dialog still open. After that the derived form writes and the browser's lists are read
 * again.
 */
#include "ContaInclusaoAlteracao.h"

#include "ContasGravacao.h"
#include "ContasListas.h"
#include "Dataset.h"
#include "Dialogs.h"
#include "DinheiroTexto.h"
#include "DmClinicaDados.h"
#include "Guarded.h"
#include "RegistryKit.h"
#include "Session.h"
#include "myProcsNumeros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ContasRegras;

namespace {
// Dates are written to the list and parsed back from it with this one format, so both directions
// change together.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// Sets the object name and hands the widget back with its own type, so creation and naming fit in
// one assignment.
template <class W> W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QLatin1String(nome));
    return w;
}

// The plain text of the list's hidden column ("33,34").
QString semFormato(qint64 centavos)
{
    // Dropping the points turns a text such as "1.500,00" into "1500,00"; the decimal comma stays.
    return Forms::textoValor(Dinheiro::deCentavos(centavos)).remove(QLatin1Char('.'));
}
} // namespace

// DmClinica is dereferenced in the initialiser list, so the data module must exist before such a
// form is created.
TContaInclusaoAlteracao::TContaInclusaoAlteracao(const QString &tpOrigem, QWidget *parent)
    : QDialog(parent), dsTipos(DmClinica->dsTipoContaFinanceiro), m_tpOrigem(tpOrigem)
{
    lbTitulo = nomeado(new QLabel(this), "lbTitulo");
    QFont f = lbTitulo->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    lbTitulo->setFont(f);

    dtpDataNota = nomeado(new QDateTimeEdit(this), "dtpDataNota");
    dtpDataNota->setCalendarPopup(true);
    dtpDataNota->setDisplayFormat(kFormatoData);
    ckbTipoConta = nomeado(new QComboBox(this), "ckbTipoConta");
    ckbTipoConta->setEditable(true);
    // Pressing Enter on a new text adds no item. The items therefore come only from
    // carregaTipos(), and garanteTipoConta() can take a missing item as a type still to be stored.
    ckbTipoConta->setInsertPolicy(QComboBox::NoInsert);
    // The combo has a line edit only once it is editable, so this must follow setEditable(true).
    ckbTipoConta->lineEdit()->setMaxLength(kMaxTipoConta);
    BitBtn2 = nomeado(new QPushButton(QStringLiteral("Remover"), this), "BitBtn2");
    editTotal = nomeado(new QLineEdit(this), "editTotal");
    editObservPag = nomeado(new QLineEdit(this), "editObservPag");
    editObservPag->setMaxLength(kMaxObservacao);
    ckbParcelado = nomeado(new QCheckBox(QStringLiteral("Parcelado"), this), "ckbParcelado");

    lbQtdeParc = nomeado(new QLabel(QStringLiteral("Quantidade de Parcelas."), this), "lbQtdeParc");
    editQtdeParc = nomeado(new QLineEdit(this), "editQtdeParc");
    // kMaxQuantidade is used here as a number of digits. An empty box is accepted too, so
    // editingFinished is still emitted when the user clears it.
    editQtdeParc->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(kMaxQuantidade)), editQtdeParc));
    btnGerarParcelas = nomeado(new QPushButton(QStringLiteral("Gerar Parcelas"), this), "btnGerarParcelas");
    lbParcelas = nomeado(new QLabel(QStringLiteral("Parcelas:"), this), "lbParcelas");
    // The four columns follow the order of ColunaParcela, which the code uses to address the
    // cells.
    listaParcelas = nomeado(new QTableWidget(0, 4, this), "listaParcelas");
    listaParcelas->setHorizontalHeaderLabels(
        {QStringLiteral("Parcela"), QStringLiteral("Data"), QStringLiteral("Valor"), QStringLiteral("Valor sem formato")});
    listaParcelas->setColumnHidden(ColValorSemFormato, true);
    // Cells can't be typed into. Changes go through the panel, which keeps the shown text and the
    // cents stored behind it in step.
    listaParcelas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listaParcelas->setSelectionBehavior(QAbstractItemView::SelectRows);
    listaParcelas->verticalHeader()->hide();

    // The editor's controls are children of this box, so hiding or showing it is enough for all of
    // them.
    PanParcela = nomeado(new QGroupBox(QStringLiteral("Parcela a ser alterada:"), this), "PanParcela");
    editParcNumero = nomeado(new QLineEdit(PanParcela), "editParcNumero");
    editParcNumero->setReadOnly(true);
    editDataParcela = nomeado(new QLineEdit(PanParcela), "editDataParcela");
    editDataParcela->setMaxLength(10);
    editValorParcela = nomeado(new QLineEdit(PanParcela), "editValorParcela");
    btnSalvaParcela = nomeado(new QPushButton(QStringLiteral("Salvar Parcela"), PanParcela), "btnSalvaParcela");
    auto *parcela = new QFormLayout(PanParcela);
    parcela->addRow(QStringLiteral("Parcela Nº"), editParcNumero);
    parcela->addRow(QStringLiteral("Data Vencimento"), editDataParcela);
    parcela->addRow(QStringLiteral("Valor"), editValorParcela);
    parcela->addRow(btnSalvaParcela);

    btnSalvar = nomeado(new QPushButton(QStringLiteral("Salvar"), this), "btnSalvar");
    Button8 = nomeado(new QPushButton(QStringLiteral("Fechar"), this), "Button8");
}

// The date, account type, "Remover", total and remark controls are not placed here; the form has
// to put those it uses into campos. Call it once, as it installs the dialog's layout.
void TContaInclusaoAlteracao::monta(const QString &titulo, QLayout *campos)
{
    lbTitulo->setText(titulo);
    auto *parcelamento = new QGridLayout;
    parcelamento->addWidget(lbQtdeParc, 0, 0);
    parcelamento->addWidget(editQtdeParc, 0, 1);
    parcelamento->addWidget(btnGerarParcelas, 0, 2);
    parcelamento->addWidget(lbParcelas, 1, 0);
    parcelamento->addWidget(listaParcelas, 2, 0, 1, 3);

    auto *esquerda = new QVBoxLayout;
    esquerda->addLayout(campos);
    esquerda->addWidget(ckbParcelado);
    esquerda->addStretch(1);
    auto *meio = new QHBoxLayout;
    meio->addLayout(esquerda, 1);
    meio->addLayout(parcelamento, 1);
    meio->addWidget(PanParcela);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnSalvar);
    botoes->addWidget(Button8);

    auto *principal = new QVBoxLayout(this);
    principal->addWidget(lbTitulo);
    principal->addLayout(meio, 1);
    principal->addLayout(botoes);

    // Matches the unticked "Parcelado". The toggled signal fires only on a change, so the starting
    // state has to be set by hand.
    mostraParcelamento(false);
    PanParcela->hide();
    resize(980, 560);
}

void TContaInclusaoAlteracao::conectaComuns()
{
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, [this] { salvar(); });
    Forms::connectHandler(Button8, &QPushButton::clicked, this, [this] { reject(); });
    Forms::connectHandler(BitBtn2, &QPushButton::clicked, this, &TContaInclusaoAlteracao::removerTipo);
    // Also runs when code changes the tick. Unticking only hides the list; its rows stay and show
    // again when the box is ticked.
    Forms::connectHandler(ckbParcelado, &QCheckBox::toggled, this, [this](bool on) {
        mostraParcelamento(on);
        PanParcela->hide();
    });
    Forms::connectHandler(btnGerarParcelas, &QPushButton::clicked, this, [this] { gerarParcelas(); });
    Forms::connectHandler(editQtdeParc, &QLineEdit::editingFinished, this, [this] { sincronizaQuantidade(); });
    Forms::connectHandler(listaParcelas, &QTableWidget::cellClicked, this, [this](int row, int) { abreParcela(row); });
    Forms::connectHandler(btnSalvaParcela, &QPushButton::clicked, this, &TContaInclusaoAlteracao::salvaParcela);
}

// --- account types -------------------------------------------------------------------------------

void TContaInclusaoAlteracao::carregaTipos()
{
    // Kept aside because clear() and the first added item both change the text in the edit box.
    const QString texto = ckbTipoConta->currentText();
    dsTipos->close();
    dsTipos->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsTipos->setParam(QStringLiteral("pTpOrigem"), m_tpOrigem);
    dsTipos->open();
    ckbTipoConta->clear();
    for (dsTipos->first(); !dsTipos->eof(); dsTipos->next())
        ckbTipoConta->addItem(dsTipos->value(QStringLiteral("TpConta")).toString(),
                              dsTipos->value(QStringLiteral("TpID")));
    // Order matters: dropping the selection also empties the edit box, so the kept text is put
    // back last.
    ckbTipoConta->setCurrentIndex(-1);
    ckbTipoConta->setEditText(texto);
}

// Works only on a type that is in the list, matched exactly and by case, since the key to delete
// comes from the item's data. An empty or unknown text does nothing.
void TContaInclusaoAlteracao::removerTipo()
{
    const QString texto = ckbTipoConta->currentText().trimmed();
    if (texto.isEmpty())
        return;
    const int i = ckbTipoConta->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0)
        return;
    ContasGravacao::forSession().removeTipoConta(ckbTipoConta->itemData(i).toLongLong());
    // Cleared before the reload, because carregaTipos() puts back whatever text it finds and would
    // show the removed type again.
    ckbTipoConta->setEditText(QString());
    carregaTipos();
    RegistryKit::info(kMsgTipoRemovido);
}

bool TContaInclusaoAlteracao::garanteTipoConta()
{
    if (const auto f = checaTipoConta(ckbTipoConta->currentText())) {
        recusa(*f);
        return false;
    }
    const QString tipo = normaliza(ckbTipoConta->currentText());
    // Written back so that the search below, and whoever reads the combo later, see the normalised
    // text.
    ckbTipoConta->setEditText(tipo);
    if (ckbTipoConta->findText(tipo, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        // kept for the next time, even when the save stops further on
        ContasGravacao::forSession().incluiTipoConta(tipo, m_tpOrigem);
        // The reload gives the new type its item and key, so a second "Salvar" finds it and
        // doesn't insert it again.
        carregaTipos();
    }
    return true;
}

// --- checks --------------------------------------------------------------------------------------

void TContaInclusaoAlteracao::salvar()
{
    // Values typed in the panel but not confirmed with "Salvar Parcela" are left out of the save.
    PanParcela->hide();
    // Comes before the checks so that the row count they receive belongs to the quantity now in
    // the box.
    if (!sincronizaQuantidade())
        return;
    if (!preparaGravacao())
        return;
    // Read after preparaGravacao(), so it picks up anything that step changed in the fields. The
    // three values added below come from controls this class owns.
    EntradaValores e = valoresDigitados();
    e.parcelado = parcelado();
    e.quantidade = editQtdeParc->text();
    e.parcelasGeradas = listaParcelas->rowCount();
    if (const auto f = checaValores(e)) {
        recusa(*f);
        return;
    }
    const QString m = modo();
    if (m == QLatin1String("INCLUIR")) {
        // the document whole or not at all
        qint64 primeiro = 0;
        try {
            primeiro = inclui();
        } catch (...) {
            // No row was written, so the lists are read with key 0. The bare throw then passes on
            // the error that was first caught.
            Forms::guardedCleanup([this] { releListas(0); });
            throw;
        }
        releListas(primeiro);
        accept();
    } else if (m == QLatin1String("ALTERAR")) {
        const bool ganhou = altera();
        // Done before the result is examined, so the browser's lists are read again whether this
        // station won or lost.
        releListas(m_codigo);
        if (!ganhou) {
            RegistryKit::info(mensagemOutraEstacao());
            reject();
            return;
        }
        accept();
    } else {
        // With any other mode nothing is written and the dialog stays open.
        Dialogs::messageBox(kMsgErro, kCaptionErro, Dialogs::Icon::Information, Dialogs::Ok);
    }
}

void TContaInclusaoAlteracao::releListas(qint64 codigo)
{
    // The derived form says which datasets to read. The key passed in is that of the written row,
    // or 0 when there is none.
    const Listas l = listas();
    ContasListas::releLista(l.lista, l.chave, codigo);
    ContasListas::reabreMeses(l.meses);
}

void TContaInclusaoAlteracao::recusa(const Falha &falha)
{
    RegistryKit::info(falha.mensagem);
    foca(falha.campo);
}

void TContaInclusaoAlteracao::foca(Campo campo)
{
    switch (campo) {
    case Campo::TipoConta:
        ckbTipoConta->setFocus();
        break;
    case Campo::Quantidade:
        editQtdeParc->setFocus();
        break;
    case Campo::Lista:
        listaParcelas->setFocus();
        break;
    // Any field without a case here falls back to the total. A form with fields of its own
    // overrides foca() to reach them.
    default:
        editTotal->setFocus();
        break;
    }
}

bool TContaInclusaoAlteracao::parcelado() const
{
    // isHidden() is true only for a box hidden on purpose. isVisible() would also be false while
    // the dialog itself is not yet on screen.
    return ckbParcelado->isChecked() && !ckbParcelado->isHidden();
}

std::optional<qint64> TContaInclusaoAlteracao::dinheiro(const QLineEdit *edit)
{
    return Recebimentos::leCentavos(edit->text());
}

// Without a thousands point, so that the box reads back what it shows ("1.500" is refused).
void TContaInclusaoAlteracao::mostraDinheiro(QLineEdit *edit, qint64 centavos)
{
    edit->setText(semFormato(centavos));
}

// --- instalments ---------------------------------------------------------------------------------

void TContaInclusaoAlteracao::mostraParcelamento(bool visivel)
{
    // The element type is spelled out because the pointers have different classes, from which a
    // plain braced list can't deduce one.
    for (QWidget *w : std::initializer_list<QWidget *>{lbQtdeParc, editQtdeParc, btnGerarParcelas, lbParcelas, listaParcelas})
        w->setVisible(visivel);
}

void TContaInclusaoAlteracao::limpaParcelas()
{
    // The panel closes with the rows, as the row number it remembers would no longer point at the
    // instalment it shows.
    listaParcelas->setRowCount(0);
    PanParcela->hide();
}

bool TContaInclusaoAlteracao::gerarParcelas()
{
    EntradaValores e = valoresDigitados();
    e.quantidade = editQtdeParc->text();
    // The whole plan is worked out before the list is touched, so a refusal leaves the earlier
    // instalments in place.
    const Geracao plano = geraParcelas(e, primeiraData());
    if (!plano.ok()) {
        recusa(*plano.falha);
        return false;
    }
    limpaParcelas();
    // New rows start without items. The loop must fill all four cells, because the other methods
    // use item() without a null test.
    listaParcelas->setRowCount(int(plano.parcelas.size()));
    for (int r = 0; r < plano.parcelas.size(); ++r) {
        const Parcela &p = plano.parcelas.at(r);
        listaParcelas->setItem(r, ColParcela, new QTableWidgetItem(QString::number(p.numero)));
        listaParcelas->setItem(r, ColData, new QTableWidgetItem(p.vencimento.toString(kFormatoData)));
        auto *valor = new QTableWidgetItem(Forms::textoMoeda(Dinheiro::deCentavos(p.centavos)));
        // The cents travel with the cell as a number. Later reads take this value and never parse
        // the formatted money text.
        valor->setData(Qt::UserRole, p.centavos);
        listaParcelas->setItem(r, ColValor, valor);
        listaParcelas->setItem(r, ColValorSemFormato, new QTableWidgetItem(semFormato(p.centavos)));
    }
    return true;
}

bool TContaInclusaoAlteracao::sincronizaQuantidade()
{
    // With no list yet, or not in instalments, there is nothing to bring in step; whether that is
    // acceptable is left to checaValores().
    if (listaParcelas->rowCount() == 0 || !parcelado())
        return true;
    // With three rows and "3" in the box the list is kept, along with changes made in the panel.
    // With "4" it is generated anew and those changes are replaced.
    if (editQtdeParc->text().trimmed() == QString::number(listaParcelas->rowCount()))
        return true;
    return gerarParcelas();
}

void TContaInclusaoAlteracao::abreParcela(int row)
{
    if (row < 0 || row >= listaParcelas->rowCount())
        return;
    editParcNumero->setText(listaParcelas->item(row, ColParcela)->text());
    editDataParcela->setText(listaParcelas->item(row, ColData)->text());
    mostraDinheiro(editValorParcela, listaParcelas->item(row, ColValor)->data(Qt::UserRole).toLongLong());
    // Remembers the row for salvaParcela(). The number shown in the panel is only for reading and
    // is not used to find the row.
    PanParcela->setProperty("linha", row);
    PanParcela->show();
}

void TContaInclusaoAlteracao::salvaParcela()
{
    const int row = PanParcela->property("linha").toInt();
    // Checked again because the list may have changed since the panel was opened.
    if (row < 0 || row >= listaParcelas->rowCount())
        return;
    // A date that isn't in the calendar, such as 31/02/2024, comes out invalid just as badly
    // formed text does. Nothing in the row has changed yet.
    const QDate data = QDate::fromString(editDataParcela->text().trimmed(), kFormatoData);
    if (!data.isValid()) {
        RegistryKit::info(kMsgDataInvalida);
        editDataParcela->setFocus();
        return;
    }
    const std::optional<qint64> valor = dinheiro(editValorParcela);
    if (!valor) {
        RegistryKit::info(Recebimentos::kMsgValorInvalido);
        editValorParcela->setFocus();
        return;
    }
    // Text that isn't money was refused above; this refuses zero and negative amounts. One cent is
    // the least accepted.
    if (*valor < 1) {
        RegistryKit::info(Recebimentos::kMsgParcelaMinima);
        editValorParcela->setFocus();
        return;
    }
    // Saved as typed: the instalments are not checked against the total.
    listaParcelas->item(row, ColData)->setText(data.toString(kFormatoData));
    // The shown text, the stored cents and the plain text must change together, since parcelas()
    // reads the cents while the user sees the text.
    listaParcelas->item(row, ColValor)->setText(Forms::textoMoeda(Dinheiro::deCentavos(*valor)));
    listaParcelas->item(row, ColValor)->setData(Qt::UserRole, *valor);
    listaParcelas->item(row, ColValorSemFormato)->setText(semFormato(*valor));
    PanParcela->hide();
}

QList<ContasRegras::Parcela> TContaInclusaoAlteracao::parcelas() const
{
    QList<Parcela> out;
    for (int r = 0; r < listaParcelas->rowCount(); ++r) {
        Parcela p;
        p.numero = listaParcelas->item(r, ColParcela)->text().toInt();
        // The date has no number behind it as the amount has, so it is parsed from the cell's
        // text. That text was written with the same format, by the generation or by the panel.
        p.vencimento = QDate::fromString(listaParcelas->item(r, ColData)->text(), kFormatoData);
        p.centavos = listaParcelas->item(r, ColValor)->data(Qt::UserRole).toLongLong();
        out << p;
    }
    return out;
}
