#include "frmGuiaHonorarioIndividualRecebimentoGlosa.h"

#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "RecebimentoAntigoGravacao.h"
#include "RecebimentoAntigoTela.h"
#include "Recebimentos.h"
#include "RecursoGuiaAntigaTela.h"
#include "myProcs.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace RecebimentoAntigo;
using namespace RecebimentoAntigoTela;

namespace frmGuiaHonorarioIndividualRecebimentoGlosa {

namespace {
Impressao &impressao()
{
    static Impressao i;
    return i;
}
} // namespace

void defineImpressao(Impressao i)
{
    impressao() = std::move(i);
}

} // namespace frmGuiaHonorarioIndividualRecebimentoGlosa

namespace {

const QList<Coluna> kColunasProc{
    {"Hon_Seq", "Seq. Ref."},
    {"Pro_Codigo", "21-Código"},
    {"Pro_Nome", "22-Descrição"},
    {"Pro_Qtde", "23-Qtde"},
    {"Pro_ValorUnit", "27-Vr. Unit", true},
    {"Pro_Red", "26-%"},
    {"Pro_ValorTotal", "28-Vr. Tot", true},
    {"Rec_ValorGlosa", "Valor da Glosa", true},
    {"Rec_ValorFinal", "Valor Recebido", true},
    {"Con_Repasse", "Repasse foi Feito"},
    {"Rep_Lote", "Lote do Repasse"},
    {"Pro_VrFilme", "Filme R$", true},
    {"Pro_VrUCO", "UCO R$", true},
};

const QList<Coluna> kColunasProf{
    {"Hon_Seq", "29-Seq. Ref"},
    {"Grau_ID", "30-Grau Part."},
    {"Hon_CodOpCPF", "31-Código na Operadora ou CPF"},
    {"Med_Nome", "32-Nome do Profissional"},
    {"Med_CRMTabTISS", "33-Conselho"},
    {"Med_CRMNum", "34-Num. Conselho"},
    {"Med_CRMUF", "35-UF Conselho"},
    {"Cbo_Codigo", "36-Código CBO"},
};

// The header: column, caption.
const std::pair<const char *, const char *> kCabecalho[] = {
    {"Hon_Lote", "Lote"},
    {"Op_Nome", "Operadora:"},
    {"Hon_Codigo", "Código:"},
    {"Op_ID", "Operadora (código):"},
    {"Pac_Codigo", "Paciente:"},
    {"Pac_Nome", "7 - Nome:"},
    {"Op_RegANS", "1 - Registro ANS"},
    {"Hon_NumGuia", "2 - Nº Guia Prestador"},
    {"Hon_NumGuiaSol", "3 - Nº Guia de Solicitação:"},
    {"Hon_Senha", "4 - Senha"},
    {"Hon_NumGuiaATribuido", "5 - Nº Guia Atrib. Operadora:"},
    {"Pac_Matricula", "6 - Nº Cat:"},
    {"Hon_RecemNato", "8 - Atendimento do Recem Nato"},
    {"Hon_Atendimento", "Atendimento"},
    {"Hon_TotalGuia", "38-Valor total dos honorários"},
    {"Con_CodigoReferenciaRecurso", "Código do Recurso"},
};

QString textoCampo(const QString &coluna, const QVariant &v)
{
    const QString s = v.toString();
    if (coluna == QLatin1String("Hon_RecemNato"))
        return s == QLatin1String("S") ? QStringLiteral("Sim") : s == QLatin1String("N") ? QStringLiteral("Não") : s;
    if (coluna == QLatin1String("Hon_Atendimento"))
        return s == QLatin1String("E")   ? QStringLiteral("Enfermaria")
               : s == QLatin1String("A") ? QStringLiteral("Apartamento")
                                         : s;
    return texto(v, coluna == QLatin1String("Hon_TotalGuia"));
}

const QString kTotal = QStringLiteral("Hon_TotalGuia");
const QString kGlosa = QStringLiteral("Rec_ValorGlosa");
const QString kRecebido = QStringLiteral("Rec_ValorFinal");
const QString kNota = QStringLiteral("Hon_ObservacaoGuia");
const QString kRecurso = QStringLiteral("Con_CodigoReferenciaRecurso");

} // namespace

TGuiaHonorarioIndividualRecebimentoGlosa::TGuiaHonorarioIndividualRecebimentoGlosa(
    const Aberturas::RecebimentoGuia3x &abertura, QWidget *parent)
    : QDialog(parent), m_abertura(abertura)
{
    setObjectName(QStringLiteral("TGuiaHonorarioIndividualRecebimentoGlosa"));
    setWindowTitle(QStringLiteral("Guia de Honorario Individual Recebimento/Glosa"));
    auto *raiz = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    Button1 = Forms::barButton(this, barra, "Button1", QStringLiteral("Salvar"), Forms::BarButtonNoAutoDefault);
    Button1->setVisible(abertura.mostraSalvar);
    Button2 = Forms::barButton(this, barra, "Button2", QStringLiteral("Cancelar"), Forms::BarButtonNoAutoDefault);
    btnConImprime =
        Forms::barButton(this, barra, "btnConImprime", QStringLiteral("Imprimir"), Forms::BarButtonNoAutoDefault);
    btnConImprime->setToolTip(QStringLiteral("Será exibida uma prévia da guia a ser impressa."));
    Button3 = Forms::barButton(this, barra, "Button3", QStringLiteral("Fechar"), Forms::BarButtonNoAutoDefault);
    barra->addStretch();
    raiz->addLayout(barra);
    auto *cab = new QLabel(QStringLiteral("GUIA DE HONORARIO INDIVIDUAL RECEBIMENTO/GLOSA"), this);
    QFont f = cab->font();
    f.setBold(true);
    cab->setFont(f);
    raiz->addWidget(cab);

    // The header.
    {
        auto *g = new QGridLayout;
        int i = 0;
        for (const auto &[coluna, rotulo] : kCabecalho) {
            auto *v = new QLabel(this);
            v->setObjectName(QStringLiteral("lb") + QLatin1String(coluna));
            v->setTextInteractionFlags(Qt::TextSelectableByMouse);
            g->addWidget(new QLabel(QString::fromUtf8(rotulo), this), i / 3, (i % 3) * 2);
            g->addWidget(v, i / 3, (i % 3) * 2 + 1);
            m_campos.append({QString::fromLatin1(coluna), v});
            ++i;
        }
        auto *logo = new QLabel(this);
        logo->setObjectName(QStringLiteral("imgOp_Logomarca"));
        g->addWidget(logo, 0, 6, 3, 1);
        raiz->addLayout(g);
    }

    // The pop-up menu of both grids.
    PopupProcedimentos = new QMenu(this);
    PopupProcedimentos->setObjectName(QStringLiteral("PopupProcedimentos"));
    {
        const std::pair<QAction **, const char *> itens[] = {
            {&Recebida1, "Recebida"},
            {&PossuiGlosa1, "Possui Glosa"},
            {&GlosaTotal1, "Marcar como glosa Total"},
            {&Norecebida1, "Não recebida"},
            {&Marcartodoscomorecebidos1, "Marcar todos como recebidos"},
            {&Marcartodoscomoglosa1, "Marcar todos como glosa"},
        };
        const char *const nomes[] = {"Recebida1",   "PossuiGlosa1", "GlosaTotal1", "Norecebida1", "Marcartodoscomorecebidos1",
                                     "Marcartodoscomoglosa1"};
        int i = 0;
        for (const auto &[acao, texto] : itens) {
            if (i > 0 && i != 2)
                PopupProcedimentos->addSeparator();
            *acao = PopupProcedimentos->addAction(QString::fromUtf8(texto));
            (*acao)->setObjectName(QString::fromLatin1(nomes[i]));
            ++i;
        }
    }

    m_modeloProc = new QStandardItemModel(this);
    m_modeloProf = new QStandardItemModel(this);
    dbProcedimento = grade(this, "dbProcedimento", m_modeloProc, PopupProcedimentos);
    raiz->addWidget(dbProcedimento, 2);
    dbProfissionais = grade(this, "dbProfissionais", m_modeloProf, PopupProcedimentos);
    raiz->addWidget(dbProfissionais, 1);

    // The denial panel of a line.
    PanInformarGlosa = new QFrame(this);
    PanInformarGlosa->setObjectName(QStringLiteral("PanInformarGlosa"));
    PanInformarGlosa->setFrameShape(QFrame::StyledPanel);
    {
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
    }
    raiz->addWidget(PanInformarGlosa);

    // The guide's receipt.
    {
        auto *h = new QHBoxLayout;
        DBEdit1 = Forms::lineEdit(this, "DBEdit1");
        h->addWidget(Forms::labelled(this, QStringLiteral("Glosa:"), DBEdit1));
        DBEdit2 = Forms::lineEdit(this, "DBEdit2");
        DBEdit2->setReadOnly(true);
        h->addWidget(Forms::labelled(this, QStringLiteral("Valor Final:"), DBEdit2));
        ckbFinalizar = new QCheckBox(QStringLiteral("Finalizar conta"), this);
        ckbFinalizar->setObjectName(QStringLiteral("ckbFinalizar"));
        h->addWidget(ckbFinalizar);
        Button5 = new QPushButton(QStringLiteral("Enviar conta para recurso"), this);
        Button5->setObjectName(QStringLiteral("Button5"));
        Button5->setAutoDefault(false);
        h->addWidget(Button5);
        h->addStretch();
        raiz->addLayout(h);
    }
    raiz->addWidget(new QLabel(QStringLiteral("Informações adicionais:"), this));
    MemInfoGeral = new QPlainTextEdit(this);
    MemInfoGeral->setObjectName(QStringLiteral("MemInfoGeral"));
    MemInfoGeral->setReadOnly(true);
    MemInfoGeral->setMaximumHeight(70);
    raiz->addWidget(MemInfoGeral);
    raiz->addWidget(new QLabel(
        QStringLiteral(
            "Observação (Informe detalhes sobre o recebimento ou a glosa como número de protocolos e andamento)"),
        this));
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setMaximumHeight(70);
    raiz->addWidget(DBMemo1);

    using A = Acao;
    Forms::connectHandler(Recebida1, &QAction::triggered, this, [this] { acao(A::Recebida); });
    Forms::connectHandler(PossuiGlosa1, &QAction::triggered, this, [this] { PossuiGlosa1Click(); });
    Forms::connectHandler(GlosaTotal1, &QAction::triggered, this, [this] { acao(A::GlosaTotal); });
    Forms::connectHandler(Norecebida1, &QAction::triggered, this, [this] { acao(A::NaoRecebida); });
    Forms::connectHandler(Marcartodoscomorecebidos1, &QAction::triggered, this, [this] { todos(A::Recebida); });
    Forms::connectHandler(Marcartodoscomoglosa1, &QAction::triggered, this, [this] { todos(A::GlosaTotal); });
    // Both grids stand on the same line.
    for (auto [de, para] : {std::pair{dbProcedimento, dbProfissionais}, {dbProfissionais, dbProcedimento}})
        connect(de->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [para](const QModelIndex &atual) {
                    if (atual.isValid() && RecebimentoAntigoTela::linhaAtual(para) != atual.row())
                        para->selectRow(atual.row());
                });
    Forms::connectHandler(btnSalvaGlosa, &QPushButton::clicked, this, [this] { btnSalvaGlosaClick(); });
    Forms::connectHandler(DBEdit3, &QLineEdit::textEdited, this, [this] { DBEdit3Change(); });
    Forms::connectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Forms::connectHandler(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    Forms::connectHandler(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    Forms::connectHandler(btnConImprime, &QPushButton::clicked, this, [this] { btnConImprimeClick(); });
    Forms::connectHandler(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    Forms::connectHandler(ckbFinalizar, &QCheckBox::clicked, this, [this](bool marcado) {
        m_guia.insert(QStringLiteral("Con_FatFinaliz"), marcado ? QStringLiteral("F") : QString());
        m_editando = true;
    });
    Forms::connectHandler(DBMemo1, &QPlainTextEdit::textChanged, this, [this] {
        if (DBMemo1->toPlainText() != m_guia.value(kNota).toString()) {
            m_guia.insert(kNota, DBMemo1->toPlainText());
            m_editando = true;
        }
    });
    resize(1100, 700);
}

TGuiaHonorarioIndividualRecebimentoGlosa::~TGuiaHonorarioIndividualRecebimentoGlosa() = default;

void TGuiaHonorarioIndividualRecebimentoGlosa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_mostrado) {
        m_mostrado = true;
        Forms::guarded([this] { FormShow(); });
    }
}

void TGuiaHonorarioIndividualRecebimentoGlosa::FormShow()
{
    PanInformarGlosa->hide();
    m_guia = RecebimentoAntigoGravacao::forSession().leGuia(TipoGuia::Honorario, m_abertura.codigo);
    m_editando = !m_guia.isEmpty(); // "in edit" from opening: "Fechar" saves
    recarregaLinhas();
    MemInfoGeral->setPlainText(repassesFeitos(m_linhas, QStringLiteral("Con_Repasse")));
    mostraGuia();
}

void TGuiaHonorarioIndividualRecebimentoGlosa::recarregaLinhas()
{
    const int atual = RecebimentoAntigoTela::linhaAtual(dbProcedimento);
    m_linhas = m_guia.isEmpty()
                   ? QList<QVariantMap>()
                   : RecebimentoAntigoGravacao::forSession().leLinhas(Lista::ProcedimentosHonorario, m_abertura.codigo);
    preenche(m_modeloProc, kColunasProc, m_linhas);
    preenche(m_modeloProf, kColunasProf, m_linhas);
    if (!m_linhas.isEmpty())
        dbProcedimento->selectRow(atual >= 0 && atual < m_linhas.size() ? atual : 0);
}

QString TGuiaHonorarioIndividualRecebimentoGlosa::valorExibido(const QString &coluna) const
{
    for (const auto &[c, l] : m_campos)
        if (c == coluna)
            return l->text();
    return {};
}

void TGuiaHonorarioIndividualRecebimentoGlosa::mostraGuia()
{
    for (const auto &[coluna, rotulo] : m_campos)
        rotulo->setText(textoCampo(coluna, m_guia.value(coluna)));
    if (auto *logo = findChild<QLabel *>(QStringLiteral("imgOp_Logomarca"))) {
        QPixmap px;
        px.loadFromData(m_guia.value(QStringLiteral("Op_Logomarca")).toByteArray());
        logo->setPixmap(px);
    }
    const QSignalBlocker b1(ckbFinalizar), b2(DBMemo1);
    DBEdit1->setText(Recebimentos::textoValor(centavos(m_guia.value(kGlosa))));
    DBEdit2->setText(Recebimentos::textoValor(centavos(m_guia.value(kRecebido))));
    ckbFinalizar->setChecked(m_guia.value(QStringLiteral("Con_FatFinaliz")).toString() == QLatin1String("F"));
    if (DBMemo1->toPlainText() != m_guia.value(kNota).toString())
        DBMemo1->setPlainText(m_guia.value(kNota).toString());
}

bool TGuiaHonorarioIndividualRecebimentoGlosa::fechadaPeloLote() const
{
    return m_guia.value(QStringLiteral("Con_FinalizOrigem")).toString() == QLatin1String("L");
}

std::optional<Linha> TGuiaHonorarioIndividualRecebimentoGlosa::linhaCorrente() const
{
    const int i = RecebimentoAntigoTela::linhaAtual(dbProcedimento);
    if (i < 0 || i >= m_linhas.size())
        return std::nullopt;
    return linhaDe(Lista::ProcedimentosHonorario, m_linhas[i]);
}

bool TGuiaHonorarioIndividualRecebimentoGlosa::grava(qint64 id, const Valores &v)
{
    const auto r = RecebimentoAntigoGravacao::forSession().gravaLinha(Lista::ProcedimentosHonorario,
                                                                      m_abertura.codigo, id, v);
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

void TGuiaHonorarioIndividualRecebimentoGlosa::acao(Acao a)
{
    const std::optional<Linha> l = linhaCorrente();
    if (!l)
        return;
    if (const QString g = guarda(Lista::ProcedimentosHonorario, *l, fechadaPeloLote()); !g.isEmpty()) {
        info(g);
        return;
    }
    const Passo p = RecebimentoAntigo::acao(Lista::ProcedimentosHonorario, a, *l);
    if (!p.aviso.isEmpty()) {
        info(p.aviso);
        return;
    }
    if (!p.pergunta.isEmpty() && !pergunta(p.pergunta))
        return;
    const bool ok = grava(l->id, *p.valores);
    recarregaLinhas();
    if (ok)
        SomaProcedHonorario();
}

void TGuiaHonorarioIndividualRecebimentoGlosa::todos(Acao a)
{
    if (m_linhas.isEmpty())
        return;
    if (fechadaPeloLote()) {
        info(kMsgFechadaPeloLote);
        return;
    }
    QList<Linha> ls;
    for (const QVariantMap &m : std::as_const(m_linhas))
        ls << linhaDe(Lista::ProcedimentosHonorario, m);
    for (const Passo &p : caminhada(Lista::ProcedimentosHonorario, a, ls)) {
        if (!p.aviso.isEmpty()) {
            info(p.aviso);
            continue;
        }
        if (!p.pergunta.isEmpty() && !pergunta(p.pergunta))
            break;
        if (!grava(p.id, *p.valores) && fechadaPeloLote())
            break;
    }
    // Ended by "Não" or not, the guide's totals follow the lines as they now stand.
    recarregaLinhas();
    SomaProcedHonorario();
}

void TGuiaHonorarioIndividualRecebimentoGlosa::PossuiGlosa1Click()
{
    const std::optional<Linha> l = linhaCorrente();
    if (!l)
        return;
    if (const QString g = guarda(Lista::ProcedimentosHonorario, *l, fechadaPeloLote()); !g.isEmpty()) {
        info(g);
        return;
    }
    m_linhaPainel = l->id;
    lbProNome->setText(m_linhas[RecebimentoAntigoTela::linhaAtual(dbProcedimento)].value(QStringLiteral("Pro_Nome")).toString());
    lbProValorTotal->setText(myProcs::FormataMoeda(reais(l->total)));
    DBEdit3->setText(Recebimentos::textoValor(l->glosa));
    DBEdit4->setText(Recebimentos::textoValor(l->recebido));
    DBEdit3->setModified(false);
    PanInformarGlosa->show();
    DBEdit3->setFocus();
}

void TGuiaHonorarioIndividualRecebimentoGlosa::DBEdit3Change()
{
    // The received value follows the typed denial.
    for (const QVariantMap &m : std::as_const(m_linhas)) {
        const Linha l = linhaDe(Lista::ProcedimentosHonorario, m);
        if (l.id != m_linhaPainel)
            continue;
        if (const auto g = Recebimentos::leCentavos(DBEdit3->text()))
            DBEdit4->setText(Recebimentos::textoValor(l.total - *g));
    }
}

void TGuiaHonorarioIndividualRecebimentoGlosa::btnSalvaGlosaClick()
{
    std::optional<Linha> l;
    for (const QVariantMap &m : std::as_const(m_linhas))
        if (linhaDe(Lista::ProcedimentosHonorario, m).id == m_linhaPainel)
            l = linhaDe(Lista::ProcedimentosHonorario, m);
    if (!l) {
        PanInformarGlosa->hide();
        return;
    }
    const GlosaLida g = leGlosa(DBEdit3->text(), l->total);
    if (!g.recusa.isEmpty()) {
        info(g.recusa);
        DBEdit3->setFocus();
        return;
    }
    const bool ok = grava(l->id, {*g.glosa, l->total - *g.glosa});
    PanInformarGlosa->hide();
    DBEdit3->setModified(false);
    recarregaLinhas();
    if (ok)
        SomaProcedHonorario();
}

void TGuiaHonorarioIndividualRecebimentoGlosa::SomaProcedHonorario()
{
    if (m_guia.isEmpty())
        return;
    qint64 total = 0, glosa = 0, recebido = 0;
    for (const QVariantMap &m : std::as_const(m_linhas)) {
        const Linha l = linhaDe(Lista::ProcedimentosHonorario, m);
        total += l.total;
        glosa += l.glosa;
        recebido += l.recebido;
    }
    m_guia.insert(kTotal, reais(total));
    m_guia.insert(kGlosa, reais(glosa));
    m_guia.insert(kRecebido, reais(recebido));
    m_editando = true;
    mostraGuia();
}

bool TGuiaHonorarioIndividualRecebimentoGlosa::Button1Click()
{
    if (m_guia.isEmpty() || fechadaPeloLote() || !m_editando)
        return true;
    // The guide's denial box is the row's denial: read strictly against the guide's total.
    const GlosaLida g = leGlosa(DBEdit1->text(), centavos(m_guia.value(kTotal)));
    if (!g.recusa.isEmpty()) {
        info(g.recusa);
        DBEdit1->setFocus();
        return false;
    }
    m_guia.insert(kGlosa, reais(*g.glosa));
    QVariantMap valores;
    for (const QString &c : {kTotal, kGlosa, kRecebido})
        valores.insert(c, m_guia.value(c));
    valores.insert(kNota, DBMemo1->toPlainText());
    const auto r = RecebimentoAntigoGravacao::forSession().salvaGuia(
        {TipoGuia::Honorario, m_abertura.codigo, m_abertura.Lot_Cod, ckbFinalizar->isChecked(), valores});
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
    m_guia = RecebimentoAntigoGravacao::forSession().leGuia(TipoGuia::Honorario, m_abertura.codigo);
    m_editando = false;
    mostraGuia();
    info(kMsgGuiaSalva);
    return true;
}

void TGuiaHonorarioIndividualRecebimentoGlosa::Button2Click()
{
    // Only the line's typed denial is pending; the guide row keeps its changes until saved.
    if (!PanInformarGlosa->isVisible() || !DBEdit3->isModified())
        return;
    DBEdit3->setModified(false);
    PanInformarGlosa->hide();
    info(kMsgDescartadas);
}

void TGuiaHonorarioIndividualRecebimentoGlosa::Button3Click()
{
    // A failed save keeps the form open.
    if (Button1Click())
        accept();
}

void TGuiaHonorarioIndividualRecebimentoGlosa::btnConImprimeClick()
{
    const auto &imprime = frmGuiaHonorarioIndividualRecebimentoGlosa::impressao();
    if (!imprime)
        return;
    // The stored guide and lines (unsaved receipt values are not printed).
    auto rec = RecebimentoAntigoGravacao::forSession();
    const QVariantMap guia = rec.leGuia(TipoGuia::Honorario, m_abertura.codigo);
    if (guia.isEmpty())
        return;
    if (!m_linhas.isEmpty())
        dbProcedimento->selectRow(0);
    imprime(this, guia, rec.leLinhas(Lista::ProcedimentosHonorario, m_abertura.codigo));
}

void TGuiaHonorarioIndividualRecebimentoGlosa::Button5Click()
{
    const qint64 copia = RecursoGuiaAntigaTela::enviaHonorario(m_abertura.Cli_ID, m_abertura.codigo,
                                                               m_guia.value(kRecurso), ckbFinalizar->isChecked(),
                                                               [this] { return Button1Click(); });
    if (copia > 0) {
        m_guia.insert(kRecurso, copia);
        mostraGuia();
    }
}
