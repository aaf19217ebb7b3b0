/*
 * Edits the clinic's operators through the shared DmClinica->dsCadOperadora, which a DataLink ties
 * to the boxes and a CadastroBase ties to the list, the search and the button states.
 * prepararDados or localizar loads the rows, incluir and alterar open one for input, and salvar
 * commits the boxes, checks the row and stores it. The billing calendar is not bound: DatasV, the
 * day buttons and the option radios hold it, CarregaCalendario loads it and
 * gravaOperadoraECalendario writes it with the row. While m_LimpaArrayT is true the calendar page
 * may be reloaded for the current operator; while false it holds the user's input. m_ownEdit tells
 * the BeforeEdit handler that the form itself started the edit.
 */
#include "frmCadastroOperadoras.h"

#include "CadastroBase.h"
#include "AppError.h"
#include "Clock.h"
#include "DatasetTableModel.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "FormLayout.h"
#include "ScrollHelpers.h"
#include "Guarded.h"
#include "OperadoraGravacao.h"
#include "OperadoraRegras.h"
#include "TelefoneTeclas.h"
#include "RegisteredForms.h"
#include "RegistryKit.h"
#include "RtfTextBinding.h"
#include "TissVersion.h"
#include "frmAssociacaoCooperativas.h"
#include "myProcs.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace frmCadastroOperadoras;

namespace {

// Handed to CadastroBase::avisosBusca together with kNenhuma. The 20 written in the text is the
// same limit that bindFields passes to lista and that applyState compares with, so the three
// places must change together.
const QString kLimite = QStringLiteral("Foram encontrados mais de 20 operadoras com este nome, exibindo as 20 primeiras, "
                                       "refine a busca para maiores detalhes.");
const QString kNenhuma = QStringLiteral("Nenhuma operadora encontrada com este nome, refine a busca para maiores "
                                        "detalhes.");
// Not tied to a search: applyState puts it in lbInformacao as soon as the dataset holds 20 rows,
// also after the plain opening by prepararDados.
const QString kExibindo = QStringLiteral("Exibindo os 20 primeiros registros, utilize o campo localizar para buscar "
                                         "mais operadoras.");
// The logo: at most 500,000 bytes.
constexpr qint64 kLogoMaximo = 500000;

} // namespace

// The order matters: bindFields needs the widgets that buildLayout creates, and m_base exists only
// after bindFields, so the mask handler is registered last.
TCadastroOperadoras::TCadastroOperadoras(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CadastroOperadoras"));
    setWindowTitle(QStringLiteral("Cadastro de Operadoras/Convênios"));
    buildLayout();
    bindFields();

    // The CNPJ box's incomplete entry.
    m_base->aoErroDeMascara(editOp_CNPJ, [this] {
        RegistryKit::error(QStringLiteral("Campo CNPJ inválido."));
        editOp_CNPJ->setFocus();
    });
    // Published at the end, when widgets and bindings exist, so whoever finds the form through
    // this pointer does not meet a half-built one.
    CadastroOperadoras = this;
}

TCadastroOperadoras::~TCadastroOperadoras()
{
    // Same order as in cancelar: the calendar stops counting as user input before the pending row
    // is dropped, so anything triggered by dropping it sees the browsing setting.
    if (m_base->editando())
        m_LimpaArrayT = true;
    m_base->descartaPendente();
}

// Asked for at each use instead of being stored, because the data module may be gone: the result
// is then null. applyState tests for that; the button actions use the result directly and so need
// the data module alive.
Dataset *TCadastroOperadoras::ds() const
{
    return DmClinica ? DmClinica->dsCadOperadora : nullptr;
}

// Loads the session clinic's active operators of whatever name. incluir calls it when the dataset
// is still closed, since a row can be inserted only in an open one. It sets the same five
// parameters as localizar, so neither depends on what the other left behind.
void TCadastroOperadoras::prepararDados()
{
    CatalogDataset *d = DmClinica->dsCadOperadora;
    d->setParam(QStringLiteral("pCliID"), Session.cliId());
    d->setParam(QStringLiteral("pOpNome"), QStringLiteral("%"));
    d->setParam(QStringLiteral("pOpNomeFantasia"), QStringLiteral("%"));
    d->setParam(QStringLiteral("pOpStatus"), QStringLiteral("A"));
    // Cleared explicitly: a search for "Inativos" leaves "E" in this parameter, and the removed
    // operators would otherwise stay in the selection.
    d->setParam(QStringLiteral("pOpStatus2"), QVariant());
    d->refreshOrOpen();
}

// --- layout -----------------------------------------------------------------------------------

void TCadastroOperadoras::buildLayout()
{
    // Creates and places widgets without touching data. The panels pnlCadastro, pnlComplemento and
    // pnlValorizacao matter beyond layout: bindFields enables or disables each as a whole, so a
    // box placed outside them does not follow the edit state.
    auto *root = new QVBoxLayout(this);
    Forms::addTitle(root, this, QStringLiteral("CADASTRO DE OPERADORAS"));

    // The bar of buttons. Like a tool bar, they take no focus: a click leaves the box being
    // typed in where it is, so "Cancelar" abandons an entry the box would refuse, and
    // "Salvar" checks it once.
    auto *bar = new QHBoxLayout;
    auto button = [this, bar](const char *name, const QString &text) {
        return Forms::barButton(this, bar, name, text, Forms::BarButtonNoFocus);
    };
    btnIncluir = button("btnIncluir", QStringLiteral("Incluir"));
    btnAlterar = button("btnAlterar", QStringLiteral("Alterar"));
    btnInativar = button("btnInativar", QStringLiteral("Inativar"));
    btnCancelar = button("btnCancelar", QStringLiteral("Cancelar"));
    btnSalvar = button("btnSalvar", QStringLiteral("Salvar"));
    btnTabelaProcedimentos = button("btnTabelaProcedimentos", QStringLiteral("Tabela de Procedimentos"));
    btnConfigurar = button("btnConfigurar", QStringLiteral("Configurar"));
    btnCooperativas = button("btnCooperativas", QStringLiteral("Cooperativas"));
    bar->addStretch();
    btnAjuda = new QToolButton(this);
    btnAjuda->setObjectName(QStringLiteral("btnAjuda"));
    btnAjuda->setToolTip(QStringLiteral("Ajuda"));
    bar->addWidget(btnAjuda);
    root->addLayout(bar);

    auto *body = new QHBoxLayout;
    root->addLayout(body, 1);

    // Search and list.
    auto *left = new QVBoxLayout;
    body->addLayout(left, 2);
    auto *search = new QHBoxLayout;
    editLocalizar = Forms::lineEdit(this, "editLocalizar");
    btnLocalizar = new QPushButton(QStringLiteral("Localizar"), this);
    btnLocalizar->setObjectName(QStringLiteral("btnLocalizar"));
    search->addWidget(editLocalizar, 1);
    search->addWidget(btnLocalizar);
    left->addLayout(search);
    QList<QRadioButton *> status;
    rgStatusPEsquisa = Forms::radioGroup(this, "rgStatusPEsquisa", QString(), {QStringLiteral("Ativos"), QStringLiteral("Inativos")},
                                  2, &status);
    // The list follows the order of the captions above, so index 0 is "Ativos" and 1 is
    // "Inativos". Swapping the captions would make localizar search the opposite status.
    rbAtivos = status.at(0);
    rbInativos = status.at(1);
    // Agrees with prepararDados, which opens the list on status "A"; the form must start with the
    // filter that describes the rows shown.
    rbAtivos->setChecked(true);
    left->addWidget(rgStatusPEsquisa);
    GrListaOperadora = new QTableView(this);
    GrListaOperadora->setObjectName(QStringLiteral("GrListaOperadora"));
    left->addWidget(GrListaOperadora, 1);
    auto *legenda = new QHBoxLayout;
    auto *cor = new QLabel(this);
    cor->setObjectName(QStringLiteral("shpRemovida"));
    cor->setFixedSize(14, 14);
    // The same red that bindFields gives to rows with status "E"; the legend explains nothing if
    // one of the two colours changes alone.
    cor->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0); border: 1px solid black;"));
    auto *legendaTexto = new QLabel(QStringLiteral("Operadora removida"), this);
    legendaTexto->setObjectName(QStringLiteral("lbLegendaRemovida"));
    legenda->addWidget(cor);
    legenda->addWidget(legendaTexto);
    legenda->addStretch();
    left->addLayout(legenda);
    lbInformacao = new QLabel(this);
    lbInformacao->setObjectName(QStringLiteral("lbInformacao"));
    lbInformacao->setWordWrap(true);
    left->addWidget(lbInformacao);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    body->addWidget(PageControl1, 5);

    // "Cadastro"
    tsCadastro = new QWidget;
    tsCadastro->setObjectName(QStringLiteral("tsCadastro"));
    // The page was created without a parent; addTab hands it to the tab widget, which owns it from
    // here on. The other three pages work the same way.
    PageControl1->addTab(tsCadastro, QStringLiteral("Cadastro"));
    auto *cadLayout = new QVBoxLayout(tsCadastro);
    pnlCadastro = new QWidget(tsCadastro);
    pnlCadastro->setObjectName(QStringLiteral("pnlCadastro"));
    // The panel is disabled outside an edit, not the scroll area around it, so a user who is just
    // browsing can still scroll through the fields.
    cadLayout->addWidget(Forms::verticalScroll(tsCadastro, pnlCadastro));
    auto *cad = new QGridLayout(pnlCadastro);
    editOp_ID = Forms::lineEdit(pnlCadastro, "editOp_ID");
    editOp_Nome = Forms::lineEdit(pnlCadastro, "editOp_Nome");
    editOp_Fantasia = Forms::lineEdit(pnlCadastro, "editOp_Fantasia");
    editOp_Data = Forms::lineEdit(pnlCadastro, "editOp_Data");
    editOp_Fone1 = Forms::lineEdit(pnlCadastro, "editOp_Fone1");
    editOp_Fone2 = Forms::lineEdit(pnlCadastro, "editOp_Fone2");
    editOp_CNPJ = Forms::lineEdit(pnlCadastro, "editOp_CNPJ");
    editOp_RegANS = Forms::lineEdit(pnlCadastro, "editOp_RegANS");
    editOp_CodOP = Forms::lineEdit(pnlCadastro, "editOp_CodOP");
    editOp_EMail = Forms::lineEdit(pnlCadastro, "editOp_EMail");
    editOp_Site = Forms::lineEdit(pnlCadastro, "editOp_Site");
    editOpTempoRetorno = Forms::lineEdit(pnlCadastro, "editOpTempoRetorno");
    editOp_DataAlteracao = Forms::lineEdit(pnlCadastro, "editOp_DataAlteracao");
    editOp_DataExclusao = Forms::lineEdit(pnlCadastro, "editOp_DataExclusao");
    cad->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("Código Operadora no Sistema"), editOp_ID), 0, 0);
    cad->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("Data"), editOp_Data), 0, 1);
    cad->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("Nome Razão Social"), editOp_Nome), 1, 0, 1, 2);
    cad->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("Nome Fantasia"), editOp_Fantasia), 2, 0, 1, 2);
    cad->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("Telefone 1"), editOp_Fone1), 3, 0);
    cad->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("Telefone 2 (0800 aqui)"), editOp_Fone2), 3, 1);
    cad->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("CNPJ"), editOp_CNPJ), 4, 0);
    cad->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("Registro ANS"), editOp_RegANS), 4, 1);
    cad->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("Código na operadora"), editOp_CodOP), 5, 0);
    cad->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("Retorno em Dias"), editOpTempoRetorno), 5, 1);
    cad->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("E-mail"), editOp_EMail), 6, 0);
    cad->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("Site"), editOp_Site), 6, 1);

    auto *logo = new QGroupBox(QStringLiteral("Logomarca (Formato JPEG ou JPG) até 500Kb"), pnlCadastro);
    logo->setObjectName(QStringLiteral("gbLogomarca"));
    auto *logoLayout = new QHBoxLayout(logo);
    imgLogomarca = new QLabel(logo);
    imgLogomarca->setObjectName(QStringLiteral("imgLogomarca"));
    imgLogomarca->setFixedSize(120, 80);
    imgLogomarca->setAlignment(Qt::AlignCenter);
    logoLayout->addWidget(imgLogomarca);
    auto *logoButtons = new QVBoxLayout;
    btnImagem = new QPushButton(QStringLiteral("Imagem"), logo);
    btnImagem->setObjectName(QStringLiteral("btnImagem"));
    btnRemover = new QPushButton(QStringLiteral("Remover"), logo);
    btnRemover->setObjectName(QStringLiteral("btnRemover"));
    logoButtons->addWidget(btnImagem);
    logoButtons->addWidget(btnRemover);
    logoButtons->addStretch();
    logoLayout->addLayout(logoButtons);
    logoLayout->addStretch();
    cad->addWidget(logo, 7, 0);

    auto *statusBox = new QWidget(pnlCadastro);
    auto *statusLayout = new QVBoxLayout(statusBox);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    rgStatus = Forms::radioGroup(statusBox, "rgStatus", QStringLiteral("Status"), {QStringLiteral("Ativo"), QStringLiteral("Inativo")}, 2);
    statusLayout->addWidget(rgStatus);
    ckbParticular = new QCheckBox(QStringLiteral("Operadora particular"), statusBox);
    ckbParticular->setObjectName(QStringLiteral("ckbParticular"));
    statusLayout->addWidget(ckbParticular);
    statusLayout->addStretch();
    cad->addWidget(statusBox, 7, 1);

    memoOp_Observacao = new QTextEdit(pnlCadastro);
    memoOp_Observacao->setObjectName(QStringLiteral("memoOp_Observacao"));
    cad->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("Observação"), memoOp_Observacao), 8, 0, 1, 2);
    cad->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("Data Alteração"), editOp_DataAlteracao), 9, 0);
    cad->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("Data Exclusão"), editOp_DataExclusao), 9, 1);

    // "Complemento": the billing calendar (not data-aware) and the sites' logins.
    tsComplemento = new QWidget;
    tsComplemento->setObjectName(QStringLiteral("tsComplemento"));
    PageControl1->addTab(tsComplemento, QStringLiteral("Complemento"));
    auto *compLayout = new QVBoxLayout(tsComplemento);
    pnlComplemento = new QWidget(tsComplemento);
    pnlComplemento->setObjectName(QStringLiteral("pnlComplemento"));
    compLayout->addWidget(Forms::verticalScroll(tsComplemento, pnlComplemento));
    auto *comp = new QGridLayout(pnlComplemento);
    // The position of a caption is the option's number: opcaoEntrega returns the index of the
    // checked button and mostraCalendario checks a button by index. "Nenhuma opção" is 0, "Toda
    // quarta" is 4 and "Dias selecionados" is 7. Inserting or reordering captions changes the
    // number handed to the save and must be matched in CalendarioOperadora.
    rgOpcoesEntrega = Forms::radioGroup(pnlComplemento, "rgOpcoesEntrega", QStringLiteral("Opções"),
                                 {QStringLiteral("Nenhuma opção"), QStringLiteral("Qualquer dia"),
                                  QStringLiteral("Toda segunda"), QStringLiteral("Toda terça"),
                                  QStringLiteral("Toda quarta"), QStringLiteral("Toda quinta"),
                                  QStringLiteral("Toda sexta"), QStringLiteral("Dias selecionados")},
                                 1, &m_opcoes);
    comp->addWidget(rgOpcoesEntrega, 0, 0);
    auto *dias = new QGroupBox(QStringLiteral("Dias"), pnlComplemento);
    dias->setObjectName(QStringLiteral("gbDias"));
    auto *diasGrid = new QGridLayout(dias);
    // One checkable button per day of the month, six to a row: day 7 falls on row 1, column 0 and
    // day 31 on row 5, column 0. Days count from 1 and btnDias from 0, hence the d - 1 wherever
    // the two meet.
    for (int d = 1; d <= 31; ++d) {
        auto *b = new QToolButton(dias);
        // Two digits with a leading zero, so day 7 gives the text "07" and the object name
        // "btnDia07".
        const QString texto = QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
        b->setObjectName(QStringLiteral("btnDia") + texto);
        b->setText(texto);
        b->setCheckable(true);
        b->setMinimumWidth(32);
        diasGrid->addWidget(b, (d - 1) / 6, (d - 1) % 6);
        btnDias[size_t(d - 1)] = b;
    }
    comp->addWidget(dias, 0, 1);

    auto *fat = new QGroupBox(QStringLiteral("Outras informações faturamento:"), pnlComplemento);
    fat->setObjectName(QStringLiteral("gbFaturamento"));
    auto *fatForm = new QFormLayout(fat);
    editCon_SiteFaturamento = Forms::lineEdit(fat, "editCon_SiteFaturamento");
    editCon_Usuario = Forms::lineEdit(fat, "editCon_Usuario");
    editCon_Senha = Forms::lineEdit(fat, "editCon_Senha");
    editOp_EmailFaturamento = Forms::lineEdit(fat, "editOp_EmailFaturamento");
    fatForm->addRow(QStringLiteral("Site"), editCon_SiteFaturamento);
    fatForm->addRow(QStringLiteral("Usuário"), editCon_Usuario);
    fatForm->addRow(QStringLiteral("Senha"), editCon_Senha);
    fatForm->addRow(QStringLiteral("E-mail"), editOp_EmailFaturamento);
    comp->addWidget(fat, 1, 0, 1, 2);
    auto *ate = new QGroupBox(QStringLiteral("Outras informações atendimento:"), pnlComplemento);
    ate->setObjectName(QStringLiteral("gbAtendimento"));
    auto *ateForm = new QFormLayout(ate);
    editCon_SiteAtendimento = Forms::lineEdit(ate, "editCon_SiteAtendimento");
    editCon_UsuarioAtendimento = Forms::lineEdit(ate, "editCon_UsuarioAtendimento");
    editCon_SenhaAtendimento = Forms::lineEdit(ate, "editCon_SenhaAtendimento");
    editOp_EmailAtendimento = Forms::lineEdit(ate, "editOp_EmailAtendimento");
    ateForm->addRow(QStringLiteral("Site"), editCon_SiteAtendimento);
    ateForm->addRow(QStringLiteral("Usuário"), editCon_UsuarioAtendimento);
    ateForm->addRow(QStringLiteral("Senha"), editCon_SenhaAtendimento);
    ateForm->addRow(QStringLiteral("E-mail"), editOp_EmailAtendimento);
    comp->addWidget(ate, 2, 0, 1, 2);

    // "Valorização"
    tsValorizacao = new QWidget;
    tsValorizacao->setObjectName(QStringLiteral("tsValorizacao"));
    PageControl1->addTab(tsValorizacao, QStringLiteral("Valorização"));
    auto *valLayout = new QVBoxLayout(tsValorizacao);
    pnlValorizacao = new QWidget(tsValorizacao);
    pnlValorizacao->setObjectName(QStringLiteral("pnlValorizacao"));
    valLayout->addWidget(pnlValorizacao);
    valLayout->addStretch();
    auto *val = new QFormLayout(pnlValorizacao);
    editOp_Cirurgiao = Forms::lineEdit(pnlValorizacao, "editOp_Cirurgiao");
    editOp_1Auxlilio = Forms::lineEdit(pnlValorizacao, "editOp_1Auxlilio");
    editOp_2Auxlilio = Forms::lineEdit(pnlValorizacao, "editOp_2Auxlilio");
    editOp_3Auxlilio = Forms::lineEdit(pnlValorizacao, "editOp_3Auxlilio");
    editOp_4Auxlilio = Forms::lineEdit(pnlValorizacao, "editOp_4Auxlilio");
    editOp_Instrumentador = Forms::lineEdit(pnlValorizacao, "editOp_Instrumentador");
    editOp_Anestesista = Forms::lineEdit(pnlValorizacao, "editOp_Anestesista");
    val->addRow(QStringLiteral("Cirurgião %"), editOp_Cirurgiao);
    val->addRow(QStringLiteral("1º Auxiliar %"), editOp_1Auxlilio);
    val->addRow(QStringLiteral("2º Auxiliar %"), editOp_2Auxlilio);
    val->addRow(QStringLiteral("3º Auxiliar %"), editOp_3Auxlilio);
    val->addRow(QStringLiteral("4º Auxiliar %"), editOp_4Auxlilio);
    val->addRow(QStringLiteral("Instrumentador %"), editOp_Instrumentador);
    val->addRow(QStringLiteral("Anestesista %"), editOp_Anestesista);
    ckbValorizarUCOExames = new QCheckBox(QStringLiteral("Valorizar UCO do segundo exame em 70%"), pnlValorizacao);
    ckbValorizarUCOExames->setObjectName(QStringLiteral("ckbValorizarUCOExames"));
    val->addRow(ckbValorizarUCOExames);
    rgPadraoTabela = Forms::radioGroup(pnlValorizacao, "rgPadraoTabela", QStringLiteral("Padrão"),
                                {QStringLiteral("TUSS"), QStringLiteral("CBHPM"), QStringLiteral("SISAU")}, 3);
    val->addRow(rgPadraoTabela);

    // "Faturamento"
    tsFaturamento = new QWidget;
    tsFaturamento->setObjectName(QStringLiteral("tsFaturamento"));
    // Nothing on this page is in the enable lists of bindFields, so its controls stay usable while
    // browsing. A change here can therefore start an edit without alterar, which is why bindFields
    // listens to BeforeEdit.
    PageControl1->addTab(tsFaturamento, QStringLiteral("Faturamento"));
    auto *fatPage = new QVBoxLayout(tsFaturamento);
    ckbZipa = new QCheckBox(QStringLiteral("Compactar o arquivo XML do lote (ZIP)"), tsFaturamento);
    ckbZipa->setObjectName(QStringLiteral("ckbZipa"));
    fatPage->addWidget(ckbZipa);
    editOp_DiasRecebimento = Forms::lineEdit(tsFaturamento, "editOp_DiasRecebimento");
    fatPage->addWidget(Forms::labelled(tsFaturamento, QStringLiteral("Dias para recebimento"), editOp_DiasRecebimento));
    QStringList versoes;
    // The version texts serve twice: here as captions, and in bindFields, built by the same loop,
    // as the values stored in Op_versaoTiss. Taking both from TissVersions() keeps button and
    // value at the same index.
    for (const TissVersion &v : TissVersions())
        versoes << v.text;
    rgVersaoTiss = new QGroupBox(QStringLiteral("Versão TISS"), tsFaturamento);
    rgVersaoTiss->setObjectName(QStringLiteral("rgVersaoTiss"));
    {
        auto *grid = new QGridLayout(rgVersaoTiss);
        // Buttons are created in list order, so button i stands for version i. Index 5, for
        // example, is placed on row 1, column 1.
        for (int i = 0; i < versoes.size(); ++i) {
            auto *rb = new QRadioButton(versoes.at(i), rgVersaoTiss);
            rb->setObjectName(QStringLiteral("rgVersaoTiss_%1").arg(i));
            grid->addWidget(rb, i / 4, i % 4); // four columns
        }
    }
    fatPage->addWidget(rgVersaoTiss);
    ckbSomenteGuiaSADT = new QCheckBox(QStringLiteral("Somente guia SP/SADT"), tsFaturamento);
    ckbSomenteGuiaSADT->setObjectName(QStringLiteral("ckbSomenteGuiaSADT"));
    fatPage->addWidget(ckbSomenteGuiaSADT);
    memoOp_DescreveEntrega = new QPlainTextEdit(tsFaturamento);
    memoOp_DescreveEntrega->setObjectName(QStringLiteral("memoOp_DescreveEntrega"));
    fatPage->addWidget(Forms::labelled(tsFaturamento, QStringLiteral("Descrição da entrega"), memoOp_DescreveEntrega), 1);

    setTabOrder(editOp_Nome, editOp_Fantasia);
}

void TCadastroOperadoras::bindFields()
{
    // Runs once, after buildLayout, and needs DmClinica to exist, since it subscribes to the
    // dataset's events directly. The DataLink comes first because the bindings and CadastroBase
    // are built on it; the list and the button states are then obtained from CadastroBase.
    Dataset *d = ds();
    m_link = new DataLink(d, this);
    using CharCase = LineEditBinding::CharCase;

    // Boxes are read-only where the user must not supply the value. Of these, the three dates are
    // written by incluir, alterar and inativar, while Op_ID is not assigned by any action of the
    // form.
    m_link->bind(editOp_ID, QStringLiteral("Op_ID"))->setReadOnly(true);
    m_link->bind(editOp_Data, QStringLiteral("Op_Data"))->setReadOnly(true);
    m_link->bind(editOp_Nome, QStringLiteral("Op_Nome"));
    m_link->bind(editOp_Fantasia, QStringLiteral("Op_Fantasia"));
    m_link->bind(editOp_Fone1, QStringLiteral("Op_Fone1"));
    // The key handling goes on the first phone alone; the second is captioned for 0800 numbers and
    // is bound as a plain box.
    TelefoneTeclas::install(editOp_Fone1);
    m_link->bind(editOp_Fone2, QStringLiteral("Op_Fone2"));
    // The mask has room for 14 digits. An entry left incomplete raises EMaskInputError, which is
    // answered by the handler set in the constructor or, during a save, by the catch in salvar.
    m_cnpj = m_link->bindMasked(editOp_CNPJ, QStringLiteral("Op_CNPJ"), QStringLiteral("99.999.999/9999-99;0; "));
    m_link->bind(editOp_RegANS, QStringLiteral("Op_RegANS"));
    m_link->bind(editOp_CodOP, QStringLiteral("Op_CodOP"));
    m_link->bind(editOp_EMail, QStringLiteral("Op_EMail"))->setCharCase(CharCase::Lower);
    m_link->bind(editOp_Site, QStringLiteral("Op_Site"))->setCharCase(CharCase::Lower);
    m_link->bindImage(imgLogomarca, QStringLiteral("Op_Logomarca"));
    // Button order and letters go together: "Ativo" stores "A" and "Inativo" stores "R". The
    // letter "E" that inativar writes has no button here; such a row is recognised by its colour
    // in the list.
    m_link->bindRadio(rgStatus, QStringLiteral("Op_Status"), {QStringLiteral("A"), QStringLiteral("R")});
    m_link->bindCheck(ckbParticular, QStringLiteral("Op_Particular"), QStringLiteral("S"), QStringLiteral("N"));
    RtfTextBinding::bind(m_link, memoOp_Observacao, QStringLiteral("Op_Observacao"));
    m_link->bind(editOpTempoRetorno, QStringLiteral("OpTempoRetorno"));
    m_link->bind(editOp_DataAlteracao, QStringLiteral("Op_DataAlteracao"))->setReadOnly(true);
    m_link->bind(editOp_DataExclusao, QStringLiteral("Op_DataExclusao"))->setReadOnly(true);

    // the billing and the attendance boxes are labelled alike: the messages say which
    const auto minusculas = [](LineEditBinding *b, const char *nome) {
        b->setCharCase(CharCase::Lower);
        b->setName(QString::fromUtf8(nome));
    };
    minusculas(m_link->bind(editCon_SiteFaturamento, QStringLiteral("Con_SiteFaturamento")), "Site do faturamento");
    m_link->bind(editCon_Usuario, QStringLiteral("Con_Usuario"))->setName(QStringLiteral("Usuário do faturamento"));
    m_link->bind(editCon_Senha, QStringLiteral("Con_Senha"))->setName(QStringLiteral("Senha do faturamento"));
    minusculas(m_link->bind(editOp_EmailFaturamento, QStringLiteral("Op_EmailFaturamento")), "E-mail do faturamento");
    minusculas(m_link->bind(editCon_SiteAtendimento, QStringLiteral("Con_SiteAtendimento")), "Site do atendimento");
    m_link->bind(editCon_UsuarioAtendimento, QStringLiteral("Con_UsuarioAtendimento"))
        ->setName(QStringLiteral("Usuário do atendimento"));
    m_link->bind(editCon_SenhaAtendimento, QStringLiteral("Con_SenhaAtendimento"))
        ->setName(QStringLiteral("Senha do atendimento"));
    minusculas(m_link->bind(editOp_EmailAtendimento, QStringLiteral("Op_EmailAtendimento")), "E-mail do atendimento");

    m_link->bind(editOp_Cirurgiao, QStringLiteral("Op_Cirurgiao"));
    m_link->bind(editOp_1Auxlilio, QStringLiteral("Op_1Auxlilio"));
    m_link->bind(editOp_2Auxlilio, QStringLiteral("Op_2Auxlilio"));
    m_link->bind(editOp_3Auxlilio, QStringLiteral("Op_3Auxlilio"));
    m_link->bind(editOp_4Auxlilio, QStringLiteral("Op_4Auxlilio"));
    m_link->bind(editOp_Instrumentador, QStringLiteral("Op_Instrumentador"));
    m_link->bind(editOp_Anestesista, QStringLiteral("Op_Anestesista"));
    // The last two arguments are the values stored for ticked and unticked; unticked is one blank
    // here, not an empty text. The letters differ from column to column ("S"/"N" for
    // Op_Particular, "O" for Op_Zip), so they cannot be copied from one binding to another.
    m_link->bindCheck(ckbValorizarUCOExames, QStringLiteral("Op_UCO"), QStringLiteral("X"), QStringLiteral(" "));
    // The codes follow the captions in buildLayout: "01" is TUSS, "02" CBHPM and "03" SISAU. The
    // "01" that incluir writes therefore preselects TUSS.
    m_link->bindRadio(rgPadraoTabela, QStringLiteral("Op_Padrao"),
                      {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")});

    m_link->bindCheck(ckbZipa, QStringLiteral("Op_Zip"), QStringLiteral("O"), QStringLiteral(" "));
    m_link->bind(editOp_DiasRecebimento, QStringLiteral("Op_DiasRecebimento"));
    QStringList versoes;
    for (const TissVersion &v : TissVersions())
        versoes << v.text;
    m_link->bindRadio(rgVersaoTiss, QStringLiteral("Op_versaoTiss"), versoes);
    m_link->bindCheck(ckbSomenteGuiaSADT, QStringLiteral("Op_SomenteGuiaSADT"), QStringLiteral("X"), QStringLiteral(" "));
    m_link->bind(memoOp_DescreveEntrega, QStringLiteral("Op_DescreveEntrega"));

    // Built once the fields are bound. The callback given to aoMostrar puts off abreTela until the
    // form is shown, so building the form does not query the calendar.
    m_base = new CadastroBase(this, m_link);
    m_base->aoMostrar([this] { abreTela(); });
    m_grid = m_base->lista(GrListaOperadora,
                           {{QStringLiteral("Op_ID"), QStringLiteral("Código"), 70},
                            {QStringLiteral("Op_Fantasia"), QStringLiteral("Nome Fantasia"), 260}},
                           20);
    // Rows with status "E" get a red background and black text; operators with "A" or "R" keep the
    // normal colours.
    m_grid->model()->setRowColors(
        rowColorsByLetter(QStringLiteral("Op_Status"), {{QStringLiteral("E"), {QColor(255, 0, 0), Qt::black}}}));
    m_base->avisosBusca(kLimite, kNenhuma);
    m_buttons = m_base->estados();
    // The three sets divide the work. Including and searching need no current row; altering,
    // removing and the dialogs need one at rest; saving and cancelling need an open insert or
    // edit. The list and the search are locked during an edit, so the user cannot move to another
    // row under unsaved input.
    const RowStates semLinha = RowState::NoRow;
    const RowStates navegando = RowState::Browsing;
    const RowStates editando = RowState::Inserting | RowState::Editing;
    m_buttons->enableIn({btnIncluir, editLocalizar, btnLocalizar, GrListaOperadora, rgStatusPEsquisa},
                        semLinha | navegando);
    m_buttons->enableIn({btnAlterar, btnInativar, btnCooperativas, btnTabelaProcedimentos, btnConfigurar}, navegando);
    m_buttons->enableIn({btnCancelar, btnSalvar, pnlCadastro, pnlComplemento, pnlValorizacao}, editando);
    // applyState adds what a plain enable list cannot express: the logo's visibility, the notice
    // under the list and the closing of the cooperatives query.
    m_buttons->onApply([this](RowState state) { applyState(int(state)); });
    // The row's contents can change with no change of state, for example when a logo is loaded
    // during an edit, so applyState is run again with the state already in force.
    connect(m_link, &DataLink::dataChanged, this, [this] { applyState(int(m_buttons->state())); });

    // Buttons and the calendar.
    m_base->painelBusca({editLocalizar, btnLocalizar}, [this] { localizar(); });
    Forms::connectHandler(btnIncluir, &QPushButton::clicked, this, [this] { incluir(); });
    Forms::connectHandler(btnAlterar, &QPushButton::clicked, this, [this] { alterar(); });
    Forms::connectHandler(btnCancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    Forms::connectHandler(btnInativar, &QPushButton::clicked, this, [this] { inativar(); });
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, [this] { salvar(); });
    Forms::connectHandler(btnImagem, &QPushButton::clicked, this, [this] { carregaImagem(); });
    Forms::connectHandler(btnRemover, &QPushButton::clicked, this, [this] { removeImagem(); });
    Forms::connectHandler(btnCooperativas, &QPushButton::clicked, this, [this] { abrirCooperativas(); });
    Forms::connectHandler(btnTabelaProcedimentos, &QPushButton::clicked, this,
                          [] { RegisteredForms::openModal(QStringLiteral("TCadastroProcedimentos")); });
    Forms::connectHandler(btnConfigurar, &QPushButton::clicked, this,
                          [] { RegisteredForms::openModal(QStringLiteral("TConfigurarGuias")); });
    Forms::connectHandler(btnAjuda, &QToolButton::clicked, this,
                          [] { RegistryKit::openHelp(QStringLiteral("Cadastro Operadoras.pdf")); });
    // Connected to clicked, not toggled: Qt emits clicked for user action and not for setChecked.
    // LimpaArray and mostraCalendario can thus set the buttons one by one without diaClicado
    // rebuilding DatasV from a half-updated set.
    for (QToolButton *b : btnDias)
        connect(b, &QToolButton::clicked, this, [this] { diaClicado(); });
    // Turning to the page and moving to another row both end in complementoMostrado, which alone
    // decides whether a reload is due.
    Forms::connectHandler(PageControl1, &QTabWidget::currentChanged, this, [this] { complementoMostrado(); });
    Forms::connectHandler(d, &Dataset::currentRowChanged, this, [this] { complementoMostrado(); });

    // An edit the form did not start (typing on "Faturamento", which edits on demand) works
    // on the current operator's calendar, not on what the calendar page showed last.
    d->on(Dataset::Event::BeforeEdit, this, [this](Dataset &) {
        // Nothing to do when the form's own action is opening the edit, or when the calendar
        // already holds input. In the remaining case the user was browsing, so the calendar on
        // hand may belong to an operator shown earlier, and salvar would store that one under the
        // current row.
        if (m_ownEdit || !m_LimpaArrayT)
            return;
        CarregaCalendario();
        // From here the loaded calendar counts as input: opening "Complemento" during this edit no
        // longer reloads it and the days the user clicks survive until the save.
        m_LimpaArrayT = false;
    });
}

// The first show: what the form reads only when the user sees it.
void TCadastroOperadoras::abreTela()
{
    if (DmClinica)
        btnAjuda->setIcon(DmClinica->ImageList1.icon(15));
    editLocalizar->clear();
    // Set before the call below, which does nothing while the flag is false.
    m_LimpaArrayT = true;
    complementoMostrado();
}

void TCadastroOperadoras::applyState(int state)
{
    // Called by the button states on a change of state and by dataChanged in between, so it must
    // give the same result when repeated. A missing or closed dataset counts as a row without
    // logo.
    const auto st = RowState(state);
    Dataset *d = ds();
    // The logo shows only while the row has one.
    const bool comLogo = st != RowState::NoRow && d && d->isOpen() && d->hasField(QStringLiteral("Op_Logomarca"))
                         && !d->value(QStringLiteral("Op_Logomarca")).toByteArray().isEmpty();
    imgLogomarca->setVisible(comLogo);
    // With 19 rows the label is empty, with 20 it shows the notice; without a current row it is
    // cleared whatever the count.
    if (st == RowState::NoRow)
        lbInformacao->clear();
    else
        lbInformacao->setText(d && d->recordCount() >= 20 ? kExibindo : QString());
    // The cooperatives of the current operator are not listed while there is none, nor while
    // it is being included or altered.
    if (st != RowState::Browsing && DmClinica)
        DmClinica->dsRelatCoopOp->close();
}

int TCadastroOperadoras::opcaoEntrega() const
{
    // Returns the position of the checked button in m_opcoes, the same numbering mostraCalendario
    // uses. If none is checked the answer is "no option", so the save always receives a defined
    // number.
    for (int i = 0; i < m_opcoes.size(); ++i)
        if (m_opcoes.at(i)->isChecked())
            return i;
    return CalendarioOperadora::NenhumaOpcao;
}

// --- search -----------------------------------------------------------------------------------

void TCadastroOperadoras::localizar()
{
    // Reloads the shared dataset with the text and status chosen. The same pattern goes to both
    // name parameters, the legal name and the trade name.
    Dataset *d = ds();
    // escapeLike is applied to the typed text alone, and the wildcard is appended afterwards so
    // that it keeps its meaning. Typing "uni" gives "uni%", names beginning with it; an empty box
    // gives "%", the same as prepararDados.
    const QString padrao = Dataset::escapeLike(editLocalizar->text()) + QLatin1Char('%');
    d->setParam(QStringLiteral("pCliID"), Session.cliId());
    d->setParam(QStringLiteral("pOpNome"), padrao);
    d->setParam(QStringLiteral("pOpNomeFantasia"), padrao);
    // "Inativos" covers two letters, "R" for those set inactive on the form and "E" for those
    // removed by inativar. This is how a removed operator is found again.
    if (rbInativos->isChecked()) {
        d->setParam(QStringLiteral("pOpStatus"), QStringLiteral("R"));
        d->setParam(QStringLiteral("pOpStatus2"), QStringLiteral("E"));
    } else {
        d->setParam(QStringLiteral("pOpStatus"), QStringLiteral("A"));
        d->setParam(QStringLiteral("pOpStatus2"), QVariant());
    }
    d->refreshOrOpen();
    // Comes after the reload, because the notices given to avisosBusca depend on what the search
    // found.
    m_base->buscou();
}

// --- include, alter, cancel, remove ---------------------------------------------------------

void TCadastroOperadoras::incluir()
{
    // Opens a new row with its defaults; nothing reaches the database before salvar, and cancelar
    // drops the row.
    Dataset *d = ds();
    if (!d->isOpen())
        prepararDados();
    // Cleared before the insert: with the flag still true, the change of current row could make
    // complementoMostrado reload the calendar just prepared.
    m_LimpaArrayT = false;
    // A new operator starts with a copy of the calendar of the operator current before it.
    CarregaCalendario();
    // Has to follow the calendar load, which reads Op_ID from the current row. After the insert
    // the current row is the new one and there would be no operator to copy from.
    d->insert();
    d->setValue(QStringLiteral("Op_Data"), Clock::today());
    d->setValue(QStringLiteral("Op_Status"), QStringLiteral("A"));
    d->setValue(QStringLiteral("Cli_ID"), Session.cliId());
    // Fields set here appear in the bound controls at once and remain open to change. The code
    // selects TUSS, and the numbers below are percentages, as captioned on "Valorização": 100 for
    // the surgeon, 30, 20, 20 and 10 for the four assistants, 10 for the instrumentator and 0 for
    // the anaesthetist.
    d->setValue(QStringLiteral("Op_Padrao"), QStringLiteral("01"));
    d->setValue(QStringLiteral("Op_Cirurgiao"), 100.0);
    d->setValue(QStringLiteral("Op_1Auxlilio"), 30.0);
    d->setValue(QStringLiteral("Op_2Auxlilio"), 20.0);
    d->setValue(QStringLiteral("Op_3Auxlilio"), 20.0);
    d->setValue(QStringLiteral("Op_4Auxlilio"), 10.0);
    d->setValue(QStringLiteral("Op_Instrumentador"), 10.0);
    d->setValue(QStringLiteral("Op_Anestesista"), 0.0);
    d->setValue(QStringLiteral("Op_versaoTiss"), QStringLiteral("Nenhuma"));
    PageControl1->setCurrentWidget(tsCadastro);
    editOp_Nome->setFocus();
    rgStatus->setEnabled(false); // a new operator is always active
}

void TCadastroOperadoras::alterar()
{
    // Loads the calendar while the row is still at rest, then opens the edit. With the flag
    // already false, changing tabs afterwards leaves the calendar as the user edits it.
    Dataset *d = ds();
    m_LimpaArrayT = false;
    CarregaCalendario();
    PageControl1->setCurrentWidget(tsCadastro);
    // Reset on both paths around edit(). If it stayed true after a failure, the BeforeEdit handler
    // would ignore later edits begun on "Faturamento" and their calendar would not be loaded.
    m_ownEdit = true;
    try {
        d->edit();
    } catch (...) {
        m_ownEdit = false;
        throw;
    }
    m_ownEdit = false;
    // Written into the row being edited, after edit() has opened it, so cancelling discards the
    // new date with the other changes.
    d->setValue(QStringLiteral("Op_DataAlteracao"), Clock::today());
    editOp_Nome->setFocus();
    // Undoes the disabling done by incluir. Enabling pnlCadastro is not enough, because in Qt a
    // child disabled on its own stays disabled when its parent is enabled.
    rgStatus->setEnabled(true);
}

void TCadastroOperadoras::cancelar()
{
    if (!RegistryKit::ask(QStringLiteral("Deseja cancelar as alterações/inclusões?")))
        return;
    // The flag goes first because complementoMostrado, at the end, reloads only while it is true;
    // the dataset is cancelled in between so that the reload sees the restored row. Answering no
    // leaves both row and calendar untouched.
    m_LimpaArrayT = true;
    ds()->cancel();
    // The calendar page shows the operator as stored again.
    complementoMostrado();
}

void TCadastroOperadoras::inativar()
{
    // Removal is a change of status, not a deletion: the row stays in the table with "E" and a
    // date, and a search for "Inativos" brings it back.
    if (!RegistryKit::ask(QStringLiteral("Deseja excluir esta operadora?, operadoras excluídas podem ser recuperados "
                                         "novamente pesquisando pelo nome.")))
        return;
    Dataset *d = ds();
    m_LimpaArrayT = true;
    // The flag m_LimpaArrayT is true here, so without this the BeforeEdit handler would load the
    // calendar and set it to false. The calendar page would then stop following the current
    // operator after the removal.
    m_ownEdit = true;
    try {
        d->edit();
    } catch (...) {
        m_ownEdit = false;
        throw;
    }
    m_ownEdit = false;
    d->setValue(QStringLiteral("Op_Status"), QStringLiteral("E"));
    // salvar empties this date again when the operator is saved with status "A".
    d->setValue(QStringLiteral("Op_DataExclusao"), Clock::today());
    // Posted directly, without validaCampos and without the calendar: an operator with incomplete
    // data can still be removed, and its calendar rows stay as they are.
    d->post();
    RegistryKit::info(QStringLiteral("Status alterado para removido."));
}

// --- save -------------------------------------------------------------------------------------

void TCadastroOperadoras::setPadraoTabelaVermelho(bool red)
{
    // Palettes set on the buttons themselves would take precedence over the group's, so they are
    // reset to let the colour chosen below be inherited.
    for (QWidget *w : rgPadraoTabela->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        w->setPalette(QPalette());
    if (!red) {
        rgPadraoTabela->setPalette(QPalette());
        return;
    }
    // Starts from the current palette and changes the text roles alone, so backgrounds and the
    // other colours stay as they were.
    QPalette pal = rgPadraoTabela->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    pal.setColor(QPalette::ButtonText, Qt::red);
    pal.setColor(QPalette::Text, Qt::red);
    rgPadraoTabela->setPalette(pal);
}

bool TCadastroOperadoras::validaCampos()
{
    // Marks from an earlier attempt are removed first, so a field corrected since then does not
    // stay painted.
    Dataset *d = ds();
    RegistryKit::unpaint({editOp_Nome, editOp_Fantasia, editOp_CNPJ, editOp_EMail});
    setPadraoTabelaVermelho(false);

    // The values come from the row, not from the boxes, so salvar must commit the boxes before
    // calling this.
    QVariantMap valores;
    for (const char *coluna : {"Op_Nome", "Op_Fantasia", "Op_CNPJ", "Op_EMail", "Op_Padrao"})
        valores.insert(QLatin1String(coluna), d->value(QLatin1String(coluna)));
    // An empty result means the row is accepted; otherwise it carries one column and its message,
    // so the user is told of one problem per attempt.
    const std::optional<OperadoraRegras::Recusa> recusa = OperadoraRegras::verificaOperadora(valores);
    if (!recusa)
        return true;
    // The coding standard is a choice on another page: its group is painted red instead.
    if (recusa->coluna == QLatin1String("Op_Padrao")) {
        setPadraoTabelaVermelho(true);
        RegistryKit::info(recusa->mensagem);
        return false;
    }
    // controleDe turns the column back into the control bound to it: a refusal on Op_CNPJ leads to
    // editOp_CNPJ.
    return m_base->recusa(m_base->controleDe(recusa->coluna), recusa->mensagem);
}

void TCadastroOperadoras::salvar()
{
    // The steps depend on each other: commit fills the row, validaCampos reads it, the two
    // adjustments complete it and the write stores it. Each early return leaves the insert or edit
    // open with the user's input.
    Dataset *d = ds();
    if (d->state() != Dataset::State::Insert && d->state() != Dataset::State::Edit)
        return;
    // What the boxes still hold goes into the row first; an incomplete CNPJ is answered as
    // when its box is left.
    try {
        m_link->commit();
    } catch (const EMaskInputError &e) {
        BindingErrors::report(e);
        return;
    }
    if (!validaCampos())
        return;
    // A box the user did not touch may have written nothing, and incluir gives this column no
    // default; the unticked state is therefore stored explicitly as "N".
    if (!ckbParticular->isChecked())
        d->setValue(QStringLiteral("Op_Particular"), QStringLiteral("N"));
    // An operator removed earlier, found under "Inativos" and set back to "Ativo", loses its
    // exclusion date here. With status "R" the date is kept.
    if (d->value(QStringLiteral("Op_Status")).toString() == QLatin1String("A"))
        d->setValue(QStringLiteral("Op_DataExclusao"), QVariant());
    if (!gravaOperadoraECalendario())
        return;
    // Back to following the current operator. CarregaCalendario is called directly, not through
    // complementoMostrado, so the calendar is read back from the database whichever page is in
    // front.
    m_LimpaArrayT = true;
    CarregaCalendario();
    RegistryKit::recordSaved();
}

bool TCadastroOperadoras::gravaOperadoraECalendario()
{
    // Returns true when row and calendar are stored. On failure it reports the error itself, puts
    // the user back into the same insert or edit and returns false, so the caller just stops.
    Dataset *d = ds();
    // Noted before the write, since the state may already have changed when the catch needs to
    // know which of the two to reopen.
    const bool inserindo = d->state() == Dataset::State::Insert;
    // The field names and entrada run in parallel: position i in one belongs to position i in the
    // other when the values are put back.
    const QStringList campos = d->fieldNames();
    // The user's input, to give it back if the save fails.
    QVariantList entrada;
    for (const QString &f : campos)
        entrada << d->value(f);

    // The operator row and its calendar are written in one transaction: the row is held on
    // the client and applied inside it, so a failure leaves neither in the database.
    d->setCachedUpdates(true);
    try {
        // The calendar travels as the option's index and DatasV, read from the form at this
        // moment; nothing else on the calendar page is stored.
        OperadoraGravacao::grava(*DmClinica->UniConnectionCliente, *d, *DmClinica->dsCalendarioOperadora,
                                 Session.cliId(), {opcaoEntrega(), DatasV});
    } catch (const std::exception &e) {
        // The text is taken before the cleanup and shown after it, so the message appears over a
        // form already restored. AppError carries its own QString, while what() of other
        // exceptions is converted from the local 8-bit encoding.
        const QString texto = dynamic_cast<const AppError *>(&e) ? static_cast<const AppError &>(e).message()
                                                                 : QString::fromLocal8Bit(e.what());
        DmClinica->dsCalendarioOperadora->close();
        // Back to the insert or edit the user was in, with what was typed.
        Forms::guardedCleanup([&] {
            // Pending updates mean the row was posted to the client cache but not stored: the
            // cached change is dropped and a fresh insert or edit is opened for the saved values.
            // Without them there is nothing to take back from the cache, and the row is left as it
            // is.
            if (d->updatesPending()) {
                d->cancelUpdates();
                // Keeps the BeforeEdit handler out of this edit(), so the restored operator is not
                // given a reloaded calendar in place of the days the user chose.
                m_ownEdit = true;
                if (inserindo)
                    d->insert();
                else
                    d->edit();
                m_ownEdit = false;
                for (int i = 0; i < campos.size(); ++i) {
                    const QString &f = campos.at(i);
                    // On an insert the key is left as the new insert() gives it; on an edit it
                    // takes part in the comparison like the other fields.
                    if (inserindo && f.compare(QLatin1String("Op_ID"), Qt::CaseInsensitive) == 0)
                        continue;
                    // Writes just the values that differ, so restoring does not assign fields the
                    // fresh row already holds correctly.
                    if (d->value(f) != entrada.at(i))
                        d->setValue(f, entrada.at(i));
                }
            }
            d->setCachedUpdates(false);
        });
        // Repeated outside the cleanup, because an exception from insert() or edit() in there
        // would skip the reset inside it.
        m_ownEdit = false;
        RegistryKit::error(QStringLiteral("Erro ao gravar registro: ") + texto);
        return false;
    }
    // Cached mode must not outlast this method: inativar calls post() alone and expects the row to
    // be written at once.
    d->setCachedUpdates(false);
    return true;
}

// --- the billing calendar -----------------------------------------------------------------------

void TCadastroOperadoras::LimpaArray()
{
    // The three parts of the calendar are cleared together: the dates, the day buttons and the
    // option. Clearing one alone would let the page show something other than what a save stores.
    DatasV = CalendarioOperadora::LimpaArray();
    for (QToolButton *b : btnDias)
        b->setChecked(false);
    m_opcoes.at(CalendarioOperadora::NenhumaOpcao)->setChecked(true);
}

void TCadastroOperadoras::mostraCalendario(const CalendarioOperadora::Calendario &calendario)
{
    // Replaces DatasV first, since the loop below derives each button from it.
    DatasV = calendario.datas;
    for (int d = 1; d <= 31; ++d)
        btnDias[size_t(d - 1)]->setChecked(CalendarioOperadora::diaEscolhido(DatasV, d));
    // A number outside the list of options leaves the radio as it was; after CarregaCalendario
    // that is "Nenhuma opção", set by LimpaArray.
    if (calendario.opcao >= 0 && calendario.opcao < m_opcoes.size())
        m_opcoes.at(calendario.opcao)->setChecked(true);
}

void TCadastroOperadoras::CarregaCalendario()
{
    // Clearing first makes every early end correct: an operator with no stored calendar shows an
    // empty page instead of the previous operator's days.
    LimpaArray();
    Dataset *d = ds();
    Dataset *cal = DmClinica->dsCalendarioOperadora;
    // With the dataset missing, closed or empty there is no operator to ask for, so a null id is
    // passed and reading Op_ID from a row that does not exist is avoided.
    const QVariant opId = d && d->isOpen() && !d->isEmpty() ? d->value(QStringLiteral("Op_ID")) : QVariant();
    // Closed before the parameters change and opened after, so the rows come from a new query for
    // this operator and not from the last one.
    cal->close();
    cal->setParam(QStringLiteral("pCliID"), Session.cliId());
    cal->setParam(QStringLiteral("pOpID"), opId);
    cal->open();
    if (cal->isEmpty())
        return;
    // The columns are copied into a plain structure for CalendarioOperadora::ler, which turns them
    // into one option and the dates; this keeps the dataset out of the calendar rules.
    CalendarioOperadora::Campos campos;
    campos.calTodosDias = cal->value(QStringLiteral("calTodosDias")).toString();
    campos.calTodaSeg = cal->value(QStringLiteral("calTodaSeg")).toString();
    campos.calTodaTer = cal->value(QStringLiteral("calTodaTer")).toString();
    campos.calTodaQua = cal->value(QStringLiteral("calTodaQua")).toString();
    campos.calTodaQui = cal->value(QStringLiteral("calTodaQui")).toString();
    campos.calTodaSex = cal->value(QStringLiteral("calTodaSex")).toString();
    campos.calDias = cal->value(QStringLiteral("calDias")).toString();
    mostraCalendario(CalendarioOperadora::ler(campos));
}

void TCadastroOperadoras::diaClicado()
{
    // Rebuilds DatasV from all 31 buttons instead of adding or removing the clicked day, so the
    // two cannot drift apart. With 05 and 20 pressed, positions 4 and 19 are true. The option
    // radios are not changed here.
    std::array<bool, 31> pressed{};
    for (int d = 0; d < 31; ++d)
        pressed[size_t(d)] = btnDias[size_t(d)]->isChecked();
    DatasV = CalendarioOperadora::datasDosDias(pressed);
}

// Reloads under three conditions: no input is being held, the calendar page is in front and the
// form is visible. Moving through the list on another page thus costs no calendar query; turning
// to the page later does the reload.
void TCadastroOperadoras::complementoMostrado()
{
    // While browsing, the calendar page follows the current operator.
    if (m_LimpaArrayT && PageControl1->currentWidget() == tsComplemento && isVisible())
        CarregaCalendario();
}

// --- logo -------------------------------------------------------------------------------------

void TCadastroOperadoras::carregaImagem()
{
    // Its button sits inside pnlCadastro, which is enabled during an insert or edit, so there is
    // an open row to receive the picture. The bytes go into that row and reach the database with
    // salvar.
    const QString arquivo = Dialogs::openFile(QStringLiteral("Abrir imagem"),
                                              QStringLiteral("All (*.jpg;*.jpeg;*.png;*.bmp;*.tif;*.tiff)|"
                                                             "*.jpg;*.jpeg;*.png;*.bmp;*.tif;*.tiff"));
    // An empty name means the dialog was cancelled; the logo stays as it was and no message is
    // shown.
    if (arquivo.trimmed().isEmpty())
        return;
    const qint64 tamanho = myProcs::FileSize(arquivo);
    QFile file(arquivo);
    // A negative size, a path that is not a regular file and a file that cannot be opened get the
    // same answer, all before the size limit is looked at.
    if (tamanho < 0 || !QFileInfo(arquivo).isFile() || !file.open(QIODevice::ReadOnly)) {
        RegistryKit::info(QStringLiteral("Não foi possível ler o arquivo de imagem %1.").arg(arquivo));
        return;
    }
    // Exactly 500,000 bytes are accepted, 500,001 are refused.
    if (tamanho > kLogoMaximo) {
        RegistryKit::info(QStringLiteral("A imagem tem mais de 500 kbytes."));
        return;
    }
    // Reading one byte past the limit bounds the memory used and still reveals a file that grew
    // after it was measured. The comparison with tamanho also catches one that shrank, so a
    // partial picture is not stored.
    const QByteArray bytes = file.read(kLogoMaximo + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() != tamanho) {
        RegistryKit::info(QStringLiteral("Não foi possível ler o arquivo de imagem %1.").arg(arquivo));
        return;
    }
    Dataset *d = ds();
    d->setValue(QStringLiteral("Op_Logomarca"), bytes);
    d->setValue(QStringLiteral("Op_Logomarca_Tipo"), QStringLiteral("jpeg"));
}

void TCadastroOperadoras::removeImagem()
{
    if (!RegistryKit::ask(QStringLiteral("Deseja remover a logomarca?")))
        return;
    Dataset *d = ds();
    // The null value makes applyState hide the picture. Like a newly loaded logo, the removal
    // stays in the open row until salvar, and cancelar brings the old one back.
    d->setValue(QStringLiteral("Op_Logomarca"), QVariant());
    d->setValue(QStringLiteral("Op_Logomarca_Tipo"), QStringLiteral(" "));
}

// --- cooperatives -------------------------------------------------------------------------------

void TCadastroOperadoras::abrirCooperativas()
{
    // Reached while browsing, when its button is enabled, so there is a current operator to name.
    // The caption is set before execModal, which runs the dialog.
    auto *dialog = new TAssociacaoCooperativas(this);
    dialog->lbNomeCooperativa->setText(ds()->value(QStringLiteral("Op_Fantasia")).toString());
    Forms::execModal(dialog);
}
