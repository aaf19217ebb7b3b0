/*
 * Collects one procedure line of a guide: a search in the shared price list, the route and
 * technique options, and the professional who goes with the line. A derived dialog creates the
 * widgets and then calls ligaBase(), which fills the doctor list and connects the handlers, so the
 * boxes it uses must exist by then. On "Salvar", entradaLinha() copies the widgets into a plain
 * struct, confereLinha() judges it by the dialog's regrasLinha(), and the outcome either moves the
 * focus through caixaDe() or goes on to grava(). The procedure is the current row of DmClinica's
 * dataset, not a copy held here.
 */
#include "LinhaProcedimentoDialogo.h"

#include "Dataset.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "GuiaProfissionais.h"
#include "RegistryKit.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

using namespace LinhaProcedimento;

TGrupoOpcoes::TGrupoOpcoes(const QString &titulo, const QStringList &itens, int colunas, QWidget *parent)
    : QGroupBox(titulo, parent), m_grupo(new QButtonGroup(this))
{
    auto *grade = new QGridLayout(this);
    // Rounds up, so the items run down each column: 5 items in 2 columns give 3 rows, and item 3
    // lands at row 0, column 1. An empty list gives 0 rows, but then the loop that divides by it
    // never runs.
    const int linhas = int((itens.size() + colunas - 1) / colunas);
    for (int i = 0; i < itens.size(); ++i) {
        auto *b = new QRadioButton(itens.at(i), this);
        // The button's id is its item index, which itemIndex() gets back from checkedId().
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
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while clearing. Any index without a button ends up here, not just -1.
    m_grupo->setExclusive(false);
    for (QAbstractButton *b : m_grupo->buttons())
        b->setChecked(false);
    m_grupo->setExclusive(true);
}

TLinhaProcedimentoDialogo::TLinhaProcedimentoDialogo(QWidget *parent) : QDialog(parent) {}

TLinhaProcedimentoDialogo::~TLinhaProcedimentoDialogo() = default;

void TLinhaProcedimentoDialogo::ligaBase()
{
    dsProfissionais = GuiaProfissionais::criaLista(this);
    Forms::guarded([this] { GuiaProfissionais::carrega(*dsProfissionais, lkpProfissional); });
    using T = TLinhaProcedimentoDialogo;
    Forms::connectHandler(btnBusca, &QPushButton::clicked, this, &T::btnBuscaClick);
    Forms::connectHandler(editBusca, &QLineEdit::returnPressed, this, &T::btnBuscaClick);
    Forms::connectHandler(lkpProfissional, &QComboBox::activated, this, &T::lkpProfissionalCloseUp);
    Forms::connectHandler(Button2, &QPushButton::clicked, this, &T::Button2Click);
}

bool TLinhaProcedimentoDialogo::setProfissional(qint64 medId)
{
    // 0 means no professional, and findData() gives -1 for an id that is not listed; both clear
    // the combo and return false.
    const int i = medId == 0 ? -1 : lkpProfissional->findData(medId);
    lkpProfissional->setCurrentIndex(i);
    return i >= 0;
}

bool TLinhaProcedimentoDialogo::eventFilter(QObject *watched, QEvent *event)
{
    // Takes effect only once the filter is installed on the combo, which ligaBase() does not do.
    // Delete is consumed here and clears the choice together with its CPF; losing the focus fills
    // the CPF again and still reaches the base class.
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

bool TLinhaProcedimentoDialogo::temProcedimento() const
{
    const CatalogDataset *ds = DmClinica->dsProcedimento;
    return ds->isOpen() && !ds->isEmpty() && ds->recNo() >= 0;
}

void TLinhaProcedimentoDialogo::btnBuscaClick()
{
    const QString texto = editBusca->text();
    if (texto.trimmed().isEmpty()) {
        RegistryKit::info(QStringLiteral("Informe o que deseja procurar no campo de busca."));
        editBusca->setFocus();
        return;
    }
    CatalogDataset *ds = DmClinica->dsProcedimento;
    // The appended % makes this a prefix search: "101" looks for "101%". Only the emptiness test
    // above trims; spaces typed around the text stay in the pattern.
    const QString padrao = Dataset::escapeLike(texto) + QLatin1Char('%');
    ds->setParam("pCliID", cliIdBusca());
    ds->setParam("pOpID", opIdBusca());
    ds->setParam("pProCodigo", padrao);
    ds->setParam("pProNome", padrao);
    ds->refreshOrOpen();
    // A count equal to the search's maximum is taken as a cut list, so the notice also shows when
    // exactly 20 procedures match.
    lbMaxRegistros->setVisible(ds->recordCount() == 20);
}

void TLinhaProcedimentoDialogo::lkpProfissionalCloseUp()
{
    if (lkpProfissional->currentIndex() < 0 || lkpProfissional->currentText().trimmed().isEmpty())
        return;
    // Read again so that a CPF changed in the registry meanwhile is the one taken. A doctor no
    // longer listed leaves the box as it was.
    dsProfissionais->refresh();
    if (!dsProfissionais->locate(QStringLiteral("Med_ID"), lkpProfissional->currentData()))
        return;
    const QString cpf = dsProfissionais->value("Med_CPF").toString();
    editCPFCodigoOP->setText(aparaCPF ? cpf.trimmed() : cpf);
}

LinhaProcedimento::Procedimento TLinhaProcedimentoDialogo::procedimento() const
{
    const CatalogDataset *ds = DmClinica->dsProcedimento;
    return {ds->value("Pro_ID").toLongLong(), ds->value("Pro_Codigo").toString(), ds->value("Pro_Nome").toString(),
            ds->value("Pro_TabelaTISS").toString(), ds->value("Pro_PorteSala").toString()};
}

bool TLinhaProcedimentoDialogo::comProfissional() const
{
    // ckbMedicoNao stays null in dialogs that do not offer it, which counts as not marked.
    return !(ckbMedicoNao && ckbMedicoNao->isChecked()) && lkpProfissional->currentIndex() >= 0
           && !lkpProfissional->currentText().trimmed().isEmpty();
}

std::optional<Profissional> TLinhaProcedimentoDialogo::profissionalDaLinha() const
{
    if (!comProfissional())
        return std::nullopt;
    const qint64 medId = lkpProfissional->currentData().toLongLong();
    // Besides testing for the doctor, this moves the dataset to his row, which the council and CBO
    // reads below depend on.
    if (!dsProfissionais->locate(QStringLiteral("Med_ID"), medId))
        return std::nullopt;
    Profissional p;
    p.medId = medId;
    p.nome = lkpProfissional->currentText();
    p.grau = lkpGrauPart->currentText().left(2);
    // Taken from the box and not from the list, so a code typed by hand is kept.
    p.codigoOpCPF = editCPFCodigoOP->text();
    p.conselho = dsProfissionais->value("Med_CRMTabTISS").toString().trimmed();
    p.numeroConselho = dsProfissionais->value("Med_CRMNum").toString().trimmed();
    p.uf = dsProfissionais->value("Med_CRMUF").toString().trimmed();
    p.cbo = dsProfissionais->value("Cbo_Codigo").toString().trimmed();
    return p;
}

EntradaLinha TLinhaProcedimentoDialogo::entradaLinha() const
{
    const CatalogDataset *ds = DmClinica->dsProcedimento;
    EntradaLinha e;
    e.listaComLinhas = ds->isOpen() && !ds->isEmpty();
    // The label's text is itself the marker of "no procedure chosen", so code that resets it must
    // write exactly this word.
    e.escolhido = lbNomeProcedimentoSelecionado->text() != QLatin1String("Nenhum");
    if (e.listaComLinhas)
        e.procedimento = procedimento();
    e.quantidade = editQtde->value();
    e.itemVia = rbVia->itemIndex();
    e.itemTecnica = rbTecnica->itemIndex();
    e.comProfissional = comProfissional();
    if (e.comProfissional) {
        e.grau = lkpGrauPart->currentText();
        e.codigoOpCPF = editCPFCodigoOP->text();
        e.profissional = profissionalDaLinha();
    }
    return e;
}

QWidget *TLinhaProcedimentoDialogo::caixaDe(CampoLinha campo) const
{
    switch (campo) {
    case CampoLinha::Busca:
        return editBusca;
    case CampoLinha::Quantidade:
        return editQtde;
    case CampoLinha::Via:
        return rbVia;
    case CampoLinha::Tecnica:
        return rbTecnica;
    case CampoLinha::Grau:
        return lkpGrauPart;
    case CampoLinha::CodigoOpCPF:
        return editCPFCodigoOP;
    case CampoLinha::Profissional:
        return lkpProfissional;
    }
    // Reached only by a value outside the cases above; it keeps the result non-null for the
    // setFocus() in Button2Click().
    return editBusca;
}

void TLinhaProcedimentoDialogo::Button2Click()
{
    // the professional's CPF comes from his registry when the box was left blank
    if (comProfissional() && editCPFCodigoOP->text().trimmed().isEmpty())
        lkpProfissionalCloseUp();
    // The entry is built after the CPF was filled in above, so the check sees it. A refusal leaves
    // the dialog open with everything typed still there.
    if (const std::optional<RecusaLinha> r = confereLinha(entradaLinha(), regrasLinha())) {
        RegistryKit::info(r->mensagem);
        caixaDe(r->campo)->setFocus();
        return;
    }
    grava();
}
