/*
 * Builds the guide worklist and runs its searches: a filter panel on the left, and on the right a
 * grid with legends, totals and a context menu. A search reads the boxes into a Campos, adjusts
 * it, writes it back, queries with it and loads the rows into m_grade. The totals, menu, quick
 * filters and printing then work from those loaded rows without a new query. Rows move when
 * sorted, so a guide is found again by its GuID and not by its row number. The constructor makes
 * the widgets and the menu before conecta() wires them, and clears the boxes after that.
 */
#include "frmFaturaGuias.h"

#include "DialogMessage.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FaturaGuiasExibicao.h"
#include "FaturaGuiasGrade.h"
#include "FlowLayout.h"
#include "FormLayout.h"
#include "ScrollHelpers.h"
#include "Guarded.h"
#include "ImpressaoGuiaConsultaFastReports.h"
#include "RegisteredForms.h"
#include "ReportRows.h"
#include "Session.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

using namespace FaturaGuias;

namespace {

const QDate kPrimeiroDia(2022, 1, 1);

QLineEdit *campo(QWidget *parent, QGridLayout *grade, int linha, const char *nome, const QString &rotulo)
{
    QLineEdit *e = Forms::lineEdit(parent, nome);
    auto *l = new QLabel(rotulo, parent);
    l->setBuddy(e);
    grade->addWidget(l, linha, 0);
    grade->addWidget(e, linha, 1);
    return e;
}

QRadioButton *radio(QWidget *parent, QVBoxLayout *grupo, const char *nome, const QString &texto)
{
    // Radio buttons exclude each other among children of the same parent, so parent has to be the
    // group box and not the whole panel.
    auto *r = new QRadioButton(texto, parent);
    r->setObjectName(QString::fromLatin1(nome));
    grupo->addWidget(r);
    return r;
}

QAction *acao(QMenu *menu, const char *nome, const QString &texto)
{
    QAction *a = menu->addAction(texto);
    a->setObjectName(QString::fromLatin1(nome));
    return a;
}

} // namespace

TFaturaGuias::TFaturaGuias(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FaturaGuias"));
    setWindowTitle(QStringLiteral("Fatura Guias"));

    auto *raiz = new QHBoxLayout(this);
    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("pnlPesquisa"));
    montaPesquisa(painel);
    raiz->addWidget(Forms::verticalScroll(this, painel));

    auto *direita = new QVBoxLayout;
    auto *barra = new QHBoxLayout;
    btnNovaGuia =
        Forms::barButton(this, barra, "btnNovaGuia", QStringLiteral("Nova Guia"), Forms::BarButtonNoAutoDefault);
    btnlote = Forms::barButton(this, barra, "btnlote", QStringLiteral("Lote"), Forms::BarButtonNoAutoDefault);
    auto *dicas = new QVBoxLayout;
    dicas->addWidget(new QLabel(QStringLiteral("Clique sobre a coluna que deseja ordenar."), this));
    dicas->addWidget(new QLabel(
        QStringLiteral("Clique com o botão direito do mouse para mais opções (Máximo de 80 registros)"), this));
    barra->addLayout(dicas);
    barra->addStretch();
    direita->addLayout(barra);

    dbGuias = new QTableView(this);
    dbGuias->setObjectName(QStringLiteral("dbGuias"));
    // Without DmClinica there is no image list, and the grid is made with a null one; the legend
    // icons below are skipped in the same case.
    m_grade = new FaturaGuiasGrade(DmClinica ? &DmClinica->ImageList1 : nullptr, this);
    dbGuias->setModel(m_grade);
    dbGuias->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbGuias->setSelectionMode(QAbstractItemView::SingleSelection);
    dbGuias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbGuias->setContextMenuPolicy(Qt::CustomContextMenu);
    dbGuias->verticalHeader()->hide();
    dbGuias->horizontalHeader()->setSectionsClickable(true);
    // Each column as wide as its whole title (the icon columns no wider).
    for (int c = 0; c < m_grade->columnCount(); ++c)
        dbGuias->setColumnWidth(c, dbGuias->horizontalHeader()->sectionSizeHint(c));
    Forms::addList(direita, dbGuias);

    // Legends (wrapping in as many rows as the width needs) and totals.
    auto *rodape = new QHBoxLayout;
    auto *legendas = new QWidget(this);
    legendas->setObjectName(QStringLiteral("pnlLegendas"));
    auto *fluxo = new Forms::FlowLayout(legendas);
    fluxo->setContentsMargins(0, 0, 0, 0);
    for (const CorLinha &cor : legendasCores()) {
        auto *l = new QLabel(cor.legenda, this);
        // A label does not paint its background by default, so without this the palette's Window
        // colour would not be seen.
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, cor.fundo);
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
        l->setMargin(2);
        fluxo->addWidget(l);
    }
    for (const auto &[entrada, texto] : legendasIcones()) {
        auto *l = new QLabel(texto, this);
        auto *ic = new QLabel(this);
        if (DmClinica)
            ic->setPixmap(DmClinica->ImageList1.icon(entrada).pixmap(16, 16));
        // The icon and its text are joined into one item so that the wrapping layout cannot put
        // them on different rows.
        fluxo->addWidget(Forms::FlowLayout::together(legendas, {ic, l}));
    }
    // The stretch of 1 gives the legends the spare width, while the totals keep their own size at
    // the right.
    rodape->addWidget(legendas, 1);
    rodape->addWidget(new QLabel(QStringLiteral("Total:"), this));
    lbTotalG = new QLabel(QStringLiteral("0 guias"), this);
    lbTotalG->setObjectName(QStringLiteral("lbTotalG"));
    lbTotal = new QLabel(QStringLiteral("R$ 0,00"), this);
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    rodape->addWidget(lbTotalG);
    rodape->addWidget(lbTotal);
    direita->addLayout(rodape);
    raiz->addLayout(direita, 1);

    // The order matters: conecta() uses the actions made by montaMenu(), and it runs before
    // LimpaCampos() so that the grid's signals are already connected when the grid is cleared.
    montaMenu();
    conecta();
    LimpaCampos();
    lbTotalG->setText(QStringLiteral("0 guias"));
}

TFaturaGuias::~TFaturaGuias() = default;

void TFaturaGuias::montaPesquisa(QWidget *painel)
{
    auto *v = new QVBoxLayout(painel);
    v->addWidget(new QLabel(QStringLiteral("Informe os dados para pesquisa:"), painel));
    auto *g = new QGridLayout;
    // The row number grows with each box, from 0 for the attendance date to 8 for the "Convênio"
    // box, so a box can be added or moved without renumbering the others.
    int l = 0;
    editDataAtendimento = campo(painel, g, l++, "editDataAtendimento", QStringLiteral("Data do atendimento:"));
    editNumeroRegistro = campo(painel, g, l++, "editNumeroRegistro", QStringLiteral("Nº Registro:"));
    editNumGuiaPrest = campo(painel, g, l++, "editNumGuiaPrest", QStringLiteral("Nº da guia prest:"));
    editNumGuiaOp = campo(painel, g, l++, "editNumGuiaOp", QStringLiteral("Nº da guia opera:"));
    editNumSolicita = campo(painel, g, l++, "editNumSolicita", QStringLiteral("Nº Guia Solicitac::"));
    editSenha = campo(painel, g, l++, "editSenha", QStringLiteral("Senha:"));
    editPaciente = campo(painel, g, l++, "editPaciente", QStringLiteral("Paciente:"));
    editMedico = campo(painel, g, l++, "editMedico", QStringLiteral("Médico:"));
    editConvenio = campo(painel, g, l++, "editConvenio", QStringLiteral("Convênio:"));
    v->addLayout(g);

    v->addWidget(new QLabel(QStringLiteral("Intervalo de Data (Máx 3 Meses entre datas)"), painel));
    auto *intervalo = new QHBoxLayout;
    editDataIni = Forms::lineEdit(painel, "editDataIni");
    editDataFim = Forms::lineEdit(painel, "editDataFim");
    auto *ate = new QLabel(QStringLiteral("até"), painel);
    ate->setBuddy(editDataFim);
    intervalo->addWidget(editDataIni);
    intervalo->addWidget(ate);
    intervalo->addWidget(editDataFim);
    v->addLayout(intervalo);

    auto *g2 = new QGridLayout;
    editCodBarras = campo(painel, g2, 0, "editCodBarras", QStringLiteral("Código Barras:"));
    editLote = campo(painel, g2, 1, "editLote", QStringLiteral("Lote Nº"));
    v->addLayout(g2);

    for (QLineEdit *d : {editDataAtendimento, editDataIni, editDataFim})
        FaturaGuiasCampos::data(d, kPrimeiroDia);
    for (QLineEdit *d : {editNumeroRegistro, editLote})
        FaturaGuiasCampos::digitos(d);
    for (QLineEdit *t : {editNumGuiaPrest, editNumGuiaOp, editNumSolicita, editSenha})
        t->setMaxLength(20);

    // The billing choice and the stage choice below sit in separate group boxes. Their radio
    // buttons have different parents, so picking a stage does not clear the billing choice.
    auto *cobranca = new QGroupBox(painel);
    cobranca->setObjectName(QStringLiteral("gbCobranca"));
    auto *vc = new QVBoxLayout(cobranca);
    rgGuiaHospital = radio(cobranca, vc, "rgGuiaHospital", QStringLiteral("Guias da Clínica"));
    rgGuiaCooperativa = radio(cobranca, vc, "rgGuiaCooperativa", QStringLiteral("Guias da Cooperativa"));
    rgGuiaHospital->setChecked(true);
    v->addWidget(cobranca);

    auto *etapas = new QGroupBox(painel);
    etapas->setObjectName(QStringLiteral("gbEtapa"));
    auto *ve = new QVBoxLayout(etapas);
    rgTodas = radio(etapas, ve, "rgTodas", QStringLiteral("Todas"));
    rgNaoFatura = radio(etapas, ve, "rgNaoFatura", QStringLiteral("Não Faturadas"));
    rgFaturadaLotes = radio(etapas, ve, "rgFaturadaLotes", QStringLiteral("Faturada em Lote"));
    rgLoteEnviado = radio(etapas, ve, "rgLoteEnviado", QStringLiteral("Lote Enviado"));
    rgLoteEncerrado = radio(etapas, ve, "rgLoteEncerrado", QStringLiteral("Lote Encerrado Pendente de Recebimento"));
    rgContaFinalizada = radio(etapas, ve, "rgContaFinalizada", QStringLiteral("Conta Finalizada"));
    // The screen starts with the clinic's guides that are not yet billed. LimpaCampos() leaves
    // both choices alone, so these defaults apply only until the user or filtrar() changes them.
    rgNaoFatura->setChecked(true);
    v->addWidget(etapas);

    auto *botoes = new QHBoxLayout;
    btnPesquisar =
        Forms::barButton(painel, botoes, "btnPesquisar", QStringLiteral("Pesquisar"), Forms::BarButtonNoAutoDefault);
    btnLimparPEsq =
        Forms::barButton(painel, botoes, "btnLimparPEsq", QStringLiteral("Limpar"), Forms::BarButtonNoAutoDefault);
    v->addLayout(botoes);
    v->addStretch();
}

void TFaturaGuias::montaMenu()
{
    // Only the items are made here, and they are kept as members because the handlers are attached
    // later from conecta(), and PopupMenu1Popup() switches the three receipt items on or off by
    // row.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Guia1 = acao(PopupMenu1, "Guia1", QStringLiteral("Guia"));
    PopupMenu1->addSeparator();
    Gerarguiaderecurso1 = acao(PopupMenu1, "Gerarguiaderecurso1", QStringLiteral("Gerar guia de recurso"));
    ExcluirGuiadeRecurso1 = acao(PopupMenu1, "ExcluirGuiadeRecurso1", QStringLiteral("Remover Guia de Recurso"));
    PopupMenu1->addSeparator();
    Receber1 = acao(PopupMenu1, "Receber1", QStringLiteral("Efetuar Recebimento manual desta guia"));
    EfetuarRecebimentoSemGlosa1 =
        acao(PopupMenu1, "EfetuarRecebimentoSemGlosa1", QStringLiteral("Efetuar Recebimento automático desta guia"));
    Efetuarrecebimentoautomticodetodasasguiasdestelote1 =
        acao(PopupMenu1, "Efetuarrecebimentoautomticodetodasasguiasdestelote1",
             QStringLiteral("Efetuar recebimento automático de todas as guias deste lote"));
    PopupMenu1->addSeparator();
    // The five items of this submenu are each paired with a Filtro value in conecta(); a new item
    // needs its pair there to do something.
    Filtrar1 = PopupMenu1->addMenu(QStringLiteral("Filtrar"));
    Filtrar1->setObjectName(QStringLiteral("Filtrar1"));
    Guiasdestepaciente1 = acao(Filtrar1, "Guiasdestepaciente1", QStringLiteral("Guias deste paciente"));
    Guiasdestemedico1 = acao(Filtrar1, "Guiasdestemedico1", QStringLiteral("Guias deste médico"));
    Guiasdestadata1 = acao(Filtrar1, "Guiasdestadata1", QStringLiteral("Guias desta data"));
    Guiadesteatendimento1 = acao(Filtrar1, "Guiadesteatendimento1", QStringLiteral("Guia deste atendimento"));
    Guiasdestelote1 = acao(Filtrar1, "Guiasdestelote1", QStringLiteral("Guias deste lote"));
    PopupMenu1->addSeparator();
    Imprimir1 = acao(PopupMenu1, "Imprimir1", QStringLiteral("Imprimir"));
}

void TFaturaGuias::conecta()
{
    Forms::connectHandler(btnPesquisar, &QPushButton::clicked, this, [this] { btnPesquisarClick(); });
    Forms::connectHandler(btnLimparPEsq, &QPushButton::clicked, this, [this] { LimpaCampos(); });
    // Enter searches from every edit but the start of the interval.
    for (QLineEdit *e : {editDataAtendimento, editNumeroRegistro, editNumGuiaPrest, editNumGuiaOp, editNumSolicita,
                         editSenha, editPaciente, editMedico, editConvenio, editDataFim, editCodBarras, editLote})
        Forms::connectHandler(e, &QLineEdit::returnPressed, this, [this] { btnPesquisarClick(); });
    Forms::connectHandler(dbGuias->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        // The guide is remembered before the sort, since sorting moves the rows. If guide 15 was
        // selected in row 3 and ends in row 0, row 0 is selected afterwards, so the selection
        // stays on the guide and not on the place.
        const QVariant guia = linhaAtual().value(QStringLiteral("GuID"));
        m_grade->ordena(coluna);
        selecionaGuia(guia);
    });
    Forms::connectHandler(dbGuias, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        PopupMenu1Popup();
        // For a scroll area such as this table the position is given relative to the viewport, so
        // it is mapped from there; mapping from the table itself would be off by the height of the
        // header.
        PopupMenu1->popup(dbGuias->viewport()->mapToGlobal(p));
    });
    // The enabling is repeated whenever the menu is about to show, so it also fits the current row
    // if the menu is opened some other way.
    Forms::connectHandler(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });
    const std::pair<QAction *, Filtro> filtros[] = {
        {Guiasdestepaciente1, Filtro::Paciente}, {Guiasdestemedico1, Filtro::Medico},
        {Guiasdestadata1, Filtro::Data},         {Guiadesteatendimento1, Filtro::Atendimento},
        {Guiasdestelote1, Filtro::Lote},
    };
    // The init capture f = f copies the value into the lambda, because C++17 does not let a
    // structured binding be captured by name alone. The copy is also what keeps the value after
    // the loop ends.
    for (const auto &[a, f] : filtros)
        Forms::connectHandler(a, &QAction::triggered, this, [this, f = f] { filtrar(int(f)); });
    Forms::connectHandler(Imprimir1, &QAction::triggered, this, [this] { Imprimir1Click(); });
    Forms::connectHandler(btnlote, &QPushButton::clicked, this, [this] { btnloteClick(); });
    // The guide count follows the grid's own signals, so it stays right whoever reloads or removes
    // rows. The money total has no such link and changes only when Soma() is called.
    Forms::connectHandler(m_grade, &QAbstractItemModel::modelReset, this, [this] { mostraQuantidade(); });
    Forms::connectHandler(m_grade, &QAbstractItemModel::rowsRemoved, this, [this] { mostraQuantidade(); });
    conectaAcoes();
}

// Takes the texts just as they stand in the boxes; trataFiltros() works on them afterwards. This
// method and escreveCampos() must cover the same boxes: one missing here would be ignored by the
// search and blanked when the fields are written back.
Campos TFaturaGuias::campos() const
{
    Campos c;
    c.dataAtendimento = editDataAtendimento->text();
    c.numeroRegistro = editNumeroRegistro->text();
    c.numGuiaPrest = editNumGuiaPrest->text();
    c.numGuiaOp = editNumGuiaOp->text();
    c.numSolicita = editNumSolicita->text();
    c.senha = editSenha->text();
    c.paciente = editPaciente->text();
    c.medico = editMedico->text();
    c.convenio = editConvenio->text();
    c.dataIni = editDataIni->text();
    c.dataFim = editDataFim->text();
    c.codBarras = editCodBarras->text();
    c.lote = editLote->text();
    return c;
}

void TFaturaGuias::escreveCampos(const Campos &c)
{
    // Setting text from code does not send returnPressed, so writing the boxes back does not start
    // another search. An empty Campos clears all thirteen boxes.
    editDataAtendimento->setText(c.dataAtendimento);
    editNumeroRegistro->setText(c.numeroRegistro);
    editNumGuiaPrest->setText(c.numGuiaPrest);
    editNumGuiaOp->setText(c.numGuiaOp);
    editNumSolicita->setText(c.numSolicita);
    editSenha->setText(c.senha);
    editPaciente->setText(c.paciente);
    editMedico->setText(c.medico);
    editConvenio->setText(c.convenio);
    editDataIni->setText(c.dataIni);
    editDataFim->setText(c.dataFim);
    editCodBarras->setText(c.codBarras);
    editLote->setText(c.lote);
}

Cobranca TFaturaGuias::cobranca() const
{
    // The clinic's radio button stands for Cobranca::Convenio here, so that is the answer whenever
    // the cooperative's button is not checked.
    return rgGuiaCooperativa->isChecked() ? Cobranca::Cooperativa : Cobranca::Convenio;
}

Etapa TFaturaGuias::etapa() const
{
    if (rgNaoFatura->isChecked())
        return Etapa::NaoFaturadas;
    if (rgFaturadaLotes->isChecked())
        return Etapa::FaturadaEmLote;
    if (rgLoteEnviado->isChecked())
        return Etapa::LoteEnviado;
    if (rgLoteEncerrado->isChecked())
        return Etapa::LoteEncerrado;
    if (rgContaFinalizada->isChecked())
        return Etapa::ContaFinalizada;
    // rgTodas is not tested: it is what remains when none of the five stages above is checked.
    return Etapa::Todas;
}

void TFaturaGuias::escolheEtapa(Etapa e)
{
    // The reverse of etapa(), with the same fallback: a stage that is not one of the five named
    // here checks rgTodas.
    QRadioButton *r = e == Etapa::NaoFaturadas      ? rgNaoFatura
                      : e == Etapa::FaturadaEmLote  ? rgFaturadaLotes
                      : e == Etapa::LoteEnviado     ? rgLoteEnviado
                      : e == Etapa::LoteEncerrado   ? rgLoteEncerrado
                      : e == Etapa::ContaFinalizada ? rgContaFinalizada
                                                    : rgTodas;
    // Checking one button unchecks the others in its group box, so the old stage needs no
    // clearing.
    r->setChecked(true);
}

void TFaturaGuias::btnPesquisarClick()
{
    ShowWaitMessage(QStringLiteral("Pesquisa em andamento ..."), [&] {
        Campos c = campos();
        trataFiltros(c);
        // The fields are written back after trataFiltros() and before the query, so the boxes show
        // the filters the search really used, not just what was typed.
        escreveCampos(c);
        // The query is built from the same adjusted fields, together with the two radio choices
        // and the session's client id.
        mostraLista(pesquisa(*DmClinica->UniConnectionCliente, monta(c, cobranca(), etapa(), Session.cliId())));
        // Comes after the list is loaded, because the total is added up from the grid's rows;
        // called earlier it would show the previous search's sum.
        Soma();
    });
}

void TFaturaGuias::mostraLista(const QList<QVariantMap> &lista)
{
    m_grade->carrega(lista);
    // The first row is selected so that the menu and the filters have a guide to work on. An empty
    // result selects nothing.
    if (!lista.isEmpty())
        dbGuias->selectRow(0);
}

void TFaturaGuias::LimpaCampos()
{
    // Empties the grid as well as the boxes, so the old rows are not left beside blank filters.
    // The two radio choices are kept.
    m_grade->limpa();
    escreveCampos(Campos{});
}

void TFaturaGuias::Soma()
{
    // The selection is noted first and put back after the total is written; painting is off in
    // between so that the reselection does not flicker. With no current row, linhaAtual() gives
    // the first one, which then becomes selected.
    const QVariant guia = linhaAtual().value(QStringLiteral("GuID"));
    dbGuias->setUpdatesEnabled(false);
    // The total covers the listed rows only and asks the database for nothing, so guides outside
    // the list are not in it.
    lbTotal->setText(textoTotal(m_grade->linhas()));
    selecionaGuia(guia);
    dbGuias->setUpdatesEnabled(true);
}

void TFaturaGuias::mostraQuantidade()
{
    lbTotalG->setText(textoQuantidade(int(m_grade->linhas().size())));
}

void TFaturaGuias::selecionaGuia(const QVariant &guId)
{
    // Looks through the rows in their present order and stops at the first match.
    const auto &linhas = m_grade->linhas();
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas.at(i).value(QStringLiteral("GuID")) == guId) {
            dbGuias->selectRow(i);
            return;
        }
    // The guide is no longer listed, so the first row is selected instead; with an empty grid
    // nothing happens.
    if (!linhas.isEmpty())
        dbGuias->selectRow(0);
}

QVariantMap TFaturaGuias::linhaAtual() const
{
    const QModelIndex i = dbGuias->currentIndex();
    // Without a current row the first one is used. With no rows at all, row -1 is asked for, and
    // filtrar() checks the result for being empty before using it.
    return m_grade->linha(i.isValid() ? i.row() : (m_grade->linhas().isEmpty() ? -1 : 0));
}

const QList<QVariantMap> &TFaturaGuias::linhas() const
{
    // This is the grid's own list and not a copy, so a later search, sort or removal changes what
    // the caller is looking at. Copy it if it has to be kept.
    return m_grade->linhas();
}

void TFaturaGuias::PopupMenu1Popup()
{
    // One answer, taken from the current row, decides for all three receipt items, including the
    // one that receives every guide of the lot.
    const bool recebe = recebimentoHabilitado(linhaAtual());
    for (QAction *a : {Receber1, EfetuarRecebimentoSemGlosa1, Efetuarrecebimentoautomticodetodasasguiasdestelote1})
        a->setEnabled(recebe);
}

void TFaturaGuias::filtrar(int qual)
{
    // The row is copied out here, because LimpaCampos() further down empties the grid it comes
    // from. An empty grid, or a row for which semGuia() is true, ends the method with the boxes
    // unchanged.
    const QVariantMap linha = linhaAtual();
    if (linha.isEmpty() || semGuia(linha))
        return;
    // The value is worked out before anything is cleared. If the row has none for this filter, the
    // user gets the message and the present list and filters stay as they were.
    const auto filtro = filtroDaLinha(Filtro(qual), linha);
    if (!filtro) {
        Dialogs::messageBox(kSemLote, kCaption, Dialogs::Icon::Information, Dialogs::Ok);
        return;
    }
    // The other boxes are emptied so that they do not narrow the new search. For "Guias deste
    // lote" this leaves only editLote filled.
    LimpaCampos();
    // The stage goes to "Todas", since guides of the same patient or lot may be at different
    // stages and the chosen stage would hide some. The clinic or cooperative choice stays.
    rgTodas->setChecked(true);
    // The box is chosen from the filter that filtroDaLinha() returned, not from the number passed
    // in. Anything other than the four named kinds goes to the lot box.
    QLineEdit *alvo = filtro->filtro == Filtro::Paciente      ? editPaciente
                      : filtro->filtro == Filtro::Medico      ? editMedico
                      : filtro->filtro == Filtro::Data        ? editDataAtendimento
                      : filtro->filtro == Filtro::Atendimento ? editNumeroRegistro
                                                              : editLote;
    alvo->setText(filtro->valor);
    btnPesquisarClick();
}

// "Lote": the list of new-standard lots, then the worklist searched again (lots may have changed).
void TFaturaGuias::btnloteClick()
{
    RegisteredForms::openModal(Aberturas::kLoteNovoPadrao, {.PNumLote = -1});
    btnPesquisarClick();
}

void TFaturaGuias::Imprimir1Click()
{
    TImpressaoGuiaConsultaFastReports h;
    // The report object gets only the addresses of lista and empresa, so both are locals that stay
    // alive until preview() returns. The printed rows are those now in the grid, in their present
    // order.
    ReportListRows lista(m_grade->linhas());
    ReportListRows empresa;
    Dataset *ds = DmClinica->dsEmpresa;
    // The company data is read only from an open dataset that stands on a row. Otherwise empresa
    // stays empty and the list is still previewed.
    if (ds->isOpen() && ds->recNo() >= 0) {
        // The current row is copied field by field into a list of one row, so the report does not
        // move through the shared dataset.
        QVariantMap linha;
        for (const QString &nome : ds->fieldNames())
            linha.insert(nome, ds->value(nome));
        empresa.append(linha);
    }
    h.frxListaGuias = &lista;
    h.frxEmpresa = &empresa;
    // The count and the total are taken from the labels' texts, so the report shows the same
    // figures, formatted the same way, as the screen.
    h.MemDataListaGuias.append(
        {{QStringLiteral("Qtde"), lbTotalG->text()}, {QStringLiteral("ValorTotal"), lbTotal->text()}});
    h.preview(h.fastListaGuias, this);
}
