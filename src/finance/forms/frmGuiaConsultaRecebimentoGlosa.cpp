/*
 * Shows one consultation guide, lets the user enter the disallowed and received values, and saves
 * them, prints the guide or sends it to appeal. The first show loads the row into m_guia, and
 * mostra fills the screen from it; a procedure looked up later is kept apart in m_preco and takes
 * precedence over the row until it is saved or discarded. Two flags hold this together:
 * m_mostrando marks changes made by the code itself, and m_editando says there is something to
 * save. Saving passes through salva, whose three-way result also decides whether an appeal may go
 * on.
 */
#include "frmGuiaConsultaRecebimentoGlosa.h"

#include "AppError.h"
#include "Dataset.h"
#include "DinheiroBanco.h"
#include "DinheiroTexto.h"
#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "ImpGuiaConsultaRv300.h"
#include "RecebimentoAntigoGravacao.h"
#include "RecursoGuiaAntigaTela.h"
#include "RegistryKit.h"
#include "myProcsNumeros.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace RecebimentoAntigo;

namespace {

const QString kProValor = QStringLiteral("Pro_Valor");

// A money box's text: "1500,00"; empty for a null value.
QString textoValor(const QVariant &v)
{
    // A blank string counts as null here, so it gives an empty box and is not handed on to be
    // converted to money.
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
        return {};
    return Forms::textoValor(DinheiroBanco::le(v)).remove(QLatin1Char('.'));
}

QString textoGlosaConsulta(const QVariant &v)
{
    // Only a pure date is formatted here; a value of any other type, a date with time included,
    // gets the text TextoExibicao gives it.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return myProcs::TextoExibicao(v);
}

// A typed money value read strictly; an empty box counts 0.
std::optional<qint64> leValor(const QString &t)
{
    const std::optional<Dinheiro> v = Forms::leDinheiro(t);
    if (!v)
        return std::nullopt;
    return v->centavos();
}

} // namespace

// Keeps the opening data and builds the window; the guide itself is read on the first show. The
// caller decides through mostraSalvar whether the save button can be seen.
TGuiaConsultaRecebimentoGlosa::TGuiaConsultaRecebimentoGlosa(const Aberturas::RecebimentoGuia3x &abertura,
                                                             QWidget *parent)
    : QDialog(parent), m_abertura(abertura)
{
    setObjectName(QStringLiteral("TGuiaConsultaRecebimentoGlosa"));
    setWindowTitle(QStringLiteral("Guia de Consulta Recebimento/Glosa"));
    buildLayout();
    connectHandlers();
    Button1->setVisible(abertura.mostraSalvar);
}

TGuiaConsultaRecebimentoGlosa::~TGuiaConsultaRecebimentoGlosa() = default;

void TGuiaConsultaRecebimentoGlosa::buildLayout()
{
    auto rotulo = [this](const char *nome) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(nome));
        // Lets the user select and copy a guide or card number although it is only a label.
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    auto botao = [this](const char *nome, const QString &t, const QString &dica = {}) {
        auto *b = new QPushButton(t, this);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(dica);
        // Buttons in a QDialog are auto-default, so Enter in a line edit would click one of them;
        // here Enter on the procedure code has to run the lookup alone.
        b->setAutoDefault(false);
        return b;
    };
    auto *titulo = new QLabel(QStringLiteral("GUIA DE CONSULTA RECEBIMENTO/GLOSA"), this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    titulo->setFont(f);

    Button1 = botao("Button1", QStringLiteral("Salvar"), QStringLiteral("Salvar dados da guia"));
    Button2 = botao("Button2", QStringLiteral("Cancelar"), QStringLiteral("Cancelar alterações na guia"));
    btnConImprime = botao("btnConImprime", QStringLiteral("Imprimir"),
                          QStringLiteral("Será exibida uma prévia da guia a ser impressa."));
    Button3 = botao("Button3", QStringLiteral("Fechar"));
    Button5 = botao("Button5", QStringLiteral("Enviar conta para recurso"));

    lbConCodigo = rotulo("lbConCodigo");
    lbLote = rotulo("lbLote");
    lbConData = rotulo("lbConData");
    lbRegANS = rotulo("lbRegANS");
    lbOperadora = rotulo("lbOperadora");
    dbImageLogo = rotulo("dbImageLogo");
    // The fixed size is also the box into which mostra scales the operator's logo.
    dbImageLogo->setFixedSize(145, 58);
    lbNumGuia = rotulo("lbNumGuia");
    lbNumAtribOp = rotulo("lbNumAtribOp");
    lbPacMatricula = rotulo("lbPacMatricula");
    lbPacValidade = rotulo("lbPacValidade");
    lbAtendRN = rotulo("lbAtendRN");
    lbPacNome = rotulo("lbPacNome");
    lbPacCodigo = rotulo("lbPacCodigo");
    lbCodigoSol = rotulo("lbCodigoSol");
    lbContratado = rotulo("lbContratado");
    lbCnes = rotulo("lbCnes");
    lbMedNome = rotulo("lbMedNome");
    lbMedConselho = rotulo("lbMedConselho");
    lbMedCRMNum = rotulo("lbMedCRMNum");
    lbMedCRMUF = rotulo("lbMedCRMUF");
    lbCbo = rotulo("lbCbo");
    lbIndicaAcidente = rotulo("lbIndicaAcidente");
    lbTipoConsulta = rotulo("lbTipoConsulta");
    lbProTabela = rotulo("lbProTabela");
    lbProNome = rotulo("lbProNome");
    lbProValor = rotulo("lbProValor");
    lbObservacao = rotulo("lbObservacao");
    lbTotalProcedimentos = rotulo("lbTotalProcedimentos");
    lbTotalFaturado = rotulo("lbTotalFaturado");
    lbCodigoRecurso = rotulo("lbCodigoRecurso");

    editConProCodigo = new QLineEdit(this);
    editConProCodigo->setObjectName(QStringLiteral("editConProCodigo"));
    editConProCodigo->setReadOnly(true);
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setMaxLength(20);
    DBEdit2 = new QLineEdit(this);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setMaxLength(20);
    ckbFinalizar = new QCheckBox(QStringLiteral("Finalizar conta"), this);
    ckbFinalizar->setObjectName(QStringLiteral("ckbFinalizar"));
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setMaximumHeight(70);
    MemInfoGeral = new QPlainTextEdit(this);
    MemInfoGeral->setObjectName(QStringLiteral("MemInfoGeral"));
    MemInfoGeral->setReadOnly(true);
    MemInfoGeral->setMaximumHeight(50);

    auto *topo = new QHBoxLayout;
    topo->addWidget(dbImageLogo);
    topo->addWidget(titulo, 1);
    for (const auto &[t, w] : {std::pair<QString, QWidget *>{QStringLiteral("Código:"), lbConCodigo},
                               {QStringLiteral("Lote:"), lbLote},
                               {QStringLiteral("Data de realização:"), lbConData}}) {
        topo->addWidget(new QLabel(t, this));
        topo->addWidget(w);
    }
    auto *grade = new QGridLayout;
    int n = 0;
    // Lays the fields out four to a line, each caption in one grid row and its field in the row
    // below. The sixth call has n = 5, so linha 1 and coluna 1: caption in grid row 2, field in
    // row 3. The position comes from the order of the calls, so a field inserted in the middle
    // moves all that follow.
    auto poe = [&](const QString &t, QWidget *w) {
        const int linha = n / 4, coluna = n % 4;
        grade->addWidget(new QLabel(t, this), linha * 2, coluna);
        grade->addWidget(w, linha * 2 + 1, coluna);
        ++n;
    };
    poe(QStringLiteral("1-ANS:"), lbRegANS);
    poe(QStringLiteral("Operadora:"), lbOperadora);
    poe(QStringLiteral("2-Nº Guia Prestador:"), lbNumGuia);
    poe(QStringLiteral("3-Nº Atribuido pela operadora:"), lbNumAtribOp);
    poe(QStringLiteral("4-Nº Cat:"), lbPacMatricula);
    poe(QStringLiteral("5-Validade:"), lbPacValidade);
    poe(QStringLiteral("6-Atend. do Recem Nato"), lbAtendRN);
    poe(QStringLiteral("7-Nome:"), lbPacNome);
    poe(QStringLiteral("Código do paciente"), lbPacCodigo);
    poe(QStringLiteral("9-Código na operadora:"), lbCodigoSol);
    poe(QStringLiteral("10-Contratado"), lbContratado);
    poe(QStringLiteral("11. Código CNES:"), lbCnes);
    poe(QStringLiteral("12-Profissional"), lbMedNome);
    poe(QStringLiteral("13-Conselho"), lbMedConselho);
    poe(QStringLiteral("14-Número"), lbMedCRMNum);
    poe(QStringLiteral("15-UF"), lbMedCRMUF);
    poe(QStringLiteral("16-CBO"), lbCbo);
    poe(QStringLiteral("17-Indicação de Acidente"), lbIndicaAcidente);
    poe(QStringLiteral("19-Tipo de Consulta"), lbTipoConsulta);
    poe(QStringLiteral("20-Tabela:"), lbProTabela);
    poe(QStringLiteral("21-Código:"), editConProCodigo);
    poe(QStringLiteral("Descrição:"), lbProNome);
    poe(QStringLiteral("22-Valor:"), lbProValor);
    poe(QStringLiteral("23-Observação/Justificativa"), lbObservacao);

    auto *valores = new QGridLayout;
    valores->addWidget(new QLabel(QStringLiteral("Total de Procedimentos"), this), 0, 0);
    valores->addWidget(lbTotalProcedimentos, 0, 1);
    valores->addWidget(new QLabel(QStringLiteral("Total Faturado"), this), 0, 2);
    valores->addWidget(lbTotalFaturado, 0, 3);
    valores->addWidget(new QLabel(QStringLiteral("Glosa:"), this), 1, 0);
    valores->addWidget(DBEdit1, 1, 1);
    valores->addWidget(new QLabel(QStringLiteral("Valor Final:"), this), 1, 2);
    valores->addWidget(DBEdit2, 1, 3);
    valores->addWidget(ckbFinalizar, 2, 0);
    valores->addWidget(Button5, 2, 1);
    valores->addWidget(new QLabel(QStringLiteral("Código do Recurso"), this), 2, 2);
    valores->addWidget(lbCodigoRecurso, 2, 3);
    valores->addWidget(new QLabel(QStringLiteral("Observação (Informe detalhes sobre o recebimento ou a glosa como "
                                                 "número de protocolos e andamento)"),
                                  this),
                       3, 0, 1, 4);
    valores->addWidget(DBMemo1, 4, 0, 1, 4);
    valores->addWidget(new QLabel(QStringLiteral("Informações adicionais:"), this), 5, 0, 1, 4);
    valores->addWidget(MemInfoGeral, 6, 0, 1, 4);

    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {Button1, Button2, btnConImprime, Button3})
        botoes->addWidget(b);
    botoes->addStretch(1);

    auto *principal = new QVBoxLayout(this);
    principal->addLayout(botoes);
    principal->addLayout(topo);
    principal->addLayout(grade);
    principal->addLayout(valores);
}

void TGuiaConsultaRecebimentoGlosa::connectHandlers()
{
    using T = TGuiaConsultaRecebimentoGlosa;
    Forms::connectHandler(Button1, &QPushButton::clicked, this, &T::Button1Click);
    Forms::connectHandler(Button2, &QPushButton::clicked, this, &T::Button2Click);
    Forms::connectHandler(Button3, &QPushButton::clicked, this, &T::Button3Click);
    Forms::connectHandler(btnConImprime, &QPushButton::clicked, this, &T::btnConImprimeClick);
    Forms::connectHandler(Button5, &QPushButton::clicked, this, &T::Button5Click);
    Forms::connectHandler(editConProCodigo, &QLineEdit::returnPressed, this, &T::editConProCodigoEnter);
    // textChanged is emitted for setText too. Without the flag, filling the screen would run the
    // calculation and replace the stored final value with total minus glosa.
    connect(DBEdit1, &QLineEdit::textChanged, this, [this] {
        if (!m_mostrando)
            Forms::guarded([this] { DBEdit1Change(); });
    });
    // These three fields feed no calculation; a change by the user only marks the guide as having
    // something to save.
    auto alterado = [this] {
        if (!m_mostrando)
            m_editando = true;
    };
    connect(DBEdit2, &QLineEdit::textChanged, this, alterado);
    connect(ckbFinalizar, &QCheckBox::toggled, this, alterado);
    connect(DBMemo1, &QPlainTextEdit::textChanged, this, alterado);
}

void TGuiaConsultaRecebimentoGlosa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrada)
        return;
    // Set before the load, so showing the dialog again neither reads the guide a second time nor
    // overwrites what was typed.
    m_mostrada = true;
    Forms::guarded([this] { FormShow(); });
}

// Reads the guide by client and code. A missing row throws, which ends FormShow before anything is
// displayed; a row that is found starts without a looked-up procedure.
void TGuiaConsultaRecebimentoGlosa::carrega()
{
    m_guia = ImpGuiaConsultaRv300::linha(*DmClinica->UniConnectionCliente, m_abertura.Cli_ID, m_abertura.codigo);
    if (m_guia.isEmpty())
        throw AppError(kMsgGuiaNaoEncontrada);
    m_preco.clear();
}

// Loads, displays, decides whether the values may be changed and then proposes the received value.
// The order matters: mostra refills the boxes from the row, so a proposal made earlier would be
// lost.
void TGuiaConsultaRecebimentoGlosa::FormShow()
{
    carrega();
    MemInfoGeral->clear();
    mostra();
    // A guide whose payout was made is locked first, with the payout lot shown in the information
    // box. Only otherwise is the origin tested, where "L" also locks the guide but tells the user
    // in a message. Any other guide is open to change.
    if (m_guia.value(QStringLiteral("Con_repasse")).toString().trimmed() == QLatin1String("S")) {
        MemInfoGeral->setPlainText(QStringLiteral("O repasse para este médico ja foi feito, lote deste repasse: ")
                                   + m_guia.value(QStringLiteral("Rep_Lote")).toString());
        somenteLeitura(true);
    } else if (m_guia.value(QStringLiteral("Con_FinalizOrigem")).toString().trimmed() == QLatin1String("L")) {
        somenteLeitura(true);
        RegistryKit::info(kMsgFechadaPeloLote);
    } else {
        somenteLeitura(false);
    }
    // a guide without receipt values opens with the whole value received
    if (centavos(m_guia.value(QStringLiteral("Rec_ValorFinal"))) == 0
        && centavos(m_guia.value(QStringLiteral("Rec_ValorGlosa"))) == 0) {
        // The flag keeps this proposal from passing for a user's change. With Pro_Valor at 150,00
        // and both receipt values at zero, the box shows "150,00".
        m_mostrando = true;
        DBEdit2->setText(textoValor(m_guia.value(kProValor)));
        m_mostrando = false;
    }
    // Counts as edited from the start, so the proposed value can be saved without touching any
    // field; otherwise salva would return Nada.
    m_editando = true;
}

// The read-only state of DBEdit1 doubles as the lock of the whole guide: editConProCodigoEnter and
// salva test it before doing their work.
void TGuiaConsultaRecebimentoGlosa::somenteLeitura(bool sim)
{
    DBEdit1->setReadOnly(sim);
    DBEdit2->setReadOnly(sim);
    ckbFinalizar->setEnabled(!sim);
}

// Fills every field from m_guia, with m_preco over it for the procedure. It overwrites the boxes
// the user types in, so a caller that wants to keep their contents must save and restore them, as
// editConProCodigoEnter does.
void TGuiaConsultaRecebimentoGlosa::mostra()
{
    m_mostrando = true;
    const QVariantMap &g = m_guia;
    auto t = [&](const char *c) { return textoGlosaConsulta(g.value(QLatin1String(c))); };
    lbConCodigo->setText(t("Con_Codigo"));
    lbLote->setText(t("ID_Lote"));
    lbConData->setText(t("Con_Data"));
    lbRegANS->setText(t("Op_RegANS"));
    lbOperadora->setText(t("Op_Nome"));
    const QImage logo = QImage::fromData(g.value(QStringLiteral("Op_Logomarca")).toByteArray());
    // Missing or unreadable logo bytes give a null image, and the label is then emptied instead of
    // being given a scaled picture.
    dbImageLogo->setPixmap(logo.isNull() ? QPixmap()
                                         : QPixmap::fromImage(logo).scaled(dbImageLogo->size(), Qt::KeepAspectRatio));
    lbNumGuia->setText(t("Con_NumGuia"));
    lbNumAtribOp->setText(t("Con_NumAtribOp"));
    lbPacMatricula->setText(t("Pac_Matricula"));
    lbPacValidade->setText(t("Pac_Validade"));
    const QString rn = t("Con_AtendRN").trimmed();
    // Any code other than "S" or "N" is shown as blank.
    lbAtendRN->setText(rn == QLatin1String("S") ? QStringLiteral("Sim") : rn == QLatin1String("N") ? QStringLiteral("Não") : QString());
    lbPacNome->setText(t("Pac_Nome"));
    lbPacCodigo->setText(t("Pac_Codigo"));
    lbCodigoSol->setText(t("Con_ContratSolOpCNPJ"));
    lbContratado->setText(t("Con_ContratadoSol"));
    lbCnes->setText(t("Con_Contratado_Cnes"));
    lbMedNome->setText(t("Med_Nome"));
    lbMedConselho->setText(t("Med_Conselho"));
    lbMedCRMNum->setText(t("Med_CRMNum"));
    lbMedCRMUF->setText(t("Med_CRMUF"));
    lbCbo->setText(t("Cbo_Codigo"));
    lbIndicaAcidente->setText(t("Con_IndicaAcidente"));
    lbTipoConsulta->setText(t("Con_TipoConsulta"));
    // Tests for the key and not for a value, so a looked-up procedure without a price shows no
    // price instead of falling back to the price of the old one.
    auto preco = [&](const char *c) {
        const QString k = QLatin1String(c);
        return m_preco.contains(k) ? m_preco.value(k) : g.value(k);
    };
    lbProTabela->setText(textoGlosaConsulta(preco("Pro_TabelaTISS")));
    editConProCodigo->setText(textoGlosaConsulta(preco("Pro_Codigo")));
    lbProNome->setText(textoGlosaConsulta(preco("Pro_Nome")));
    const QVariant valor = preco("Pro_Valor");
    lbProValor->setText(textoValor(valor));
    lbObservacao->setText(t("Con_ObservacaoGuia"));
    lbTotalProcedimentos->setText(valor.isNull() ? QString() : Forms::textoMoeda(DinheiroBanco::le(valor)));
    // Before a lookup this is the stored total of the guide. After one it follows the new price,
    // which is what salva will write as Con_TotalGeral.
    const QVariant faturado = m_preco.isEmpty() ? g.value(QStringLiteral("Con_TotalGeral")) : valor;
    lbTotalFaturado->setText(faturado.isNull() ? QString() : Forms::textoMoeda(DinheiroBanco::le(faturado)));
    DBEdit1->setText(textoValor(g.value(QStringLiteral("Rec_ValorGlosa"))));
    DBEdit2->setText(textoValor(g.value(QStringLiteral("Rec_ValorFinal"))));
    ckbFinalizar->setChecked(t("Con_FatFinaliz").trimmed() == QLatin1String("F"));
    DBMemo1->setPlainText(t("Con_ObservacaoGuia"));
    lbCodigoRecurso->setText(t("Con_CodigoReferenciaRecurso"));
    // Lowered only after the last field is set, as each of the editable ones signals its change
    // when filled.
    m_mostrando = false;
}

// Keeps the received value equal to the total minus the glosa while the user types. With a total
// of 15000 centavos and a glosa of 5000, the final box gets 10000 centavos, shown as "100,00".
void TGuiaConsultaRecebimentoGlosa::DBEdit1Change()
{
    // Marked before the text is read, so a glosa that cannot be read still counts as an edit and
    // is met by salva.
    m_editando = true;
    // Takes the looked-up price if there is one, else the price of the row; salva picks its total
    // the same way, so both judge the glosa against the same amount.
    const qint64 total = centavos(m_preco.value(kProValor, m_guia.value(kProValor)));
    // An emptied box is read as a glosa of zero, which brings the final value back to the whole
    // total.
    const QString t = DBEdit1->text().trimmed().isEmpty() ? QStringLiteral("0") : DBEdit1->text();
    const GlosaLida g = leGlosa(t, total);
    if (!g.glosa)
        return; // refused when saving, with the rules' message
    // Without the flag the handler of DBEdit2 would take this for typing by the user.
    m_mostrando = true;
    DBEdit2->setText(textoValor(reais(total - *g.glosa)));
    m_mostrando = false;
}

// Looks the code up among the procedures of the guide's operator and puts the one found in
// m_preco. Nothing is written to the database; the choice is stored by salva or dropped by
// Button2Click.
void TGuiaConsultaRecebimentoGlosa::editConProCodigoEnter()
{
    if (DBEdit1->isReadOnly())
        return;
    const QString codigo = editConProCodigo->text();
    if (codigo.trimmed().isEmpty()) {
        RegistryKit::info(QStringLiteral("Informe o código do procedimento."));
        editConProCodigo->setFocus();
        return;
    }
    CatalogDataset &p = *DmClinica->dsProcedimento;
    // The dataset is shared through DmClinica and may be open with other parameters, so it is
    // closed before they are set and opened again for this search.
    p.close();
    p.setParam("pCliID", m_abertura.Cli_ID);
    p.setParam("pOpID", m_guia.value(QStringLiteral("Op_ID")));
    // Wildcards in the code itself are escaped and one is added at the end, which makes this a
    // search by prefix: "1010" also finds "10101012".
    p.setParam("pProCodigo", QString(Dataset::escapeLike(codigo) + QLatin1Char('%')));
    p.setParam("pProNome", QString());
    p.open();
    if (p.isEmpty()) {
        RegistryKit::info(QStringLiteral("Procedimento não encontrado."));
        editConProCodigo->setFocus();
        editConProCodigo->selectAll();
        return;
    }
    // Several codes may share the prefix; the first row of the result is the one used.
    p.first();
    const QVariant vr = p.value(QStringLiteral("Pro_VrMedico"));
    // The keys are the column names of the guide's row, because mostra looks them up by those
    // names and salva sends this map as the base of what it writes. A null price is kept null and
    // does not become zero.
    m_preco = {{QStringLiteral("Pro_Codigo"), p.value(QStringLiteral("Pro_Codigo"))},
               {QStringLiteral("Pro_Nome"), p.value(QStringLiteral("Pro_Nome"))},
               {QStringLiteral("Pro_TabelaTISS"), p.value(QStringLiteral("Pro_TabelaTISS"))},
               {kProValor, vr.isNull() ? QVariant() : QVariant::fromValue(DinheiroBanco::le(vr))}};
    // mostra below refills these four fields from the stored row, so what the user has entered is
    // set aside and put back afterwards.
    const QString glosa = DBEdit1->text(), recebido = DBEdit2->text();
    const bool finalizar = ckbFinalizar->isChecked();
    const QString nota = DBMemo1->toPlainText();
    mostra();
    m_mostrando = true;
    DBEdit1->setText(glosa);
    DBEdit2->setText(recebido);
    ckbFinalizar->setChecked(finalizar);
    DBMemo1->setPlainText(nota);
    m_mostrando = false;
    // Called directly, since the fields were restored with the signals ignored. It marks the edit
    // and works out the received value from the new price, so the restored one remains only when
    // the glosa cannot be read.
    DBEdit1Change();
}

// Checks the glosa, the received value, the note and the closing of the account in that order,
// then writes. Nada means there was nothing to save, Recusada that a message was shown and the
// dialog stays open, Gravada that the guide was written and the dialog accepted.
TGuiaConsultaRecebimentoGlosa::Salvamento TGuiaConsultaRecebimentoGlosa::salva()
{
    // A guide closed by its lot, one without edits and one locked for reading all leave quietly,
    // without a message.
    if (m_guia.value(QStringLiteral("Con_FinalizOrigem")).toString().trimmed() == QLatin1String("L") || !m_editando
        || DBEdit1->isReadOnly())
        return Salvamento::Nada;
    const QVariant valor = m_preco.value(kProValor, m_guia.value(kProValor));
    const qint64 total = centavos(valor);
    const GlosaLida g = leGlosa(DBEdit1->text().trimmed().isEmpty() ? QStringLiteral("0") : DBEdit1->text(), total);
    if (!g.glosa) {
        RegistryKit::info(g.recusa);
        DBEdit1->setFocus();
        return Salvamento::Recusada;
    }
    const std::optional<qint64> recebido = leValor(DBEdit2->text());
    if (!recebido) {
        RegistryKit::info(RecebimentoAntigo::kMsgValorInvalido);
        DBEdit2->setFocus();
        return Salvamento::Recusada;
    }
    const QString nota = DBMemo1->toPlainText();
    if (const QString r = recusaObservacao(nota, kMaxObservacaoConsulta); !r.isEmpty()) {
        RegistryKit::info(r);
        DBMemo1->setFocus();
        return Salvamento::Recusada;
    }
    const bool finalizar = ckbFinalizar->isChecked();
    // Saving without closing the account skips this rule. When closing is refused the box is
    // unticked, so the user can save the values as they are with the next click.
    if (finalizar) {
        if (const QString r = recusaFinalizar(*g.glosa, *recebido, total); !r.isEmpty()) {
            RegistryKit::info(r);
            ckbFinalizar->setChecked(false);
            return Salvamento::Recusada;
        }
    }
    // Without a lookup m_preco is empty, and the procedure's own columns are not among the values
    // sent.
    QVariantMap valores = m_preco;
    // The guide has a single procedure, so its price is written as the total of the guide.
    valores[QStringLiteral("Con_TotalGeral")] = valor;
    valores[QStringLiteral("Rec_ValorGlosa")] = reais(*g.glosa);
    valores[QStringLiteral("Rec_ValorFinal")] = reais(*recebido);
    // A blank note is sent as a null of string type and not as a text of spaces.
    valores[QStringLiteral("Con_ObservacaoGuia")] =
        nota.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(nota);
    RecebimentoAntigoGravacao::Resultado r;
    // A database error is shown here and turned into Recusada, because Button5Click needs an
    // answer it can act on. Exceptions of other types pass through to the caller.
    try {
        RecebimentoAntigoGravacao rec(*DmClinica->UniConnectionCliente, m_abertura.Cli_ID);
        r = rec.salvaGuia({.tipo = TipoGuia::Consulta,
                           .codigo = m_abertura.codigo,
                           .lote = m_abertura.Lot_Cod,
                           .finalizar = finalizar,
                           .valores = valores});
    } catch (const EDatabaseError &e) {
        RegistryKit::error(e.message());
        return Salvamento::Recusada;
    }
    // The write can also refuse without throwing; the reason comes back as text, and the edits
    // stay on the screen.
    if (!r.recusa.isEmpty()) {
        RegistryKit::info(r.recusa);
        return Salvamento::Recusada;
    }
    // Cleared only after the write succeeded, so a failed one can be tried again and a further
    // call after success returns Nada.
    m_editando = false;
    RegistryKit::info(kMsgGuiaSalva);
    accept();
    return Salvamento::Gravada;
}

void TGuiaConsultaRecebimentoGlosa::Button1Click()
{
    // The result can be ignored because salva has already shown its message and closed the dialog
    // when it was due.
    salva();
}

// Goes back to the row in memory, without reading the database again. The looked-up procedure has
// to be cleared before mostra, or its price would stay on the screen. With m_editando down, saving
// does nothing until the next change.
void TGuiaConsultaRecebimentoGlosa::Button2Click()
{
    if (!m_editando)
        return;
    m_preco.clear();
    mostra();
    m_editando = false;
    RegistryKit::info(kMsgDescartadas);
}

void TGuiaConsultaRecebimentoGlosa::Button3Click()
{
    reject(); // nothing is written
}

void TGuiaConsultaRecebimentoGlosa::btnConImprimeClick()
{
    // Passes only the client and the guide's code, so what has been typed but not saved does not
    // go to the printout.
    ImpGuiaConsultaRv300::imprime(*DmClinica->UniConnectionCliente, m_abertura.Cli_ID, m_abertura.codigo, this);
}

// Sends the guide to appeal and gives the sender a way to save it first. The callback answers
// false only for Recusada, so a guide with nothing to save is no obstacle.
void TGuiaConsultaRecebimentoGlosa::Button5Click()
{
    const qint64 copia = RecursoGuiaAntigaTela::envia(
        RecursoGuiaAntiga::Guia::Consulta, m_abertura.Cli_ID, m_abertura.codigo,
        m_guia.value(QStringLiteral("Con_CodigoReferenciaRecurso")), ckbFinalizar->isChecked(),
        [this] { return salva() != Salvamento::Recusada; });
    if (copia > 0) {
        // Kept in m_guia as well as on the label, so a later mostra shows the code and another
        // click passes it on as the existing reference.
        m_guia[QStringLiteral("Con_CodigoReferenciaRecurso")] = copia;
        lbCodigoRecurso->setText(QString::number(copia));
    }
}
