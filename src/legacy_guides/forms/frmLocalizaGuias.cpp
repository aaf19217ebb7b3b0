/*
 * Searches guides by operator and month, by attendance date or by patient name, and lets the user
 * edit, add or copy guides from the resulting list. Each search button turns the filter widgets
 * into a Comando; pesquisa() keeps that command, opens dsFiltraGuia with it and shows the total
 * and the count. Editing, adding and copying happen in other forms, after which atualiza() runs
 * the kept command again and looks for the row that was current. The mode letter given at
 * construction is passed into the searches and also decides the title and which menu items show.
 */
#include "frmLocalizaGuias.h"

#include "AberturasHonorario.h"
#include "Clock.h"
#include "ColorCodes.h"
#include "DinheiroTexto.h"
#include "Dataset.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "FlowLayout.h"
#include "FormLayout.h"
#include "ScrollHelpers.h"
#include "FormRegistry.h"
#include "Guarded.h"
#include "GuiasEditores.h"
#include "RegisteredForms.h"
#include "RegistryKit.h"
#include "Session.h"
#include "myProcsNumeros.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using namespace GuiasLocalizacao;

const QString kMsgSemOperadora = QStringLiteral("Informe uma operadora.");
// Incluir1Click needs its own wording because there the operator is the one the new guide will
// belong to, not a search filter.
const QString kMsgSemOperadoraHonorario = QStringLiteral("Selecione para qual operadora será gerada a guia.");
const QString kMsgAcessoLimitado =
    QStringLiteral("O acesso está limitado, favor entrar em contato com o suporte para maiores informações.");
const QString kMsgSemNome = QStringLiteral("Informe o nome do paciente.");
const QString kMsgNenhum = QStringLiteral("Nenhhum resultado para os filtros selecionados.");
// Editar1Click hands one of these two to the editor request: this one for rows of origin "H", the
// next for "E" and "C".
const QString kMsgFalhaHonorario = QStringLiteral("Não foi possível recuperar os dados da Guia, tente novamente.");
const QString kMsgFalhaGuia = QStringLiteral("Não foi possível recuperar os dados para a guia, tente novamente.");

// Builds one colour sample of the legend. The codes are Windows colours, with red in the lowest
// byte: 8421631 is 0x8080FF, so red 255, green 128, blue 128.
QLabel *legenda(QWidget *parent, const QString &texto, qint64 cor)
{
    auto *l = new QLabel(texto, parent);
    // A QLabel does not paint its own background by default, so without this the Window colour set
    // below would not show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, ColorCodes::fromWindows(cor));
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    l->setMargin(3);
    return l;
}

} // namespace

// The grid's "Tipo" column and the legend under it both take their index from here, so a changed
// number moves both together.
int frmLocalizaGuias::iconeDaOrigem(const QString &origem)
{
    if (origem == QLatin1String("C"))
        return 10;
    if (origem == QLatin1String("E"))
        return 11;
    if (origem == QLatin1String("H"))
        return 12;
    return -1;
}

// Both entries build the same class and differ only in the mode letter. Each creation goes through
// the one LocalizaGuias pointer, so code that needs a particular tab must not rely on it.
void frmLocalizaGuias::registra()
{
    FormRegistry::add(QStringLiteral("Pendentes1"), {.before = {},
                                                     .create = [] { return static_cast<QWidget *>(FormRegistry::into(
                                                                        LocalizaGuias, QStringLiteral("P"))); },
                                                     .after = {}});
    FormRegistry::add(QStringLiteral("Recurso1"), {.before = {},
                                                   .create = [] { return static_cast<QWidget *>(FormRegistry::into(
                                                                      LocalizaGuias, QStringLiteral("R"))); },
                                                   .after = {}});
}

// The order matters: buildLayout() binds the grid to dsFiltraGuia, so the dataset has to exist
// first, and connectHandlers() uses the widgets and actions that buildLayout() creates. The
// dataset is a child of the form and is deleted with it.
TLocalizaGuias::TLocalizaGuias(const QString &modo, QWidget *parent)
    : QWidget(parent), TipoChamadaLocalizaGuia(modo)
{
    setObjectName(QStringLiteral("TLocalizaGuias"));
    setWindowTitle(QStringLiteral("Localiza Guias"));
    dsFiltraGuia = new Dataset(DmClinica->UniConnectionCliente, this);
    dsFiltraGuia->setObjectName(QStringLiteral("dsFiltraGuia"));
    buildLayout();
    connectHandlers();
}

// Worked out from the public letter on each call, so there is no second copy of the mode to keep
// in step.
GuiasLocalizacao::Modo TLocalizaGuias::modo() const
{
    return modoDaLetra(TipoChamadaLocalizaGuia);
}

void TLocalizaGuias::buildLayout()
{
    auto *raiz = new QVBoxLayout(this);
    lbtitulo = Forms::addTitle(raiz, this, QString());
    lbtitulo->setObjectName(QStringLiteral("lbtitulo"));

    auto *corpo = new QHBoxLayout;
    raiz->addLayout(corpo, 1);

    // the filters, on the left
    auto *filtros = new QWidget(this);
    auto *esquerda = new QVBoxLayout(filtros);
    esquerda->setContentsMargins(0, 0, 0, 0);
    lkpOperadora = new QComboBox(this);
    lkpOperadora->setObjectName(QStringLiteral("lkpOperadora"));
    esquerda->addWidget(Forms::labelled(this, QStringLiteral("Selecione a operadora:"), lkpOperadora));
    // The order of the captions is part of the logic: btnBuscarClick() casts the position of the
    // checked button straight to Metodo. Adding or moving a caption means changing the enumeration
    // as well. The same holds for rgOrdenar with Ordem and rgTipoGuiasAExibir with Solicitante.
    rgMetodo = Forms::radioGroup(this, "rgMetodo", QStringLiteral("Selecione o método de busca"),
                                 {QStringLiteral("Todos"), QStringLiteral("Não faturadas"), QStringLiteral("Faturadas"),
                                  QStringLiteral("Em Lote")},
                                 1, &metodos);
    rgOrdenar = Forms::radioGroup(this, "rgOrdenar", QStringLiteral("Ordenar:"),
                                  {QStringLiteral("Data Descrescente"), QStringLiteral("Data Crescente"),
                                   QStringLiteral("Nome Paciente"), QStringLiteral("Nome Médico")},
                                  1, &ordens);
    rgTipoGuiasAExibir = Forms::radioGroup(this, "rgTipoGuiasAExibir", QStringLiteral("Tipo de Guias"),
                                           {QStringLiteral("Clínica/Consultório"), QStringLiteral("Cooperativas"),
                                            QStringLiteral("Todos")},
                                           1, &tiposGuia);
    // One button in each group starts checked, so escolha() has a real choice to report from the
    // first search on.
    metodos.first()->setChecked(true);
    ordens.first()->setChecked(true);
    tiposGuia.first()->setChecked(true);
    esquerda->addWidget(rgMetodo);
    esquerda->addWidget(rgOrdenar);
    esquerda->addWidget(rgTipoGuiasAExibir);
    editMesAno = Forms::lineEdit(this, "editMesAno");
    // The mask fixes the slash after two digits, which fits the "MM/yyyy" text that FormShow()
    // puts in the field.
    editMesAno->setInputMask(QStringLiteral("99/9999;_"));
    esquerda->addWidget(Forms::labelled(this, QStringLiteral("Informe o mês e o ano"), editMesAno));
    btnBuscar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnBuscar->setObjectName(QStringLiteral("btnBuscar"));
    esquerda->addWidget(btnBuscar);
    editData = new QDateEdit(this);
    editData->setObjectName(QStringLiteral("editData"));
    editData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    editData->setCalendarPopup(true);
    esquerda->addWidget(Forms::labelled(this, QStringLiteral("Ou buscar pela data do atendimento:"), editData));
    Button2 = new QPushButton(QStringLiteral("Pesquisar"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    esquerda->addWidget(Button2);
    editBusca = Forms::lineEdit(this, "editBusca");
    esquerda->addWidget(Forms::labelled(this, QStringLiteral("Ou buscar pelo nome:"), editBusca));
    Button1 = new QPushButton(QStringLiteral("Pesquisar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    esquerda->addWidget(Button1);
    esquerda->addStretch(1);
    corpo->addWidget(Forms::verticalScroll(this, filtros));

    // the result, on the right
    auto *resultado = new QGroupBox(QStringLiteral("Guias (Clique com o botão direito para mais opções)"), this);
    auto *direita = new QVBoxLayout(resultado);
    dbGuias = new QTableView(this);
    dbGuias->setObjectName(QStringLiteral("dbGuias"));
    // Without this policy the table would not emit customContextMenuRequested, the signal that
    // opens PopupMenu1.
    dbGuias->setContextMenuPolicy(Qt::CustomContextMenu);
    Forms::addList(direita, dbGuias);
    auto *rodape = new QHBoxLayout;
    Panel6 = new QLabel(this);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    lbTotal = new QLabel(this);
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    rodape->addWidget(Panel6);
    rodape->addStretch(1);
    rodape->addWidget(new QLabel(QStringLiteral("Total:"), this));
    rodape->addWidget(lbTotal);
    direita->addLayout(rodape);
    auto *pnlLegendas = new QWidget(this);
    auto *legendas = new Forms::FlowLayout(pnlLegendas);
    legendas->setContentsMargins(0, 0, 0, 0);
    // The samples use the same three constants as the row colours below, so the legend and the
    // rows cannot drift apart.
    legendas->addWidget(legenda(this, QStringLiteral("Conta finalizada"), frmLocalizaGuias::CorEmLote));
    legendas->addWidget(legenda(this, QStringLiteral("Faturada mas não enviada"), frmLocalizaGuias::CorFaturada));
    legendas->addWidget(legenda(this, QStringLiteral("Não Faturada"), frmLocalizaGuias::CorNaoFaturada));
    const QList<std::pair<QString, QString>> tipos{{QStringLiteral("C"), QStringLiteral("Consulta")},
                                                   {QStringLiteral("E"), QStringLiteral("Exame")},
                                                   {QStringLiteral("H"), QStringLiteral("Honorário")}};
    for (const auto &[letra, texto] : tipos) {
        auto *icone = new QLabel(this);
        icone->setPixmap(DmClinica->ImageList1.icon(frmLocalizaGuias::iconeDaOrigem(letra)).pixmap(16, 16));
        legendas->addWidget(Forms::FlowLayout::together(pnlLegendas, {icone, new QLabel(texto, this)}));
    }
    direita->addWidget(pnlLegendas);
    corpo->addWidget(resultado, 1);

    grid = new DatasetGrid(dbGuias, dsFiltraGuia, this);
    GridColumn data(QStringLiteral("Con_Data"), QStringLiteral("Data Emissão"), 90);
    data.displayFormat = QStringLiteral("dd/mm/yyyy");
    GridColumn total(QStringLiteral("Con_TotalGeral"), QStringLiteral("Total"), 100);
    total.displayFormat = QStringLiteral("R$ #,##0.00");
    total.alignment = Qt::AlignRight | Qt::AlignVCenter;
    grid->setColumns({GridColumn::iconColumn(
                          QStringLiteral("Con_Origem"), QStringLiteral("Tipo"),
                          [](const GridRow &r) { return frmLocalizaGuias::iconeDaOrigem(r.text(QStringLiteral("Con_Origem"))); },
                          40),
                      {QStringLiteral("Con_NumGuia"), QStringLiteral("Guia Número"), 130},
                      data,
                      {QStringLiteral("Con_Hora"), QStringLiteral("Hora"), 50},
                      {QStringLiteral("Pac_Nome"), QStringLiteral("Paciente"), 220},
                      {QStringLiteral("Med_Nome"), QStringLiteral("Médico"), 180},
                      total,
                      {QStringLiteral("Op_Fantasia"), QStringLiteral("Convênio"), 160}});
    grid->model()->setImageList(&DmClinica->ImageList1);
    // A batch number wins over the release letter. A row with Lote 15 gets CorEmLote whatever
    // LiberaLote holds; with Lote 0 or null, "L" gives CorFaturada and anything else stays
    // CorNaoFaturada.
    grid->model()->setRowColors([](const GridRow &r) {
        qint64 cor = frmLocalizaGuias::CorNaoFaturada;
        if (r.value(QStringLiteral("Lote")).toLongLong() > 0)
            cor = frmLocalizaGuias::CorEmLote;
        else if (r.text(QStringLiteral("LiberaLote")) == QLatin1String("L"))
            cor = frmLocalizaGuias::CorFaturada;
        return RowColors{ColorCodes::fromWindows(cor), QColor(Qt::black)};
    });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Incluir1 = PopupMenu1->addAction(QStringLiteral("Incluir Honorário"));
    Incluir1->setObjectName(QStringLiteral("Incluir1"));
    // The separators are kept as members because PopupMenu1Popup() hides each one together with
    // the item it sets apart.
    N1 = PopupMenu1->addSeparator();
    Editar1 = PopupMenu1->addAction(QStringLiteral("Editar Guia"));
    Editar1->setObjectName(QStringLiteral("Editar1"));
    N2 = PopupMenu1->addSeparator();
    ReplicarGuiadeHonorrio1 = PopupMenu1->addAction(QStringLiteral("Replicar Guia de Honorário"));
    ReplicarGuiadeHonorrio1->setObjectName(QStringLiteral("ReplicarGuiadeHonorrio1"));
}

void TLocalizaGuias::connectHandlers()
{
    Forms::connectHandler(btnBuscar, &QPushButton::clicked, this, &TLocalizaGuias::btnBuscarClick);
    Forms::connectHandler(Button1, &QPushButton::clicked, this, &TLocalizaGuias::Button1Click);
    Forms::connectHandler(Button2, &QPushButton::clicked, this, &TLocalizaGuias::Button2Click);
    Forms::connectHandler(Editar1, &QAction::triggered, this, &TLocalizaGuias::Editar1Click);
    Forms::connectHandler(Incluir1, &QAction::triggered, this, &TLocalizaGuias::Incluir1Click);
    Forms::connectHandler(ReplicarGuiadeHonorrio1, &QAction::triggered, this,
                          &TLocalizaGuias::ReplicarGuiadeHonorrio1Click);
    // aboutToShow is emitted just before the menu appears, so the visible items match the mode and
    // the row that is current at that moment.
    Forms::connectHandler(PopupMenu1, &QMenu::aboutToShow, this, &TLocalizaGuias::PopupMenu1Popup);
    // For a scrolling view such as QTableView the signal gives the position in viewport
    // coordinates, so it is mapped from the viewport; mapping from the table itself would shift
    // the menu by the size of the headers.
    Forms::connectHandler(dbGuias, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        PopupMenu1->popup(dbGuias->viewport()->mapToGlobal(p));
    });
}

// Qt sends a show event each time the widget becomes visible again, for example on return from
// another tab. The flag limits FormShow() to the first one, so the filters and the result survive
// later shows.
void TLocalizaGuias::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (mostrado)
        return;
    // Set before the load, so a FormShow() that fails is not started again by the next show.
    mostrado = true;
    Forms::guarded([this] { FormShow(); });
}

// Puts the form in its starting state: no result, no kept search, today's date and month, and a
// freshly read operator list.
void TLocalizaGuias::FormShow()
{
    dsFiltraGuia->close();
    // With no kept command atualiza() does nothing, so adding a guide before the first search does
    // not run a query.
    ultimaPesquisa.reset();
    const QDate hoje = Clock::today();
    editData->setDate(hoje);
    lbtitulo->setText(modo() == Modo::Recurso ? QStringLiteral("LOCALIZAR GUIAS DE RECURSO")
                                              : QStringLiteral("LOCALIZAR GUIAS"));
    editMesAno->setText(hoje.toString(QStringLiteral("MM/yyyy")));
    editBusca->clear();
    Panel6->clear();
    lbTotal->clear();

    Dataset *op = DmClinica->dsOperadora;
    // The dataset belongs to DmClinica, not to this form, and may still be open with earlier
    // values; it is closed and opened again so that the query runs with this session's pCliID.
    op->close();
    op->setParam(QStringLiteral("pCliID"), Session.cliId());
    op->open();
    // The list must be empty before the loop, because setItemData() below uses the record index i
    // as the combo row.
    lkpOperadora->clear();
    for (int i = 0; i < op->recordCount(); ++i) {
        lkpOperadora->addItem(op->valueAt(i, op->fieldIndex(QStringLiteral("Op_Fantasia"))).toString(),
                              op->valueAt(i, op->fieldIndex(QStringLiteral("Op_ID"))).toLongLong());
        // Each item carries two values: Op_ID in the default user role and Op_CodOP in the role
        // after it. btnBuscarClick() reads both back, Incluir1Click() only the first.
        lkpOperadora->setItemData(i, op->valueAt(i, op->fieldIndex(QStringLiteral("Op_CodOP"))).toString(),
                                  Qt::UserRole + 1);
    }
    // A combo box selects its first item when it is filled from empty. Resetting to -1 makes the
    // user choose, and the checks for an index below 0 depend on it.
    lkpOperadora->setCurrentIndex(-1);
}

// Returns the position of the checked button, counted from 0 in caption order. With none checked
// it returns 0, the same as the first option.
int TLocalizaGuias::escolha(const QList<QRadioButton *> &botoes) const
{
    for (int i = 0; i < botoes.size(); ++i)
        if (botoes.at(i)->isChecked())
            return i;
    return 0;
}

// The guard to pass before reading a field of the current row: the result must be open, hold
// records and have a current one. Record numbers start at 0, so a negative one means no row.
bool TLocalizaGuias::temLinha() const
{
    return dsFiltraGuia->isOpen() && !dsFiltraGuia->isEmpty() && dsFiltraGuia->recNo() >= 0;
}

// The main search, and the only one that uses the operator, the month, the order and the
// requester. The operator is mandatory here; the searches by name and by date do without it.
void TLocalizaGuias::btnBuscarClick()
{
    if (lkpOperadora->currentIndex() < 0) {
        RegistryKit::info(kMsgSemOperadora);
        lkpOperadora->setFocus();
        return;
    }
    Filtro f;
    f.modo = modo();
    f.metodo = static_cast<Metodo>(escolha(metodos));
    f.ordem = static_cast<Ordem>(escolha(ordens));
    f.solicitante = static_cast<Solicitante>(escolha(tiposGuia));
    f.cliId = Session.cliId();
    f.cliCnpj = DmClinica->dsEmpresa->value(QStringLiteral("Cli_CNPJ_CPF")).toString();
    f.opId = lkpOperadora->currentData().toLongLong();
    f.opCodOP = lkpOperadora->currentData(Qt::UserRole + 1).toString();
    f.mesAno = editMesAno->text();
    // The CNPJ list is read only for this choice; for the other two f.cooperativas stays empty.
    // The dataset is reopened on each search, so a change in the registered cooperatives is picked
    // up.
    if (f.solicitante == Solicitante::Cooperativas) {
        Dataset *coop = DmClinica->dsCooperativa;
        coop->close();
        coop->setParam(QStringLiteral("pCliID"), f.cliId);
        coop->setParam(QStringLiteral("pcop_Status"), QStringLiteral("A"));
        coop->open();
        const int coluna = coop->fieldIndex(QStringLiteral("cop_CNPJ"));
        for (int i = 0; i < coop->recordCount(); ++i)
            f.cooperativas << coop->valueAt(i, coluna).toString();
    }
    pesquisa(principal(f));
}

void TLocalizaGuias::Button1Click()
{
    if (editBusca->text().trimmed().isEmpty()) {
        RegistryKit::info(kMsgSemNome);
        editBusca->setFocus();
        return;
    }
    // Only "Todos" searches by name; with another method the list stays and is counted again.
    if (escolha(metodos) == static_cast<int>(Metodo::Todos))
        pesquisa(porNome(modo(), Session.cliId(), editBusca->text()));
    else
        mostraContagem();
}

void TLocalizaGuias::Button2Click()
{
    if (escolha(metodos) == static_cast<int>(Metodo::Todos))
        pesquisa(porData(modo(), Session.cliId(), editData->date()));
    else
        mostraContagem();
}

// The common end of all three searches. The command is kept before it runs so that atualiza() can
// repeat it, and the total is filled in before mostraContagem(), which may show a message.
void TLocalizaGuias::pesquisa(const GuiasLocalizacao::Comando &c)
{
    ultimaPesquisa = c;
    abre(*dsFiltraGuia, c);
    SomaTotal();
    mostraContagem();
}

void TLocalizaGuias::mostraContagem()
{
    // A result that was never opened counts as 0. Pressing Button2 with "Faturadas" chosen before
    // any search therefore shows "Encontramos: 0 registro(s)" and the message.
    const int n = dsFiltraGuia->isOpen() ? dsFiltraGuia->recordCount() : 0;
    Panel6->setText(QStringLiteral("Encontramos: ") + QString::number(n) + QStringLiteral(" registro(s)"));
    if (n == 0)
        RegistryKit::info(kMsgNenhum);
}

// The same statement again (after an editor or a dialog), then the total.
void TLocalizaGuias::atualiza()
{
    if (!ultimaPesquisa)
        return;
    // The key has to be read before the dataset is reopened, since the current row is lost then. A
    // null key means there was no row to go back to.
    const QVariant codigo = temLinha() ? dsFiltraGuia->value(QStringLiteral("Codigo")) : QVariant();
    abre(*dsFiltraGuia, *ultimaPesquisa);
    if (!codigo.isNull())
        dsFiltraGuia->locate(QStringLiteral("Codigo"), codigo);
    SomaTotal();
}

// Takes the total over the whole result and then goes back to the row that was current, so the
// user's selection does not depend on what total() does with the cursor. In atualiza() this comes
// after the row has been found again, so that row is the one kept.
void TLocalizaGuias::SomaTotal()
{
    const QVariant codigo = temLinha() ? dsFiltraGuia->value(QStringLiteral("Codigo")) : QVariant();
    lbTotal->setText(Forms::textoMoeda(total(*dsFiltraGuia)));
    if (!codigo.isNull())
        dsFiltraGuia->locate(QStringLiteral("Codigo"), codigo);
}

// "Incluir Honorário" shows only in the pending mode, and "Replicar" only on a row of origin "H".
// "Editar Guia" shows even without a row; its handler then returns at once.
void TLocalizaGuias::PopupMenu1Popup()
{
    const bool pendentes = modo() == Modo::Pendentes;
    Incluir1->setVisible(pendentes);
    N1->setVisible(pendentes);
    Editar1->setVisible(true);
    const bool honorario = temLinha() && dsFiltraGuia->value(QStringLiteral("Con_Origem")).toString() == QLatin1String("H");
    N2->setVisible(honorario);
    ReplicarGuiadeHonorrio1->setVisible(honorario);
}

// The origin letter of the row selects the editor and the failure text. Any other letter leaves
// without opening anything. The list is read again only when the editor reports that it opened.
void TLocalizaGuias::Editar1Click()
{
    if (!temLinha())
        return;
    const QString origem = dsFiltraGuia->value(QStringLiteral("Con_Origem")).toString();
    GuiasEditores::Pedido p;
    p.codigo = dsFiltraGuia->value(QStringLiteral("Codigo")).toLongLong();
    p.espera = QStringLiteral("Carregando a guia...");
    if (origem == QLatin1String("H")) {
        p.guia = GuiasEditores::Guia::Honorario;
        p.falha = kMsgFalhaHonorario;
    } else if (origem == QLatin1String("E")) {
        p.guia = GuiasEditores::Guia::SADT;
        p.falha = kMsgFalhaGuia;
    } else if (origem == QLatin1String("C")) {
        p.guia = GuiasEditores::Guia::Consulta;
        p.falha = kMsgFalhaGuia;
    } else {
        return;
    }
    if (GuiasEditores::abre(p) == GuiasEditores::Aberta::Aberta)
        atualiza();
}

void TLocalizaGuias::Incluir1Click()
{
    // The access check comes first, so a limited session gets that message whether or not an
    // operator is chosen.
    if (Session.LiberadAcessoT == QLatin1String("N")) {
        RegistryKit::info(kMsgAcessoLimitado);
        return;
    }
    if (lkpOperadora->currentIndex() < 0) {
        RegistryKit::info(kMsgSemOperadoraHonorario);
        lkpOperadora->setFocus();
        return;
    }
    RegisteredForms::openModal(Aberturas::kHonorario3xNova, {.Op_ID = lkpOperadora->currentData().toLongLong()});
    // Runs however the dialog ended, so a cancelled dialog costs one repeated query. The kept
    // search is repeated as it was, so a new guide appears only if it meets those filters.
    atualiza();
}

void TLocalizaGuias::ReplicarGuiadeHonorrio1Click()
{
    // Repeats the condition the menu uses, because Codigo is passed on as a fee guide key and
    // would be wrong for a consultation or an exam.
    if (!temLinha() || dsFiltraGuia->value(QStringLiteral("Con_Origem")).toString() != QLatin1String("H"))
        return;
    RegisteredForms::openModal(Aberturas::kReplicarHonorario,
                               {.Hon_Codigo = dsFiltraGuia->value(QStringLiteral("Codigo")).toLongLong()});
    atualiza();
}
