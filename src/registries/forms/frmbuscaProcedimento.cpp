/*
 * Runs a prefix search for procedures and lists the result in a read-only grid bound to the shared
 * DmClinica->dsProcedimento. Showing the dialog copies the caller's text into the search box and
 * searches at once unless it is blank. Each search reopens that same dataset, so the grid and the
 * caller work on the same rows, and the two closing buttons only record whether the choice stands.
 */
#include "frmbuscaProcedimento.h"

#include "CatalogDataset.h"
#include "DatasetTableModel.h"
#include "Session.h"
#include "DmClinicaDados.h"
#include "Guarded.h"
#include "ProcedimentosTela.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using ProcedimentosTela::named;

namespace {
// Has to equal the row limit of the stored routine; the text of lbAviso repeats the number by
// hand.
constexpr int kLimiteBusca = 20;
}

TbuscaProcedimento::TbuscaProcedimento(const frmbuscaProcedimento::Abertura &abertura, QWidget *parent)
    : QDialog(parent), m_abertura(abertura)
{
    setObjectName(QStringLiteral("TbuscaProcedimento"));
    setWindowTitle(QStringLiteral("Busca procedimento"));

    editBusca = named(new QLineEdit(this), "editBusca");
    btnProcurar = named(new QPushButton(QStringLiteral("Procurar"), this), "btnProcurar");
    GrProcedimentos = named(new QTableView(this), "GrProcedimentos");
    lbAviso = named(new QLabel(QStringLiteral("Exibindo no máximo 20 registros, refine a busca"), this), "lbAviso");
    lbAviso->hide();
    btnSalvar = named(new QPushButton(QStringLiteral("Salvar"), this), "btnSalvar");
    btnFechar = named(new QPushButton(QStringLiteral("Fechar"), this), "btnFechar");

    auto *busca = new QHBoxLayout;
    busca->addWidget(editBusca, 1);
    busca->addWidget(btnProcurar);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(lbAviso);
    botoes->addStretch(1);
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnFechar);

    auto *principal = new QVBoxLayout(this);
    principal->addWidget(ProcedimentosTela::titulo(QStringLiteral("LOCALIZA PROCEDIMENTOS"), this));
    principal->addLayout(busca);
    principal->addWidget(GrProcedimentos, 1);
    principal->addLayout(botoes);
    resize(900, 520);

    const QString moeda = ProcedimentosTela::FormatoMoeda;
    // Captions go through fromUtf8 because some carry accents ("Código"). Passing true gives the
    // column the money format and right alignment.
    auto coluna = [&](const char *field, const char *caption, bool dinheiro = false) {
        GridColumn c(QString::fromLatin1(field), QString::fromUtf8(caption));
        if (dinheiro) {
            c.displayFormat = moeda;
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        }
        return c;
    };
    m_grid = new DatasetGrid(GrProcedimentos, DmClinica->dsProcedimento, this);
    m_grid->setColumns({coluna("Pro_Codigo", "Código"), coluna("Pro_Aux", "Aux"), coluna("Pro_PorteAnest", "Porte Anest"),
                        coluna("Pro_PorteSala", "Porte Sala"), coluna("Pro_TabelaTISS", "Tabela"),
                        coluna("Pro_Nome", "Nome"), coluna("Pro_VrFilme", "Vr. Filme", true),
                        coluna("Pro_VrMedico", "Vr Médico", true), coluna("Pro_VrTotal", "Vr Total", true)});
    GrProcedimentos->setEditTriggers(QAbstractItemView::NoEditTriggers);

    ProcedimentosTela::semBotaoPadrao(this);
    Forms::connectHandler(btnProcurar, &QPushButton::clicked, this, &TbuscaProcedimento::procurar);
    Forms::connectHandler(editBusca, &QLineEdit::returnPressed, this, &TbuscaProcedimento::procurar);
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, [this] {
        m_salvou = true;
        accept();
    });
    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, [this] {
        m_salvou = false;
        reject();
    });
}

void TbuscaProcedimento::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimized window is restored;
    // going on would overwrite what the user typed.
    if (event->spontaneous())
        return;
    Forms::guarded([this] {
        const QString codigo = m_abertura.LProCodigo.trimmed();
        editBusca->setText(codigo);
        editBusca->setFocus();
        if (!codigo.isEmpty())
            procurar();
    });
}

void TbuscaProcedimento::procurar()
{
    const QString texto = editBusca->text().trimmed();
    if (texto.isEmpty()) {
        ProcedimentosTela::aviso(QStringLiteral("Informe o que deseja procurar no campo de busca."));
        editBusca->setFocus();
        return;
    }
    // Escaping comes before the wildcard is added, so only the final "%" acts as one: "10" becomes
    // "10%" and matches what starts with 10.
    const QString padrao = Dataset::escapeLike(texto) + QLatin1Char('%');
    CatalogDataset *ds = DmClinica->dsProcedimento;
    // Closed first so that open() runs with the parameters set in between. A blank text has
    // already returned, leaving the previous rows listed.
    ds->close();
    ds->setParam(QStringLiteral("pCliID"), Session.cliId());
    ds->setParam(QStringLiteral("pOpID"), m_abertura.LCodigoOp);
    ds->setParam(QStringLiteral("pProCodigo"), padrao);
    ds->setParam(QStringLiteral("pProNome"), padrao);
    ds->open();
    // 19 rows hide the notice and 20 show it, since a full result cannot tell whether more rows
    // match.
    lbAviso->setVisible(ds->recordCount() == kLimiteBusca);
}
