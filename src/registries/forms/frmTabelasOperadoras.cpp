/*
 * Copies procedures from a reference table into an operator's table, with the data module's shared
 * datasets on both sides. The configuration tells the base class which datasets, columns and texts
 * to use, while this class connects the three copy buttons itself. Each button handler checks the
 * source and the TISS table, then calls copia, which passes the choices to
 * ProcedimentosGravacao::copiaTabela and rereads the destination. The handlers differ in the
 * patterns they pass and in whether they ask for confirmation.
 */
#include "frmTabelasOperadoras.h"

#include "CatalogDataset.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "Guarded.h"
#include "ProcedimentosGravacao.h"
#include "ProcedimentosTela.h"
#include "Session.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using ProcedimentosTela::named;

namespace {

TTabelasCopia::Config configuracaoOperadoras()
{
    TTabelasCopia::Config c;
    c.objectName = QStringLiteral("TTabelasOperadoras");
    c.caption = QStringLiteral("Tabelas Operadoras");
    c.heading = QStringLiteral("COPIAR TABELAS OPERADORAS");
    c.textoOrigem = QStringLiteral("Selecione a tabela de referencia:");
    c.textoCopiarSelecionado = QStringLiteral("Copiar Selecionado>>");
    c.textoCopiarTabela = QStringLiteral("Copiar toda tabela");
    c.perguntaRemoverTudo = QStringLiteral("Deseja remover todos os procedimentos listados?");
    c.letraSubclassificacao = QStringLiteral("S");
    c.escolhaOrigem = DmClinica->dsTabelaRef;
    c.chaveOrigem = QStringLiteral("tab_id");
    c.textoEscolhaOrigem = QStringLiteral("tab_nome");
    c.listaOrigem = DmClinica->dsTabelaRefProced;
    c.colunasOrigem = {{"Pro_Codigo", "Código"}, {"Pro_Nome", QStringLiteral("Descrição")}, {"Pro_Aux", "Aux"},
                       {"Pro_PorteAnest", "Porte Anest"}, {"Pro_PorteSala", "Porte Sala"}};
    c.operadoras = DmClinica->dsOperadora;
    c.listaDestino = DmClinica->dsCadProcedimentos;
    // The destination shows the source columns plus the TISS table, so a column added to
    // colunasOrigem appears on both sides.
    c.colunasDestino = c.colunasOrigem;
    c.colunasDestino << GridColumn(QStringLiteral("Pro_TabelaTISS"), QStringLiteral("Tabela TISS"));
    return c;
}

} // namespace

TTabelasOperadoras::TTabelasOperadoras(QWidget *parent) : TTabelasCopia(configuracaoOperadoras(), parent)
{
    // The advice is split over two labels so that the menu entry can be bold; addWidget puts them
    // below what the base class placed in the destination column.
    lbValorizar = named(new QLabel(QStringLiteral("Para valorizar os procedimentos copiados, vá no menu inicial do "
                                                  "sistema e em cadastros/tabelas/"),
                                   this),
                        "lbValorizar");
    lbValorizar->setWordWrap(true);
    lbValorizarMenu = named(new QLabel(QStringLiteral("Valorização de Tabelas"), this), "lbValorizarMenu");
    QFont f = lbValorizarMenu->font();
    f.setBold(true);
    lbValorizarMenu->setFont(f);
    lado(false)->addWidget(lbValorizar);
    lado(false)->addWidget(lbValorizarMenu);

    Forms::connectHandler(btnCopiarSelecionado, &QPushButton::clicked, this, &TTabelasOperadoras::copiarSelecionado);
    Forms::connectHandler(btnCopiarPesquisados, &QPushButton::clicked, this, &TTabelasOperadoras::copiarPesquisados);
    Forms::connectHandler(btnCopiarTabela, &QPushButton::clicked, this, &TTabelasOperadoras::copiarTabela);
}

void TTabelasOperadoras::showEvent(QShowEvent *event)
{
    TTabelasCopia::showEvent(event);
    if (event->spontaneous())
        return;
    Forms::guarded([] {
        // The reference tables take no clinic parameter, unlike the operators below, which are
        // limited to the session clinic.
        DmClinica->dsTabelaRef->close();
        DmClinica->dsTabelaRef->open();
        CatalogDataset *operadoras = DmClinica->dsOperadora;
        operadoras->close();
        operadoras->setParam(QStringLiteral("pCliID"), Session.cliId());
        operadoras->open();
        DmClinica->dsTerminologias->refreshOrOpen();
        DmClinica->dsClassificacao->refreshOrOpen();
        // Both procedure lists are shared, so rows left by an earlier use are dropped and the form
        // starts with empty grids.
        DmClinica->dsCadProcedimentos->close();
        DmClinica->dsTabelaRefProced->close();
    });
}

bool TTabelasOperadoras::escolhasFeitas()
{
    if (origemEscolhida().isNull()) {
        ProcedimentosTela::aviso(QStringLiteral("Selecione a tabela de Referência."));
        return false;
    }
    if (operadoraEscolhida().isNull()) {
        ProcedimentosTela::aviso(QStringLiteral("Selecione a tabela para qual a cópia será feita."));
        return false;
    }
    return true;
}

// Searches the reference table by ptabID alone, with no clinic or operator, and closes the dataset
// first so that the new parameters apply.
void TTabelasOperadoras::abreOrigem(const QString &codigo, const QString &nome)
{
    CatalogDataset *origem = DmClinica->dsTabelaRefProced;
    origem->close();
    origem->setParam(QStringLiteral("ptabID"), origemEscolhida());
    origem->setParam(QStringLiteral("pProCodigo"), codigo);
    origem->setParam(QStringLiteral("pProNome"), nome);
    origem->open();
}

void TTabelasOperadoras::copiarSelecionado()
{
    if (!origemTemLinha() || !tabelaTissInformada())
        return;
    // The routine takes the code as a pattern, so wildcard characters in it are escaped; with no %
    // appended, the pattern stands for this one code. The code comes from the current row of the
    // source list, and no confirmation is asked for a single procedure.
    copia(1, Dataset::escapeLike(DmClinica->dsTabelaRefProced->value(QStringLiteral("Pro_Codigo")).toString()), QString());
}

void TTabelasOperadoras::copiarPesquisados()
{
    if (!origemTemLinha() || !tabelaTissInformada())
        return;
    if (!ProcedimentosTela::pergunta(ProcedimentosTela::AvisoDemorado, Dialogs::Yes))
        return;
    // The patterns come from the search, not from the rows on screen, so the routine selects the
    // procedures again by itself. They are read after the confirmation, just before the copy.
    const auto [codigo, nome] = padroesDaPesquisa();
    copia(1, codigo, nome);
}

void TTabelasOperadoras::copiarTabela()
{
    // A source row is required here too, although the call below passes no pattern and the row's
    // own code is not used.
    if (!origemTemLinha() || !tabelaTissInformada())
        return;
    if (!ProcedimentosTela::pergunta(ProcedimentosTela::AvisoDemorado, Dialogs::Yes))
        return;
    copia(0, QString(), QString());
}

// A selected procedure with code 123 arrives as 1, "123" and a null name, and is sent as 1, "123",
// "". The whole table arrives as 0 with two null strings and is sent as 0, "", "".
void TTabelasOperadoras::copia(int subParametros, const QString &codigo, const QString &nome)
{
    ProcedimentosGravacao::copiaTabela(*DmClinica->UniConnectionCliente, ProcedimentosGravacao::Origem::Referencia,
                                       {origemEscolhida(), operadoraEscolhida(), tabelaTissEscolhida(), subParametros,
                                        codigo.isNull() ? QStringLiteral("") : codigo,
                                        nome.isNull() ? QStringLiteral("") : nome});
    // Reached only when the copy did not throw; it brings the copied procedures into the
    // destination list.
    releDestino();
}
