/*
 * Shows a patient's list of texts beside a read-only view of the selected one, and starts the
 * editor, the printing and the Morse scale. It works on two shared datasets of DmClinica: the list
 * supplies the key of the current row, and mostraTexto opens the text dataset for that key and
 * loads its RTF. The data is first read when the dialog is shown. To create or change a text, the
 * dialog puts the text dataset into insert or edit state, opens the editor modally on it and then
 * reads the list again.
 */
#include "frmAnamnese.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

#include "AnamneseComum.h"
#include "Clock.h"
#include "Dataset.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "DocumentoFormularioPartes.h"
#include "FormLayout.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "MorseRegras.h"
#include "RegisteredForms.h"
#include "RegistryKit.h"
#include "Rtf.h"
#include "Session.h"
#include "frmAnamneseEvoluir.h"
#include "frmEscalaMorse.h"
#include "frmImprimeAnamnese.h"

namespace {

template <class W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

Dataset *lista()
{
    return DmClinica->dsListaAnamnese;
}
Dataset *texto()
{
    return DmClinica->dsAnamnese;
}

void abreTexto(qint64 pacCodigo, qint64 anId)
{
    // The dataset is closed before its three parameters change and is opened again with all of
    // them set, so the row always belongs to one clinic, patient and text.
    texto()->close();
    texto()->setParam(QStringLiteral("pCliID"), Session.cliId());
    texto()->setParam(QStringLiteral("pPacCodigo"), pacCodigo);
    texto()->setParam(QStringLiteral("pAn_ID"), anId);
    texto()->open();
}

} // namespace

TAnamnese::TAnamnese(const Aberturas::Anamnese &abertura, QWidget *parent)
    : QDialog(parent), m_abertura(abertura)
{
    setObjectName(QStringLiteral("TAnamnese"));
    setWindowTitle(QStringLiteral("Anamnese"));
    auto *root = new QVBoxLayout(this);
    lbtitulo = Forms::addTitle(root, this, QStringLiteral("ANAMNESE"));
    lbtitulo->setObjectName(QStringLiteral("lbtitulo"));
    faixaPaciente = new TPatientStrip(TPatientStrip::Idade::AnosMeses, this);
    root->addWidget(faixaPaciente);

    auto *corpo = new QSplitter(Qt::Horizontal, this);
    auto *esq = new QWidget(corpo);
    auto *esqL = new QVBoxLayout(esq);
    esqL->setContentsMargins(0, 0, 0, 0);
    esqL->addWidget(new QLabel(QStringLiteral("Últimas Registros"), esq));
    GrListaAnamnese = named(new QTableView(esq), "GrListaAnamnese");
    GrListaAnamnese->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrListaAnamnese->setSelectionBehavior(QAbstractItemView::SelectRows);
    esqL->addWidget(GrListaAnamnese);
    auto *dir = new QWidget(corpo);
    auto *dirL = new QVBoxLayout(dir);
    dirL->setContentsMargins(0, 0, 0, 0);
    dirL->addWidget(new QLabel(QStringLiteral("Detalhes"), dir));
    memTexto = named(new QTextEdit(dir), "memTexto");
    memTexto->setReadOnly(true);
    dirL->addWidget(memTexto);
    corpo->addWidget(esq);
    corpo->addWidget(dir);
    corpo->setStretchFactor(1, 2);
    root->addWidget(corpo, 1);

    auto *barra = new QHBoxLayout;
    auto botao = [&](const char *nome, const QString &t) {
        auto *b = named(new QPushButton(t, this), nome);
        b->setAutoDefault(false);
        barra->addWidget(b);
        return b;
    };
    btnNova = botao("btnNova", QStringLiteral("Nova Anamnse"));
    btnAltera = botao("btnAltera", QStringLiteral("Alterar Anamnese"));
    btnEscalaMorse = botao("btnEscalaMorse", QStringLiteral("Escala de Morse"));
    btnImprimir = botao("btnImprimir", QStringLiteral("Imprimir"));
    barra->addStretch(1);
    btnFechar = botao("btnFechar", QStringLiteral("Fechar"));
    root->addLayout(barra);
    resize(1000, 680);

    m_paciente = AnamneseComum::novoPacienteP(this);
    m_grid = new DatasetGrid(GrListaAnamnese, lista(), this);
    GridColumn data(QStringLiteral("An_Data"), QStringLiteral("Datas dos Registros"), 130);
    data.displayFormat = QStringLiteral("dd/mm/yyyy");
    m_grid->setColumns({data, {QStringLiteral("Med_Nome"), QStringLiteral("Médico"), 220}});

    Forms::connectHandler(btnNova, &QPushButton::clicked, this, &TAnamnese::btnNovaClick);
    Forms::connectHandler(btnAltera, &QPushButton::clicked, this, &TAnamnese::btnAlteraClick);
    Forms::connectHandler(btnImprimir, &QPushButton::clicked, this, &TAnamnese::btnImprimirClick);
    Forms::connectHandler(btnEscalaMorse, &QPushButton::clicked, this, &TAnamnese::btnEscalaMorseClick);
    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    // A click reads the text again, and the signal below covers moves of the current row that come
    // without a click. mostraTexto may therefore run twice for one action, which only repeats the
    // reading.
    Forms::connectHandler(GrListaAnamnese, &QTableView::clicked, this, &TAnamnese::mostraTexto);
    // The dataset is shared and not owned by this dialog. Passing `this` as the context ends the
    // connection when the dialog is destroyed. It is a plain connect, so the call is wrapped in
    // guarded here.
    connect(lista(), &Dataset::currentRowChanged, this, [this] { Forms::guarded([this] { mostraTexto(); }); });
}

void TAnamnese::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show events come again when a hidden dialog reappears; the flag keeps a later one from
    // reading the data again and losing the selected row.
    if (m_shown)
        return;
    m_shown = true;
    Forms::guarded([this] { abrir(); });
}

void TAnamnese::abrir()
{
    // Every kind other than "D" gets the propaedeutics captions.
    const bool anamnese = m_abertura.AnamTipo.trimmed() == u"D";
    lbtitulo->setText(anamnese ? QStringLiteral("ANAMNESE") : QStringLiteral("PROPEDÊUTICA"));
    btnNova->setText(anamnese ? QStringLiteral("Nova Anamnse") : QStringLiteral("Nova Propedêutica"));
    btnAltera->setText(anamnese ? QStringLiteral("Alterar Anamnese") : QStringLiteral("Alterar Propedêutica"));
    // Zero asks for no particular text, so the list stands on its first row.
    releLista(0);
    faixaPaciente->mostrar(AnamneseComum::carregaPaciente(*m_paciente, m_abertura.PacCodigoIDAnam), Clock::today());
}

// Reads the list again and stands on `anId` when listed (otherwise on the first text).
void TAnamnese::releLista(qint64 anId)
{
    Dataset *l = lista();
    l->close();
    l->setParam(QStringLiteral("pCliID"), Session.cliId());
    l->setParam(QStringLiteral("pPacCodigo"), m_abertura.PacCodigoIDAnam);
    l->setParam(QStringLiteral("pAnTipo"), m_abertura.AnamTipo);
    l->open();
    // An id that is no longer in the list, or belongs to another kind, falls back to the first
    // row.
    if (anId == 0 || !l->locate(QStringLiteral("An_id"), anId))
        l->first();
    // Called directly so that the text and the buttons are right even when the list came back
    // empty.
    mostraTexto();
}

void TAnamnese::mostraTexto()
{
    Dataset *l = lista();
    // An empty list has no key to open, so the text dataset is closed and the buttons that need a
    // text go off.
    if (l->isOpen() && !l->isEmpty())
        abreTexto(l->value(QStringLiteral("Pac_Codigo")).toLongLong(), l->value(QStringLiteral("An_id")).toLongLong());
    else
        texto()->close();
    // Emptied before the check below, so the previous text does not stay on screen when the new
    // row has none.
    memTexto->clear();
    if (texto()->isOpen() && !texto()->isEmpty())
        Rtf::read(texto()->value(QStringLiteral("An_Texto")).toString(), memTexto->document());
    atualizaEstados();
}

void TAnamnese::atualizaEstados()
{
    const bool temTexto = texto()->isOpen() && !texto()->isEmpty();
    // Print and Alterar need a stored text. Nova is left alone because it must work for a patient
    // without any.
    btnImprimir->setEnabled(temTexto);
    btnAltera->setEnabled(temTexto);
}

// Expects the caller to have put the text dataset into insert or edit state, as the editor works
// on that row.
void TAnamnese::abreEditor()
{
    // openModal gets only the form's name here, so the kind, patient and appointment are set in
    // these variables beforehand.
    frmAnamneseEvoluir::AnamEvoluiTipo = m_abertura.AnamTipo;
    frmAnamneseEvoluir::AnmPacCodigo = m_abertura.PacCodigoIDAnam;
    frmAnamneseEvoluir::AnmConCodigo = m_abertura.ConCodigoAnam;
    RegisteredForms::openModal(QStringLiteral("TAnamneseEvoluir"));
    // The editor cancels what it did not save; read the list again and show what is stored
    // (a new text saved there is stood on).
    const qint64 salvo = texto()->isOpen() && !texto()->isEmpty() && texto()->state() == Dataset::State::Browse
                             ? texto()->value(QStringLiteral("An_ID")).toLongLong()
                             : 0;
    // Both ids are taken before releLista, which closes the list and opens another text.
    const qint64 atual =
        lista()->isOpen() && !lista()->isEmpty() ? lista()->value(QStringLiteral("An_id")).toLongLong() : 0;
    // With the list on 41, a new text saved as 57 gives salvo 57 and the list moves there. If
    // nothing was saved and salvo is 0, it returns to 41.
    releLista(salvo > 0 ? salvo : atual);
}

void TAnamnese::btnNovaClick()
{
    Dataset *t = texto();
    const qint64 pac = m_abertura.PacCodigoIDAnam;
    abreTexto(pac, -1); // no row: the editor fills the one inserted here
    t->insert();
    // The row gets its patient, clinic, date and kind here; the editor adds the text and the
    // doctor when it saves.
    t->setValue(QStringLiteral("Pac_Codigo"), pac);
    t->setValue(QStringLiteral("Cli_ID"), Session.cliId());
    t->setValue(QStringLiteral("An_Data"), Clock::today());
    t->setValue(QStringLiteral("an_Tipo"), m_abertura.AnamTipo);
    abreEditor();
}

void TAnamnese::btnAlteraClick()
{
    Dataset *t = texto();
    // The button is disabled without a text, but this method is public and can be called directly.
    if (!t->isOpen() || t->isEmpty())
        return;
    // The rule compares the text's date and doctor with the current time and the logged doctor. It
    // runs before edit(), so a refusal leaves the dataset as it was.
    if (!AnamneseRegras::podeAlterar(t->value(QStringLiteral("An_Data")).toDate(), t->value(QStringLiteral("Med_ID")),
                                     AnamneseComum::medicoLogado(), Clock::now())) {
        RegistryKit::info(AnamneseRegras::kAlteracaoNegada);
        return;
    }
    t->edit();
    abreEditor();
}

void TAnamnese::btnImprimirClick()
{
    if (!texto()->isOpen() || texto()->isEmpty())
        return;
    // The print form gets the current row and is a local object, destroyed on return.
    TImprimeAnamnese impressao(AnamneseComum::linhaAtual(texto()), DocumentModels::cabecalhoClinica());
    impressao.setTitulo(TImprimeAnamnese::tituloDoTipo(m_abertura.AnamTipo));
    impressao.preview();
}

void TAnamnese::btnEscalaMorseClick()
{
    // Set before the dialog is created, so the patient is already there while it is being built.
    frmEscalaMorse::PacCodigoIDMorse = m_abertura.PacCodigoIDAnam;
    Forms::execModal(new TEscalaMorse(this));
}
