/*
 * Shows a row of coded values as radio buttons and hands back the chosen code; what differs
 * between pickers lives in a CodigoSeletorLinha, not in subclasses. The SeletoresCodigo functions
 * build those rows from the GuiaCodigos tables, and the constructor turns one row into widgets. An
 * item's position in the row is also its button id, and that shared number links the preset, the
 * removal of items and the result. restringeVersao has to run before the dialog is shown, because
 * showEvent tests the current code against the items still offered.
 */
#include "CodigoSeletor.h"

#include "Guarded.h"
#include "GuiaCodigos.h"
#include "TissDominios.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

// The row is copied into m_linha, so a caller may pass the temporary that a SeletoresCodigo
// function returns.
TCodigoSeletor::TCodigoSeletor(const CodigoSeletorLinha &linha, const QString &atual, QWidget *parent)
    : TSeletorTexto(atual, parent), m_linha(linha)
{
    setObjectName(linha.classe);
    setWindowTitle(linha.titulo);

    auto *principal = new QVBoxLayout(this);
    auto *Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *painel = new QHBoxLayout(Panel1);
    auto *Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(48, 48));
    Image1->setAlignment(Qt::AlignTop);
    painel->addWidget(Image1);

    auto *direita = new QVBoxLayout;
    if (!linha.notas.isEmpty()) {
        auto *Label1 = new QLabel(linha.notas.join(QLatin1Char('\n')), Panel1);
        Label1->setObjectName(QStringLiteral("Label1"));
        direita->addWidget(Label1);
    }
    RadioGroup1 = new QGroupBox(linha.tituloGrupo, Panel1);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto *grupo = new QVBoxLayout(RadioGroup1);
    m_botoes = new QButtonGroup(this);
    for (int i = 0; i < linha.itens.size(); ++i) {
        auto *r = new QRadioButton(linha.itens.at(i).second, RadioGroup1);
        r->setObjectName(QStringLiteral("item%1").arg(i));
        // The explicit id is the item's position, so checkedId() can index m_linha.itens directly.
        // Ids handed out by Qt itself are negative and could not.
        m_botoes->addButton(r, i);
        grupo->addWidget(r);
    }
    direita->addWidget(RadioGroup1);
    painel->addLayout(direita);
    principal->addWidget(Panel1);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnSelecionar = new QPushButton(QStringLiteral("Selecionar"), this);
    btnSelecionar->setObjectName(QStringLiteral("btnSelecionar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(btnSelecionar);
    botoes->addWidget(btnFechar);
    principal->addLayout(botoes);

    Forms::connectHandler(btnSelecionar, &QPushButton::clicked, this, [this] { selecionar(); });
    // Leaves without going through aceita, which keeps closing apart from choosing the empty code.
    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, [this] { reject(); });

    // Fixed size, centred on its parent (Qt centres a dialog on its parent window).
    principal->setSizeConstraint(QLayout::SetFixedSize);
}

// Codes are compared as exact text and the first match wins: "4" does not find an item coded "04".
int TCodigoSeletor::indiceDoCodigo(const CodigoSeletorLinha &linha, const QString &codigo)
{
    // An empty code gives 0 in a row that opens with an item such as "Nenhuma", and -1 in a row
    // without one, where no button is marked.
    if (codigo.isEmpty())
        return linha.vazioMarcaPrimeiro ? 0 : -1;
    for (int i = 0; i < linha.itens.size(); ++i)
        if (linha.itens.at(i).first == codigo)
            return i;
    return -1;
}

void TCodigoSeletor::restringeVersao(int versao)
{
    // Without a TISS type, or for a version with no text or no available domain data, there is
    // nothing to test the codes against, so every item stays as it is.
    if (m_linha.dominio.isEmpty() || TissDominios::textoVersao(versao).isEmpty() || !TissDominios::disponivel(versao))
        return;
    for (int i = 0; i < m_linha.itens.size(); ++i) {
        const QString &codigo = m_linha.itens.at(i).first;
        // The empty code means "nothing" and belongs to no domain, so its item survives in every
        // version. The last test keeps an index from entering m_retirados twice when this is
        // called again.
        if (codigo.isEmpty() || TissDominios::aceita(versao, m_linha.dominio, codigo) || m_retirados.contains(i))
            continue;
        m_retirados << i;
        // The button is hidden, not deleted, and m_linha.itens keeps its entry, so the ids of the
        // remaining buttons still match their positions. With the layout's fixed size, the dialog
        // closes up around the items left.
        if (QAbstractButton *b = m_botoes->button(i)) {
            b->setChecked(false);
            b->setEnabled(false);
            b->hide();
        }
    }
}

bool TCodigoSeletor::oferecido(int indice) const
{
    // The range test comes first so that the -1 of indiceDoCodigo can be passed in directly and
    // counts as not offered.
    return indice >= 0 && indice < m_linha.itens.size() && !m_retirados.contains(indice);
}

int TCodigoSeletor::indiceMarcado() const
{
    return m_botoes->checkedId();
}

// Marks the button whose id is indice and clears the others. Since ids start at 0, -1 matches none
// and empties the group.
void TCodigoSeletor::marca(int indice)
{
    // An exclusive group cannot be emptied by unchecking its button.
    m_botoes->setExclusive(false);
    for (QAbstractButton *b : m_botoes->buttons())
        b->setChecked(m_botoes->id(b) == indice);
    // Exclusivity has to return before the user clicks, or two items could stay marked together.
    m_botoes->setExclusive(true);
}

// Every showing presets the current code's item.
void TCodigoSeletor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const int i = indiceDoCodigo(m_linha, atual());
    // A code the version no longer accepts would otherwise mark a hidden button, and "Selecionar"
    // would return it unseen.
    marca(oferecido(i) ? i : -1);
}

void TCodigoSeletor::selecionar()
{
    const int i = indiceMarcado();
    // "Selecionar" with nothing marked returns the empty text, the same result as picking an item
    // with an empty code.
    aceita(i < 0 ? QString() : m_linha.itens.at(i).first);
}

namespace SeletoresCodigo {
namespace {
// Builds the (code, text) pairs in the order of the GuiaCodigos table. A non-empty vazio adds an
// item with an empty code in front, which shifts the first real code from index 0 to index 1.
QList<QPair<QString, QString>> itensDe(GuiaCodigos::Conjunto c, const QString &vazio = {})
{
    QList<QPair<QString, QString>> itens;
    if (!vazio.isEmpty())
        itens.append({QString(), vazio});
    for (const GuiaCodigos::Item &i : GuiaCodigos::itens(c))
        itens.append({i.codigo, GuiaCodigos::descricao(c, i.codigo)});
    return itens;
}
} // namespace

// The flag true goes with the "Nenhuma" text: itensDe puts that item at index 0, which is where
// indiceDoCodigo sends an empty code. Change the two together.
CodigoSeletorLinha indicadorCoberturaEspecial()
{
    return {
        QStringLiteral("TIndicadorCoberturaEspecial"),
        QStringLiteral("Indicador de Cobertura Especial"),
        QStringLiteral("Indicador de Cobertura Especial:"),
        {QStringLiteral("Opcional, deve ser preenchido nos casos de atendimento ambulatorial em planos de cobertura"),
         QStringLiteral("exclusivamente hospitalar, a gestantes ou no pré e pós operatório.")},
        itensDe(GuiaCodigos::Conjunto::CoberturaEspecial, QStringLiteral("Nenhuma")),
        true,
        GuiaCodigos::dominio(GuiaCodigos::Conjunto::CoberturaEspecial)};
}

// No empty item here, hence the flag false: with it true, a guide without a code would open with
// the first real code marked.
CodigoSeletorLinha regimeInternacao()
{
    return {QStringLiteral("TRegimeInternacao"),
            QStringLiteral("Regime de Atendimento"),
            QStringLiteral("Regime de Atendimento"),
            {},
            itensDe(GuiaCodigos::Conjunto::RegimeAtendimento),
            false,
            GuiaCodigos::dominio(GuiaCodigos::Conjunto::RegimeAtendimento)};
}

CodigoSeletorLinha indicacaoAcidente()
{
    return {QStringLiteral("TIndicacaoAcidente"),
            QStringLiteral("Indicação de Acidente (Acidente ou Doença Relacionada)"),
            QStringLiteral("Indicação de Acidente (Acidente ou Doença Relacionada)"),
            {},
            itensDe(GuiaCodigos::Conjunto::IndicacaoAcidente),
            false,
            GuiaCodigos::dominio(GuiaCodigos::Conjunto::IndicacaoAcidente)};
}

CodigoSeletorLinha saudeOcupacional()
{
    return {
        QStringLiteral("TSaudeOcupacional"),
        QStringLiteral("Saúde Ocupacional"),
        QStringLiteral("Saúde Ocupacional"),
        {QStringLiteral("Opcional, deve ser preenchido nos casos de atendimentos referentes a saúde ocupacional do"),
         QStringLiteral("beneficiário.")},
        itensDe(GuiaCodigos::Conjunto::SaudeOcupacional, QStringLiteral("Nenhuma")),
        true,
        GuiaCodigos::dominio(GuiaCodigos::Conjunto::SaudeOcupacional)};
}

CodigoSeletorLinha tipodeConsulta()
{
    return {QStringLiteral("TTipodeConsulta"),
            QStringLiteral("Tipo de Consulta"),
            QStringLiteral("Tipo de Consulta:"),
            {},
            itensDe(GuiaCodigos::Conjunto::TipoConsulta),
            false,
            GuiaCodigos::dominio(GuiaCodigos::Conjunto::TipoConsulta)};
}

CodigoSeletorLinha motivoEncerramento()
{
    return {QStringLiteral("TMotivoDoEncerrameentoAtendimento"),
            QStringLiteral("Motivo do Encerramento do Atendimento (Somente se Óbito)"),
            QStringLiteral("Motivo do Encerramento do Atendimento"),
            {},
            itensDe(GuiaCodigos::Conjunto::MotivoEncerramento, QStringLiteral("Não informar")),
            true,
            GuiaCodigos::dominio(GuiaCodigos::Conjunto::MotivoEncerramento)};
}

// The note's two adjacent literals form a single list entry, so it shows as one line, unlike the
// two-entry notes of the rows above.
CodigoSeletorLinha tipoAtendimento()
{
    return {QStringLiteral("TTipoAtendimento"),
            QStringLiteral("Tipo de Atendimento"),
            QStringLiteral("Tipo de Atendimento"),
            {QStringLiteral("Informe o tipo de atendimento (Para o tipo 04- Consulta deve ser informado também  o "
                            "tipo de consulta)")},
            itensDe(GuiaCodigos::Conjunto::TipoAtendimento),
            false,
            GuiaCodigos::dominio(GuiaCodigos::Conjunto::TipoAtendimento)};
}

QList<CodigoSeletorLinha> todas()
{
    return {indicadorCoberturaEspecial(), regimeInternacao(), indicacaoAcidente(), saudeOcupacional(), tipodeConsulta(),
            motivoEncerramento(),         tipoAtendimento()};
}
} // namespace SeletoresCodigo
