/*
 * Loads, edits, saves and prints one rich-text document through the shared dataset
 * DmClinica->dsEvolucao. The constructor binds the editor to Evol_Texto; the first show runs
 * FormShow, which reads the appointment's data into m_fontes and lets abrirDocumento put the
 * dataset in Edit or Insert. salvar moves the editor's text into the row and then posts it, or
 * stores a new document through DocumentoArmazem. The dataset outlives the form, so done and the
 * destructor both cancel a pending row.
 */
#include "frmModelo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

#include "AppError.h"
#include "Clock.h"
#include "DataBindings.h"
#include "Dataset.h"
#include "DmClinicaDados.h"
#include "DocumentoFormularioPartes.h"
#include "DocumentKind.h"
#include "DocumentoArmazem.h"
#include "DocumentoRegras.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "RegisteredForms.h"
#include "RegistryKit.h"
#include "RichEditorFrame.h"
#include "RtfMemoBinding.h"
#include "Session.h"
#include "frmImpressaoReceituarioAtestado.h"
#include "ScrollHelpers.h"

TModelo::TModelo(const Aberturas::Modelo &abertura, QWidget *parent)
    : QDialog(parent), m_abertura(abertura)
{
    setObjectName(QStringLiteral("TModelo"));
    setWindowTitle(QStringLiteral("Modelo"));
    auto *root = new QVBoxLayout(this);
    // Left blank because the kind is only taken up in FormShow. The text set there also goes into
    // the name of the PDF the signature panel writes.
    lbtitulo = Forms::addTitle(root, this, QString());
    lbtitulo->setObjectName(QStringLiteral("lbtitulo"));
    lbtitulo->setAlignment(Qt::AlignCenter);

    barraModelos = new TModelBar(DmClinica->dsModeloSalvo, this);
    root->addWidget(barraModelos);
    faixaPaciente = new TPatientStrip(TPatientStrip::Idade::Anos, this);
    root->addWidget(faixaPaciente);

    auto *area = new QHBoxLayout;
    editor = new RichEdit::TRichEditorFrame(RichEdit::RichEditorHostSettings::Modelo(), this);
    editor->setObjectName(QStringLiteral("Editor"));
    btnSalvaModelo = new QPushButton(QStringLiteral("Salvar como Modelo"), editor->SpeedBar);
    btnSalvaModelo->setObjectName(QStringLiteral("btnSalvaModelo"));
    btnSalvaModelo->setAutoDefault(false);
    editor->SpeedBar->addWidget(btnSalvaModelo);
    area->addWidget(editor, 1);
    // Creates the four panel buttons that are connected below, so it has to run before those
    // connections.
    montarPainelAssinatura(area);
    root->addLayout(area, 1);
    Forms::resizeWithin(this, 1000, 700);

    m_link = new DataLink(DmClinica->dsEvolucao, this);
    // Lets typing put the row back into Edit after a save has left the dataset in Browse.
    m_link->setAutoEdit(true);
    RichEdit::RtfMemoBinding::bind(m_link, editor, QStringLiteral("Evol_Texto"));

    Forms::connectHandler(barraModelos->btnCarregaModelo, &QPushButton::clicked, this, &TModelo::btnCarregaModeloClick);
    Forms::connectHandler(barraModelos->btnCadastra, &QPushButton::clicked, this, &TModelo::btnCadastraClick);
    Forms::connectHandler(barraModelos->btnSalva, &QPushButton::clicked, this, &TModelo::btnSalvaClick);
    Forms::connectHandler(barraModelos->btnImprime, &QPushButton::clicked, this, &TModelo::btnImprimeClick);
    Forms::connectHandler(barraModelos->btnFechar, &QPushButton::clicked, this, &TModelo::btnFecharClick);
    Forms::connectHandler(btnSalvaModelo, &QPushButton::clicked, this, &TModelo::btnSalvaModeloClick);
    Forms::connectHandler(btnAssinarDigitalmente, &QPushButton::clicked, this, &TModelo::btnAssinarDigitalmenteClick);
    Forms::connectHandler(btnVizualizarArquivo, &QPushButton::clicked, this, &TModelo::btnVizualizarArquivoClick);
    Forms::connectHandler(btnLerManual, &QPushButton::clicked, this, &TModelo::btnLerManualClick);
    Forms::connectHandler(btnEnvia, &QPushButton::clicked, this, &TModelo::btnEnviaClick);
}

// Covers a form destroyed without passing through done. The pointers are tested because the data
// module may already be gone by then.
TModelo::~TModelo()
{
    // Never leave a pending row in the shared dataset.
    if (DmClinica && DmClinica->dsEvolucao && DmClinica->dsEvolucao->state() != Dataset::State::Browse
        && DmClinica->dsEvolucao->isOpen())
        DmClinica->dsEvolucao->cancel();
}

void TModelo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    // Set before FormShow, so showing the form again neither reloads the document over the user's
    // text nor repeats a failed opening.
    m_shown = true;
    Forms::guarded([this] { FormShow(); });
}

// The order matters: the kind and appointment code feed the later steps, m_fontes must be filled
// before medicoDaConsulta reads it, and the panel refresh needs the document already open.
void TModelo::FormShow()
{
    m_tipo = m_abertura.TipoChamada;
    m_conCodigo = m_abertura.CodConsultaModelo;
    // The appointment, its patient and its doctor, by the appointment's code in the clinic.
    m_fontes = DocumentoVariaveis::daConsulta(Session.cliId(), m_conCodigo);
    faixaPaciente->mostrar(m_fontes.paciente, Clock::today());
    barraModelos->abrir(medicoDaConsulta(), Session.cliId(), m_tipo);
    abrirDocumento();
    editor->FocusEditor();
    lbtitulo->setText(DocumentKind::formTitle(m_tipo));
    AtualizaAssinaturaEnvioEmail();
}

// The doctor comes from the appointment's own row, not from the logged-in user. Models are listed
// and saved under this doctor.
QVariant TModelo::medicoDaConsulta() const
{
    return DocumentoVariaveis::campo(m_fontes.atendimento, QStringLiteral("Med_ID"));
}

// Opens the row for the appointment and kind. For appointment 120 and kind R, a stored row goes
// into Edit; without one, a new row is inserted holding code 120, today's date and kind R, and it
// stays pending until it is saved or cancelled.
void TModelo::abrirDocumento()
{
    Dataset *ds = DmClinica->dsEvolucao;
    ds->close();
    ds->setParam(QStringLiteral("pCliID"), Session.cliId());
    ds->setParam(QStringLiteral("pConCodigo"), m_conCodigo);
    ds->setParam(QStringLiteral("pEvolTipo"), m_tipo);
    ds->open();
    if (!ds->isEmpty()) {
        ds->edit();
        return;
    }
    ds->insert();
    ds->setValue(QStringLiteral("Con_Codigo"), m_conCodigo);
    ds->setValue(QStringLiteral("Evol_Data"), Clock::today());
    ds->setValue(QStringLiteral("Evol_Tipo"), m_tipo);
}

void TModelo::btnCarregaModeloClick()
{
    QString rtf;
    // False means no model text was obtained, and the document is left as it was.
    if (!DocumentModels::carregar(*barraModelos, m_fontes, rtf))
        return;
    Dataset *ds = DmClinica->dsEvolucao;
    // After a save the row is only browsed and has to enter Edit before a value is set; a pending
    // Edit or Insert is kept.
    if (ds->state() == Dataset::State::Browse)
        ds->edit();
    // The whole text is replaced, also what was typed before.
    ds->setValue(QStringLiteral("Evol_Texto"), rtf);
}

void TModelo::btnCadastraClick()
{
    RegisteredForms::openModal(QStringLiteral("TCadastroModelo"));
    // The models may have changed in the form just closed, so the bar reads them again.
    barraModelos->reabrir();
}

bool TModelo::salvar()
{
    // Checked on the live editor before anything is moved to the dataset, so a refused text is not
    // posted and remains in the editor for correction.
    if (const auto recusa = DocumentoRegras::verificaTexto(editor->Editor->document(), QStringLiteral("Evol_Texto"))) {
        RegistryKit::info(recusa->mensagem);
        editor->FocusEditor(); // the document's only control
        return false;
    }
    Dataset *ds = DmClinica->dsEvolucao;
    // Brings the editor's latest text into Evol_Texto; without it the code below could store an
    // older text.
    m_link->commit();
    if (ds->state() == Dataset::State::Insert) {
        // The first save: one row per appointment and kind, also when another session stored
        // the first save of the same pair meanwhile (then it is updated, as later saves are).
        const QString rtf = ds->value(QStringLiteral("Evol_Texto")).toString();
        // When the field is still empty after the commit, the editor's own RTF is stored instead.
        DocumentoArmazem::gravar(DmClinica->UniConnectionCliente, Session.cliId(), m_conCodigo, m_tipo, Clock::today(),
                                 rtf.isEmpty() ? editor->rtf() : rtf);
        // gravar has already stored the document, so the pending insert is dropped rather than
        // posted as a second row. The refresh reads the stored row, and later saves then take the
        // post branch.
        ds->cancel();
        ds->refresh();
    } else {
        ds->post();
    }
    RegistryKit::info(QStringLiteral("Dados gravados com sucesso."));
    return true;
}

void TModelo::btnSalvaClick()
{
    salvar();
}

// Takes the text from the editor as it stands, saved or not, and does not write to the document's
// row.
void TModelo::btnSalvaModeloClick()
{
    DocumentModels::salvarComoModelo(*barraModelos, editor->Editor->document(), editor->rtf(), medicoDaConsulta(),
                                     m_tipo);
}

// The preview is built from the stored row, read through a second dataset, and not from the
// editor. That is why a pending Edit or Insert goes through salvar first.
void TModelo::btnImprimeClick()
{
    Dataset *doc = DmClinica->dsEvolucao;
    if (doc->state() == Dataset::State::Edit || doc->state() == Dataset::State::Insert)
        salvar();
    Dataset *imp = DmClinica->dsEvolucaoImprime;
    imp->close();
    imp->setParam(QStringLiteral("pCliID"), Session.cliId());
    imp->setParam(QStringLiteral("pConCodigo"), m_conCodigo);
    imp->setParam(QStringLiteral("pEvolTipo"), m_tipo);
    imp->open();
    if (imp->isEmpty()) {
        RegistryKit::info(QStringLiteral("Um erro foi encontrado ao gerar a impressão"));
        return;
    }
    QVariantMap row;
    // The report receives a copy of the row, so it does not depend on the dataset's position while
    // the preview is open.
    for (const QString &name : imp->fieldNames())
        row.insert(name, imp->value(name));
    TImpressaoReceituarioAtestado impressao(row, DocumentModels::cabecalhoClinica());
    impressao.setTitulo(DocumentKind::printTitle(m_tipo));
    impressao.setOid(DocumentKind::oid(m_tipo));
    impressao.setAvisoAssinatura(false);
    impressao.preview();
}

void TModelo::btnFecharClick()
{
    close();
}

// Accepting, rejecting and closing a visible QDialog all end here, so this one place covers every
// usual way out.
void TModelo::done(int result)
{
    // Closing asks nothing: what was not saved is dropped, never left pending.
    Dataset *ds = DmClinica->dsEvolucao;
    if (ds->isOpen() && ds->state() != Dataset::State::Browse)
        ds->cancel();
    QDialog::done(result);
}
