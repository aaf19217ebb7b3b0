/*
 * Walks the user through four pages (guide kind, patient, doctor with specialty, date) and hands
 * the answers to the caller in the CNG variables. Each step forward gathers the state of the whole
 * form, lets NovaGuia::confere judge the current page, and then shows its message or moves on. The
 * date page writes the results and accepts. The caller reads CNGM first: it is false from FormShow
 * until the last page passes, and the other CNG values count only when it is true. The patient is
 * not kept here but read from the shared dsVestrelPaciente.
 */
#include "frmGeraNovaGuia.h"

#include "AgendarRegras.h"
#include "Clock.h"
#include "Dataset.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FaturaGuiasGrade.h"
#include "FaturamentoDados.h"
#include "FormLayout.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "NovaGuiaRegras.h"
#include "Session.h"
#include "frmLocalizarPaciente.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace frmGeraNovaGuia;

namespace {

// Puts the button in the layout only; the constructor adds it to its QButtonGroup.
QRadioButton *radioGeraGuia(QWidget *parent, QLayout *layout, const char *nome, const QString &texto)
{
    auto *r = new QRadioButton(texto, parent);
    r->setObjectName(QString::fromLatin1(nome));
    layout->addWidget(r);
    return r;
}

// Read-only because the text mirrors the patient row: proximo() reads the name and record number
// back from these edits, so typing must not make them differ from the dataset.
QLineEdit *somenteLeitura(QWidget *parent, QFormLayout *form, const char *nome, const QString &rotulo)
{
    QLineEdit *e = Forms::lineEdit(parent, nome);
    e->setReadOnly(true);
    form->addRow(rotulo, e);
    return e;
}

// Appends to the stack, so the order of these calls in the constructor is the page order that
// proximo() and anterior() walk by index.
QWidget *pagina(QStackedWidget *pilha, const char *nome)
{
    auto *w = new QWidget(pilha);
    w->setObjectName(QString::fromLatin1(nome));
    pilha->addWidget(w);
    return w;
}

void avisa(const QString &texto)
{
    Dialogs::messageBox(texto, NovaGuia::kCaption, Dialogs::Icon::Information, Dialogs::Ok);
}

} // namespace

// Builds the widgets and prepares both queries. Their parameters are set later: dsMedicos in
// FormShow(), dsPacConv in localizarPaciente() once a patient is known. No guide kind is checked
// at first, so an untouched first page reaches confere with an empty tipoGuia.
TGeraNovaGuia::TGeraNovaGuia(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GeraNovaGuia"));
    setWindowTitle(QStringLiteral("Gerar nova guia"));
    dsPacConv = new Dataset(DmClinica->UniConnectionCliente, this);
    dsPacConv->setObjectName(QStringLiteral("dsPacConv"));
    FaturamentoDados::preparaConveniosDoPaciente(*dsPacConv);
    dsMedicos = new Dataset(DmClinica->UniConnectionCliente, this);
    dsMedicos->setObjectName(QStringLiteral("dsMedicos"));
    FaturamentoDados::preparaMedicosNovaGuia(*dsMedicos);

    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    lbCabecalho = new QLabel(QStringLiteral("ASSISTENTE DE GUIA TISS"), this);
    lbCabecalho->setObjectName(QStringLiteral("lbCabecalho"));
    QFont f = lbCabecalho->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 4);
    lbCabecalho->setFont(f);
    topo->addWidget(lbCabecalho, 1);
    btnCancelar =
        Forms::barButton(this, topo, "btnCancelar", QStringLiteral("Cancelar"), Forms::BarButtonNoAutoDefault);
    raiz->addLayout(topo);

    pgPaginas = new QStackedWidget(this);
    pgPaginas->setObjectName(QStringLiteral("pgPaginas"));
    raiz->addWidget(pgPaginas, 1);

    // "Guia"
    tsGuia = pagina(pgPaginas, "tsGuia");
    auto *vg = new QVBoxLayout(tsGuia);
    vg->addWidget(new QLabel(QStringLiteral("Informe qual o tipo de guia a ser gerada:"), tsGuia));
    rbConsulta = radioGeraGuia(tsGuia, vg, "rbConsulta", QStringLiteral("Consulta"));
    rbSADT = radioGeraGuia(tsGuia, vg, "rbSADT", QStringLiteral("SP/SADT"));
    rbHonorario = radioGeraGuia(tsGuia, vg, "rbHonorario", QStringLiteral("Honorário Individual"));
    vg->addStretch();
    m_tipos = new QButtonGroup(this);
    for (QRadioButton *r : {rbConsulta, rbSADT, rbHonorario})
        m_tipos->addButton(r);

    // "Paciente"
    tsPaciente = pagina(pgPaginas, "tsPaciente");
    auto *vp = new QVBoxLayout(tsPaciente);
    vp->addWidget(new QLabel(QStringLiteral("Selecione o paciente:"), tsPaciente));
    auto *fp = new QFormLayout;
    editPac_Nome = somenteLeitura(tsPaciente, fp, "editPac_Nome", QStringLiteral("Nome"));
    editPac_Codigo = somenteLeitura(tsPaciente, fp, "editPac_Codigo", QStringLiteral("Prontuário"));
    editPac_Fone1 = somenteLeitura(tsPaciente, fp, "editPac_Fone1", QStringLiteral("Fone 1"));
    editPac_Fone2 = somenteLeitura(tsPaciente, fp, "editPac_Fone2", QStringLiteral("Fone 2"));
    lbIdade = new QLabel(tsPaciente);
    lbIdade->setObjectName(QStringLiteral("lbIdade"));
    fp->addRow(QStringLiteral("Idade:"), lbIdade);
    lkpOperadora = new QComboBox(tsPaciente);
    lkpOperadora->setObjectName(QStringLiteral("lkpOperadora"));
    fp->addRow(QStringLiteral("Convênio:"), lkpOperadora);
    vp->addLayout(fp);
    auto *bp = new QHBoxLayout;
    btnLocalizarPaciente = Forms::barButton(tsPaciente, bp, "btnLocalizarPaciente",
                                            QStringLiteral("Localizar paciente"), Forms::BarButtonNoAutoDefault);
    bp->addStretch();
    vp->addLayout(bp);
    vp->addStretch();

    // "Profissional"
    tsProfissional = pagina(pgPaginas, "tsProfissional");
    auto *vm = new QVBoxLayout(tsProfissional);
    vm->addWidget(new QLabel(QStringLiteral("Informe o profissional e a especilaidade"), tsProfissional));
    vm->addWidget(new QLabel(QStringLiteral("Profissional:"), tsProfissional));
    lkpMedico = new QComboBox(tsProfissional);
    lkpMedico->setObjectName(QStringLiteral("lkpMedico"));
    vm->addWidget(lkpMedico);
    vm->addWidget(new QLabel(QStringLiteral("Selecione qual a especialidade:"), tsProfissional));
    rbEspecialidade1 = radioGeraGuia(tsProfissional, vm, "rbEspecialidade1", QString());
    rbEspecialidade2 = radioGeraGuia(tsProfissional, vm, "rbEspecialidade2", QString());
    // A group of their own lets mudouMedico() lift the exclusivity and clear both specialties
    // without touching the guide kinds.
    m_especialidades = new QButtonGroup(this);
    m_especialidades->addButton(rbEspecialidade1);
    m_especialidades->addButton(rbEspecialidade2);
    vm->addStretch();

    // "Data"
    tsData = pagina(pgPaginas, "tsData");
    auto *vd = new QVBoxLayout(tsData);
    vd->addWidget(new QLabel(QStringLiteral("Informe a data em que o procedimento foi executado."), tsData));
    auto *rd = new QLabel(QStringLiteral("Informe a data em que foi realizada"), tsData);
    editData = Forms::lineEdit(tsData, "editData");
    FaturaGuiasCampos::data(editData);
    rd->setBuddy(editData);
    vd->addWidget(rd);
    vd->addWidget(editData);
    vd->addStretch();

    auto *barra = new QHBoxLayout;
    barra->addStretch();
    btnAnterior =
        Forms::barButton(this, barra, "btnAnterior", QStringLiteral("<<Anterior"), Forms::BarButtonNoAutoDefault);
    btnProximo =
        Forms::barButton(this, barra, "btnProximo", QStringLiteral("Próximo>>"), Forms::BarButtonNoAutoDefault);
    raiz->addLayout(barra);

    Forms::connectHandler(btnProximo, &QPushButton::clicked, this, [this] { proximo(); });
    Forms::connectHandler(btnAnterior, &QPushButton::clicked, this, [this] { anterior(); });
    Forms::connectHandler(btnCancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    Forms::connectHandler(btnLocalizarPaciente, &QPushButton::clicked, this, [this] { localizarPaciente(); });
    Forms::connectHandler(lkpMedico, &QComboBox::currentIndexChanged, this, [this] { mudouMedico(); });
}

TGeraNovaGuia::~TGeraNovaGuia() = default;

// Spontaneous show events come from the window system, for example when a minimised window is
// restored. Running FormShow() on them would throw the user back to the first page.
void TGeraNovaGuia::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        Forms::guarded([this] { FormShow(); });
}

void TGeraNovaGuia::FormShow()
{
    // A result left by an earlier use never passes for this one.
    CNGM = false;
    pgPaginas->setCurrentWidget(tsGuia);
    btnAnterior->setVisible(false);
    mostraPaciente();
    dsMedicos->close();
    dsMedicos->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsMedicos->open();
    // Filling the combo changes its current index, which would run mudouMedico() on a half-built
    // list. Signals stay blocked until the method ends, hence the explicit mudouMedico() call
    // below.
    const QSignalBlocker bloqueio(lkpMedico);
    lkpMedico->clear();
    for (int i = 0; i < dsMedicos->recordCount(); ++i)
        lkpMedico->addItem(dsMedicos->valueAt(i, dsMedicos->fieldIndex(QStringLiteral("Med_Nome"))).toString(),
                           dsMedicos->valueAt(i, dsMedicos->fieldIndex(QStringLiteral("Med_ID"))));
    // Without doctors the index is -1, and mudouMedico() then works with empty values.
    lkpMedico->setCurrentIndex(lkpMedico->count() > 0 ? 0 : -1);
    mudouMedico();
}

// Without a current row every field becomes an invalid QVariant, whose text is empty, so the edits
// are cleared instead of keeping an earlier patient.
void TGeraNovaGuia::mostraPaciente()
{
    Dataset *p = DmClinica->dsVestrelPaciente;
    const bool tem = p->isOpen() && p->recNo() >= 0;
    auto v = [&](const char *campo) { return tem ? p->value(QString::fromLatin1(campo)) : QVariant(); };
    editPac_Nome->setText(v("Pac_Nome").toString());
    editPac_Codigo->setText(v("Pac_Codigo").toString());
    editPac_Fone1->setText(v("Pac_Fone1").toString());
    editPac_Fone2->setText(v("Pac_Fone2").toString());
    lbIdade->setText(Agendar::textoIdade(tem, v("Pac_Nascimento"), Clock::today()));
}

void TGeraNovaGuia::carregaOperadoras()
{
    lkpOperadora->clear();
    for (int i = 0; dsPacConv->isOpen() && i < dsPacConv->recordCount(); ++i)
        lkpOperadora->addItem(dsPacConv->valueAt(i, dsPacConv->fieldIndex(QStringLiteral("Op_Fantasia"))).toString(),
                              dsPacConv->valueAt(i, dsPacConv->fieldIndex(QStringLiteral("Op_ID"))));
    // The first item added to an empty combo becomes current by itself. Resetting to -1 makes the
    // user choose the operator, and until then proximo() passes an invalid value for it.
    lkpOperadora->setCurrentIndex(-1);
}

// The outcome of the search dialog is not looked at: whatever row is current in the shared dataset
// afterwards counts as the patient. The operators are then queried again for that patient, which
// also drops an operator chosen before.
void TGeraNovaGuia::localizarPaciente()
{
    Forms::execModal(new TLocalizarPaciente(this));
    mostraPaciente();
    Dataset *p = DmClinica->dsVestrelPaciente;
    if (p->isOpen() && p->recNo() >= 0) {
        dsPacConv->close();
        dsPacConv->setParam(QStringLiteral("pPacCodigo"), p->value(QStringLiteral("Pac_Codigo")));
        dsPacConv->setParam(QStringLiteral("pCliID"), Session.cliId());
        dsPacConv->open();
        carregaOperadoras();
    }
}

void TGeraNovaGuia::mudouMedico()
{
    // The lookup's items are the dataset's rows in its order: choosing one moves the dataset there.
    const int i = lkpMedico->currentIndex();
    // proximo() later takes the specialty code from the dataset's current row, so row and combo
    // must move together: the third name has index 2 and calls moveTo(2).
    if (i >= 0 && dsMedicos->isOpen())
        dsMedicos->moveTo(i);
    const bool tem = i >= 0 && dsMedicos->isOpen() && dsMedicos->recNo() >= 0;
    auto v = [&](const char *campo) { return tem ? dsMedicos->value(QString::fromLatin1(campo)) : QVariant(); };
    const NovaGuia::Especialidades e =
        NovaGuia::especialidades(v("Cbo_Codigo"), v("Cbo_Descricao"), v("Cbo_Codigo2"), v("Cbo_Descricao_1"));
    rbEspecialidade1->setVisible(e.mostraPrimeira);
    rbEspecialidade1->setText(e.textoPrimeira);
    rbEspecialidade2->setVisible(e.mostraSegunda);
    rbEspecialidade2->setText(e.textoSegunda);
    using S = NovaGuia::Especialidades::Selecao;
    // A selecao other than these three leaves the marks as they are.
    if (e.selecao == S::Primeira)
        rbEspecialidade1->setChecked(true);
    else if (e.selecao == S::Segunda)
        rbEspecialidade2->setChecked(true);
    else if (e.selecao == S::Nenhuma) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted to
        // clear both and then restored.
        m_especialidades->setExclusive(false);
        rbEspecialidade1->setChecked(false);
        rbEspecialidade2->setChecked(false);
        m_especialidades->setExclusive(true);
    }
}

// Collects the answers of all pages on every click, whichever page is showing; the page passed to
// confere tells it which step is being left.
void TGeraNovaGuia::proximo()
{
    NovaGuia::Estado e;
    e.tipoGuia = rbConsulta->isChecked()    ? QStringLiteral("C")
                 : rbSADT->isChecked()      ? QStringLiteral("S")
                 : rbHonorario->isChecked() ? QStringLiteral("H")
                                            : QString();
    e.nomePaciente = editPac_Nome->text();
    e.operadora = lkpOperadora->currentIndex() >= 0 ? lkpOperadora->currentData() : QVariant();
    e.textoOperadora = lkpOperadora->currentText();
    Dataset *p = DmClinica->dsVestrelPaciente;
    // The patient's own two operator codes go along for the check; without a patient row they keep
    // their default values.
    if (p->isOpen() && p->recNo() >= 0) {
        e.opPaciente1 = p->value(QStringLiteral("Op_CodOP"));
        e.opPaciente2 = p->value(QStringLiteral("Op_CodOP2"));
    }
    e.medico = lkpMedico->currentIndex() >= 0 ? lkpMedico->currentData() : QVariant();
    e.textoMedico = lkpMedico->currentText();
    // isVisible() would be false for both radios while another page is showing. isVisibleTo() asks
    // whether the radio would show with its page, so a hidden radio that is still checked does not
    // count as a choice.
    e.especialidadeMarcada = (rbEspecialidade1->isVisibleTo(tsProfissional) && rbEspecialidade1->isChecked())
                             || (rbEspecialidade2->isVisibleTo(tsProfissional) && rbEspecialidade2->isChecked());
    e.data = editData->text();

    QWidget *atual = pgPaginas->currentWidget();
    const NovaGuia::Pagina pagina = atual == tsGuia           ? NovaGuia::Pagina::Guia
                                    : atual == tsPaciente     ? NovaGuia::Pagina::Paciente
                                    : atual == tsProfissional ? NovaGuia::Pagina::Profissional
                                                              : NovaGuia::Pagina::Data;
    if (const auto msg = NovaGuia::confere(pagina, e)) {
        avisa(*msg);
        return;
    }
    // Only the last page writes the results, after its check has passed; leaving the dialog
    // earlier changes none of the values below.
    if (pagina == NovaGuia::Pagina::Data) {
        CNGTPGUIA = e.tipoGuia;
        // The edit gives only a day, so the time is set to 00:00.
        CNGDATA = QDateTime(NovaGuia::dataExecucao(e.data), QTime(0, 0));
        CNGConvenio = e.operadora.toLongLong();
        CNGProfissional = e.medico.toLongLong();
        // The code comes from the doctor's row that mudouMedico() moved to, not from the radio's
        // caption.
        CNGEspecialidade = rbEspecialidade1->isChecked() ? dsMedicos->value(QStringLiteral("Cbo_Codigo")).toString()
                                                         : dsMedicos->value(QStringLiteral("Cbo_Codigo2")).toString();
        // toLongLong() gives 0 when the text is empty or not a number.
        CNGProntuario = editPac_Codigo->text().toLongLong();
        CNGM = true;
        accept();
        return;
    }
    // Cannot run past the end, because the last page has returned above.
    pgPaginas->setCurrentIndex(pgPaginas->currentIndex() + 1);
    btnAnterior->setVisible(true);
}

// Goes back without any check and clears nothing, so the answers are still there on the way
// forward. From index 1 it lands on 0 and hides the button.
void TGeraNovaGuia::anterior()
{
    if (pgPaginas->currentIndex() > 0)
        pgPaginas->setCurrentIndex(pgPaginas->currentIndex() - 1);
    btnAnterior->setVisible(pgPaginas->currentIndex() > 0);
}

// The false flag tells the caller to make no guide. Esc rejects the dialog without passing here,
// but CNGM is then still false from FormShow().
void TGeraNovaGuia::cancelar()
{
    CNGM = false;
    reject();
}
