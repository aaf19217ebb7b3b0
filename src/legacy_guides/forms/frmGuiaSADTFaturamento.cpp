/*
 * Runs the editor of one stored SP/SADT guide. The constructor builds the widgets and joins the
 * grids to a working set; the first show loads the guide, fills in defaults and puts that set's
 * row in edit, with the boxes bound to it. m_guia holds the guide as last read from the database
 * and is the yardstick for changes, locks and totals. Saving collects the row, checks it and
 * writes it through GuiaAntigaAlteracao::aplica, then rereads. Line, fee and template actions are
 * stored at once and end in aposLinhas, while header edits wait for "Salvar".
 */
#include "frmGuiaSADTFaturamento.h"

#include "AppError.h"
#include "ConfiguraGuiaLeitura.h"
#include "DataBindings.h"
#include "Dataset.h"
#include "CatalogDataset.h"
#include "DatasetTableModel.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "GuiaAntigaConjunto.h"
#include "GuiaAntigaLeitura.h"
#include "LinhasGuiaAntigaConsultas.h"
#include "GuiaAntigaTela.h"
#include "GuiaDialogo.h"
#include "GuiaAntigaAlteracao.h"
#include "GuiaAntigaCodigos.h"
#include "GuiaAntigaDominios.h"
#include "GuiaLarguras.h"
#include "GuiaSADTAntigaLinhas.h"
#include "GuiaSADTAntigaRegras.h"
#include "ImpSADTRFaturamento.h"
#include "ModelosSADT.h"
#include "RegistryKit.h"
#include "ScrollHelpers.h"
#include "Session.h"
#include "TaxasSADTTela.h"
#include "frmCadastroMedicoSolicitante.h"
#include "frmCadastroExamesguiasSPSADT.h"
#include "frmContratadoExecutante.h"
#include "frmIncluiProcedimentosSADT.h"
#include "frmIncluiProcedimentosSADTv400.h"
#include "frmIncluiTaxasSADT.h"
#include "frmIncluiTaxasSADTv400.h"
#include "frmSelecionaContratadoSolicitante.h"
#include "frmSelecionaProfissional.h"
#include "DinheiroBanco.h"
#include "DinheiroTexto.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using GuiaAntigaTela::codigoDe;

namespace {

using namespace frmGuiaSADTFaturamento;

// The guide's page, wider and taller than a small screen: it scrolls both ways there, and asks for
// its whole size where the screen has the room.
class PaginaRolavel : public QScrollArea
{
public:
    // The scroll area takes ownership of conteudo through setWidget. Being resizable, the content
    // stretches with the viewport and scroll bars appear once the viewport is smaller than the
    // content's minimum size.
    explicit PaginaRolavel(QWidget *parent, QWidget *conteudo) : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setWidget(conteudo);
    }
    // QScrollArea's own hint is capped at a size derived from the font, so without this override
    // the first size of the dialog would not reflect the full page.
    QSize sizeHint() const override { return widget()->sizeHint(); }
};

const QString kCaption = RegistryKit::Caption;
// Stands for "no date" in the date boxes. It is also their minimum date, which makes the box show
// its blank special text, and coleta turns it back into a null before a save.
const QDate kSemData(1900, 1, 1);
constexpr int kLarguraTexto = 255; // Con_IndicacaoClinica, Con_ObservacaoGuia
// Compared with QString::size(), so the limit counts characters and not bytes: a name of 50 passes
// and one of 51 is refused.
constexpr int kLarguraNome = 50;   // Con_ContratadoSol, Con_ContratadoExec
const QString kLoteAlterar = QStringLiteral("A guia está em um lote, retire antes de alterar.");
const QString kAntesDeIncluir =
    QStringLiteral("Antes de incluir um procedimento, preencha todo o cabeçalho da guia e salve.");

// In this and the following code lists the position is the button's index in its radio group, for
// the binding in liga and for codigoDe in coleta. Reordering a list without its captions would
// store the wrong code: here index 0 is "Sim" and "S", index 1 is "Não" and "N".
const QStringList kRecemNatoSADT{QStringLiteral("S"), QStringLiteral("N")};
const QStringList kCarater{QStringLiteral("E"), QStringLiteral("U")};
// The codes are not consecutive, so index and code differ at the end: the fourth button has index
// 3 and stores "9".
const QStringList kAcidenteSADT{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9")};
const QStringList kTipoConsultaSADT{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                    QStringLiteral("4")};
const QStringList kSaida{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                         QStringLiteral("5"), QStringLiteral("6")};
// Index 0, "Aguardando", is "N" and index 1, "Liberada para Lote", is "L". Button1Click can also
// force "L" by itself when the operator's rules ask for it.
const QStringList kStatusSADT{QStringLiteral("N"), QStringLiteral("L")};

// The header's columns the editor shows and "Salvar" writes.
const QStringList kCabecalho{
    QStringLiteral("Pac_Matricula"),         QStringLiteral("Pac_Validade"),
    QStringLiteral("Con_NumGuia"),           QStringLiteral("Con_NumGuiaPrincipal"),
    QStringLiteral("Con_NumAtribOp"),        QStringLiteral("Con_Senha"),
    QStringLiteral("Con_Validade_Senha"),    QStringLiteral("Con_Data_Autorizacao"),
    QStringLiteral("Con_ContratSolOpCNPJ"),  QStringLiteral("Con_ContratadoSol"),
    QStringLiteral("Med_IDSolicitante"),     QStringLiteral("Cbo_CodigoSolicitante"),
    QStringLiteral("Con_CaraterAtend"),      QStringLiteral("Con_DataSolicitacao"),
    QStringLiteral("Con_IndicacaoClinica"),  QStringLiteral("Con_ContratExecOpCNPJ"),
    QStringLiteral("Con_ContratadoExec"),    QStringLiteral("Con_Contratado_CnesExecutante"),
    QStringLiteral("Con_TipoAtendimento"),   QStringLiteral("Con_IndicaAcidente"),
    QStringLiteral("Con_TipoConsulta"),      QStringLiteral("Con_MotivoEncerramento"),
    QStringLiteral("Con_ObservacaoGuia"),    QStringLiteral("Con_AtendRN"),
    QStringLiteral("Con_TipoSaida"),         QStringLiteral("Con_LiberaLote")};

// Gives an empty text as a null that still carries the string type, so a cleared box is written as
// null and not as an empty string.
QVariant textoOuNulo(const QString &s)
{
    return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}

// Reduces a date or a date with time to its day. A null becomes kSemData, so a caller that must
// tell "no date" apart has to test for null first, as coleta does.
QDate diaDe(const QVariant &v)
{
    if (v.isNull())
        return kSemData;
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

void info(const QString &texto)
{
    Dialogs::messageBox(texto, kCaption, Dialogs::Icon::Information, Dialogs::Ok);
}

// Two values the same for the header: an empty text and a null are the same, dates by day.
bool iguais(const QVariant &a, const QVariant &b)
{
    // Brings both sides to text so that values of different types can be compared: a number 12
    // equals the text "12", " 12 " equals "12", and a timestamp equals a date of the same day
    // whatever its hour.
    auto norm = [](const QVariant &v) -> QVariant {
        if (v.isNull())
            return QString();
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().date().toString(Qt::ISODate);
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(Qt::ISODate);
        return v.toString().trimmed();
    };
    return norm(a) == norm(b);
}

// The lists of coded values offer only what the operator's TISS version accepts; the guide's own
// code stays listed (the save names it when the version refuses it).
struct ListaCodificada
{
    // Already filled when it reaches restringeCodigos, with the bare code in each item's data; the
    // item's text is not looked at.
    QComboBox *lista;
    const char *dominio;
    // The guide's column from which the code to be kept is read.
    const char *coluna;
};

// Removes from each list the codes that GuiaAntigaDominios does not offer for this version. The
// guia passed in decides which code is spared, so it must already contain the defaults, or a
// default code could be dropped before it is shown.
void restringeCodigos(std::initializer_list<ListaCodificada> listas, int versao, const QVariantMap &guia)
{
    for (const ListaCodificada &l : listas) {
        const QString atual = guia.value(QLatin1String(l.coluna)).toString().trimmed();
        // Runs from the last item to the first because removeItem shifts the items after it. Going
        // upwards, removing item 2 would move item 3 into its place and the loop would step over
        // it.
        for (int i = l.lista->count() - 1; i >= 0; --i) {
            const QString codigo = l.lista->itemData(i).toString();
            if (codigo != atual && !GuiaAntigaDominios::oferecido(versao, QLatin1String(l.dominio), codigo))
                l.lista->removeItem(i);
        }
    }
}

} // namespace

// Builds the window without reading the guide; the load waits for showEvent. The working set has
// to exist before buildLayout, which hands its datasets to the grids and labels, and
// connectHandlers comes last because it needs the buttons and actions that buildLayout creates.
TGuiaSADTFaturamento::TGuiaSADTFaturamento(const Aberturas::Guia3x &abertura, QWidget *parent)
    : QDialog(parent), m_con(abertura.Con_Codigo), m_medAgenda(abertura.Med_ID),
      m_conjunto(
          std::make_unique<GuiaAntigaConjunto>(GuiaAntigaConjunto::Tipo::SADT, DmClinica->UniConnectionCliente, this))
{
    setObjectName(QStringLiteral("TGuiaSADTFaturamento"));
    setWindowTitle(QStringLiteral("Guia SADT Faturamento"));
    GuiaSADTFaturamento = this;
    buildLayout();
    connectHandlers();
}

// Defined in the source file, where GuiaAntigaConjunto is a complete type, so that the working set
// made in the constructor can be destroyed here.
TGuiaSADTFaturamento::~TGuiaSADTFaturamento() = default;

// Creates the widgets first, then places them in the five tabs, then attaches the grids to their
// datasets. The boxes stay unbound here: liga binds them during the load, once the guide has been
// read.
void TGuiaSADTFaturamento::buildLayout()
{
    auto caixa = [this](const char *nome, int largura) { return Forms::lineEdit(this, nome, largura); };
    auto dataBox = [this](const char *nome) {
        QDateEdit *d = Forms::dateEdit(this, nome);
        // QDateEdit shows the special text when the date equals the minimum, so the minimum and
        // the initial date must both be kSemData. The text is a single space because Qt takes an
        // empty one as "no special text" and would show 01/01/1900.
        d->setMinimumDate(kSemData);
        d->setSpecialValueText(QStringLiteral(" "));
        d->setDate(kSemData);
        return d;
    };
    auto rotulo = [this](const char *nome) { return Forms::namedLabel(this, nome); };
    auto texto = [this](const char *nome) { // both memos' columns hold 255 characters
        QPlainTextEdit *m = Forms::plainTextEdit(this, nome, 60);
        GuiaDialogo::limitaTexto(m, kLarguraTexto);
        return m;
    };
    auto grupo = [this](const char *nome, const QString &titulo, const QStringList &itens, int colunas) {
        return GuiaAntigaTela::grupo(this, nome, titulo, itens, colunas);
    };
    auto botao = [this](const char *nome, const QString &t) {
        return Forms::button(this, nome, t, Forms::BarButtonNoAutoDefault);
    };

    lbCodigo = rotulo("lbCodigo");
    lbData = rotulo("lbData");
    lbLote = rotulo("lbLote");
    lbMedico = rotulo("lbMedico");
    lbPacNome = rotulo("lbPacNome");
    lbPacCodigo = rotulo("lbPacCodigo");
    lbOperadora = rotulo("lbOperadora");
    lbRegANS = rotulo("lbRegANS");
    dbImageLogo = rotulo("dbImageLogo");
    dbImageLogo->setFixedSize(145, 58);
    editSADTCat = caixa("editSADTCat", 20);
    editSADTCatValid = dataBox("editSADTCatValid");
    editSADTNumGuia = caixa("editSADTNumGuia", 20);
    editSADTNumGuiaPrin = caixa("editSADTNumGuiaPrin", 20);
    editSADTNumGuiaAtribuido = caixa("editSADTNumGuiaAtribuido", 20);
    editSADTSenha = caixa("editSADTSenha", 20);
    editSADTValidadeSenha = dataBox("editSADTValidadeSenha");
    editSADTDataAutoriz = dataBox("editSADTDataAutoriz");
    editSADTContratadoSolCNPJ = caixa("editSADTContratadoSolCNPJ", 14);
    editSADTContratSolic = caixa("editSADTContratSolic", kLarguraNome);
    lbSolicitante = rotulo("lbSolicitante");
    lbSolConselho = rotulo("lbSolConselho");
    lbSolNumero = rotulo("lbSolNumero");
    lbSolUF = rotulo("lbSolUF");
    lbCboSolicitante = rotulo("lbCboSolicitante");
    editSADTDataSol = dataBox("editSADTDataSol");
    editSADTIndClinica = texto("editSADTIndClinica");
    editSADTContratExecCNPJ = caixa("editSADTContratExecCNPJ", 14);
    editSADTContExec = caixa("editSADTContExec", kLarguraNome);
    editSADTContratExecCnes = caixa("editSADTContratExecCnes", 7);
    MemSADTObserv = texto("MemSADTObserv");
    lkpTipoAtendimento = new QComboBox(this);
    lkpTipoAtendimento->setObjectName(QStringLiteral("lkpTipoAtendimento"));
    for (const auto &i : GuiaAntigaCodigos::itens(GuiaAntigaCodigos::Conjunto::TipoAtendimento))
        lkpTipoAtendimento->addItem(i.codigo + QStringLiteral(" - ") + i.texto, i.codigo);
    // Qt selects the first item added to an empty combo box. Clearing the selection keeps a guide
    // without a code from looking as if it had the first one.
    lkpTipoAtendimento->setCurrentIndex(-1);
    // Stays empty here; its items come from the database and are filled in by carrega.
    lkpSADTMotEncerra = new QComboBox(this);
    lkpSADTMotEncerra->setObjectName(QStringLiteral("lkpSADTMotEncerra"));
    rgSADTRecemNato = grupo("rgSADTRecemNato", QStringLiteral("12-Atendimento do Recem Nato"),
                            {QStringLiteral("Sim"), QStringLiteral("Não")}, 2);
    rgSADTCarAtend = grupo("rgSADTCarAtend", QStringLiteral("21-Caráter de atendimento:"),
                           {QStringLiteral("Eletiva"), QStringLiteral("Urgência")}, 2);
    // These captions are produced by walking the same code lists that are used for storing, so
    // button and code keep the same index even if a list grows.
    QStringList acidentes, consultas, saidas;
    for (const QString &c : kAcidenteSADT)
        acidentes << GuiaAntigaCodigos::texto(GuiaAntigaCodigos::Conjunto::IndicacaoAcidente, c);
    for (const QString &c : kTipoConsultaSADT)
        consultas << GuiaAntigaCodigos::texto(GuiaAntigaCodigos::Conjunto::TipoConsulta, c);
    for (const QString &c : kSaida)
        saidas << GuiaAntigaCodigos::texto(GuiaAntigaCodigos::Conjunto::TipoSaida, c);
    rgIndicAcidente = grupo("rgIndicAcidente", QStringLiteral("33-Indicação de Acidente:"), acidentes, 2);
    rgTipoConsulta = grupo("rgTipoConsulta", QStringLiteral("34-Tipo de Consulta"), consultas, 3);
    rgSADTTpSaida = grupo("rgSADTTpSaida", QStringLiteral("Tipo de Saída"), saidas, 3);
    rgSADTStatus = grupo("rgSADTStatus", QStringLiteral("Status da Guia"),
                         {QStringLiteral("Aguardando"), QStringLiteral("Liberada para Lote")}, 2);

    lkpModelo = new QComboBox(this);
    lkpModelo->setObjectName(QStringLiteral("lkpModelo"));
    btnCarregar = botao("btnCarregar", QStringLiteral("Carregar"));
    btnAlterarModelo = botao("btnAlterarModelo", QStringLiteral("Alterar Modelo"));
    btnExcluirModelo = botao("btnExcluirModelo", QStringLiteral("Excluir Modelo"));
    ckbMedicoNao = new QCheckBox(QStringLiteral("Não incluir profissional no modelo"), this);
    ckbMedicoNao->setObjectName(QStringLiteral("ckbMedicoNao"));
    grdProcedimentos = new QTableView(this);
    grdProcedimentos->setObjectName(QStringLiteral("grdProcedimentos"));
    grdProfissionais = new QTableView(this);
    grdProfissionais->setObjectName(QStringLiteral("grdProfissionais"));
    grdTaxas = new QTableView(this);
    grdTaxas->setObjectName(QStringLiteral("grdTaxas"));
    lbTotalProcedimentos = rotulo("lbTotalProcedimentos");
    actIncluirProcedimento = new QAction(QStringLiteral("Incluir/Alterar procedimentos"), this);
    actIncluirProcedimento->setObjectName(QStringLiteral("actIncluirProcedimento"));
    actExcluirProcedimento = new QAction(QStringLiteral("Excluir procedimento"), this);
    actExcluirProcedimento->setObjectName(QStringLiteral("actExcluirProcedimento"));
    actRecalcular = new QAction(QStringLiteral("Recalcular"), this);
    actRecalcular->setObjectName(QStringLiteral("actRecalcular"));
    actIncluirTaxa = new QAction(QStringLiteral("Incluir/Alterar"), this);
    actIncluirTaxa->setObjectName(QStringLiteral("actIncluirTaxa"));
    // Both grids show the same procedure lines and share the same three action objects, so
    // disabling an action in bloqueia takes effect in both menus.
    for (QTableView *g : {grdProcedimentos, grdProfissionais}) {
        g->setContextMenuPolicy(Qt::ActionsContextMenu);
        g->addActions({actIncluirProcedimento, actExcluirProcedimento, actRecalcular});
    }
    grdTaxas->setContextMenuPolicy(Qt::ActionsContextMenu);
    grdTaxas->addAction(actIncluirTaxa);
    lbTotalProced = rotulo("lbTotalProced");
    lbTotalTaxas = rotulo("lbTotalTaxas");
    lbTotalMateriais = rotulo("lbTotalMateriais");
    lbTotalOpme = rotulo("lbTotalOpme");
    lbTotalMedicamentos = rotulo("lbTotalMedicamentos");
    lbTotalDiarias = rotulo("lbTotalDiarias");
    lbTotalGases = rotulo("lbTotalGases");
    lbTotalGeral = rotulo("lbTotalGeral");
    Button1 = botao("Button1", QStringLiteral("Salvar"));
    Button2 = botao("Button2", QStringLiteral("Cancelar"));
    btnConImprime = botao("btnConImprime", QStringLiteral("Imprimir SP/SADT"));
    btnImprimeOutrasDespesas = botao("btnImprimeOutrasDespesas", QStringLiteral("Imprimir Outras Desp."));
    Button3 = botao("Button3", QStringLiteral("Fechar"));
    btnCadSolicitante = botao("btnCadSolicitante", QStringLiteral("Cadastrar profissional Solicitante"));
    btnTrocaSolicitante = botao("btnTrocaSolicitante", QStringLiteral("Trocar Solicitante"));
    btnTrocaExecutante = botao("btnTrocaExecutante", QStringLiteral("Trocar Executante"));

    // --- "Guia"
    auto *guia = new QWidget(this);
    auto *grade = new QGridLayout(guia);
    // Counts logical rows of the form. Each takes two rows of the grid layout, caption above
    // field, so what is placed directly uses linha * 2 with a span of two, or linha * 2 + 1 to
    // stand level with the fields. For the contracted party's row linha is 4, which puts its two
    // buttons in grid row 9.
    int linha = 0;
    auto poe = [&](int l, int c, const QString &r, QWidget *w, int span = 1) {
        Forms::addCaptioned(grade, guia, l, c, r, w, span);
    };
    poe(linha, 0, QStringLiteral("Código:"), lbCodigo);
    poe(linha, 1, QStringLiteral("Data de realização:"), lbData);
    poe(linha, 2, QStringLiteral("Lote:"), lbLote);
    poe(linha, 3, QStringLiteral("Médico:"), lbMedico, 2);
    ++linha;
    poe(linha, 0, QStringLiteral("Operadora:"), lbOperadora);
    poe(linha, 1, QStringLiteral("1-Registro ANS:"), lbRegANS);
    grade->addWidget(dbImageLogo, linha * 2, 2, 2, 1);
    poe(linha, 3, QStringLiteral("2-Nº Guia Prestador:"), editSADTNumGuia);
    poe(linha, 4, QStringLiteral("3-Nº Guia Principal:"), editSADTNumGuiaPrin);
    ++linha;
    poe(linha, 0, QStringLiteral("4-Data da Autorização:"), editSADTDataAutoriz);
    poe(linha, 1, QStringLiteral("5-Senha:"), editSADTSenha);
    poe(linha, 2, QStringLiteral("6-Validade:"), editSADTValidadeSenha);
    poe(linha, 3, QStringLiteral("7-Nº Atrib. pela operadora:"), editSADTNumGuiaAtribuido);
    ++linha;
    poe(linha, 0, QStringLiteral("8-Nº Cat:"), editSADTCat);
    poe(linha, 1, QStringLiteral("9-Validade:"), editSADTCatValid);
    poe(linha, 2, QStringLiteral("10-Nome:"), lbPacNome);
    poe(linha, 3, QStringLiteral("Paciente:"), lbPacCodigo);
    grade->addWidget(rgSADTRecemNato, linha * 2, 4, 2, 1);
    ++linha;
    poe(linha, 0, QStringLiteral("13-Código na oper...::"), editSADTContratadoSolCNPJ);
    poe(linha, 1, QStringLiteral("14-Contratado"), editSADTContratSolic, 2);
    grade->addWidget(btnCadSolicitante, linha * 2 + 1, 3);
    grade->addWidget(btnTrocaSolicitante, linha * 2 + 1, 4);
    ++linha;
    poe(linha, 0, QStringLiteral("15-Profissional Soli...:"), lbSolicitante);
    poe(linha, 1, QStringLiteral("16-Conselho"), lbSolConselho);
    poe(linha, 2, QStringLiteral("17-Número"), lbSolNumero);
    poe(linha, 3, QStringLiteral("18-UF"), lbSolUF);
    poe(linha, 4, QStringLiteral("19-Código CBO:"), lbCboSolicitante);
    ++linha;
    grade->addWidget(rgSADTCarAtend, linha * 2, 0, 2, 1);
    poe(linha, 1, QStringLiteral("22-Data da Solicitação:"), editSADTDataSol);
    poe(linha, 2, QStringLiteral("23-Indicação Clínica:"), editSADTIndClinica, 3);
    ++linha;
    poe(linha, 0, QStringLiteral("29-Código na oper...:"), editSADTContratExecCNPJ);
    poe(linha, 1, QStringLiteral("30-Contratado"), editSADTContExec, 2);
    poe(linha, 3, QStringLiteral("31-CNES:"), editSADTContratExecCnes);
    grade->addWidget(btnTrocaExecutante, linha * 2 + 1, 4);
    ++linha;
    poe(linha, 0, QStringLiteral("32-Tipo de Atendime.:"), lkpTipoAtendimento);
    grade->addWidget(rgIndicAcidente, linha * 2, 1, 2, 1);
    grade->addWidget(rgTipoConsulta, linha * 2, 2, 2, 1);
    poe(linha, 3, QStringLiteral("35-Motivo do encerramento do atendimento:"), lkpSADTMotEncerra, 2);
    ++linha;
    poe(linha, 0, QStringLiteral("58-Observação/Justificativa:"), MemSADTObserv, 5);

    // --- "Procedimentos e Exames"
    auto *procedimentos = new QWidget(this);
    auto *pv = new QVBoxLayout(procedimentos);
    auto *modelos = new QHBoxLayout;
    modelos->addWidget(new QLabel(QStringLiteral("Modelo:"), procedimentos));
    modelos->addWidget(lkpModelo, 1);
    for (QWidget *w : std::initializer_list<QWidget *>{btnCarregar, btnAlterarModelo, btnExcluirModelo, ckbMedicoNao})
        modelos->addWidget(w);
    pv->addLayout(modelos);
    pv->addWidget(grdProcedimentos, 1);
    auto *tot = new QHBoxLayout;
    tot->addStretch(1);
    tot->addWidget(new QLabel(QStringLiteral("Total de Procedimentos"), procedimentos));
    tot->addWidget(lbTotalProcedimentos);
    pv->addLayout(tot);
    pv->addWidget(grdProfissionais, 1);

    // --- "Taxas"
    auto *taxas = new QWidget(this);
    auto *tv = new QVBoxLayout(taxas);
    tv->addWidget(grdTaxas, 1);
    auto *legenda = new QHBoxLayout;
    const QList<std::pair<QString, QColor>> cores = {{QStringLiteral("Taxas e Aluguéis"), QColor(128, 255, 128)},
                                                     {QStringLiteral("Gases Medicinais"), QColor(255, 128, 128)},
                                                     {QStringLiteral("Diárias"), QColor(128, 255, 255)}};
    for (const auto &[t, c] : cores) {
        auto *l = new QLabel(t, taxas);
        // A QLabel does not paint its background by default, so the palette colour set below would
        // not show without this. The text colour is fixed to black to stay readable on these light
        // colours under a dark theme.
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, c);
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
        legenda->addWidget(l);
    }
    legenda->addStretch(1);
    tv->addLayout(legenda);

    // --- "Materiais e Medicamentos"
    auto *materiais = new QWidget(this);
    auto *mv = new QVBoxLayout(materiais);
    mv->addWidget(new QLabel(QStringLiteral("EM DESENVOLVIMENTO"), materiais), 0, Qt::AlignCenter);

    // --- "Valores"
    auto *valores = new QWidget(this);
    auto *vg = new QGridLayout(valores);
    vg->addWidget(new QLabel(QStringLiteral("Total Faturado"), valores), 0, 0, 1, 2);
    const QList<std::pair<QString, QLabel *>> totais = {{QStringLiteral("Total de Procedimentos"), lbTotalProced},
                                                        {QStringLiteral("Total de Taxas e Aluguéis"), lbTotalTaxas},
                                                        {QStringLiteral("Total de Materiais"), lbTotalMateriais},
                                                        {QStringLiteral("Total de OPME"), lbTotalOpme},
                                                        {QStringLiteral("Total de Medicamentos"), lbTotalMedicamentos},
                                                        {QStringLiteral("Total de Diárias"), lbTotalDiarias},
                                                        {QStringLiteral("Total de Gases"), lbTotalGases},
                                                        {QStringLiteral("Total Geral"), lbTotalGeral}};
    // Row 0 holds the heading, so entry i goes to row i + 1: "Total de Procedimentos" is in row 1
    // and "Total Geral", at index 7, in row 8. The two radio groups beside them occupy rows 1 to 4
    // and 5 to 6 of column 2.
    for (int i = 0; i < totais.size(); ++i) {
        vg->addWidget(new QLabel(totais[i].first, valores), i + 1, 0);
        vg->addWidget(totais[i].second, i + 1, 1);
    }
    vg->addWidget(rgSADTTpSaida, 1, 2, 4, 1);
    vg->addWidget(rgSADTStatus, 5, 2, 2, 1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // This tab alone is wrapped in a scrolling page; the other tabs are added as they are.
    PageControl1->addTab(new PaginaRolavel(this, guia), QStringLiteral("Guia"));
    PageControl1->addTab(procedimentos, QStringLiteral("Procedimentos e Exames"));
    PageControl1->addTab(taxas, QStringLiteral("Taxas"));
    PageControl1->addTab(materiais, QStringLiteral("Materiais e Medicamentos"));
    PageControl1->addTab(valores, QStringLiteral("Valores"));

    QLabel *titulo = Forms::boldLabel(this, QStringLiteral("GUIA DE SP/SADT FATURAMENTO"), 2);
    QHBoxLayout *botoes = GuiaAntigaTela::barra({Button1, Button2, btnConImprime, btnImprimeOutrasDespesas, Button3});
    auto *principal = new QVBoxLayout(this);
    principal->addWidget(titulo);
    principal->addWidget(PageControl1, 1);
    principal->addLayout(botoes);
    // Taken after the layout is complete, so the hint includes the whole guide page through
    // PaginaRolavel::sizeHint. resizeWithin then receives that wish as the dialog's size.
    const QSize natural = sizeHint();
    Forms::resizeWithin(this, natural.width(), natural.height());

    // the grids: the guide's lines (the editor's working set) and the form's own expense list
    dsTaxasGuia = LinhasGuiaAntigaConsultas::criaDespesasSADT(DmClinica->UniConnectionCliente, this);
    // Like the expense list above, it is just created here. carrega supplies the client, guide and
    // operator parameters and opens both.
    dsGuiaSPModelo = GuiaAntigaLeitura::modelosSADT(this, DmClinica->UniConnectionCliente);

    // Read once while the window is built, so a later change of the setting does not reach an
    // editor that is already open. It governs the value columns of the procedure and expense grids
    // and the total labels.
    const bool v = ValoresVisiveisSADT;
    // The procedure and professional grids are two views of m_conjunto->linhas.
    // ExcluirProcedimento takes the current record of that dataset and not a selection in one of
    // the grids, so it serves both.
    auto *g1 = new DatasetGrid(grdProcedimentos, m_conjunto->linhas, this);
    QList<GridColumn> c1 = GuiaAntigaTela::colunasProcedimentos(QStringLiteral("Pro_Seq"), QStringLiteral("Con_repasse"),
                                                                QStringLiteral("Tem Repasse"));
    // Columns are found by field name, not by position, so reordering colunasProcedimentos does
    // not expose a value. A new column that carries money has to be added to this test to follow
    // the setting.
    for (GridColumn &c : c1)
        if (c.field == QLatin1String("Pro_ValorUnit") || c.field == QLatin1String("Pro_ValorTotal")
            || c.field == QLatin1String("Pro_VrFilme") || c.field == QLatin1String("Pro_VrUCO"))
            c.visible = v;
    g1->setColumns(c1);
    auto *g2 = new DatasetGrid(grdProfissionais, m_conjunto->linhas, this);
    g2->setColumns(GuiaAntigaTela::colunasProfissionais(QStringLiteral("Pro_Seq"), QStringLiteral("Con_CodOpCPF")));
    auto *g3 = new DatasetGrid(grdTaxas, dsTaxasGuia, this);
    QList<GridColumn> c3 = TaxasSADTTela::colunasDespesas(240);
    for (GridColumn &c : c3)
        if (c.field == QLatin1String("Out_valorUnitario") || c.field == QLatin1String("Out_valorTotal"))
            c.visible = v;
    g3->setColumns(c3);
    DespesasCores::coloreDespesas(*g3);
    for (QLabel *l : {lbTotalProcedimentos, lbTotalProced, lbTotalTaxas, lbTotalMateriais, lbTotalOpme,
                      lbTotalMedicamentos, lbTotalDiarias, lbTotalGases, lbTotalGeral})
        l->setVisible(v);

    // the guide's patient and doctor, from the working set
    (new DataLink(m_conjunto->paciente, this))->bind(lbPacNome, QStringLiteral("Pac_Nome"));
    (new DataLink(m_conjunto->medico, this))->bind(lbMedico, QStringLiteral("Med_Nome"));
}

// Wires the widgets to their methods. ligaBotoes receives the whole form and takes care of the
// buttons not named below: save, cancel, print and close.
void TGuiaSADTFaturamento::connectHandlers()
{
    using T = TGuiaSADTFaturamento;
    GuiaAntigaTela::ligaBotoes(this);
    Forms::connectHandler(btnImprimeOutrasDespesas, &QPushButton::clicked, this, &T::btnImprimeOutrasDespesasClick);
    Forms::connectHandler(actIncluirProcedimento, &QAction::triggered, this, &T::IncluirProcedimento);
    Forms::connectHandler(actExcluirProcedimento, &QAction::triggered, this, &T::ExcluirProcedimento);
    Forms::connectHandler(actRecalcular, &QAction::triggered, this, &T::Recalcular);
    Forms::connectHandler(actIncluirTaxa, &QAction::triggered, this, &T::IncluirTaxa);
    Forms::connectHandler(btnCarregar, &QPushButton::clicked, this, &T::btnCarregarClick);
    Forms::connectHandler(btnAlterarModelo, &QPushButton::clicked, this, &T::btnAlterarModeloClick);
    Forms::connectHandler(btnExcluirModelo, &QPushButton::clicked, this, &T::btnExcluirModeloClick);
    Forms::connectHandler(btnCadSolicitante, &QPushButton::clicked, this, &T::btnCadSolicitanteClick);
    Forms::connectHandler(btnTrocaSolicitante, &QPushButton::clicked, this, &T::btnTrocaSolicitanteClick);
    Forms::connectHandler(btnTrocaExecutante, &QPushButton::clicked, this, &T::btnTrocaExecutanteClick);
}

// Loads the guide on the first show. Qt can send further show events to the same window, and a
// second load would put the stored values and defaults over what the user has typed.
void TGuiaSADTFaturamento::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrada)
        return;
    // Set before the load, not after it: carrega can open message boxes, whose event loop could
    // deliver another show event while the first load is still running. It also means that a
    // failed load is not tried again on a later show.
    m_mostrada = true;
    // carrega throws when the guide is not found, and an exception must not pass through Qt's
    // event dispatch, hence the guarded call.
    Forms::guarded([this] { carrega(); });
}

// Refreshes m_guia from the database without touching the boxes or the row in edit. The result is
// checked before it is assigned, so when the guide is gone the method throws and the previous copy
// survives.
void TGuiaSADTFaturamento::releGuia()
{
    QVariantMap g = GuiaAntigaLeitura::guia(*DmClinica->UniConnectionCliente, Session.cliId(), m_con);
    if (g.isEmpty())
        throw AppError(QStringLiteral("A guia não foi encontrada."));
    m_guia = g;
}

// Opens the working set, then builds in g the values to be shown: the stored guide, the clinic as
// contracted party, the cooperative, the requester and last the operator's rules. Lists are filled
// and narrowed before the boxes are bound and receive g. The steps depend on this order, since
// each default looks at what the earlier ones left in g.
void TGuiaSADTFaturamento::carrega()
{
    // the guide's own working set, with the appointment's doctor (else its requesting one)
    if (!m_conjunto->abre(Session.cliId(), m_con, m_medAgenda))
        throw AppError(QStringLiteral("A guia não foi encontrada."));
    // the header lives in the boxes: the set's row keeps what is stored
    CatalogDataset &ds = *m_conjunto->guia;
    // Leaves the row as stored before the defaults are worked out. The edit in which the user
    // works is started by poe at the end of this method.
    if (ds.state() == Dataset::State::Edit || ds.state() == Dataset::State::Insert)
        ds.cancel();
    releGuia();
    DbConnection &conn = *DmClinica->UniConnectionCliente;
    const qint64 cli = Session.cliId();
    const qint64 opId = m_guia.value(QStringLiteral("Op_ID")).toLongLong();
    // g collects the defaults while m_guia stays as stored. A default that differs from the stored
    // value therefore counts as a change: a guide whose empty contracted party was filled here
    // asks to be saved before printing and questions an unsaved exit.
    QVariantMap g = m_guia;

    // A name longer than its column is refused with its message and changes nothing: the opening
    // goes on with the stored values (the guide is shown and locked as its state says).
    auto cabe = [](const QString &nome) {
        // Exactly 50 characters still fit. At 51 the message appears and the caller leaves its
        // whole block out, so a name is not cut short and its code is not applied without it.
        if (nome.size() <= kLarguraNome)
            return true;
        info(GuiaLarguras::mensagem(QStringLiteral("Nome do Contratado"), kLarguraNome, int(nome.size())));
        return false;
    };
    // never-edited guide: the clinic as contracted party (as the working set fills it)
    const CatalogDataset &empresa = *DmClinica->dsEmpresa;
    // cabe stands last because it can show a message: the width is judged only when the contracted
    // party is blank and the company's record is open.
    if (g.value(QStringLiteral("Con_ContratadoSol")).toString().trimmed().isEmpty() && empresa.isOpen()
        && cabe(empresa.value(QStringLiteral("Cli_Fantasia")).toString())) {
        const QString nome = empresa.value(QStringLiteral("Cli_Fantasia")).toString();
        const CatalogDataset &op = *m_conjunto->operadora;
        // The operator's Op_CodOP is preferred. If it is blank, or the set has no operator row,
        // the company's Cli_CNPJ_CPF takes its place.
        QString codigo = op.isOpen() && !op.isEmpty() ? op.value(QStringLiteral("Op_CodOP")).toString() : QString();
        if (codigo.trimmed().isEmpty())
            codigo = empresa.value(QStringLiteral("Cli_CNPJ_CPF")).toString();
        // The five columns are filled together, so the requesting and the executing party start
        // with the same name and the same code. Any of them that already had a value is replaced
        // too, since the test above looks only at the requesting party's name.
        g[QStringLiteral("Con_ContratadoSol")] = nome;
        g[QStringLiteral("Con_ContratadoExec")] = nome;
        g[QStringLiteral("Con_ContratSolOpCNPJ")] = codigo;
        g[QStringLiteral("Con_ContratExecOpCNPJ")] = codigo;
        g[QStringLiteral("Con_Contratado_CnesExecutante")] = empresa.value(QStringLiteral("Cli_RegANS"));
    }

    // TrocaSolicitante: the guide's doctor's cooperative for the guide's operator
    const auto coop = GuiaAntigaLeitura::cooperativaSADT(conn, cli, opId, m_guia.value(QStringLiteral("Med_ID")));
    // (when it cannot apply, both values stay as they are)
    if (coop && cabe(coop->nome)) {
        // Applies even when the stored guide already names a requesting party, unlike the clinic's
        // default above. The executing party is left alone.
        g[QStringLiteral("Con_ContratadoSol")] = coop->nome;
        g[QStringLiteral("Con_ContratSolOpCNPJ")] = coop->cnpj;
    }
    // the requester defaults to the guide's doctor and his CBO the guide's
    if (g.value(QStringLiteral("Med_IDSolicitante")).isNull() || g.value(QStringLiteral("Med_IDSolicitante")).toLongLong() == 0)
        g[QStringLiteral("Med_IDSolicitante")] = m_guia.value(QStringLiteral("Med_ID"));
    // Tested apart from the requester, so a guide with a requester but a blank CBO still receives
    // the guide's own code.
    if (g.value(QStringLiteral("Cbo_CodigoSolicitante")).toString().trimmed().isEmpty())
        g[QStringLiteral("Cbo_CodigoSolicitante")] = m_guia.value(QStringLiteral("Cbo_Codigo"));

    // the lock at opening: one message
    const bool finalizada = m_guia.value(QStringLiteral("Con_FatFinaliz")).toString().trimmed() == QLatin1String("F");
    // A null lot converts to 0, so both null and 0 mean that the guide is in no lot.
    const bool emLote = m_guia.value(QStringLiteral("ID_Lote")).toLongLong() > 0;
    // When the guide is both finalised and in a lot, the finalised message wins and the other is
    // not shown.
    if (finalizada)
        info(QStringLiteral("Esta guia já se encontra finalizada."));
    else if (emLote)
        info(GuiaAntigaAlteracao::Alvo::mensagemEmLote());
    // Called in both cases, so an unlocked guide gets its controls enabled explicitly. A locked
    // guide still goes through the rest of the load and is shown in full.
    bloqueia(finalizada || emLote);

    // the operator's rules and the shown defaults
    const auto regras = ConfiguraGuia::le(conn, cli, opId, QStringLiteral("E"));
    // The rules receive g with the defaults above already in it, not the stored row, so they see
    // as filled what has just been filled.
    GuiaSADTAntigaRegras::Entrada e;
    e.guia = g;
    const CatalogDataset &pac = *m_conjunto->paciente;
    // Without a patient row e.paciente stays empty, and the rules find no card data to offer.
    if (pac.isOpen() && !pac.isEmpty())
        for (const char *c : {"Op_CodOP", "Pac_Matricula", "Pac_Validade", "Op_CodOP2", "Pac_Matricula2", "Pac_Validade2"})
            e.paciente.insert(QLatin1String(c), pac.value(QLatin1String(c)));
    const CatalogDataset &med = *m_conjunto->medico;
    // The doctor counts as missing when the dataset is closed, has no row, or has a row with an
    // empty name.
    e.medicoGuiaVazio = !med.isOpen() || med.isEmpty() || med.value(QStringLiteral("Med_Nome")).toString().isEmpty();
    // Applied last, so a value chosen by the operator's rules replaces what the earlier steps put
    // in g. The same result also says which of the two guide number boxes become read-only further
    // down.
    const auto padroes = GuiaSADTAntigaRegras::Aplicacampos(regras, e);
    for (auto it = padroes.colunas.begin(); it != padroes.colunas.end(); ++it)
        g[it.key()] = it.value();

    // lists of the form
    CatalogDataset motivos(QStringLiteral("dsMotivoEncerra"), &conn);
    // A dataset local to this method: descriptions and codes are copied into the list, which does
    // not need it afterwards.
    motivos.open();
    lkpSADTMotEncerra->clear();
    for (int i = 0; i < motivos.recordCount(); ++i)
        lkpSADTMotEncerra->addItem(motivos.valueAt(i, motivos.fieldIndex(QStringLiteral("mot_descricao"))).toString(),
                                   motivos.valueAt(i, motivos.fieldIndex(QStringLiteral("mot_codigo"))));
    // Closed before the parameters change, so that the following open runs the query for this
    // guide and not for earlier values.
    dsTaxasGuia->close();
    dsTaxasGuia->setParam("pCliID", cli);
    dsTaxasGuia->setParam("pConCodigo", m_con);
    dsTaxasGuia->open();
    dsGuiaSPModelo->close();
    dsGuiaSPModelo->setParam("pCliID", cli);
    // Templates are listed by client and operator, not by guide. Later refreshes of the list rely
    // on the parameters set here.
    dsGuiaSPModelo->setParam("pOpID", opId);
    dsGuiaSPModelo->open();
    lkpModelo->clear();
    for (int i = 0; i < dsGuiaSPModelo->recordCount(); ++i)
        lkpModelo->addItem(dsGuiaSPModelo->valueAt(i, dsGuiaSPModelo->fieldIndex(QStringLiteral("guiamod_titulo"))).toString(),
                           dsGuiaSPModelo->valueAt(i, dsGuiaSPModelo->fieldIndex(QStringLiteral("id_guia"))));
    // No template is preselected. btnCarregarClick and btnExcluirModeloClick return at once on
    // index -1, so the user has to pick one before something is loaded or deleted.
    lkpModelo->setCurrentIndex(-1);

    // One call does three jobs: it receives the operator's name label and the logo label to fill,
    // and returns the text for the ANS registration.
    lbRegANS->setText(GuiaAntigaTela::mostraOperadora(*m_conjunto->operadora, lbOperadora, dbImageLogo));
    lbPacCodigo->setText(m_guia.value(QStringLiteral("Pac_Codigo")).toString());
    // Placed after the closing reasons are loaded, since an empty list has nothing to narrow, and
    // given g so that a code which came from a default is kept as well as a stored one.
    restringeCodigos({{lkpTipoAtendimento, "dm_tipoAtendimento", "Con_TipoAtendimento"},
                      {lkpSADTMotEncerra, "dm_motivoSaidaObito", "Con_MotivoEncerramento"}},
                     GuiaAntigaDominios::versao(*DmClinica->UniConnectionCliente, cli, opId), g);
    // the boxes on the row, in edit from here with the defaults
    liga();
    // bindingOf finds the bindings that liga has just registered, so this cannot move above it.
    // Read-only is set on the binding and not directly on the line edit.
    m_link->bindingOf(editSADTNumGuia)->setReadOnly(padroes.numGuiaSomenteLeitura);
    m_link->bindingOf(editSADTNumGuiaAtribuido)->setReadOnly(padroes.numAtribSomenteLeitura);
    // Last step: the lists are complete and the boxes bound by now, so the values written to the
    // row can reach them.
    poe(g);
}

// Reads a header column from the row in edit, so it includes what was typed and committed but not
// saved; m_guia is the place for stored values. With no row it returns an invalid variant, which
// reads as an empty text or 0.
QVariant TGuiaSADTFaturamento::valor(const char *coluna) const
{
    const CatalogDataset &ds = *m_conjunto->guia;
    return ds.isOpen() && !ds.isEmpty() ? ds.value(QLatin1String(coluna)) : QVariant();
}

// Binds the header boxes to the working set's guide row. It does its work once: a second pass
// would leave two bindings on each box. A new header column needs an entry here, in kCabecalho and
// in coleta, otherwise it is shown but not saved or saved but not shown.
void TGuiaSADTFaturamento::liga()
{
    if (m_link)
        return;
    using namespace GuiaAntigaTela;
    m_link = new DataLink(m_conjunto->guia, this);
    for (const auto &[caixa, coluna] : std::initializer_list<std::pair<QLineEdit *, const char *>>{
             {editSADTCat, "Pac_Matricula"},
             {editSADTNumGuia, "Con_NumGuia"},
             {editSADTNumGuiaPrin, "Con_NumGuiaPrincipal"},
             {editSADTNumGuiaAtribuido, "Con_NumAtribOp"},
             {editSADTSenha, "Con_Senha"},
             {editSADTContratadoSolCNPJ, "Con_ContratSolOpCNPJ"},
             {editSADTContratSolic, "Con_ContratadoSol"},
             {editSADTContratExecCNPJ, "Con_ContratExecOpCNPJ"},
             {editSADTContExec, "Con_ContratadoExec"},
             {editSADTContratExecCnes, "Con_Contratado_CnesExecutante"}})
        m_link->add(new CaixaBinding(caixa, QLatin1String(coluna)));
    m_link->bind(editSADTIndClinica, QStringLiteral("Con_IndicacaoClinica"));
    m_link->bind(MemSADTObserv, QStringLiteral("Con_ObservacaoGuia"));
    for (const auto &[data, coluna] : std::initializer_list<std::pair<QDateEdit *, const char *>>{
             {editSADTCatValid, "Pac_Validade"},
             {editSADTValidadeSenha, "Con_Validade_Senha"},
             {editSADTDataAutoriz, "Con_Data_Autorizacao"},
             {editSADTDataSol, "Con_DataSolicitacao"}})
        m_link->add(new DataBinding(data, QLatin1String(coluna), kSemData));
    // Each group is bound with the code list that coleta uses for the same column, so what is
    // shown and what is saved are translated by one table.
    for (const auto &[grupo, coluna, codigos] :
         std::initializer_list<std::tuple<TGrupoOpcoes *, const char *, const QStringList *>>{
             {rgSADTRecemNato, "Con_AtendRN", &kRecemNatoSADT},
             {rgSADTCarAtend, "Con_CaraterAtend", &kCarater},
             {rgIndicAcidente, "Con_IndicaAcidente", &kAcidenteSADT},
             {rgTipoConsulta, "Con_TipoConsulta", &kTipoConsultaSADT},
             {rgSADTTpSaida, "Con_TipoSaida", &kSaida},
             {rgSADTStatus, "Con_LiberaLote", &kStatusSADT}})
        m_link->add(new GrupoOpcoesBinding(grupo, QLatin1String(coluna), *codigos));
    m_link->add(new ListaCodigoBinding(lkpTipoAtendimento, QStringLiteral("Con_TipoAtendimento"), true));
    m_link->add(new ListaCodigoBinding(lkpSADTMotEncerra, QStringLiteral("Con_MotivoEncerramento"), false));
}

// Puts values into the row in edit, not into the database. Columns missing from g keep their
// value, which lets the exchange buttons pass just the two or three they change, and the rest of a
// full guide, such as its totals, is passed over because it is not in kCabecalho.
void TGuiaSADTFaturamento::poe(const QVariantMap &g)
{
    CatalogDataset &ds = *m_conjunto->guia;
    // Edit is started from Browse alone. If the user is already editing, the new values join that
    // edit and nothing typed before is lost.
    if (ds.state() == Dataset::State::Browse)
        ds.edit();
    // Equal values are not set again, so the row receives just the real differences, and a column
    // the dataset does not have is skipped.
    for (const QString &coluna : kCabecalho)
        if (g.contains(coluna) && ds.fieldIndex(coluna) >= 0 && ds.value(coluna) != g.value(coluna))
            ds.setValue(coluna, g.value(coluna));
    mostraRotulos();
}

// Fills the labels that liga does not bind. It has to be called again whenever the row is changed
// by code, as poe, the save and the discard do.
void TGuiaSADTFaturamento::mostraRotulos()
{
    lbCodigo->setText(QString::number(m_con));
    lbData->setText(diaDe(valor("Con_Data")).toString(QStringLiteral("dd/MM/yyyy")));
    lbLote->setText(valor("ID_Lote").toString());
    mostraSolicitante();
    mostraTotais();
}

// Looks up the requester whose key is in the row being edited, so one just exchanged is shown
// before it is saved. If there is none, the four labels are cleared. The CBO comes from the
// guide's row and not from the doctor's record.
void TGuiaSADTFaturamento::mostraSolicitante()
{
    const auto sol = GuiaAntigaLeitura::solicitante(*DmClinica->UniConnectionCliente, Session.cliId(),
                                                    valor("Med_IDSolicitante"));
    lbSolicitante->setText(sol ? sol->nome : QString());
    lbSolConselho->setText(sol ? sol->conselho : QString());
    lbSolNumero->setText(sol ? sol->numero : QString());
    lbSolUF->setText(sol ? sol->uf : QString());
    lbCboSolicitante->setText(valor("Cbo_CodigoSolicitante").toString());
}

// Shows the totals of m_guia, that is, as stored, not of the row in edit. After a change of lines
// releGuia must run first, or the old amounts would be shown again.
void TGuiaSADTFaturamento::mostraTotais()
{
    auto v = [&](const char *c) { return Forms::textoMoeda(DinheiroBanco::le(m_guia.value(QLatin1String(c)))); };
    // The procedures' total appears twice, below the grid and on the "Valores" tab, and both
    // labels take it from the same column.
    lbTotalProcedimentos->setText(v("Con_TotalProced"));
    lbTotalProced->setText(v("Con_TotalProced"));
    lbTotalTaxas->setText(v("Con_TotalTaxasAlu"));
    lbTotalMateriais->setText(v("Con_TotalMateriais"));
    lbTotalOpme->setText(v("Con_TotalOpmed"));
    lbTotalMedicamentos->setText(v("Con_TotalMedicamento"));
    lbTotalDiarias->setText(v("Con_TotalDiaria"));
    lbTotalGases->setText(v("Con_TotalGases"));
    lbTotalGeral->setText(v("Con_TotalGeral"));
}

// Gathers the header as it would be written: blank texts and blank dates as null, radio buttons
// and lists as codes. alterada compares this map and Button1Click validates and saves it, so both
// judge the same values. Although const, it does change the working set's row through the commit.
QVariantMap TGuiaSADTFaturamento::coleta() const
{
    // A box may still hold text that has not reached the row, for instance the one with the focus.
    // Without the commit that text would be missing from the comparison and from the save.
    if (m_link)
        m_link->commit();
    QVariantMap g;
    auto t = [&](const char *c) { return textoOuNulo(valor(c).toString().trimmed()); };
    // Spaces at the ends are kept in these texts. iguais trims both sides, though, so a change of
    // outer spaces alone does not count as an alteration.
    auto tal = [&](const char *c) { return textoOuNulo(valor(c).toString()); }; // as typed
    // Gives null for a missing date, an invalid one and kSemData, so the blank marker 01/01/1900
    // is not written to the guide.
    auto d = [&](const char *c) {
        const QVariant v = valor(c);
        const QDate dia = v.isNull() ? QDate() : diaDe(v);
        return !dia.isValid() || dia == kSemData ? QVariant(QMetaType::fromType<QDate>()) : QVariant(dia);
    };
    for (const char *c : {"Pac_Matricula", "Con_NumGuia", "Con_NumGuiaPrincipal", "Con_NumAtribOp", "Con_ContratSolOpCNPJ",
                          "Con_ContratadoSol", "Con_ContratExecOpCNPJ", "Con_ContratadoExec",
                          "Con_Contratado_CnesExecutante"})
        g[QLatin1String(c)] = t(c);
    for (const char *c : {"Con_Senha", "Con_IndicacaoClinica", "Con_ObservacaoGuia"})
        g[QLatin1String(c)] = tal(c);
    for (const char *c : {"Pac_Validade", "Con_Validade_Senha", "Con_Data_Autorizacao", "Con_DataSolicitacao"})
        g[QLatin1String(c)] = d(c);
    g[QStringLiteral("Med_IDSolicitante")] = valor("Med_IDSolicitante");
    g[QStringLiteral("Cbo_CodigoSolicitante")] = valor("Cbo_CodigoSolicitante");
    // the codes as the lists and groups show them (a stored code they lack counts as none)
    g[QStringLiteral("Con_CaraterAtend")] = textoOuNulo(codigoDe(kCarater, rgSADTCarAtend->itemIndex()));
    // At most the first two characters of the item's code are kept. With nothing selected
    // currentData is invalid, its text is empty and the column becomes null.
    g[QStringLiteral("Con_TipoAtendimento")] = textoOuNulo(lkpTipoAtendimento->currentData().toString().left(2));
    g[QStringLiteral("Con_IndicaAcidente")] = textoOuNulo(codigoDe(kAcidenteSADT, rgIndicAcidente->itemIndex()));
    g[QStringLiteral("Con_TipoConsulta")] = textoOuNulo(codigoDe(kTipoConsultaSADT, rgTipoConsulta->itemIndex()));
    g[QStringLiteral("Con_MotivoEncerramento")] = textoOuNulo(lkpSADTMotEncerra->currentData().toString().trimmed());
    g[QStringLiteral("Con_AtendRN")] = textoOuNulo(codigoDe(kRecemNatoSADT, rgSADTRecemNato->itemIndex()));
    g[QStringLiteral("Con_TipoSaida")] = textoOuNulo(codigoDe(kSaida, rgSADTTpSaida->itemIndex()));
    g[QStringLiteral("Con_LiberaLote")] = textoOuNulo(codigoDe(kStatusSADT, rgSADTStatus->itemIndex()));
    return g;
}

// Compares the boxes with m_guia over the columns that coleta returns. Procedure and expense lines
// are not part of it, as they are stored by their own actions. Defaults filled in at opening count
// as changes until they are saved or discarded.
bool TGuiaSADTFaturamento::alterada() const
{
    const QVariantMap g = coleta();
    for (auto it = g.begin(); it != g.end(); ++it)
        if (!iguais(it.value(), m_guia.value(it.key())))
            return true;
    return false;
}

// Disables the pages but not the tab widget, so a locked guide can still be read tab by tab.
// Cancel, print and close stay enabled.
void TGuiaSADTFaturamento::bloqueia(bool travada)
{
    Button1->setEnabled(!travada);
    for (int i = 0; i < PageControl1->count(); ++i)
        PageControl1->widget(i)->setEnabled(!travada);
    // Actions do not follow the enabled state of the grid that shows them, so they are switched
    // off separately.
    for (QAction *a : {actIncluirProcedimento, actExcluirProcedimento, actRecalcular, actIncluirTaxa})
        a->setEnabled(!travada);
}

// Finds the widget that belongs to a rule's item, normally a column name; "linhas" stands for the
// procedure grid. An item without an entry gives a null pointer, which pinta tests for. A rule on
// a further column needs its box added here to be highlighted.
QWidget *TGuiaSADTFaturamento::caixa(const QString &coluna) const
{
    const QHash<QString, QWidget *> caixas{
        {QStringLiteral("Pac_Matricula"), editSADTCat},
        {QStringLiteral("Pac_Validade"), editSADTCatValid},
        {QStringLiteral("Con_NumAtribOp"), editSADTNumGuiaAtribuido},
        {QStringLiteral("Con_NumGuiaPrincipal"), editSADTNumGuiaPrin},
        {QStringLiteral("Con_Senha"), editSADTSenha},
        {QStringLiteral("Con_Validade_Senha"), editSADTValidadeSenha},
        {QStringLiteral("Con_Data_Autorizacao"), editSADTDataAutoriz},
        {QStringLiteral("Con_DataSolicitacao"), editSADTDataSol},
        {QStringLiteral("Con_IndicacaoClinica"), editSADTIndClinica},
        {QStringLiteral("Con_TipoAtendimento"), lkpTipoAtendimento},
        {QStringLiteral("Con_IndicaAcidente"), rgIndicAcidente},
        {QStringLiteral("Con_TipoConsulta"), rgTipoConsulta},
        {QStringLiteral("Con_MotivoEncerramento"), lkpSADTMotEncerra},
        {QStringLiteral("linhas"), grdProcedimentos},
    };
    return caixas.value(coluna);
}

// Clears the highlight from the boxes of all known rules before marking the current failures, so a
// field corrected since the last attempt loses its red. With an empty list it just clears, which
// is why the save calls it on success too.
void TGuiaSADTFaturamento::pinta(const QStringList &itens)
{
    for (const auto &r : GuiaSADTAntigaRegras::regras())
        if (QWidget *w = caixa(r.item))
            w->setStyleSheet(QString());
    for (const QString &i : itens)
        if (QWidget *w = caixa(i))
            w->setStyleSheet(QStringLiteral("background-color: rgb(240, 79, 83);"));
}

// Saves in stages, each of which can stop it: the operator's rules and accepted codes, then text
// widths, then the locked write. False means nothing was written and the boxes keep what was
// typed, so the user can correct it and try again.
bool TGuiaSADTFaturamento::Button1Click()
{
    QVariantMap g = coleta();
    DbConnection &conn = *DmClinica->UniConnectionCliente;
    const auto regras =
        ConfiguraGuia::le(conn, Session.cliId(), m_guia.value(QStringLiteral("Op_ID")).toLongLong(), QStringLiteral("E"));
    CatalogDataset &linhas = *m_conjunto->linhas;
    // The rules receive the number of lines, so the lines are brought up to date first and not
    // counted from an older reading.
    linhas.refreshOrOpen();
    auto falhas = GuiaSADTAntigaRegras::ValidaCampos(g, linhas.recordCount(), regras);
    // The check of codes is added to the same list, so the user sees both kinds of failure in one
    // attempt.
    falhas << GuiaAntigaDominios::falhas(conn, Session.cliId(), QStringLiteral("E"), g,
                                         m_guia.value(QStringLiteral("Op_ID")).toLongLong(), m_con);
    QStringList itens;
    // Failures are shown one after another, each in its own box. One with another kind of notice
    // has no message here, but it is still painted and still blocks the save.
    for (const auto &f : falhas) {
        itens << f.item;
        if (f.aviso == GuiaSADTAntigaRegras::Aviso::Erro)
            Dialogs::messageBox(f.mensagem, kCaption, Dialogs::Icon::Error, Dialogs::Ok);
        else if (f.aviso == GuiaSADTAntigaRegras::Aviso::Mensagem)
            Dialogs::showMessage(f.mensagem);
    }
    pinta(itens);
    if (!falhas.isEmpty())
        return false;
    if (const QString largura = GuiaSADTAntigaRegras::confereTextos(g); !largura.isEmpty()) {
        info(largura);
        return false;
    }
    // Set after the checks and in g alone, so the group keeps showing the user's choice until the
    // row is read again. With this rule on, a guide left at "Aguardando" is stored as "L".
    if (regras.sim(QStringLiteral("CfgDiretaLote")))
        g[QStringLiteral("Con_LiberaLote")] = QStringLiteral("L");
    GuiaAntigaAlteracao::Alvo alvo;
    alvo.conn = &conn;
    alvo.cliId = Session.cliId();
    alvo.chave = m_con;
    // The function passed in states what to change once aplica has the guide locked. somaTotais
    // asks for the totals to be summed in the same write.
    const auto r = GuiaAntigaAlteracao::aplica(alvo, [&](const GuiaAntigaAlteracao::GuiaTravada &) {
        GuiaAntigaAlteracao::Alteracao a;
        a.colunas = g;
        a.somaTotais = true;
        return a;
    });
    // The refusal text comes from the write itself. Returning here leaves the row in edit, with
    // the user's values still in the boxes.
    if (!r.gravada) {
        info(r.recusa);
        return false;
    }
    // m_guia is reread before the labels, because mostraTotais reads from it; it also becomes the
    // new yardstick for alterada, so the saved values no longer count as changes.
    releGuia();
    // The values were written by aplica and not through this dataset, so its pending edit is
    // dropped and not posted; the refresh then brings the stored row.
    m_conjunto->guia->cancel(); // the stored row again in the boxes
    m_conjunto->guia->refresh();
    mostraRotulos();
    info(QStringLiteral("A guia foi salva."));
    return true;
}

// Returns the boxes to the stored row. Defaults filled in at opening go as well, since carrega is
// not run again. When nothing differs it ends without a message.
void TGuiaSADTFaturamento::Button2Click()
{
    if (!alterada())
        return;
    m_conjunto->guia->cancel(); // the stored row again in the boxes
    m_conjunto->guia->refresh();
    mostraRotulos();
    info(QStringLiteral("Alterações descartadas."));
}

void TGuiaSADTFaturamento::Button3Click()
{
    // The same lock test as at opening, made on the latest m_guia. A locked guide closes without
    // the question, although defaults filled in at opening may make alterada true for it.
    const bool travada = m_guia.value(QStringLiteral("Con_FatFinaliz")).toString().trimmed() == QLatin1String("F")
                         || m_guia.value(QStringLiteral("ID_Lote")).toLongLong() > 0;
    if (!travada && alterada()
        && Dialogs::messageBox(QStringLiteral("A guia foi alterada e não foi salva, deseja sair assim mesmo."), kCaption,
                               Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No)
               != Dialogs::Yes)
        return;
    reject(); // the close box, too, leaves the stored row as it was
}

// The printing receives the guide's key and not the boxes, so unsaved values would be missing from
// the paper. That is why a changed header is turned away first.
void TGuiaSADTFaturamento::btnConImprimeClick()
{
    if (alterada()) {
        info(QStringLiteral("Para imprimir a guia clique em salvar antes."));
        return;
    }
    ImpSADTRFaturamento::imprimeGuia(*DmClinica->UniConnectionCliente, Session.cliId(), m_con, this);
}

// Keeps to the same condition as the main print, although the expenses are stored on their own: a
// header with unsaved changes blocks it.
void TGuiaSADTFaturamento::btnImprimeOutrasDespesasClick()
{
    if (alterada()) {
        info(QStringLiteral("Para imprimir a guia clique em salvar antes."));
        return;
    }
    ImpSADTRFaturamento::imprimeOutrasDespesas(*DmClinica->UniConnectionCliente, Session.cliId(), m_con, this);
}

// Rereads the guide, so a lot it was put in after the editor opened is noticed. Callers also rely
// on the fresh m_guia it leaves behind for the date and the operator. True means that the message
// was shown and the action must stop.
bool TGuiaSADTFaturamento::recusaLote(const QString &mensagem)
{
    releGuia();
    if (m_guia.value(QStringLiteral("ID_Lote")).toLongLong() > 0) {
        info(mensagem);
        return true;
    }
    return false;
}

// Shared end of the line, expense and template actions. It refreshes both lists, rereads the guide
// and then shows its totals, in that order because the totals come from m_guia. The header row in
// edit is not refreshed, so unsaved header changes survive.
void TGuiaSADTFaturamento::aposLinhas()
{
    m_conjunto->linhas->refreshOrOpen();
    dsTaxasGuia->refreshOrOpen();
    releGuia();
    mostraTotais();
}

void TGuiaSADTFaturamento::IncluirProcedimento()
{
    if (recusaLote(kLoteAlterar))
        return;
    // Gets the date, operator and doctor from the guide as recusaLote has just reread it, not from
    // unsaved boxes.
    frmIncluiProcedimentosSADT::abre(
        this, {{Session.cliId(), m_con, m_guia.value(QStringLiteral("Con_Data")).toDate(),
                m_guia.value(QStringLiteral("Op_ID")).toLongLong()},
               m_guia.value(QStringLiteral("Med_ID")).toLongLong()});
    // Runs whatever the outcome of the dialog, as lines may have been stored there before it was
    // closed.
    aposLinhas();
}

// Removes the current line through the locked write. The checks run from the cheapest to the
// dearest: a current line must exist, it must have no "S" in Con_repasse, the guide must be in no
// lot, and last the user must confirm.
void TGuiaSADTFaturamento::ExcluirProcedimento()
{
    CatalogDataset &l = *m_conjunto->linhas;
    if (!l.isOpen() || l.isEmpty() || l.recNo() < 0)
        return;
    if (l.value(QStringLiteral("Con_repasse")).toString().trimmed() == QLatin1String("S")) {
        info(GuiaAntigaAlteracao::mensagemRepasse());
        return;
    }
    // The key is taken before the reread and the question, so the line removed is the one that was
    // current when the action started.
    const qint64 id = l.value(QStringLiteral("con_ID")).toLongLong();
    if (recusaLote(kLoteAlterar))
        return;
    if (!RegistryKit::ask(QStringLiteral("Deseja exluir este procedimento?")))
        return;
    GuiaAntigaAlteracao::Alvo alvo;
    alvo.conn = DmClinica->UniConnectionCliente;
    alvo.cliId = Session.cliId();
    alvo.chave = m_con;
    // Used if the guide enters a lot between the check above and the write, so the user reads the
    // same sentence in both cases.
    alvo.mensagemLote = kLoteAlterar;
    GuiaAntigaAlteracao::Resultado r;
    try {
        r = GuiaAntigaAlteracao::aplica(alvo, [id](const GuiaAntigaAlteracao::GuiaTravada &) {
            GuiaAntigaAlteracao::Alteracao a;
            a.linhasRemovidas << id;
            return a;
        });
    } catch (const EDatabaseError &) {
        info(QStringLiteral("Falha ao excluir."));
        aposLinhas();
        return;
    }
    // Done after a refusal too, and before its message, so the user reads the reason with the
    // current lines behind it.
    aposLinhas();
    if (!r.gravada)
        info(r.recusa);
}

// Recomputes the stored lines of the guide by its key. The header is not involved, so its unsaved
// changes neither take part nor get lost.
void TGuiaSADTFaturamento::Recalcular()
{
    if (recusaLote(GuiaSADTAntigaLinhas::mensagemLoteRecalculo()))
        return;
    // Emptied before the lines are worked out, so nothing left there by an earlier run is present;
    // btnCarregarClick does the same before it loads a template.
    ViaAcessoVar.clear();
    const auto r = GuiaSADTAntigaLinhas::recalcula(*DmClinica->UniConnectionCliente, Session.cliId(), m_con);
    aposLinhas();
    if (!r.gravada)
        info(r.recusa);
}

void TGuiaSADTFaturamento::IncluirTaxa()
{
    if (recusaLote(kLoteAlterar))
        return;
    // Called with the client, the guide, its date and its operator, the last two from the m_guia
    // that recusaLote has just refreshed.
    frmIncluiTaxasSADT::abre(this, {Session.cliId(), m_con, m_guia.value(QStringLiteral("Con_Data")).toDate(),
                                    m_guia.value(QStringLiteral("Op_ID")).toLongLong()});
    aposLinhas();
}

// Loads a template's lines into the guide. Two answers are needed first, what to do with existing
// lines and which professional to use, and giving up at either point leaves the guide as it was.
void TGuiaSADTFaturamento::btnCarregarClick()
{
    if (lkpModelo->currentIndex() < 0)
        return;
    const qint64 idGuia = lkpModelo->currentData().toLongLong();
    GuiaSADTAntigaLinhas::Carga c;
    c.idGuia = idGuia;
    CatalogDataset &linhas = *m_conjunto->linhas;
    linhas.refreshOrOpen();
    // The question comes up only when the guide already has lines. Yes sets substitui, No goes on
    // without it and Cancel stops. For a guide without lines substitui keeps its initial value.
    if (linhas.recordCount() > 0) {
        const auto b = Dialogs::messageBox(ModelosSADT::kPerguntaSubstituir, kCaption, Dialogs::Icon::Question,
                                           Dialogs::Yes | Dialogs::No | Dialogs::Cancel);
        if (b == Dialogs::Cancel)
            return;
        c.substitui = b == Dialogs::Yes;
    }
    auto *d = new TSelecionaProfissional(this);
    // Offers the requester of the row in edit, which may have been exchanged without saving.
    // lkpProfissionalCloseUp is then called as if the user had picked that entry in the list.
    d->setProfissional(valor("Med_IDSolicitante").toLongLong());
    d->lkpProfissionalCloseUp();
    Dialogs::execModal(d);
    const bool escolheu = d->SelecionaProfGuiaSADT();
    // p is a copy, and the answer is read before the delete, so both remain valid once the dialog
    // is gone.
    const auto p = d->escolhido();
    delete d;
    if (!escolheu)
        return; // closed without a choice: nothing is loaded or deleted
    c.profissional.medId = p.medId;
    c.profissional.nome = p.nome;
    c.profissional.grau = p.grau;
    c.profissional.codigoOpCPF = p.codigoOpCPF;
    c.profissional.conselho = p.crmTabTISS;
    c.profissional.numeroConselho = p.crmNum;
    c.profissional.uf = p.crmUF;
    c.profissional.cbo = p.cbo;
    // The check box is worded in the negative, so it is inverted: ticked means that the
    // professional is left out of the loaded lines.
    c.incluiProfissional = !ckbMedicoNao->isChecked();
    ViaAcessoVar.clear();
    const auto r = GuiaSADTAntigaLinhas::carregaModelo(*DmClinica->UniConnectionCliente, Session.cliId(), m_con, c);
    aposLinhas();
    if (!r.gravada)
        info(r.recusa);
}

// Templates may have been added, renamed or removed in the dialog, so the list is filled again
// from the database. An earlier selection is not restored.
void TGuiaSADTFaturamento::btnAlterarModeloClick()
{
    Dialogs::execModal(new TCadastroExamesguiasSPSADT(this));
    dsGuiaSPModelo->refreshOrOpen();
    lkpModelo->clear();
    for (int i = 0; i < dsGuiaSPModelo->recordCount(); ++i)
        lkpModelo->addItem(dsGuiaSPModelo->valueAt(i, dsGuiaSPModelo->fieldIndex(QStringLiteral("guiamod_titulo"))).toString(),
                           dsGuiaSPModelo->valueAt(i, dsGuiaSPModelo->fieldIndex(QStringLiteral("id_guia"))));
    lkpModelo->setCurrentIndex(-1);
}

void TGuiaSADTFaturamento::btnExcluirModeloClick()
{
    if (lkpModelo->currentIndex() < 0)
        return;
    if (!RegistryKit::ask(ModelosSADT::kPerguntaRemover))
        return;
    bool removido = false;
    // A database error and a template that could not be removed end in the same message, and the
    // list stays as it was.
    try {
        removido = ModelosSADT::remove(*DmClinica->UniConnectionCliente, Session.cliId(), lkpModelo->currentData().toLongLong());
    } catch (const EDatabaseError &) {
        removido = false;
    }
    if (!removido) {
        info(QStringLiteral("Falha ao excluir."));
        return;
    }
    // Removing the current item makes the combo box select a neighbour. The selection is cleared
    // so that another click on "Excluir Modelo" cannot hit a template the user did not choose.
    lkpModelo->removeItem(lkpModelo->currentIndex());
    lkpModelo->setCurrentIndex(-1);
    dsGuiaSPModelo->refreshOrOpen();
    info(ModelosSADT::kRemovido);
}

void TGuiaSADTFaturamento::btnCadSolicitanteClick()
{
    // the requesting doctors' registry; the guide is not changed, its requester is shown again
    // when the registry closes (a name or council may have been corrected there)
    frmCadastroMedicoSolicitante::AbreCadastroMedicoSolicitante(this);
    mostraSolicitante();
}

// Puts the chosen requester and CBO into the row in edit; they are stored with the next save, and
// "Cancelar" undoes them.
void TGuiaSADTFaturamento::btnTrocaSolicitanteClick()
{
    auto *d = new TSelecionaContratadoSolicitante(this);
    Dialogs::execModal(d);
    if (d->UtilizaSolicitanteNaGuia()) {
        // The values come from datasets of the dialog itself, so they are taken before it is
        // deleted. poe also refreshes the requester's labels.
        poe({{QStringLiteral("Med_IDSolicitante"), d->dsMedicoSolicitante->value(QStringLiteral("Med_ID"))},
             {QStringLiteral("Cbo_CodigoSolicitante"), d->dsCBOMedico->value(QStringLiteral("Cbo_Codigo"))}});
    }
    delete d;
}

// Works like the requester's exchange, but the choice is read from the data module's
// dsContratadoSADT and not from the dialog.
void TGuiaSADTFaturamento::btnTrocaExecutanteClick()
{
    auto *d = new TContratadoExecutante(this);
    Dialogs::execModal(d);
    if (d->UtilizaContratadoNaGuia()) {
        const CatalogDataset &c = *DmClinica->dsContratadoSADT;
        const QString nome = c.value(QStringLiteral("nomeContratado")).toString();
        // A name that is too long changes nothing at all: name, code and CNES go together or not
        // at all, so the guide cannot end up with one party's name and another's code.
        if (nome.size() > kLarguraNome)
            info(GuiaLarguras::mensagem(QStringLiteral("30-Contratado"), kLarguraNome, int(nome.size())));
        else
            poe({{QStringLiteral("Con_ContratadoExec"), nome},
                 {QStringLiteral("Con_ContratExecOpCNPJ"), c.value(QStringLiteral("codigoOperadoraCNPJ")).toString()},
                 {QStringLiteral("Con_Contratado_CnesExecutante"), c.value(QStringLiteral("cnesContratado")).toString()}});
    }
    delete d;
}
