/*
 * Provides the model bar and the patient strip of the document editors, and the actions that load
 * a model into a text or store a text as a model. The bar fills its list from a dataset it shares
 * with the caller, and choosing a title moves that dataset to the model's row. Loading then reads
 * the text from the current row, so list and dataset have to stay in step. abrir must run before
 * the list is used, because it supplies the parameters that reabrir applies again.
 */
#include "DocumentoFormularioPartes.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QImage>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>

#include "Dataset.h"
#include "DmClinicaDados.h"
#include "Dialogs.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "RegistryKit.h"
#include "Rtf.h"
#include "myProcsNumeros.h"

// The dataset is kept as a plain pointer and is not deleted here, so it has to outlive the bar.
// The child widgets belong to the bar through their Qt parent.
TModelBar::TModelBar(Dataset *modelos, QWidget *parent) : QWidget(parent), m_modelos(modelos)
{
    setObjectName(QStringLiteral("pnlModelos"));
    auto *bar = new QHBoxLayout(this);
    bar->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(QStringLiteral("Modelos:"), this);
    label->setObjectName(QStringLiteral("lbModelos"));
    bar->addWidget(label);
    lkpModelos = new QComboBox(this);
    lkpModelos->setObjectName(QStringLiteral("lkpModelos"));
    lkpModelos->setToolTip(QStringLiteral("Selecione um modelo"));
    lkpModelos->setMinimumWidth(260);
    bar->addWidget(lkpModelos, 1);
    btnCarregaModelo = Forms::barButton(this, bar, "btnCarregaModelo", QStringLiteral("Carregar Modelo"),
                                        Forms::BarButtonNoAutoDefault);
    btnCadastra =
        Forms::barButton(this, bar, "btnCadastra", QStringLiteral("Criar Modelo"), Forms::BarButtonNoAutoDefault);
    btnSalva = Forms::barButton(this, bar, "btnSalva", QStringLiteral("Salvar"), Forms::BarButtonNoAutoDefault);
    btnImprime = Forms::barButton(this, bar, "btnImprime", QStringLiteral("Imprimir"), Forms::BarButtonNoAutoDefault);
    btnFechar = Forms::barButton(this, bar, "btnFechar", QStringLiteral("Fechar"), Forms::BarButtonNoAutoDefault);
    // activated fires only when the user picks an item, not when code changes the index, which is
    // why preencher calls escolher itself.
    Forms::connectHandler(lkpModelos, &QComboBox::activated, this, &TModelBar::escolher);
}

void TModelBar::abrir(const QVariant &medId, qint64 cliId, const QString &tipo)
{
    m_medId = medId;
    m_cliId = cliId;
    m_tipo = tipo;
    reabrir();
}

void TModelBar::reabrir()
{
    // The dataset is closed before its parameters change and opened afterwards, so the rows match
    // the new values.
    m_modelos->close();
    m_modelos->setParam(QStringLiteral("pMedID"), m_medId);
    m_modelos->setParam(QStringLiteral("pCliID"), m_cliId);
    m_modelos->setParam(QStringLiteral("pModTipo"), m_tipo);
    m_modelos->open();
    // Drops the old choice before preencher looks for one to keep, so a reopened list starts with
    // no title chosen.
    lkpModelos->setCurrentIndex(-1);
    preencher();
}

void TModelBar::preencher()
{
    // Read before clear(), which would discard the item and its Mod_ID.
    const QVariant escolhidoAntes = escolhido() ? lkpModelos->currentData() : QVariant();
    const QSignalBlocker quiet(lkpModelos);
    lkpModelos->clear();
    int chosen = -1;
    // Remembers the dataset's row so that it can be put back after the list is filled; a model
    // chosen earlier and found again takes precedence, through escolher below.
    const int keep = m_modelos->recNo();
    for (int i = 0; i < m_modelos->recordCount(); ++i) {
        const QVariant id = m_modelos->valueAt(i, m_modelos->fieldIndex(QStringLiteral("Mod_ID")));
        lkpModelos->addItem(m_modelos->valueAt(i, m_modelos->fieldIndex(QStringLiteral("Mod_Titulo"))).toString(), id);
        if (escolhidoAntes.isValid() && id == escolhidoAntes)
            chosen = i;
    }
    if (keep >= 0)
        m_modelos->moveTo(keep);
    // Needed even when chosen is -1: QComboBox selects the first item added to an empty list, and
    // this undoes that. If the earlier model is gone, nothing stays chosen.
    lkpModelos->setCurrentIndex(chosen);
    if (chosen >= 0)
        escolher(chosen);
}

void TModelBar::escolher(int index)
{
    if (index < 0 || !m_modelos->isOpen())
        return;
    // Searches by the Mod_ID stored with the item instead of trusting the list index to equal the
    // dataset row.
    m_modelos->locate(QStringLiteral("Mod_ID"), lkpModelos->itemData(index));
}

bool TModelBar::escolhido() const
{
    return lkpModelos->currentIndex() >= 0 && !lkpModelos->currentText().isEmpty();
}

QString TModelBar::textoEscolhido() const
{
    // The text comes from the dataset's current row, not from the list. Code that moves the
    // dataset after a choice must move it back, or another model's text is returned.
    if (!escolhido() || !m_modelos->isOpen() || m_modelos->isEmpty())
        return {};
    return m_modelos->value(QStringLiteral("Mod_Texto")).toString();
}

namespace {
// Puts the caption in row 0 and its box in row 1 of the same column. The box is read-only and
// takes no focus, so tabbing skips it; a width of 0 or less leaves the minimum width unset.
QLineEdit *stripBox(QWidget *parent, QGridLayout *grid, int column, const char *name, const QString &caption, int width)
{
    auto *label = new QLabel(caption, parent);
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    if (width > 0)
        box->setMinimumWidth(width);
    label->setBuddy(box);
    grid->addWidget(label, 0, column);
    grid->addWidget(box, 1, column);
    return box;
}
} // namespace

TPatientStrip::TPatientStrip(Idade idade, QWidget *parent) : QWidget(parent), m_idade(idade)
{
    setObjectName(QStringLiteral("pnlPaciente"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    edtProntuario = stripBox(this, grid, 0, "edtProntuario", QStringLiteral("Prontuario"), 70);
    edtPaciente = stripBox(this, grid, 1, "edtPaciente", QStringLiteral("Paciente"), 220);
    edtNascimento = stripBox(this, grid, 2, "edtNascimento", QStringLiteral("Data de Nascimento"), 90);
    edtIdade = stripBox(this, grid, 3, "edtIdade", QStringLiteral("Idade"), 50);
    edtSexo = stripBox(this, grid, 4, "edtSexo", QStringLiteral("Sexo"), 90);
    edtFone1 = stripBox(this, grid, 5, "edtFone1", QStringLiteral("Telefone 1"), 100);
    edtFone2 = stripBox(this, grid, 6, "edtFone2", QStringLiteral("Telefone 2"), 100);
    grid->setColumnStretch(1, 1);
}

void TPatientStrip::mostrar(const QVariantMap &paciente, const QDate &hoje)
{
    using DocumentoVariaveis::campo;
    auto text = [&](const char *name) { return campo(paciente, QString::fromLatin1(name)).toString(); };
    const QDate nascimento = campo(paciente, QStringLiteral("Pac_Nascimento")).toDate();
    edtProntuario->setText(text("Pac_Codigo"));
    edtPaciente->setText(text("Pac_Nome"));
    edtNascimento->setText(nascimento.isValid() ? nascimento.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    edtFone1->setText(text("Pac_Fone1"));
    edtFone2->setText(text("Pac_Fone2"));
    // Stops here because the empty values of a missing patient would otherwise be shown as "Não
    // Informado" and "N/D".
    if (paciente.isEmpty()) {
        edtSexo->clear();
        edtIdade->clear();
        return;
    }
    const QString sexo = text("Pac_Sexo").trimmed();
    if (sexo == u"M")
        edtSexo->setText(QStringLiteral("Masculino"));
    else if (sexo == u"F")
        edtSexo->setText(QStringLiteral("Feminino"));
    else if (sexo.isEmpty())
        edtSexo->setText(QStringLiteral("Não Informado"));
    if (!nascimento.isValid()) {
        edtIdade->setText(QStringLiteral("N/D"));
    } else if (m_idade == Idade::AnosMeses) {
        edtIdade->setText(myProcs::CalculaIdade(nascimento, hoje));
    } else {
        // idade takes both dates as dd/MM/yyyy text. A result of 34 is shown as "34A"; no result
        // is shown as "N/D".
        const auto anos = myProcs::idade(nascimento.toString(QStringLiteral("dd/MM/yyyy")),
                                         hoje.toString(QStringLiteral("dd/MM/yyyy")));
        edtIdade->setText(anos ? QStringLiteral("%1A").arg(*anos) : QStringLiteral("N/D"));
    }
}

namespace DocumentModels {

ReportLayouts::ClinicHeading cabecalhoClinica()
{
    ReportLayouts::ClinicHeading h;
    Dataset *empresa = DmClinica->dsEmpresa;
    // A closed or empty clinic dataset gives a blank heading, so the caller can still print. The
    // logo is read only when the query has that column.
    if (!empresa->isOpen() || empresa->isEmpty())
        return h;
    h.fantasia = empresa->value(QStringLiteral("Cli_Fantasia")).toString();
    h.cabecalho = empresa->value(QStringLiteral("Cli_Cabecalho")).toString();
    if (empresa->hasField(QStringLiteral("Cli_Logomarca")))
        h.logo = QImage::fromData(empresa->value(QStringLiteral("Cli_Logomarca")).toByteArray());
    return h;
}

bool carregar(TModelBar &bar, const DocumentoVariaveis::Fontes &fontes, QString &rtf)
{
    if (!bar.escolhido()) {
        RegistryKit::info(QStringLiteral("Selecione um modelo."));
        bar.lkpModelos->setFocus();
        return false;
    }
    // A malformed or plain-text model loads what can be read.
    QTextDocument doc;
    Rtf::read(bar.textoEscolhido(), &doc);
    // Placeholders are replaced in the parsed document and not in the RTF source, so the values go
    // in as text and Rtf::write produces the markup. `rtf` is assigned only after this, and keeps
    // its old value when no model is chosen.
    DocumentoVariaveis::SubstituiVariaveis(&doc, fontes);
    rtf = Rtf::write(&doc);
    return true;
}

// `texto` serves only for the blank check; what is stored is `rtf`, so the caller must pass both
// from the same editor. All refusals come before append, so they leave the dataset untouched.
bool salvarComoModelo(TModelBar &bar, const QTextDocument *texto, const QString &rtf, const QVariant &medId,
                      const QString &tipo)
{
    if (!texto || Rtf::isBlank(texto))
        return false;
    QString titulo;
    // A cancelled box answers its empty proposal.
    if (!Dialogs::inputQuery(QStringLiteral("Modelo"), QStringLiteral("Informe um título para este modelo."), titulo))
        titulo.clear();
    if (const auto recusa = DocumentoRegras::verificaTituloModelo(titulo)) {
        RegistryKit::info(recusa->mensagem);
        return false;
    }
    Dataset *ds = bar.modelos();
    ds->append();
    try {
        ds->setValue(QStringLiteral("Med_ID"), medId);
        ds->setValue(QStringLiteral("Mod_Titulo"), titulo);
        ds->setValue(QStringLiteral("Mod_Texto"), rtf);
        ds->setValue(QStringLiteral("Mod_Tipo"), tipo);
        ds->post();
    } catch (...) {
        // Takes the dataset out of insert mode before the error goes on to the caller; otherwise
        // the half-filled row would stay pending in the dataset the bar shares.
        ds->cancel();
        throw;
    }
    RegistryKit::info(QStringLiteral("O modelo foi gravado."));
    // Adds the new title to the list without choosing it: a model chosen earlier stays chosen.
    bar.preencher();
    return true;
}

} // namespace DocumentModels
