/*
 * Edits an operator's rules for two guides, each on its own tab, through one table of fields.
 * While the tabs are built, flag, tamanho and padrao create widgets and record them in m_campos
 * with origin, column and kind; limpa, carrega and valores later walk that table, so a rule is
 * described in one place. The origins share many column names, so the loops filter by origin. The
 * first show loads both tabs, and salvar hands the rules over in one call. The default procedure
 * code is kept outside the table and handled separately.
 */
#include "frmConfigurarGuias.h"

#include "Clock.h"
#include "ConfiguraGuias.h"
#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "GuiaAntigaCodigos.h"
#include "Guarded.h"
#include "RegistryKit.h"
#include "Session.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using GuiaAntigaCodigos::ListaPadrao;

namespace {

// Origin of a field and of its stored rules: C for the consultation tab, E for SP/SADT. The column
// name alone is not enough, since CfgDiretaLote, for one, exists under both.
const QString kC = QStringLiteral("C");
const QString kE = QStringLiteral("E");

DbConnection &conexaoConfigurar()
{
    return *DmClinica->UniConnectionCliente;
}

} // namespace

TConfigurarGuias::TConfigurarGuias(const frmConfigurarGuias::Operadora &operadora, QWidget *parent)
    : QDialog(parent), m_operadora(operadora)
{
    setObjectName(QStringLiteral("TConfigurarGuias"));
    setWindowTitle(QStringLiteral("Configurar Guias"));
    // Must run before connectHandlers, which needs the save button, the code box and
    // m_codigoPadrao created here.
    buildLayout();
    connectHandlers();
}

TConfigurarGuias::~TConfigurarGuias() = default;

void TConfigurarGuias::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    Forms::addTitle(root, this, QStringLiteral("CONFIGURAÇÕES DE GUIAS"));
    auto *topo = new QHBoxLayout;
    lbOperadora = new QLabel(QStringLiteral("Operadora: ") + m_operadora.fantasia, this);
    lbOperadora->setObjectName(QStringLiteral("lbOperadora"));
    topo->addWidget(lbOperadora, 1);
    // Not auto-default, so Enter in the code box looks the code up without saving.
    btnSalvar = Forms::barButton(this, topo, "btnSalvar", QStringLiteral("Salvar"), Forms::BarButtonNoAutoDefault);
    root->addLayout(topo);

    pgGuias = new QTabWidget(this);
    pgGuias->setObjectName(QStringLiteral("pgGuias"));
    pgGuias->addTab(abaConsulta(), QStringLiteral("Guia de Consulta"));
    pgGuias->addTab(abaSADT(), QStringLiteral("Guia SP/SADT"));
    Forms::addList(root, pgGuias);
}

// Adds a yes/no rule: the check box on the tab and its entry in m_campos. The tab must already
// have a layout, which novaAba provides.
QCheckBox *TConfigurarGuias::flag(QWidget *aba, const QString &origem, const char *nome, const QString &legenda,
                                  const char *coluna)
{
    auto *c = new QCheckBox(legenda, aba);
    c->setObjectName(QLatin1String(nome));
    aba->layout()->addWidget(c);
    Campo campo{origem, QLatin1String(coluna), Tipo::Flag};
    campo.check = c;
    m_campos << campo;
    return c;
}

// Adds a length rule as two fields in one row: a check box saying whether the limit applies and a
// spin box with the limit. They go to separate columns, for instance S in CfgNumCatTamMax and 17
// in CfgNumCatTamMaxNum. maximo changes the caption and nothing else.
QWidget *TConfigurarGuias::tamanho(QWidget *aba, const QString &origem, const char *check, const QString &legenda,
                                   const char *coluna, const char *edit, const char *numero, bool maximo)
{
    auto *linha = new QWidget(aba);
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    auto *c = new QCheckBox(legenda, linha);
    c->setObjectName(QLatin1String(check));
    auto *s = new QSpinBox(linha);
    s->setObjectName(QLatin1String(edit));
    // A stored number outside this range is brought to the nearest end when carrega sets it, so a
    // 0 shows as 1.
    s->setRange(1, 20);
    h->addWidget(c, 1);
    h->addWidget(Forms::labelled(
        linha, maximo ? QStringLiteral("Tamanho máximo entre 1 e 20:") : QStringLiteral("Tamanho minimo entre 1 e 20:"),
        s));
    aba->layout()->addWidget(linha);
    Campo f{origem, QLatin1String(coluna), Tipo::Flag};
    f.check = c;
    m_campos << f;
    Campo n{origem, QLatin1String(numero), Tipo::Tamanho};
    n.tamanho = s;
    m_campos << n;
    return linha;
}

// Adds a default value chosen with radio buttons. What is stored is the button's position in the
// list of texts, so lista is kept in the field for carrega to check that position against.
QGroupBox *TConfigurarGuias::padrao(QWidget *aba, const QString &origem, const char *nome, const QString &titulo,
                                    const char *coluna, int lista, int colunas)
{
    Campo campo{origem, QLatin1String(coluna), Tipo::Padrao};
    campo.lista = lista;
    // radioGroup fills campo.botoes, so the field is recorded after this call: appending copies
    // it, and buttons added later would be missing from the table.
    QGroupBox *g =
        Forms::radioGroup(aba, nome, titulo, GuiaAntigaCodigos::lista(ListaPadrao(lista)), colunas, &campo.botoes);
    aba->layout()->addWidget(g);
    m_campos << campo;
    return g;
}

namespace {

// Builds a scrollable page and gives the caller two widgets: the returned one receives the fields,
// and area is what goes into the tab control.
QWidget *novaAba(QWidget *pai, const char *nome, QScrollArea **area)
{
    *area = new QScrollArea(pai);
    (*area)->setWidgetResizable(true);
    auto *aba = new QWidget;
    aba->setObjectName(QLatin1String(nome));
    // The layout has to be in place before setWidget, or the contents would not become visible.
    // aba has no parent until then; setWidget makes the scroll area its owner.
    new QVBoxLayout(aba);
    (*area)->setWidget(aba);
    return aba;
}

} // namespace

// The order of the calls is the order on the screen. Loading and saving go by column name and do
// not depend on it.
QWidget *TConfigurarGuias::abaConsulta()
{
    QScrollArea *area = nullptr;
    QWidget *a = novaAba(this, "tsGuiaConsulta", &area);
    flag(a, kC, "ckbGuiaConDiretoLote", QStringLiteral("Guia vai direto para o lote"), "CfgDiretaLote");
    flag(a, kC, "ckbConPreenchimentoObrigatorio",
         QStringLiteral("Obrigatório o preenchimento da guia (presente ou realizada)"), "CfgObrigatorioPreenche");
    flag(a, kC, "ckbConNumcatObrig", QStringLiteral("Obrigatório o número da carteirinha"), "CfgNumCartao");
    flag(a, kC, "ckbConcarteirinhaSomenteNumeros", QStringLiteral("Carteirinha deve conter somente números"),
         "CfgNumCatSoNum");
    tamanho(a, kC, "ckbConCarteirinhaTamMax", QStringLiteral("Definir tamanho máximo da carteirinha"),
            "CfgNumCatTamMax", "editConCatTamMax", "CfgNumCatTamMaxNum", true);
    tamanho(a, kC, "ckbConCarteirinhaTamMin", QStringLiteral("Definir tamanho mínimo da carteirinha"),
            "CfgNumCatTamMin", "editConCatTamMin", "CfgNumCatTamMinNum", false);
    flag(a, kC, "ckbConValidCarteira", QStringLiteral("Obrigatória a validade da carteirinha"), "CfgValidade");
    flag(a, kC, "ckbConNumGuiaPrestAutomatico",
         QStringLiteral("O número da guia do prestador é fornecido pelo sistema."), "CfgNumGuiaPrest");
    flag(a, kC, "ckbConNumGuiaAtribPrest",
         QStringLiteral("O Número da guia atribuido pela operadora é igual ao prestador."), "CfgNumGuiaAtOp");
    flag(a, kC, "ckbConNumGuiaAtribuidoObrig", QStringLiteral("O Número da guia atribuído é obrigatório"),
         "CfgNumGuiaAtOpObrig");
    flag(a, kC, "ckbConNumAtribuidoSoNum", QStringLiteral("O Número da guia atribuído deve conter somente números"),
         "CfgNumGuiaAtOpNum");
    tamanho(a, kC, "ckbConNumMaxAtrib", QStringLiteral("Definir tamanho máximo do número atribuído"),
            "CfgNumGuiaAtOpMax", "editConNumMaxAtrib", "CfgNumGuiaAtOpMaxNum", true);
    tamanho(a, kC, "ckbConNumMinAtrib", QStringLiteral("Definir tamanho minimo do número atribuído"),
            "CfgNumGuiaAtOpMin", "editConNumMinAtrib", "CfgNumGuiaAtOpMinNum", false);
    flag(a, kC, "ckbConIndicaAcidente", QStringLiteral("Obrigatório preenchimento da indicação de acidente"),
         "CfgIndicaAcidente");
    padrao(a, kC, "rgConIndicaAcidente", QStringLiteral("Valor padrão para a indicação de acidente."),
           "CfgIndicaAcidentePadrao", int(ListaPadrao::Acidente), 3);
    flag(a, kC, "ckbConTipoConsulta", QStringLiteral("Obrigatório preenchimento do tipo de consulta"),
         "CfgTipoConsulta");
    padrao(a, kC, "rbConTipoConsulta", QStringLiteral("Valor padrão para o tipo de consulta"), "CfgTipoConsultaPadrao",
           int(ListaPadrao::TipoConsultaC), 3);
    // Kept in a member because, besides being a field of the table, it governs the code box below:
    // unticking it clears the code.
    m_codigoPadrao = flag(a, kC, "ckbConCodigoProPadrao",
                          QStringLiteral("Marque aqui caso queira que o sistema sempre utilize este código de "
                                         "procedimento como padrão"),
                          "CfgCodigoProcedPadrao");
    // The code box is not put in m_campos. limpa, carrega and valores each have a branch for
    // origin C that deals with it.
    auto *linha = new QWidget(a);
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    editConCodigoPadrao = Forms::lineEdit(linha, "editConCodigoPadrao");
    editConCodigoPadrao->setMaxLength(10);
    // Up to ten digits, with none required: empty text is acceptable, so Enter is also reported
    // for an empty box, which buscaCodigo ignores.
    editConCodigoPadrao->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), editConCodigoPadrao));
    lbNomeProcedimento = new QLabel(ConfiguraGuias::semProcedimento(), linha);
    lbNomeProcedimento->setObjectName(QStringLiteral("lbNomeProcedimento"));
    h->addWidget(editConCodigoPadrao);
    h->addWidget(lbNomeProcedimento, 1);
    a->layout()->addWidget(linha);
    // The cast holds because novaAba installs a QVBoxLayout; the stretch keeps the rows at the top
    // of a tall window.
    static_cast<QVBoxLayout *>(a->layout())->addStretch(1);
    return area;
}

// Many columns have the same names as on the consultation tab and are kept apart by origin E. The
// rules for the main guide number, the password and the closing reason exist only here.
QWidget *TConfigurarGuias::abaSADT()
{
    QScrollArea *area = nullptr;
    QWidget *a = novaAba(this, "tsGuiaSADT", &area);
    flag(a, kE, "ckbSADTDiretoLote", QStringLiteral("Guia vai direto para o lote"), "CfgDiretaLote");
    flag(a, kE, "ckbSADTObrigatorioPreenchimento",
         QStringLiteral("Obrigatório o preenchimento da guia (presente ou realizada)"), "CfgObrigatorioPreenche");
    flag(a, kE, "ckbSADTObrigatorioNumCarteirinha", QStringLiteral("Obrigatório o número da carteirinha"),
         "CfgNumCartao");
    flag(a, kE, "ckbSADTCarteirinhaSoNumeros", QStringLiteral("Carteirinha deve conter somente números"),
         "CfgNumCatSoNum");
    tamanho(a, kE, "ckbSADTCarteirinhaMax", QStringLiteral("Definir tamanho máximo da carteirinha"), "CfgNumCatTamMax",
            "editSADTCarteirinhaMaxNum", "CfgNumCatTamMaxNum", true);
    tamanho(a, kE, "ckbSADTCarteirinhaMin", QStringLiteral("Definir tamanho mínimo da carteirinha"), "CfgNumCatTamMin",
            "editSADTCarteirinhaMinNum", "CfgNumCatTamMinNum", false);
    flag(a, kE, "ckbSADTValidadeCarteirinhaObrig", QStringLiteral("Obrigatória a validade da carteirinha"),
         "CfgValidade");
    flag(a, kE, "ckbSADTNumGuiaAUtomatico", QStringLiteral("O número da guia do prestador é fornecido pelo sistema."),
         "CfgNumGuiaPrest");
    flag(a, kE, "ckbSADTNumGuiaATPrest",
         QStringLiteral("O Número da guia atribuido pela operadora é igual ao prestador."), "CfgNumGuiaAtOp");
    flag(a, kE, "ckbSADTNumGuiaATObrig", QStringLiteral("O Número da guia atribuído é obrigatório"),
         "CfgNumGuiaAtOpObrig");
    flag(a, kE, "ckbSADTNumGuiaATSoNumeros", QStringLiteral("O Número da guia atribuído deve conter somente números"),
         "CfgNumGuiaAtOpNum");
    tamanho(a, kE, "ckbSADTNumGuiaAtMax", QStringLiteral("Definir tamanho máximo do número atribuído"),
            "CfgNumGuiaAtOpMax", "editNumGuiaATMaxNum", "CfgNumGuiaAtOpMaxNum", true);
    tamanho(a, kE, "ckbSADTNumGuiaATMin", QStringLiteral("Definir tamanho minimo do número atribuído"),
            "CfgNumGuiaAtOpMin", "editNumGuiaATMinNum", "CfgNumGuiaAtOpMinNum", false);
    flag(a, kE, "ckbSADTNumGuiaPrinObrig", QStringLiteral("O Número da guia principal é obrigatório"),
         "CfgNumGuiaPrin");
    flag(a, kE, "ckbSADTNumGuiaPrinSoNum", QStringLiteral("O Número da guia principal deve conter somente números"),
         "CfgNumGuiaPrinSoNum");
    tamanho(a, kE, "ckbSADTNumGuiaPrinMax", QStringLiteral("Definir tamanho máximo do número principal"),
            "CfgNumGuiaPrinMax", "editNumGuiaPrinMaxNum", "CfgNumGuiaPrinMaxNum", true);
    tamanho(a, kE, "ckbSADTNumGuiaPrinMin", QStringLiteral("Definir tamanho minimo do número principal"),
            "CfgNumGuiaPrinMin", "editNumGuiaPrinMinNum", "CfgNumGuiaPrinMinNum", false);
    flag(a, kE, "ckbSADTSenhaObrigatoria", QStringLiteral("A senha é obrigatória/Validade Obrigatória"), "CfgSenha");
    flag(a, kE, "ckbSenhaSoNum", QStringLiteral("A senha deve conter somente números"), "CfgSenhaSoNum");
    tamanho(a, kE, "ckbSenhaMax", QStringLiteral("Definir tamanho máximo do a senha"), "CfgSenhaMax", "editSenhaMaxNum",
            "CfgSenhaMaxNum", true);
    tamanho(a, kE, "ckbSADTSenhaMin", QStringLiteral("Definir tamanho minimo da senha"), "CfgSenhaMin",
            "editSenhaMinNum", "CfgSenhaMinNum", false);
    flag(a, kE, "ckbSADTDataAutorizObrigatoria", QStringLiteral("Data da autorização é obrigatória"), "CfgDataAutoriz");
    flag(a, kE, "ckbSADTSolicitanteAgendado", QStringLiteral("Solicitante é sempre o médico agendado"),
         "CfgSolicitanteMedAgendado");
    flag(a, kE, "ckbSADTCaraterAtendimento", QStringLiteral("Obrigatório preenchimento do tipo de atendimento"),
         "CfgCaraterAtend");
    padrao(a, kE, "rgSADTCaraterAtendimento", QStringLiteral("Valor padrão para o tipo de atendimento"),
           "CfgCaraterAtendPadrao", int(ListaPadrao::TipoAtendimento), 3);
    flag(a, kE, "ckbSADTDataSolicitaObrig", QStringLiteral("Data da solicitação é obrigatória"), "CfgDataSolicitacao");
    flag(a, kE, "ckbSADTIndicaClinica", QStringLiteral("Indicação clínica é obrigatória"), "CfgIndicacaoClinica");
    // On this tab the accident indication goes to CfgTipoAtendimento, while the consultation tab
    // keeps it in CfgIndicaAcidente; the type of attendance above goes to CfgCaraterAtend. The
    // pairing in these calls decides, not the column's name.
    flag(a, kE, "ckbSADTIndicaAcidente", QStringLiteral("Obrigatório preenchimento da indicação de acidente"),
         "CfgTipoAtendimento");
    padrao(a, kE, "rbIndicaAcidente", QStringLiteral("Valor padrão para a indicação de acidente"),
           "CfgTipoAtendimentoPadrao", int(ListaPadrao::Acidente), 3);
    flag(a, kE, "ckbSADTTipoConsulta", QStringLiteral("Obrigatório preenchimento do tipo de consulta"), "CfgTipoCst");
    // This list is TipoConsultaE, not the TipoConsultaC of the other tab, so a stored position has
    // to be read with the list of its own origin.
    padrao(a, kE, "rbTipoConsulta", QStringLiteral("Valor padrão para o tipo de consulta"), "CfgTipoCstPadrao",
           int(ListaPadrao::TipoConsultaE), 3);
    flag(a, kE, "ckbSADTMotivoEncerramento", QStringLiteral("Obrigatório o preenchimento do motivo de encerramento"),
         "CfgMotEncerra");
    static_cast<QVBoxLayout *>(a->layout())->addStretch(1);
    return area;
}

void TConfigurarGuias::connectHandlers()
{
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, [this] { salvar(); });
    Forms::connectHandler(editConCodigoPadrao, &QLineEdit::returnPressed, this, [this] { buscaCodigo(); });
    // toggled also fires when code changes the box, so limpa can set off codigoPadraoMarcado. The
    // stored code survives loading because carrega fills it in after the flags.
    Forms::connectHandler(m_codigoPadrao, &QCheckBox::toggled, this, [this](bool m) { codigoPadraoMarcado(m); });
}

void TConfigurarGuias::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrado)
        return;
    // Set before loading, so a later show does not read the database again over unsaved changes.
    m_mostrado = true;
    Forms::guarded([this] {
        carrega(kC);
        carrega(kE);
    });
}

// Puts one tab back to its defaults: boxes unticked, lengths at 1, first option chosen. The other
// tab is left as it is.
void TConfigurarGuias::limpa(const QString &origem)
{
    for (const Campo &c : std::as_const(m_campos)) {
        if (c.origem != origem)
            continue;
        if (c.check)
            c.check->setChecked(false);
        if (c.tamanho)
            c.tamanho->setValue(1);
        if (!c.botoes.isEmpty())
            c.botoes.first()->setChecked(true);
    }
    if (origem == kC) {
        editConCodigoPadrao->clear();
        lbNomeProcedimento->setText(ConfiguraGuias::semProcedimento());
    }
}

void TConfigurarGuias::carrega(const QString &origem)
{
    // Starting from the defaults also settles what the user sees when no rules are stored for this
    // operator and origin.
    limpa(origem);
    const ConfiguraGuia::Restricoes r =
        ConfiguraGuia::le(conexaoConfigurar(), Session.cliId(), m_operadora.opId, origem);
    if (!r.existe())
        return;
    for (const Campo &c : std::as_const(m_campos)) {
        if (c.origem != origem)
            continue;
        switch (c.tipo) {
        case Tipo::Flag:
            c.check->setChecked(r.sim(c.coluna));
            break;
        case Tipo::Tamanho:
            c.tamanho->setValue(r.numero(c.coluna));
            break;
        case Tipo::Padrao:
            // botoes.at needs an index that exists, so the stored value goes through posicaoValida
            // for the field's list instead of being used directly.
            c.botoes.at(GuiaAntigaCodigos::posicaoValida(ListaPadrao(c.lista), r.linha.value(c.coluna)))
                ->setChecked(true);
            break;
        }
    }
    if (origem == kC) {
        // the stored code is shown as it is; the box refuses only what is typed
        editConCodigoPadrao->setText(r.texto(QStringLiteral("CfgCodigoProcedimentoNum")));
        // A blank code is not looked up; the label keeps the text limpa gave it.
        if (!editConCodigoPadrao->text().trimmed().isEmpty())
            procuraCodigo(editConCodigoPadrao->text());
    }
}

// Looks the code up for this clinic and operator and updates the label whether or not it is found.
// salvar uses the result; buscaCodigo and carrega need just the label.
bool TConfigurarGuias::procuraCodigo(const QString &codigo)
{
    const std::optional<QString> nome =
        ConfiguraGuias::procedimento(conexaoConfigurar(), Session.cliId(), m_operadora.opId, codigo.trimmed());
    lbNomeProcedimento->setText(nome ? *nome : ConfiguraGuias::semProcedimento());
    return nome.has_value();
}

void TConfigurarGuias::buscaCodigo()
{
    if (editConCodigoPadrao->text().trimmed().isEmpty())
        return;
    procuraCodigo(editConCodigoPadrao->text());
}

// Unticking discards the code and its name; ticking changes nothing, and the user fills the code
// in afterwards.
void TConfigurarGuias::codigoPadraoMarcado(bool marcado)
{
    if (marcado)
        return;
    editConCodigoPadrao->clear();
    lbNomeProcedimento->setText(ConfiguraGuias::semProcedimento());
}

// Reads one tab into a map from column to value: S or N for a check box, the number for a length,
// the position for a choice. The origins need separate maps, since a shared column such as
// CfgValidade would overwrite itself in a single one.
QVariantMap TConfigurarGuias::valores(const QString &origem) const
{
    QVariantMap v;
    for (const Campo &c : m_campos) {
        if (c.origem != origem)
            continue;
        switch (c.tipo) {
        case Tipo::Flag:
            v[c.coluna] = c.check->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
            break;
        case Tipo::Tamanho:
            v[c.coluna] = c.tamanho->value();
            break;
        case Tipo::Padrao: {
            // With the third button checked, k ends as 2; with none checked it stays 0, the first
            // option, which is also the default set by limpa.
            int k = 0;
            for (int i = 0; i < c.botoes.size(); ++i)
                if (c.botoes.at(i)->isChecked())
                    k = i;
            v[c.coluna] = k;
            break;
        }
        }
    }
    // With the flag off no code is handed over, even if the box shows one, as it can after loading
    // a code stored with the flag off.
    if (origem == kC)
        v[QStringLiteral("CfgCodigoProcedimentoNum")] =
            m_codigoPadrao->isChecked() ? editConCodigoPadrao->text().trimmed() : QString();
    return v;
}

// Hands the SP/SADT rules over whatever the outcome of the consultation check, which decides about
// the consultation rules alone. The dialog stays open afterwards.
void TConfigurarGuias::salvar()
{
    const QString codigo = editConCodigoPadrao->text().trimmed();
    const bool marcado = m_codigoPadrao->isChecked();
    // the code stored is the code checked: the typed one is looked up now
    const bool encontrado = marcado && !codigo.isEmpty() && procuraCodigo(codigo);
    // encontrado is also false when the flag is off or the code blank, because the lookup is then
    // skipped; the other two arguments tell these cases from a code that was not found.
    const ConfiguraGuias::Consulta consulta = ConfiguraGuias::confereConsulta(marcado, codigo, encontrado);
    if (consulta != ConfiguraGuias::Consulta::Grava)
        RegistryKit::info(ConfiguraGuias::mensagem(consulta));
    // No lookup ran in this case, so an earlier name could still be on the label.
    if (!marcado)
        lbNomeProcedimento->setText(ConfiguraGuias::semProcedimento());

    const QDate hoje = Clock::today();
    const qint64 cli = Session.cliId();
    // An empty optional means that there are no consultation rules to write this time.
    const std::optional<QVariantMap> consultaGravada =
        consulta == ConfiguraGuias::Consulta::Grava ? std::optional<QVariantMap>(valores(kC)) : std::nullopt;
    ConfiguraGuias::gravaRegras(conexaoConfigurar(), cli, m_operadora.opId, consultaGravada, valores(kE), hoje);
    RegistryKit::info(ConfiguraGuias::mensagemGravadas(consulta == ConfiguraGuias::Consulta::Grava));
}
