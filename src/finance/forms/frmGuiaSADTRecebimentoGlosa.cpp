#include "frmGuiaSADTRecebimentoGlosa.h"

#include "Dialogs.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "ImpSADTRFaturamento.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "RecebimentoAntigoGravacao.h"
#include "RecursoGuiaAntigaTela.h"
#include "RecebimentoAntigoTela.h"
#include "Recebimentos.h"
#include "myProcs.h"

#include <QAction>
#include <QSignalBlocker>
#include <QCheckBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <array>

using namespace RecebimentoAntigo;

namespace {

using namespace RecebimentoAntigoTela;

const QList<Coluna> kColunasProc{
    {"Pro_Seq", "Seq. Ref."},       {"Pro_Codigo", "21-Código"},          {"Pro_Nome", "22-Descrição"},
    {"Pro_Qtde", "23-Qtde"},        {"Pro_ValorUnit", "27-Vr. Unit", true}, {"Pro_Red", "26-%"},
    {"Pro_ValorTotal", "28-Vr. Tot", true}, {"Rec_ValorGlosa", "Valor da Glosa", true},
    {"Rec_ValorFinal", "Valor Recebido", true}, {"Con_repasse", "Repasse foi Feito"},
    {"Rep_Lote", "Lote do Repasse"}, {"Pro_VrFilme", "Filme R$", true}, {"Pro_VrUCO", "UCO R$", true},
};

const QList<Coluna> kColunasProf{
    {"Pro_Seq", "29-Seq. Ref"},         {"Grau_ID", "30-Grau Part."},   {"Con_CodOpCPF", "31-Código na Operadora ou CPF"},
    {"Med_Nome", "32-Nome do Profissional"}, {"Med_CRMTabTISS", "33-Conselho"}, {"Med_CRMNum", "34-Num. Conselho"},
    {"Med_CRMUF", "35-UF Conselho"},    {"Cbo_Codigo", "36-Código CBO"},
};

const QList<Coluna> kColunasTaxas{
    {"pro_codigo", "Código"},
    {"Out_dm_outrasDespesas", "Tipo"},
    {"Out_quantidadeExecutada", "Qtde."},
    {"Out_unidadeMedida", "Unidade"},
    {"Out_reducaoAcrescimo", "Red/Acres."},
    {"Out_valorUnitario", "Vr. Unit", true},
    {"Out_valorTotal", "Vr. Total", true},
    {"Rec_ValorGlosa", "Vr. Glosa", true},
    {"Rec_ValorParcial", "Vr. Parcial", true},
    {"Rec_ValorFinal", "Vr. Recebido", true},
    {"Out_RecMotivo", "Motivo da Glosa"},
    {"Out_descricaoProcedimento", "Descrição"},
    {"Out_dataExecucao", "Data"},
    {"term_Codigo", "Tabela"},
};

// Columns of the "Guia" page: column, caption.
const std::pair<const char *, const char *> kCabecalho[] = {
    {"Con_Codigo", "Código:"},
    {"ID_Lote", "Lote:"},
    {"Con_Data", "Data de realização:"},
    {"Op_RegANS", "1-Registro ANS:"},
    {"Op_Nome", "Operadora:"},
    {"Pac_Codigo", "Paciente:"},
    {"Pac_Nome", "Nome:"},
    {"Pac_Matricula", "8-Nº Cat:"},
    {"Pac_Validade", "9-Validade:"},
    {"Con_NumGuia", "2-Nº Guia Prestador:"},
    {"Con_NumGuiaPrincipal", "3-Nº Guia Principal:"},
    {"Con_Data_Autorizacao", "4-Data da Autorização:"},
    {"Con_Senha", "5-Senha:"},
    {"Con_Validade_Senha", "6-Validade:"},
    {"Con_NumAtribOp", "7-Nº Atrib. pela operadora:"},
    {"Con_AtendRN", "12-Atendimento do Recem Nato"},
    {"Con_ContratSolOpCNPJ", "13-Código na operadora:"},
    {"Con_ContratadoSol", "14-Contratado"},
    {"Con_CaraterAtend", "21-Caráter de atendimento:"},
    {"Con_DataSolicitacao", "22-Data da Solicitação:"},
    {"Con_IndicacaoClinica", "23-Indicação Clínica:"},
    {"Con_ContratExecOpCNPJ", "29-Código na operadora:"},
    {"Con_ContratadoExec", "30-Contratado"},
    {"Con_Contratado_CnesExecutante", "31-CNES:"},
    {"Con_TipoAtendimento", "32-Tipo de Atendimento:"},
    {"Con_IndicaAcidente", "33-Indicação de Acidente:"},
    {"Con_TipoConsulta", "34-Tipo de Consulta"},
    {"Con_ObservacaoGuia", "58-Observação/Justificativa:"},
};

const char *const kRotulosValores[] = {"Total de Procedimentos", "Total de Taxas e Aluguéis", "Total de Materiais",
                                       "Total de OPME",          "Total de Medicamentos",     "Total de Diárias",
                                       "Total de Gases",         "Total Geral"};
// The rows of the "Valores" page in their order (OPME before medicines).
const int kGruposValores[] = {Proced, TaxasAlu, Materiais, Opmed, Medicamento, Diaria, Gases, -1};

QString colunaValores(int grupo, int coluna)
{
    const QString base = grupo < 0 ? QStringLiteral("Con_TotalGeral") : colunaGrupo(grupo);
    if (coluna == 1)
        return base + QStringLiteral("_Glosa");
    if (coluna == 2)
        return base + QStringLiteral("_Recebido");
    return base;
}

bool dinheiro(const QString &coluna)
{
    return coluna.startsWith(QLatin1String("Con_Total")) || coluna.startsWith(QLatin1String("Rec_Valor"));
}

QString textoTipoSaida(const QVariant &v)
{
    static const char *const t[] = {"", "Retorno", "Retorno com SADT", "Referência", "Internação", "Alta", "Óbito"};
    const int i = v.toInt();
    return i >= 1 && i <= 6 ? QString::fromUtf8(t[i]) : QString();
}

} // namespace

TGuiaSADTRecebimentoGlosa::TGuiaSADTRecebimentoGlosa(const Aberturas::RecebimentoGuia3x &abertura, QWidget *parent)
    : QDialog(parent), m_abertura(abertura)
{
    setObjectName(QStringLiteral("TGuiaSADTRecebimentoGlosa"));
    setWindowTitle(QStringLiteral("Guia SADT RECEBIMENTO/GLOSA"));
    auto *raiz = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    Button1 = Forms::barButton(this, barra, "Button1", QStringLiteral("Salvar"), Forms::BarButtonNoAutoDefault);
    Button1->setToolTip(QStringLiteral("Salvar dados da guia"));
    Button1->setVisible(abertura.mostraSalvar);
    Button2 = Forms::barButton(this, barra, "Button2", QStringLiteral("Cancelar"), Forms::BarButtonNoAutoDefault);
    Button2->setToolTip(QStringLiteral("Cancelar alterações na guia"));
    btnConImprime =
        Forms::barButton(this, barra, "btnConImprime", QStringLiteral("Imprimir SP/SADT"), Forms::BarButtonNoAutoDefault);
    btnImprimeOutrasDespesas = Forms::barButton(this, barra, "btnImprimeOutrasDespesas",
                                                QStringLiteral("Imprimir Outras Desp."), Forms::BarButtonNoAutoDefault);
    for (QPushButton *b : {btnConImprime, btnImprimeOutrasDespesas})
        b->setToolTip(QStringLiteral("Será exibida uma prévia da guia a ser impressa."));
    Button3 = Forms::barButton(this, barra, "Button3", QStringLiteral("Fechar"), Forms::BarButtonNoAutoDefault);
    barra->addStretch();
    raiz->addLayout(barra);
    auto *cab = new QLabel(QStringLiteral("GUIA DE SP/SADT RECEBIMENTO/GLOSA"), this);
    QFont f = cab->font();
    f.setBold(true);
    cab->setFont(f);
    raiz->addWidget(cab);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);

    // The pop-up menus of the two lists.
    const auto menu = [this](const char *nome, std::array<QAction **, 6> acoes) {
        auto *m = new QMenu(this);
        m->setObjectName(QString::fromLatin1(nome));
        const char *const textos[] = {"Recebida", "Possui Glosa", "Marcar como glosa Total", "Não recebida",
                                      "Marcar todos como recebidos", "Marcar todos como glosa"};
        for (int i = 0; i < 6; ++i) {
            if (i == 1 || i == 3 || i == 4 || i == 5)
                m->addSeparator();
            *acoes[i] = m->addAction(QString::fromUtf8(textos[i]));
        }
        return m;
    };
    PopupProcedimentos = menu("PopupProcedimentos", {&Recebida1, &PossuiGlosa1, &GlosaTotal1, &Norecebida1,
                                                     &Marcartodoscomorecebidos1, &Marcartodoscomoglosa1});
    PopupTaxas = menu("PopupTaxas", {&MenuItem1, &MenuItem3, &MenuItem4, &MenuItem6, &MenuItem8, &MenuItem10});
    for (auto [a, n] : {std::pair{Recebida1, "Recebida1"}, {PossuiGlosa1, "PossuiGlosa1"}, {GlosaTotal1, "GlosaTotal1"},
                        {Norecebida1, "Norecebida1"}, {Marcartodoscomorecebidos1, "Marcartodoscomorecebidos1"},
                        {Marcartodoscomoglosa1, "Marcartodoscomoglosa1"}, {MenuItem1, "MenuItem1"},
                        {MenuItem3, "MenuItem3"}, {MenuItem4, "MenuItem4"}, {MenuItem6, "MenuItem6"},
                        {MenuItem8, "MenuItem8"}, {MenuItem10, "MenuItem10"}})
        a->setObjectName(QString::fromLatin1(n));

    const auto campo = [this](QWidget *pai, QGridLayout *g, int l, int c, const QString &coluna, const QString &rotulo) {
        auto *v = new QLabel(pai);
        v->setObjectName(QStringLiteral("lb") + coluna);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (!rotulo.isEmpty())
            g->addWidget(new QLabel(rotulo, pai), l, c);
        g->addWidget(v, l, c + 1);
        m_campos.append({coluna, v});
        return v;
    };

    // "Guia"
    {
        auto *p = new QWidget(PageControl1);
        p->setObjectName(QStringLiteral("tsGuia"));
        auto *g = new QGridLayout(p);
        int i = 0;
        for (const auto &[coluna, rotulo] : kCabecalho) {
            campo(p, g, i / 2, (i % 2) * 2, QString::fromLatin1(coluna), QString::fromUtf8(rotulo));
            ++i;
        }
        auto *logo = new QLabel(p);
        logo->setObjectName(QStringLiteral("imgOp_Logomarca"));
        g->addWidget(logo, 0, 4, 3, 1);
        g->setRowStretch(i / 2 + 1, 1);
        PageControl1->addTab(p, QStringLiteral("Guia"));
    }

    // "Procedimentos e Exames"
    m_modeloProc = new QStandardItemModel(this);
    m_modeloProf = new QStandardItemModel(this);
    {
        auto *p = new QWidget(PageControl1);
        p->setObjectName(QStringLiteral("tsProcedimentos"));
        auto *v = new QVBoxLayout(p);
        DBGrid1 = grade(p, "DBGrid1", m_modeloProc, PopupProcedimentos);
        v->addWidget(DBGrid1, 2);
        DBGrid3 = grade(p, "DBGrid3", m_modeloProf, PopupProcedimentos);
        v->addWidget(DBGrid3, 1);
        auto *g = new QGridLayout;
        campo(p, g, 0, 0, QStringLiteral("Con_TotalProced"), QStringLiteral("Total de Procedimentos"));
        v->addLayout(g);
        v->addWidget(new QLabel(QStringLiteral("Informações adicionais:"), p));
        MemInfoGeral = new QPlainTextEdit(p);
        MemInfoGeral->setObjectName(QStringLiteral("MemInfoGeral"));
        MemInfoGeral->setReadOnly(true);
        MemInfoGeral->setMaximumHeight(80);
        v->addWidget(MemInfoGeral);

        PanInformarGlosa = new QFrame(p);
        PanInformarGlosa->setObjectName(QStringLiteral("PanInformarGlosa"));
        PanInformarGlosa->setFrameShape(QFrame::StyledPanel);
        auto *pg = new QGridLayout(PanInformarGlosa);
        pg->addWidget(new QLabel(QStringLiteral("Procedimento:"), PanInformarGlosa), 0, 0);
        lbProNome = new QLabel(PanInformarGlosa);
        lbProNome->setObjectName(QStringLiteral("lbPanPro_Nome"));
        pg->addWidget(lbProNome, 0, 1);
        pg->addWidget(new QLabel(QStringLiteral("Total do Procedimento:"), PanInformarGlosa), 1, 0);
        lbProValorTotal = new QLabel(PanInformarGlosa);
        lbProValorTotal->setObjectName(QStringLiteral("lbPanPro_ValorTotal"));
        pg->addWidget(lbProValorTotal, 1, 1);
        DBEdit3 = Forms::lineEdit(PanInformarGlosa, "DBEdit3");
        pg->addWidget(Forms::labelled(PanInformarGlosa, QStringLiteral("Glosa:"), DBEdit3), 2, 0);
        DBEdit4 = Forms::lineEdit(PanInformarGlosa, "DBEdit4");
        DBEdit4->setReadOnly(true);
        pg->addWidget(Forms::labelled(PanInformarGlosa, QStringLiteral("Valor Final:"), DBEdit4), 2, 1);
        auto *bp = new QHBoxLayout;
        btnSalvaGlosa = Forms::barButton(PanInformarGlosa, bp, "btnSalvaGlosa", QStringLiteral("Salvar"),
                                         Forms::BarButtonNoAutoDefault);
        pg->addLayout(bp, 3, 0, 1, 2);
        v->addWidget(PanInformarGlosa);
        PageControl1->addTab(p, QStringLiteral("Procedimentos e Exames"));
    }

    // "Taxas"
    m_modeloTaxas = new QStandardItemModel(this);
    {
        auto *p = new QWidget(PageControl1);
        p->setObjectName(QStringLiteral("tsTaxas"));
        auto *v = new QVBoxLayout(p);
        auto *titulo = new QLabel(QStringLiteral("PARA INFORMAR VALOR RECEBIDO OU GLOSA CLIQUE DUAS VEZES SOBRE O ÍTEM A "
                                                 "SER ALTERADO ou clique com o botão direito do mouse para mais opções"),
                                  p);
        titulo->setWordWrap(true);
        v->addWidget(titulo);
        GrListaTaxas = grade(p, "GrListaTaxas", m_modeloTaxas, PopupTaxas);
        v->addWidget(GrListaTaxas, 1);
        PanInformaGlosaTaxa = new QFrame(p);
        PanInformaGlosaTaxa->setObjectName(QStringLiteral("PanInformaGlosaTaxa"));
        PanInformaGlosaTaxa->setFrameShape(QFrame::StyledPanel);
        auto *pg = new QGridLayout(PanInformaGlosaTaxa);
        pg->addWidget(new QLabel(QStringLiteral("Ítem:"), PanInformaGlosaTaxa), 0, 0);
        lbOutDescricao = new QLabel(PanInformaGlosaTaxa);
        lbOutDescricao->setObjectName(QStringLiteral("lbPanOut_descricaoProcedimento"));
        pg->addWidget(lbOutDescricao, 0, 1);
        pg->addWidget(new QLabel(QStringLiteral("Total do Ítem:"), PanInformaGlosaTaxa), 1, 0);
        lbOutValorTotal = new QLabel(PanInformaGlosaTaxa);
        lbOutValorTotal->setObjectName(QStringLiteral("lbPanOut_valorTotal"));
        pg->addWidget(lbOutValorTotal, 1, 1);
        DBEdit5 = Forms::lineEdit(PanInformaGlosaTaxa, "DBEdit5");
        pg->addWidget(Forms::labelled(PanInformaGlosaTaxa, QStringLiteral("Glosa:"), DBEdit5), 2, 0);
        DBEdit6 = Forms::lineEdit(PanInformaGlosaTaxa, "DBEdit6");
        DBEdit6->setReadOnly(true);
        pg->addWidget(Forms::labelled(PanInformaGlosaTaxa, QStringLiteral("Valor Final:"), DBEdit6), 2, 1);
        DBEdit7 = Forms::lineEdit(PanInformaGlosaTaxa, "DBEdit7");
        DBEdit7->setMaxLength(45);
        pg->addWidget(Forms::labelled(PanInformaGlosaTaxa, QStringLiteral("Motivo da Glosa:"), DBEdit7), 3, 0, 1, 2);
        auto *bp = new QHBoxLayout;
        Button4 =
            Forms::barButton(PanInformaGlosaTaxa, bp, "Button4", QStringLiteral("Salvar"), Forms::BarButtonNoAutoDefault);
        pg->addLayout(bp, 4, 0, 1, 2);
        v->addWidget(PanInformaGlosaTaxa);
        PageControl1->addTab(p, QStringLiteral("Taxas"));
    }

    // "Materiais e Medicamentos"
    {
        auto *p = new QWidget(PageControl1);
        p->setObjectName(QStringLiteral("tsMateriais"));
        auto *v = new QVBoxLayout(p);
        v->addWidget(new QLabel(QStringLiteral("EM DESENVOLVVIMENTO"), p));
        v->addStretch();
        PageControl1->addTab(p, QStringLiteral("Materiais e Medicamentos"));
    }

    // "Valores"
    {
        auto *p = new QWidget(PageControl1);
        p->setObjectName(QStringLiteral("tsValores"));
        auto *v = new QVBoxLayout(p);
        auto *g = new QGridLayout;
        const char *titulos[] = {"Total Faturado", "Total Glosado", "Total Recebido"};
        for (int c = 0; c < 3; ++c)
            g->addWidget(new QLabel(QString::fromUtf8(titulos[c]), p), 0, c + 1);
        for (int l = 0; l < 8; ++l) {
            g->addWidget(new QLabel(QString::fromUtf8(kRotulosValores[l]), p), l + 1, 0);
            for (int c = 0; c < 3; ++c)
                campo(p, g, l + 1, c, colunaValores(kGruposValores[l], c), QString());
        }
        v->addLayout(g);
        v->addWidget(new QLabel(QStringLiteral("Total da conta:"), p));
        auto *h = new QHBoxLayout;
        DBEdit1 = Forms::lineEdit(p, "DBEdit1");
        h->addWidget(Forms::labelled(p, QStringLiteral("Glosa:"), DBEdit1));
        DBEdit2 = Forms::lineEdit(p, "DBEdit2");
        DBEdit2->setReadOnly(true);
        h->addWidget(Forms::labelled(p, QStringLiteral("Valor Final:"), DBEdit2));
        ckbFinalizar = new QCheckBox(QStringLiteral("Finalizar conta"), p);
        ckbFinalizar->setObjectName(QStringLiteral("ckbFinalizar"));
        h->addWidget(ckbFinalizar);
        Button5 = new QPushButton(QStringLiteral("Enviar conta para recurso"), p);
        Button5->setObjectName(QStringLiteral("Button5"));
        Button5->setAutoDefault(false);
        h->addWidget(Button5);
        h->addStretch();
        v->addLayout(h);
        auto *g2 = new QGridLayout;
        campo(p, g2, 0, 0, QStringLiteral("Con_CodigoReferenciaRecurso"), QStringLiteral("Código do Recurso"));
        campo(p, g2, 1, 0, QStringLiteral("Con_TipoSaida"), QStringLiteral("Tipo de Saída"));
        v->addLayout(g2);
        v->addWidget(new QLabel(QStringLiteral("Observação (Informe detalhes sobre o recebimento ou a glosa como número "
                                               "de protocolos e andamento)"),
                                p));
        DBMemo1 = new QPlainTextEdit(p);
        DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
        v->addWidget(DBMemo1, 1);
        PageControl1->addTab(p, QStringLiteral("Valores"));
    }

    using A = Acao;
    Forms::connectHandler(Recebida1, &QAction::triggered, this, [this] { procedimento(A::Recebida); });
    Forms::connectHandler(PossuiGlosa1, &QAction::triggered, this, [this] { PossuiGlosa1Click(); });
    Forms::connectHandler(GlosaTotal1, &QAction::triggered, this, [this] { procedimento(A::GlosaTotal); });
    Forms::connectHandler(Norecebida1, &QAction::triggered, this, [this] { procedimento(A::NaoRecebida); });
    Forms::connectHandler(Marcartodoscomorecebidos1, &QAction::triggered, this,
                          [this] { todosProcedimentos(A::Recebida); });
    Forms::connectHandler(Marcartodoscomoglosa1, &QAction::triggered, this, [this] { todosProcedimentos(A::GlosaTotal); });
    Forms::connectHandler(MenuItem1, &QAction::triggered, this, [this] { despesa(A::Recebida); });
    Forms::connectHandler(MenuItem3, &QAction::triggered, this, [this] { MenuItem3Click(); });
    Forms::connectHandler(MenuItem4, &QAction::triggered, this, [this] { despesa(A::GlosaTotal); });
    Forms::connectHandler(MenuItem6, &QAction::triggered, this, [this] { despesa(A::NaoRecebida); });
    Forms::connectHandler(MenuItem8, &QAction::triggered, this, [this] { todasDespesas(A::Recebida); });
    Forms::connectHandler(MenuItem10, &QAction::triggered, this, [this] { todasDespesas(A::GlosaTotal); });
    Forms::connectHandler(GrListaTaxas, &QAbstractItemView::doubleClicked, this, [this] { MenuItem3Click(); });
    Forms::connectHandler(btnSalvaGlosa, &QPushButton::clicked, this, [this] { btnSalvaGlosaClick(); });
    Forms::connectHandler(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    Forms::connectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Forms::connectHandler(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    Forms::connectHandler(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    Forms::connectHandler(btnConImprime, &QPushButton::clicked, this, [this] { btnConImprimeClick(); });
    Forms::connectHandler(btnImprimeOutrasDespesas, &QPushButton::clicked, this,
                          [this] { btnImprimeOutrasDespesasClick(); });
    Forms::connectHandler(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    // The denial boxes: the received value follows every change while the row is in edit.
    Forms::connectHandler(DBEdit3, &QLineEdit::textEdited, this, [this] {
        const qint64 total = centavos(m_procedimentos.value(linhaAtual(DBGrid1)).value(QStringLiteral("Pro_ValorTotal")));
        if (const auto g = Recebimentos::leCentavos(DBEdit3->text()))
            DBEdit4->setText(Recebimentos::textoValor(total - *g));
    });
    Forms::connectHandler(DBEdit5, &QLineEdit::textEdited, this, [this] {
        const qint64 total = centavos(m_despesas.value(linhaAtual(GrListaTaxas)).value(QStringLiteral("Out_valorTotal")));
        if (const auto g = Recebimentos::leCentavos(DBEdit5->text()))
            DBEdit6->setText(Recebimentos::textoValor(total - *g));
    });
    Forms::connectHandler(DBEdit1, &QLineEdit::textEdited, this, [this] {
        if (!m_editando)
            return;
        const auto g = Recebimentos::leCentavos(DBEdit1->text());
        if (!g)
            return;
        m_guia.insert(QStringLiteral("Rec_ValorGlosa"), reais(*g));
        const qint64 recebido = centavos(m_guia.value(QStringLiteral("Con_TotalGeral"))) - *g;
        m_guia.insert(QStringLiteral("Rec_ValorFinal"), reais(recebido));
        DBEdit2->setText(Recebimentos::textoValor(recebido));
    });
    Forms::connectHandler(ckbFinalizar, &QCheckBox::clicked, this, [this](bool marcado) {
        m_guia.insert(QStringLiteral("Con_FatFinaliz"), marcado ? QStringLiteral("F") : QString());
        m_editando = true;
    });
    Forms::connectHandler(DBMemo1, &QPlainTextEdit::textChanged, this, [this] {
        if (DBMemo1->toPlainText() != m_guia.value(QStringLiteral("Con_ObservacaoGuia")).toString()) {
            m_guia.insert(QStringLiteral("Con_ObservacaoGuia"), DBMemo1->toPlainText());
            m_editando = true;
        }
    });
    resize(1100, 700);
}

TGuiaSADTRecebimentoGlosa::~TGuiaSADTRecebimentoGlosa() = default;

void TGuiaSADTRecebimentoGlosa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_mostrado) {
        m_mostrado = true;
        Forms::guarded([this] { FormShow(); });
    }
}

void TGuiaSADTRecebimentoGlosa::FormShow()
{
    PanInformarGlosa->hide();
    PanInformaGlosaTaxa->hide();
    m_guia = RecebimentoAntigoGravacao::forSession().leGuia(TipoGuia::SADT, m_abertura.codigo);
    m_editando = !m_guia.isEmpty(); // "in edit" from opening: "Fechar" saves
    recarregaLinhas();
    MemInfoGeral->setPlainText(repassesFeitos(m_procedimentos, QStringLiteral("Con_repasse")));
    mostraGuia();
}

void TGuiaSADTRecebimentoGlosa::recarregaLinhas()
{
    const int p = linhaAtual(DBGrid1), d = linhaAtual(GrListaTaxas);
    auto rec = RecebimentoAntigoGravacao::forSession();
    m_procedimentos = m_guia.isEmpty() ? QList<QVariantMap>() : rec.leLinhas(Lista::Procedimentos, m_abertura.codigo);
    m_despesas = m_guia.isEmpty() ? QList<QVariantMap>() : rec.leLinhas(Lista::Despesas, m_abertura.codigo);
    mostraLinhas();
    if (p >= 0 && p < m_procedimentos.size())
        DBGrid1->selectRow(p);
    if (d >= 0 && d < m_despesas.size())
        GrListaTaxas->selectRow(d);
}

void TGuiaSADTRecebimentoGlosa::mostraLinhas()
{
    preenche(m_modeloProc, kColunasProc, m_procedimentos);
    preenche(m_modeloProf, kColunasProf, m_procedimentos);
    preenche(m_modeloTaxas, kColunasTaxas, m_despesas);
    if (!m_procedimentos.isEmpty())
        DBGrid1->selectRow(0);
    if (!m_despesas.isEmpty())
        GrListaTaxas->selectRow(0);
}

QString TGuiaSADTRecebimentoGlosa::valorExibido(const QString &coluna) const
{
    for (const auto &[c, l] : m_campos)
        if (c == coluna)
            return l->text();
    return {};
}

void TGuiaSADTRecebimentoGlosa::mostraGuia()
{
    for (const auto &[coluna, rotulo] : m_campos) {
        const QVariant v = m_guia.value(coluna);
        if (coluna == QLatin1String("Con_TipoSaida"))
            rotulo->setText(textoTipoSaida(v));
        else
            rotulo->setText(texto(v, dinheiro(coluna)));
    }
    if (auto *logo = findChild<QLabel *>(QStringLiteral("imgOp_Logomarca"))) {
        QPixmap px;
        px.loadFromData(m_guia.value(QStringLiteral("Op_Logomarca")).toByteArray());
        logo->setPixmap(px);
    }
    const QSignalBlocker b1(DBEdit1), b2(ckbFinalizar), b3(DBMemo1);
    DBEdit1->setText(Recebimentos::textoValor(centavos(m_guia.value(QStringLiteral("Rec_ValorGlosa")))));
    DBEdit2->setText(Recebimentos::textoValor(centavos(m_guia.value(QStringLiteral("Rec_ValorFinal")))));
    ckbFinalizar->setChecked(m_guia.value(QStringLiteral("Con_FatFinaliz")).toString() == QLatin1String("F"));
    if (DBMemo1->toPlainText() != m_guia.value(QStringLiteral("Con_ObservacaoGuia")).toString())
        DBMemo1->setPlainText(m_guia.value(QStringLiteral("Con_ObservacaoGuia")).toString());
}

bool TGuiaSADTRecebimentoGlosa::fechadaPeloLote() const
{
    return m_guia.value(QStringLiteral("Con_FinalizOrigem")).toString() == QLatin1String("L");
}

int TGuiaSADTRecebimentoGlosa::linhaAtual(QTableView *grade) const
{
    return RecebimentoAntigoTela::linhaAtual(grade);
}

bool TGuiaSADTRecebimentoGlosa::grava(Lista lista, qint64 id, const Valores &v, const std::optional<QString> &motivo)
{
    const auto r = RecebimentoAntigoGravacao::forSession().gravaLinha(lista, m_abertura.codigo, id, v, motivo);
    if (r.feito)
        return true;
    if (r.recusa == kMsgFalhaValores)
        erro(r.recusa);
    else
        info(r.recusa);
    if (r.recusa == kMsgFechadaPeloLote) // the lot was marked meanwhile: the row shows it now
        m_guia.insert(QStringLiteral("Con_FinalizOrigem"), QStringLiteral("L"));
    return false;
}

void TGuiaSADTRecebimentoGlosa::acaoLinha(Lista lista, Acao a)
{
    const QList<QVariantMap> &linhas = lista == Lista::Despesas ? m_despesas : m_procedimentos;
    const int i = linhaAtual(lista == Lista::Despesas ? GrListaTaxas : DBGrid1);
    if (i < 0 || i >= linhas.size())
        return;
    const Linha l = linhaDe(lista, linhas[i]);
    const QString g = guarda(lista, l, fechadaPeloLote());
    if (!g.isEmpty()) {
        info(g);
        return;
    }
    const Passo p = RecebimentoAntigo::acao(lista, a, l);
    if (!p.aviso.isEmpty()) {
        info(p.aviso);
        return;
    }
    if (!p.pergunta.isEmpty() && !pergunta(p.pergunta))
        return;
    if (!grava(lista, l.id, *p.valores)) {
        recarregaLinhas();
        return;
    }
    recarregaLinhas();
    SomaProced();
}

void TGuiaSADTRecebimentoGlosa::caminhada(Lista lista, Acao a)
{
    const QList<QVariantMap> &linhas = lista == Lista::Despesas ? m_despesas : m_procedimentos;
    if (linhas.isEmpty())
        return;
    if (fechadaPeloLote()) {
        info(kMsgFechadaPeloLote);
        return;
    }
    QList<Linha> ls;
    for (const QVariantMap &m : linhas)
        ls << linhaDe(lista, m);
    for (const Passo &p : RecebimentoAntigo::caminhada(lista, a, ls)) {
        if (!p.aviso.isEmpty()) {
            info(p.aviso);
            continue;
        }
        if (!p.pergunta.isEmpty() && !pergunta(p.pergunta))
            break;
        if (!grava(lista, p.id, *p.valores) && fechadaPeloLote())
            break;
    }
    // Ended by "Não" or not, the totals follow the lines as they now stand.
    recarregaLinhas();
    SomaProced();
}

void TGuiaSADTRecebimentoGlosa::procedimento(Acao a)
{
    acaoLinha(Lista::Procedimentos, a);
}

void TGuiaSADTRecebimentoGlosa::despesa(Acao a)
{
    acaoLinha(Lista::Despesas, a);
}

void TGuiaSADTRecebimentoGlosa::todosProcedimentos(Acao a)
{
    caminhada(Lista::Procedimentos, a);
}

void TGuiaSADTRecebimentoGlosa::todasDespesas(Acao a)
{
    caminhada(Lista::Despesas, a);
}

void TGuiaSADTRecebimentoGlosa::PossuiGlosa1Click()
{
    const int i = linhaAtual(DBGrid1);
    if (i < 0 || i >= m_procedimentos.size())
        return;
    const Linha l = linhaDe(Lista::Procedimentos, m_procedimentos[i]);
    const QString g = guarda(Lista::Procedimentos, l, fechadaPeloLote());
    if (!g.isEmpty()) {
        info(g);
        return;
    }
    m_linhaPainel = l.id;
    lbProNome->setText(m_procedimentos[i].value(QStringLiteral("Pro_Nome")).toString());
    lbProValorTotal->setText(myProcs::FormataMoeda(reais(l.total)));
    DBEdit3->setText(Recebimentos::textoValor(l.glosa));
    DBEdit4->setText(Recebimentos::textoValor(l.recebido));
    PanInformarGlosa->show();
    DBEdit3->setFocus();
}

void TGuiaSADTRecebimentoGlosa::MenuItem3Click()
{
    const int i = linhaAtual(GrListaTaxas);
    if (i < 0 || i >= m_despesas.size())
        return;
    const Linha l = linhaDe(Lista::Despesas, m_despesas[i]);
    const QString g = guarda(Lista::Despesas, l, fechadaPeloLote());
    if (!g.isEmpty()) {
        info(g);
        return;
    }
    m_linhaPainel = l.id;
    lbOutDescricao->setText(m_despesas[i].value(QStringLiteral("Out_descricaoProcedimento")).toString());
    lbOutValorTotal->setText(myProcs::FormataMoeda(reais(l.total)));
    DBEdit5->setText(Recebimentos::textoValor(l.glosa));
    DBEdit6->setText(Recebimentos::textoValor(l.recebido));
    DBEdit7->setText(m_despesas[i].value(QStringLiteral("Out_RecMotivo")).toString());
    PanInformaGlosaTaxa->show();
    DBEdit5->setFocus();
}

void TGuiaSADTRecebimentoGlosa::salvaPainel(Lista lista)
{
    const bool despesa = lista == Lista::Despesas;
    const QList<QVariantMap> &linhas = despesa ? m_despesas : m_procedimentos;
    QFrame *painel = despesa ? PanInformaGlosaTaxa : PanInformarGlosa;
    QLineEdit *caixa = despesa ? DBEdit5 : DBEdit3;
    std::optional<Linha> l;
    for (const QVariantMap &m : linhas)
        if (linhaDe(lista, m).id == m_linhaPainel)
            l = linhaDe(lista, m);
    if (!l) {
        painel->hide();
        return;
    }
    const GlosaLida g = leGlosa(caixa->text(), l->total);
    if (!g.recusa.isEmpty()) {
        info(g.recusa);
        caixa->setFocus();
        return;
    }
    const bool ok = grava(lista, l->id, {*g.glosa, l->total - *g.glosa},
                          despesa ? std::optional<QString>(DBEdit7->text()) : std::nullopt);
    painel->hide();
    recarregaLinhas();
    if (ok)
        SomaProced();
}

void TGuiaSADTRecebimentoGlosa::btnSalvaGlosaClick()
{
    salvaPainel(Lista::Procedimentos);
}

void TGuiaSADTRecebimentoGlosa::Button4Click()
{
    salvaPainel(Lista::Despesas);
}

void TGuiaSADTRecebimentoGlosa::SomaProced()
{
    if (m_guia.isEmpty())
        return;
    QList<Linha> p, d;
    for (const QVariantMap &m : std::as_const(m_procedimentos))
        p << linhaDe(Lista::Procedimentos, m);
    for (const QVariantMap &m : std::as_const(m_despesas))
        d << linhaDe(Lista::Despesas, m);
    const QVariantMap c = colunas(recalcula(p, d, totaisGravados(m_guia)));
    for (auto it = c.cbegin(); it != c.cend(); ++it)
        m_guia.insert(it.key(), it.value());
    m_editando = true;
    mostraGuia();
}

bool TGuiaSADTRecebimentoGlosa::Button1Click()
{
    if (m_guia.isEmpty() || fechadaPeloLote() || !m_editando)
        return true;
    // The denial box read strictly and checked against the guide's total.
    const GlosaLida g = leGlosa(DBEdit1->text(), centavos(m_guia.value(QStringLiteral("Con_TotalGeral"))));
    if (!g.recusa.isEmpty()) {
        info(g.recusa);
        DBEdit1->setFocus();
        return false;
    }
    QVariantMap valores = colunas(totaisGravados(m_guia));
    valores.insert(QStringLiteral("Rec_ValorGlosa"), m_guia.value(QStringLiteral("Rec_ValorGlosa")));
    valores.insert(QStringLiteral("Rec_ValorFinal"), m_guia.value(QStringLiteral("Rec_ValorFinal")));
    valores.insert(QStringLiteral("Con_ObservacaoGuia"), DBMemo1->toPlainText());
    const auto r = RecebimentoAntigoGravacao::forSession().salvaGuia(
        {TipoGuia::SADT, m_abertura.codigo, m_abertura.Lot_Cod, ckbFinalizar->isChecked(), valores});
    if (!r.recusa.isEmpty()) {
        info(r.recusa);
        if (r.recusa == kMsgFinalizarSoma) {
            const QSignalBlocker b(ckbFinalizar);
            ckbFinalizar->setChecked(false);
            m_guia.insert(QStringLiteral("Con_FatFinaliz"), QString());
        }
        if (r.recusa == kMsgFechadaPeloLote)
            m_guia.insert(QStringLiteral("Con_FinalizOrigem"), QStringLiteral("L"));
        return false;
    }
    m_guia = RecebimentoAntigoGravacao::forSession().leGuia(TipoGuia::SADT, m_abertura.codigo);
    m_editando = false;
    mostraGuia();
    info(kMsgGuiaSalva);
    return true;
}

void TGuiaSADTRecebimentoGlosa::Button2Click()
{
    if (!m_editando)
        return;
    m_guia = RecebimentoAntigoGravacao::forSession().leGuia(TipoGuia::SADT, m_abertura.codigo);
    m_editando = false;
    mostraGuia();
    info(kMsgDescartadas);
}

void TGuiaSADTRecebimentoGlosa::Button3Click()
{
    // A failed save keeps the form open (a database failure ends the handler before the close).
    if (Button1Click())
        accept();
}

void TGuiaSADTRecebimentoGlosa::btnConImprimeClick()
{
    // The stored guide with its own requesting doctor (the unsaved receipt values are not printed).
    ImpSADTRFaturamento::imprimeGuia(*DmClinica->UniConnectionCliente, m_abertura.Cli_ID, m_abertura.codigo, this);
}

void TGuiaSADTRecebimentoGlosa::btnImprimeOutrasDespesasClick()
{
    // The sheet's total is the guide's six expense-group totals; no expense line: its message.
    ImpSADTRFaturamento::imprimeOutrasDespesas(*DmClinica->UniConnectionCliente, m_abertura.Cli_ID, m_abertura.codigo,
                                               this);
}

void TGuiaSADTRecebimentoGlosa::Button5Click()
{
    RecursoGuiaAntigaTela::envia(RecursoGuiaAntiga::Guia::SADT, m_abertura.Cli_ID, m_abertura.codigo,
                                 m_guia.value(QStringLiteral("Con_CodigoReferenciaRecurso")), ckbFinalizar->isChecked(),
                                 [this] { return Button1Click(); });
    // The appeal link is the one column the appeal writes on this guide.
    const QString recurso = QStringLiteral("Con_CodigoReferenciaRecurso");
    m_guia.insert(recurso, RecebimentoAntigoGravacao::forSession().leGuia(TipoGuia::SADT, m_abertura.codigo).value(recurso));
    mostraGuia();
}
