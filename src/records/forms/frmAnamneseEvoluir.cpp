/*
 * Edits one text in the shared dsAnamnese dataset, which the opener has already placed on a new or
 * existing row. On first show it loads the models, the patient and the sources for a model's
 * placeholders; after that the editor is tied to An_Texto through m_link. Saving checks the
 * document, commits the link and posts the row, while printing and saving as a model read the
 * editor directly. Closing cancels whatever was not posted, so the opener finds the dataset
 * without pending changes.
 */
#include "frmAnamneseEvoluir.h"

#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

#include "AnamneseComum.h"
#include "Clock.h"
#include "DataBindings.h"
#include "Dataset.h"
#include "CatalogDataset.h"
#include "DmClinicaDados.h"
#include "DocumentoFormularioPartes.h"
#include "DocumentoRegras.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "RegisteredForms.h"
#include "RegistryKit.h"
#include "RichEditorFrame.h"
#include "RtfMemoBinding.h"
#include "Session.h"
#include "frmImprimeAnamnese.h"
#include "ScrollHelpers.h"

namespace {

// The current row of a dataset as a map (empty when it has none).
QVariantMap linhaAtual(const Dataset *ds)
{
    // The map is a copy, so later moves or changes in the dataset do not reach it. A null, closed
    // or empty dataset gives an empty map.
    QVariantMap row;
    if (!ds || !ds->isOpen() || ds->isEmpty())
        return row;
    for (const QString &name : ds->fieldNames())
        row.insert(name, ds->value(name));
    return row;
}

} // namespace

TAnamneseEvoluir::TAnamneseEvoluir(const Aberturas::AnamneseEvoluir &abertura, QWidget *parent)
    : QDialog(parent), m_abertura(abertura)
{
    setObjectName(QStringLiteral("TAnamneseEvoluir"));
    setWindowTitle(QStringLiteral("Anamnese"));
    auto *root = new QVBoxLayout(this);
    lbtitulo = Forms::addTitle(root, this, QString());
    lbtitulo->setObjectName(QStringLiteral("lbtitulo"));
    lbtitulo->setAlignment(Qt::AlignCenter);

    barraModelos = new TModelBar(DmClinica->dsModeloSalvo, this);
    root->addWidget(barraModelos);
    faixaPaciente = new TPatientStrip(TPatientStrip::Idade::AnosMeses, this);
    root->addWidget(faixaPaciente);

    editor = new RichEdit::TRichEditorFrame(RichEdit::RichEditorHostSettings::AnamneseEvoluir(), this);
    editor->setObjectName(QStringLiteral("Editor"));
    btnSalvaModelo = new QPushButton(QStringLiteral("Salvar como Modelo"), editor->SpeedBar);
    btnSalvaModelo->setObjectName(QStringLiteral("btnSalvaModelo"));
    btnSalvaModelo->setAutoDefault(false);
    editor->SpeedBar->addWidget(btnSalvaModelo);
    root->addWidget(editor, 1);
    Forms::resizeWithin(this, 1000, 700);

    // The patient, by code, in the session clinic.
    m_paciente = AnamneseComum::novoPacienteP(this);

    m_link = new DataLink(DmClinica->dsAnamnese, this);
    m_link->setAutoEdit(true);
    // From here on the editor and the field An_Texto belong together, which is why loading a model
    // writes the field and not the editor.
    RichEdit::RtfMemoBinding::bind(m_link, editor, QStringLiteral("An_Texto"));

    // Both signals lead to the same handler, so a move to another row and a reload of the rows
    // each refresh the patient strip and the placeholders.
    Forms::connectHandler(m_paciente, &Dataset::currentRowChanged, this, &TAnamneseEvoluir::dPacienteDataChange);
    Forms::connectHandler(m_paciente, &Dataset::rowsReset, this, &TAnamneseEvoluir::dPacienteDataChange);
    Forms::connectHandler(barraModelos->btnCarregaModelo, &QPushButton::clicked, this,
                          &TAnamneseEvoluir::btnCarregaModeloClick);
    Forms::connectHandler(barraModelos->btnCadastra, &QPushButton::clicked, this, &TAnamneseEvoluir::btnCadastraClick);
    Forms::connectHandler(barraModelos->btnSalva, &QPushButton::clicked, this, &TAnamneseEvoluir::btnSalvaClick);
    Forms::connectHandler(barraModelos->btnImprime, &QPushButton::clicked, this, &TAnamneseEvoluir::btnImprimeClick);
    Forms::connectHandler(barraModelos->btnFechar, &QPushButton::clicked, this, &TAnamneseEvoluir::btnFecharClick);
    Forms::connectHandler(btnSalvaModelo, &QPushButton::clicked, this, &TAnamneseEvoluir::btnSalvaModeloClick);
}

void TAnamneseEvoluir::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A later show must not run FormShow again, since that would reload the models and the sources
    // in the middle of an edit.
    if (m_shown)
        return;
    m_shown = true;
    Forms::guarded([this] { FormShow(); });
}

QVariant TAnamneseEvoluir::medicoLogado() const
{
    const Dataset *login = DmClinica->dsMedicoLogin;
    // Without a logged doctor the result is an invalid QVariant, which the callers pass on as it
    // is.
    if (!login->isOpen() || login->isEmpty())
        return {};
    return login->value(QStringLiteral("Med_ID"));
}

void TAnamneseEvoluir::FormShow()
{
    m_tipo = m_abertura.AnamEvoluiTipo;
    const qint64 cliId = Session.cliId();
    // The logged doctor's and the clinic's models of the kind.
    barraModelos->abrir(medicoLogado(), cliId, m_tipo);
    // The patient by code alone.
    m_paciente->setParam(QStringLiteral("pCLIID"), cliId);
    m_paciente->setParam(QStringLiteral("pPacNome"), QString());
    m_paciente->setParam(QStringLiteral("pPacCodigo"), m_abertura.AnmPacCodigo);
    m_paciente->setParam(QStringLiteral("pPacStatus"), QStringLiteral("A"));
    // Runs after all four parameters are set, so the patient is read once with the complete
    // filter.
    m_paciente->refreshOrOpen();
    // Called directly so that the strip and the patient's placeholders are filled whether or not
    // the dataset sent a signal.
    dPacienteDataChange();
    // The placeholders' sources: the patient, the logged doctor and, only when the opener
    // named one, the appointment read by its code in the clinic.
    m_fontes.medico = linhaAtual(DmClinica->dsMedicoLogin);
    // Code 0 means no appointment, and its placeholders then have an empty map as their source.
    m_fontes.atendimento = m_abertura.AnmConCodigo != 0
                               ? DocumentoVariaveis::lerAtendimento(cliId, m_abertura.AnmConCodigo)
                               : QVariantMap();
    editor->FocusEditor();
    lbtitulo->setText(m_tipo == u"D" ? QStringLiteral("ANAMNESE") : QStringLiteral("EXAMES"));
}

void TAnamneseEvoluir::dPacienteDataChange()
{
    m_fontes.paciente = linhaAtual(m_paciente);
    faixaPaciente->mostrar(m_fontes.paciente, Clock::today());
}

void TAnamneseEvoluir::btnCarregaModeloClick()
{
    QString rtf;
    // When no model is loaded the method ends before touching the row, so the text stays as it
    // was.
    if (!DocumentModels::carregar(*barraModelos, m_fontes, rtf))
        return;
    Dataset *ds = DmClinica->dsAnamnese;
    // A new row is already in insert state and must stay so; only a row in Browse state needs
    // edit() before a field can be set.
    if (ds->state() == Dataset::State::Browse)
        ds->edit();
    // The model replaces the whole text of the field, it is not added to it.
    ds->setValue(QStringLiteral("An_Texto"), rtf);
}

void TAnamneseEvoluir::btnCadastraClick()
{
    RegisteredForms::openModal(QStringLiteral("TCadastroModelo"));
    // Reads the models again after the registration form closes, so that changes made there appear
    // in the bar.
    barraModelos->reabrir();
}

void TAnamneseEvoluir::btnSalvaClick()
{
    // The check comes first, so a refused document leaves the row and its state untouched.
    if (const auto recusa = DocumentoRegras::verificaTexto(editor->Editor->document(), QStringLiteral("An_Texto"))) {
        RegistryKit::info(recusa->mensagem);
        editor->FocusEditor(); // the document's only control
        return;
    }
    Dataset *ds = DmClinica->dsAnamnese;
    // Needed when the user saves again without leaving the editor and the row is back in Browse
    // state.
    if (ds->state() == Dataset::State::Browse)
        ds->edit();
    // The commit has to precede post(), or text still held by the link would be missing from the
    // stored row.
    m_link->commit();
    // Written on every save, so the row carries the doctor who is logged in at that moment.
    ds->setValue(QStringLiteral("Med_ID"), medicoLogado());
    ds->post();
    RegistryKit::info(QStringLiteral("Dados gravados com sucesso."));
}

void TAnamneseEvoluir::btnSalvaModeloClick()
{
    // Document and RTF come from the editor, so text that is not yet saved can become a model
    // without posting the row.
    DocumentModels::salvarComoModelo(*barraModelos, editor->Editor->document(), editor->rtf(), medicoLogado(), m_tipo);
}

void TAnamneseEvoluir::btnImprimeClick()
{
    // The row as held, the text being typed included; nothing is saved.
    QVariantMap linha = linhaAtual(DmClinica->dsAnamnese);
    // insert() replaces the value copied under the same key, so the printout shows what is on
    // screen while the dataset keeps its own value.
    linha.insert(QStringLiteral("An_Texto"), editor->rtf());
    TImprimeAnamnese impressao(linha, DocumentModels::cabecalhoClinica());
    impressao.setTitulo(TImprimeAnamnese::tituloDoTipo(m_tipo));
    impressao.preview();
}

void TAnamneseEvoluir::btnFecharClick()
{
    // Closing a visible QDialog goes through reject() to done(), so this button drops unsaved work
    // just as Esc does.
    close();
}

void TAnamneseEvoluir::done(int result)
{
    // What was not saved is dropped: no pending row or text stays in the shared dataset for a
    // later post or print, and a changed row shows its stored text again.
    Dataset *ds = DmClinica->dsAnamnese;
    // Cancelled before QDialog::done ends the modal loop, because TAnamnese::abreEditor then
    // checks for Browse state to tell which text is stored. Changes typed after the last save are
    // dropped, and the saved text remains.
    if (ds->isOpen() && ds->state() != Dataset::State::Browse)
        ds->cancel();
    QDialog::done(result);
}
