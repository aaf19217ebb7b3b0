/*
 * Builds three small dialogs around a lot's delivery and moves their values between the widgets
 * and the caller. The protocol and remarks dialogs hand results back through namespace variables
 * that outlive them, so the caller reads those after the dialog closes and before opening another
 * of the same kind. The sending-data dialog shares nothing that way: it keeps a copy of the last
 * saved values and writes only through the callback it was given. Each dialog overrides reject(),
 * because Esc still reaches it when the title bar has no close box.
 */
#include "LoteEntregaDialogos.h"

#include "Dialogs.h"
#include "FaturaGuiasGrade.h"
#include "FaturaGuiasPesquisa.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "LoteRegras.h"
#include "RegistryKit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// No close box: the dialog's own buttons are the way out.
void semFechar(QDialog *d)
{
    // setWindowFlags() replaces the whole set, so Qt::Dialog is repeated here; without it the
    // window would lose its dialog type. CustomizeWindowHint switches off the default title bar
    // hints, which leaves only the title.
    d->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
}

QLineEdit *caixa(QWidget *parent, const char *nome, int tamanho)
{
    QLineEdit *e = Forms::lineEdit(parent, nome);
    // The limit counts characters and also applies to text set from code, so a longer stored value
    // is shown cut to this length.
    e->setMaxLength(tamanho);
    return e;
}

// A site is kept lower case as it is typed.
void minusculas(QLineEdit *e)
{
    // textEdited comes only from the user's typing, never from setText(), so the setText() below
    // does not call this handler again. For the same reason values loaded by mostra() do not pass
    // through here.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        const QString baixo = t.toLower();
        if (baixo != t) {
            // setText() puts the cursor at the end, so its place is saved and restored. Typing "A"
            // in front of "bc" gives "abc" with the cursor still at 1, ready for the next letter.
            const int pos = e->cursorPosition();
            e->setText(baixo);
            e->setCursorPosition(pos);
        }
    });
}

} // namespace

// --- TNumeroProtocoloEDataEntrega ---

TNumeroProtocoloEDataEntrega::TNumeroProtocoloEDataEntrega(const QString &protocolo, const QDate &entregue,
                                                           QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TNumeroProtocoloEDataEntrega"));
    setWindowTitle(QStringLiteral("Informe o número do protocolo e a data de entrega"));
    semFechar(this);
    auto *root = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    edProtocolo = caixa(this, "edProtocolo", 70);
    edDataEntrega = Forms::lineEdit(this, "edDataEntrega");
    FaturaGuiasCampos::data(edDataEntrega);
    f->addRow(QStringLiteral("Informe o número do protocolo:"), edProtocolo);
    f->addRow(QStringLiteral("Informe a data de entrega:"), edDataEntrega);
    root->addLayout(f);
    auto *barra = new QHBoxLayout;
    barra->addStretch();
    // Made without BarButtonNoAutoDefault, unlike "Fechar", so that Enter in one of the boxes goes
    // to this button.
    btnSelecionar = Forms::barButton(this, barra, "btnSelecionar", QStringLiteral("Selecionar"), 0);
    btnFechar = Forms::barButton(this, barra, "btnFechar", QStringLiteral("Fechar"), Forms::BarButtonNoAutoDefault);
    root->addLayout(barra);
    edProtocolo->setText(protocolo);
    if (entregue.isValid())
        edDataEntrega->setText(entregue.toString(QStringLiteral("dd/MM/yyyy")));
    Forms::connectHandler(btnSelecionar, &QPushButton::clicked, this,
                          &TNumeroProtocoloEDataEntrega::btnSelecionarClick);
    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, &TNumeroProtocoloEDataEntrega::btnFecharClick);
    // The results are reset as soon as the dialog is made. Otherwise a "TRUE" and a date left by
    // an earlier dialog could be read as the answer of this one.
    frmNumeroProtocoloEDataEntrega::ProtocoloNumNN = QStringLiteral("FALSE");
    frmNumeroProtocoloEDataEntrega::DataInf = QDate();
}

QString TNumeroProtocoloEDataEntrega::protocolo() const
{
    return edProtocolo->text();
}

void TNumeroProtocoloEDataEntrega::btnSelecionarClick()
{
    // A box holding only spaces counts as no protocol. Confirming it then means removing the
    // protocol, so the user is asked first, with No as the default answer; anything but Yes leaves
    // the dialog open and the results untouched.
    const bool dado = !edProtocolo->text().trimmed().isEmpty();
    if (!dado
        && Dialogs::messageBox(LoteRegras::kPerguntaRemoverProtocolo, QStringLiteral("VESTRELS DIZEZURI"),
                               Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No, Dialogs::No)
               != Dialogs::Yes)
        return;
    // The text is turned into a date only when the box is filled in; a blank box gives a null
    // date, which is accepted as long as there is no protocol.
    const QDate dia =
        FaturaGuias::dataPreenchida(edDataEntrega->text()) ? FaturaGuias::dia(edDataEntrega->text()) : QDate();
    // A delivered lot has a delivery date: the payment date is counted from it.
    if (dado && !dia.isValid()) {
        RegistryKit::info(LoteRegras::kInformeDataEntrega);
        edDataEntrega->setFocus();
        return;
    }
    // Both results are set before accept(), because the caller reads them as soon as the modal run
    // ends. A date typed without a protocol is handed over too.
    frmNumeroProtocoloEDataEntrega::DataInf = dia;
    frmNumeroProtocoloEDataEntrega::ProtocoloNumNN = QStringLiteral("TRUE");
    accept();
}

void TNumeroProtocoloEDataEntrega::btnFecharClick()
{
    frmNumeroProtocoloEDataEntrega::ProtocoloNumNN = QStringLiteral("FALSE");
    frmNumeroProtocoloEDataEntrega::DataInf = QDate();
    // The base class is named on purpose: this class's reject() calls btnFecharClick(), so a plain
    // reject() here would recurse without end.
    QDialog::reject();
}

void TNumeroProtocoloEDataEntrega::reject()
{
    // Esc lands here and gives the same result as "Fechar": "FALSE" and a null date.
    btnFecharClick();
}

// --- TObservacoesLote ---

TObservacoesLote::TObservacoesLote(bool somenteLeitura, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TObservacoesLote"));
    setWindowTitle(QStringLiteral("Observações sobre o Lote"));
    semFechar(this);
    auto *root = new QVBoxLayout(this);
    root->addWidget(new QLabel(
        QStringLiteral("Campo livre para observações sobre o lote (Pode ser acessado pelo financeiro)"), this));
    MemObservacoes = new QPlainTextEdit(this);
    MemObservacoes->setObjectName(QStringLiteral("MemObservacoes"));
    // Locks typing only; the text can still be selected and copied, and "OK" remains the way to
    // close.
    MemObservacoes->setReadOnly(somenteLeitura);
    root->addWidget(MemObservacoes);
    auto *barra = new QHBoxLayout;
    barra->addStretch();
    btnOK = Forms::barButton(this, barra, "btnOK", QStringLiteral("OK"), Forms::BarButtonNoAutoDefault);
    root->addLayout(barra);
    Forms::connectHandler(btnOK, &QPushButton::clicked, this, &TObservacoesLote::btnOKClick);
    resize(520, 320);
}

// The remarks are loaded when the dialog is first shown, not when it is made, so the caller may
// fill LoteObservaNN at any time before showing it.
void TObservacoesLote::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrado)
        return;
    // Later show events, such as a hidden dialog shown again, stop at the test above. Loading
    // again would replace what the user has typed with the old remarks.
    m_mostrado = true;
    MemObservacoes->setPlainText(frmObservacoesLote::LoteObservaNN);
}

void TObservacoesLote::btnOKClick()
{
    frmObservacoesLote::LoteObservaNN = MemObservacoes->toPlainText();
    accept();
}

// The empty body swallows Esc. QDialog also sends a window close through reject() and ignores the
// close if the dialog is still visible, so that path is blocked as well.
void TObservacoesLote::reject()
{
    // "OK" is the way out.
}

// --- TeditaFormaEnvioFaturamento ---

TeditaFormaEnvioFaturamento::TeditaFormaEnvioFaturamento(const LoteEntrega::DadosEnvio &dados, Salvar salvar,
                                                         QWidget *parent)
    : QDialog(parent), m_dados(dados), m_salvar(std::move(salvar))
{
    setObjectName(QStringLiteral("TeditaFormaEnvioFaturamento"));
    setWindowTitle(QStringLiteral("Editar informações de envio"));
    semFechar(this);
    auto *root = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    btnAlterar = Forms::barButton(this, barra, "btnAlterar", QStringLiteral("Alterar"), Forms::BarButtonNoAutoDefault);
    btnSalvar = Forms::barButton(this, barra, "btnSalvar", QStringLiteral("Salvar"), Forms::BarButtonNoAutoDefault);
    btnCancelar =
        Forms::barButton(this, barra, "btnCancelar", QStringLiteral("Cancelar"), Forms::BarButtonNoAutoDefault);
    btnFechar = Forms::barButton(this, barra, "btnFechar", QStringLiteral("Fechar"), Forms::BarButtonNoAutoDefault);
    barra->addStretch();
    root->addLayout(barra);

    root->addWidget(new QLabel(QStringLiteral("Instruções de envio"), this));
    MemInstrucoes = new QPlainTextEdit(this);
    MemInstrucoes->setObjectName(QStringLiteral("MemInstrucoes"));
    root->addWidget(MemInstrucoes);
    // Boxes at their columns' widths.
    auto grupo = [&](const QString &titulo, const char *site, const char *usuario, const char *senha, QLineEdit *&s,
                     QLineEdit *&u, QLineEdit *&p) {
        auto *g = new QGroupBox(titulo, this);
        auto *f = new QFormLayout(g);
        // s, u and p are references to the member pointers, so each call of grupo sets three
        // members. mostra() and HabilitaDesabilita() use all six, which is why both groups are
        // built before those calls.
        s = caixa(g, site, 80);
        u = caixa(g, usuario, 30);
        p = caixa(g, senha, 30);
        minusculas(s);
        f->addRow(QStringLiteral("Site:"), s);
        f->addRow(QStringLiteral("Usuário:"), u);
        f->addRow(QStringLiteral("Senha:"), p);
        root->addWidget(g);
    };
    grupo(QStringLiteral("Como enviar (Aparece para todos os funcionários)"), "edSiteAtendimento",
          "edUsuarioAtendimento", "edSenhaAtendimento", edSiteAtendimento, edUsuarioAtendimento, edSenhaAtendimento);
    grupo(QStringLiteral("Como enviar (Apenas o faturamento tem acesso)"), "edSiteFaturamento", "edUsuario", "edSenha",
          edSiteFaturamento, edUsuario, edSenha);

    using T = TeditaFormaEnvioFaturamento;
    Forms::connectHandler(btnAlterar, &QPushButton::clicked, this, &T::btnAlterarClick);
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, &T::btnSalvarClick);
    Forms::connectHandler(btnCancelar, &QPushButton::clicked, this, &T::btnCancelarClick);
    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, [this] { QDialog::reject(); });
    // The dialog opens with the given values in view mode; "Alterar" must be pressed before
    // anything can be typed.
    mostra(m_dados);
    HabilitaDesabilita(false);
    resize(560, 480);
}

void TeditaFormaEnvioFaturamento::mostra(const LoteEntrega::DadosEnvio &d)
{
    MemInstrucoes->setPlainText(d.Op_DescreveEntrega);
    edSiteAtendimento->setText(d.Con_SiteAtendimento);
    edUsuarioAtendimento->setText(d.Con_UsuarioAtendimento);
    edSenhaAtendimento->setText(d.Con_SenhaAtendimento);
    edSiteFaturamento->setText(d.Con_SiteFaturamento);
    edUsuario->setText(d.Con_Usuario);
    edSenha->setText(d.Con_Senha);
}

LoteEntrega::DadosEnvio TeditaFormaEnvioFaturamento::dados() const
{
    // The values are matched to DadosEnvio by position, so this order must follow the struct's.
    // All are strings, and the compiler would not notice two swapped. The sites are lowered again
    // because mostra() shows them as stored, without the typing handler.
    return {MemInstrucoes->toPlainText(),
            edSiteAtendimento->text().toLower(),
            edUsuarioAtendimento->text(),
            edSenhaAtendimento->text(),
            edSiteFaturamento->text().toLower(),
            edUsuario->text(),
            edSenha->text()};
}

// "Alterar" is the opposite of "Salvar" and "Cancelar", so the two modes cannot be entered twice.
// "Fechar" is left out and stays enabled in both.
void TeditaFormaEnvioFaturamento::HabilitaDesabilita(bool editando)
{
    btnAlterar->setEnabled(!editando);
    btnSalvar->setEnabled(editando);
    btnCancelar->setEnabled(editando);
    MemInstrucoes->setReadOnly(!editando);
    for (QLineEdit *e :
         {edSiteAtendimento, edUsuarioAtendimento, edSenhaAtendimento, edSiteFaturamento, edUsuario, edSenha})
        e->setReadOnly(!editando);
}

void TeditaFormaEnvioFaturamento::btnAlterarClick()
{
    HabilitaDesabilita(true);
    MemInstrucoes->setFocus();
}

void TeditaFormaEnvioFaturamento::btnSalvarClick()
{
    const LoteEntrega::DadosEnvio d = dados();
    // The callback must hold a function, as calling an empty std::function throws. When it returns
    // false the dialog stays in edit mode with the typed text in place and m_dados unchanged.
    if (!m_salvar(d)) {
        RegistryKit::info(LoteRegras::kLoteAlterado);
        return;
    }
    // The saved values become the ones "Cancelar" goes back to. Showing them again makes the boxes
    // match what was written, with the sites in lower case.
    m_dados = d;
    mostra(m_dados);
    HabilitaDesabilita(false);
}

void TeditaFormaEnvioFaturamento::btnCancelarClick()
{
    // Goes back to the last save, not to the values at opening: after saving user "a" and then
    // typing "b", this shows "a" again.
    mostra(m_dados);
    HabilitaDesabilita(false);
}

void TeditaFormaEnvioFaturamento::reject()
{
    // "Fechar" is the way out; changes are written only by "Salvar".
    QDialog::reject();
}
