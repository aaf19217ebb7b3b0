#include "frmRepasseMedico.h"

#include "AppError.h"
#include "Clock.h"
#include "DatasetCatalog.h"
#include "DatasetTableModel.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "Guarded.h"
#include "RegistryKit.h"
#include "Session.h"
#include "myProcsNumeros.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

using namespace Repasse;

namespace {

const QString kIndisponivel = QStringLiteral("Este recurso ainda não está disponível nesta versão.");
const QString kDormian = QStringLiteral("DORMIAN");

template <class W> W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QLatin1String(nome));
    return w;
}

QColor cor(Cor c)
{
    switch (c) {
    case Cor::Oliva:
        return QColor(128, 128, 0);
    case Cor::Verde:
        return QColor(0, 128, 0);
    case Cor::Laranja:
        return QColor(255, 128, 0);
    case Cor::Vermelha:
        return QColor(255, 0, 0);
    case Cor::Azul:
        return QColor(0, 0, 255);
    case Cor::Verdeazulado:
        return QColor(0, 128, 128);
    case Cor::Nenhuma:
        break;
    }
    return {};
}

RowColors comTextoBranco(Cor c)
{
    const QColor fundo = cor(c);
    return fundo.isValid() ? RowColors{fundo, Qt::white} : RowColors{};
}

QLabel *legenda(const QString &texto, Cor c, QWidget *parent)
{
    auto *l = new QLabel(texto, parent);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, cor(c));
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    l->setMargin(2);
    return l;
}

GridColumn dinheiro(const char *campo, const char *titulo)
{
    GridColumn c(QString::fromUtf8(campo), QString::fromUtf8(titulo));
    c.displayFormat = QStringLiteral("R$ #,##0.00");
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

GridColumn dia(const char *campo, const char *titulo)
{
    GridColumn c(QString::fromUtf8(campo), QString::fromUtf8(titulo));
    c.displayFormat = QStringLiteral("dd/mm/yyyy");
    return c;
}

QString textoMoeda(qint64 centavos)
{
    return QString::number(double(centavos) / 100.0, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Typed money in cents; nothing when it cannot be read or is negative.
std::optional<qint64> centavos(const QString &texto)
{
    const auto v = myProcs::LeValorMoeda(texto.trimmed());
    if (!v || *v < 0)
        return std::nullopt;
    return qint64(std::llround(myProcs::TBRound(*v * 100.0, 0)));
}

QDateEdit *campoData(QWidget *parent, const char *nome)
{
    auto *d = nomeado(new QDateEdit(parent), nome);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

// Enter in a box moves to the next one, its text selected.
class EnterAvanca : public QObject
{
public:
    EnterAvanca(QLineEdit *de, std::function<QLineEdit *()> para) : QObject(de), m_para(std::move(para))
    {
        de->installEventFilter(this);
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                if (QLineEdit *alvo = m_para()) {
                    alvo->setFocus();
                    alvo->selectAll();
                }
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<QLineEdit *()> m_para;
};

} // namespace

RepasseAba::RepasseAba(const Nomes &n, QWidget *parent) : QWidget(parent), m_nomes(n)
{
    auto ds = [](const char *nome) { return DmClinica->dataset(QString::fromLatin1(nome)); };
    dsMedicos = ds(n.dsMedicos);
    dsPendentes = ds(n.dsPendentes);
    dsSomaPendente = ds(n.dsSomaPendente);
    dsLotes = ds(n.dsLotes);
    dsItens = ds(n.dsItens);
    dsSomaLote = ds(n.dsSomaLote);

    medico = nomeado(new QComboBox(this), n.medico);
    libera = campoData(this, n.libera);
    if (convenio()) {
        dataIni = campoData(this, n.dataIni);
        dataFim = campoData(this, n.dataFim);
    }
    btnPesquisar = nomeado(new QPushButton(QStringLiteral("Pesquisar"), this), n.pesquisar);
    btnCriaLote = nomeado(new QPushButton(QStringLiteral("Criar lote"), this), n.criaLote);
    gradePendentes = nomeado(new QTableView(this), n.pendentes);
    lbSomaPendente = nomeado(new QLabel(this), n.somaPendente);
    painel = nomeado(new QGroupBox(this), n.painel);
    auto *grupoTipo = nomeado(new QGroupBox(QStringLiteral("Tipo de Inclusão"), painel), n.tipo);
    auto *lt = new QHBoxLayout(grupoTipo);
    int i = 0;
    for (const char *t : {"Cobrança", "Recebimento", "Impostos"}) {
        auto *r = new QRadioButton(QString::fromUtf8(t), grupoTipo);
        r->setObjectName(QLatin1String(n.tipo) + QLatin1Char('_') + QString::number(i++));
        tipos << r;
        lt->addWidget(r);
    }
    editDescricao = nomeado(new QLineEdit(painel), n.descricao);
    editDescricao->setMaxLength(kMaxDescricao);
    editPerc = nomeado(new QLineEdit(painel), n.perc);
    editVrUnit = nomeado(new QLineEdit(painel), n.vrUnit);
    editQtde = nomeado(new QLineEdit(painel), n.qtde);
    editQtde->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), editQtde));
    editVrTotal = nomeado(new QLineEdit(painel), n.vrTotal);
    editVrTotal->setReadOnly(true);
    btnIncluir = nomeado(new QPushButton(QStringLiteral("Incluir"), painel), n.incluir);
    gradeItens = nomeado(new QTableView(this), n.itens);
    lbQtdeLote = nomeado(new QLabel(this), n.qtdeLote);
    lbValorLote = nomeado(new QLabel(this), n.valorLote);
    gradeLotes = nomeado(new QTableView(this), n.lotes);
    for (QTableView *g : {gradePendentes, gradeItens, gradeLotes}) {
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setContextMenuPolicy(Qt::CustomContextMenu);
    }

    menuPendentes = new QMenu(this);
    acIncluirSelecionado = menuPendentes->addAction(QStringLiteral("Incluir o Selecionado"));
    acIncluirTodos = menuPendentes->addAction(QStringLiteral("Incluir Todos"));
    menuItens = new QMenu(this);
    acRemoverSelecionado = menuItens->addAction(QStringLiteral("Remover o Selecionado"));
    acRemoverTodos = menuItens->addAction(QStringLiteral("Remover Todos"));
    acOutrasCobrancas = menuItens->addAction(QStringLiteral("Incluir Outras Cobranças"));
    menuLotes = new QMenu(this);
    acRemoverLote = menuLotes->addAction(QStringLiteral("Remover Lote"));

    // grids
    auto *gPend = new DatasetGrid(gradePendentes, dsPendentes, this);
    if (convenio())
        gPend->setColumns({{QStringLiteral("Con_Codigo"), QStringLiteral("Consulta")},
                           dia("Con_Data", "Data"),
                           {QStringLiteral("Con_Hora"), QStringLiteral("Hora")},
                           {QStringLiteral("Pac_Nome"), QStringLiteral("Paciente")},
                           dinheiro("Valor Procedimento", "Valor Cobrado"),
                           dinheiro("Valor Filme", "Valor Filme"),
                           dinheiro("Valor UCO", "Valor UCO"),
                           dinheiro("Valor Final Repasse", "Valor Final Repasse"),
                           {QStringLiteral("Nome do Procedimento"), QStringLiteral("Nome do Procedimento")},
                           {QStringLiteral("Op_Fantasia"), QStringLiteral("Convênio")}});
    else
        gPend->setColumns({{QStringLiteral("Con_Codigo"), QStringLiteral("Consulta")},
                           dia("Con_Data", "Data"),
                           {QStringLiteral("Con_Hora"), QStringLiteral("Hora")},
                           {QStringLiteral("Pac_Nome"), QStringLiteral("Paciente")},
                           dinheiro("rec_ValorRecebido", "Valor Recebido"),
                           {QStringLiteral("Op_Fantasia"), QStringLiteral("Convênio")}});
    gPend->model()->setRowColors(
        [](const GridRow &r) { return comTextoBranco(corPendente(r.text(QStringLiteral("Con_Origem")))); });

    auto *gItens = new DatasetGrid(gradeItens, dsItens, this);
    QList<GridColumn> colItens = {{QStringLiteral("Con_Codigo"), QStringLiteral("Consulta")},
                                  dia("Con_Data", "Data"),
                                  {QStringLiteral("Con_Hora"), QStringLiteral("Hora")},
                                  {QStringLiteral("Pac_Nome"), QStringLiteral("Paciente")},
                                  dinheiro("Pro_VrUnit", "Vr. Unit"),
                                  {QStringLiteral("Pro_Qtde"), QStringLiteral("Qtde")},
                                  dinheiro("Pro_VrTotal", "Vt. Total"),
                                  {QStringLiteral("Op_Fantasia"), QStringLiteral("Convênio")},
                                  {QStringLiteral("Rep_TipoEquipe"), QStringLiteral("Tipo")}};
    if (convenio())
        colItens.insert(4, {QStringLiteral("Pro_Nome"), QStringLiteral("Nome do Procedimento")});
    gItens->setColumns(colItens);
    gItens->model()->setRowColors(
        [](const GridRow &r) { return comTextoBranco(corItem(r.text(QStringLiteral("Con_Tipo")))); });

    auto *gLotes = new DatasetGrid(gradeLotes, dsLotes, this);
    gLotes->setColumns({dia("Rep_DataLote", "Data do Lote"),
                        dia("RepDataPagamento", "Data para Pagamento"),
                        {QStringLiteral("Rep_QtdeProcedimentos"), QStringLiteral("Quantidade Ítens")},
                        dinheiro("RepVrTotal", "Valor Total:")});
    gLotes->model()->setRowColors([](const GridRow &r) {
        return comTextoBranco(corLote(r.text(QStringLiteral("Rep_Status")),
                                      r.value(QStringLiteral("RepDataPagamento")).toDate(), Clock::today()));
    });

    // layout
    auto *principal = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    barra->addWidget(new QLabel(QStringLiteral("Selecione o médico:"), this));
    barra->addWidget(medico, 1);
    barra->addWidget(new QLabel(QStringLiteral("Informe a data em que o lote sera pago:"), this));
    barra->addWidget(libera);
    if (convenio()) {
        barra->addWidget(new QLabel(QStringLiteral("Intervalo:"), this));
        barra->addWidget(dataIni);
        barra->addWidget(new QLabel(QStringLiteral("até"), this));
        barra->addWidget(dataFim);
    }
    barra->addWidget(btnPesquisar);
    barra->addWidget(btnCriaLote);
    principal->addLayout(barra);
    principal->addWidget(new QLabel(n.legendaPendentes, this));
    principal->addWidget(gradePendentes, 2);
    auto *somaP = new QHBoxLayout;
    somaP->addWidget(legenda(QStringLiteral("Exame"), Cor::Oliva, this));
    somaP->addWidget(legenda(QStringLiteral("Consulta"), Cor::Verde, this));
    if (convenio())
        somaP->addWidget(legenda(QStringLiteral("Honorário"), Cor::Laranja, this));
    somaP->addStretch(1);
    principal->addLayout(somaP);

    auto *lp = new QGridLayout(painel);
    lp->addWidget(new QLabel(QStringLiteral("Utilize os campos abaixo para incluir outras cobranças. (Pagamento de "
                                            "aluguéis, descontos de impostos, etc.)"),
                             painel),
                  0, 0, 1, 6);
    lp->addWidget(grupoTipo, 1, 0, 2, 1);
    lp->addWidget(new QLabel(QStringLiteral("Descrição:"), painel), 1, 1);
    lp->addWidget(editDescricao, 2, 1);
    lp->addWidget(new QLabel(QStringLiteral("% (Sobre o total)"), painel), 1, 2);
    lp->addWidget(editPerc, 2, 2);
    lp->addWidget(new QLabel(QStringLiteral("Vr. Unit"), painel), 1, 3);
    lp->addWidget(editVrUnit, 2, 3);
    lp->addWidget(new QLabel(QStringLiteral("Qtde:"), painel), 1, 4);
    lp->addWidget(editQtde, 2, 4);
    lp->addWidget(new QLabel(QStringLiteral("Vr. Total"), painel), 1, 5);
    lp->addWidget(editVrTotal, 2, 5);
    lp->addWidget(btnIncluir, 2, 6);
    principal->addWidget(painel);

    auto *cabItens = new QHBoxLayout;
    cabItens->addWidget(
        new QLabel(QStringLiteral("Repasses presentes no lote  (Clique com o botão direito para mais opções)"), this));
    cabItens->addStretch(1);
    cabItens->addWidget(new QLabel(convenio() ? QStringLiteral("Valor Total") : QStringLiteral("Valor Total:"), this));
    cabItens->addWidget(lbSomaPendente);
    principal->addLayout(cabItens);
    principal->addWidget(gradeItens, 2);
    auto *somaL = new QHBoxLayout;
    somaL->addWidget(legenda(QStringLiteral("Exame"), Cor::Oliva, this));
    somaL->addWidget(legenda(QStringLiteral("Consulta"), Cor::Verde, this));
    if (convenio())
        somaL->addWidget(legenda(QStringLiteral("Honorário"), Cor::Laranja, this));
    somaL->addWidget(legenda(QStringLiteral("Imposto"), Cor::Vermelha, this));
    somaL->addWidget(legenda(QStringLiteral("Cobrança"), Cor::Azul, this));
    somaL->addWidget(legenda(QStringLiteral("Recebimento"), Cor::Verdeazulado, this));
    somaL->addStretch(1);
    somaL->addWidget(new QLabel(QStringLiteral("Qtde:"), this));
    somaL->addWidget(lbQtdeLote);
    somaL->addWidget(new QLabel(QStringLiteral("Valor Total:"), this));
    somaL->addWidget(lbValorLote);
    principal->addLayout(somaL);
    principal->addWidget(
        new QLabel(QStringLiteral("Lotes (Somente lotes não pagos) (Clique com o botão direito para mais opções)"), this));
    principal->addWidget(gradeLotes, 1);
    auto *legLotes = new QHBoxLayout;
    legLotes->addWidget(legenda(QStringLiteral("Lote com repasse vencido"), Cor::Vermelha, this));
    legLotes->addWidget(legenda(QStringLiteral("Lote aberto"), Cor::Oliva, this));
    legLotes->addStretch(1);
    principal->addLayout(legLotes);

    // handlers
    Forms::connectHandler(btnPesquisar, &QPushButton::clicked, this, &RepasseAba::pesquisar);
    Forms::connectHandler(btnCriaLote, &QPushButton::clicked, this, &RepasseAba::criaLote);
    Forms::connectHandler(btnIncluir, &QPushButton::clicked, this, &RepasseAba::incluiExtra);
    Forms::connectHandler(acRemoverLote, &QAction::triggered, this, &RepasseAba::removeLote);
    Forms::connectHandler(acOutrasCobrancas, &QAction::triggered, this, [this] { painel->show(); });
    for (QAction *a : {acIncluirSelecionado, acIncluirTodos, acRemoverSelecionado, acRemoverTodos})
        Forms::connectHandler(a, &QAction::triggered, this, [] { RegistryKit::info(kIndisponivel); });
    Forms::connectHandler(gradeLotes, &QTableView::clicked, this, [this] { mostraLote(); });
    for (QRadioButton *r : tipos)
        Forms::connectHandler(r, &QRadioButton::toggled, this, [this] { escolheTipo(); });
    Forms::connectHandler(editPerc, &QLineEdit::textEdited, this, &RepasseAba::calculaPercentual);
    Forms::connectHandler(editVrUnit, &QLineEdit::textChanged, this, &RepasseAba::calculaTotal);
    Forms::connectHandler(editQtde, &QLineEdit::textChanged, this, &RepasseAba::calculaTotal);
    const std::pair<QTableView *, QMenu *> menus[] = {
        {gradePendentes, menuPendentes}, {gradeItens, menuItens}, {gradeLotes, menuLotes}};
    for (const auto &[grade, menu] : menus)
        Forms::connectHandler(grade, &QWidget::customContextMenuRequested, this, [this, grade, menu](const QPoint &p) {
            atualizaMenus();
            menu->popup(grade->viewport()->mapToGlobal(p));
        });
    if (!convenio()) {
        new EnterAvanca(editDescricao, [this] { return editPerc->isVisible() ? editPerc : editVrUnit; });
        new EnterAvanca(editPerc, [this] { return editVrUnit; });
        new EnterAvanca(editVrUnit, [this] { return editQtde; });
    }
}

qint64 RepasseAba::medicoEscolhido() const
{
    return medico->currentText().isEmpty() ? 0 : medico->currentData().toLongLong();
}

qint64 RepasseAba::loteAtual() const
{
    return dsLotes->isOpen() && !dsLotes->isEmpty() ? dsLotes->value(QStringLiteral("Rep_Codigo")).toLongLong() : 0;
}

int RepasseAba::tipoEscolhido() const
{
    for (int i = 0; i < tipos.size(); ++i)
        if (tipos.at(i)->isChecked())
            return i;
    return -1;
}

void RepasseAba::prepara()
{
    for (CatalogDataset *d : {dsPendentes, dsSomaPendente, dsItens, dsSomaLote, dsLotes})
        d->close();
    limpaCampos();
    const QDate hoje = Clock::today();
    libera->setDate(hoje);
    if (convenio()) {
        dataIni->setDate(hoje.addDays(-30));
        dataFim->setDate(hoje);
    }
    dsMedicos->close();
    dsMedicos->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsMedicos->open();
    medico->clear();
    for (dsMedicos->first(); !dsMedicos->eof(); dsMedicos->next())
        medico->addItem(dsMedicos->value(QStringLiteral("Med_Nome")).toString(), dsMedicos->value(QStringLiteral("Med_ID")));
    medico->setCurrentIndex(-1);
    mostraSomas();
    atualizaMenus();
}

void RepasseAba::limpaCampos()
{
    for (QRadioButton *r : tipos) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{editPerc, editDescricao, editVrUnit, editQtde, editVrTotal, btnIncluir})
        w->hide();
    editDescricao->clear();
    editVrUnit->setText(textoMoeda(0));
    editQtde->setText(QStringLiteral("0"));
    editPerc->setText(QStringLiteral("0"));
    editVrTotal->setText(textoMoeda(0));
    painel->hide();
}

void RepasseAba::atualizaMenus()
{
    const bool pendentes = dsPendentes->isOpen() && !dsPendentes->isEmpty();
    acIncluirSelecionado->setEnabled(pendentes);
    acIncluirTodos->setEnabled(pendentes);
    const bool itens = dsItens->isOpen() && !dsItens->isEmpty();
    acRemoverSelecionado->setEnabled(itens);
    acRemoverTodos->setEnabled(itens);
    acOutrasCobrancas->setEnabled(itens);
    acRemoverLote->setEnabled(true);
}

void RepasseAba::mostraSomas()
{
    const auto mostra = [](QLabel *l, CatalogDataset *d, const QString &campo, bool moeda) {
        const QVariant v = d->isOpen() && !d->isEmpty() ? d->value(campo) : QVariant(0);
        l->setText(moeda ? myProcs::FormataMoeda(myProcs::TBRound(v.toDouble(), 2)) : QString::number(v.toLongLong()));
    };
    mostra(lbSomaPendente, dsSomaPendente, QStringLiteral("Valor Total"), true);
    mostra(lbQtdeLote, dsSomaLote, QStringLiteral("Total de Consultas"), false);
    mostra(lbValorLote, dsSomaLote, QStringLiteral("Valor Total"), true);
}

void RepasseAba::abrePendentes(qint64 med)
{
    for (CatalogDataset *d : {dsPendentes, dsSomaPendente}) {
        d->close();
        d->setParam(QStringLiteral("pCliID"), Session.cliId());
        d->setParam(QStringLiteral("pMedID"), med);
        if (convenio()) {
            d->setParam(QStringLiteral("pDataIni"), dataIni->date().toString(Qt::ISODate));
            d->setParam(QStringLiteral("pDataFim"), dataFim->date().toString(Qt::ISODate));
        }
        d->open();
    }
}

void RepasseAba::abreLotes(qint64 med, qint64 atual)
{
    dsLotes->close();
    dsLotes->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsLotes->setParam(QStringLiteral("pMedID"), med);
    dsLotes->setParam(QStringLiteral("pRepStatus"), QStringLiteral("A"));
    dsLotes->setParam(QStringLiteral("pRepOrigem"), letra(m_nomes.origem));
    dsLotes->open();
    if (atual > 0)
        dsLotes->locate(QStringLiteral("Rep_Codigo"), atual);
    mostraLote();
}

void RepasseAba::mostraLote()
{
    const qint64 lote = loteAtual();
    for (CatalogDataset *d : {dsItens, dsSomaLote}) {
        d->close();
        if (lote > 0) {
            d->setParam(QStringLiteral("pCliID"), Session.cliId());
            d->setParam(QStringLiteral("pRepLote"), lote);
            d->open();
        }
    }
    mostraSomas();
    atualizaMenus();
}

void RepasseAba::pesquisar()
{
    const qint64 med = medicoEscolhido();
    if (med <= 0) {
        RegistryKit::info(convenio() ? QStringLiteral("Escolha um médico") : QStringLiteral("Selecione o médico."));
        medico->setFocus();
        return;
    }
    if (convenio() && dataIni->date() > dataFim->date()) {
        Dialogs::messageBox(QStringLiteral("O intervalo entre as datas não confere."), QStringLiteral("VETSREL DIZEZURI"),
                            Dialogs::Icon::Information, Dialogs::Ok);
        dataIni->setFocus();
        return;
    }
    abrePendentes(med);
    abreLotes(med);
    limpaCampos();
}

void RepasseAba::criaLote()
{
    const qint64 med = medicoEscolhido();
    RepasseLotes::NovoLote n;
    n.medId = med;
    n.origem = m_nomes.origem;
    n.liberacao = libera->date();
    n.hoje = Clock::today();
    if (convenio()) {
        n.de = dataIni->date();
        n.ate = dataFim->date();
    }
    const auto r = RepasseLotes::forSession().criaLote(n);
    if (const QString *msg = std::get_if<QString>(&r)) {
        RegistryKit::info(*msg);
        return;
    }
    // the tab shows the doctor of the new lot
    abrePendentes(med);
    abreLotes(med, std::get<qint64>(r));
}

void RepasseAba::removeLote()
{
    const qint64 lote = loteAtual();
    if (lote <= 0)
        return;
    try {
        RepasseLotes::forSession().removeLote(lote);
    } catch (const EDatabaseError &) {
        RegistryKit::error(QStringLiteral("Um erro ocorrreu ao remover o lote."));
    }
    abreLotes(dsLotes->param(QStringLiteral("pMedID")).toLongLong());
}

void RepasseAba::escolheTipo()
{
    const int t = tipoEscolhido();
    for (QWidget *w : std::initializer_list<QWidget *>{editDescricao, editVrUnit, editQtde, editVrTotal, btnIncluir})
        w->setVisible(t >= 0);
    editPerc->setVisible(t == 2);
}

void RepasseAba::calculaPercentual()
{
    const auto perc = myProcs::LeValorMoeda(editPerc->text().trimmed());
    const qint64 total = dsSomaLote->isOpen() && !dsSomaLote->isEmpty()
                             ? qint64(std::llround(dsSomaLote->value(QStringLiteral("Valor Total")).toDouble() * 100.0))
                             : 0;
    editVrUnit->setText(textoMoeda(percentualCentavos(perc.value_or(0), total)));
}

void RepasseAba::calculaTotal()
{
    const qint64 unit = centavos(editVrUnit->text()).value_or(0);
    const int qtde = editQtde->text().toInt();
    editVrTotal->setText(textoMoeda(unit * qtde));
}

void RepasseAba::incluiExtra()
{
    const int tipo = tipoEscolhido();
    const auto aviso = [](const QString &t) {
        Dialogs::messageBox(t, kDormian, Dialogs::Icon::Information, Dialogs::Ok);
    };
    if (tipo < 0)
        return aviso(kMsgSemTipo);
    if (editDescricao->text().isEmpty())
        return aviso(kMsgSemDescricao);
    const auto unit = centavos(editVrUnit->text());
    if (!unit || *unit <= 0)
        return aviso(kMsgSemUnitario);
    const int qtde = editQtde->text().toInt();
    if (qtde <= 0)
        return aviso(kMsgSemQuantidade);
    const qint64 lote = loteAtual();
    if (lote <= 0)
        return;
    RepasseLotes::Extra e;
    e.lote = lote;
    e.tipo = tipo;
    e.descricao = editDescricao->text();
    e.unitarioCentavos = *unit;
    e.quantidade = qtde;
    e.medId = medicoEscolhido();
    e.medNome = medico->currentText();
    e.hoje = Clock::today();
    try {
        if (const auto recusa = RepasseLotes::forSession().incluiExtra(e))
            RegistryKit::info(*recusa);
    } catch (const EDatabaseError &) {
        RegistryKit::info(QStringLiteral("Um erro ocorreu ao salvar as informações."));
    }
    const qint64 med = dsLotes->param(QStringLiteral("pMedID")).toLongLong();
    abrePendentes(med);
    abreLotes(med, lote);
    limpaCampos();
}

TRepasseMedico::TRepasseMedico(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TRepasseMedico"));
    setWindowTitle(QStringLiteral("Repasse Médico"));
    auto *titulo = new QLabel(QStringLiteral("REPASSE MÉDICO"), this);
    QFont f = titulo->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    titulo->setFont(f);
    PageControl1 = nomeado(new QTabWidget(this), "PageControl1");
    particular = new RepasseAba(
        {Origem::Particular, "lkpMedNome", "dtpLibera", nullptr, nullptr, "Button3", "btnCriaLote",
         "gdRepassesDisponiveis", "lbValorTotalPendente", "pnlOutrasCobrancas", "rgTipoCObranca",
         "editDescricaoDespesa", "editPerc", "editVrUnit", "editQtde", "editVrTotal", "btnIncluiDespesa",
         "gbRepasseLote", "lbQtdeLote", "lbValorTotalLote", "DBGrid3", "dsListaMedicoRepasse", "dsRepassePendente",
         "dsSomaNaoRepasse", "dsRepasseLote", "dsRepasseMedico", "dsSomaRepasse",
         QStringLiteral("Abaixo segue lista de repasses particulares pendentes: (Clique com botão direito para mais "
                        "opções)")},
        PageControl1);
    particular->setObjectName(QStringLiteral("TabParticular"));
    convenio = new RepasseAba(
        {Origem::Convenio, "lkpMedicoConvenio", "dtpDataLiberaConvenio", "dtpDataIniConvenio", "dtpDataFimConvenio",
         "Button2", "btnCriaLoteConvenio", "DBGrid1", "lbValorTotalPendenteConvenio", "pnlOutrasCobrancasConvenio",
         "rgTipoConvenioCobranca", "editDescricaoCobranca", "editPercCobranca", "editVrunitCobranca",
         "editQtdeCobranca", "editVrtotalCobranca", "btnIncluirConvenio", "DBGrid2", "lbQtdeLoteConvenio",
         "lbValorTotalLoteConvenio", "DBGrid5", "dsListaMedicoRepasseConvenio", "dsConvenioRepassePendente",
         "dsSomaConvenioNaoRepasse", "dsRepasseLoteConvenio", "dsRepasseConvenio", "dsSomaRepasseConvenio",
         QStringLiteral("Abaixo segue lista de repasses de convênios pendentes: (clique com o botão direito para mais "
                        "opções)")},
        PageControl1);
    convenio->setObjectName(QStringLiteral("TabConvenio"));
    TabPagamento = new QWidget(PageControl1);
    TabPagamento->setObjectName(QStringLiteral("TabPagamento"));
    PageControl1->addTab(particular, QStringLiteral("Repasse Particular"));
    PageControl1->addTab(convenio, QStringLiteral("Repasse Convênio"));
    PageControl1->addTab(TabPagamento, QStringLiteral("Efetuar pagamento de Repasses"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(titulo);
    l->addWidget(PageControl1, 1);
    FormShow();
}

void TRepasseMedico::FormShow()
{
    particular->prepara();
    convenio->prepara();
}
