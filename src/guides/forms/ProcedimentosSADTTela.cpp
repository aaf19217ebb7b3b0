#include "ProcedimentosSADTTela.h"

#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "LinhaProcedimento.h"
#include "frmIncluiProcedimentosSADTv400.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

using namespace LinhaProcedimento;

namespace {

QDoubleSpinBox *caixaDinheiro(QWidget *parent, const char *nome)
{
    auto *c = new QDoubleSpinBox(parent);
    c->setObjectName(QLatin1String(nome));
    c->setDecimals(2);
    c->setRange(0, 99999999.99);
    c->setButtonSymbols(QAbstractSpinBox::NoButtons);
    c->setKeyboardTracking(true);
    return c;
}

QLineEdit *caixaLeitura(QWidget *parent, const char *nome)
{
    auto *c = new QLineEdit(parent);
    c->setObjectName(QLatin1String(nome));
    c->setReadOnly(true);
    c->setAlignment(Qt::AlignRight);
    return c;
}

} // namespace

void ProcedimentosSADTTela::montaTela(QDialog *dialogo, const QList<GuiaCodigos::Item> &graus)
{
    auto named = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    auto *titulo = named(new QLabel(QStringLiteral("PROCEDIMENTOS PARA GUIA SP/SADT"), dialogo), "lblTitulo");
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    titulo->setFont(f);

    editBusca = named(new QLineEdit(dialogo), "editBusca");
    btnBusca = named(new QPushButton(QStringLiteral("Procurar"), dialogo), "btnBusca");
    btnBusca->setAutoDefault(false);
    auto *instrucao =
        named(new QLabel(QStringLiteral("Inclua o procedimento de maior porte primeiro."), dialogo), "lblInstrucao");
    DBGrid1 = named(new QTableView(dialogo), "DBGrid1");
    lbMaxRegistros =
        named(new QLabel(QStringLiteral("Exibindo no máximo 20 registros, refine a busca"), dialogo), "lbMaxRegistros");
    lbMaxRegistros->setVisible(false);
    lbNomeProcedimentoSelecionado =
        named(new QLabel(QStringLiteral("Nenhum"), dialogo), "lbNomeProcedimentoSelecionado");

    lkpProfissional = named(new QComboBox(dialogo), "lkpProfissional");
    lkpProfissional->setMaxVisibleItems(15);
    lkpProfissional->setMinimumWidth(320);
    lkpProfissional->installEventFilter(dialogo);
    lkpGrauPart = named(new QComboBox(dialogo), "lkpGrauPart");
    for (const GuiaCodigos::Item &g : graus)
        lkpGrauPart->addItem(g.codigo + QLatin1Char(' ') + g.texto, g.codigo);
    editCPFCodigoOP = named(new QLineEdit(dialogo), "editCPFCodigoOP");
    ckbMedicoNao =
        named(new QCheckBox(QStringLiteral("Não incluir médico com os procedimentos"), dialogo), "ckbMedicoNao");

    editVrMedico = caixaDinheiro(dialogo, "editVrMedico");
    editVrFilme = caixaDinheiro(dialogo, "editVrFilme");
    editVrUCO = caixaDinheiro(dialogo, "editVrUCO");
    editredAcres = named(new QDoubleSpinBox(dialogo), "editredAcres");
    editredAcres->setDecimals(1);
    editredAcres->setRange(1.0, 99.9);
    editredAcres->setSingleStep(0.1);
    editredAcres->setButtonSymbols(QAbstractSpinBox::NoButtons);

    QStringList textosVia, textosTecnica;
    for (const ItemVia &v : vias())
        textosVia << v.texto;
    for (const ItemTecnica &t : tecnicas())
        textosTecnica << t.texto;
    rbVia = named(new TGrupoOpcoes(QStringLiteral("Via de acesso"), textosVia, 2, dialogo), "rbVia");
    rbTecnica = named(new TGrupoOpcoes(QStringLiteral("Técnica"), textosTecnica, 2, dialogo), "rbTecnica");
    for (QAbstractButton *b : rbVia->grupo()->buttons())
        b->setObjectName(QStringLiteral("rbVia%1").arg(rbVia->grupo()->id(b)));
    for (QAbstractButton *b : rbTecnica->grupo()->buttons())
        b->setObjectName(QStringLiteral("rbTecnica%1").arg(rbTecnica->grupo()->id(b)));

    editQtde = named(new QSpinBox(dialogo), "editQtde");
    editQtde->setRange(0, 99);
    editQtde->setButtonSymbols(QAbstractSpinBox::NoButtons);
    lbPorcMedico = named(new QLabel(QStringLiteral("0%"), dialogo), "lbPorcMedico");
    editTotalProced = caixaLeitura(dialogo, "editTotalProced");
    lbPorcVia = named(new QLabel(QStringLiteral("100%"), dialogo), "lbPorcVia");
    lbPorcUco = named(new QLabel(QStringLiteral("0%"), dialogo), "lbPorcUco");
    editVrUCOCalc = caixaLeitura(dialogo, "editVrUCOCalc");
    editValorUnit = caixaLeitura(dialogo, "editValorUnit");
    editValorTotal = caixaLeitura(dialogo, "editValorTotal");

    DBGrid2 = named(new QTableView(dialogo), "DBGrid2");
    auto *legendaGrade = named(new QLabel(QStringLiteral("Procedimentos incluídos na GUIA"), dialogo), "lblIncluidos");
    Button2 = named(new QPushButton(QStringLiteral("Salvar"), dialogo), "Button2");
    Button1 = named(new QPushButton(QStringLiteral("Remover"), dialogo), "Button1");
    btnFecha = named(new QPushButton(QStringLiteral("Fechar"), dialogo), "btnFecha");
    for (QPushButton *b : {Button2, Button1, btnFecha})
        b->setAutoDefault(false);

    auto *busca = new QHBoxLayout;
    busca->addWidget(editBusca, 1);
    busca->addWidget(btnBusca);
    busca->addWidget(instrucao);

    auto *profissional = new QFormLayout;
    profissional->addRow(QStringLiteral("Profissional"), lkpProfissional);
    profissional->addRow(QStringLiteral("Grau de participação"), lkpGrauPart);
    profissional->addRow(QStringLiteral("CPF OU COD. OP."), editCPFCodigoOP);
    profissional->addRow(ckbMedicoNao);

    auto *valores = new QFormLayout;
    valores->addRow(QStringLiteral("Vr. Médico:"), editVrMedico);
    valores->addRow(QStringLiteral("Red/Acres:"), editredAcres);
    valores->addRow(QStringLiteral("Vr. Filme:"), editVrFilme);
    valores->addRow(QStringLiteral("Vr. UCO:"), editVrUCO);

    auto *calculo = new QFormLayout;
    auto *medico = new QHBoxLayout;
    medico->addWidget(lbPorcMedico);
    medico->addWidget(editTotalProced, 1);
    calculo->addRow(QStringLiteral("Participação:"), medico);
    calculo->addRow(QStringLiteral("Via:"), lbPorcVia);
    auto *uco = new QHBoxLayout;
    uco->addWidget(lbPorcUco);
    uco->addWidget(editVrUCOCalc, 1);
    calculo->addRow(QStringLiteral("UCO:"), uco);
    calculo->addRow(QStringLiteral("Valor Unitário:"), editValorUnit);
    calculo->addRow(QStringLiteral("Valor Total:"), editValorTotal);
    calculo->addRow(QStringLiteral("Informe a quantidade:"), editQtde);

    auto *meio = new QHBoxLayout;
    meio->addLayout(profissional, 2);
    meio->addLayout(valores, 1);
    meio->addWidget(rbVia);
    meio->addWidget(rbTecnica);
    meio->addLayout(calculo, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(legendaGrade);
    botoes->addStretch(1);
    botoes->addWidget(Button2);
    botoes->addWidget(Button1);
    botoes->addWidget(btnFecha);

    auto *principal = new QVBoxLayout(dialogo);
    principal->addWidget(titulo);
    principal->addLayout(busca);
    principal->addWidget(DBGrid1, 1);
    principal->addWidget(lbMaxRegistros);
    principal->addWidget(lbNomeProcedimentoSelecionado);
    principal->addLayout(meio);
    principal->addWidget(DBGrid2, 1);
    principal->addLayout(botoes);

    auto *grade1 = new DatasetGrid(DBGrid1, DmClinica->dsProcedimento, dialogo);
    grade1->setColumns({{"Pro_Codigo", "Código"},
                        {"Pro_Aux", "Aux"},
                        {"Pro_PorteAnest", "Porte Anest"},
                        {"Pro_PorteSala", "Porte Sala"},
                        {"Pro_TabelaTISS", "Tabela"},
                        {"Pro_Nome", "Nome", 280},
                        {"Pro_VrMedico", "Vr Médico"},
                        {"Pro_VrFilme", "Vr. Filme"},
                        {"pro_UcoValor", "UCO R$"},
                        {"Pro_VrTotal", "Vr Total"}});
}
