/*
 * Edits one consultation guide in a modal dialog, on a working set of its own that holds the
 * guide, patient, doctor and operator rows. The constructor builds the controls, binds them and
 * opens the set, and the first show then decides whether the guide is locked and puts the row in
 * edit with the defaults in it. Bound boxes exchange values with the row through a data link,
 * while validity and value are read from their boxes when the guide is collected. Saving checks
 * that collected copy, writes it with GuiaConsultaEdicao and then reads the row again. The row's
 * edit state is what the buttons take as "not saved", and m_mostrando keeps the dialog's own
 * filling of boxes from starting an edit.
 */
#include "frmGuiaConsultaFaturamento.h"

#include "AppError.h"
#include "ConfiguraGuiaLeitura.h"
#include "Dataset.h"
#include "DialogMessage.h"
#include "DinheiroBanco.h"
#include "DinheiroTexto.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "DataBindings.h"
#include "CatalogDataset.h"
#include "GuiaAntigaConjunto.h"
#include "GuiaAntigaLeitura.h"
#include "GuiaAntigaTela.h"
#include "GuiaConsultaEdicao.h"
#include "GuiaAntigaDominios.h"
#include "ImpGuiaConsultaRv300.h"
#include "RegistryKit.h"
#include "Session.h"
#include "frmIncluiProcedimentosSADTv400.h"
#include "frmbuscaProcedimento.h"

#include <QButtonGroup>
#include <QDate>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using GuiaAntigaTela::codigoDe;
using GuiaAntigaTela::linhaAtual;

namespace {

// The codes stand in the order of the captions buildLayout gives each group: here S is "Sim" and N
// is "Não". Reorder one side only and a choice is stored under another's code.
const QStringList kRecemNato{QStringLiteral("S"), QStringLiteral("N")};
// The last code is 9, not 3, so the button's position can't serve as the code: the fourth caption,
// "Não Acidente", goes with 9.
const QStringList kAcidente{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9")};
const QStringList kTipoConsulta{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
const QStringList kStatus{QStringLiteral("N"), QStringLiteral("L")};

// An empty or invalid date gives empty text, so a null column leaves its box blank.
QString textoData(const QVariant &v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Text for the value box. A value that is already text comes back untouched, so what was typed
// isn't reformatted; a number from the database goes through DinheiroBanco, and null or blank
// gives empty.
QString textoValor(const QVariant &v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return {};
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    return GuiaConsultaEdicao::textoValor(DinheiroBanco::le(v));
}

// Currency text for the two total labels. The value may be a database number or text from the box,
// and text has to be parsed first.
QString moeda(const QVariant &v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return {};
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        // Text that already starts with R$ isn't parsed. It ends as an empty label, like text that
        // deTexto can't read, so no half-read amount is shown.
        const std::optional<Dinheiro> d = t.startsWith(QLatin1String("R$")) ? std::nullopt : Dinheiro::deTexto(t);
        return d ? Forms::textoMoeda(*d) : QString();
    }
    return Forms::textoMoeda(DinheiroBanco::le(v));
}

// The failure itself says how it is told: an error box, a plain message, or nothing at all. In the
// last case the focus set by Button1Click is the only sign.
void mostraFalha(const RegrasGuiaAntiga::Falha &f)
{
    switch (f.aviso) {
    case RegrasGuiaAntiga::Aviso::Erro:
        RegistryKit::error(f.mensagem);
        break;
    case RegrasGuiaAntiga::Aviso::Mensagem:
        Dialogs::showMessage(f.mensagem);
        break;
    case RegrasGuiaAntiga::Aviso::Nenhum:
        break;
    }
}

} // namespace

namespace frmGuiaConsultaFaturamento {

// Shared by carrega, the constructor and FormShow, so a guide that can't be read gives the same
// text at whichever step it is noticed.
QString mensagemCarga()
{
    return QStringLiteral("Não foi possível recuperar os dados para a guia, tente novamente.");
}

// Tests that the guide can be read, without a dialog: the row is thrown away and only its absence
// matters, as an AppError. The constructor reads the guide again for itself.
void carrega(const Aberturas::Guia3x &abertura)
{
    if (GuiaAntigaLeitura::guia(*DmClinica->UniConnectionCliente, Session.cliId(), abertura.Con_Codigo).isEmpty())
        throw AppError(mensagemCarga());
}

} // namespace frmGuiaConsultaFaturamento

// The order matters: liga and connectHandlers use the controls buildLayout creates, and the set is
// opened only once the links are in place.
TGuiaConsultaFaturamento::TGuiaConsultaFaturamento(const Aberturas::Guia3x &abertura, QWidget *parent)
    : QDialog(parent), m_abertura(abertura),
      m_conjunto(std::make_unique<GuiaAntigaConjunto>(GuiaAntigaConjunto::Tipo::Consulta,
                                                      DmClinica->UniConnectionCliente, this))
{
    setObjectName(QStringLiteral("TGuiaConsultaFaturamento"));
    setWindowTitle(QStringLiteral("Guia de Consulta Faturamento"));
    buildLayout();
    liga();
    connectHandlers();
    // Hidden, not removed: mostraCaixas still fills the value box and coleta still reads it, so
    // the value goes along with a save even when the operator can't see it.
    if (abertura.GuiasValorNaoEditavel)
        for (QWidget *w : std::initializer_list<QWidget *>{editConProValor, Label76, DBText8, DBText15})
            w->hide();
    // the guide of the opening, in the editor's own working set
    bool carregada = false;
    // The lambda writes to a local that is tested right after, so the loading has to be over when
    // ShowWaitMessage returns.
    TDialogMessage::ShowWaitMessage(QStringLiteral("Carregando dados da guia ..."), [&] {
        carregada = m_conjunto->abre(Session.cliId(), abertura.Con_Codigo);
    });
    // Throwing here means the caller never gets a dialog; the members and child widgets built so
    // far are destroyed by the language and Qt.
    if (!carregada)
        throw AppError(frmGuiaConsultaFaturamento::mensagemCarga());
}

// Defaulted here, where GuiaAntigaConjunto.h is included, because unique_ptr needs the complete
// type to delete the set.
TGuiaConsultaFaturamento::~TGuiaConsultaFaturamento() = default;

// Ties controls to columns. Pac_Validade and Pro_Valor are left out on purpose: their text may not
// be a valid date or amount while it is typed, so mostraCaixas fills them and coleta reads them.
void TGuiaConsultaFaturamento::liga()
{
    // Kept in a member, unlike the patient and doctor links below, because coleta has to commit it
    // before reading the row.
    m_link = new DataLink(m_conjunto->guia, this);
    for (const auto &[caixa, coluna] : std::initializer_list<std::pair<QLineEdit *, const char *>>{
             {editConNumGuia, "Con_NumGuia"},
             {editConNumAtribuidoOperadora, "Con_NumAtribOp"},
             {editConNumCat, "Pac_Matricula"},
             {editConCodigoSol, "Con_ContratSolOpCNPJ"},
             {editConContratadoSol, "Con_ContratadoSol"},
             {editConCnesSol, "Con_Contratado_Cnes"},
             {editConProTabela, "Pro_TabelaTISS"},
             {editConProCodigo, "Pro_Codigo"},
             {editConProDescri, "Pro_Nome"}})
        m_link->bind(caixa, QLatin1String(coluna));
    m_link->bind(MemObservacao, QStringLiteral("Con_ObservacaoGuia"));
    // Each group is bound with its list of codes, since the column holds a code and not the
    // caption or the position.
    for (const auto &[grupo, coluna, codigos] :
         std::initializer_list<std::tuple<TGrupoOpcoes *, const char *, const QStringList *>>{
             {rgRecemNat, "Con_AtendRN", &kRecemNato},
             {rgConIndicaAcidente, "Con_IndicaAcidente", &kAcidente},
             {rgConTipoConsulta, "Con_TipoConsulta", &kTipoConsulta},
             {rgConStatusGuia, "Con_LiberaLote", &kStatus}})
        m_link->add(new GuiaAntigaTela::GrupoOpcoesBinding(grupo, QLatin1String(coluna), *codigos));
    for (const auto &[rotulo, coluna] : std::initializer_list<std::pair<QLabel *, const char *>>{
             {lbConCodigo, "Con_Codigo"}, {lbLote, "ID_Lote"}, {lbCbo, "Cbo_Codigo"}, {lbPacCodigo, "Pac_Codigo"}})
        m_link->bind(rotulo, QLatin1String(coluna));
    // Only labels hang on this link and the doctor's, so neither needs a commit; the dialog as
    // parent keeps them alive after this method returns.
    auto *paciente = new DataLink(m_conjunto->paciente, this);
    paciente->bind(lbPacNome, QStringLiteral("Pac_Nome"));
    auto *medico = new DataLink(m_conjunto->medico, this);
    for (const auto &[rotulo, coluna] : std::initializer_list<std::pair<QLabel *, const char *>>{
             {lbMedNome, "Med_Nome"}, {lbMedConselho, "Med_Conselho"}, {lbMedCRMNum, "Med_CRMNum"},
             {lbMedCRMUF, "Med_CRMUF"}})
        medico->bind(rotulo, QLatin1String(coluna));
    // the row changes by the data link; the two boxes read at "Salvar" mark the row too
    for (QLineEdit *e : {editConValidCat, editConProValor})
        connect(e, &QLineEdit::textChanged, this, [this] { alterado(); });
}

// Creates every control the other methods use, then lays them out. The numbers in the captions are
// those of the guide's printed fields.
void TGuiaConsultaFaturamento::buildLayout()
{
    // Inside this method the lambda hides the member caixa(coluna), which looks up a control by
    // column.
    auto caixa = [this](const char *nome, int largura) { return Forms::lineEdit(this, nome, largura); };
    auto rotulo = [this](const char *nome) { return Forms::namedLabel(this, nome); };
    auto grupo = [this](const char *nome, const QString &titulo, const QStringList &itens, int colunas) {
        return GuiaAntigaTela::grupo(this, nome, titulo, itens, colunas);
    };
    QLabel *titulo = Forms::boldLabel(this, QStringLiteral("GUIA DE CONSULTA FATURAMENTO"), 2);

    editConNumGuia = caixa("editConNumGuia", 20);
    editConNumAtribuidoOperadora = caixa("editConNumAtribuidoOperadora", 20);
    editConNumCat = caixa("editConNumCat", 20);
    editConValidCat = caixa("editConValidCat", 10);
    editConValidCat->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    editConCodigoSol = caixa("editConCodigoSol", 20);
    editConContratadoSol = caixa("editConContratadoSol", 50);
    editConCnesSol = caixa("editConCnesSol", 10);
    editConProTabela = caixa("editConProTabela", 2);
    editConProCodigo = caixa("editConProCodigo", 10);
    editConProDescri = caixa("editConProDescri", 100);
    editConProValor = caixa("editConProValor", 20);
    MemObservacao = Forms::plainTextEdit(this, "MemObservacao", 60);
    rgRecemNat = grupo("rgRecemNat", QStringLiteral("6-Atend. do Recem Nato"),
                       {QStringLiteral("Sim"), QStringLiteral("Não")}, 2);
    rgConIndicaAcidente = grupo("rgConIndicaAcidente", QStringLiteral("17-Indicação de Acidente"),
                                {QStringLiteral("Acid. ou Doença Rel. Trabalho"), QStringLiteral("Trânsito"),
                                 QStringLiteral("Outros"), QStringLiteral("Não Acidente")},
                                2);
    rgConTipoConsulta = grupo("rgConTipoConsulta", QStringLiteral("19-Tipo de Consulta"),
                              {QStringLiteral("Primeira Consulta"), QStringLiteral("Retorno"),
                               QStringLiteral("Pré-Natal"), QStringLiteral("Por Encaminhamento")},
                              2);
    rgConStatusGuia = grupo("rgConStatusGuia", QStringLiteral("Status da Guia"),
                            {QStringLiteral("Aguardando"), QStringLiteral("Liberada para Lote")}, 2);
    lbRegANS = rotulo("lbRegANS");
    lbPacNome = rotulo("lbPacNome");
    lbPacCodigo = rotulo("lbPacCodigo");
    lbOperadora = rotulo("lbOperadora");
    dbImageLogo = rotulo("dbImageLogo");
    dbImageLogo->setFixedSize(145, 58);
    lbMedNome = rotulo("lbMedNome");
    lbMedConselho = rotulo("lbMedConselho");
    lbMedCRMNum = rotulo("lbMedCRMNum");
    lbMedCRMUF = rotulo("lbMedCRMUF");
    lbCbo = rotulo("lbCbo");
    lbConCodigo = rotulo("lbConCodigo");
    lbConData = rotulo("lbConData");
    lbLote = rotulo("lbLote");
    // Built by hand instead of by poe, because the constructor needs a pointer to this caption to
    // hide it together with the value box.
    Label76 = new QLabel(QStringLiteral("22-Valor:"), this);
    Label76->setObjectName(QStringLiteral("Label76"));
    DBText8 = rotulo("DBText8");
    DBText15 = rotulo("DBText15");

    auto botao = [this](const char *nome, const QString &texto) {
        return Forms::button(this, nome, texto, Forms::BarButtonNoAutoDefault);
    };
    GuiaAntigaTela::botoes(this, Button1, Button2, btnConImprime, QStringLiteral("Imprimir"), Button3);
    btnConGeraNumero = botao("btnConGeraNumero", QStringLiteral("Copiar -->"));
    btnConProcedimento = botao("btnConProcedimento", QStringLiteral("Localizar"));

    QHBoxLayout *topo = GuiaAntigaTela::topo(this, dbImageLogo, lbOperadora, titulo, lbConCodigo);
    topo->addWidget(new QLabel(QStringLiteral("Data de realização:"), this));
    topo->addWidget(lbConData);
    topo->addWidget(new QLabel(QStringLiteral("Lote:"), this));
    topo->addWidget(lbLote);

    // Holds the guide's fields but not the bottom buttons, so FormShow can lock the fields with
    // one setEnabled while closing and printing stay outside the lock. Controls created on the
    // dialog move to this panel when its grid takes them.
    pnDados = new QWidget(this);
    pnDados->setObjectName(QStringLiteral("pnDados"));
    auto *grade = new QGridLayout(pnDados);
    grade->setContentsMargins(0, 0, 0, 0);
    // Rows given to poe are logical ones. The direct addWidget calls use real grid rows and count
    // two for each logical row, caption above control: logical row 6 is grid row 12, and row 8 is
    // 16 and 17.
    auto poe = [&](int linha, int coluna, const QString &texto, QWidget *w, int span = 1) {
        Forms::addCaptioned(grade, pnDados, linha, coluna, texto, w, span);
    };
    auto par = [&](QWidget *a, QWidget *b) { return Forms::sideBySide(pnDados, a, b); };
    poe(0, 0, QStringLiteral("1-ANS:"), lbRegANS);
    poe(0, 1, QStringLiteral("2-Nº Guia Prestador:"), par(editConNumGuia, btnConGeraNumero));
    poe(0, 2, QStringLiteral("3-Nº Atribuido pela operadora:"), editConNumAtribuidoOperadora);
    poe(1, 0, QStringLiteral("4-Nº Cat:"), editConNumCat);
    poe(1, 1, QStringLiteral("5-Validade:"), editConValidCat);
    // Grid rows 2 and 3, beside logical row 1; the span of two lets the group fill the height of a
    // caption and its box.
    grade->addWidget(rgRecemNat, 2, 2, 2, 1);
    poe(2, 0, QStringLiteral("7-Nome:"), par(lbPacNome, lbPacCodigo), 2);
    poe(3, 0, QStringLiteral("9-Código na operadora:"), editConCodigoSol);
    poe(3, 1, QStringLiteral("10-Contratado"), editConContratadoSol);
    poe(3, 2, QStringLiteral("11. Código CNES:"), editConCnesSol);
    poe(4, 0, QStringLiteral("12-Profissional"), lbMedNome);
    poe(4, 1, QStringLiteral("13-Conselho"), lbMedConselho);
    poe(4, 2, QStringLiteral("14-Número"), lbMedCRMNum);
    poe(5, 0, QStringLiteral("15-UF"), lbMedCRMUF);
    poe(5, 1, QStringLiteral("16-CBO"), lbCbo);
    grade->addWidget(rgConIndicaAcidente, 12, 0, 1, 2);
    grade->addWidget(rgConTipoConsulta, 12, 2, 1, 1);
    poe(7, 0, QStringLiteral("20-Tabela:"), editConProTabela);
    poe(7, 1, QStringLiteral("21-Código:"), par(editConProCodigo, btnConProcedimento));
    poe(7, 2, QStringLiteral("Descrição:"), editConProDescri);
    // Caption and box of logical row 8, in the two grid rows poe would have used. Inserting a row
    // above means shifting these fixed numbers too.
    grade->addWidget(Label76, 16, 0);
    grade->addWidget(editConProValor, 17, 0);
    poe(9, 0, QStringLiteral("23-Observação/Justificativa"), MemObservacao, 2);
    grade->addWidget(rgConStatusGuia, 18, 2, 2, 1);

    auto *totais = new QHBoxLayout;
    totais->addWidget(new QLabel(QStringLiteral("Total de Procedimentos"), this));
    totais->addWidget(DBText8);
    totais->addWidget(new QLabel(QStringLiteral("Total da Guia"), this));
    totais->addWidget(DBText15);
    totais->addStretch(1);

    QHBoxLayout *botoes = GuiaAntigaTela::barra({Button1, Button2, btnConImprime, Button3});

    auto *principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(pnDados, 1);
    principal->addLayout(totais);
    principal->addLayout(botoes);
}

// Finds the control to focus for the column named in a validation failure. A column outside the
// table gives null, and the caller then leaves the focus where it is.
QWidget *TGuiaConsultaFaturamento::caixa(const QString &coluna) const
{
    // the validity's message leaves the focus on the CNES box, as the editor always did
    const QHash<QString, QWidget *> caixas{
        {QStringLiteral("Pac_Matricula"), editConNumCat},
        {QStringLiteral("Pac_Validade"), editConCnesSol},
        {QStringLiteral("Con_NumAtribOp"), editConNumAtribuidoOperadora},
        {QStringLiteral("Con_IndicaAcidente"), rgConIndicaAcidente},
        {QStringLiteral("Con_TipoConsulta"), rgConTipoConsulta},
        {QStringLiteral("Pro_Codigo"), editConProCodigo},
        {QStringLiteral("Pro_Nome"), editConProDescri},
        {QStringLiteral("Pro_TabelaTISS"), editConProTabela},
        {QStringLiteral("Pro_Valor"), editConProValor},
    };
    return caixas.value(coluna);
}

void TGuiaConsultaFaturamento::connectHandlers()
{
    using T = TGuiaConsultaFaturamento;
    GuiaAntigaTela::ligaBotoes(this);
    Forms::connectHandler(btnConGeraNumero, &QPushButton::clicked, this, &T::btnConGeraNumeroClick);
    Forms::connectHandler(btnConProcedimento, &QPushButton::clicked, this, &T::btnConProcedimentoClick);
    // Despite the handler's name it runs on the Return key, not when the box gains focus, so
    // merely passing through the box looks nothing up.
    Forms::connectHandler(editConProCodigo, &QLineEdit::returnPressed, this, &T::editConProCodigoEnter);
}

// Puts the row in edit at the first change made by the user. Without the m_mostrando test, the
// setText calls of mostraCaixas after a save would turn the fresh row back into an unsaved one.
void TGuiaConsultaFaturamento::alterado()
{
    CatalogDataset &ds = *m_conjunto->guia;
    if (!m_mostrando && ds.isOpen() && !ds.isEmpty() && ds.state() == Dataset::State::Browse)
        ds.edit();
}

// The dialog's only test for "not saved". FormShow opens the row in edit, so a guide nobody has
// typed in counts as unsaved until the first save or discard.
bool TGuiaConsultaFaturamento::emEdicao() const
{
    return m_conjunto->guia->state() == Dataset::State::Edit;
}

// Qt can send this event more than once for a dialog, and FormShow must run once, or it would lay
// the defaults over what was typed.
void TGuiaConsultaFaturamento::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrada)
        return;
    // Set before FormShow, which opens message boxes and may throw: neither a show event arriving
    // meanwhile nor a failure makes it run again.
    m_mostrada = true;
    Forms::guarded([this] { FormShow(); });
}

// Prepares the guide in a copy of the row, then moves the copy into the row in one go. The order
// is: lock, cooperative, operator's rules, defaults, boxes, and last the default procedure.
void TGuiaConsultaFaturamento::FormShow()
{
    CatalogDataset &ds = *m_conjunto->guia;
    if (!ds.isOpen() || ds.isEmpty())
        throw AppError(frmGuiaConsultaFaturamento::mensagemCarga());
    QVariantMap guia = linhaAtual(ds); // with the fill-in of a never-edited guide

    // Locked when finalised ("F") or already in a batch (ID_Lote above zero). The finalised test
    // comes first, so a guide that is both gives one message only.
    bool travada = true;
    if (guia.value(QStringLiteral("Con_FatFinaliz")).toString().trimmed() == QLatin1String("F"))
        RegistryKit::info(QStringLiteral("Esta guia já se encontra finalizada."));
    else if (guia.value(QStringLiteral("ID_Lote")).toLongLong() > 0)
        RegistryKit::info(GuiaAntigaAlteracao::Alvo::mensagemEmLote());
    else
        travada = false;
    // Both are needed: the panel stops typing, and the disabled button is also what Button1Click
    // checks before saving.
    Button1->setEnabled(!travada);
    pnDados->setEnabled(!travada);

    DbConnection &conn = *DmClinica->UniConnectionCliente;
    const qint64 cli = Session.cliId();
    const qint64 op = guia.value(QStringLiteral("Op_ID")).toLongLong();
    // the guide's own doctor, wherever the guide was opened from
    const QString recusa = GuiaConsultaEdicao::aplicaCooperativa(
        guia, GuiaConsultaEdicao::cooperativa(conn, cli, op, guia.value(QStringLiteral("Med_ID")).toLongLong()));
    // A refusal only informs; the opening goes on with the guide as aplicaCooperativa left it.
    if (!recusa.isEmpty())
        RegistryKit::info(recusa);

    const ConfiguraGuia::Restricoes regras = ConfiguraGuia::le(conn, cli, op, QStringLiteral("C"));
    GuiaConsultaEdicao::Paciente paciente;
    const CatalogDataset &pac = *m_conjunto->paciente;
    // With no patient row the structure keeps its initial values and the defaults are still worked
    // out.
    if (pac.isOpen() && !pac.isEmpty()) {
        paciente.opCodOp = pac.value(QStringLiteral("Op_CodOP")).toLongLong();
        paciente.matricula = pac.value(QStringLiteral("Pac_Matricula")).toString();
        paciente.validade = pac.value(QStringLiteral("Pac_Validade"));
        paciente.opCodOp2 = pac.value(QStringLiteral("Op_CodOP2")).toLongLong();
        paciente.matricula2 = pac.value(QStringLiteral("Pac_Matricula2")).toString();
        paciente.validade2 = pac.value(QStringLiteral("Pac_Validade2"));
    }
    const GuiaConsultaEdicao::Exibicao e = GuiaConsultaEdicao::padroes(guia, regras, paciente);
    // the row is in edit from the opening to the first save, with the defaults in it
    m_mostrando = true;
    // Asked for directly because alterado() does nothing while m_mostrando is set.
    if (ds.state() == Dataset::State::Browse)
        ds.edit();
    // The map can hold keys that aren't columns of the set, and these are skipped; a value equal
    // to the row's isn't written again.
    for (auto it = guia.cbegin(); it != guia.cend(); ++it)
        if (ds.fieldIndex(it.key()) >= 0 && ds.value(it.key()) != it.value())
            ds.setValue(it.key(), it.value());
    m_mostrando = false;
    mostraCaixas();
    editConNumGuia->setReadOnly(e.numeroGuiaSoLeitura);
    editConNumAtribuidoOperadora->setReadOnly(e.numeroOperadoraSoLeitura);
    // setText also works on a read-only box, so the copy button has to be disabled along with its
    // target.
    btnConGeraNumero->setEnabled(!e.numeroOperadoraSoLeitura);
    // Must come after mostraCaixas: procura collects the boxes, and before that the validity and
    // value boxes would still be empty.
    if (!e.codigoPadrao.isEmpty())
        procura(e.codigoPadrao);
}

// Fills what the data links don't carry. It ends by clearing m_mostrando whatever it was before,
// so don't call it inside a stretch that still needs the flag set.
void TGuiaConsultaFaturamento::mostraCaixas()
{
    m_mostrando = true;
    const CatalogDataset &ds = *m_conjunto->guia;
    // With the set closed or empty each column reads as an empty variant, and the boxes come out
    // blank.
    auto v = [&](const char *c) { return ds.isOpen() && !ds.isEmpty() ? ds.value(QLatin1String(c)) : QVariant(); };
    const QVariant validade = v("Pac_Validade");
    // Validity held as text is shown as it is: "10/05/2030" isn't the ISO form QVariant converts
    // to a date, so textoData would blank it.
    editConValidCat->setText(validade.typeId() == QMetaType::QString ? validade.toString() : textoData(validade));
    editConProValor->setText(textoValor(v("Pro_Valor")));
    lbConData->setText(textoData(v("Con_Data")));
    DBText8->setText(moeda(v("Pro_Valor")));
    DBText15->setText(moeda(v("Con_TotalGeral")));
    lbRegANS->setText(GuiaAntigaTela::mostraOperadora(*m_conjunto->operadora, lbOperadora, dbImageLogo));
    m_mostrando = false;
}

// Builds the copy that is checked and saved: the current row plus the two unbound boxes. Neither
// of these is written back to the row here.
QVariantMap TGuiaConsultaFaturamento::coleta() const
{
    // Has to precede linhaAtual, so that text still held by a bound box is in the copy.
    m_link->commit();
    QVariantMap g = linhaAtual(*m_conjunto->guia);
    const QString validade = editConValidCat->text().trimmed();
    const QDate d = QDate::fromString(validade, QStringLiteral("dd/MM/yyyy"));
    // Three outcomes: an empty box gives a null date, "05/03/2030" a date, and "31/02/2030", which
    // is no date, stays as text so that the validation can see what was typed instead of taking it
    // for empty.
    g[QStringLiteral("Pac_Validade")] = validade.isEmpty() ? QVariant(QMetaType::fromType<QDate>())
                                        : d.isValid()      ? QVariant(d)
                                                           : QVariant(validade);
    // Stays as typed text; the checks and the save receive a string here, not an amount.
    g[QStringLiteral("Pro_Valor")] = editConProValor->text();
    return g;
}

// Collects, checks, writes and reads again. Each stop on the way leaves the row in edit if it was,
// so nothing typed is lost.
void TGuiaConsultaFaturamento::Button1Click()
{
    if (!Button1->isEnabled())
        return;
    QVariantMap g = coleta();
    DbConnection &conn = *DmClinica->UniConnectionCliente;
    const qint64 cli = Session.cliId();
    // Read anew at each save instead of kept from FormShow, so a change made to the operator's
    // rules meanwhile counts.
    const ConfiguraGuia::Restricoes regras =
        ConfiguraGuia::le(conn, cli, g.value(QStringLiteral("Op_ID")).toLongLong(), QStringLiteral("C"));
    std::optional<RegrasGuiaAntiga::Falha> falha = GuiaConsultaEdicao::valida(g, regras);
    // then the codes the operator's TISS version refuses
    if (!falha) {
        // Runs only when the general rules passed, and just the first refused code is reported;
        // the next one appears at the following attempt.
        const auto codigos =
            GuiaAntigaDominios::falhas(conn, cli, QStringLiteral("C"), g, g.value(QStringLiteral("Op_ID")).toLongLong(),
                                       g.value(QStringLiteral("Con_Codigo")).toLongLong());
        if (!codigos.isEmpty())
            falha = codigos.first();
    }
    CatalogDataset &ds = *m_conjunto->guia;
    const QVariant status = g.value(QStringLiteral("Con_LiberaLote"));
    // The row takes the copy's status where they differ, and this comes before the failure test so
    // that it also happens when the save is refused.
    if (emEdicao() && ds.value(QStringLiteral("Con_LiberaLote")).toString() != status.toString()) {
        m_mostrando = true;
        ds.setValue(QStringLiteral("Con_LiberaLote"), status);
        m_mostrando = false;
    }
    if (falha) {
        // Focus goes first because the message is modal: once it closes, the user is back in the
        // dialog at the box in question.
        if (QWidget *w = caixa(falha->item))
            w->setFocus();
        mostraFalha(*falha);
        return;
    }
    // With no edit open there is nothing to write. The checks above have still run, so a saved
    // guide can report a failure here.
    if (!emEdicao())
        return;
    const qint64 con = g.value(QStringLiteral("Con_Codigo")).toLongLong();
    const GuiaAntigaAlteracao::Resultado r = GuiaConsultaEdicao::grava(conn, cli, con, g);
    // The row isn't cancelled on a refusal, so the user can correct it and save again.
    if (!r.gravada) {
        RegistryKit::info(r.recusa);
        return;
    }
    // grava has already written the guide, so the pending edit is dropped, not posted, and the row
    // is read back as stored. It ends in Browse, which is what lets the guide be printed or closed
    // without a question.
    ds.cancel();
    ds.refresh();
    mostraCaixas();
    RegistryKit::info(GuiaConsultaEdicao::mensagemSalva());
}

// Undoes everything since the edit began, including the defaults FormShow put in the row.
void TGuiaConsultaFaturamento::Button2Click()
{
    if (!emEdicao())
        return;
    m_conjunto->guia->cancel();
    // Cancelling restores the row, but the validity and value boxes aren't bound to it and have to
    // be filled again.
    mostraCaixas();
    RegistryKit::info(QStringLiteral("Alterações descartadas."));
}

// Asks only when an edit is open, and stays unless the answer is Yes. It closes with reject() even
// after a save, so the dialog's result doesn't tell the caller whether the guide changed.
void TGuiaConsultaFaturamento::Button3Click()
{
    if (emEdicao()
        && Dialogs::messageBox(QStringLiteral("A guia não foi salva, deseja sair assim mesmo?"), RegistryKit::Caption,
                               Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No, Dialogs::Yes)
               != Dialogs::Yes)
        return;
    reject();
}

// Printing gets the guide's code, not the row on screen, so with an edit open the paper could
// differ from what the user sees.
void TGuiaConsultaFaturamento::btnConImprimeClick()
{
    if (emEdicao()) {
        RegistryKit::info(QStringLiteral("Para imprimir clique em salvar antes."));
        return;
    }
    ImpGuiaConsultaRv300::imprime(*DmClinica->UniConnectionCliente, Session.cliId(),
                                  m_conjunto->guia->value(QStringLiteral("Con_Codigo")).toLongLong(), this);
}

// Replaces whatever the operator's number box holds with the provider's number, as it stands on
// screen; the box's binding takes it on to the row.
void TGuiaConsultaFaturamento::btnConGeraNumeroClick()
{
    editConNumAtribuidoOperadora->setText(editConNumGuia->text());
}

void TGuiaConsultaFaturamento::editConProCodigoEnter()
{
    if (editConProCodigo->text().trimmed().isEmpty()) {
        RegistryKit::info(GuiaConsultaEdicao::mensagemSemCodigo());
        editConProCodigo->setFocus();
        return;
    }
    procura(editConProCodigo->text());
}

// Looks the code up for the guide's operator and fills in the procedure. Called from the Return
// key and from FormShow with the default code; if nothing is found, the row stays as it was and
// the typed code is selected for retyping.
void TGuiaConsultaFaturamento::procura(const QString &codigo)
{
    const std::optional<GuiaConsultaEdicao::Procedimento> p =
        GuiaConsultaEdicao::procedimento(*DmClinica->UniConnectionCliente, Session.cliId(),
                                         m_conjunto->guia->value(QStringLiteral("Op_ID")).toLongLong(), codigo);
    if (!p) {
        RegistryKit::info(GuiaConsultaEdicao::mensagemNaoEncontrado());
        editConProCodigo->setFocus();
        editConProCodigo->selectAll();
        return;
    }
    // The procedure is applied to a collected copy, and only four of its columns are handed on to
    // the row and the value box.
    QVariantMap g = coleta();
    GuiaConsultaEdicao::aplicaProcedimento(g, *p);
    poeProcedimento(g.value(QStringLiteral("Pro_Codigo")).toString(), g.value(QStringLiteral("Pro_Nome")).toString(),
                    g.value(QStringLiteral("Pro_TabelaTISS")).toString(), g.value(QStringLiteral("Pro_Valor")).toString());
    // The two total labels aren't bound to the row, so they are set from the copy.
    DBText8->setText(moeda(g.value(QStringLiteral("Pro_Valor"))));
    DBText15->setText(moeda(g.value(QStringLiteral("Con_TotalGeral"))));
}

// Common end of both ways to choose a procedure, by code or by the search window.
void TGuiaConsultaFaturamento::poeProcedimento(const QString &codigo, const QString &nome, const QString &tabela,
                                               const QString &valor)
{
    CatalogDataset &ds = *m_conjunto->guia;
    // Opens the edit if the row is in Browse, as after a save, before the values are set. It does
    // nothing while m_mostrando is set, so callers must have cleared the flag.
    alterado();
    ds.setValue(QStringLiteral("Pro_Codigo"), codigo);
    ds.setValue(QStringLiteral("Pro_Nome"), nome);
    ds.setValue(QStringLiteral("Pro_TabelaTISS"), tabela);
    // The value goes to the box and not to the row, because coleta takes Pro_Valor from the box.
    editConProValor->setText(valor);
}

// Opens the search with the typed code and takes the chosen row from the shared dsProcedimento, so
// it must be read here, before other code moves that set. Leaving the search without saving
// changes nothing.
void TGuiaConsultaFaturamento::btnConProcedimentoClick()
{
    const frmbuscaProcedimento::Abertura a{m_conjunto->guia->value(QStringLiteral("Op_ID")).toLongLong(),
                                           editConProCodigo->text()};
    Forms::execModal(new TbuscaProcedimento(a, this), [this](TbuscaProcedimento &b, int) {
        if (!b.salvou())
            return;
        const CatalogDataset &ds = *DmClinica->dsProcedimento;
        if (!ds.isOpen() || ds.isEmpty())
            return;
        // The price comes from Pro_VrMedico. A null price empties the value box instead of showing
        // a zero.
        const QVariant v = ds.value(QStringLiteral("Pro_VrMedico"));
        poeProcedimento(ds.value(QStringLiteral("Pro_Codigo")).toString(),
                        ds.value(QStringLiteral("Pro_Nome")).toString(),
                        ds.value(QStringLiteral("Pro_TabelaTISS")).toString(),
                        v.isNull() ? QString() : GuiaConsultaEdicao::textoValor(DinheiroBanco::le(v)));
    });
}
